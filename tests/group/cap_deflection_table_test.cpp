// The deflection table of a flexible cap: every node's row, then the largest
// and the smallest deflection with the node that carries it and the
// difference between them. Where several nodes share the extreme value (a
// cap symmetric about its load), the table names the first of them in node
// order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/unit_table.h"
#include "group/cap_tables.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/unit_labels.h"
#include "support/test_support.h"

namespace torva {
namespace {

class CapDeflectionTable : public ::testing::Test {
 protected:
  void SetUp() override {
    clear_input_model();
    GENERAL_OPTIONS.UNITS_SYSTEM = 2;
    SET_UNIT_LABELS(2, 0);
  }
  void TearDown() override {
    UNIT_TABLE.close_all();
    clear_input_model();
  }
  // The lines of the results file after writing the table of `nodes`.
  std::vector<std::string> written(const std::vector<CapNodeDeflection>& nodes) {
    EXPECT_TRUE(UNIT_TABLE.open_write(RESULTS_FILE, "results.txt"));
    EXPECT_TRUE(UNIT_TABLE.open_write(RESULTS_PLOT_FILE, "plot.txt"));
    WRITE_CAP_DEFLECTION_TABLE(nodes);
    UNIT_TABLE.close_all();
    return torva_test::read_lines(dir_.path() / "results.txt");
  }
  static std::string line_with(const std::vector<std::string>& lines, const std::string& what) {
    for (const std::string& l : lines)
      if (l.find(what) != std::string::npos) return l;
    return "";
  }

 private:
  torva_test::ScratchDir dir_;
};

TEST_F(CapDeflectionTable, TiesGoToTheFirstNode) {
  struct Case {
    const char* what;
    std::vector<double> deflections;  // of nodes 1, 2, ... at Y = node, Z = -node
    int largest_node, smallest_node;
    double difference;
  };
  const Case cases[] = {
      {"no tie", {0.01, 0.04, -0.02, 0.0}, 2, 3, 0.06},
      {"tie for the largest", {0.01, 0.04, 0.04, 0.04, -0.02}, 2, 5, 0.06},
      {"tie for the smallest", {-0.02, 0.03, -0.02, 0.01}, 2, 1, 0.05},
      {"both tied, the first node each", {0.05, -0.01, -0.01, 0.05}, 1, 2, 0.06},
      {"a flat cap: every node tied", {0.02, 0.02, 0.02}, 1, 1, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<CapNodeDeflection> nodes;
    for (std::size_t k = 0; k < c.deflections.size(); ++k) {
      CapNodeDeflection n;
      n.y = static_cast<double>(k + 1);
      n.z = -static_cast<double>(k + 1);
      n.deflection = c.deflections[k];
      nodes.push_back(n);
    }
    const std::vector<std::string> r = written(nodes);
    const std::string largest = line_with(r, "LARGEST  DEFLECTION");
    const std::string smallest = line_with(r, "SMALLEST DEFLECTION");
    const std::string difference = line_with(r, "DIFFERENCE,");
    ASSERT_FALSE(largest.empty());
    ASSERT_FALSE(smallest.empty());
    ASSERT_FALSE(difference.empty());
    const std::vector<double> l = torva_test::numbers_in(largest);
    const std::vector<double> s = torva_test::numbers_in(smallest);
    ASSERT_EQ(l.size(), 4u) << largest;
    ASSERT_EQ(s.size(), 4u) << smallest;
    const double top = c.deflections[static_cast<std::size_t>(c.largest_node - 1)];
    const double bottom = c.deflections[static_cast<std::size_t>(c.smallest_node - 1)];
    EXPECT_NEAR(l[0], top, 1.0e-12) << largest;
    EXPECT_EQ(l[1], c.largest_node) << largest;
    EXPECT_EQ(l[2], c.largest_node) << largest;    // Y of the node
    EXPECT_EQ(l[3], -c.largest_node) << largest;   // Z of the node
    EXPECT_NEAR(s[0], bottom, 1.0e-12) << smallest;
    EXPECT_EQ(s[1], c.smallest_node) << smallest;
    EXPECT_EQ(s[2], c.smallest_node) << smallest;
    EXPECT_EQ(s[3], -c.smallest_node) << smallest;
    EXPECT_NEAR(torva_test::numbers_in(difference).at(0), c.difference, 1.0e-12) << difference;
  }
}

}  // namespace
}  // namespace torva
