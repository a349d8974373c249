// The stiff-clay p-y curves: stiff clay with free water (soil type code 2),
// without free water (3), and without free water with an initial modulus k
// (10). Not built yet: each routine is the placeholder of the frame (every
// node of the layer gets modulus 0, nothing is added to the layer's
// ultimate-resistance integral, nothing is printed, plot mode stores a curve
// of zeros under the model's curve code).
#include "soil/py_frame.h"

namespace torva {

void PY_STIFF_CLAY_FREE_WATER(const PyModelArgs& a) { py_model_placeholder(a, 2); }
void PY_STIFF_CLAY_NO_WATER(const PyModelArgs& a) { py_model_placeholder(a, 3); }
void PY_STIFF_CLAY_NO_WATER_K(const PyModelArgs& a) { py_model_placeholder(a, 10); }

}  // namespace torva
