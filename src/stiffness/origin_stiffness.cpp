#include "stiffness/origin_stiffness.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/unit_table.h"
#include "group/cap_stiffness.h"
#include "group/pile_transforms.h"
#include "model/case_control.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/line_writers.h"
#include "model/pile_tables.h"
#include "model/state.h"
#include "model/thread_control.h"
#include "reports/equiv_stiffness_file.h"
#include "stiffness/pile_head_stiffness.h"
#include "stiffness/point_estimation.h"
#include "stiffness/stiffness_tables.h"

namespace torva {

namespace {

// The head stiffness kg in pile axes carried to the cap origin in cap axes:
// out = f q kg qt d, with f the force transfer to the origin, q the rotation
// from pile to cap axes, qt its transpose and d = fᵀ the displacement transfer
// to the head. out must be none of the others.
template <typename M>
void carry_to_origin(M& out, const M& f, const M& q, const M& kg, const M& qt, const M& d) {
  const auto multiply = [](M& c, const M& a, const M& b) {
    c.clear();
    for (int j = 1; j <= static_cast<int>(M::extent1); ++j)
      for (int m = 1; m <= static_cast<int>(M::extent1); ++m)
        for (int i = 1; i <= static_cast<int>(M::extent1); ++i) c(i, j) += a(i, m) * b(m, j);
  };
  M w, v;
  multiply(w, q, kg);
  multiply(v, w, qt);
  multiply(w, f, v);
  multiply(out, w, d);
}

// Pile group g's head stiffness carried to the origin in cap axes, times the
// piles of the group, into out (the 3 x 3 corner in 2-D).
int pile_contribution(int g, int axial_flag, bool three_d, Mat6& out) {
  Mat6 k;
  if (three_d) {
    Mat6 t_f, t_d, to_cap, to_pile, kg;
    BUILD_PILE_TRANSFORMS_3D(g, t_f, t_d, to_cap, to_pile);
    PILE_EQV_STIFFNESS_3D(g, axial_flag, kg);
    carry_to_origin(k, t_f, to_cap, kg, to_pile, t_d);
  } else {
    // R1 the force transfer, R2 the rotation to cap axes, R4 = R2ᵀ, R3 = R1ᵀ.
    Mat3 r1, r2, r3, r4, kg, c;
    BUILD_PILE_TRANSFORMS_2D(g, r1, r2, r3, r4);
    PILE_EQV_STIFFNESS_2D(g, axial_flag, kg);
    carry_to_origin(c, r1, r2, kg, r4, r3);
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 3; ++i) k(i, j) = c(i, j);
  }
  const double count = PILE_GROUP_TABLE.GROUP_PILE_COUNT(g);
  const int nd = three_d ? 6 : 3;
  for (int j = 1; j <= 6; ++j)
    for (int i = 1; i <= 6; ++i) out(i, j) = (i <= nd && j <= nd) ? count * k(i, j) : 0.0;
  return 0;
}

// A diagonal term that is zero (next to the largest term of the matrix) makes
// the matrix singular: a structural model cannot use it. It comes from a
// point at which the piles do not move along that freedom, so that their
// secant springs (force over movement) are zero: above all K11 of a case
// without vertical load, whose piles carry no axial force. Said after the
// matrix, on the results, the summary and the run-time log.
void warn_zero_diagonal(int nd, const CapMatrix& k) {
  double largest = 0.0;
  for (int j = 1; j <= nd; ++j)
    for (int i = 1; i <= nd; ++i) largest = std::max(largest, std::fabs(k(i, j)));
  std::string zero;
  bool axial = false;
  for (int d = 1; d <= nd; ++d)
    if (std::fabs(k(d, d)) <= 1.0e-12 * largest || largest == 0.0) {
      zero += (zero.empty() ? "K" : ", K") + std::to_string(d) + std::to_string(d);
      axial = axial || d == 1;
    }
  if (zero.empty()) return;
  const std::initializer_list<int> units = {RESULTS_FILE, SUMMARY_FILE, RUNTIME_FILE};
  write_to(units, "(/,5X,'** WARNING **  THE STIFFNESS MATRIX IS SINGULAR: ',A,' IS ZERO')", {zero});
  if (axial)
    write_to(units,
             "(20X,'NO AXIAL LOAD REACHES THE PILES, SO THEY HAVE NO AXIAL SPRING (THE SECANT',/,"
             "20X,'STIFFNESS, AXIAL FORCE OVER SETTLEMENT, IS ZERO WITHOUT AXIAL FORCE)')");
  write_to(units,
           "(20X,'A ZERO TERM COMES FROM PILES THAT DO NOT MOVE ALONG THAT FREEDOM AT THIS',/,"
           "20X,'POINT: A STRUCTURAL MODEL CANNOT USE THE MATRIX AS IT STANDS. ADD TO THE',/,"
           "20X,'CASE THE LOAD THE FOUNDATION CARRIES ALONG THAT FREEDOM (FOR K11 ITS',/,"
           "20X,'PERMANENT VERTICAL LOAD)')");
}

}  // namespace

void sum_origin_stiffness(int axial_flag, CapMatrix& stiffness) {
  const bool three_d = GENERAL_OPTIONS.ANALYSIS_TYPE != 2;
  const int groups = PILE_GROUP_TABLE.NPILES;
  stiffness.clear();
  UNIT_TABLE.write(STIFFNESS_DEBUG_FILE, "(5X,'NPILES=',I5)", {groups});
  const int team = pile_loop_team(three_d, groups);
  Mat6 k;
  int status = 0;
  SUM_PILE_MATRICES(
      groups, team, [&](int g, Mat6& out) { return pile_contribution(g, axial_flag, three_d, out); }, k, status);
  for (int j = 1; j <= 6; ++j)
    for (int i = 1; i <= 6; ++i) stiffness(i, j) = k(i, j);
}

void COMPUTE_EQV_STIFFNESS(int& /*status*/, int axial_flag, int m, CapMatrix& /*work_1*/, CapMatrix& /*work_2*/,
                           const CapVector& load, const CapVector& displacement, CapMatrix& stiffness) {
  const int type = GENERAL_OPTIONS.ANALYSIS_TYPE;
  const int nd = type == 2 ? 3 : 6;
  sum_origin_stiffness(axial_flag, stiffness);
  WRITE_ORIGIN_MATRIX(ORIGIN_STIFFNESS_FILE, nd, stiffness);
  const StiffnessPassState& pass = STIFFNESS_PASS_STATE;
  const StiffnessEstimationState& est = STIFFNESS_ESTIMATION_STATE;
  const int point = pass.PASS_DOF;
  const double factor = point >= 1 && point <= MAX_STIFFNESS_LEVELS ? pass.STIFFNESS_LEVELS(point) : 0.0;
  WRITE_POINT_LOAD_DISP(m, type, point, factor, est.TARGET_COMPUTED_DEFLECTION, est.TARGET_DEFLECTION,
                        pass.STIFFNESS_LEVELS, load, displacement);
  UNIT_TABLE.write(RESULTS_FILE, "(/,10X,'* EQUIVALENT STIFFNESS MATRIX AT ORIGIN *')", {});
  UNIT_TABLE.write(SUMMARY_FILE, "(/,10X,'* EQV. STIFFNESS MATRIX AT ORIGIN *')", {});
  for (int u : {RESULTS_FILE, SUMMARY_FILE}) write_stiffness_rows(u, nd, stiffness);
  warn_zero_diagonal(nd, stiffness);
  write_stiffness_plot_block(nd, stiffness);
}

}  // namespace torva
