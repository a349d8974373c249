// The result tables of one analysis and of the envelopes: the cap table of an
// envelope (TABLE L), the tables of every pile group (TABLE M) on the results
// file, a plotting block per pile group on the results-for-plotting file, and
// eight records per pile group on the pile results work file, from which the
// pile-top summaries are then built (reports/pile_top_summary.h).
//
// The per-pile work of a pile group runs as a parallel region of two items on
// at most two threads: item 0 writes the plotting block, item 1 the work-file
// records and TABLE M. The two items write different files, and every file
// keeps its own open line in the unit table, so the items share no line state;
// the pile groups follow one another, so every file receives its blocks in
// pile group order whatever the number of threads.
#pragma once

#include "core/farray.h"
#include "model/result_records.h"

namespace torva {

// kind 0 the analysis just solved (values from PILE_RESULTS), 1 the envelope
// over the load cases, 2 over the combinations; extreme 0 with kind 0, 1 the
// minimum envelope (ENVELOPE_MIN), 2 the maximum envelope (ENVELOPE_MAX).
void WRITE_RESULTS_2D(int kind, int extreme);
void WRITE_RESULTS_3D(int kind, int extreme);

// The selection of the along-pile columns: entry c is 1 when column c prints.
using ColumnMask = FArray<int, PROFILE_COLUMNS>;

// The columns an analysis can show at all: the 3-D-only columns are left out
// of a 2-D analysis; the axial displacement, the global displacements and the
// axial force along the pile need a varying axial load and a generated
// load-settlement curve on some pile group (user_ls_only <= 0); the
// demand-to-capacity ratios belong to combinations (combo > 0). Sets to 0 the
// entries of `mask` that cannot show.
void drop_unavailable_columns(ColumnMask& mask, int user_ls_only, int axial_variation, int combo, int analysis_type);

// The mask of the printed along-pile columns: kind_flag 0 the column switches
// of the current load case or combination, 1 those of the current envelope
// (the combination envelope once CURRENT_COMBO is above 0); then the columns
// that cannot show are dropped.
void BUILD_COLUMN_MASK(int kind_flag, int user_ls_only, int axial_variation, int analysis_type, ColumnMask& mask);

// The heading lines of the selected columns: unit_flag 1 on the summary file,
// 2 on the load-case summary work file (both with the narrow first column),
// any other value on the results file.
void WRITE_COLUMN_HEADINGS(int unit_flag, const ColumnMask& mask);

// 1 when every pile group has a user load-settlement curve, -1 as soon as one
// has a generated one.
int user_load_settlement_only();

// The work of the result tables: the values of one pile group being written
// and its column mask. The pile groups' blocks are formatted side by side,
// each thread in a work area of its own; RESULT_TABLE_WORK holds what the
// summaries after them use (the column mask, whether every pile group has a
// user load-settlement curve).
struct ResultTableWork {
  int pile = 0;                                 // the pile group number
  FArray<double, TOP_RESULT_VALUES> top_global;  // its pile-top values, cap axes
  FArray<double, TOP_RESULT_VALUES> top_local;   // pile axes
  double h = 0.0;                               // increment length of its property set
  int last_slot = 0;                            // N: the node slot of the tip (NUM_INCREMENTS + 4)
  int ls_curve = 0;                             // its load-settlement curve number
  PileProfiles columns;                         // the 25 along-pile columns, slots 4 .. N
  ColumnMask COLUMN_MASK;
  int USER_LS_ONLY = 0;
  void clear() {
    pile = 0;
    top_global.clear();
    top_local.clear();
    h = 0.0;
    last_slot = 0;
    ls_curve = 0;
    columns.clear();
    COLUMN_MASK.clear();
    USER_LS_ONLY = 0;
  }
};
inline ResultTableWork RESULT_TABLE_WORK;

}  // namespace torva
