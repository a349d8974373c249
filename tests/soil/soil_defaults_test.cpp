// Soil parameter defaults: the strength classes at and on both sides of every
// boundary, in English and SI units, the silt and API-sand moduli, the
// dispatch by soil type code and the two routines the echo's marks use.
// Expected values are the published tables (single-precision values widened
// to double, as the tables list them) and hand calculations.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/constants.h"
#include "soil/soil_defaults.h"

namespace torva {
namespace {

constexpr double kUntouched = -7.0;  // an output value no routine writes

double below(double b) { return std::nextafter(b, -std::numeric_limits<double>::infinity()); }
double above(double b) { return std::nextafter(b, std::numeric_limits<double>::infinity()); }

// The largest angle in radians that the routines turn back (phi x 180 / pi)
// into at most `degrees`: exactly `degrees` where some angle gives it, so that
// a boundary angle is met exactly (30 degrees is not met by any double: the
// angle just below it is the one of the first band).
double radians_for(double degrees) {
  double phi = degrees * PI / 180.0;
  for (int k = 0; k < 64; ++k) phi = below(phi);
  double best = phi;
  for (int k = 0; k < 128; ++k, phi = above(phi))
    if (phi * 180.0 / PI <= degrees) best = phi;
  return best;
}

// The 1-ksf class boundaries u, 2u, 4u and the 500-psf ones w, 2w, 4w, 8w
// (1000/144 and 500/144 lb/in2, 47.88026 and 23.94013 kPa in single precision).
const std::vector<double> kKsfEnglish = {6.94444465637207, 13.88888931274414, 27.77777862548828};
const std::vector<double> kKsfSi = {47.8802604675293, 95.7605209350586, 191.5210418701172};
const std::vector<double> kHalfKsfEnglish = {3.472222328186035, 6.94444465637207, 13.88888931274414,
                                             27.77777862548828};
const std::vector<double> kHalfKsfSi = {23.94013023376465, 47.8802604675293, 95.7605209350586, 191.5210418701172};

// Stiff-clay k by class 1..4: [units 1, 2][static, cyclic].
const double kStiffK[2][2][4] = {
    {{250.0, 500.0, 1000.0, 2000.0}, {100.0, 200.0, 400.0, 800.0}},
    {{67861.78125, 135723.5625, 271447.125, 542894.25}, {27144.7109375, 54289.421875, 108578.84375, 217157.6875}}};
const double kStiffE50[4] = {0.010999999940395355, 0.007000000216066837, 0.004999999888241291, 0.004000000189989805};
const double kE50[5] = {0.019999999552965164, 0.009999999776482582, 0.004999999888241291, 0.004999999888241291,
                        0.004000000189989805};

// Strength values on both sides of and at each boundary, with the class each
// one falls in.
struct ClassPoint {
  double c;
  int cls;
};
std::vector<ClassPoint> class_points(const std::vector<double>& boundaries) {
  std::vector<ClassPoint> points = {{0.0, 1}};
  for (std::size_t k = 0; k < boundaries.size(); ++k) {
    const int upper = static_cast<int>(k) + 2;
    points.push_back({below(boundaries[k]), upper - 1});
    points.push_back({boundaries[k], upper});
    points.push_back({above(boundaries[k]), upper});
  }
  return points;
}

TEST(SoilDefaults, StiffClayModulusAndStrainByOneKsfClass) {
  for (int units : {1, 2}) {
    for (const ClassPoint& p : class_points(units == 1 ? kKsfEnglish : kKsfSi)) {
      for (int flag : {1, 0}) {
        double k = kUntouched;
        DEFAULT_K_STIFF_CLAY(p.c, k, units, flag);
        EXPECT_EQ(k, kStiffK[units - 1][1 - flag][p.cls - 1]) << "units " << units << " c " << p.c << " flag " << flag;
      }
      double e50 = kUntouched;
      DEFAULT_E50_STIFF_CLAY(p.c, e50, units);
      EXPECT_EQ(e50, kStiffE50[p.cls - 1]) << "units " << units << " c " << p.c;
    }
  }
}

TEST(SoilDefaults, StrainByFiveHundredPsfClass) {
  for (int units : {1, 2}) {
    for (const ClassPoint& p : class_points(units == 1 ? kHalfKsfEnglish : kHalfKsfSi)) {
      double e50 = kUntouched;
      DEFAULT_E50(p.c, e50, units);
      EXPECT_EQ(e50, kE50[p.cls - 1]) << "units " << units << " c " << p.c;
      double axial = kUntouched;
      DEFAULT_E50_AXIAL(p.c, axial, units);
      EXPECT_EQ(axial, kE50[p.cls - 1]) << "units " << units << " c " << p.c;
    }
  }
}

TEST(SoilDefaults, ValuesOfTheWorkedExamples) {
  double e50 = kUntouched;
  DEFAULT_E50(20.83, e50, 1);  // 3 ksf: class 4 of the 500-psf table, the value of class 3
  EXPECT_EQ(e50, 0.004999999888241291);
  DEFAULT_E50_STIFF_CLAY(20.83, e50, 1);  // class 3 of the 1-ksf table
  EXPECT_EQ(e50, 0.004999999888241291);
  double k = kUntouched;
  DEFAULT_K_STIFF_CLAY(100.0, k, 2, 1);  // 100 kPa: 95.76 <= c < 191.52
  EXPECT_EQ(k, 271447.125);
  DEFAULT_K_STIFF_CLAY(100.0, k, 2, 0);
  EXPECT_EQ(k, 108578.84375);
}

TEST(SoilDefaults, AnotherUnitsSystemLeavesOutputsAloneButTheFiveHundredPsfStrain) {
  double k = kUntouched;
  DEFAULT_K_STIFF_CLAY(10.0, k, 3, 1);
  EXPECT_EQ(k, kUntouched);
  DEFAULT_K_STIFF_CLAY(10.0, k, 1, 2);  // a flag other than 0 and 1
  EXPECT_EQ(k, kUntouched);
  DEFAULT_K_SILT(0.05, 10.0, 0.5, k, 3, 1);
  EXPECT_EQ(k, kUntouched);
  DEFAULT_K_API_SAND(0.6, 0.05, k, 3);
  EXPECT_EQ(k, kUntouched);
  double e50 = kUntouched;
  DEFAULT_E50_STIFF_CLAY(10.0, e50, 3);
  EXPECT_EQ(e50, kUntouched);
  DEFAULT_E50(10.0, e50, 3);
  EXPECT_EQ(e50, 0.0010000000474974513);
  e50 = kUntouched;
  DEFAULT_E50_AXIAL(10.0, e50, 0);
  EXPECT_EQ(e50, 0.0010000000474974513);
}

TEST(SoilDefaults, SiltModulusIsTheStiffClayModulusPlusASandPart) {
  struct Case {
    int units;
    double gamma, c, degrees;
    double k_static, k_cyclic;
  };
  const std::vector<Case> cases = {
      {1, 0.05, 0.0, 25.0, 250.0 + 25.0, 100.0 + 25.0},
      {1, 0.05, 0.0, 33.0, 250.0 + 90.0, 100.0 + 90.0},
      {1, 0.03, 0.0, 40.0, 250.0 + 125.0, 100.0 + 125.0},
      {1, 0.04500000178813934, 0.0, 33.0, 250.0 + 60.0, 100.0 + 60.0},  // at the threshold: the lower column
      {1, 0.05, 10.0, 30.0, 500.0 + 25.0, 200.0 + 25.0},                 // 30 degrees: still the first band
      {1, 0.03, 10.0, 36.0, 500.0 + 60.0, 200.0 + 60.0},                 // 36 degrees: still the second band
      {2, 13.0, 0.0, 25.0, 67861.78125 + 6786.18017578125, 27144.7109375 + 6786.18017578125},
      {2, 12.225000381469727, 100.0, 40.0, 271447.125 + 33930.8984375, 108578.84375 + 33930.8984375},
  };
  for (const Case& t : cases) {
    const double phi = radians_for(t.degrees);
    double k = kUntouched;
    DEFAULT_K_SILT(t.gamma, t.c, phi, k, t.units, 1);
    EXPECT_EQ(k, t.k_static) << t.units << " " << t.degrees;
    DEFAULT_K_SILT(t.gamma, t.c, phi, k, t.units, 0);
    EXPECT_EQ(k, t.k_cyclic) << t.units << " " << t.degrees;
  }
}

TEST(SoilDefaults, ApiSandModulusByFrictionAngleAndWaterTable) {
  // The published rule: below 27.6423 degrees a line, up to 45 degrees a cubic
  // (below the water table, unit weight at most 0.045 lb/in3 or 12.225 kN/m3)
  // or a quadratic (above it), then a constant; SI values 271.44714 times the
  // English ones. Expected values from the formulas with the single-precision
  // coefficients.
  const double b = 27.64229965209961;  // 27.6423 in single precision
  struct Case {
    double degrees;
    double below_water, above_water;  // English
  };
  const std::vector<Case> cases = {
      {20.0, 7.384860306615976, 7.384904467309563},
      {below(b), 10.206726074218748, 10.206787109374998},
      {b, 10.2067773019769, 10.206779509588557},
      {35.0, 85.6161468680948, 142.5270034968853},
      {45.0, 228.76559343375266, 394.71300145983696},
      {above(45.0), 228.76556396484375, 394.7129821777344},
  };
  for (const Case& t : cases) {
    const double phi = radians_for(t.degrees);
    double k = kUntouched;
    DEFAULT_K_API_SAND(phi, 0.04500000178813934, k, 1);  // exactly at the threshold: below the water table
    EXPECT_NEAR(k, t.below_water, 1e-12 * t.below_water) << t.degrees;
    DEFAULT_K_API_SAND(phi, above(0.04500000178813934), k, 1);
    EXPECT_NEAR(k, t.above_water, 1e-12 * t.above_water) << t.degrees;
    DEFAULT_K_API_SAND_ECHO(phi, 0.04, k, 1);
    EXPECT_NEAR(k, t.below_water, 1e-12 * t.below_water) << t.degrees;
    if (t.degrees <= 45.0) {
      DEFAULT_K_API_SAND(phi, 12.225000381469727, k, 2);
      EXPECT_NEAR(k, 271.447143554688 * t.below_water, 1e-9 * k) << t.degrees;
      DEFAULT_K_API_SAND(phi, 15.0, k, 2);
      EXPECT_NEAR(k, 271.447143554688 * t.above_water, 1e-9 * k) << t.degrees;
    }
  }
  double k = kUntouched;
  DEFAULT_K_API_SAND(radians_for(50.0), 10.0, k, 2);
  EXPECT_EQ(k, 62097.7578125);
  DEFAULT_K_API_SAND(radians_for(50.0), 13.0, k, 2);
  EXPECT_EQ(k, 107143.7109375);
  // The worked values of 35 degrees: about 142.527 above the water table, 85.616 below.
  DEFAULT_K_API_SAND(radians_for(35.0), 0.05, k, 1);
  EXPECT_NEAR(k, 142.527, 5e-4);
  DEFAULT_K_API_SAND(radians_for(35.0), 0.045, k, 1);
  EXPECT_NEAR(k, 85.616, 5e-4);
}

TEST(SoilDefaults, StrainBySoilTypeCode) {
  // c = 10 lb/in2: 500-psf class 3 (0.005), 1-ksf class 2 (stiff clay 0.007).
  struct Case {
    int code;
    int units;
    double expected;
  };
  const std::vector<Case> cases = {
      {1, 1, 0.004999999888241291},  {7, 1, 0.004999999888241291},  {13, 1, 0.004999999888241291},
      {14, 1, 0.004999999888241291}, {2, 1, 0.007000000216066837},  {3, 1, 0.007000000216066837},
      {10, 1, 0.007000000216066837}, {4, 1, kUntouched},            {5, 1, kUntouched},
      {6, 1, kUntouched},            {8, 1, kUntouched},            {9, 1, kUntouched},
      {11, 1, kUntouched},           {12, 1, kUntouched},           {0, 1, kUntouched},
      {15, 1, kUntouched},           {1, 3, 0.0010000000474974513}, {2, 3, kUntouched},
  };
  for (const Case& t : cases) {
    double e50 = kUntouched;
    DEFAULT_E50_BY_SOIL_TYPE(10.0, e50, t.code, t.units);
    EXPECT_EQ(e50, t.expected) << "code " << t.code << " units " << t.units;
  }
}

TEST(SoilDefaults, EchoStrainMarksEveryNonPositiveInput) {
  struct Case {
    double input;
    int code;
    double shown;
    int estimated;
  };
  const std::vector<Case> cases = {
      {0.01, 1, 0.01, 0},
      {0.0, 1, 0.004999999888241291, 1},
      {-1.0, 2, 0.007000000216066837, 1},
      {0.0, 4, 0.0, 1},  // sand has no rule: the input, still marked
      {0.0, 9, 0.0, 1},
  };
  for (const Case& t : cases) {
    double e50 = kUntouched;
    int estimated = -1;
    LAYER_E50_OR_DEFAULT(10.0, t.input, e50, 1, t.code, estimated);
    EXPECT_EQ(e50, t.shown) << t.code;
    EXPECT_EQ(estimated, t.estimated) << t.code;
  }
}

TEST(SoilDefaults, EchoModulusStaticAndCyclicBySoilType) {
  struct Case {
    int code;
    int units;
    double c, degrees, gamma, input;
    double k_static, k_cyclic;
    int estimated, two_values;
  };
  const std::vector<Case> cases = {
      {2, 1, 10.0, 0.0, 0.05, 100.0, 100.0, 100.0, 0, 0},  // given: kept
      {1, 1, 10.0, 0.0, 0.05, 0.0, 0.0, 0.0, 1, 0},        // soft clay: no rule
      {2, 1, 10.0, 0.0, 0.05, 0.0, 500.0, 200.0, 1, 1},
      {10, 1, 0.0, 0.0, 0.05, 0.0, 250.0, 100.0, 1, 1},
      {14, 2, 100.0, 0.0, 10.0, -5.0, 271447.125, 108578.84375, 1, 1},
      {7, 1, 0.0, 25.0, 0.05, 0.0, 275.0, 125.0, 1, 1},
      {4, 1, 0.0, 35.0, 0.05, 0.0, 142.5270034968853, 0.0, 1, 0},  // sand: one value, cyclic keeps the input
      {8, 1, 0.0, 35.0, 0.03, -1.0, 85.6161468680948, -1.0, 1, 0},
      {2, 3, 10.0, 0.0, 0.05, 0.0, 0.0, 0.0, 1, 1},  // no table entry: the input
  };
  for (const Case& t : cases) {
    double ks = kUntouched, kc = kUntouched;
    int estimated = -1, two = -1;
    LAYER_K_OR_DEFAULT(t.c, radians_for(t.degrees), t.gamma, t.input, ks, kc, t.units, t.code, estimated, two);
    EXPECT_NEAR(ks, t.k_static, 1e-12 * std::fabs(t.k_static)) << t.code;
    EXPECT_EQ(kc, t.k_cyclic) << t.code;
    EXPECT_EQ(estimated, t.estimated) << t.code;
    EXPECT_EQ(two, t.two_values) << t.code;
  }
}

}  // namespace
}  // namespace torva
