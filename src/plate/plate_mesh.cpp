/*
 * Builds a rectangular mesh on a grid of half element spacings, where has_node decides which
 * positions carry a node. build_rect_mesh and rect_mesh_node count those positions separately, so
 * both must keep the same order (x fastest) for a looked-up number to match the mesh.
 */
#include "plate/plate_mesh.h"

namespace torva::plate {

namespace {

// An 8-node element lacks only its centre, the position with both indices odd; a 4-node one keeps
// just the corners, both even.
bool has_node(int nnode, int i, int j) {
  if (nnode == 4) return i % 2 == 0 && j % 2 == 0;
  if (nnode == 8) return i % 2 == 0 || j % 2 == 0;
  return true;
}

}  // namespace

int rect_mesh_node(const PlateModel& m, int nx, int i, int j) {
  const int nnode = m.c.NNODE;
  if (!has_node(nnode, i, j)) return 0;
  int number = 0;
  for (int jj = 0; jj < j; ++jj)
    for (int ii = 0; ii <= 2 * nx; ++ii) number += has_node(nnode, ii, jj) ? 1 : 0;
  // With 8 nodes and nx = 2, row 0 holds 5 nodes, so (2, 1) is number 7, as (1, 1) is a centre.
  for (int ii = 0; ii <= i; ++ii) number += has_node(nnode, ii, j) ? 1 : 0;
  return number;
}

void build_rect_mesh(PlateModel& m, int nnode, int nx, int ny, double lx, double ly, const PlateMaterial& mat,
                     int ngaus) {
  PlateControl& c = m.c;
  c.NNODE = nnode;
  c.NGAUS = ngaus;
  c.NELEM = nx * ny;
  c.NMATS = 1;
  // Node numbers of the grid positions, row after row.
  std::vector<int> number(static_cast<std::size_t>((2 * nx + 1) * (2 * ny + 1)), 0);
  int count = 0;
  for (int j = 0; j <= 2 * ny; ++j)
    for (int i = 0; i <= 2 * nx; ++i)
      if (has_node(nnode, i, j)) number[static_cast<std::size_t>(j * (2 * nx + 1) + i)] = ++count;
  c.NPOIN = count;
  m.x.resize(count);
  m.y.resize(count);
  m.node_label.resize(count);
  for (int j = 0; j <= 2 * ny; ++j)
    for (int i = 0; i <= 2 * nx; ++i) {
      const int n = number[static_cast<std::size_t>(j * (2 * nx + 1) + i)];
      if (n == 0) continue;
      m.x(n) = lx * i / (2.0 * nx);
      m.y(n) = ly * j / (2.0 * ny);
      m.node_label(n) = n;
    }
  m.lnods.resize(c.NELEM * nnode);
  m.material.resize(c.NELEM, 1);
  m.element_label.resize(c.NELEM);
  // Half-spacing offsets of the local nodes in the element library's order: k = 5 is (2, 1), the
  // middle of the right side.
  static constexpr int di[9] = {0, 2, 2, 0, 1, 2, 1, 0, 1}, dj[9] = {0, 0, 2, 2, 0, 1, 2, 1, 1};
  for (int ej = 0; ej < ny; ++ej)
    for (int ei = 0; ei < nx; ++ei) {
      const int e = ej * nx + ei + 1;
      m.element_label(e) = e;
      for (int k = 0; k < nnode; ++k) {
        const int i = 2 * ei + di[k], j = 2 * ej + dj[k];
        m.lnods((e - 1) * nnode + k + 1) = number[static_cast<std::size_t>(j * (2 * nx + 1) + i)];
      }
    }
  m.props.resize(1);
  m.props(1) = mat;
}

}  // namespace torva::plate
