// A whole run through the engine's entry in a scratch folder, and its
// reports as the tests that compare two runs of one input read them: the
// date lines and the run-time log's timing lines left out.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/driver.h"
#include "support/test_support.h"
#include "torva/torva.h"

namespace torva_test {

struct EntryReports {
  int status = -1;
  std::string results, summary, solution_status, results_plot;
  std::vector<std::string> runtime;
};

// Whether a line of the run-time log holds `text`.
inline bool runtime_has(const EntryReports& r, const std::string& text) {
  for (const std::string& line : r.runtime)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

inline EntryReports run_entry(const std::string& input) {
  ScratchDir dir;
  write_names_file();
  write_file(names_file_name(5), input);
  EntryReports r;
  r.status = torva::itorva_entry(TORVA_REQUEST_CODE);
  r.results = without_date(read_file(names_file_name(7)));
  r.summary = without_date(read_file(names_file_name(8)));
  r.solution_status = read_file(names_file_name(11));
  r.results_plot = without_date(read_file(names_file_name(12)));
  for (const std::string& line : read_lines(names_file_name(10))) {
    const bool timing = line.find(" processing :") != std::string::npos ||
                        line.find("Execution Time") != std::string::npos ||
                        line.find("Number Processors") != std::string::npos ||
                        line.find("     Date:  ") != std::string::npos;
    if (!timing) r.runtime.push_back(line);
  }
  return r;
}

// The same with a switch of the engine (true in every run) set to `value`
// for the run and set back after it.
inline EntryReports run_entry_with(const std::string& input, bool& engine_switch, bool value) {
  engine_switch = value;
  const EntryReports r = run_entry(input);
  engine_switch = true;
  return r;
}

// Every report of `a` and `b` the same, byte for byte, and the status.
inline void expect_same_reports(const EntryReports& a, const EntryReports& b) {
  EXPECT_EQ(a.status, b.status);
  EXPECT_EQ(a.results, b.results);
  EXPECT_EQ(a.summary, b.summary);
  EXPECT_EQ(a.solution_status, b.solution_status);
  EXPECT_EQ(a.results_plot, b.results_plot);
  EXPECT_EQ(a.runtime, b.runtime);
}

}  // namespace torva_test
