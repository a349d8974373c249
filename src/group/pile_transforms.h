// The geometry between the rigid cap and a pile head: the transfer of the
// cap's displacement at its origin to the pile head and of the head forces
// back to the origin (the rigid arm), and the rotation between cap axes and
// pile axes.
//
// Cap axes: X vertical (downwards), Y and Z horizontal. Pile axes: axis 1
// along the pile, axes 2 and 3 across it. Freedoms in 3-D (u_X, u_Y, u_Z,
// θ_X, θ_Y, θ_Z) in cap axes and (axial, lateral 2, lateral 3, twist, rotation
// about 2, rotation about 3) in pile axes; in 2-D (vertical, horizontal,
// rotation) and (axial, lateral, rotation). Matrices are stored by columns.
//
// Everything here may run on any thread; the transforms read only the pile
// group table.
#pragma once

#include <array>
#include <optional>

#include "lateral/llp_solver.h"
#include "model/pile_vectors.h"
#include "model/small_algebra.h"

namespace torva {

// Pile group i in 2-D, with s = sin β, c = cos β of GROUP_BATTER_ANGLE and
// (X, Y) = GROUP_HEAD_COORDS: R1 the force transfer to the origin
// [[1,0,0],[0,1,0],[-Y,X,1]], R2 the rotation from pile to cap axes
// [[c,-s,0],[s,c,0],[0,0,1]], R3 = R1ᵀ the displacement transfer to the head,
// R4 = R2ᵀ the rotation from cap to pile axes.
void BUILD_PILE_TRANSFORMS_2D(int i, Mat3& r1, Mat3& r2, Mat3& r3, Mat3& r4);

// Pile group i in 3-D (GROUP_X, GROUP_Y, GROUP_Z; angles α, β, θ): the force
// transfer to the origin T_F = [[I,0],[R,I]] (R the cross-product matrix of
// the head position r: a head force F adds r × F to the moment), the
// displacement transfer to the head T_D = T_Fᵀ, the rotation from pile to cap
// axes diag(Q, Q) (columns of Q: the pile axes in cap axes) and its transpose.
void BUILD_PILE_TRANSFORMS_3D(int i, Mat6& force_to_origin, Mat6& disp_to_head, Mat6& to_cap, Mat6& to_pile);

// The 2-D geometry of one pile group as the reaction loop uses it.
struct PileGeometry2D {
  double s = 0.0;  // sin β
  double c = 1.0;  // cos β
  double x = 0.0;  // head coordinate X (vertical)
  double y = 0.0;  // head coordinate Y (horizontal)
};
PileGeometry2D pile_geometry_2d(int i);

// The head displacement of the pile in pile axes (axial, lateral, rotation)
// for the cap displacement (v, h, θ) at the origin: R4 R3 d, written out.
void cap_to_pile_head_2d(const PileGeometry2D& g, const Vec3& cap, Vec3& local);

// The forces of one pile at the cap origin, in the sense in which the cap
// pushes on the pile, for its head forces in pile axes (axial N, shear V,
// moment M): R1 R2 (N, V, M), written out.
void pile_head_to_cap_2d(const PileGeometry2D& g, double axial, double shear, double moment, Vec3& cap);

// The force the whole pile group i exerts on the cap at its pile head, in cap
// axes (forces, then moments), for the head displacement d in cap axes: the
// axial force (times GROUP_AXIAL_FACTOR), the torsional moment (0 when a head
// connection code is 1) and the lateral solution in the two bending planes,
// f = (N, V1, V2, T, -M2, M1) in pile axes, turned into cap axes and
// multiplied by -GROUP_PILE_COUNT. No lever arm: the caller carries d to the
// head and F back to the origin. F is 0 when the status is set.
class HeadSolveReuse;
void PILE_HEAD_FORCES_3D(int i, Vec6& force, const Vec6& d, int& status, HeadSolveReuse* reuse = nullptr);

// PILE_HEAD_FORCES_3D in two parts: the steps before the lateral solution
// (the rotations, the head displacement in pile axes, the axial solution,
// the torsional moment and the nodes), which leave what the rest needs in a
// HeadEvaluation, and the rest (the lateral solution and the forces in cap
// axes). The two, one after the other, are PILE_HEAD_FORCES_3D.
struct HeadEvaluation {
  Mat6 to_cap;
  HeadSix p;
  double axial = 0.0;
  double torsion = 0.0;
  SolverVector movement, profile;
  int axial_slot = 0;  // the HeadSolveReuse slot of its axial solution, 0 none
  // The node set-up raised the status: the pile reaches below the deepest
  // soil layer, and no lateral solution is made.
  bool below_soil = false;
};
void head_forces_begin(int i, const Vec6& d, int& status, HeadSolveReuse* reuse, HeadEvaluation& e);
void head_forces_end(int i, HeadEvaluation& e, int& status, HeadSolveReuse* reuse, Vec6& force);

// The ends of two evaluations begun one after the other, each with its own
// status: of two pile groups (i[0] != i[1], each with its own HeadSolveReuse
// or none, in a parallel loop over pile groups), or of one (the same
// HeadSolveReuse, the second's steps before its lateral solution taken over,
// so that they wrote nothing). What head_forces_end would do for each, in
// order, with the two lateral solutions made side by side where both are new
// (and, of one group, not the same) and can be (SOLVE_LLP_3D_PAIR). Two
// groups' text goes each to its group's slot (PileGroupScope), in its own
// order; one group's where the caller's goes.
void head_forces_end_two(const int* i, HeadEvaluation* e, int* status, HeadSolveReuse** reuse, Vec6* force);

// Whether a head-force evaluation made now would give and leave, repeated at
// the same head displacement with no table changed in between, what it gave
// and left the first time, apart from the warnings of the head curves (which
// are written and counted only while WARNING_FILE_SWITCH is 1): not in the
// result passes, in print mode, with the embedded cap's option 1 or with a
// stand-in lateral solution (see HeadSolveReuse for why).
bool head_evaluations_repeatable();

// One evaluation of PILE_HEAD_FORCES_3D that wrote no text and left the
// status 0, made where head evaluations are repeatable: its head
// displacement and head forces, both in cap axes. A later evaluation of the
// same pile group at the same displacement, bit for bit, with no table
// changed in between, would give the same forces and write nothing.
struct QuietHeadForces {
  Vec6 disp;
  Vec6 force;
  // Whether d is the displacement of this evaluation, bit for bit (a NaN
  // never is).
  bool made_at(const Vec6& d) const;
};

// The set-up of one pile group that its evaluations share when one call makes
// them one after the other on one thread with no table changed in between:
// its nodes and the start of its lateral solutions (LlpStart). Both follow
// from the pile, section and soil tables alone, so a repeat would give the
// same bits. The nodes are set again by every evaluation until one sets them
// without a text and with the status 0, so that a pile below the deepest
// layer writes its error at every evaluation as before. Lives on the
// evaluating thread's stack.
class PileSetupShare {
 public:
  // SET_PILE_NODES_2D (dimension 2) or SET_PILE_NODES_3D (3) of pile group i.
  void nodes(int i, int dimension, int& status);
  // The start of the lateral solutions of pile group i.
  LlpStart* lateral_start(int i);
  // Whether the nodes of pile group i are set and a call of nodes() would
  // take them over.
  bool nodes_ready(int i) const { return i == pile_ && nodes_set_; }

 private:
  // Forgets what another pile group left.
  void start(int i);

  int pile_ = 0;
  bool nodes_set_ = false;
  LlpStart lateral_start_;
};

// What the head-force evaluations of one pile group share when one call makes
// them one after the other on one thread, at head displacements a small step
// apart (the head tangent): the pile's set-up (its rotations, PileSetupShare),
// and every axial or lateral solution whose inputs are, bit for bit, those of
// one the call has made already, whose results it takes over.
//
// Why a solution taken over gives the same bits: besides its inputs a
// solution reads only tables that no evaluation of the call changes, and the
// words it leaves for the pile (the ground depth and the equivalent depths
// and resistance integrals of the layers, the kept p-y curves, the soil
// movement at the pile) do not depend on the displacement, so a repeat would
// compute the same and leave the same. The inputs compared: the axial
// movement of the head for the axial solution; for the lateral one the
// displacements and rotations of the two planes and the axial force with its
// profile along the pile (the torsional moment, the head displacement and
// the rotation to cap axes enter only what the result passes store). Only a
// solution that wrote no text and left the status 0 is taken over (every
// raise of GROUP_STATUS on its way comes with a text), and only while the
// status is 0 (a solution entered with a status set stops early).
//
// No solution is shared, and every evaluation makes all its solutions, where
// a repeat would leave something else: in the result passes (PASS_KIND 1 and
// 2, which store every solution), in print mode of the p-y models, while the
// warnings of the head curves are collected (they are counted), with the
// embedded cap's option 1 (the p-y response leaves the soil reaction at the
// cap level, which the passive force reads after the tangent, for the
// deflection of the last evaluation), and with a stand-in for the lateral
// solution (LATERAL_HEAD_MODEL_3D). Lives on the evaluating thread's stack.
class HeadSolveReuse {
 public:
  HeadSolveReuse();
  // Whether solutions are shared (head_evaluations_repeatable(), while the
  // warnings of the head curves are not collected).
  bool on() const { return on_; }

  // The inputs of a lateral solution and its axial solution's slot.
  struct LateralKey {
    std::array<double, 4> inputs{};
    int axial = 0;
  };
  // Whether lateral() would make a new solution, shared, for the evaluation
  // e of pile group i begun (head_forces_begin): its key goes to `key`.
  bool lateral_new(int i, const HeadEvaluation& e, int status, LateralKey& key) const;
  // Whether two keys name the same solution.
  bool same_solution(const LateralKey& a, const LateralKey& b) const;
  // Keeps a new solution made for such an evaluation as lateral() would: when
  // it wrote nothing (LlpHeadOutput::quiet) and left the status 0.
  void keep_lateral(const LateralKey& key, const LlpHeadOutput& out, int status);
  // The start of pile group i's lateral solutions (PileSetupShare).
  LlpStart* lateral_start(int i) { return setup_.lateral_start(i); }

  // Two evaluations of PILE_HEAD_FORCES_3D of pile group i, at d[0] and then
  // d[1], with their lateral solutions made side by side (SOLVE_LLP_3D_PAIR):
  // the same forces in `force`, the same text in the same order, the same
  // solutions kept. Returns false, having done nothing, where that cannot be
  // (see the definition); the caller then makes them one after the other.
  bool evaluate_pair(int i, const Vec6* d, Vec6* force, int& status);

  // The rotations of BUILD_PILE_TRANSFORMS_3D for pile group i.
  void rotations(int i, Mat6& to_cap, Mat6& to_pile);
  // AXIAL_HEAD_FORCE_3D of pile group i at the head displacement p in pile
  // axes, times GROUP_AXIAL_FACTOR. Returns the slot of the solution made or
  // taken over, 0 when it is not kept.
  int axial(int i, const HeadSix& p, double& force, SolverVector& movement, SolverVector& profile, int& status);
  // SET_PILE_NODES_3D.
  void nodes(int i, int& status) { setup_.nodes(i, 3, status); }
  // SOLVE_LLP_3D of pile group i for the evaluation e (head_forces_begin).
  void lateral(int i, HeadEvaluation& e, double& shear_y, double& shear_z, double& moment_y, double& moment_z,
               int& status);

 private:
  // The evaluations of one head tangent.
  static constexpr int SLOTS = 13;
  struct AxialSolution {
    double disp = 0.0;
    double force = 0.0;
  };
  struct AxialProfiles {
    SolverVector movement, profile;
  };
  struct LateralSolution {
    std::array<double, 4> inputs{};  // p(2), p(3), p(5), p(6)
    int axial = 0;                   // the slot of its axial solution
    double shear_y = 0.0, shear_z = 0.0, moment_y = 0.0, moment_z = 0.0;
  };
  // Forgets what another pile group left.
  void start(int i);
  // Whether axial solutions a and b give the lateral solution the same axial force and profile.
  bool same_axial_input(int a, int b) const;
  // The slot of the axial solution made at the axial movement disp, 0 none.
  int axial_slot(double disp) const;
  // The kept lateral solution of a key, or null.
  const LateralSolution* kept_lateral(const LateralKey& key) const;
  // Whether the evaluation e's lateral solution is shared: solutions are, the
  // status is 0 and its axial force is that of its kept axial solution.
  bool shared(const HeadEvaluation& e, int status) const;

  bool on_ = false;  // solutions are shared
  int pile_ = 0;
  PileSetupShare setup_;
  bool rotations_built_ = false;
  Mat6 to_cap_, to_pile_;
  int axial_count_ = 0;
  int lateral_count_ = 0;
  std::array<AxialSolution, SLOTS> axial_{};
  std::array<std::optional<AxialProfiles>, SLOTS> profiles_{};  // made only when kept
  std::array<LateralSolution, SLOTS> lateral_{};
};

// The lateral head response of one pile of a 3-D group, in place of the
// nonlinear pile solution when set (tests): the shears and moments of the two
// bending planes for their head displacements and rotations, the axial force
// and the torsional moment.
// Whether the head tangent makes two evaluations' lateral solutions side by
// side where it can (HeadSolveReuse::evaluate_pair); tests turn it off to
// compare with the evaluations made one after the other.
inline bool HEAD_SOLUTION_PAIRS = true;

using LateralHeadModel3D = void (*)(int group, double disp_y, double rot_y, double disp_z, double rot_z,
                                    double axial_force, double torsion, double& shear_y, double& shear_z,
                                    double& moment_y, double& moment_z, int& status);
inline LateralHeadModel3D LATERAL_HEAD_MODEL_3D = nullptr;

}  // namespace torva
