#include "reports/envelopes.h"

#include "model/result_records.h"
#include "model/input_model.h"

namespace torva {

namespace {

// Both envelope records to zero. A record is cleared whole: its large tables
// hand their pages back at once, where zeroing the slots of every pile group
// one by one touched (and faulted in) some 100 MB of a 2500-group run on one
// thread before its first solve.
void reset_envelope_records() {
  ENVELOPE_MIN.clear();
  ENVELOPE_MAX.clear();
}

}  // namespace

void RESET_ENVELOPES_2D() { reset_envelope_records(); }
void RESET_ENVELOPES_3D() { reset_envelope_records(); }

void SET_ALONG_PILE_ENVELOPES(int kind) {
  EnvelopeControl& e = ENVELOPE_CONTROL;
  const int envelope_switch = kind == 2 ? e.COMBO_ENVELOPE_SWITCH : e.CASE_ENVELOPE_SWITCH;
  e.ALONG_PILE_ENVELOPES = envelope_switch > 0 ? 1 : 0;
}

bool envelopes_hold_an_analysis() { return ENVELOPE_CONTROL.ENVELOPE_COUNT > 1; }

}  // namespace torva
