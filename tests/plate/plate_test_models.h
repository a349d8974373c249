// Small plate models for the tests: meshes with a moved inner node, and the
// preparation of a model for a solution without files.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "plate/plate_checks.h"
#include "plate/plate_files.h"
#include "plate/plate_mesh.h"
#include "plate/plate_model.h"
#include "plate/plate_solution.h"
#include "plate/plate_state.h"

namespace torva::plate::testing {

inline PlateMaterial steel_plate(double t = 0.1) { return {2.0E8, 0.3, t}; }

// Moves the nodes of a rectangular mesh of nx x ny elements so that every
// element is a general quadrilateral with straight sides: each inner corner
// node is shifted by (dx, dy) alternating with its position, and midside and
// centre nodes are put back at the midpoints and centres of the corners.
inline void distort_mesh(PlateModel& m, int nx, int ny, double shift) {
  for (int j = 2; j < 2 * ny; j += 2)
    for (int i = 2; i < 2 * nx; i += 2) {
      const int n = rect_mesh_node(m, nx, i, j);
      const double sign = ((i + j) / 2) % 2 == 0 ? 1.0 : -1.0;
      m.x(n) += shift * sign;
      m.y(n) += 0.6 * shift;
    }
  if (m.c.NNODE == 4) return;
  for (int e = 1; e <= m.c.NELEM; ++e) {
    const int c[4] = {m.node_of(e, 1), m.node_of(e, 2), m.node_of(e, 3), m.node_of(e, 4)};
    for (int s = 0; s < 4; ++s) {
      const int mid = m.node_of(e, s + 5);
      m.x(mid) = 0.5 * (m.x(c[s]) + m.x(c[(s + 1) % 4]));
      m.y(mid) = 0.5 * (m.y(c[s]) + m.y(c[(s + 1) % 4]));
    }
    if (m.c.NNODE == 9) {
      const int mid = m.node_of(e, 9);
      m.x(mid) = 0.25 * (m.x(c[0]) + m.x(c[1]) + m.x(c[2]) + m.x(c[3]));
      m.y(mid) = 0.25 * (m.y(c[0]) + m.y(c[1]) + m.y(c[2]) + m.y(c[3]));
    }
  }
}

// Default stepping: one step of the full load.
inline void one_step(PlateModel& m) {
  m.c.DT = 1.0;
  m.c.TINI = 0.0;
  m.c.TEND = 1.0;
  m.c.DTMIN = 0.01;
  m.c.MAXITER = 10;
}

// Prepares the model and sizes the state (only when the preparation
// succeeds); the status of the preparation, 0 when it succeeded, with its
// detail.
inline int prepare_status(PlateModel& m, PlateState& s, std::string& detail) {
  m.c.NVFIX = static_cast<int>(m.restraints.size());
  m.c.NNLOD = static_cast<int>(m.nodal_loads.size());
  m.c.NCLOD = static_cast<int>(m.conc_loads.size());
  m.c.NDLOD = static_cast<int>(m.dist_loads.size());
  m.c.NCTSTI = static_cast<int>(m.pile_points.size());
  int status = 0;
  prepare_plate_model(m, status, detail);
  if (status != 0) return status;
  s.clear();
  s.size_for(m);
  return 0;
}

// The same for a test to assert on, ASSERT_TRUE(prepare(m, s)), before it
// touches the state: a model that a broken element cannot prepare (a point
// in no element) fails the test there instead of reading a state never sized.
inline ::testing::AssertionResult prepare(PlateModel& m, PlateState& s) {
  std::string detail;
  const int status = prepare_status(m, s, detail);
  if (status == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the plate model is not prepared: status " << status << ", " << detail;
}

// Prepares the model and runs its load stepping without reports; returns
// the status (that of the preparation when it fails), with its detail in
// `detail`.
inline int run_steps(PlateModel& m, PlateState& s, PileSpringHook* hook, std::string& detail) {
  int status = prepare_status(m, s, detail);
  if (status != 0) return status;
  solve_plate_steps(m, s, hook, false, status, detail);
  return status;
}

}  // namespace torva::plate::testing
