// The plate model of a flexible pile cap: control numbers, mesh, materials,
// restraints, loads and springs, as read from the plate model file (or built
// by a caller), and the capacities the model must respect.
//
// The plate program is self-contained: its tables live here and in
// plate/plate_state.h, are cleared at every entry of the plate analysis, and
// nothing outside src/plate/ reads or writes them.
//
// Numbering follows the model file: nodes 1..NPOIN, elements 1..NELEM,
// materials 1..NMATS. The per-node and per-element vectors are 1-based
// (PlateTable), sized from the counts once they have been checked against
// the capacities below.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/farray.h"

namespace torva::plate {

// Capacities of a plate model: a count above one of them is refused when the
// model is read, naming the record.
inline constexpr int MAX_PLATE_NODES = 20000;
inline constexpr int MAX_PLATE_ELEMENTS = 5000;
inline constexpr int MAX_PLATE_ENTRIES = 20000;             // restraints, and the entries of each load or spring family
inline constexpr int MAX_PLATE_FRONT = 1200;                // front size of the frontal solver (packed: 5.8 MB)
inline constexpr double MAX_PLATE_EQUATION_STORE = 32.0E6;  // doubles of the eliminated equations (256 MB)
inline constexpr int MAX_PLATE_STEPS = 100000;              // load steps of one analysis
inline constexpr int MAX_PLATE_HALVINGS = 60;               // halvings of the load increment

inline constexpr int NDOFN = 6;  // freedoms per node: UX, UY, UZ, ROTX, ROTY, ROTZ
inline constexpr int NSTRE = 8;  // stress components of a Gauss point
inline constexpr int MAX_NODES_PER_ELEMENT = 9;
inline constexpr int MAX_ELEMENT_FREEDOMS = NDOFN * MAX_NODES_PER_ELEMENT;

// A 1-based vector sized at run time; the index is checked in the builds
// that keep the table bounds checks, as in the fixed tables of core/farray.h.
template <typename T>
class PlateTable {
 public:
  void resize(int n, const T& value = T()) { v_.assign(static_cast<std::size_t>(n < 0 ? 0 : n), value); }
  int size() const { return static_cast<int>(v_.size()); }
  T& operator()(int i) {
    TORVA_INDEX_CHECK(i >= 1 && i <= size(), i, size());
    return v_[static_cast<std::size_t>(i - 1)];
  }
  const T& operator()(int i) const {
    TORVA_INDEX_CHECK(i >= 1 && i <= size(), i, size());
    return v_[static_cast<std::size_t>(i - 1)];
  }
  T* data() { return v_.data(); }
  const T* data() const { return v_.data(); }
  void clear() { std::vector<T>().swap(v_); }

 private:
  std::vector<T> v_;
};

// The control record and the time-stepping record.
struct PlateControl {
  int NPOIN = 0, NELEM = 0, NMATS = 0, NNODE = 0, NGAUS = 0, NVFIX = 0;
  int NNLOD = 0, NNSTI = 0, NDLOD = 0, NDSTI = 0, NCLOD = 0, NCSTI = 0;
  int NEDLOD = 0, NEDSTI = 0;  // edge loads, edge stiffnesses
  int NCTSTI = 0;              // pile points
  int PILE_SWITCH = 0;         // the pile springs act when > 0 and NCTSTI > 0
  // Fixed by the program, never read.
  int NCASE = 1, NTYPE = 0, NDIME = 2, NPROP = 3;
  int NEVAB = 0;  // NDOFN x NNODE
  int MFRON = 0;  // front size, set by the mesh check
  // Time stepping.
  double DT = 0.0, TINI = 0.0, TEND = 0.0, DTMIN = 0.0;
  int MAXITER = 0;
  double TOLERANCE_READ = 0.0;  // read and not used: the tolerance is fixed (PLATE_TOLERANCE)
};

struct PlateMaterial {
  double young = 0.0, poisson = 0.0, thickness = 0.0;
};

struct PlateRestraint {
  int node = 0;
  std::array<int, 6> code{};      // 0 free, 1 prescribed value, 2 reported as solution x value
  std::array<double, 6> value{};  // prescribed values (at the full load) or factors
};

struct NodeEntry {  // nodal loads and nodal stiffnesses
  int node = 0;
  std::array<double, 6> value{};
};

struct ElementEntry {  // distributed loads and stiffnesses, per unit area
  int element = 0;
  std::array<double, 6> value{};
};

struct PointEntry {            // concentrated loads and stiffnesses, pile points
  double x = 0.0, y = 0.0;     // as read
  int element = 0;             // the element that holds the point (0: outside the mesh)
  double xi = 0.0, eta = 0.0;  // natural coordinates in that element
  std::array<double, 6> value{};
};

struct EdgeEntry {  // edge loads and stiffnesses
  int element = 0, side = 0, dof = 0;
  std::array<double, 3> value{};  // at the side's first corner, second corner, midside node
};

struct PlateModel {
  std::string title;
  PlateControl c;
  PlateTable<double> x, y;        // nodal coordinates
  PlateTable<int> node_label;     // as read (printed only)
  PlateTable<int> lnods;          // NNODE per element: lnods((e - 1) * NNODE + i)
  PlateTable<int> material;       // per element
  PlateTable<int> element_label;  // as read (printed only)
  PlateTable<PlateMaterial> props;
  std::vector<PlateRestraint> restraints;
  std::vector<NodeEntry> nodal_loads, nodal_springs;
  std::vector<ElementEntry> dist_loads, dist_springs;
  std::vector<PointEntry> conc_loads, conc_springs, pile_points;
  std::vector<EdgeEntry> edge_loads, edge_springs;
  // Gauss-Legendre rule of NGAUS points.
  std::array<double, 3> gauss_x{}, gauss_w{};

  int node_of(int e, int i) const { return lnods((e - 1) * c.NNODE + i); }
  void clear() { *this = PlateModel(); }
};

inline PlateModel PLATE_MODEL;

}  // namespace torva::plate
