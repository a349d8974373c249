// The set-up the pile solver tests share: a vertical pile (or several identical
// ones) of one property set with constant section properties, on one soil
// layer, built in memory as the p-y tests build theirs, with the case words
// the solvers read. Internal English units (inches, pounds).
#pragma once

#include <cmath>

#include "../soil/py_test_pile.h"
#include "lateral/llp_solver.h"
#include "lateral/node_inputs.h"
#include "lateral/pile_results.h"
#include "model/curve_tables.h"
#include "model/distributed_loads.h"
#include "soil/soil_tables_build.h"

namespace torva::llp_test {

// The elastic pile of the closed-form tests: rigidity, subgrade modulus,
// width and the modulus Es = k b of the soil.
constexpr double kEI = 1.0e10;   // lb in2
constexpr double kK = 100.0;     // lb/in3
constexpr double kB = 24.0;      // in
constexpr double kEs = kK * kB;  // lb/in2

// beta = (Es / (4 EI))^(1/4) of that pile.
inline double beta() { return std::pow(kEs / (4.0 * kEI), 0.25); }

// Richardson extrapolation of a second-order value from n and 2n increments.
inline double richardson(double coarse, double fine) { return (4.0 * fine - coarse) / 3.0; }

// One soil layer from `top` to `bottom` with the subgrade modulus k_top at its
// top and k_bottom at its bottom (linear between); other values constant.
inline void build_layer(int type, double top, double bottom, double k_top, double k_bottom, double c = 0.0,
                        double gamma = 0.03, double e50 = 0.0) {
  SOIL_LAYERS_INPUT.clear();
  clear_soil_tables();
  SoilLayersInput& s = SOIL_LAYERS_INPUT;
  s.LAYER_SOIL_TYPE(1) = type;
  for (int end = 1; end <= 2; ++end) {
    s.LAYER_VALUES(1, end, 1) = end == 1 ? top : bottom;
    s.LAYER_VALUES(1, end, 2) = gamma;
    s.LAYER_VALUES(1, end, 3) = c;
    s.LAYER_VALUES(1, end, 5) = end == 1 ? k_top : k_bottom;
    s.LAYER_VALUES(1, end, 7) = e50;
  }
  s.LAYER_COUNT = 1;
  int status = 0;
  BUILD_SOIL_TABLES(status);
  ASSERT_EQ(status, 0);
}

// Section properties of property set 1, the same along the pile.
struct Section {
  double ei = 1.0e10;   // lb in2, both axes
  double diam = 24.0;   // in
  double inertia = 0.0; // in4 (0: no stress term)
  double area = 0.0;    // in2
  double mn = 0.0, vn = 0.0;
};

inline void set_section(const Section& x) {
  PileSectionTable& s = PILE_SECTION_TABLE;
  for (SectionEnd* e : {&s.TOP(1, 1), &s.BOTTOM(1, 1)}) {
    e->EIZ = x.ei;
    e->EIY = x.ei;
    e->DIAM = x.diam;
    e->IZ = x.inertia;
    e->IY = x.inertia;
    e->AREA = x.area;
    e->MN = x.mn;
    e->VN = x.vn;
  }
  // The sentinel section below the tip keeps the rigidities.
  s.FROM(1, 2) = sp(1.2f) * PILE_PROPERTY_SETS.PILE_LENGTH(1);
  s.TOP(1, 2).EIZ = x.ei;
  s.TOP(1, 2).EIY = x.ei;
}

// Head connection and springs of pile group p (both planes).
inline void set_head(int p, int code, double spring = 0.0) {
  GROUP_HEAD_CONNECTION.CONNECTY(p) = code;
  GROUP_HEAD_CONNECTION.CONNECTZ(p) = code;
  PILE_GROUP_TABLE.GROUP_SPRING_Z(p) = spring;
  PILE_GROUP_TABLE.GROUP_SPRING_Y(p) = spring;
}

struct Head2D {
  double v = 0.0, m = 0.0;
  int status = 0;
};

// One 2-D solve of pile group p; the axial profiles are empty.
inline Head2D solve_2d(int p, double yt, double theta, double axial = 0.0, double axial_disp = 0.0) {
  Head2D r;
  HeadTriple head;
  head(1) = axial_disp;
  head(2) = yt;
  head(3) = theta;
  Matrix3 t;
  for (int i = 1; i <= 3; ++i) t(i, i) = 1.0;
  SolverVector ad, af;
  SOLVE_LLP_2D(p, yt, theta, axial, r.v, r.m, r.status, head, t, ad, af);
  return r;
}

struct Head3D {
  double vy = 0.0, vz = 0.0, my = 0.0, mz = 0.0;
  int status = 0;
};

inline Head3D solve_3d(int p, double yt, double thy, double zt, double thz, double axial = 0.0,
                       double torsion = 0.0, double axial_disp = 0.0, double twist = 0.0) {
  Head3D r;
  HeadSix head;
  head(1) = axial_disp;
  head(2) = yt;
  head(3) = zt;
  head(4) = twist;
  head(5) = thz;
  head(6) = -thy;
  Matrix6 t;
  for (int i = 1; i <= 6; ++i) t(i, i) = 1.0;
  SolverVector ad, af;
  SOLVE_LLP_3D(p, yt, thy, zt, thz, axial, torsion, r.vy, r.vz, r.my, r.mz, r.status, head, t, ad, af);
  return r;
}

// Every table and word the solvers read, as a fresh run leaves them; the case
// closes the pile on deflection changes of 1.0E-9 in within 100 solutions.
class LlpTest : public py_test::PyTest {
 protected:
  void SetUp() override {
    PyTest::SetUp();
    clear_distributed_loads();
    clear_pile_results();
    clear_curve_tables();
    PILE_SOIL_MOVE_TABLE.clear();
    GROUP_HEAD_CONNECTION.clear();
    CASE_CONTROL.PILE_TOLERANCE = 1.0e-9;
    CASE_CONTROL.PILE_MAX_ITERATIONS = 100;
    CASE_CONTROL.BENDING_RF = 1.0;
    CASE_CONTROL.SHEAR_RF = 1.0;
    ENVELOPE_CONTROL.ENVELOPE_COUNT = 1;
  }

  // Piles 1..piles of n increments over length len on an elastic subgrade
  // of constant modulus k (lb/in3; Es = k b); the ground lies a hair above
  // the head so that the head node carries its half increment of soil.
  void elastic_pile(int n, double len, double k, const Section& sec = Section{}, int piles = 1) {
    const double hair = 1.0e-3;
    build_layer(12, -hair, 4.0 * len, k, k);
    py_test::build_piles(piles, n, len / n, sec.diam, 0.0, -hair);
    set_section(sec);
    for (int p = 1; p <= piles; ++p) set_head(p, 2);
  }
};

}  // namespace torva::llp_test
