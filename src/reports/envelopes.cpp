#include "reports/envelopes.h"

#include <initializer_list>

#include "lateral/pile_results.h"
#include "run/pile_tables.h"

namespace torva {

namespace {

void reset(std::initializer_list<int> cap_entries, int top_entries, int columns) {
  const int groups = PILE_GROUP_TABLE.NPILES;
  for (ResultRecord* r : {&ENVELOPE_MIN, &ENVELOPE_MAX}) {
    for (int k : cap_entries) r->CAP_VALUES(k) = 0.0;
    for (int p = 1; p <= groups; ++p) {
      for (int k = 1; k <= top_entries; ++k) r->TOP_GLOBAL(p, k) = r->TOP_LOCAL(p, k) = 0.0;
      for (int c = 1; c <= columns; ++c)
        for (int i = 1; i <= SOLVER_GRID_SLOTS; ++i) r->ALONG_PILE(p, i, c) = 0.0;
    }
  }
}

}  // namespace

void RESET_ENVELOPES_2D() { reset({1, 2, 3, 7, 8, 9}, 7, 8); }
void RESET_ENVELOPES_3D() { reset({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, TOP_RESULT_VALUES, PROFILE_COLUMNS); }

}  // namespace torva
