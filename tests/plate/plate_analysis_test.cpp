// The plate analysis through its entry: a membrane strip read from a model
// file (nodes out of order), solved in two load steps, against the closed
// form u = P a / (E t b); its echo, step, log and trace files; and the
// refusals of faulty models, each with its status and the line it names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/unit_table.h"
#include "plate/plate_analysis.h"
#include "plate/plate_files.h"
#include "support/test_support.h"
#include "torva/run_status.h"

namespace torva::plate {
namespace {

using torva_test::read_file;
using torva_test::read_lines;
using torva_test::ScratchDir;
using torva_test::write_file;

void write_names(const std::string& model = "strip.plate") {
  write_file("plate.names", "not used\n" + model + "\nplate.echo\nplate.step\nplate.log\n");
}

int run_plate(std::string& detail) { return RUN_CAP_PLATE_ANALYSIS("plate.names", nullptr, detail); }

TEST(PlateAnalysis, StripPulledAtItsEndInTwoSteps) {
  ScratchDir dir;
  write_file("strip.plate", torva_test::fixture_text("plate/strip.plate"));
  write_names();
  std::string detail;
  ASSERT_EQ(run_plate(detail), 0) << detail;
  // u = P a / (E t b) = 100 x 2 / (1E6 x 0.1 x 1) at the end, half at the middle.
  const auto step = read_lines("plate.step");
  ASSERT_EQ(step.size(), 3u + 2u * 7u + 1u);
  EXPECT_EQ(step[0], "STEP_DATA");
  EXPECT_EQ(step[1], "14");
  EXPECT_EQ(step[3], "STEP       1");
  EXPECT_EQ(step[10], "STEP       2");
  EXPECT_EQ(step.back(), "END_STEP_DATA");
  for (int s = 1; s <= 2; ++s)
    for (int n = 1; n <= 6; ++n) {
      const auto v = torva_test::numbers_in(step[static_cast<std::size_t>(3 + (s - 1) * 7 + n)]);
      ASSERT_EQ(v.size(), 15u);
      EXPECT_EQ(v[0], n);
      const double x = (n - 1) % 3;  // nodes 1-3 at x = 0, 1, 2, nodes 4-6 above them
      EXPECT_NEAR(v[1], 0.5 * s * 2.0E-3 * x / 2.0, 1e-9) << "step " << s << " node " << n;
      EXPECT_NEAR(v[7], 0.5 * s * 100.0 / 0.1, 1e-3) << "SXX";  // P / (t b)
    }
  const std::string echo = read_file("plate.echo");
  EXPECT_NE(echo.find("STRIP PULLED AT ITS END"), std::string::npos);
  EXPECT_NE(echo.find(" NPOIN =   6     NELEM =   2     NVFIX =   2"), std::string::npos);
  EXPECT_NE(echo.find(" MAXIMUM FRONTWIDTH ENCOUNTERED =   24"), std::string::npos);
  // The reactions of the held end: -P/2 at nodes 1 and 4 in the last step.
  EXPECT_NE(echo.find("         1 -0.500000E+02"), std::string::npos) << echo;
  EXPECT_NE(echo.find("   STEP =    2   TIME =    1.0000"), std::string::npos);
  EXPECT_NE(echo.find(" PLATE ANALYSIS COMPLETED"), std::string::npos);
  // The largest and the smallest SIGMA_XX of the uniform field: P / (t b).
  EXPECT_NE(echo.find("MAXIMUM STRESSES"), std::string::npos);
  EXPECT_NE(echo.find("          STRESS           0.10000E+04"), std::string::npos);
  const std::string log = read_file("plate.log");
  EXPECT_NE(log.find("STEP     2   TCUR   =    1.0000  DT =     0.5000"), std::string::npos) << log;
  EXPECT_NE(log.find("ITER =    2 ERR1 ="), std::string::npos);
  // The trace: after every solution the increment, the step's displacement
  // and the total of every node; the last total is the closed form.
  const auto trace = read_lines("plate.log.trace");
  std::size_t last_total = 0;
  for (std::size_t k = 0; k < trace.size(); ++k)
    if (trace[k] == " ASDIS + TSDIS") last_total = k;
  ASSERT_GT(last_total, 0u);
  ASSERT_LT(last_total + 6, trace.size());
  EXPECT_EQ(trace[last_total + 3].substr(0, 18), "    3  0.20000E-02");
  EXPECT_EQ(trace[last_total + 5].substr(0, 18), "    5  0.10000E-02");
}

TEST(PlateAnalysis, FaultyModelsAreRefusedNamingTheRecord) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> edits;  // line (1-based) and its new text; line 0: drop the last line
    int status;
    const char* detail;  // a part of the detail
    const char* echo;    // a part of the echo ("" none)
  };
  const Case cases[] = {
      {"a word for a number", {{5, "2 2 1 2 x 6 5"}}, STATUS_PLATE_MODEL_MALFORMED, "line 5", ""},
      {"an early end", {{0, ""}}, STATUS_PLATE_MODEL_MALFORMED, "strip.plate", ""},
      {"a 6-node element", {{2, "6 2 1 6 2 2 2 0 0 0 0 0 0 0 0 0"}}, STATUS_PLATE_MODEL_RANGE, "NNODE 6", ""},
      {"more nodes than elements hold",
       {{2, "6 1 1 4 2 2 2 0 0 0 0 0 0 0 0 0"}},
       STATUS_PLATE_MODEL_RANGE,
       "line 2",
       " *** DIAGNOSIS BY CHECK1, ERROR  2\n\n\n NOW FOLLOWING A LISTING OF POST-DISASTER DATA CARDS\n\n"
       "     1 1 1 1 2 5 4"},
      {"a time step of 0", {{3, "0.0 0.0 1.0 0.1 5 1.0E-4"}}, STATUS_PLATE_MODEL_RANGE, "DT must be above 0", ""},
      {"a zero thickness", {{14, "1 1.0E6 0.0 0.0"}}, STATUS_PLATE_MODEL_RANGE, "thickness must be above 0", ""},
      {"a node number beyond NPOIN", {{5, "2 2 1 2 3 7 5"}}, STATUS_PLATE_MODEL_RANGE, "element record 2", ""},
      {"coincident nodes",
       {{11, "6 6 2.0 0.0"}},
       STATUS_PLATE_MESH_CHECK,
       "fail their checks",
       " *** DIAGNOSIS BY CHECK2, ERROR 13       ASSOCIATED NUMBER    1"},
      {"a node that no element holds",
       {{2, "7 2 1 4 2 2 2 0 0 0 0 0 0 0 0 0"}, {11, "6 6 2.0 1.0\n7 7 3.0 0.0"}},
       STATUS_PLATE_MESH_CHECK,
       "fail their checks",
       " CHECK WHY NODE   7 NEVER APPEARS"},
      {"an element turned inside out", {{4, "1 1 1 1 4 5 2"}}, STATUS_PLATE_ELEMENT_AREA, "element 1", ""},
      {"a fixity code of 3", {{12, "1 1 3 1 1 1 0 0 0 0 0 0 0"}}, STATUS_PLATE_MODEL_RANGE, "restraint record 1", ""},
      {"a material counted but without a record",
       {{2, "6 2 2 4 2 2 2 0 0 0 0 0 0 0 0 0"}, {14, "1 1.0E6 0.0 0.1\n1 1.0E6 0.0 0.1"}},
       STATUS_PLATE_MODEL_RANGE,
       "material 2 has no record",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    auto lines = torva_test::split_lines(torva_test::fixture_text("plate/strip.plate"));
    for (const auto& [line, replacement] : c.edits)
      if (line == 0)
        lines.pop_back();
      else
        lines[static_cast<std::size_t>(line - 1)] = replacement;
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    write_file("strip.plate", text);
    write_names();
    std::string detail;
    EXPECT_EQ(run_plate(detail), c.status) << detail;
    EXPECT_NE(detail.find(c.detail), std::string::npos) << detail;
    const std::string echo = read_file("plate.echo");
    if (*c.echo != '\0') {
      EXPECT_NE(echo.find(c.echo), std::string::npos) << echo;
    }
    EXPECT_EQ(echo.find("PLATE ANALYSIS COMPLETED"), std::string::npos);
    EXPECT_NE(read_file("plate.log").find("PLATE ANALYSIS ENDED WITH STATUS"), std::string::npos);
    // The model file is never written.
    EXPECT_EQ(read_file("strip.plate"), text);
  }
}

// An output that cannot be written (a full disk) ends the analysis with the
// status of a failed write, not with a success.
TEST(PlateAnalysis, AFailedWriteIsAnError) {
  ScratchDir dir;
  write_file("strip.plate", torva_test::fixture_text("plate/strip.plate"));
  write_file("plate.names", "x\nstrip.plate\n/dev/full\nplate.step\nplate.log\n");
  std::string detail;
  EXPECT_EQ(run_plate(detail), STATUS_FILE_NOT_WRITTEN);
  EXPECT_NE(detail.find("/dev/full"), std::string::npos) << detail;
  UNIT_TABLE.clear_write_failure();
}

TEST(PlateAnalysis, FilesThatCannotServeAreRefused) {
  ScratchDir dir;
  std::string detail;
  EXPECT_EQ(run_plate(detail), STATUS_PLATE_FILE);  // no names file
  write_names("missing.plate");
  EXPECT_EQ(run_plate(detail), STATUS_PLATE_FILE);
  EXPECT_NE(detail.find("missing.plate"), std::string::npos) << detail;
  write_file("strip.plate", torva_test::fixture_text("plate/strip.plate"));
  write_file("plate.names", "x\nstrip.plate\nplate.echo\nstrip.plate\nplate.log\n");
  EXPECT_EQ(run_plate(detail), STATUS_PLATE_FILE);
  EXPECT_NE(detail.find("name the same file"), std::string::npos) << detail;
  EXPECT_EQ(read_file("strip.plate"), torva_test::fixture_text("plate/strip.plate"));
}

}  // namespace
}  // namespace torva::plate
