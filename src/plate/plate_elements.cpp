/*
 * Computes the element-level quantities of the plate model by Gauss integration. Shape functions
 * at a natural point go through JACOB2 to become global derivatives, these fill the strain
 * matrices, and the products with the rigidities are summed into the element matrix and kept in
 * the stress record. The same shape functions turn edge and area loads into nodal shares. Nodes
 * run corners first, then midsides, then the centre, and the tables, side numbering and strain
 * columns all rely on that order. SET_GAUSS_POINTS must have run before anything here integrates.
 */
#include "plate/plate_elements.h"

#include <cmath>

#include "core/farray.h"

namespace torva::plate {

// Fills the first nnode entries of N, dxi and deta. For a count other than 4, 8 or 9 it returns
// false and leaves sh as it was.
bool QUAD_SHAPE_FUNCTIONS(double s, double t, int nnode, Shape& sh) {
  if (nnode == 4) {
    // Corner signs, counter-clockwise from (-1, -1). Each function is 1 at its own corner and 0 at
    // the other three; at the centre all four are 1/4.
    static constexpr double si[4] = {-1, 1, 1, -1}, ti[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
      sh.N[i] = (1 + s * si[i]) * (1 + t * ti[i]) / 4;
      sh.dxi[i] = si[i] * (1 + t * ti[i]) / 4;
      sh.deta[i] = ti[i] * (1 + s * si[i]) / 4;
    }
    return true;
  }
  if (nnode == 8) {
    // The extra factor makes the corner functions vanish at the midside nodes too. At the centre
    // the corners give -1/4 each and the midsides 1/2 each, which still sums to 1.
    static constexpr double si[4] = {-1, 1, 1, -1}, ti[4] = {-1, -1, 1, 1};
    for (int i = 0; i < 4; ++i) {
      sh.N[i] = (1 + s * si[i]) * (1 + t * ti[i]) * (s * si[i] + t * ti[i] - 1) / 4;
      sh.dxi[i] = si[i] * (1 + t * ti[i]) * (2 * s * si[i] + t * ti[i]) / 4;
      sh.deta[i] = ti[i] * (1 + s * si[i]) * (2 * t * ti[i] + s * si[i]) / 4;
    }
    // Midside nodes follow the sides in order: t = -1, s = 1, t = 1, s = -1. side_functions counts
    // on this numbering.
    sh.N[4] = (1 - s * s) * (1 - t) / 2;
    sh.dxi[4] = -s * (1 - t);
    sh.deta[4] = -(1 - s * s) / 2;
    sh.N[5] = (1 + s) * (1 - t * t) / 2;
    sh.dxi[5] = (1 - t * t) / 2;
    sh.deta[5] = -(1 + s) * t;
    sh.N[6] = (1 - s * s) * (1 + t) / 2;
    sh.dxi[6] = -s * (1 + t);
    sh.deta[6] = (1 - s * s) / 2;
    sh.N[7] = (1 - s) * (1 - t * t) / 2;
    sh.dxi[7] = -(1 - t * t) / 2;
    sh.deta[7] = -(1 - s) * t;
    return true;
  }
  if (nnode == 9) {
    // Products of the one-dimensional quadratic Lagrange functions at -1, 0, 1.
    const double ls[3] = {s * (s - 1) / 2, 1 - s * s, s * (s + 1) / 2};
    const double dls[3] = {s - 0.5, -2 * s, s + 0.5};
    const double lt[3] = {t * (t - 1) / 2, 1 - t * t, t * (t + 1) / 2};
    const double dlt[3] = {t - 0.5, -2 * t, t + 0.5};
    // Position of each node (index into the one-dimensional functions).
    static constexpr int ps[9] = {0, 2, 2, 0, 1, 2, 1, 0, 1};
    // Read together with ps: index 5 has the pair (2, 1), so it lies at s = 1, t = 0, and index 8
    // with (1, 1) is the centre.
    static constexpr int pt[9] = {0, 0, 2, 2, 0, 1, 2, 1, 1};
    for (int i = 0; i < 9; ++i) {
      sh.N[i] = ls[ps[i]] * lt[pt[i]];
      sh.dxi[i] = dls[ps[i]] * lt[pt[i]];
      sh.deta[i] = ls[ps[i]] * dlt[pt[i]];
    }
    return true;
  }
  return false;
}

// Writes the points from the negative end up to the middle, then mirrors them; the weights of a
// rule sum to 2, the length of the interval.
void SET_GAUSS_POINTS(PlateModel& m) {
  auto& x = m.gauss_x;
  auto& w = m.gauss_w;
  x = {};
  w = {};
  const int n = m.c.NGAUS;
  if (n == 1) {
    x[0] = 0.0;
    w[0] = 2.0;
  } else if (n == 2) {
    x[0] = -1.0 / std::sqrt(3.0);
    w[0] = 1.0;
  } else if (n == 3) {
    x[0] = -std::sqrt(0.6);
    x[1] = 0.0;
    w[0] = 5.0 / 9.0;
    w[1] = 8.0 / 9.0;
  }
  // For n = 3 the single pass sets x[2] = +sqrt(0.6) and w[2] = 5/9; for n = 1 there is nothing to
  // mirror.
  for (int k = 0; k < n / 2; ++k) {
    x[static_cast<std::size_t>(n - 1 - k)] = -x[static_cast<std::size_t>(k)];
    w[static_cast<std::size_t>(n - 1 - k)] = w[static_cast<std::size_t>(k)];
  }
}

// Node numbers are used as table indices, so the connectivity must have passed CHECK2.
void element_coords(const PlateModel& m, int e, ElementCoords& xy) {
  for (int i = 1; i <= m.c.NNODE; ++i) {
    const int n = m.node_of(e, i);
    xy.x[static_cast<std::size_t>(i - 1)] = m.x(n);
    xy.y[static_cast<std::size_t>(i - 1)] = m.y(n);
  }
}

// J11 and J12 are the changes of x and y along xi, J21 and J22 those along eta. On a false return
// the position and determinant are set but dx and dy are not computed.
bool JACOB2(const ElementCoords& xy, int nnode, const Shape& sh, JacobianPoint& jp) {
  jp = JacobianPoint();
  for (int i = 0; i < nnode; ++i) {
    jp.x += sh.N[i] * xy.x[i];
    jp.y += sh.N[i] * xy.y[i];
    jp.J11 += sh.dxi[i] * xy.x[i];
    jp.J12 += sh.dxi[i] * xy.y[i];
    jp.J21 += sh.deta[i] * xy.x[i];
    jp.J22 += sh.deta[i] * xy.y[i];
  }
  jp.djacb = jp.J11 * jp.J22 - jp.J12 * jp.J21;
  // Written as a negation so that a NaN determinant is refused as well. Nodes numbered clockwise
  // give a negative value and fail here.
  if (!(jp.djacb > 0.0)) return false;
  for (int i = 0; i < nnode; ++i) {
    // Inverse Jacobian times the natural derivatives. A rectangle 4 wide and 2 high has J11 = 2,
    // J22 = 1 and determinant 2, so dx is dxi / 2.
    jp.dx[i] = (jp.J22 * sh.dxi[i] - jp.J12 * sh.deta[i]) / jp.djacb;
    jp.dy[i] = (-jp.J21 * sh.dxi[i] + jp.J11 * sh.deta[i]) / jp.djacb;
  }
  return true;
}

// Plane stress per unit thickness; elastic_element_matrix brings the thickness in through the
// integration weight. A Poisson's ratio of 1 or -1 would divide by zero.
void MEMBRANE_RIGIDITY(const PlateMaterial& p, Matrix3& dm) {
  const double c = p.young / (1.0 - p.poisson * p.poisson);
  dm = {};
  dm[0][0] = dm[1][1] = c;
  dm[0][1] = dm[1][0] = c * p.poisson;
  dm[2][2] = c * (1.0 - p.poisson) / 2.0;
}

// Rows 0 to 2 are bending and grow with the cube of the thickness, rows 3 and 4 are transverse
// shear and grow linearly. Since 2.4 is 1.2 times 2, the shear terms equal G t / 1.2.
void PLATE_RIGIDITY(const PlateMaterial& p, Matrix5& dp) {
  const double t = p.thickness;
  const double db = p.young * t * t * t / (12.0 * (1.0 - p.poisson * p.poisson));
  dp = {};
  dp[0][0] = dp[1][1] = db;
  dp[0][1] = dp[1][0] = p.poisson * db;
  dp[2][2] = db * (1.0 - p.poisson) / 2.0;
  dp[3][3] = dp[4][4] = p.young * t / (sp(2.4f) * (1.0 + p.poisson));
}

// Stored by columns of 3 strains, two columns per node: uy of node index 2 starts at 3 * 5 = 15.
// The third row is the shear strain, to which both displacements contribute.
void MEMBRANE_STRAIN_MATRIX(const Shape&, const JacobianPoint& jp, int nnode, double* bm) {
  for (int i = 0; i < nnode; ++i) {
    double* ux = bm + 3 * (2 * i);
    double* uy = bm + 3 * (2 * i + 1);
    ux[0] = jp.dx[i], ux[1] = 0.0, ux[2] = jp.dy[i];
    uy[0] = 0.0, uy[1] = jp.dy[i], uy[2] = jp.dx[i];
  }
}

// Stored by columns of 5, three per node: ry of node index 1 starts at 5 * 5 = 25. Rows 3 and 4
// are the transverse shears, dw/dx - rx and dw/dy - ry; these signs fix the sense of the two
// rotations for loads and springs as well.
void PLATE_STRAIN_MATRIX(const Shape& sh, const JacobianPoint& jp, int nnode, double* bp) {
  for (int i = 0; i < nnode; ++i) {
    double* w = bp + 5 * (3 * i);
    double* rx = bp + 5 * (3 * i + 1);
    double* ry = bp + 5 * (3 * i + 2);
    const double nx = jp.dx[i], ny = jp.dy[i], n = sh.N[i];
    w[0] = 0.0, w[1] = 0.0, w[2] = 0.0, w[3] = nx, w[4] = ny;
    rx[0] = -nx, rx[1] = 0.0, rx[2] = -ny, rx[3] = -n, rx[4] = 0.0;
    ry[0] = 0.0, ry[1] = -ny, ry[2] = -nx, ry[3] = 0.0, ry[4] = -n;
  }
}

namespace {

// D B for a rigidity of `rows` rows and a strain matrix of `cols` columns.
template <int Rows>
void stress_matrix(const std::array<std::array<double, Rows>, Rows>& d, const double* b, int cols, double* db) {
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < Rows; ++r) {
      double sum = 0.0;
      for (int k = 0; k < Rows; ++k) sum += d[r][k] * b[Rows * c + k];
      db[Rows * c + r] = sum;
    }
}

// k += transpose(B) DB dv on the lower triangle (columns of B and DB, `rows` each).
void add_btdb(const double* b, const double* db, int rows, int cols, double dv, double* k) {
  // The lower triangle is enough because D is symmetric. The sum adds to k, so the caller starts
  // from zeros and mirrors the result itself.
  for (int i = 0; i < cols; ++i)
    for (int j = 0; j <= i; ++j) {
      double sum = 0.0;
      for (int r = 0; r < rows; ++r) sum += b[rows * i + r] * db[rows * j + r];
      k[i * cols + j] += sum * dv;
    }
}

}  // namespace

// Writes the full symmetric k, nevab by nevab, and the D B products for each Gauss point. It
// returns false at the first determinant that is not positive; k is then still untouched and rec
// only partly filled.
bool elastic_element_matrix(const PlateModel& m, int e, double* k, StressRecord& rec) {
  const int nnode = m.c.NNODE;
  const int nevab = NDOFN * nnode;
  const int ng = m.c.NGAUS;
  ElementCoords xy;
  element_coords(m, e, xy);
  const PlateMaterial& mat = m.props(m.material(e));
  Matrix3 dm;
  Matrix5 dp;
  MEMBRANE_RIGIDITY(mat, dm);
  PLATE_RIGIDITY(mat, dp);

  Shape sh;
  // The mapped centre of the element is the pole for the polar moment summed in the loop.
  QUAD_SHAPE_FUNCTIONS(0.0, 0.0, nnode, sh);
  double x0 = 0.0, y0 = 0.0;
  for (int i = 0; i < nnode; ++i) x0 += sh.N[i] * xy.x[i], y0 += sh.N[i] * xy.y[i];

  // Sized for the largest element, 9 nodes: 2 membrane and 3 plate freedoms per node give 18 and
  // 27 columns.
  std::array<double, 18 * 18> km{};
  std::array<double, 27 * 27> kp{};
  std::array<double, 5 * 27> bp{};
  std::array<double, 3 * 18> bm{};
  double polar = 0.0;
  int point = 0;
  // Points are numbered with jg running fastest: with 2 x 2 points, index 2 is ig = 1, jg = 0.
  // Readers of rec must use the same order.
  for (int ig = 0; ig < ng; ++ig)
    for (int jg = 0; jg < ng; ++jg) {
      QUAD_SHAPE_FUNCTIONS(m.gauss_x[ig], m.gauss_x[jg], nnode, sh);
      JacobianPoint jp;
      if (!JACOB2(xy, nnode, sh, jp)) return false;
      const double dv = jp.djacb * m.gauss_w[ig] * m.gauss_w[jg];
      PLATE_STRAIN_MATRIX(sh, jp, nnode, bp.data());
      stress_matrix<5>(dp, bp.data(), 3 * nnode, rec.dbp[point].data());
      add_btdb(bp.data(), rec.dbp[point].data(), 5, 3 * nnode, dv, kp.data());
      // A zero thickness counts as 1 for the membrane, so that stiffness does not vanish. The
      // stored dbm holds no thickness, while dbp has it inside its rigidity.
      const double dvm = mat.thickness != 0.0 ? mat.thickness * dv : dv;
      MEMBRANE_STRAIN_MATRIX(sh, jp, nnode, bm.data());
      stress_matrix<3>(dm, bm.data(), 2 * nnode, rec.dbm[point].data());
      add_btdb(bm.data(), rec.dbm[point].data(), 3, 2 * nnode, dvm, km.data());
      polar += dv * ((jp.x - x0) * (jp.x - x0) + (jp.y - y0) * (jp.y - y0));
      rec.x[point] = jp.x;
      rec.y[point] = jp.y;
      ++point;
    }

  // Needed because the two loops below fill only the membrane and plate blocks; the coupling
  // between them and the ROTZ rows must read as zero.
  for (int i = 0; i < nevab * nevab; ++i) k[i] = 0.0;
  for (int i = 0; i < 2 * nnode; ++i)
    for (int j = 0; j <= i; ++j) {
      // Places the membrane freedoms at 0 and 1 of each node: i = 3, uy of node index 1, goes to
      // row 7.
      const int r = (i / 2) * NDOFN + i % 2, c = (j / 2) * NDOFN + j % 2;
      k[r * nevab + c] = k[c * nevab + r] = km[i * 2 * nnode + j];
    }
  for (int i = 0; i < 3 * nnode; ++i)
    for (int j = 0; j <= i; ++j) {
      // The plate freedoms follow at 2 to 4 of each node: i = 5, ry of node index 1, goes to row 6
      // + 2 + 2 = 10.
      const int r = (i / 3) * NDOFN + 2 + i % 3, c = (j / 3) * NDOFN + 2 + j % 3;
      k[r * nevab + c] = k[c * nevab + r] = kp[i * 3 * nnode + j];
    }
  // The drilling term: G Ip / t spread by the shape functions of the last
  // Gauss point (sh still holds them), on the ROTZ diagonal only. Those of
  // an 8-node element are negative at three corners (-g/6, -1/6, -1/6 with
  // g = 1/sqrt(3) for 2 x 2 points), so most corner nodes of a mesh get a
  // negative drilling spring: the matrix is indefinite in these freedoms by
  // design. ROTZ is tied to no membrane, bending or pile term (a pile twists
  // with the membrane's turn), so each drilling freedom is a pivot of its own
  // that changes no other freedom, and the solver accepts it negative.
  if (mat.thickness > 0.0) {
    const double kd = 0.5 * mat.young / (1.0 + mat.poisson) * polar / mat.thickness;
    for (int i = 0; i < nnode; ++i) k[(i * NDOFN + 5) * nevab + i * NDOFN + 5] = sh.N[i] * kd;
  }
  return true;
}

// Returns the derivative of forces(), hence the minus sign: a spring pushes against the
// displacement. Points count from 1; a number outside the list sets status 1 and leaves k alone,
// and a valid one leaves status as it was.
void LinearPileSprings::tangent(int point, const std::array<double, 6>&, std::array<double, 36>& k, int& status) {
  if (point < 1 || point > static_cast<int>(stiffness.size())) {
    status = 1;
    return;
  }
  const auto& s = stiffness[static_cast<std::size_t>(point - 1)];
  for (std::size_t i = 0; i < 36; ++i) k[i] = -s[i];
}

void LinearPileSprings::forces(int point, const std::array<double, 6>& d, std::array<double, 6>& f, int& status) {
  if (point < 1 || point > static_cast<int>(stiffness.size())) {
    status = 1;
    return;
  }
  const auto& s = stiffness[static_cast<std::size_t>(point - 1)];
  for (std::size_t i = 0; i < 6; ++i) {
    double sum = 0.0;
    // The 36 values are read by columns, row i and column j at i + 6 j. tangent() passes them on
    // in that same layout.
    for (std::size_t j = 0; j < 6; ++j) sum += s[i + 6 * j] * d[j];
    f[i] = -sum;
  }
}

// Takes its sizes from NPOIN, NELEM, NEVAB and MFRON, so the model must be complete. Full square
// matrices are kept: 100 elements of 8 nodes need 100 * 48 * 48 = 230400 doubles.
void PlateState::size_for(const PlateModel& m) {
  const int nvar = m.c.NPOIN * NDOFN;
  ASDIS.resize(nvar, 0.0);
  TSDIS.resize(nvar, 0.0);
  DSDIS.resize(nvar, 0.0);
  residual.resize(nvar, 0.0);
  const std::size_t ne = static_cast<std::size_t>(m.c.NELEM);
  const std::size_t nev = static_cast<std::size_t>(m.c.NEVAB);
  element_force.assign(ne * nev, 0.0);
  element_stiffness.assign(ne * nev * nev, 0.0);
  // Emptied with its flag reset, so elastic matrices of an earlier mesh cannot be taken for those
  // of this one.
  elastic_stiffness.clear();
  elastic_built = false;
  element_changed.assign(ne, 0);
  stress.assign(ne, StressRecord());
  first_element.resize(m.c.NPOIN, 0);
  // Runs downwards so that the lowest element number is written last and stays: a node of elements
  // 3 and 7 ends with 3.
  for (int e = m.c.NELEM; e >= 1; --e)
    for (int i = 1; i <= m.c.NNODE; ++i) {
      const int n = m.node_of(e, i);
      if (n >= 1 && n <= m.c.NPOIN) first_element(n) = e;
    }
  frontal.size_for(m);
}

namespace {

// One-dimensional functions of side s at parameter r (linear for 4 nodes,
// quadratic otherwise), with the local indices (0-based) of the side's nodes;
// returns the number of nodes on the side.
int side_functions(int nnode, int side, double r, int node[3], double n[3], double dn[3]) {
  // Side s starts at corner s - 1 and ends at the next one; the remainder closes the ring, so side
  // 4 joins indices 3 and 0.
  node[0] = side - 1;
  node[1] = side % 4;
  if (nnode == 4) {
    n[0] = (1 - r) / 2, n[1] = (1 + r) / 2;
    dn[0] = -0.5, dn[1] = 0.5;
    return 2;
  }
  // The midside index follows the shape function order: side 1 has node 4, side 4 has node 7. The
  // middle function comes third, to match.
  node[2] = side + 3;
  n[0] = r * (r - 1) / 2, n[1] = r * (r + 1) / 2, n[2] = 1 - r * r;
  dn[0] = r - 0.5, dn[1] = r + 0.5, dn[2] = -2 * r;
  return 3;
}

}  // namespace

// Returns the 0-based place of the node in its first element and that element in e. The search has
// no other end than a match, so the node must belong to an element; CHECK2 refuses a mesh where
// one does not.
int first_place(const PlateModel& m, const PlateState& s, int node, int& e) {
  e = s.first_element(node);
  int i = 0;
  while (m.node_of(e, i + 1) != node) ++i;
  return i;
}

// Integrates the edge value times each side function along the side. A uniform 3 on a straight
// side of length 2 gives 3 and 3 with two nodes; with three nodes and at least two Gauss points,
// 1, 1 and 4, the middle last. The direction of the load is left to the caller.
int edge_shares(const PlateModel& m, const EdgeEntry& ed, int node[3], double share[3]) {
  ElementCoords xy;
  element_coords(m, ed.element, xy);
  int count = 0;
  // On a two-node side share[2] stays 0 and node[2] is not set, so callers go by the returned
  // count.
  share[0] = share[1] = share[2] = 0.0;
  for (int g = 0; g < m.c.NGAUS; ++g) {
    double n[3], dn[3];
    count = side_functions(m.c.NNODE, ed.side, m.gauss_x[static_cast<std::size_t>(g)], node, n, dn);
    double value = 0.0, dxr = 0.0, dyr = 0.0;
    for (int k = 0; k < count; ++k) {
      value += n[k] * ed.value[static_cast<std::size_t>(k)];
      dxr += dn[k] * xy.x[static_cast<std::size_t>(node[k])];
      dyr += dn[k] * xy.y[static_cast<std::size_t>(node[k])];
    }
    // The root is the length of side per unit of r, half the length for a straight side with its
    // midside node centred.
    const double length = std::sqrt(dxr * dxr + dyr * dyr) * m.gauss_w[static_cast<std::size_t>(g)];
    for (int k = 0; k < count; ++k) share[k] += n[k] * value * length;
  }
  return count;
}

void element_area_error(const PlateModel& m, int e, int& status, std::string& detail) {
  status = STATUS_PLATE_ELEMENT_AREA;
  detail = "element " + std::to_string(m.element_label(e)) + " (number " + std::to_string(e) +
           "): zero or negative area (Jacobian determinant not positive at a Gauss point)";
}

// The shares sum to the element's area because the shape functions sum to 1. Corner shares can be
// negative: a square 8-node element of area 1 gives -1/12 at each corner and 1/3 at each midside.
bool area_shares(const PlateModel& m, int e, std::array<double, 9>& share, int& status, std::string& detail) {
  ElementCoords xy;
  element_coords(m, e, xy);
  share = {};
  Shape sh;
  for (int ig = 0; ig < m.c.NGAUS; ++ig)
    for (int jg = 0; jg < m.c.NGAUS; ++jg) {
      QUAD_SHAPE_FUNCTIONS(m.gauss_x[static_cast<std::size_t>(ig)], m.gauss_x[static_cast<std::size_t>(jg)], m.c.NNODE,
                           sh);
      JacobianPoint jp;
      // On this return share holds a partial sum and must not be used.
      if (!JACOB2(xy, m.c.NNODE, sh, jp)) {
        element_area_error(m, e, status, detail);
        return false;
      }
      const double dv = jp.djacb * m.gauss_w[static_cast<std::size_t>(ig)] * m.gauss_w[static_cast<std::size_t>(jg)];
      for (int i = 0; i < m.c.NNODE; ++i) share[static_cast<std::size_t>(i)] += sh.N[static_cast<std::size_t>(i)] * dv;
    }
  return true;
}

}  // namespace torva::plate
