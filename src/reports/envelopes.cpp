#include "reports/envelopes.h"

#include "model/result_records.h"
#include "model/input_model.h"
#include "model/pile_tables.h"

namespace torva {

namespace {

// Both envelope records to zero, for the cap and pile groups 1 to NPILES.
// Slots beyond NPILES are never written by a run with NPILES pile groups.
void reset_envelope_records() {
  const int groups = PILE_GROUP_TABLE.NPILES;
  for (ResultRecord* r : {&ENVELOPE_MIN, &ENVELOPE_MAX}) {
    r->CAP_VALUES.clear();
    for (int k = 1; k <= TOP_RESULT_VALUES; ++k) {
      for (int p = 1; p <= groups; ++p) {
        r->TOP_GLOBAL(p, k) = 0.0;
        r->TOP_LOCAL(p, k) = 0.0;
      }
    }
    for (int c = 1; c <= PROFILE_COLUMNS; ++c)
      for (int i = 1; i <= SOLVER_GRID_SLOTS; ++i)
        for (int p = 1; p <= groups; ++p) r->ALONG_PILE(p, i, c) = 0.0;
  }
}

}  // namespace

void RESET_ENVELOPES_2D() { reset_envelope_records(); }
void RESET_ENVELOPES_3D() { reset_envelope_records(); }

bool envelopes_hold_an_analysis() { return ENVELOPE_CONTROL.ENVELOPE_COUNT > 1; }

}  // namespace torva
