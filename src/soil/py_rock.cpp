// The rock p-y curves: vuggy limestone (soil type code 6) and weak rock (9).
// Not built yet: each routine is the placeholder of the frame (every node of
// the layer gets modulus 0, nothing is added to the layer's ultimate-
// resistance integral, nothing is printed, plot mode stores a curve of zeros
// under the model's curve code).
#include "soil/py_frame.h"

namespace torva {

void PY_VUGGY_LIMESTONE(const PyModelArgs& a) { py_model_placeholder(a, 6); }
void PY_WEAK_ROCK(const PyModelArgs& a) { py_model_placeholder(a, 9); }

}  // namespace torva
