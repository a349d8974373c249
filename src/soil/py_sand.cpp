// The sand p-y curves: sand (soil type code 4) and API sand (8). Not built
// yet: each routine is the placeholder of the frame (every node of the layer
// gets modulus 0, nothing is added to the layer's ultimate-resistance
// integral, nothing is printed, plot mode stores a curve of zeros under the
// model's curve code).
#include "soil/py_frame.h"

namespace torva {

void PY_SAND(const PyModelArgs& a) { py_model_placeholder(a, 4); }
void PY_API_SAND(const PyModelArgs& a) { py_model_placeholder(a, 8); }

}  // namespace torva
