// The built-in t-z and q-w shapes against the published normalised curves,
// point by point (the expected ratios are typed in here from the curves, not
// taken from the code), their units, the driven-sand hyperbola and its
// stiffness bands, the driven-clay tip curve, and the selection of a shape by
// pile type and soil type code.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "axial/load_transfer_shapes.h"
#include "model/input_model.h"

namespace torva {
namespace {

// Single-precision literals are widened, so a ratio agrees with its double
// value to about 1.0E-7 of itself.
constexpr double kRel = 2.0e-7;

// The tolerance scales with the expected ratio, so an expected 2.4 allows 4.8E-7 of error. The
// added 1.0E-15 keeps a first point of exactly 0 from being tested with no tolerance at all.
void expect_near_rel(double actual, double expected, const char* what, int point) {
  EXPECT_NEAR(actual, expected, kRel * std::fabs(expected) + 1.0e-15) << what << " point " << point;
}

// Both lists hold the ten points of a curve in the same order, and the loop reads them by point
// number. The builder takes the slot by reference, so callers need a variable and cannot pass a
// literal.
struct RatioShape {
  const char* name;
  void (*build)(int&, double, TzTable&, TzTable&, TzList&);
  std::vector<double> z_over_d;
  std::vector<double> t_over_tmax;
};

// Each test starts in units system 1, and the teardown clears the options, so a test may switch
// systems without restoring them. The tables belong to the fixture: within one test a reused slot
// still holds the values of the previous build.
class Shapes : public ::testing::Test {
 protected:
  void SetUp() override { GENERAL_OPTIONS.UNITS_SYSTEM = 1; }
  void TearDown() override { GENERAL_OPTIONS.clear(); }
  TzTable t, z;
  TzList tmax, phi;
};

TEST_F(Shapes, TzShapesInZOverDFollowThePublishedCurvesAndLeaveTheOtherPointsAlone) {
  const std::vector<RatioShape> shapes = {
      {"drilled sand", TZ_DRILLED_SAND,
       {0, 0.001, 0.002, 0.003, 0.005, 0.006, 0.008, 0.012, 0.016, 0.1},
       {0, 0.335, 0.58, 0.72, 0.86, 0.91, 0.95, 0.965, 0.96, 0.95}},
      {"drilled clay", TZ_DRILLED_CLAY,
       {0, 0.001, 0.002, 0.003, 0.005, 0.006, 0.008, 0.012, 0.016, 0.1},
       {0, 0.51, 0.72, 0.9, 0.925, 0.945, 0.955, 0.925, 0.9, 0.835}},
      {"API clay", TZ_API_CLAY,
       {0, 0.0016, 0.0031, 0.0057, 0.008, 0.01, 0.02, 0.03, 0.05, 0.1},
       {0, 0.3, 0.5, 0.75, 0.9, 1.0, 0.8, 0.8, 0.8, 0.8}},
  };
  const double d = 24.0;
  for (const RatioShape& s : shapes) {
    for (int units : {1, 2}) {  // the ratios do not depend on the units system
      GENERAL_OPTIONS.UNITS_SYSTEM = units;
      int k = 7;
      // No shape gives a negative value here, so -1 marks what a builder left untouched: the
      // points after the tenth, and the neighbouring slot 6.
      t.fill(-1.0);
      z.fill(-1.0);
      tmax(k) = 3.5;
      s.build(k, d, t, z, tmax);
      for (int j = 1; j <= 10; ++j) {
        expect_near_rel(z(j, k), s.z_over_d[j - 1] * d, s.name, j);
        expect_near_rel(t(j, k), s.t_over_tmax[j - 1] * 3.5, s.name, j);
      }
      EXPECT_EQ(t(11, k), -1.0) << s.name;
      EXPECT_EQ(z(50, k), -1.0) << s.name;
      EXPECT_EQ(t(1, k - 1), -1.0) << s.name << ": another slot";
      EXPECT_EQ(tmax(k), 3.5);
    }
  }
  int k = 1;
  // In double precision 0.1 * 3 is slightly above 0.3, so a tmax passed through single precision
  // on its way to the peak would fail the exact comparison below.
  tmax(k) = 0.1 * 3;  // a value that a ratio of 1.0 must give back exactly
  TZ_API_CLAY(k, d, t, z, tmax);
  EXPECT_EQ(t(6, k), tmax(k));
}

TEST_F(Shapes, DrivenClayIsInInchesAndInMetresOutsideEnglishUnits) {
  const double inches[] = {0, 0.01, 0.02, 0.04, 0.06, 0.08, 0.12, 0.16, 0.5, 10.0};
  const double ratio[] = {0, 0.18, 0.38, 0.79, 0.97, 1.0, 0.97, 0.93, 0.93, 0.93};
  for (int units : {1, 2, 3}) {
    // Only system 1 keeps inches; 2 and 3 both give metres, so the last movement of 10 in becomes
    // 0.254. The t values stay the same ratios of tmax in all three.
    GENERAL_OPTIONS.UNITS_SYSTEM = units;
    int k = 2;
    tmax(k) = 0.7;
    TZ_DRIVEN_CLAY(k, t, z, tmax);
    for (int j = 1; j <= 10; ++j) {
      expect_near_rel(z(j, k), units == 1 ? inches[j - 1] : inches[j - 1] * 0.0254, "driven clay z", j);
      expect_near_rel(t(j, k), ratio[j - 1] * 0.7, "driven clay t", j);
    }
    EXPECT_EQ(t(6, k), tmax(k)) << "the peak is exactly tmax";
  }
  // The SI movement is the product of the two single-precision literals.
  GENERAL_OPTIONS.UNITS_SYSTEM = 2;
  int k = 2;
  TZ_DRIVEN_CLAY(k, t, z, tmax);
  // This lies about 3.4E-8 of itself below 2.54E-4. The relative tolerance used above would accept
  // either value, but this comparison tells them apart.
  EXPECT_DOUBLE_EQ(z(2, k), 0.00025399999125301845);
}

// The driven-sand hyperbola in lb/in2 for the initial stiffness e (lb/ft2 per inch).
double hyperbola(double z_in, double tmax, double e) { return z_in / (z_in / tmax + 144.0 / e); }

TEST_F(Shapes, DrivenSandHyperbolaTakesItsStiffnessFromTheFrictionAngleBands) {
  const double moves[] = {0, 0.01, 0.02, 0.04, 0.06, 0.08, 0.12, 0.16, 0.5, 2.5};
  struct Band {
    double phi, e;
  };
  // The stiffness is 6000 up to 28 degrees, climbs by 1333.3 per degree to 31, is 10000 to 32,
  // climbs again to 34, is 14000 at 34.5 and 35, and climbs once more to 38. The upper ends 31, 34
  // and 38 belong to the slopes: 34 gives 10000 + 2 * 1333.3 = 12666.6, while 34.5 already gives
  // 14000.
  const Band bands[] = {{25, 6000},           {28, 6000},           {29.5, 6000 + 1333.3 * 1.5},
                        {31, 6000 + 3999.9},  {31.5, 10000},        {32, 10000},
                        {34, 12666.6},        {34.5, 14000},        {35, 14000},
                        {36, 14000 + 1333.3}, {38, 14000 + 3999.9}, {38.1, 18000}};
  for (const Band& b : bands) {
    int k = 3;
    tmax(k) = 2.0;
    phi(k) = b.phi;
    TZ_DRIVEN_SAND(k, t, z, tmax, phi);
    EXPECT_EQ(t(1, k), 0.0);
    EXPECT_EQ(z(1, k), 0.0);
    // Point 1 is checked exactly above, because a tolerance proportional to t is 0 there. For 25
    // degrees the point at 0.5 in is 0.5 / (0.5 / 2 + 144 / 6000), about 1.82, still below the
    // tmax of 2.
    for (int j = 2; j <= 10; ++j) {
      EXPECT_NEAR(z(j, k), moves[j - 1], 1e-7 * moves[j - 1]);
      EXPECT_NEAR(t(j, k), hyperbola(moves[j - 1], 2.0, b.e), 1e-6 * t(j, k)) << "phi " << b.phi << " point " << j;
    }
    EXPECT_EQ(tmax(k), 2.0);
  }
}

TEST_F(Shapes, DrivenSandRaisesAZeroTmaxAndConvertsToSi) {
  int k = 4;
  tmax(k) = 0.0;
  phi(k) = 30.0;
  TZ_DRIVEN_SAND(k, t, z, tmax, phi);
  // The hyperbola divides by tmax, so a zero is raised before use. The caller's entry changes too,
  // which is why the SI case below sets tmax again.
  EXPECT_NEAR(tmax(k), 0.001, 1e-10) << "written back";
  EXPECT_NEAR(t(10, k), hyperbola(2.5, 0.001, 6000 + 2 * 1333.3), 1e-6 * t(10, k));

  // SI: kPa in and out, the hyperbola in lb/ft2 (20.88 per kPa), movements in metres.
  GENERAL_OPTIONS.UNITS_SYSTEM = 2;
  tmax(k) = 50.0;
  phi(k) = 34.5;
  TZ_DRIVEN_SAND(k, t, z, tmax, phi);
  EXPECT_NEAR(z(10, k), 0.0635, 1e-8);
  EXPECT_NEAR(tmax(k), 50.0, 1e-12);
  for (int j : {2, 5, 10}) {
    const double z_in = z(j, k) / 0.0254;
    // With 50 kPa the limit is 1044 lb/ft2. At 2.5 in the hyperbola gives about 1014 lb/ft2, or
    // 48.6 kPa. The factor 144 is absent because the stress stays in lb/ft2 until the division by
    // 20.88.
    const double psf = z_in / (z_in / (50.0 * 20.88) + 1.0 / 14000.0);
    EXPECT_NEAR(t(j, k), psf / 20.88, 1e-5 * t(j, k)) << j;
  }
}

TEST_F(Shapes, QwShapesInWOverDFollowThePublishedCurves) {
  struct QwRatios {
    const char* name;
    void (*build)(double, double, QwCurve&);
    std::vector<double> w_over_d, q_over_qmax;
  };
  const std::vector<double> drilled_w = {0, 0.005, 0.01, 0.015, 0.025, 0.03, 0.04, 0.05, 0.07, 0.1};
  const std::vector<QwRatios> shapes = {
      {"drilled sand", QW_DRILLED_SAND, drilled_w, {0, 0.175, 0.345, 0.485, 0.65, 0.73, 0.88, 1.015, 1.195, 1.46}},
      {"drilled clay", QW_DRILLED_CLAY, drilled_w, {0, 0.395, 0.56, 0.7, 0.865, 0.9, 0.95, 0.97, 0.98, 0.99}},
      {"API", QW_API, {0, 0.002, 0.013, 0.042, 0.073, 0.1, 0.12, 0.15, 0.18, 0.2},
       {0, 0.25, 0.5, 0.75, 0.9, 1, 1, 1, 1, 1}},
  };
  for (const QwRatios& s : shapes) {
    QwCurve c;
    // The arguments are Qmax and D. Drilled sand passes Qmax at 0.05 D and ends at W = 3.6 with Q
    // = 7300, so Qmax is no upper bound for that shape.
    s.build(5000.0, 36.0, c);
    for (int j = 1; j <= 10; ++j) {
      expect_near_rel(c.W(j), s.w_over_d[j - 1] * 36.0, s.name, j);
      expect_near_rel(c.Q(j), s.q_over_qmax[j - 1] * 5000.0, s.name, j);
    }
  }
}

TEST_F(Shapes, DrivenSandTipFollowsAPowerOfTheMovementOverFivePercentOfD) {
  const double w0[] = {0, 1.0e-4, 0.005, 0.01, 0.05, 0.1, 0.2, 0.4, 0.8, 5.0};
  struct Exponent {
    double phi, n;
  };
  // The angles sample each exponent: 0.5 at 25 and 31 degrees, 0.333 at 35 and 38, 0.25 at 40.
  // With 0.5, a movement of 0.2 in is four times 0.05 D and carries 2000, twice Qmax.
  for (const Exponent& e : {Exponent{25, 0.5}, Exponent{31, 0.5}, Exponent{35, 0.333}, Exponent{38, 0.333},
                            Exponent{40, 0.25}}) {
    QwCurve c;
    QW_DRIVEN_SAND(1000.0, 1.0, e.phi, c);  // 0.05 D = 0.05 in, the fifth template point
    EXPECT_EQ(c.Q(1), 0.0);
    for (int j = 2; j <= 10; ++j) {
      EXPECT_NEAR(c.W(j), w0[j - 1], 1e-7 * w0[j - 1]);
      EXPECT_NEAR(c.Q(j), 1000.0 * std::pow(w0[j - 1] / 0.05, e.n), 2e-6 * c.Q(j)) << e.phi << " " << j;
    }
    EXPECT_NEAR(c.Q(5), 1000.0, 1e-9) << "Qmax at 0.05 D whatever the exponent";
  }
  QwCurve c;
  QW_DRIVEN_SAND(1000.0, 12.0, 30.0, c);
  EXPECT_NEAR(c.Q(10), 1000.0 * std::sqrt(5.0 / 0.6), 1e-4) << "not limited to Qmax";
  GENERAL_OPTIONS.UNITS_SYSTEM = 2;
  QW_DRIVEN_SAND(1000.0, 0.3, 30.0, c);
  EXPECT_NEAR(c.W(10), 0.127, 1e-8);
  EXPECT_NEAR(c.Q(10), 1000.0 * std::sqrt(0.127 / 0.015), 1e-4);
}

TEST_F(Shapes, DrivenClayTipRisesWithTheRootOfTheMovementToEightDE50) {
  const double d = 20.0, e50 = 0.01, qmax = 900.0;  // D e50 = 0.2
  QwCurve c;
  QW_DRIVEN_CLAY(qmax, d, e50, c);
  // The curve is 0.5 Qmax (W / (2 D e50))^0.5, so half of Qmax comes at W = 0.4 and all of it at 8
  // D e50 = 1.6. Point 8, at 1.4, still carries only about 842 of the 900.
  const double h = 0.5 * qmax / std::sqrt(2 * d * e50);
  EXPECT_EQ(c.W(1), 0.0);
  EXPECT_EQ(c.Q(1), 0.0);
  for (int j = 2; j <= 8; ++j) {
    EXPECT_NEAR(c.W(j), (j - 1) * d * e50, 1e-12) << j;
    EXPECT_NEAR(c.Q(j), h * std::sqrt((j - 1) * d * e50), 1e-9) << j;
  }
  EXPECT_NEAR(c.W(9), 8 * d * e50, 1e-12);
  EXPECT_NEAR(c.Q(8), qmax * std::sqrt(7.0 / 8.0), 1e-9);
  EXPECT_EQ(c.Q(9), qmax);
  EXPECT_NEAR(c.W(10), 80 * d * e50, 1e-11);
  EXPECT_EQ(c.Q(10), qmax);
}

TEST_F(Shapes, ReadingACurveInterpolatesAndHoldsItsEnds) {
  int k = 1;
  tmax(k) = 10.0;
  TZ_DRILLED_CLAY(k, 100.0, t, z, tmax);  // z = 0, 0.1, 0.2, ...; t = 0, 5.1, 7.2, ...
  EXPECT_NEAR(tz_value_at(t, z, k, 0.05), 2.55, 1e-6);
  EXPECT_NEAR(tz_value_at(t, z, k, 0.15), 6.15, 1e-6);
  EXPECT_NEAR(tz_value_at(t, z, k, 0.2), 7.2, 1e-6);
  EXPECT_NEAR(tz_value_at(t, z, k, 50.0), 8.35, 1e-6) << "beyond the last point: its value";
  EXPECT_EQ(tz_value_at(t, z, k, 0.0), 0.0);

  QwCurve c;
  QW_DRILLED_CLAY(1000.0, 100.0, c);  // w = 0, 0.5, 1.0, ..., 10
  EXPECT_NEAR(qw_force_at(c, 0.25), 197.5, 1e-4);
  EXPECT_NEAR(qw_force_at(c, 10.0), 990.0, 1e-4);
  // The last segment climbs from 980 at 7 to 990 at 10, so 3 further gives 1000. A t-z curve read
  // past its end keeps its last value instead.
  EXPECT_NEAR(qw_force_at(c, 13.0), 990.0 + 10.0 * 3.0 / 3.0, 1e-4) << "beyond: the last segment extended";
}

TEST_F(Shapes, SelectionByPileTypeAndSoilTypeCode) {
  using T = TzShape;
  struct Case {
    int pile_type, code;
    double phi;
    TzShape tz;
  };
  // For code 5 the friction angle decides the shape of a drilled shaft: 30 gives sand, while 0.5
  // and exactly 1.0 give clay. The driven pile with code 5 takes the API clay shape, and code 12
  // on a drilled shaft stays clay even at 30 degrees.
  const Case cases[] = {
      {1, 4, 30, T::DRIVEN_SAND},  {2, 4, 30, T::DRILLED_SAND},  {1, 7, 30, T::DRIVEN_SAND},
      {2, 8, 30, T::DRILLED_SAND}, {1, 1, 0, T::DRIVEN_CLAY},    {2, 1, 0, T::DRILLED_CLAY},
      {1, 0, 0, T::DRIVEN_CLAY},   {1, 6, 0, T::DRIVEN_CLAY},    {2, 9, 0, T::DRILLED_CLAY},
      {1, 11, 0, T::DRIVEN_CLAY},  {2, 14, 0, T::DRILLED_CLAY},  {1, 5, 30, T::API_CLAY},
      {2, 5, 30, T::DRILLED_SAND}, {2, 5, 0.5, T::DRILLED_CLAY}, {2, 5, 1.0, T::DRILLED_CLAY},
      {1, 12, 0, T::API_CLAY},     {2, 12, 30, T::DRILLED_CLAY}, {1, 15, 0, T::NONE},
      {2, 15, 0, T::NONE},         {3, 1, 0, T::NONE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(select_tz_shape(c.pile_type, c.code, c.phi), c.tz) << c.pile_type << "/" << c.code << "/" << c.phi;
  }

  using Q = QwShape;
  struct TipCase {
    int pile_type, code;
    QwShape qw;
  };
  // The tip is chosen without a friction angle and can differ from the side: code 12 on a driven
  // pile pairs an API clay side with a driven-sand tip. The unlisted code -1 falls to driven clay,
  // whereas pile type 0 gets no shape.
  const TipCase tips[] = {
      {1, 4, Q::DRIVEN_SAND},  {2, 4, Q::DRILLED_SAND},  {1, 9, Q::DRIVEN_SAND},   {1, 12, Q::DRIVEN_SAND},
      {2, 16, Q::DRILLED_SAND}, {1, 5, Q::API},          {2, 5, Q::DRILLED_CLAY},  {1, 1, Q::DRIVEN_CLAY},
      {1, 6, Q::DRIVEN_CLAY},  {1, 10, Q::DRIVEN_CLAY},  {2, 13, Q::DRILLED_CLAY}, {1, -1, Q::DRIVEN_CLAY},
      {0, 1, Q::NONE},
  };
  for (const TipCase& c : tips) EXPECT_EQ(select_qw_shape(c.pile_type, c.code), c.qw) << c.pile_type << "/" << c.code;
}

}  // namespace
}  // namespace torva
