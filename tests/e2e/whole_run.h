// A whole run of an input text through the exported entry, in a scratch
// folder of its own, and the reports it leaves.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "torva/torva.h"

namespace torva_test {

struct RunReports {
  int status = -1;
  // The reports, without their date lines.
  std::string results, summary, solution_status, results_plot, echo;
  std::vector<std::string> runtime;  // without the timing lines, which differ from run to run
  // The "Number Processors" lines of the run-time log (one after every
  // analysis, one at the end of the run), left out of `runtime`.
  std::vector<std::string> processors;
};

// `input` with the thread count of every load case and combination whose
// first record reads "0 0 0 1 1 100 100" set to `threads`.
inline std::string with_threads(std::string input, int threads) {
  const std::string from = "\n0 0 0 1 1 100 100\n";
  const std::string to = "\n0 0 " + std::to_string(threads) + " 1 1 100 100\n";
  for (std::size_t at = input.find(from); at != std::string::npos; at = input.find(from, at + to.size()))
    input.replace(at, from.size(), to);
  return input;
}

// `text` with the first `from` replaced by `to`; a failure when there is none.
inline void replace_once(std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// How many times `needle` occurs in `text`.
inline std::size_t count_of(const std::string& text, const std::string& needle) {
  std::size_t n = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// `text` with the first `from` replaced by `to` (a failure when there is none).
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
  replace_once(text, from, to);
  return text;
}

inline RunReports run_input(const std::string& input) {
  // The files of a run, by record of "Names.dat".
  constexpr int kEcho = 6, kResults = 7, kSummary = 8, kRuntime = 10, kSolutionStatus = 11, kResultsPlot = 12;
  ScratchDir dir;
  write_names_file();
  write_file(names_file_name(5), input);
  RunReports r;
  r.status = ITORVA(TORVA_REQUEST_CODE);
  r.results = without_date(read_file(names_file_name(kResults)));
  r.summary = without_date(read_file(names_file_name(kSummary)));
  r.solution_status = read_file(names_file_name(kSolutionStatus));
  r.results_plot = without_date(read_file(names_file_name(kResultsPlot)));
  r.echo = without_date(read_file(names_file_name(kEcho)));
  for (const std::string& line : read_lines(names_file_name(kRuntime))) {
    const bool timing =
        line.find(" processing :") != std::string::npos || line.find("Execution Time") != std::string::npos ||
        line.find("Number Processors") != std::string::npos || line.find("     Date:  ") != std::string::npos;
    if (!timing) r.runtime.push_back(line);
    if (line.find("Number Processors") != std::string::npos) r.processors.push_back(line);
  }
  return r;
}

// Every report of `many` equals that of `one`; `label` names the run in a failure.
inline void expect_same_reports(const RunReports& many, const RunReports& one, int label) {
  EXPECT_EQ(many.results, one.results) << label;
  EXPECT_EQ(many.summary, one.summary) << label;
  EXPECT_EQ(many.solution_status, one.solution_status) << label;
  EXPECT_EQ(many.results_plot, one.results_plot) << label;
  EXPECT_EQ(many.runtime, one.runtime) << label;
}

// The cap displacement of a 3-D TABLE L.
struct Cap3D {
  double u[6] = {};  // translations X, Y, Z, then rotations
  int iterations = -1;
};

// The first row of numbers after line k that holds `n` of them.
inline bool numbers_after(const std::vector<std::string>& lines, std::size_t& k, double* out, int n) {
  for (++k; k < lines.size(); ++k) {
    std::istringstream in(lines[k]);
    int got = 0;
    while (got < n && in >> out[got]) ++got;
    if (got == n) return true;
  }
  return false;
}

// Every 3-D TABLE L of a results text: the cap displacement at the origin and
// the iteration count.
inline std::vector<Cap3D> table_l_3d(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::vector<Cap3D> out;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].find("* DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *") == std::string::npos) continue;
    Cap3D c;
    std::size_t j = k;
    if (!numbers_after(lines, j, c.u, 3) || !numbers_after(lines, j, c.u + 3, 3)) break;
    const std::string key = "NUMBER OF GLOBAL ITERATIONS =";
    for (; j < lines.size() && c.iterations < 0; ++j) {
      const std::size_t at = lines[j].find(key);
      if (at != std::string::npos) c.iterations = std::stoi(lines[j].substr(at + key.size()));
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace torva_test
