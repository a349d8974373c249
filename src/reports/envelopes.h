// The maximum and minimum envelopes over the load cases and over the load
// combinations: cap level, pile tops and along the piles.
#pragma once

#include "core/farray.h"

namespace torva {

// The cap values of the two envelope records, at the cap origin in internal
// units: entries 1 to 3 the loads (2-D: vertical, horizontal, moment; 3-D the
// forces X, Y, Z), 4 to 6 the 3-D moments, 7 to 9 the displacements (2-D:
// vertical, horizontal, rotation), 10 to 12 the 3-D rotations.
constexpr int CAP_ENVELOPE_ENTRIES = 12;
struct EnvelopeCapValues {
  FArray<double, CAP_ENVELOPE_ENTRIES> MIN;
  FArray<double, CAP_ENVELOPE_ENTRIES> MAX;
  void clear() {
    MIN.clear();
    MAX.clear();
  }
};
inline EnvelopeCapValues ENVELOPE_CAP_VALUES;

// Set ENVELOPE_MIN and ENVELOPE_MAX to their starting state and reset the
// count of analyses; called at the first load case and the first combination.
void RESET_ENVELOPES_2D();
void RESET_ENVELOPES_3D();

}  // namespace torva
