// The load-settlement and torque-rotation curve tables: the user curves
// copied from the input, the generated curves built branch by branch and
// mirrored about the origin, and the curve numbers of the pile groups
// rewritten so that the sign alone tells a user curve from a generated one.
#include "axial/curve_tables_build.h"

#include "model/curve_tables.h"

#include <algorithm>
#include <string>

#include "axial/curve_build.h"
#include "axial/load_transfer_table.h"
#include "axial/pile_load_transfer.h"
#include "core/unit_table.h"
#include "model/files.h"
#include "model/pile_tables.h"
#include "model/soil_tables.h"
#include "model/state.h"
#include "torva/run_status.h"

namespace torva {

namespace {

using BranchBuilder = CurveBranchBuilder;

// Builds generated curve c of pile group g from its two branches: the
// pull-out branch negated and reversed into points 1 .. n, the origin at
// n + 1, the bearing branch at n + 2 .. 2n + 1.
template <std::size_t Curves>
void build_generated_curve(CurveFamily<Curves>& family, int c, int g, BranchBuilder build, int& status) {
  const int set = PILE_GROUP_TABLE.GROUP_PROP(g);
  CurveBranch load;
  CurveBranch disp;
  int first_n = -1;
  for (int half = 1; half <= 2; ++half) {
    int n = 0;
    load.clear();
    disp.clear();
    build(set, half, c, g, status, n, load, disp);
    if (status != 0) return;
    // A generator that returns no points without a failure status, more
    // points than a curve holds, or halves of different lengths, is a fault
    // of the engine, not of the input.
    if (n < 1 || 2 * n + 1 > CURVE_POINT_SLOTS || (first_n >= 0 && n != first_n)) {
      status = STATUS_INTERNAL_ERROR;
      RUN_ERROR_DETAIL.text = "generated curve " + std::to_string(c) + " of pile group " + std::to_string(g) +
                              ": the generator returned " + std::to_string(n) + " points per branch";
      return;
    }
    first_n = n;
    for (int i = 1; i <= n; ++i) {
      if (half == 1) {
        family.DISP(i, c) = -disp(n + 1 - i);
        family.LOAD(i, c) = -load(n + 1 - i);
      } else {
        family.DISP(n + 1 + i, c) = disp(i);
        family.LOAD(n + 1 + i, c) = load(i);
      }
    }
    family.POINTS(c) = 2 * n + 1;
  }
  family.DISP(first_n + 1, c) = 0.0;
  family.LOAD(first_n + 1, c) = 0.0;
}

// What runs before each generated curve of a kind is built.
using BeforeCurve = void (*)(int c);

// Before a generated load-settlement curve: the origin of its row of the
// load-transfer table is cleared.
void clear_transfer_origin(int c) { LOAD_TRANSFER_TABLE.clear_origin(c); }
// Before a generated torque-rotation curve: the run-time log is flushed.
void flush_runtime_log(int) { UNIT_TABLE.flush(RUNTIME_FILE); }

// The generated curves of one kind: the list of pile groups, the rewritten
// curve numbers (0 becomes minus the group's source curve), and each curve.
// They are built when a pile group selects a generated curve, whether by 0
// and its source number or by a negative number.
template <std::size_t Curves>
void build_generated(CurveFamily<Curves>& family, FArray<int, Curves>& groups, int list_count,
                     const FArray<int, MAX_GENERATED_LS_CURVES>& list, FArray<int, PILE_GROUP_SLOTS>& curve_of,
                     const FArray<int, PILE_GROUP_SLOTS>& source_of, BranchBuilder build, BeforeCurve before,
                     int& status) {
  PileGroupTable& t = PILE_GROUP_TABLE;
  bool wanted = false;
  for (int g = 1; g <= t.NPILES; ++g) wanted = wanted || curve_of(g) <= 0;
  if (SOIL_LAYER_TABLE.NUM_SOIL_LAYERS < 1 || !wanted) return;
  family.COUNT = list_count > 0 ? std::min(list_count, static_cast<int>(Curves)) : 0;
  for (int c = 1; c <= family.COUNT; ++c) groups(c) = list(c);
  for (int g = 1; g <= t.NPILES; ++g)
    if (curve_of(g) == 0) curve_of(g) = -source_of(g);
  for (int c = 1; c <= family.COUNT; ++c) {
    before(c);
    build_generated_curve(family, c, groups(c), build, status);
    if (status != 0) {
      // The family keeps the curves built before the failing one, so that
      // the echo lists them ahead of the error.
      family.POINTS(c) = 0;
      family.COUNT = c - 1;
      return;
    }
  }
}

// Every pile group that selects a generated curve (number 0 or below) must
// find one that was built: a curve of the list, with its points. Otherwise
// the run ends here, before the pile is left without an axial (or torsional)
// response, with a detail naming the group and its curve.
template <std::size_t Curves>
void check_selected_curves(const CurveFamily<Curves>& family, const FArray<int, PILE_GROUP_SLOTS>& curve_of,
                           const FArray<int, PILE_GROUP_SLOTS>& source_of, const char* kind, int& status) {
  const PileGroupTable& t = PILE_GROUP_TABLE;
  for (int g = 1; g <= t.NPILES; ++g) {
    if (curve_of(g) > 0) continue;
    // A 0 left in place (nothing was generated) names its curve by its source.
    const int c = curve_of(g) == 0 ? source_of(g) : -curve_of(g);
    if (c >= 1 && c <= family.COUNT && family.POINTS(c) >= 2) continue;
    status = STATUS_GENERATED_CURVE_NOT_BUILT;
    std::string why =
        SOIL_LAYER_TABLE.NUM_SOIL_LAYERS < 1 ? "no soil layer is given to generate it from"
        : c < 1                              ? "no generated curve is named"
                : "the list of generated " + std::string(kind) + " curves holds " + std::to_string(family.COUNT);
    RUN_ERROR_DETAIL.text = "pile group " + std::to_string(g) + " selects generated " + kind + " curve " +
                            std::to_string(c) + ", which was not built: " + why;
    return;
  }
}

// Copies the user curves of the input into a family.
using UserCurvePoints = FArray2<double, MAX_USER_CURVE_POINTS, MAX_USER_AXIAL_CURVES>;
void copy_user_curves(CurveFamily<MAX_USER_AXIAL_CURVES>& family, int count,
                      const FArray<int, MAX_USER_AXIAL_CURVES>& points, const UserCurvePoints& disp,
                      const UserCurvePoints& load) {
  family.COUNT = count;
  for (int c = 1; c <= count; ++c) {
    family.POINTS(c) = points(c);
    for (int k = 1; k <= points(c); ++k) {
      family.DISP(k, c) = disp(k, c);
      family.LOAD(k, c) = load(k, c);
    }
  }
}

// The slope of curve c of a family at zero displacement.
template <std::size_t Curves>
double slope_at_zero(const CurveFamily<Curves>& family, int c) {
  if (c < 1 || c > family.COUNT || c > static_cast<int>(Curves)) return 0.0;
  const int n = family.POINTS(c);
  if (n < 2) return 0.0;
  int k = 2;
  while (k < n && family.DISP(k, c) < 0.0) ++k;
  const double dd = family.DISP(k, c) - family.DISP(k - 1, c);
  return dd == 0.0 ? 0.0 : (family.LOAD(k, c) - family.LOAD(k - 1, c)) / dd;
}

// Whether a load case or combination asks for the axial force along the piles
// by load transfer.
bool axial_variation_asked() {
  const LoadCaseTable& cases = LOAD_CASE_TABLE;
  for (int i = 1; i <= cases.NUM_LOAD_CASES; ++i)
    if (cases.CASE_AXIAL_VARIATION(i) > 0) return true;
  const LoadCombinationTable& combos = LOAD_COMBINATION_TABLE;
  for (int k = 1; k <= combos.NUM_LOAD_COMBOS; ++k)
    if (combos.COMBO_AXIAL_VARIATION(k) > 0) return true;
  return false;
}

// The axial load transfer of the solution rebuilds the t-z and q-w curves of
// every pile group on a generated curve from the group's own property set,
// which need not be the set its curve was built for: each such set must be
// able to carry a generated curve too.
void check_load_transfer_sets(int& status) {
  if (!axial_variation_asked()) return;
  const PileGroupTable& t = PILE_GROUP_TABLE;
  for (int g = 1; g <= t.NPILES; ++g) {
    if (t.GROUP_LS_CURVE(g) > 0) continue;
    if (!check_generated_curve_pile(GeneratedCurve::LOAD_SETTLEMENT, t.GROUP_PROP(g), g, -t.GROUP_LS_CURVE(g), status))
      return;
  }
}

}  // namespace

void build_generated_ls_curve(int c, int g, CurveBranchBuilder build, int& status) {
  build_generated_curve(AXIAL_LOAD_DISP_CURVES.GENERATED, c, g, build, status);
}

void BUILD_CURVE_TABLES(int& status) {
  const GeneralOptions& o = GENERAL_OPTIONS;
  PileGroupTable& t = PILE_GROUP_TABLE;
  const GeneratedCurveLists& lists = GENERATED_CURVE_LISTS;

  AxialLoadDispCurves& ls = AXIAL_LOAD_DISP_CURVES;
  if (o.USER_LS_CURVES_SWITCH == 1) {
    const UserAxialCurvesInput& in = USER_AXIAL_CURVES_INPUT;
    copy_user_curves(ls.USER, in.LS_CURVE_COUNT, in.LS_POINT_COUNT, in.LS_DISPLACEMENT, in.LS_LOAD);
  }
  ls.GENERATED_CURVE_POINTS = 19;
  build_generated(ls.GENERATED, ls.CURVE_PRINT_GROUPS, lists.LS_LIST_COUNT, lists.LS_LIST_GROUP, t.GROUP_LS_CURVE,
                  t.GROUP_LS_SOURCE, BUILD_LS_CURVE, clear_transfer_origin, status);
  if (status == 0) check_selected_curves(ls.GENERATED, t.GROUP_LS_CURVE, t.GROUP_LS_SOURCE, "load-settlement", status);
  if (status == 0) check_load_transfer_sets(status);

  if (status == 0 && o.ANALYSIS_TYPE == 3) {
    TorqueRotationCurves& tr = TORQUE_ROTATION_CURVES;
    if (o.USER_TR_SWITCH == 1) {
      // The input gives each point as (moment, rotation); the table holds (rotation, moment).
      const UserTrCurvesInput& in = USER_TR_CURVES_INPUT;
      copy_user_curves(tr.USER, in.TR_CURVE_COUNT, in.TR_POINT_COUNT, in.TR_ROTATION, in.TR_TORQUE);
    }
    build_generated(tr.GENERATED, tr.CURVE_PRINT_GROUPS, lists.TR_LIST_COUNT, lists.TR_LIST_GROUP, t.GROUP_TR_CURVE,
                    t.GROUP_TR_SOURCE, BUILD_TR_CURVE, flush_runtime_log, status);
    if (status == 0) {
      check_selected_curves(tr.GENERATED, t.GROUP_TR_CURVE, t.GROUP_TR_SOURCE, "torque-rotation", status);
    }
  }
}

double LS_CURVE_SLOPE(int p) {
  const int c = PILE_GROUP_TABLE.GROUP_LS_CURVE(p);
  const AxialLoadDispCurves& t = AXIAL_LOAD_DISP_CURVES;
  return c > 0 ? slope_at_zero(t.USER, c) : slope_at_zero(t.GENERATED, -c);
}

double TR_CURVE_SLOPE(int p) {
  const int c = PILE_GROUP_TABLE.GROUP_TR_CURVE(p);
  const TorqueRotationCurves& t = TORQUE_ROTATION_CURVES;
  return c > 0 ? slope_at_zero(t.USER, c) : slope_at_zero(t.GENERATED, -c);
}

}  // namespace torva
