// A load case defined at a point of the cap other than the origin, with the
// load or the displacement prescribed there per freedom: the mixed system of
// the cap increment and one constraint force per freedom, its right-hand
// side, the limit on the cap stiffness of the first iteration of a step, and
// the transfer of the converged cap state to the point, in 2-D and in 3-D.
#pragma once

#include <string>

#include "model/load_vectors.h"
#include "model/small_algebra.h"

namespace torva {

// The 2-D point: coordinates (x vertical, y horizontal) and the flags (1 the
// load prescribed, 0 the displacement prescribed) of the three freedoms.
struct CapPoint2D {
  double x = 0.0, y = 0.0;
  int flag[4] = {0, 1, 1, 1};  // index 1..3
};

// The 3-D point: coordinates (x vertical, y, z) and the flags of the six
// freedoms (translations X, Y, Z, rotations about X, Y, Z).
struct CapPoint3D {
  double x = 0.0, y = 0.0, z = 0.0;
  int flag[7] = {0, 1, 1, 1, 1, 1, 1};  // index 1..6
};

// Whether the analysis of `kind` (0 a load case, 1 a combination) is the
// current load case and that case is defined at a point.
bool case_defined_at_point(int kind);

// The point of a case from the coordinates and flags the main loop gives.
CapPoint2D cap_point_2d(const PointCoords& coords, const CapFlags& flags);
CapPoint3D cap_point_3d(const PointCoords& coords, const CapFlags& flags);

// Limits every off-diagonal pair of K to half the magnitude of the diagonal
// terms, keeping its sign, rows 1 to n in order (K is symmetric on entry).
void LIMIT_POINT_STIFFNESS_2D(Mat3& k);
void LIMIT_POINT_STIFFNESS_3D(Mat6& k);

// a = [[K, C'], [C, D]]: the rows of C couple the displacement-prescribed
// freedoms to the rigid transfer of the cap displacement to the point; a
// load-prescribed freedom has a 1 on its diagonal of D and nothing else.
void BUILD_POINT_SYSTEM_2D(Mat6& a, const Mat3& k, const CapPoint2D& p);
// The same with 12 unknowns; the rigid transfer in 3-D: X u_X + z θ_Y - y θ_Z,
// Y u_Y - z θ_X + x θ_Z, Z u_Z + y θ_X - x θ_Y, rotations unchanged.
void BUILD_POINT_SYSTEM_3D(Mat12& a, const Mat6& k, const CapPoint3D& p);

// b(1..3) = the cap residual, t(1..3) = the reaction; for a
// displacement-prescribed freedom j, t(3+j) = its prescribed displacement and
// b(3+j) = that less component j of the point's displacement under the
// current cap displacement; 0 otherwise.
void BUILD_POINT_RHS_2D(Vec6& b, Vec6& t, const Vec3& residual, const Vec3& reaction, const Vec3& prescribed,
                        const Vec3& cap_disp, const CapPoint2D& p);
void BUILD_POINT_RHS_3D(Vec12& b, Vec12& t, const Vec6& residual, const Vec6& reaction, const Vec6& prescribed,
                        const Vec6& cap_disp, const CapPoint3D& p);

// The converged cap state at the point: point_flag 0 (nothing else written)
// when the point is the origin; otherwise the point displacement, and the
// point loads (prescribed ones as given; the forces of free freedoms from the
// cap load, which a prescribed force overwrites; the moment about the point
// from the cap forces as they came in).
void TRANSFER_TO_POINT_2D(const Vec3& cap_disp, Vec3& cap_load, const CapPoint2D& p, Vec3& point_disp, Vec3& point_load,
                          const Vec3& prescribed_load, int& point_flag);

// The same in 3-D; the moments about the point are M - r x F: M_X - y F_Z +
// z F_Y, M_Y - z F_X + x F_Z, M_Z - x F_Y + y F_X.
void TRANSFER_TO_POINT_3D(const Vec6& cap_disp, Vec6& cap_load, const CapPoint3D& p, Vec6& point_disp, Vec6& point_load,
                          const Vec6& prescribed_load, int& point_flag);

// "*" on the load or on the displacement of every freedom, by its flag.
void POINT_DOF_MARKS_2D(const CapPoint2D& p, std::string& load_marks, std::string& disp_marks);
void POINT_DOF_MARKS_3D(const CapPoint3D& p, std::string& load_marks, std::string& disp_marks);

}  // namespace torva
