#include "group/pile_transforms.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "axial/axial_head_force.h"
#include "axial/torsion_head_moment.h"
#include "core/pile_messages.h"
#include "lateral/llp_solver.h"
#include "lateral/pile_nodes.h"
#include "model/input_model.h"
#include "model/pile_tables.h"
#include "model/solution_control.h"
#include "model/state.h"

namespace torva {

PileGeometry2D pile_geometry_2d(int i) {
  const double beta = PILE_GROUP_TABLE.GROUP_BATTER_ANGLE(i);
  return PileGeometry2D{std::sin(beta), std::cos(beta), GROUP_HEAD_COORDS.GROUP_HEAD_X(i),
                        GROUP_HEAD_COORDS.GROUP_HEAD_Y(i)};
}

void cap_to_pile_head_2d(const PileGeometry2D& g, const Vec3& cap, Vec3& local) {
  const double v = cap(1), h = cap(2), t = cap(3);
  local(1) = g.c * v + g.s * h + (g.x * g.s - g.y * g.c) * t;
  local(2) = -g.s * v + g.c * h + (g.x * g.c + g.y * g.s) * t;
  local(3) = t;
}

void pile_head_to_cap_2d(const PileGeometry2D& g, double axial, double shear, double moment, Vec3& cap) {
  cap(1) = g.c * axial - g.s * shear;
  cap(2) = g.s * axial + g.c * shear;
  cap(3) = (g.x * g.s - g.y * g.c) * axial + (g.x * g.c + g.y * g.s) * shear + moment;
}

void BUILD_PILE_TRANSFORMS_2D(int i, Mat3& r1, Mat3& r2, Mat3& r3, Mat3& r4) {
  const PileGeometry2D g = pile_geometry_2d(i);
  r1.clear();
  r2.clear();
  r3.clear();
  r4.clear();
  for (int k = 1; k <= 3; ++k) r1(k, k) = r3(k, k) = 1.0;
  r1(3, 1) = -g.y;
  r1(3, 2) = g.x;
  r3(1, 3) = -g.y;
  r3(2, 3) = g.x;
  r2(1, 1) = g.c;
  r2(1, 2) = -g.s;
  r2(2, 1) = g.s;
  r2(2, 2) = g.c;
  r2(3, 3) = 1.0;
  for (int a = 1; a <= 3; ++a)
    for (int b = 1; b <= 3; ++b) r4(a, b) = r2(b, a);
}

void BUILD_PILE_TRANSFORMS_3D(int i, Mat6& force_to_origin, Mat6& disp_to_head, Mat6& to_cap, Mat6& to_pile) {
  const PileGroupTable& t = PILE_GROUP_TABLE;
  const double x = t.GROUP_X(i), y = t.GROUP_Y(i), z = t.GROUP_Z(i);
  const double sa = std::sin(t.GROUP_ALPHA(i)), ca = std::cos(t.GROUP_ALPHA(i));
  const double sb = std::sin(t.GROUP_BETA(i)), cb = std::cos(t.GROUP_BETA(i));
  const double st = std::sin(t.GROUP_THETA(i)), ct = std::cos(t.GROUP_THETA(i));
  force_to_origin.clear();
  disp_to_head.clear();
  to_cap.clear();
  to_pile.clear();

  // Q: the pile axes (columns) in cap axes.
  Mat3 q;
  q(1, 1) = sb;
  q(2, 1) = ca * cb;
  q(3, 1) = sa * cb;
  q(1, 2) = -cb * ct;
  q(2, 2) = -sa * st + ca * sb * ct;
  q(3, 2) = ca * st + sa * sb * ct;
  q(1, 3) = cb * st;
  q(2, 3) = -sa * ct - ca * sb * st;
  q(3, 3) = ca * ct - sa * sb * st;
  for (int a = 1; a <= 3; ++a) {
    for (int b = 1; b <= 3; ++b) {
      to_cap(a, b) = to_cap(a + 3, b + 3) = q(a, b);
      to_pile(a, b) = to_pile(a + 3, b + 3) = q(b, a);
    }
  }

  // R: r × F = R F.
  Mat3 r;
  r(1, 2) = -z;
  r(1, 3) = y;
  r(2, 1) = z;
  r(2, 3) = -x;
  r(3, 1) = -y;
  r(3, 2) = x;
  for (int k = 1; k <= 6; ++k) force_to_origin(k, k) = 1.0;
  for (int a = 1; a <= 3; ++a)
    for (int b = 1; b <= 3; ++b) force_to_origin(a + 3, b) = r(a, b);
  for (int a = 1; a <= 6; ++a)
    for (int b = 1; b <= 6; ++b) disp_to_head(a, b) = force_to_origin(b, a);
}

namespace {

// The force of pile group i on the cap from one pile's head forces in pile
// axes: f = (N, V1, V2, T, -M2, M1) turned into cap axes, times -GROUP_PILE_COUNT.
void head_forces_to_cap(int i, const Mat6& to_cap, double axial, double torsion, double shear_y, double shear_z,
                        double moment_y, double moment_z, Vec6& force) {
  const HeadSix f = pile_head_forces(axial, torsion, shear_y, shear_z, moment_y, moment_z);
  MULTIPLY_MATRIX6(force, to_cap, f, 1);
  const double m = PILE_GROUP_TABLE.GROUP_PILE_COUNT(i);
  for (int k = 1; k <= 6; ++k) force(k) *= -m;
}

// The torsional moment of pile group i at the head displacement p in pile
// axes: 0 when a head connection code is 1.
double head_torsion(int i, const HeadSix& p) {
  double torsion = 0.0;
  TORSION_HEAD_MOMENT(i, torsion, p);
  if (GROUP_HEAD_CONNECTION.CONNECTY(i) == 1 || GROUP_HEAD_CONNECTION.CONNECTZ(i) == 1) torsion = 0.0;
  return torsion;
}

}  // namespace

void head_forces_begin(int i, const Vec6& d, int& status, HeadSolveReuse* reuse, HeadEvaluation& e) {
  Mat6 to_pile;
  if (reuse != nullptr) {
    reuse->rotations(i, e.to_cap, to_pile);
  } else {
    Mat6 force_to_origin, disp_to_head;
    BUILD_PILE_TRANSFORMS_3D(i, force_to_origin, disp_to_head, e.to_cap, to_pile);
  }
  MULTIPLY_MATRIX6(e.p, to_pile, d, 1);
  e.axial = 0.0;
  e.axial_slot = 0;
  if (reuse != nullptr) {
    e.axial_slot = reuse->axial(i, e.p, e.axial, e.movement, e.profile, status);
  } else {
    AXIAL_HEAD_FORCE_3D(i, e.axial, e.p, e.movement, e.profile, status);
    e.axial *= PILE_GROUP_TABLE.GROUP_AXIAL_FACTOR(i);
  }
  e.torsion = head_torsion(i, e.p);
  // The node set-up on a status of its own, which it sets only when the pile
  // reaches below the deepest soil layer: that status becomes the
  // evaluation's, and head_forces_end makes no lateral solution.
  int node_status = 0;
  if (reuse != nullptr)
    reuse->nodes(i, node_status);
  else
    SET_PILE_NODES_3D(i, node_status);
  e.below_soil = node_status != 0;
  if (e.below_soil) status = node_status;
}

void head_forces_end(int i, HeadEvaluation& e, int& status, HeadSolveReuse* reuse, Vec6& force) {
  force.clear();
  // Nothing is computed on a pile whose nodes reach below the soil.
  if (e.below_soil) return;
  const HeadSix& p = e.p;
  double shear_y = 0.0, shear_z = 0.0, moment_y = 0.0, moment_z = 0.0;
  if (LATERAL_HEAD_MODEL_3D != nullptr)
    LATERAL_HEAD_MODEL_3D(i, p(2), -p(6), p(3), p(5), e.axial, e.torsion, shear_y, shear_z, moment_y, moment_z,
                          status);
  else if (reuse != nullptr)
    reuse->lateral(i, e, shear_y, shear_z, moment_y, moment_z, status);
  else
    SOLVE_LLP_3D(i, p(2), -p(6), p(3), p(5), e.axial, e.torsion, shear_y, shear_z, moment_y, moment_z, status, p,
                 e.to_cap, e.movement, e.profile);
  if (status != 0) return;
  head_forces_to_cap(i, e.to_cap, e.axial, e.torsion, shear_y, shear_z, moment_y, moment_z, force);
}

void PILE_HEAD_FORCES_3D(int i, Vec6& force, const Vec6& d, int& status, HeadSolveReuse* reuse) {
  force.clear();
  HeadEvaluation e;
  head_forces_begin(i, d, status, reuse, e);
  head_forces_end(i, e, status, reuse, force);
}

void head_forces_end_two(const int* i, HeadEvaluation* e, int* status, HeadSolveReuse** reuse, Vec6* force) {
  // A new lateral solution each, and, of one pile group, not the same one.
  const bool one_group = i[0] == i[1];
  HeadSolveReuse::LateralKey key[2];
  bool paired = HEAD_SOLUTION_PAIRS && LATERAL_HEAD_MODEL_3D == nullptr;
  for (int s = 0; s < 2 && paired; ++s)
    paired = reuse[s] != nullptr ? reuse[s]->lateral_new(i[s], e[s], status[s], key[s]) : status[s] == 0;
  if (paired && one_group) paired = reuse[0] == reuse[1] && !reuse[0]->same_solution(key[0], key[1]);
  LlpHeadOutput out[2];
  if (paired) {
    LlpHeadInput in[2];
    LlpStart* start[2];
    for (int s = 0; s < 2; ++s) {
      in[s] = LlpHeadInput{e[s].p(2), -e[s].p(6), e[s].p(3), e[s].p(5), e[s].axial, &e[s].profile};
      start[s] = reuse[s] != nullptr ? reuse[s]->lateral_start(i[s]) : nullptr;
    }
    paired = SOLVE_LLP_3D_PAIR(i, in, out, status, start);
  }
  for (int s = 0; s < 2; ++s) {
    // Two pile groups' text each to its own slot; one group's stays where its caller puts it.
    std::optional<PileGroupScope> scope;
    if (!one_group) scope.emplace(i[s]);
    if (!paired) {
      head_forces_end(i[s], e[s], status[s], reuse[s], force[s]);
      continue;
    }
    force[s].clear();
    if (!out[s].closed) llp_not_closed(i[s]);
    if (reuse[s] != nullptr) reuse[s]->keep_lateral(key[s], out[s], status[s]);
    if (status[s] != 0) continue;
    head_forces_to_cap(i[s], e[s].to_cap, e[s].axial, e[s].torsion, out[s].shear_y, out[s].shear_z, out[s].moment_y,
                       out[s].moment_z, force[s]);
  }
}

namespace {

// Two inputs are the same when their bits are; a NaN is never the same as
// anything, and 0 is not the same as -0.
bool same_bits(double a, double b) {
  return !std::isnan(a) && std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// A call that enters with the status 0, leaves it 0 and writes no text (on
// the calling thread) between the construction and quiet().
class QuietCall {
 public:
  explicit QuietCall(const int& status) : status_(status), entered_(status), texts_(PILE_MESSAGES_WRITTEN) {}
  bool quiet() const { return entered_ == 0 && status_ == 0 && PILE_MESSAGES_WRITTEN == texts_; }

 private:
  const int& status_;
  int entered_;
  unsigned long texts_;
};

}  // namespace

void PileSetupShare::start(int i) {
  if (i == pile_) return;
  pile_ = i;
  nodes_set_ = false;
  lateral_start_ = LlpStart{};
}

void PileSetupShare::nodes(int i, int dimension, int& status) {
  start(i);
  if (nodes_set_ && status == 0) return;
  const QuietCall call(status);
  if (dimension == 2)
    SET_PILE_NODES_2D(i, status);
  else
    SET_PILE_NODES_3D(i, status);
  nodes_set_ = call.quiet();
}

LlpStart* PileSetupShare::lateral_start(int i) {
  start(i);
  return &lateral_start_;
}

bool head_evaluations_repeatable() {
  return RUN_CONTROL.PASS_KIND == 0 && RUN_CONTROL.PY_PRINT_FLAG == 0 && GENERAL_OPTIONS.CAP_OPTION != 1 &&
         LATERAL_HEAD_MODEL_3D == nullptr;
}

bool QuietHeadForces::made_at(const Vec6& d) const {
  for (int k = 1; k <= 6; ++k)
    if (!same_bits(disp(k), d(k))) return false;
  return true;
}

HeadSolveReuse::HeadSolveReuse() : on_(head_evaluations_repeatable() && SOLUTION_CONTROL.WARNING_FILE_SWITCH != 1) {}

void HeadSolveReuse::start(int i) {
  if (i == pile_) return;
  // Another pile group: nothing of the last one applies.
  pile_ = i;
  rotations_built_ = false;
  axial_count_ = 0;
  lateral_count_ = 0;
}

void HeadSolveReuse::rotations(int i, Mat6& to_cap, Mat6& to_pile) {
  start(i);
  if (!rotations_built_) {
    Mat6 force_to_origin, disp_to_head;
    BUILD_PILE_TRANSFORMS_3D(i, force_to_origin, disp_to_head, to_cap_, to_pile_);
    rotations_built_ = true;
  }
  to_cap = to_cap_;
  to_pile = to_pile_;
}

int HeadSolveReuse::axial(int i, const HeadSix& p, double& force, SolverVector& movement, SolverVector& profile,
                          int& status) {
  start(i);
  if (on_ && status == 0) {
    const int k = axial_slot(p(1));
    if (k > 0) {
      force = axial_[k - 1].force;
      movement = profiles_[k - 1]->movement;
      profile = profiles_[k - 1]->profile;
      return k;
    }
  }
  const QuietCall call(status);
  AXIAL_HEAD_FORCE_3D(i, force, p, movement, profile, status);
  force *= PILE_GROUP_TABLE.GROUP_AXIAL_FACTOR(i);
  if (!on_ || !call.quiet() || axial_count_ == SLOTS) return 0;
  axial_[axial_count_] = AxialSolution{p(1), force};
  profiles_[axial_count_].emplace(AxialProfiles{movement, profile});
  return ++axial_count_;
}

bool HeadSolveReuse::same_axial_input(int a, int b) const {
  if (a == b) return true;
  if (!same_bits(axial_[a - 1].force, axial_[b - 1].force)) return false;
  const SolverVector& x = profiles_[a - 1]->profile;
  const SolverVector& y = profiles_[b - 1]->profile;
  for (int k = 1; k <= SOLVER_GRID_SLOTS; ++k)
    if (!same_bits(x(k), y(k))) return false;
  return true;
}

int HeadSolveReuse::axial_slot(double disp) const {
  for (int k = 1; k <= axial_count_; ++k)
    if (same_bits(axial_[k - 1].disp, disp)) return k;
  return 0;
}

const HeadSolveReuse::LateralSolution* HeadSolveReuse::kept_lateral(const LateralKey& key) const {
  for (int k = 1; k <= lateral_count_; ++k) {
    const LateralSolution& l = lateral_[k - 1];
    if (same_solution(LateralKey{l.inputs, l.axial}, key)) return &l;
  }
  return nullptr;
}

bool HeadSolveReuse::same_solution(const LateralKey& a, const LateralKey& b) const {
  return same_axial_input(a.axial, b.axial) && std::ranges::equal(a.inputs, b.inputs, same_bits);
}

bool HeadSolveReuse::shared(const HeadEvaluation& e, int status) const {
  // The axial force handed in is that of the axial solution made or taken over.
  return on_ && status == 0 && e.axial_slot > 0 && same_bits(e.axial, axial_[e.axial_slot - 1].force);
}

bool HeadSolveReuse::lateral_new(int i, const HeadEvaluation& e, int status, LateralKey& key) const {
  key = LateralKey{{e.p(2), e.p(3), e.p(5), e.p(6)}, e.axial_slot};
  return i == pile_ && shared(e, status) && LATERAL_HEAD_MODEL_3D == nullptr && kept_lateral(key) == nullptr;
}

void HeadSolveReuse::keep_lateral(const LateralKey& key, const LlpHeadOutput& out, int status) {
  // As lateral() keeps one: when it wrote nothing and left the status 0.
  if (status == 0 && out.quiet && lateral_count_ < SLOTS)
    lateral_[lateral_count_++] =
        LateralSolution{key.inputs, key.axial, out.shear_y, out.shear_z, out.moment_y, out.moment_z};
}

bool HeadSolveReuse::evaluate_pair(int i, const Vec6* d, Vec6* force, int& status) {
  // Only where each evaluation's steps before its lateral solution take over
  // what the call has made (the rotations, the nodes and the axial solution):
  // then they write nothing and do not depend on the other's lateral
  // solution, so that making both before the two lateral solutions changes
  // nothing. Each lateral solution must be a new one, and the second not the
  // first's (head_forces_end_two makes them one after the other otherwise).
  if (!on_ || !HEAD_SOLUTION_PAIRS || status != 0 || i != pile_ || !rotations_built_ || !setup_.nodes_ready(i))
    return false;
  LateralKey key[2];
  for (int s = 0; s < 2; ++s) {
    HeadSix p;
    MULTIPLY_MATRIX6(p, to_pile_, d[s], 1);
    key[s] = LateralKey{{p(2), p(3), p(5), p(6)}, axial_slot(p(1))};
    if (key[s].axial == 0 || kept_lateral(key[s]) != nullptr) return false;
  }
  if (same_solution(key[0], key[1])) return false;
  HeadEvaluation e[2];
  for (int s = 0; s < 2; ++s) head_forces_begin(i, d[s], status, this, e[s]);
  const int group[2] = {i, i};
  int solved[2] = {status, status};
  HeadSolveReuse* both[2] = {this, this};
  head_forces_end_two(group, e, solved, both, force);
  // Kept curves never set a status (the second's would otherwise follow the first's).
  status = solved[0] != 0 ? solved[0] : solved[1];
  return true;
}

void HeadSolveReuse::lateral(int i, HeadEvaluation& e, double& shear_y, double& shear_z, double& moment_y,
                             double& moment_z, int& status) {
  start(i);
  const HeadSix& p = e.p;
  const LateralKey key{{p(2), p(3), p(5), p(6)}, e.axial_slot};
  const bool share = shared(e, status);
  if (const LateralSolution* l = share ? kept_lateral(key) : nullptr) {
    shear_y = l->shear_y;
    shear_z = l->shear_z;
    moment_y = l->moment_y;
    moment_z = l->moment_z;
    return;
  }
  const QuietCall call(status);
  SOLVE_LLP_3D(i, p(2), -p(6), p(3), p(5), e.axial, e.torsion, shear_y, shear_z, moment_y, moment_z, status, p,
               e.to_cap, e.movement, e.profile, setup_.lateral_start(i));
  if (!share || !call.quiet() || lateral_count_ == SLOTS) return;
  lateral_[lateral_count_++] = LateralSolution{key.inputs, key.axial, shear_y, shear_z, moment_y, moment_z};
}

}  // namespace torva
