// A load case defined at a point of the cap other than the origin, with the
// load or the displacement prescribed there per freedom: the mixed system of
// the cap increment and one constraint force per freedom, its right-hand
// side, the limit on the cap stiffness of the first iteration of a step, and
// the transfer of the converged cap state to the point (2-D).
#pragma once

#include <string>

#include "model/small_algebra.h"
#include "model/load_vectors.h"

namespace torva {

// The 2-D point: coordinates (x vertical, y horizontal) and the flags (1 the
// load prescribed, 0 the displacement prescribed) of the three freedoms.
struct CapPoint2D {
  double x = 0.0, y = 0.0;
  int flag[4] = {0, 1, 1, 1};  // index 1..3
};

// Limits every off-diagonal pair of K to half the magnitude of the diagonal
// terms, keeping its sign, rows 1 to 3 in order (K is symmetric on entry).
void LIMIT_POINT_STIFFNESS_2D(Mat3& k);

// a = [[K, C'], [C, D]]: the rows of C couple the displacement-prescribed
// freedoms to the rigid transfer of the cap displacement to the point; a
// load-prescribed freedom has a 1 on its diagonal of D and nothing else.
void BUILD_POINT_SYSTEM_2D(Mat6& a, const Mat3& k, const CapPoint2D& p);

// b(1..3) = the cap residual, t(1..3) = the reaction; for a
// displacement-prescribed freedom j, t(3+j) = its prescribed displacement and
// b(3+j) = that less component j of the point's displacement under the
// current cap displacement; 0 otherwise.
void BUILD_POINT_RHS_2D(Vec6& b, Vec6& t, const Vec3& residual, const Vec3& reaction, const Vec3& prescribed,
                        const Vec3& cap_disp, const CapPoint2D& p);

// The converged cap state at the point: point_flag 0 (nothing else written)
// when the point is the origin; otherwise the point displacement, and the
// point loads (prescribed ones as given; the forces of free freedoms from the
// cap load, which a prescribed force overwrites; the moment about the point
// from the cap forces as they came in).
void TRANSFER_TO_POINT_2D(const Vec3& cap_disp, Vec3& cap_load, const CapPoint2D& p, Vec3& point_disp,
                          Vec3& point_load, const Vec3& prescribed_load, int& point_flag);

// "*" on the load or on the displacement of every freedom, by its flag.
void POINT_DOF_MARKS_2D(const CapPoint2D& p, std::string& load_marks, std::string& disp_marks);

}  // namespace torva
