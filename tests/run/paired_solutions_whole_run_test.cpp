// Whole 3-D runs with the lateral solutions of two steps of a head tangent,
// and of two pile groups of a reaction loop or a tangent, made side by side,
// and with every solution made alone: every report is the same, byte for
// byte (the timing lines aside), for groups of an even and an odd number of
// pile groups, on one thread and on several, with load combinations, and
// with the pile iterations cut so short that some solutions do not close
// and write their warnings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "group/pile_transforms.h"
#include "run/entry_reports.h"

namespace torva {
namespace {

using Reports = torva_test::EntryReports;

Reports run(const std::string& input, bool pairs) { return torva_test::run_entry_with(input, HEAD_SOLUTION_PAIRS, pairs); }

// `text` with every `from` replaced by `to`; a failure when there is none.
std::string replaced_all(std::string text, const std::string& from, const std::string& to) {
  std::size_t count = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
    ++count;
  }
  EXPECT_GT(count, 0u) << from;
  return text;
}

TEST(PairedSolutions, WholeRunsGiveTheReportsOfSolutionsMadeAlone) {
  struct Case {
    const char* fixture;
    const char* from;  // a replacement in the fixture, or null
    const char* to;
    bool some_not_closed;
  };
  const Case cases[] = {
      // Four pile groups (two pairs), two load cases.
      {"input/echo-soil-3d.inp", nullptr, nullptr, false},
      {"input/echo-soil-3d.inp", "\n0 0 0 1 1 100 100\n", "\n0 0 4 1 1 100 100\n", false},
      // The pile iterations cut to 4: solutions that do not close.
      {"input/echo-soil-3d.inp", "\n0 0 0 1 1 100 100\n", "\n0 0 3 1 1 100 4\n", true},
      // Three pile groups: the last one alone.
      {"input/piles-3d-rotated.inp", nullptr, nullptr, false},
      // Four pile groups of every kind of section, on two threads, with a combination.
      {"input/all-sections-3d.inp", nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + (c.to != nullptr ? std::string(", ") + c.to : std::string()));
    std::string input = torva_test::fixture_text(c.fixture);
    if (c.from != nullptr) input = replaced_all(input, c.from, c.to);
    const Reports alone = run(input, false);
    const Reports paired = run(input, true);
    torva_test::expect_same_reports(paired, alone);
    const bool warned = paired.results.find("NO CLOSURE OF A LLP") != std::string::npos;
    EXPECT_EQ(warned, c.some_not_closed);
  }
}

}  // namespace
}  // namespace torva
