#include "reports/curve_data.h"

#include <cmath>

#include "core/constants.h"
#include "model/curve_data_records.h"
#include "model/pile_tables.h"
#include "model/section_lookup.h"

namespace torva {

namespace {

// A node lies in the soil when the point that decides it is at least this far
// below the ground surface.
constexpr double kInSoil = sp(1.0e-6f);

// The points of the p-y curves: the plotted deflections when the input gives
// them, otherwise the models' own 17.
int plotted_point_count() {
  const CurveDataState& d = CURVE_DATA_STATE;
  return d.PLOT_POINTS_SWITCH > 0 && d.PLOT_POINT_COUNT != 0 ? d.PLOT_POINT_COUNT : 0;
}

}  // namespace

void WRITE_CURVE_DATA_HEADER() {
  const GeneralOptions& o = GENERAL_OPTIONS;
  const int header[3] = {PILE_GROUP_TABLE.NPILES, o.ANALYSIS_TYPE, o.UNITS_SYSTEM};
  curve_data_ints(header);
}

void WRITE_PILE_GEOMETRY(int g, int& /*status*/) {
  const PileGroupTable& t = PILE_GROUP_TABLE;
  const int set = t.GROUP_PROP(g);
  const int n = CURVE_DATA_STATE.PLOT_INCREMENTS;
  const double length = PILE_PROPERTY_SETS.PILE_LENGTH(set);
  const double step = length / n;
  const bool three_d = GENERAL_OPTIONS.ANALYSIS_TYPE == 3;

  const int header[3] = {g, n, 0};
  curve_data_ints(header);
  const double l[1] = {length};
  curve_data_reals(l);
  if (three_d) {
    const double head[3] = {t.GROUP_X(g), t.GROUP_Y(g), t.GROUP_Z(g)};
    curve_data_reals(head);
    // The pile axes in cap axes, one row per axis: the columns of the rotation
    // from pile to cap axes of the pile transformation, with the twist θ.
    const double sa = std::sin(t.GROUP_ALPHA(g)), ca = std::cos(t.GROUP_ALPHA(g));
    const double sb = std::sin(t.GROUP_BETA(g)), cb = std::cos(t.GROUP_BETA(g));
    const double st = std::sin(t.GROUP_THETA(g)), ct = std::cos(t.GROUP_THETA(g));
    const double axis1[3] = {sb, ca * cb, sa * cb};
    const double axis2[3] = {-cb * ct, -sa * st + ca * sb * ct, ca * st + sa * sb * ct};
    const double axis3[3] = {cb * st, -sa * ct - ca * sb * st, ca * ct - sa * sb * st};
    curve_data_reals(axis1);
    curve_data_reals(axis2);
    curve_data_reals(axis3);
  } else {
    const double head[2] = {t.GROUP_X(g), t.GROUP_Y(g)};
    curve_data_reals(head);
    // Axial direction (cos β, sin β) and lateral direction (-sin β, cos β) in
    // (vertical, horizontal), as the 2-D pile transformation turns them: a
    // vertical pile is (1, 0) along and (0, 1) across.
    const double s = std::sin(t.GROUP_BATTER_ANGLE(g)), c = std::cos(t.GROUP_BATTER_ANGLE(g));
    const double axis1[2] = {c, s};
    const double axis2[2] = {-s, c};
    curve_data_reals(axis1);
    curve_data_reals(axis2);
  }
  for (int i = 1; i <= n; ++i) {
    const double m = t.GROUP_X(g) + (i - 1) * step + step / 2.0;
    curve_data_index(i, m);
    const double d = SECTION_DIAM_AT_DEPTH(g, set, m), a = SECTION_AREA_AT_DEPTH(g, set, m);
    const double iz = SECTION_IZ_AT_DEPTH(g, set, m), e = SECTION_E_AT_DEPTH(g, set, m);
    if (three_d) {
      const double row[6] = {d, a, iz, SECTION_IY_AT_DEPTH(g, set, m), e, SECTION_GJ_AT_DEPTH(g, set, m)};
      curve_data_reals(row);
    } else {
      const double row[4] = {d, a, iz, e};
      curve_data_reals(row);
    }
  }
}

void WRITE_PILE_PY_CURVES(int g, int& status, PlotCurveGenerator generate) {
  const PileGroupTable& t = PILE_GROUP_TABLE;
  const int n = CURVE_DATA_STATE.PLOT_INCREMENTS;
  const double step = PILE_PROPERTY_SETS.PILE_LENGTH(t.GROUP_PROP(g)) / n;
  const double ground = GROUP_HEAD_COORDS.GROUP_HEAD_X(g) + t.GROUP_GROUND(g);
  const int given = plotted_point_count();
  const int c = given != 0 ? given : PY_DEFAULT_PLOT_POINTS;

  const int header[3] = {g, n + 1, 1};
  curve_data_ints(header);

  // The half-segment curve below the previous node (zero above the ground).
  double prev_d[MAX_PLOT_DEFLECTIONS] = {}, prev_f[MAX_PLOT_DEFLECTIONS] = {};
  bool prev_in_soil = false;
  int kind = 0;
  for (int i = 1; i <= n + 1; ++i) {
    const double x = t.GROUP_X(g) + (i - 1) * step;
    curve_data_index(i, x);
    double node_d[MAX_PLOT_DEFLECTIONS] = {}, node_f[MAX_PLOT_DEFLECTIONS] = {};
    bool in_soil = false;
    if (i <= n) {
      // The upper half of segment i, evaluated at its middle.
      const double m = x + step / 2.0;
      in_soil = m - ground >= kInSoil;
      PlotCurve curve;
      int curve_status = 0;
      generate(g, m, given, curve_status, curve);
      if (curve_status != 0 && status == 0) status = curve_status;
      kind = curve.kind;
      double cur_d[MAX_PLOT_DEFLECTIONS] = {}, cur_f[MAX_PLOT_DEFLECTIONS] = {};
      if (in_soil && curve_status == 0) {
        for (int k = 0; k < c; ++k) {
          cur_d[k] = curve.y(k + 1);
          cur_f[k] = curve.p(k + 1) * step / 2.0;
        }
      }
      if (prev_in_soil) {
        sum_half_curves(c, prev_d, prev_f, cur_d, cur_f, node_d, node_f);
      } else {
        for (int k = 0; k < c; ++k) {
          node_d[k] = cur_d[k];
          node_f[k] = cur_f[k];
        }
      }
      for (int k = 0; k < c; ++k) {
        prev_d[k] = cur_d[k];
        prev_f[k] = cur_f[k];
      }
      prev_in_soil = in_soil;
    } else {
      // The tip carries the lower half of the last segment.
      in_soil = prev_in_soil;
      for (int k = 0; k < c; ++k) {
        node_d[k] = prev_d[k];
        node_f[k] = prev_f[k];
      }
    }
    const int flags[3] = {in_soil ? 1 : 0, in_soil ? 2 * c - 1 : 0, kind};
    curve_data_ints(flags);
    if (in_soil) curve_data_odd_points(c, node_d, node_f);
  }
}

}  // namespace torva
