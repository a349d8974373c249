#include "model/soil_lookup.h"

#include <cmath>

#include "core/farray.h"
#include "core/pile_messages.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/soil_tables.h"
#include "model/table_ends.h"
#include "torva/run_status.h"

namespace torva {

namespace {

using Curve = FArray<double, SOIL_CURVE_POINTS>;

// What a point rule gives at a step of the curve (two points at X).
enum class StepRule { MEAN, LOWER_POINT };

// Values below this count as absent at a step.
constexpr double kAbsent = sp(1.0e-20f);

// A depth within POINT_TOLERANCE below the last point of a curve lies on it:
// the tip of a pile that ends on the bottom of the deepest layer.
double onto_last_point(double x, const Curve& d, int n) {
  return onto_table_end(x, d(n), RUN_CONSTANTS.POINT_TOLERANCE);
}

// Point rule A on the profile depths: false when X lies below the last point
// (or the curve has fewer than two points).
bool rule_a(const Curve& v, double depth, StepRule step, double& out) {
  const SoilProfileCurves& p = SOIL_PROFILE_CURVES;
  const Curve& d = p.PROFILE_DEPTH;
  const int n = p.PROFILE_POINTS;
  if (n < 2) return false;
  const double x = onto_last_point(depth, d, n);
  int i = 0;
  for (int k = 2; k <= n; ++k) {
    if (d(k) >= x) {
      i = k;
      break;
    }
  }
  if (i == 0) return false;
  if (x == d(n)) {
    out = v(i);
  } else if (x != d(i)) {
    // Between points i-1 and i, or above the first point along the first
    // segment (the input refuses a layer of zero thickness, so d(2) > d(1)).
    out = v(i - 1) + (v(i) - v(i - 1)) * (x - d(i - 1)) / (d(i) - d(i - 1));
  } else if (d(i + 1) != d(i)) {
    out = v(i);
  } else if (step == StepRule::LOWER_POINT) {
    out = v(i + 1) < kAbsent ? v(i) : v(i + 1);
  } else if (v(i + 1) < kAbsent) {
    out = v(i);
  } else if (v(i) < kAbsent) {
    out = v(i + 1);
  } else {
    out = (v(i) + v(i + 1)) / 2.0;
  }
  return true;
}

// Point rule B on the profile depths, with the point tolerance.
bool rule_b(const Curve& v, double depth, double& out) {
  const SoilProfileCurves& p = SOIL_PROFILE_CURVES;
  const Curve& d = p.PROFILE_DEPTH;
  const int n = p.PROFILE_POINTS;
  if (n < 2) return false;
  const double x = onto_last_point(depth, d, n);
  int i = 0;
  for (int k = 2; k <= n; ++k) {
    if (d(k) > x) {
      i = k;
      break;
    }
  }
  if (i == 0) {
    if (d(n) < x) return false;
    i = n;
  }
  if (d(i) - d(i - 1) < RUN_CONSTANTS.POINT_TOLERANCE) {
    out = (v(i - 1) + v(i)) / 2.0;
  } else {
    out = v(i - 1) + (v(i) - v(i - 1)) * (x - d(i - 1)) / (d(i) - d(i - 1));
  }
  return true;
}

// The average of a curve from the ground surface X0 down to X, for X at
// least POINT_TOLERANCE below X0; false below the last point.
bool average_below_surface(const Curve& d, const Curve& v, int n, double depth, double& out) {
  const double x0 = SOIL_LAYER_TABLE.LAYER_TOP(1);
  const double tol = RUN_CONSTANTS.POINT_TOLERANCE;
  const double x = onto_last_point(depth, d, n);
  double s = 0.0;
  for (int i = 2; i <= n; ++i) {
    const double h = d(i) - d(i - 1);
    if (d(i) > x) {
      if (!(h < tol)) {
        const double dx = x - d(i - 1);
        s += 0.5 * dx * (2.0 * v(i - 1) + dx * (v(i) - v(i - 1)) / h) / (x - x0);
      }
      out = s;
      return true;
    }
    s += 0.5 * (v(i - 1) + v(i)) * h / (x - x0);
  }
  if (d(n) < x) return false;
  out = s;
  return true;
}

// The warning of a depth beyond a curve, on `unit`: X in the form E9.1 or
// E9.2 as held internally, the phrase, and the curve's name on a line of its own.
void warn_on(int unit, double x, bool one_digit, const char* phrase, const char* curve) {
  PILE_MESSAGES.write(unit,
                      one_digit ? "(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',E9.1,A,/,5X,A)"
                                : "(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',E9.2,A,/,5X,A)",
                      {x, phrase, curve});
}

void warn_both(double x, bool one_digit, const char* phrase, const char* curve) {
  warn_on(RESULTS_FILE, x, one_digit, phrase, curve);
  warn_on(RUNTIME_FILE, x, one_digit, phrase, curve);
}

void warn_strength(double x) { warn_both(x, true, " IS BEYOND THE EXTENT OF", "THE INPUT STRENGTH CURVE"); }

}  // namespace

double SOIL_K_AT_DEPTH(double x) {
  double k = 0.0;
  return rule_a(SOIL_LAYER_TABLE.SUBGRADE_K, x, StepRule::MEAN, k) ? k : 0.0;
}

double SOIL_ER_AT_DEPTH(double x) {
  double er = 0.0;
  return rule_a(SOIL_LAYER_TABLE.ROCK_ER, x, StepRule::MEAN, er) ? er : 0.0;
}

double SOIL_E50_AT_DEPTH(double x) {
  double e50 = 0.0;
  return rule_a(SOIL_PROFILE_CURVES.E50_CURVE, x, StepRule::MEAN, e50) ? e50 : 0.0;
}

double SOIL_J_AT_DEPTH(double x) {
  double j = 0.0;
  return rule_a(SOIL_PROFILE_CURVES.J_CURVE, x, StepRule::MEAN, j) ? j : 0.0;
}

double SOIL_RQD_AT_DEPTH(double x) { return SOIL_J_AT_DEPTH(x); }

double SOIL_K_DEFAULT_AT_DEPTH(double x) {
  const SoilProfileCurves& p = SOIL_PROFILE_CURVES;
  if (p.PROFILE_POINTS >= 2 && p.PROFILE_DEPTH(1) > x) return 0.0;
  double k = 0.0;
  if (!rule_a(SOIL_LAYER_TABLE.SUBGRADE_K, x, StepRule::MEAN, k)) k = 0.0;
  if (std::fabs(k) > sp(1.0e-4f)) return k;

  // No modulus given here: a default by the strength, in lb/in2 classes.
  double c = 0.0;
  if (!rule_a(p.STRENGTH_CURVE, x, StepRule::LOWER_POINT, c)) {
    warn_strength(x);
    c = 0.0;
  }
  const bool si = GENERAL_OPTIONS.UNITS_SYSTEM == 2;
  if (si) c /= sp(6.895f);
  if (c <= sp(3.47f)) {
    k = 50.0;
  } else if (c <= sp(6.94f)) {
    k = 100.0;
  } else if (c <= sp(13.9f)) {
    k = 500.0;
  } else if (c <= sp(27.8f)) {
    k = 1000.0;
  } else {
    k = 2000.0;
  }
  if (si) k *= sp(271.5f);
  return k;
}

double SOIL_STRENGTH_AT_DEPTH(double x, int& status) {
  double c = 0.0;
  if (rule_a(SOIL_PROFILE_CURVES.STRENGTH_CURVE, x, StepRule::LOWER_POINT, c)) return c;
  warn_strength(x);
  SOIL_STOP_WORDS.note_beyond_x(STATUS_BEYOND_COHESION_CURVE, x);
  status = STATUS_BEYOND_COHESION_CURVE;
  return 0.0;
}

double SOIL_PHI_AT_DEPTH(double x, int& status) {
  double phi = 0.0;
  if (rule_a(SOIL_PROFILE_CURVES.PHI_CURVE, x, StepRule::MEAN, phi)) return phi;
  warn_both(x, true, " IS BEYOND THE EXTENT OF", "THE INPUT PHI CURVE");
  SOIL_STOP_WORDS.note_beyond_x(STATUS_BEYOND_FRICTION_ANGLE_CURVE, x);
  status = STATUS_BEYOND_FRICTION_ANGLE_CURVE;
  return 0.0;
}

double SIDE_FRICTION_AT_DEPTH(double x, int& status) {
  const SoilProfileCurves& p = SOIL_PROFILE_CURVES;
  double fs = 0.0;
  if (rule_b(p.SIDE_FRICTION_CURVE, x, fs)) return fs;
  const int n = p.PROFILE_POINTS;
  PILE_MESSAGES.write_list(RESULTS_FILE, {x, n, n >= 1 ? p.PROFILE_DEPTH(n) : 0.0});
  warn_both(x, false, " IS BEYOND THE EXTENT OF", "THE INPUT MAX. LOAD TRANSFER");
  SOIL_STOP_WORDS.note_beyond_x(STATUS_BEYOND_SIDE_FRICTION_CURVE, x);
  status = STATUS_BEYOND_SIDE_FRICTION_CURVE;
  return 0.0;
}

double TIP_RESISTANCE_AT_DEPTH(double x, int& status) {
  double qt = 0.0;
  if (rule_b(SOIL_PROFILE_CURVES.TIP_RESISTANCE_CURVE, x, qt)) return qt;
  warn_both(x, false, "IS BEYOND THE EXTENT OF", "THE INPUT MAX. LOAD TRANSFER");
  SOIL_STOP_WORDS.note_beyond_x(STATUS_BEYOND_TIP_RESISTANCE_CURVE, x);
  status = STATUS_BEYOND_TIP_RESISTANCE_CURVE;
  return 0.0;
}

double SOIL_PHI_AXIAL_AT_DEPTH(double x, int& status) {
  double phi = 0.0;
  if (rule_b(SOIL_PROFILE_CURVES.PHI_CURVE, x, phi)) return phi;
  warn_both(x, false, "IS BEYOND THE EXTENT OF", "THE INPUT STRENGTH CURVE, BPHI");
  SOIL_STOP_WORDS.note_beyond_x(STATUS_BEYOND_AXIAL_FRICTION_ANGLE_CURVE, x);
  status = STATUS_BEYOND_AXIAL_FRICTION_ANGLE_CURVE;
  return 0.0;
}

double AVG_UNIT_WEIGHT_TO_DEPTH(double x, int& status) {
  const SoilProfileCurves& p = SOIL_PROFILE_CURVES;
  const int n = p.UNIT_WEIGHT_POINTS;
  if (n >= 2) {
    const double x0 = SOIL_LAYER_TABLE.LAYER_TOP(1);
    if (x < x0) return 0.0;
    if (x - x0 < RUN_CONSTANTS.POINT_TOLERANCE) {
      // At the ground surface: the first positive unit weight of the curve.
      for (int k = 1; k <= n; ++k)
        if (p.UNIT_WEIGHT_CURVE(k) > 0.0) return p.UNIT_WEIGHT_CURVE(k);
      return p.UNIT_WEIGHT_CURVE(n);
    }
    double avg = 0.0;
    if (average_below_surface(p.UNIT_WEIGHT_DEPTH, p.UNIT_WEIGHT_CURVE, n, x, avg)) return avg;
  }
  warn_both(x, false, "IS BEYOND THE EXTENT OF", "THE INPUT CURVE FOR UNIT WEIGHT");
  SOIL_STOP_WORDS.note_beyond_x(STATUS_BEYOND_UNIT_WEIGHT_CURVE, x);
  status = STATUS_BEYOND_UNIT_WEIGHT_CURVE;
  return 0.0;
}

double AVG_STRENGTH_TO_DEPTH(double x, int& status) {
  const SoilProfileCurves& p = SOIL_PROFILE_CURVES;
  const int n = p.PROFILE_POINTS;
  if (n >= 2) {
    const double x0 = SOIL_LAYER_TABLE.LAYER_TOP(1);
    if (x < x0) return 0.0;
    if (x - x0 < RUN_CONSTANTS.POINT_TOLERANCE) return SOIL_STRENGTH_AT_DEPTH(x, status);
    double avg = 0.0;
    if (average_below_surface(p.PROFILE_DEPTH, p.STRENGTH_CURVE, n, x, avg)) return avg;
  }
  warn_on(RESULTS_FILE, x, false, "IS BEYOND THE EXTENT OF THE", "INPUT CURVE FOR STRENGTH");
  SOIL_STOP_WORDS.note_beyond_x(STATUS_BEYOND_COHESION_CURVE, x);
  status = STATUS_BEYOND_COHESION_CURVE;
  return 0.0;
}

}  // namespace torva
