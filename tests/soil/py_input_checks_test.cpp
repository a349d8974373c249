// What the input reader refuses for the sake of the p-y curves (status 113,
// with the file, line, section and record in the detail): a cyclic load case
// or combination without load cycles (the cyclic curves take the logarithm of
// the number of cycles), a request for printed p-y curves other than 0 or 1,
// and soil layers of user p-y curves without the curves or without a set for
// every pile group.
#include <gtest/gtest.h>

#include <string>

#include "core/unit_table.h"
#include "model/input_model.h"
#include "run/names_file.h"
#include "run/stages.h"
#include "model/state.h"
#include "support/test_support.h"
#include "torva/run_status.h"

namespace torva {
namespace {

struct Outcome {
  int status = -1;
  std::string detail;
};

Outcome read_input(const std::string& input) {
  torva_test::write_names_file();
  torva_test::write_file(torva_test::names_file_name(5), input);
  UNIT_TABLE.close_all();
  RUN_ERROR_DETAIL.clear();
  RUN_CONTROL.clear();
  clear_input_model();
  int status = 0;
  READ_NAMES_FILE(status);
  if (status == 0) READ_INPUT_DATA(status);
  UNIT_TABLE.close_all();
  return {status, RUN_ERROR_DETAIL.text};
}

// The text with the n-th occurrence (from 1) of `from` replaced.
std::string replace_nth(std::string text, const std::string& from, const std::string& to, int n) {
  std::size_t at = std::string::npos;
  for (int k = 0; k < n; ++k) {
    at = text.find(from, at == std::string::npos ? 0 : at + 1);
    EXPECT_NE(at, std::string::npos) << from;
    if (at == std::string::npos) return text;
  }
  return text.replace(at, from.size(), to);
}

class PyInputChecks : public ::testing::Test {
 protected:
  torva_test::ScratchDir dir_;
  const std::string small_ = torva_test::fixture_text("input/small-2d.inp");
  const std::string user_layer_ = torva_test::fixture_text("input/py-user-layer-2d.inp");
};

TEST_F(PyInputChecks, CyclicLoadingNeedsLoadCycles) {
  // Record a of the case, then of the combination: threads, loading type, cycles, iterations.
  const std::string record = "0 0 0 1 1 100 100";
  struct Case {
    int occurrence;
    std::string record;
    int status;
    std::string where;
  };
  const Case cases[] = {
      {1, "0 0 0 0 0 100 100", STATUS_INPUT_OUT_OF_RANGE, "(load cases, case 1, record a): item 5, 0 load cycles"},
      {2, "0 0 0 0 0 100 100", STATUS_INPUT_OUT_OF_RANGE,
       "(load combinations, combination 1, record a): item 5, 0 load cycles"},
      {1, "0 0 0 0 -2 100 100", STATUS_INPUT_OUT_OF_RANGE, "item 5, -2 load cycles"},
      {1, "0 0 0 0 3 100 100", 0, ""},
      {1, "0 0 0 1 0 100 100", 0, ""},  // static loading counts no cycles
  };
  for (const Case& k : cases) {
    const Outcome o = read_input(replace_nth(small_, record, k.record, k.occurrence));
    EXPECT_EQ(o.status, k.status) << k.record << " " << o.detail;
    if (k.status != 0) {
      EXPECT_NE(o.detail.find(k.where), std::string::npos) << o.detail;
      EXPECT_NE(o.detail.find("run.inp, line "), std::string::npos) << o.detail;
    }
  }
}

TEST_F(PyInputChecks, PrintedPyCurvesOptionIsZeroOrOne) {
  const std::string options = "1 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
  const Outcome o = read_input(replace_nth(small_, options, "1 2 0 0 0 0 0 0 0 0 2 0 0 0 0 0 0 0 0 0 0", 1));
  EXPECT_EQ(o.status, STATUS_INPUT_OUT_OF_RANGE);
  EXPECT_NE(o.detail.find("(general options): item 11, printed p-y curves 2"), std::string::npos) << o.detail;
}

TEST_F(PyInputChecks, LayersOfUserPyCurves) {
  EXPECT_EQ(read_input(user_layer_).status, 0) << read_input(user_layer_).detail;

  // Without the user p-y curves section.
  Outcome o = read_input(replace_nth(small_, "SOIL LAYERS\n1\n1 4\n", "SOIL LAYERS\n1\n1 5\n", 1));
  EXPECT_EQ(o.status, STATUS_INPUT_OUT_OF_RANGE);
  EXPECT_NE(o.detail.find("(soil layers, layer 1, soil type): soil type 5"), std::string::npos) << o.detail;

  // A pile group that names no set.
  o = read_input(replace_nth(user_layer_, "2 3 1 -1 0 0 1", "2 3 1 0 0 0 1", 2));
  EXPECT_EQ(o.status, STATUS_INPUT_OUT_OF_RANGE);
  EXPECT_NE(o.detail.find("pile arrangement, row 2"), std::string::npos) << o.detail;
  EXPECT_NE(o.detail.find("p-y curve set 0: soil layer 1 has soil type 5"), std::string::npos) << o.detail;
}

}  // namespace
}  // namespace torva
