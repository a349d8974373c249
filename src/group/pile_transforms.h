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
// Everything here reads only the pile group table and may run on any thread.
#pragma once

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
void PILE_HEAD_FORCES_3D(int i, Vec6& force, const Vec6& d, int& status);

// The lateral head response of one pile of a 3-D group, in place of the
// nonlinear pile solution when set (tests): the shears and moments of the two
// bending planes for their head displacements and rotations, the axial force
// and the torsional moment.
using LateralHeadModel3D = void (*)(int group, double disp_y, double rot_y, double disp_z, double rot_z,
                                    double axial_force, double torsion, double& shear_y, double& shear_z,
                                    double& moment_y, double& moment_z, int& status);
inline LateralHeadModel3D LATERAL_HEAD_MODEL_3D = nullptr;

}  // namespace torva
