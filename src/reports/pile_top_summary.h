// The pile-top summary tables: after the tables of every pile group of an
// analysis or an envelope, compact tables of all pile groups on the summary
// file and on the load-case summary work file (which the end of the run
// appends to the summary file): one table per pile-top quantity and axis
// system with one row per pile group, and two tables of the extremes along
// the piles, each closed by the smallest and the largest value of every
// column and the pile group where it occurs.
//
// The rows are read back from the pile results work file that the result
// tables have just written (reports/result_tables.h); every table reads it
// from its first record.
#pragma once

#include "core/farray.h"
#include "reports/result_tables.h"

namespace torva {

// The tables of `npiles` pile groups; the tables along the piles show the
// columns of `mask`.
void WRITE_PILE_TOP_SUMMARY_2D(int npiles, const ColumnMask& mask);
void WRITE_PILE_TOP_SUMMARY_3D(int npiles, const ColumnMask& mask);

// One table: system s (1 cap axes, 2 pile axes, 3 along the piles) and
// quantity q (1 displacements or minima, 2 reactions or maxima, 3 the 3-D
// pile-top stress).
void WRITE_PILE_TOP_TABLE_2D(int s, int q, int npiles, const ColumnMask& mask);
void WRITE_PILE_TOP_TABLE_3D(int s, int q, int npiles, const ColumnMask& mask);

using SummaryValues = FArray<double, PROFILE_COLUMNS>;
using SummaryPiles = FArray<int, PROFILE_COLUMNS>;

// The running extremes of a table over the first k pile groups read: at k = 1
// every extreme takes the value of pile group 1; later, a value strictly
// beyond an extreme replaces it and records k, so a tie keeps the pile group
// read first.
void UPDATE_EXTREMES_AT_PILE(int k, int n, SummaryPiles& pile_of_min, SummaryPiles& pile_of_max,
                             const SummaryValues& values, SummaryValues& min, SummaryValues& max);

// A number of a fixed-format field: `width` characters of `record` from the
// 1-based column `first`. Blanks are ignored and an empty field is 0; a field
// without a decimal point has `decimals` implied decimals; the exponent may
// be written with E, D or Q or as a bare sign.
double read_real_field(std::string_view record, int first, int width, int decimals);
int read_int_field(std::string_view record, int first, int width);

}  // namespace torva
