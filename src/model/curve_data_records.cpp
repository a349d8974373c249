/*
 * Writes curve records to the curve data unit, formatted or unformatted according to a flag that
 * is read again at each call, so both forms carry the same values in the same order. Two half
 * curves can be added into one, and a half curve can be written out as a full one through the
 * point writer.
 */
#include "model/curve_data_records.h"

#include <string>
#include <vector>

#include "core/unit_table.h"
#include "model/files.h"
#include "model/input_model.h"

namespace torva {

namespace {

bool unformatted() { return CURVE_DATA_STATE.CURVE_DATA_FILE_UNFORMATTED; }

}  // namespace

void curve_data_ints(std::span<const int> values) {
  if (unformatted()) {
    std::vector<UnitTable::Binary> items(values.begin(), values.end());
    UNIT_TABLE.write_unformatted(CURVE_DATA_FILE, items);
    return;
  }
  std::vector<ff::Item> items(values.begin(), values.end());
  std::string fmt = "(";
  // The repeat count comes from the list length: three values give (3I10).
  fmt += std::to_string(values.size());
  fmt += "I10)";
  UNIT_TABLE.write(CURVE_DATA_FILE, fmt, items);
}

void curve_data_index(int i, double x) {
  if (unformatted())
    UNIT_TABLE.write_unformatted(CURVE_DATA_FILE, {i, x});
  else
    UNIT_TABLE.write(CURVE_DATA_FILE, "(I10,F10.4)", {i, x});
}

void curve_data_reals(std::span<const double> values) {
  if (unformatted()) {
    std::vector<UnitTable::Binary> items(values.begin(), values.end());
    UNIT_TABLE.write_unformatted(CURVE_DATA_FILE, items);
    return;
  }
  std::vector<ff::Item> items(values.begin(), values.end());
  // The 10X skips the width of the index column, so the values line up with those of
  // curve_data_point.
  UNIT_TABLE.write(CURVE_DATA_FILE, "(1P,10X," + std::to_string(values.size()) + "(1X,G15.8))", items);
}

void curve_data_point(int k, double a, double b) {
  if (unformatted())
    UNIT_TABLE.write_unformatted(CURVE_DATA_FILE, {k, a, b});
  else
    UNIT_TABLE.write(CURVE_DATA_FILE, "(1P,I10,2(1X,G15.8))", {k, a, b});
}

void sum_half_curves(int n, const double* da, const double* fa, const double* db, const double* fb, double* d_out,
                     double* f_out) {
  // The curve that ends first supplies the abscissas, so the other is not extended past its last
  // point; on a tie b supplies them. The outputs must not overlap the inputs, since the search
  // rereads the other curve from its start for each point.
  const bool a_base = da[n - 1] < db[n - 1];
  const double* bd = a_base ? da : db;
  const double* bf = a_base ? fa : fb;
  const double* od = a_base ? db : da;
  const double* of = a_base ? fb : fa;
  for (int k = 0; k < n; ++k) {
    int j = 1;
    while (j < n - 1 && od[j] < bd[k]) ++j;
    const double span = od[j] - od[j - 1];
    // Between (0, 0) and (2, 10), an abscissa of 1 gives 5. Coinciding points take the later
    // ordinate, which avoids dividing by zero.
    const double other = span != 0.0 ? of[j - 1] + (of[j] - of[j - 1]) * (bd[k] - od[j - 1]) / span : of[j];
    d_out[k] = bd[k];
    f_out[k] = bf[k] + other;
  }
}

void curve_data_odd_points(int n, const double* d, const double* f, const double* extra) {
  // Mirrored half, farthest point first: n = 3 with d = 0, 1, 2 gives -2, -1, then 0, 1, 2 below.
  // Point 0 is written once, hence 2n - 1 records.
  for (int k = 1; k <= n - 1; ++k) curve_data_point(k, -d[n - k], -f[n - k]);
  for (int k = n; k <= 2 * n - 1; ++k) {
    const int i = k - n;
    // The extra term enters only this half; the mirrored points use f alone.
    curve_data_point(k, d[i], f[i] + (extra != nullptr ? extra[i] : 0.0));
  }
}

}  // namespace torva
