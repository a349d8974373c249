#include "axial/nodal_spring_curves.h"

#include <algorithm>
#include <cmath>

#include "axial/load_transfer_shapes.h"
#include "axial/pile_load_transfer.h"
#include "axial/unit_side_tip.h"
#include "model/curve_data_records.h"
#include "model/input_model.h"
#include "model/pile_tables.h"
#include "model/section_lookup.h"
#include "model/soil_lookup.h"
#include "model/soil_tables.h"
#include "soil/soil_defaults.h"
#include "torva/run_status.h"

namespace torva {

namespace {

constexpr int kPoints = SHAPE_POINTS;  // points of a half curve and of a node curve
constexpr double kPi = sp(3.1415927f);
constexpr double kInSoil = sp(1.0e-6f);
constexpr double kNoValue = sp(1.0e-10f);
constexpr double kZero = sp(1.0e-14f);

enum class Spring { AXIAL, TORSIONAL };

struct HalfCurve {
  double d[kPoints] = {};
  double f[kPoints] = {};
};

// The soil type code at vertical coordinate x: the first layer whose bottom
// lies below x, the last layer when none does.
int code_at(double x) {
  const SoilLayerTable& soil = SOIL_LAYER_TABLE;
  for (int k = 1; k <= soil.NUM_SOIL_LAYERS; ++k)
    if (soil.LAYER_BOTTOM(k) > x) return soil.SOIL_LAYER_TYPE(k);
  return soil.NUM_SOIL_LAYERS >= 1 ? soil.SOIL_LAYER_TYPE(soil.NUM_SOIL_LAYERS) : 0;
}

// The half curve of the interval whose middle lies at h: one t-z curve there,
// on half the side area of the interval (times the radius, with the movement
// turned into a twist, for the torsional spring). Returns the friction angle
// in degrees and the code through phi_deg and code.
bool half_curve(Spring kind, int g, int set, double h, double step, double ground, double d_top, HalfCurve& out,
                double& phi_deg, int& code, int& status) {
  code = code_at(h);
  double tmax = SIDE_FRICTION_AT_DEPTH(h, status);
  if (status != 0) return false;
  if (tmax < kNoValue) {
    const double z = h - ground;
    double driven = 0.0, drilled = 0.0;
    estimate_side_friction(code, h, z < kNoValue ? 1.0 : z, z, tmax, driven, drilled, status);
    if (status != 0) return false;
    tmax = PILE_PROPERTY_SETS.PILE_TYPE(set) == 1 ? driven : drilled;
  }
  phi_deg = SOIL_PHI_AXIAL_AT_DEPTH(h, status) * 180.0 / sp(3.1416f);
  if (status != 0) return false;
  TzTable t, z;
  TzList tmax_list, phi_list;
  tmax_list(1) = tmax;
  phi_list(1) = phi_deg;
  BUILD_TZ_SHAPE(select_tz_shape(PILE_PROPERTY_SETS.PILE_TYPE(set), code, phi_deg), 1, d_top, t, z, tmax_list,
                 phi_list);
  const double d_j = SECTION_DIAM_AT_DEPTH(g, set, h);
  const double area = 0.5 * kPi * d_j * step;
  const double r = 0.5 * d_j;
  for (int k = 0; k < kPoints; ++k) {
    out.d[k] = kind == Spring::AXIAL ? z(k + 1, 1) : z(k + 1, 1) / r;
    out.f[k] = kind == Spring::AXIAL ? t(k + 1, 1) * area : t(k + 1, 1) * area * r;
  }
  return true;
}

// The tip q-w curve of pile group g (tip code from the last interval, friction
// angle `phi_deg` of that interval). A driven pile with its tip in clay of
// zero e50 or zero capacity sets the status of the spring with its warning.
bool tip_curve(Spring kind, int g, int set, double x_tip, double ground, double d_top, double phi_deg, int code,
               QwCurve& qw, int& status) {
  const PileSectionTable& sections = PILE_SECTION_TABLE;
  const int last = PILE_PROPERTY_SETS.NUM_SECTIONS(set);
  const double d_tip = sections.BOTTOM(set, last).DIAM;
  const double a_tip = sections.BOTTOM(set, last).AREA;
  const int units = GENERAL_OPTIONS.UNITS_SYSTEM;
  const int type = PILE_PROPERTY_SETS.PILE_TYPE(set);
  double e50 = SOIL_E50_AT_DEPTH(x_tip);
  const double c = SOIL_STRENGTH_AT_DEPTH(x_tip, status);
  if (status != 0) return false;
  if (e50 <= 0.0) DEFAULT_E50_AXIAL(c, e50, units);
  double qmax = TIP_RESISTANCE_AT_DEPTH(x_tip, status) * a_tip;
  if (status != 0) return false;
  const double phi_t = SOIL_PHI_AT_DEPTH(x_tip, status);
  if (status != 0) return false;
  if (c > sp(0.1f) && phi_t < sp(1.0e-4f)) {
    code = 3;
    if (qmax < kNoValue) qmax = 9.0 * c * a_tip;
  } else if (code < 4 || code == 10 || code == 13 || code == 14) {
    if (qmax < kNoValue) qmax = 9.0 * c * a_tip;
  } else {
    const double unit_weight = AVG_UNIT_WEIGHT_TO_DEPTH(x_tip, status);
    if (status != 0) return false;
    if (qmax < kNoValue) {
      if (type == 1) {
        qmax = bearing_factor_nq(phi_t) * (x_tip - ground) * a_tip * unit_weight;
      } else {
        const int band = drilled_sand_tip_band(phi_t);
        double q = 0.0;
        if (band == 0) qmax = sp(0.1f);
        else if (drilled_sand_tip_value(band, q)) qmax = q * a_tip;
      }
    }
    if (code == 5 || code == 6 || code == 9 || code == 11) {
      qmax = TIP_RESISTANCE_AT_DEPTH(x_tip, status) * a_tip;
      if (status != 0) return false;
      if (qmax < kNoValue) qmax = 9.0 * c * a_tip;
    }
  }
  const QwShape shape = select_qw_shape(type, code);
  if (shape == QwShape::DRIVEN_CLAY) {
    const bool axial = kind == Spring::AXIAL;
    if (std::fabs(e50) < kZero) {
      write_tip_warning(axial ? "THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE"
                              : "THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE");
      status = axial ? STATUS_LS_CURVE_ZERO_E50 : STATUS_TORQUE_CURVE_ZERO_E50;
      SOIL_STOP_WORDS.note_tip(g, x_tip);
      return false;
    }
    if (std::fabs(qmax) < kZero) {
      write_tip_warning(axial ? "THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE"
                              : "THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE");
      status = axial ? STATUS_LS_CURVE_ZERO_COHESION : STATUS_TORQUE_CURVE_ZERO_COHESION;
      SOIL_STOP_WORDS.note_tip(g, x_tip);
      return false;
    }
    QW_DRIVEN_CLAY(qmax, d_tip, e50, qw);
  } else if (shape == QwShape::DRIVEN_SAND) {
    QW_DRIVEN_SAND(qmax, d_top, phi_deg, qw);
  } else if (shape == QwShape::API) {
    QW_API(qmax, d_top, qw);
  } else if (shape == QwShape::DRILLED_SAND) {
    QW_DRILLED_SAND(qmax, d_top, qw);
  } else if (shape == QwShape::DRILLED_CLAY) {
    QW_DRILLED_CLAY(qmax, d_top, qw);
  }
  return true;
}

// The axial or torsional block of pile group g. Every node's curve is built
// before its flag record is written, so each flag record announces exactly the
// points that follow: a node whose curve cannot be built (a soil look-up
// beyond its input curve, a tip refused) is written without a curve, and so
// is every later node of the block. The first status met is passed back when
// `status` is 0; a status set earlier in the run does not shorten the block.
void write_spring_block(Spring kind, int g, int& status) {
  const PileGroupTable& t = PILE_GROUP_TABLE;
  const int set = t.GROUP_PROP(g);
  const int m = CURVE_DATA_STATE.PLOT_INCREMENTS;
  const int count = CURVE_DATA_STATE.CURVE_DATA_CODE;
  const double length = PILE_PROPERTY_SETS.PILE_LENGTH(set);
  const double step = length / m;
  const double x0 = t.GROUP_X(g);
  const double ground = GROUP_HEAD_COORDS.GROUP_HEAD_X(g) + t.GROUP_GROUND(g);
  const double d_top = PILE_SECTION_TABLE.TOP(set, 1).DIAM;

  const int header[3] = {g, m + 1, kind == Spring::AXIAL ? 2 : 3};
  curve_data_ints(header);

  int own = 0;  // the first status of this block
  HalfCurve above;
  bool have_above = false;
  QwCurve qw;
  bool have_tip = false;
  for (int j = 1; j <= m + 1; ++j) {
    const double x = x0 + (j - 1) * step;
    const double h = x0 + (j - 0.5) * step;
    const bool in_soil = h - ground >= kInSoil;
    double node_d[kPoints] = {}, node_f[kPoints] = {};
    bool built = false;
    if (in_soil && own == 0) {
      if (j <= m) {
        HalfCurve below;
        double phi_deg = 0.0;
        int code = 0;
        if (half_curve(kind, g, set, h, step, ground, d_top, below, phi_deg, code, own) &&
            (j < m || tip_curve(kind, g, set, x0 + length, ground, d_top, phi_deg, code, qw, own))) {
          have_tip = j == m;
          if (have_above) {
            sum_half_curves(kPoints, above.d, above.f, below.d, below.f, node_d, node_f);
          } else {
            std::copy(below.d, below.d + kPoints, node_d);
            std::copy(below.f, below.f + kPoints, node_f);
          }
          above = below;
          have_above = true;
          built = true;
        }
      } else {
        // The tip node: the lower half of the last interval (none when its
        // middle lies above the ground), plus the tip force on the bearing side.
        std::copy(above.d, above.d + kPoints, node_d);
        std::copy(above.f, above.f + kPoints, node_f);
        built = true;
      }
    } else if (!in_soil) {
      have_above = false;
    }
    curve_data_index(j, x);
    const int flags[2] = {built ? 1 : 0, built ? count : 0};
    curve_data_ints(flags);
    if (!built) continue;
    if (j == m + 1 && kind == Spring::AXIAL && have_tip) {
      double tip[kPoints];
      for (int k = 0; k < kPoints; ++k) tip[k] = node_d[k] > 0.0 ? qw_force_at(qw, node_d[k]) : 0.0;
      curve_data_odd_points(kPoints, node_d, node_f, tip);
    } else {
      curve_data_odd_points(kPoints, node_d, node_f);
    }
  }
  if (own != 0 && status == 0) status = own;
}

}  // namespace

void WRITE_PILE_LS_CURVE(int g, int& status) { write_spring_block(Spring::AXIAL, g, status); }
void WRITE_PILE_TR_CURVE(int g, int& status) { write_spring_block(Spring::TORSIONAL, g, status); }

}  // namespace torva
