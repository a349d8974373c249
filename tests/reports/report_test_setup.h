// The set-up the report tests share: the elastic piles of the pile solver
// tests, solved in their output pass so that the result records hold values
// known in closed form, and the report files of a run connected in a scratch
// folder so that the tables can be read back as text.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "../lateral/llp_test_pile.h"
#include "core/unit_table.h"
#include "reports/envelopes.h"
#include "reports/pile_top_summary.h"
#include "reports/result_tables.h"
#include "model/files.h"
#include "model/unit_labels.h"
#include "support/test_support.h"

namespace torva::report_test {

// The report units the tables write, and the name of the pile results work file.
constexpr int kReportUnits[] = {RESULTS_FILE, SUMMARY_FILE, RESULTS_PLOT_FILE, SOLUTION_STATUS_FILE,
                                CASE_SUMMARY_SCRATCH};

// The lines of TABLE M after "* PILE GROUP *", down to the global axes' title.
inline const std::vector<std::string> kPileTopTitle = {
    "",
    "",
    "        * PILE TOP DISPLACEMENTS AND REACTIONS *",
    "",
    "",
    "       THE GLOBAL STRUCTURAL COORDINATE SYSTEM",
    "       ---------------------------------------",
    "",
};

inline std::string file_of(int unit) { return "unit" + std::to_string(unit) + ".txt"; }

// The numbers of a text line, in order.
inline std::vector<double> numbers(const std::string& line) { return torva_test::numbers_in(line); }

// The index of the first line that equals `text` from `from` on, or -1.
inline int find_line(const std::vector<std::string>& lines, const std::string& text, int from = 0) {
  for (int i = from; i < static_cast<int>(lines.size()); ++i)
    if (lines[static_cast<std::size_t>(i)] == text) return i;
  return -1;
}

// How many lines equal `text`.
inline int count_lines(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  for (const std::string& l : lines) n += l == text ? 1 : 0;
  return n;
}

class ReportTest : public llp_test::LlpTest {
 protected:
  torva_test::ScratchDir dir_;

  void SetUp() override {
    LlpTest::SetUp();
    UNIT_TABLE.close_all();
    for (int u : kReportUnits) ASSERT_TRUE(UNIT_TABLE.open_write(u, file_of(u)));
    FILE_NAMES.clear();
    FILE_NAMES.record(names_record_of_unit(PILE_RESULTS_SCRATCH)) = file_of(PILE_RESULTS_SCRATCH);
    SET_COLUMN_HEADINGS(2);
    RESULT_TABLE_WORK.clear();
    ENVELOPE_CONTROL.clear();
    ENVELOPE_CONTROL.ENVELOPE_COUNT = 1;
    LOAD_CASE_TABLE.clear();
    LOAD_COMBINATION_TABLE.clear();
    ENVELOPE_COLUMN_SWITCHES.clear();
    CURRENT_ANALYSIS.CURRENT_CASE_INDEX = 1;
    CURRENT_ANALYSIS.CURRENT_COMBO = 0;
    CASE_CONTROL.THREAD_LIMIT = 1;
    RUN_TIMERS.clear();
  }
  void TearDown() override { UNIT_TABLE.close_all(); }

  // Closes the report units and returns the lines of one of them; the units
  // are opened again, empty, for what the test writes next.
  std::vector<std::string> lines_of(int unit) {
    UNIT_TABLE.close(unit);
    std::vector<std::string> lines = torva_test::read_lines(file_of(unit));
    EXPECT_TRUE(UNIT_TABLE.open_write(unit, file_of(unit)));
    return lines;
  }
  std::string text_of(int unit) {
    UNIT_TABLE.close(unit);
    std::string text = torva_test::read_file(file_of(unit));
    EXPECT_TRUE(UNIT_TABLE.open_write(unit, file_of(unit)));
    return text;
  }
  std::vector<std::string> scratch_lines() { return torva_test::read_lines(file_of(PILE_RESULTS_SCRATCH)); }

  // `piles` long elastic pile groups with fixed heads (beta L = 10) of n
  // increments, with a section that gives a head stress; the solvers store
  // their results (the output pass).
  void long_piles(int n, int piles) {
    llp_test::Section sec;
    sec.inertia = 1000.0;
    sec.area = 50.0;
    elastic_pile(n, 10.0 / llp_test::beta(), llp_test::kK, sec, piles);
    RUN_CONTROL.PASS_KIND = 1;
  }
  // The 2-D solve of pile groups 1, 2, ... with head displacements yt and no head rotation.
  void solve_piles_2d(int n, const std::vector<double>& yt) {
    long_piles(n, static_cast<int>(yt.size()));
    for (std::size_t i = 0; i < yt.size(); ++i)
      ASSERT_EQ(llp_test::solve_2d(static_cast<int>(i) + 1, yt[i], 0.0).status, 0);
  }

  // Every along-pile column switch of load case 1, combination 1 and the two envelopes on.
  static void all_columns_on() {
    for (int c = 1; c <= PROFILE_COLUMNS; ++c) {
      LOAD_CASE_TABLE.CASE_COLUMN_SWITCHES(c, 1) = 1;
      LOAD_COMBINATION_TABLE.COMBO_COLUMN_SWITCHES(c, 1) = 1;
      ENVELOPE_COLUMN_SWITCHES.CASES(c) = 1;
      ENVELOPE_COLUMN_SWITCHES.COMBOS(c) = 1;
    }
  }
  // The print level and node step of the analysis being reported.
  static void print(int level, int step) {
    ENVELOPE_CONTROL.OUTPUT_LEVEL = level;
    ENVELOPE_CONTROL.OUTPUT_STEP = step;
  }
};

}  // namespace torva::report_test
