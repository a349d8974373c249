#include "lateral/llp_solver.h"

#include <cmath>
#include <optional>

#include "core/pile_messages.h"
#include "lateral/llp_beam.h"
#include "lateral/pile_results.h"
#include "model/case_control.h"
#include "model/curve_tables.h"
#include "model/pile_tables.h"
#include "model/section_lookup.h"
#include "model/soil_lookup.h"
#include "model/soil_tables.h"
#include "model/solution_control.h"
#include "model/state.h"
#include "soil/py_response.h"

namespace torva {

namespace {

// The pile of group p as the solvers see it.
void init_pile(BeamPile& b, int p) {
  const PileGroupTable& g = PILE_GROUP_TABLE;
  b.p = p;
  b.s = g.GROUP_PROP(p);
  b.n = PILE_PROPERTY_SETS.NUM_INCREMENTS(b.s);
  b.m = b.n + 4;
  b.h = PILE_PROPERTY_SETS.INCREMENT_LENGTH(b.s);
  b.user_curves = GENERAL_OPTIONS.USER_PY_SWITCH == 1 && g.GROUP_PY_SET(p) > 0;
  b.moving = SOIL_MOVEMENT.SOIL_MOVE_POINT_COUNT > 0;
  b.axial_variation = CASE_CONTROL.AXIAL_VARIATION_SWITCH == 1 && g.GROUP_LS_CURVE(p) <= 0;
  b.no_move.clear();
  b.curves = PILE_PY_CURVES.of(p);
}

// User p-y curves start from a modulus equal to the distance from the head.
void user_curve_start(BeamPile& b) {
  for (int j = 1; j <= b.n + 1; ++j) b.k(j + 3) = (j - 1) * b.h;
}

// The moduli a two-plane solution starts from (not with user curves): no
// starting p-y evaluation, k z below the ground surface, from the default
// subgrade modulus at the node; taken from `start` or kept in it (LlpStart).
void starting_moduli(BeamPile& b, LlpStart* start) {
  if (start != nullptr && start->moduli_filled) {
    b.k = start->moduli;
    return;
  }
  const int p = b.p;
  const unsigned long texts = PILE_MESSAGES_WRITTEN;
  const double ground_top = SOIL_LAYER_TABLE.LAYER_TOP(1);
  const double ground_line = PILE_GROUP_TABLE.GROUP_GROUND(p) + GROUP_HEAD_COORDS.GROUP_HEAD_X(p);
  for (int j = 1; j <= b.n + 1; ++j) {
    const double x = PILE_NODE_GEOMETRY.NODE_DEPTH(j, p);
    b.k(j + 3) = x >= ground_top ? SOIL_K_DEFAULT_AT_DEPTH(x) * (x - ground_line) : 0.0;
  }
  if (start != nullptr && PILE_MESSAGES_WRITTEN == texts) {
    start->moduli = b.k;
    start->moduli_filled = true;
  }
}

// The axial columns of the output: the axial solution's profiles with the
// axial-force variation, otherwise P along the pile and no axial movement.
void axial_columns(const BeamPile& b, double axial_force, SolverVector& ad, SolverVector& af) {
  if (b.axial_variation) return;
  for (int i = 4; i <= b.m; ++i) {
    af(i) = axial_force;
    ad(i) = 0.0;
  }
}

double secant(double reaction, double y) { return std::fabs(y) > sp(1.0e-14f) ? reaction / y : 0.0; }

// The rows of the equivalent springs every solver fills: the node distances
// and the secant moduli of the planes (column 2 plane y, column 3 plane z).
void store_node_springs(const BeamPile& b, const BeamPlane* planes, int count) {
  EqvStiffnessComputed& e = EQV_STIFFNESS_COMPUTED;
  for (int i = 4; i <= b.m; ++i) {
    e.node(1, i, b.p) = (i - 4) * b.h;
    for (int c = 0; c < count; ++c) e.node(2 + c, i, b.p) = secant(planes[c].reaction(i), planes[c].y(i));
  }
}

}  // namespace

void ROTATE_PILE_VECTOR_3D(int p, double x, double y, double z, double& gx, double& gy, double& gz) {
  const PileGroupTable& g = PILE_GROUP_TABLE;
  const double th = g.GROUP_THETA(p);
  const double be = g.GROUP_BETA(p);
  const double al = g.GROUP_ALPHA(p);
  const double t1 = y * std::cos(th) - z * std::sin(th);
  const double t2 = y * std::sin(th) + z * std::cos(th);
  gx = x * std::sin(be) - t1 * std::cos(be);
  const double w = x * std::cos(be) + t1 * std::sin(be);
  gy = w * std::cos(al) - t2 * std::sin(al);
  gz = w * std::sin(al) + t2 * std::cos(al);
}

void SOLVE_LLP_2D(int p, double yt, double theta, double axial_force, double& head_shear, double& head_moment,
                  int& status, const HeadTriple& head_local, const Matrix3& to_cap, SolverVector& axial_movement,
                  SolverVector& axial_force_profile, LlpStart* start) {
  BeamPile b;
  BeamPlane plane;
  init_pile(b, p);
  SolverVector ad = axial_movement;
  SolverVector af = axial_force_profile;
  const BendingAxis axes[1] = {BendingAxis::about_z};
  beam_setup(b, &plane, axes, 1, axial_force, af, start);

  if (b.user_curves) {
    user_curve_start(b);
  } else {
    // A straight line from yt at the head to 0 at the tip (the ratio in single precision).
    for (int j = 1; j <= b.n + 1; ++j) {
      const double ratio = static_cast<double>(static_cast<float>(j - 1) / static_cast<float>(b.n));
      b.defl(j) = yt * (1.0 - ratio) - plane.move(j);
    }
    PY_SOIL_RESPONSE(b.s, status, p, p, b.defl, b.es, b.no_move, b.no_move, b.move_force, b.reactions, b.curves);
    if (status != 0) return;
    for (int j = 1; j <= b.n + 1; ++j) b.k(j + 3) = b.es(j);
  }

  beam_head_condition(plane, GROUP_HEAD_CONNECTION.CONNECTY(p), yt, theta, PILE_GROUP_TABLE.GROUP_SPRING_Z(p), b.h);
  const bool closed = beam_iterate(b, &plane, axes, 1, axial_force, status);
  if (status != 0) return;
  // A pile that did not close still returns its last iterate.
  const BeamHead top = beam_head(b, plane);
  head_shear = top.shear;
  head_moment = top.moment;
  if (!closed) return;

  const int pass = RUN_CONTROL.PASS_KIND;
  if (pass != 1 && pass != 2) return;
  beam_profiles(b, plane);
  if (pass == 2) {
    EqvStiffnessComputed& e = EQV_STIFFNESS_COMPUTED;
    const double u = head_local(1);
    e.TOP(1, p) = axial_force;
    e.TOP(2, p) = std::fabs(u) > sp(1.0e-14f) ? axial_force / u : 0.0;
    e.TOP(3, p) = b.h;
    store_node_springs(b, &plane, 1);
    return;
  }

  const double beta = PILE_GROUP_TABLE.GROUP_BATTER_ANGLE(p);
  const double cb = std::cos(beta);
  const double sb = std::sin(beta);
  const bool combo = CURRENT_ANALYSIS.CURRENT_COMBO != 0;
  const double f[3] = {axial_force, head_shear, head_moment};
  double g[3];
  for (int r = 1; r <= 3; ++r) {
    g[r - 1] = 0.0;
    for (int c = 1; c <= 3; ++c) g[r - 1] += to_cap(r, c) * f[c - 1];
  }
  axial_columns(b, axial_force, ad, af);

  PileProfiles prof;
  prof.clear();
  double head_stress = 0.0;
  for (int i = 4; i <= b.m; ++i) {
    const NodeSection sec = node_section(b, i - 3);
    const double mb = plane.moment(i);
    const double ts = stress_term(mb * sec.diam / 2.0, sec.iz) + stress_term(plane.pa(i), sec.area);
    if (i == 4) head_stress = ts;
    prof(i, 1) = ad(i);
    prof(i, 2) = plane.y(i);
    prof(i, 5) = ad(i) * cb - plane.y(i) * sb;
    prof(i, 6) = ad(i) * sb + plane.y(i) * cb;
    prof(i, 9) = -mb;  // stored as EI times the second difference
    prof(i, 12) = plane.shear(i);
    prof(i, 15) = plane.reaction(i);
    prof(i, 18) = af(i);
    prof(i, 19) = ts;
    prof(i, 20) = plane.ei(i);
    prof(i, 22) = plane.dl(i - 3);
    prof(i, 24) = combo ? capacity_ratio(mb, sec.mn, CASE_CONTROL.BENDING_RF) : 0.0;
    prof(i, 25) = combo ? capacity_ratio(plane.shear(i), sec.vn, CASE_CONTROL.SHEAR_RF) : 0.0;
  }
  const double u = head_local(1);
  STORE_HEAD_RESULTS_2D(p, u * cb - plane.y(4) * sb, u * sb + plane.y(4) * cb, theta, u, plane.y(4), theta, g[0], g[1],
                        head_moment, axial_force, head_shear, head_moment, head_stress);
  STORE_NODE_RESULTS(p, b.m, 2, b.h, prof);
}

namespace {

// The bending planes of a two-plane solution: plane y about z, plane z about y.
constexpr BendingAxis kTwoPlaneAxes[2] = {BendingAxis::about_z, BendingAxis::about_y};

// A two-plane solution of pile b (init_pile) set up for its first
// iteration: the rigidities, loads and axial forces (beam_setup), the
// starting moduli and the head rows of the elimination.
void set_up_two_planes(BeamPile& b, BeamPlane* planes, const LlpHeadInput& in, LlpStart* start) {
  beam_setup(b, planes, kTwoPlaneAxes, 2, in.axial_force, *in.axial_force_profile, start);
  if (b.user_curves)
    user_curve_start(b);
  else
    starting_moduli(b, start);
  const int p = b.p;
  const PileGroupTable& g = PILE_GROUP_TABLE;
  beam_head_condition(planes[0], GROUP_HEAD_CONNECTION.CONNECTY(p), in.disp_y, -in.rot_y, g.GROUP_SPRING_Z(p), b.h);
  beam_head_condition(planes[1], GROUP_HEAD_CONNECTION.CONNECTZ(p), in.disp_z, -in.rot_z, g.GROUP_SPRING_Y(p), b.h);
}

}  // namespace

bool SOLVE_LLP_3D_PAIR(const int* group, const LlpHeadInput* in, LlpHeadOutput* out, int* status,
                       LlpStart* const* start) {
  const int pass = RUN_CONTROL.PASS_KIND;
  if (pass == 1 || pass == 2 || GENERAL_OPTIONS.MC_SET_COUNT > 0) return false;
  BeamPile b[2];
  BeamPlane planes[2][2];
  // Two solutions of one pile group set up from a filled start, which
  // writes nothing: its text would otherwise come out of its order.
  const bool one_group = group[0] == group[1];
  for (int s = 0; s < 2; ++s) {
    if (status[s] != 0) return false;
    if (one_group && (start[s] == nullptr || !start[s]->rigidity_filled || !start[s]->moduli_filled)) return false;
    init_pile(b[s], group[s]);
    if (b[s].user_curves || b[s].moving || b[s].m != b[0].m || !py_response_kept(b[s].s, group[s], b[s].curves))
      return false;
  }
  bool set_up_quietly[2] = {true, true};
  for (int s = 0; s < 2; ++s) {
    // Of two pile groups, each set up under its own scope (a warning of the
    // soil look-ups is its group's).
    std::optional<PileGroupScope> scope;
    if (!one_group) scope.emplace(group[s]);
    const unsigned long texts = PILE_MESSAGES_WRITTEN;
    set_up_two_planes(b[s], planes[s], in[s], start[s]);
    set_up_quietly[s] = PILE_MESSAGES_WRITTEN == texts;
  }
  bool closed[2] = {false, false};
  if (!beam_iterate_pair(b, planes, status, closed)) return false;
  for (int s = 0; s < 2; ++s) {
    out[s] = LlpHeadOutput{};
    if (status[s] != 0) continue;
    const BeamHead top_y = beam_head(b[s], planes[s][0]);
    const BeamHead top_z = beam_head(b[s], planes[s][1]);
    out[s] = LlpHeadOutput{top_y.shear, top_z.shear, top_y.moment, top_z.moment, closed[s],
                           closed[s] && set_up_quietly[s]};
  }
  return true;
}

void llp_not_closed(int p) {
  write_no_closure_warning(p);
  SOLUTION_CONTROL.raise_group_status(1);
}

void SOLVE_LLP_3D(int p, double yt, double thy, double zt, double thz, double axial_force, double torsion,
                  double& shear_y, double& shear_z, double& moment_y, double& moment_z, int& status,
                  const HeadSix& head_local, const Matrix6& to_cap, SolverVector& axial_movement,
                  SolverVector& axial_force_profile, LlpStart* start) {
  shear_y = shear_z = moment_y = moment_z = 0.0;
  BeamPile b;
  BeamPlane planes[2];
  init_pile(b, p);
  SolverVector ad = axial_movement;
  SolverVector af = axial_force_profile;
  set_up_two_planes(b, planes, LlpHeadInput{yt, thy, zt, thz, axial_force, &af}, start);
  const bool closed = beam_iterate(b, planes, kTwoPlaneAxes, 2, axial_force, status);
  if (status != 0) return;
  // A pile that did not close still returns its last iterate.
  const BeamHead top_y = beam_head(b, planes[0]);
  const BeamHead top_z = beam_head(b, planes[1]);
  shear_y = top_y.shear;
  shear_z = top_z.shear;
  moment_y = top_y.moment;
  moment_z = top_z.moment;
  if (!closed) return;

  const int pass = RUN_CONTROL.PASS_KIND;
  if (pass != 1 && pass != 2) return;
  for (BeamPlane& pl : planes) beam_profiles(b, pl);
  if (pass == 2) {
    EqvStiffnessComputed& e = EQV_STIFFNESS_COMPUTED;
    const double u = head_local(1);
    const double phi = head_local(4);
    e.TOP(1, p) = axial_force;
    e.TOP(2, p) = std::fabs(u) > sp(1.0e-14f) ? axial_force / u : LS_CURVE_SLOPE(p);
    e.TOP(3, p) = std::fabs(phi) > sp(1.0e-14f) ? torsion / phi : TR_CURVE_SLOPE(p);
    e.node(1, 0, p) = b.h;
    store_node_springs(b, planes, 2);
    return;
  }

  const bool combo = CURRENT_ANALYSIS.CURRENT_COMBO != 0;
  const HeadSix f = pile_head_forces(axial_force, torsion, shear_y, shear_z, moment_y, moment_z);
  HeadSix gf;
  HeadSix gd;
  for (int r = 1; r <= 6; ++r) {
    gf(r) = 0.0;
    gd(r) = 0.0;
    for (int c = 1; c <= 6; ++c) {
      gf(r) += to_cap(r, c) * f(c);
      gd(r) += to_cap(r, c) * head_local(c);
    }
  }
  axial_columns(b, axial_force, ad, af);

  const BeamPlane& py = planes[0];
  const BeamPlane& pz = planes[1];
  PileProfiles prof;
  prof.clear();
  double head_stress = 0.0;
  for (int i = 4; i <= b.m; ++i) {
    const NodeSection sec = node_section(b, i - 3);
    const double sy = stress_term(py.moment(i) * sec.diam / 2.0, sec.iz);
    const double sz = stress_term(pz.moment(i) * sec.diam / 2.0, sec.iy);
    const double ts = std::sqrt(sy * sy + sz * sz) + stress_term(py.pa(i), sec.area);
    if (i == 4) head_stress = ts;
    const double mres = RESULTANT_OF_TWO(py.moment(i), pz.moment(i));
    const double vres = RESULTANT_OF_TWO(py.shear(i), pz.shear(i));
    double gx = 0.0, gy = 0.0, gz = 0.0;
    ROTATE_PILE_VECTOR_3D(p, ad(i), py.y(i), pz.y(i), gx, gy, gz);
    prof(i, 1) = ad(i);
    prof(i, 2) = py.y(i);
    prof(i, 3) = pz.y(i);
    prof(i, 4) = RESULTANT_OF_TWO(py.y(i), pz.y(i));
    prof(i, 5) = gx;
    prof(i, 6) = gy;
    prof(i, 7) = gz;
    prof(i, 8) = RESULTANT_OF_TWO(gy, gz);
    prof(i, 9) = -py.moment(i);  // stored as EI times the second difference
    prof(i, 10) = -pz.moment(i);
    prof(i, 11) = mres;
    prof(i, 12) = py.shear(i);
    prof(i, 13) = pz.shear(i);
    prof(i, 14) = vres;
    prof(i, 15) = py.reaction(i);
    prof(i, 16) = pz.reaction(i);
    prof(i, 17) = RESULTANT_OF_TWO(py.reaction(i), pz.reaction(i));
    prof(i, 18) = af(i);
    prof(i, 19) = ts;
    prof(i, 20) = py.ei(i);
    prof(i, 21) = pz.ei(i);
    prof(i, 22) = py.dl(i - 3);
    prof(i, 23) = pz.dl(i - 3);
    prof(i, 24) = combo ? capacity_ratio(mres, sec.mn, CASE_CONTROL.BENDING_RF) : 0.0;
    prof(i, 25) = combo ? capacity_ratio(vres, sec.vn, CASE_CONTROL.SHEAR_RF) : 0.0;
  }
  STORE_HEAD_RESULTS_3D(p, head_stress, gd, head_local, gf, f);
  STORE_NODE_RESULTS(p, b.m, 3, b.h, prof);
}

}  // namespace torva
