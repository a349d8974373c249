/*
 * Both setters ignore their integer arguments and change no state.
 */
#include "run/unit_labels.h"

namespace torva {

void SET_UNIT_LABELS(int, int) {}
void SET_COLUMN_HEADINGS(int) {}

}  // namespace torva
