// The statics of a rigid cap read back from the results-for-plotting file of
// a whole run (full precision): the load of TABLE L, the cap's movement, the
// printed passive force and the global pile-top line of every pile group of
// TABLE M, per analysis, and the sum of the pile-head forces on the cap.
#pragma once

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace torva_test {

inline std::vector<double> numbers_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> out;
  for (double v; in >> v;) out.push_back(v);
  return out;
}

// One analysis of the results-for-plotting file.
struct CapAnalysis {
  std::vector<double> load, displacement, passive;
  std::vector<std::vector<double>> pile_tops;  // the global line of every pile group
};

inline std::vector<CapAnalysis> cap_analyses(const std::string& plot) {
  const std::vector<std::string> lines = split_lines(plot);
  std::vector<CapAnalysis> out;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.find("* TABLE L *") != std::string::npos) out.emplace_back();
    if (out.empty()) continue;
    CapAnalysis& a = out.back();
    if (l.find("* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *") != std::string::npos) a.load = numbers_of(lines[i + 1]);
    if (l.find("* DISPLACEMENT OF PILE CAP AT ORIGIN *") != std::string::npos)
      a.displacement = numbers_of(lines[i + 1]);
    if (l.find("* PASSIVE RESISTANCE IN PILE CAP *") != std::string::npos) a.passive = numbers_of(lines[i + 1]);
    if (l.find("* PILE TOP DISP. AND REACT. GLOBAL") != std::string::npos)
      a.pile_tops.push_back(numbers_of(lines[i + 1]));
  }
  return out;
}

// The sum of the pile-head forces of an analysis in the cap's axes (X, Y and,
// in 3-D, Z): a global pile-top line holds the head's displacements (3 in
// 2-D, 6 in 3-D), then its forces; a 2-D row stands for `piles_per_row`
// piles. Empty when a line is short.
inline std::vector<double> pile_head_force_sum(const CapAnalysis& a, bool three_d, int piles_per_row) {
  const std::size_t forces = three_d ? 3 : 2;
  const std::size_t first_force = three_d ? 6 : 3;
  std::vector<double> sum(forces, 0.0);
  for (const std::vector<double>& top : a.pile_tops) {
    if (top.size() < first_force + forces) return {};
    for (std::size_t c = 0; c < forces; ++c) sum[c] += (three_d ? 1 : piles_per_row) * top[first_force + c];
  }
  return sum;
}

}  // namespace torva_test
