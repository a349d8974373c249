// The silt (cohesive-frictional soil) p-y curve, soil type code 7. Not built
// yet: the routine is the placeholder of the frame (every node of the layer
// gets modulus 0, nothing is added to the layer's ultimate-resistance
// integral, nothing is printed, plot mode stores a curve of zeros under the
// model's curve code).
#include "soil/py_frame.h"

namespace torva {

void PY_SILT(const PyModelArgs& a) { py_model_placeholder(a, 7); }

}  // namespace torva
