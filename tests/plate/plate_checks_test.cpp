// The location of points in the mesh for any element orientation, and the
// mesh checks' refusal of points that lie in no element.
#include <gtest/gtest.h>

#include "plate/plate_checks.h"
#include "plate_test_models.h"

namespace torva::plate {
namespace {

// An 8-node element whose xi axis runs along y (dx/dxi = 0 everywhere): its
// corners turned by one place, (a, 0), (a, b), (0, b), (0, 0).
TEST(PlatePointLocation, AnyElementOrientation) {
  const double a = 4.0, b = 2.0;
  PlateModel m;
  build_rect_mesh(m, 8, 1, 1, a, b, testing::steel_plate(), 2);
  const int order[8] = {2, 3, 4, 1, 6, 7, 8, 5};
  PlateTable<int> turned;
  turned.resize(8);
  for (int i = 0; i < 8; ++i) turned(i + 1) = m.lnods(order[i]);
  m.lnods = turned;
  std::vector<PointEntry> points = {{0.3 * a, 0.8 * b, 0, 0, 0, {}}, {a, b, 0, 0, 0, {}}, {a + 0.1, b, 0, 0, 0, {}}};
  LOCATE_POINT_IN_MESH(m, points);
  EXPECT_EQ(points[0].element, 1);
  // y = b (xi + 1) / 2 and x = a (1 - eta) / 2.
  EXPECT_NEAR(points[0].xi, 0.6, 1e-12);
  EXPECT_NEAR(points[0].eta, 0.4, 1e-12);
  EXPECT_EQ(points[1].element, 1);  // a corner: (1, -1)
  EXPECT_NEAR(points[1].xi, 1.0, 1e-12);
  EXPECT_NEAR(points[1].eta, -1.0, 1e-12);
  EXPECT_EQ(points[2].element, 0);  // outside
}

TEST(PlatePointLocation, APointOutsideTheMeshIsRefused) {
  PlateModel m;
  build_rect_mesh(m, 4, 2, 2, 2.0, 2.0, testing::steel_plate(), 2);
  m.conc_loads.push_back({2.5, 1.0, 0, 0, 0, {0, 0, 1.0, 0, 0, 0}});
  testing::one_step(m);
  int status = 0;
  std::string detail;
  prepare_plate_model(m, status, detail);
  EXPECT_EQ(status, STATUS_PLATE_MODEL_RANGE);
  EXPECT_NE(detail.find("concentrated load 1"), std::string::npos) << detail;
}

}  // namespace
}  // namespace torva::plate
