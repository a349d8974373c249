// The element library of the plate model: 4-, 8- and 9-node isoparametric
// flat-shell quadrilaterals with six freedoms a node (plane-stress membrane on
// UX, UY; Mindlin plate on UZ, ROTX, ROTY; a drilling term on ROTZ), their
// shape functions, the Gauss rule, the Jacobian, the rigidities, the strain
// and stress matrices, and BUILD_ELEMENT_STIFFNESS, which forms every
// element's tangent matrix and residual at the current displacement with the
// springs of the model and the pile springs.
//
// Node order of an element: corners 1 to 4 counter-clockwise from
// (xi, eta) = (-1, -1), midside nodes 5 (0, -1), 6 (1, 0), 7 (0, 1),
// 8 (-1, 0), centre node 9. Side s runs from corner s to corner s + 1
// (side 4 to corner 1) through midside node s + 4.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "plate/plate_model.h"
#include "plate/plate_state.h"

namespace torva::plate {

struct Shape {
  std::array<double, 9> N{};     // shape functions
  std::array<double, 9> dxi{};   // derivatives by xi
  std::array<double, 9> deta{};  // derivatives by eta
};

// Shape functions and their derivatives at (s, t) for 4, 8 or 9 nodes; false
// (and `sh` unchanged) for any other count.
bool QUAD_SHAPE_FUNCTIONS(double s, double t, int nnode, Shape& sh);

// The Gauss-Legendre rule of NGAUS points (1 to 3), in full double
// precision: the weights sum to 2 exactly and a field in the elements' space
// is integrated to round-off (single-precision abscissae and weights would
// leave errors of some 1E-8 in every load and stiffness).
void SET_GAUSS_POINTS(PlateModel& m);

struct ElementCoords {
  std::array<double, 9> x{}, y{};
};
void element_coords(const PlateModel& m, int e, ElementCoords& xy);

struct JacobianPoint {
  double x = 0.0, y = 0.0;  // the mapped point
  double J11 = 0.0, J12 = 0.0, J21 = 0.0, J22 = 0.0;
  double djacb = 0.0;
  std::array<double, 9> dx{}, dy{};  // Cartesian derivatives of the shape functions
};

// The mapped point, Jacobian, determinant and Cartesian derivatives; false
// when the determinant is not greater than 0 (zero, negative or not a number).
bool JACOB2(const ElementCoords& xy, int nnode, const Shape& sh, JacobianPoint& jp);

using Matrix3 = std::array<std::array<double, 3>, 3>;
using Matrix5 = std::array<std::array<double, 5>, 5>;
// E/(1 - nu^2) [1, nu, 0; nu, 1, 0; 0, 0, (1 - nu)/2]: stresses, no thickness.
void MEMBRANE_RIGIDITY(const PlateMaterial& p, Matrix3& dm);
// Bending Db = E t^3/(12 (1 - nu^2)) on the first three rows, transverse shear
// E t/(2.4 (1 + nu)) on the last two.
void PLATE_RIGIDITY(const PlateMaterial& p, Matrix5& dp);

// Strain matrices at a point: Bm (3 x 2 nnode: UX, UY per node) and Bp
// (5 x 3 nnode: UZ, ROTX, ROTY per node), column after column.
void MEMBRANE_STRAIN_MATRIX(const Shape& sh, const JacobianPoint& jp, int nnode, double* bm);
void PLATE_STRAIN_MATRIX(const Shape& sh, const JacobianPoint& jp, int nnode, double* bp);

// The elastic matrix of element e (NEVAB x NEVAB, row after row) and its
// stress record: no springs, no forces. False (with the element in `bad`)
// when a Jacobian determinant is not positive.
bool elastic_element_matrix(const PlateModel& m, int e, double* k, StressRecord& rec);

// The integral of every shape function over element e's area with its
// Gauss rule (the consistent share of a uniform value per unit area). A
// Jacobian determinant that is not positive returns false with the status
// STATUS_PLATE_ELEMENT_AREA and `detail` naming the element.
bool area_shares(const PlateModel& m, int e, std::array<double, 9>& share, int& status, std::string& detail);

// STATUS_PLATE_ELEMENT_AREA with a detail naming element e.
void element_area_error(const PlateModel& m, int e, int& status, std::string& detail);

// The first element (in element order) that holds `node`, into e, and the
// node's local index (0-based) there: where a nodal load or spring acts once.
int first_place(const PlateModel& m, const PlateState& s, int node, int& e);

// The shares of an edge entry (values at the side's first corner, second
// corner, midside node, interpolated along the side and integrated with
// NGAUS points over the side's length) at the side's nodes: their local
// indices (0-based) in `node`, the shares in `share`; returns their count (2
// for a 4-node element, else 3).
int edge_shares(const PlateModel& m, const EdgeEntry& ed, int node[3], double share[3]);

// The plate's x axis is the pile group's Z axis and its y axis Y, so its
// normal z points against the vertical x. A load or force in the pile
// group's axes (x vertical, y, z, moments about x, y, z) is, in plate
// freedoms, UX = z, UY = y, UZ = -x; the moment about x acts on ROTZ
// reversed; the bending rotations of the element are slopes (ROTX pairs
// with dUZ/dx and ROTY with dUZ/dy, as the transverse shear strains show),
// so the moment about y acts on ROTX reversed and the moment about z on ROTY.
inline constexpr std::array<int, 6> PILE_FROM_PLATE = {2, 1, 0, 5, 3, 4};
inline constexpr std::array<double, 6> PILE_SIGN = {-1.0, 1.0, 1.0, -1.0, -1.0, 1.0};
std::array<double, 6> pile_to_plate_axes(const std::array<double, 6>& f);

// The map d = A u from the freedoms u of an element to the displacement d
// of a pile head at a point of it, in the pile-head freedoms (x vertical, y,
// z, rotations about x, y, z): x = -UZ, y = UY, z = UX, the rotation about y
// -ROTX and about z ROTY, each interpolated by the shape functions, and the
// rotation about the vertical the turn of the plate in its plane there,
// -(dUY/dx - dUX/dy) / 2 (the drilling freedom ROTZ is tied to no membrane
// displacement, so it is not the cap's turn). A rigid motion of the plate
// reaches the pile head as a rigid cap carries it.
struct PileMap {
  std::array<double, 6 * MAX_ELEMENT_FREEDOMS> a{};  // row r, element freedom c at r * MAX_ELEMENT_FREEDOMS + c
  double& at(int r, int c) { return a[static_cast<std::size_t>(r * MAX_ELEMENT_FREEDOMS + c)]; }
  double at(int r, int c) const { return a[static_cast<std::size_t>(r * MAX_ELEMENT_FREEDOMS + c)]; }
  // d at ASDIS (with TSDIS added when `with_step`) of element e.
  std::array<double, 6> apply(const PlateModel& m, const PlateState& s, int e, bool with_step) const;
};
// False when the Jacobian determinant at the point is not positive.
bool PILE_POINT_MAP(const PlateModel& m, int e, double xi, double eta, PileMap& a);

// Every element's tangent matrix (into state.element_stiffness) and minus its
// internal forces plus the pile forces (added to state.element_force, which
// the caller zeroes), at the displacement ASDIS + TSDIS; the stress records
// of every element. A Jacobian determinant that is not positive (status
// STATUS_PLATE_ELEMENT_AREA) or a failed pile spring (STATUS_PLATE_PILE_SPRING)
// ends it with `detail` saying where.
void BUILD_ELEMENT_STIFFNESS(const PlateModel& m, PlateState& s, PileSpringHook* hook, int& status,
                             std::string& detail);

}  // namespace torva::plate
