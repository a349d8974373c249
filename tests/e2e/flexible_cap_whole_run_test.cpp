// Whole 3-D runs with a flexible cap: the cap as a plate on the pile groups.
//
// The group is that of the rigid-cap 3-D fixture: four pinned vertical shafts
// at Y = ±1.8 m, Z = ±1.2 m under a 6 m x 6 m cap 1.8 m thick, on a linear
// load-settlement curve (axial stiffness 0.8 x 1.0E5 kN/m a shaft).
// - With a cap 1.0E4 times stiffer than concrete, the plate is all but rigid:
//   every load (vertical, horizontal along Y and Z, moments about Y and Z, a
//   torque) gives the cap displacement and the pile-head forces of the
//   rigid-cap solution within 1 %.
// - With the pile heads 0.5 m below the plate the rigid arm carries the
//   plate's movement to the heads and their forces back: a stiff cap still
//   gives the rigid cap's solution.
// - The forces of the piles on the cap balance the torque: the sum of
//   Y FZ - Z FY over the pile heads equals it. With fixed heads the shafts
//   twist with the cap's turn in its plane and carry their share of the
//   torque as torsion, as under the rigid cap.
// - Nine shafts in a 3 x 3 square under a centred vertical load on a thin cap:
//   the shafts in symmetric places carry equal forces, the centre shaft (under
//   the load) more than the rigid cap's equal share V / 9, and the difference
//   between the centre and the corner settlements grows as the modulus falls.
// - Option 2 writes the plate model and analyses nothing; the model it writes
//   is the one the analysis of option 1 solves.
// - Shafts that reach the end of their load-settlement curve under the
//   flexible cap are told of as under a rigid cap: with 90000 kN on the nine
//   shafts the centre one would take more than its 0.8 x 40000 kN; it holds
//   that (curve end mode 1), the others carry the rest, and the results and
//   the run-time log carry the bearing warnings.
// - A load beyond the capacity of the four shafts (192000 kN on 4 x 32000):
//   the load steps of 0.25, halved on failure, converge last at 0.65625 of
//   the load, the largest such level below 128000 / 192000; the analysis is
//   reported there as a partial solution, each shaft carrying a quarter of
//   0.65625 x 192000 kN.
// - A combination is analysed on the flexible cap like a case: with linear
//   axial springs and pinned heads the plate is linear under vertical loads
//   and moments, so the combination of the vertical load and the moment
//   about Y moves the cap by the sum of their two displacements; the reports
//   are the same on one thread and on four.
// - The envelopes of the load cases take the flexible cap's analyses: the
//   cap displacement of the maximum envelope is the largest of the cases',
//   component by component, that of the minimum envelope the smallest.
// - A cap too small for its piles (a pile head off the plate) ends the run
//   with the flexible cap's own status, naming the plate's diagnosis and log.
// - The plate carries the pile groups alone: a flexible cap together with an
//   option that acts on the rigid cap's iteration (closely spaced piles, an
//   embedded cap, a case defined at a point, a stiffness estimation) ends the
//   run with 140 naming the option, before anything is analysed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "torva/run_status.h"
#include "whole_run.h"

namespace {

using torva_test::replace_once;
using torva_test::RunReports;

constexpr const char* kFixture = "input/rigid-cap-linear-axial-3d.inp";

// A load case block of the fixture's form with the nine load values.
std::string load_case(const std::string& name, const std::string& values) {
  return "0 0 0 1 1 100 100\n1.0E-5 1.0E-6 1.0 0.01\n" + name +
         "\n0 0 0 0 0 0 0 0\n0 1 1.0 0 0.0 0.0 0 0 0\n0\n"
         "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n1\n" +
         values + "\n0\n0\n";
}

// The fixture with three more cases: horizontal loads along Y and Z and a
// torque (the load values: V, HY, MZ, HZ, MY, MX, then the point).
std::string six_cases() {
  std::string input = torva_test::fixture_text(kFixture);
  replace_once(input, "LOAD CASES\n3 0 0 0 0\n", "LOAD CASES\n6 0 0 0 0\n");
  replace_once(input, "LOAD COMBINATIONS\n",
               load_case("HORIZONTAL LOAD Y", "0.0 300.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0") +
                   load_case("HORIZONTAL LOAD Z", "0.0 0.0 0.0 300.0 0.0 0.0 0.0 0.0 0.0") +
                   load_case("TORQUE", "0.0 0.0 0.0 0.0 0.0 500.0 0.0 0.0 0.0") + "LOAD COMBINATIONS\n");
  return input;
}

// The input with the flexible cap: option `option`, a mesh of n x n elements
// and Young's modulus `young`.
std::string flexible(std::string input, int option, int n, const std::string& young) {
  replace_once(input, "GENERAL OPTIONS\n2 3 0 0 ", "GENERAL OPTIONS\n2 3 0 " + std::to_string(option) + " ");
  const std::size_t cap = input.find("PILE CAP\n");
  EXPECT_NE(cap, std::string::npos);
  const std::size_t end = input.find('\n', cap + 9);
  input.insert(end + 1, "0.0 0.0 " + std::to_string(n) + " " + std::to_string(n) + " " + young + " 0.2\n");
  return input;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Per analysis: the cap displacement at the origin (TABLE L) and the pile top
// reactions in cap axes (forces X, Y, Z, moments X, Y, Z per pile group).
struct Analysis {
  std::vector<double> cap;
  std::vector<std::vector<double>> piles;
};

std::vector<Analysis> analyses(const RunReports& r) {
  std::vector<Analysis> out;
  const std::vector<std::string> results = lines_of(r.results);
  for (std::size_t k = 0; k < results.size(); ++k) {
    if (results[k].find("* DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *") == std::string::npos) continue;
    Analysis a;
    for (++k; k < results.size() && a.cap.size() < 6; ++k) {
      const std::vector<double> v = torva_test::numbers_in(results[k]);
      if (v.size() == 3) a.cap.insert(a.cap.end(), v.begin(), v.end());
    }
    out.push_back(a);
  }
  // The first table of pile top reactions of each analysis is in cap axes.
  const std::vector<std::string> summary = lines_of(r.summary);
  std::size_t analysis = 0;
  bool taken = false;
  for (std::size_t k = 0; k < summary.size(); ++k) {
    if (summary[k].find("LOAD CASE :") != std::string::npos && k > 0) {
      if (taken) ++analysis;
      taken = false;
    }
    if (taken || summary[k].find("* PILE TOP REACTIONS *") == std::string::npos) continue;
    taken = true;
    if (analysis >= out.size()) break;
    for (k += 4; k < summary.size(); ++k) {
      const std::vector<double> v = torva_test::numbers_in(summary[k]);
      if (v.size() != 7) break;
      out[analysis].piles.emplace_back(v.begin() + 1, v.end());
    }
  }
  return out;
}

double largest(const std::vector<double>& v, std::size_t from, std::size_t to) {
  double m = 0.0;
  for (std::size_t i = from; i < to; ++i) m = std::max(m, std::fabs(v[i]));
  return m;
}

// The rigid-cap and the stiff flexible-cap runs of `input` agree within 1 %
// in the cap displacement and the pile-head forces of all six cases.
void expect_rigid_limit(const std::string& input, std::vector<Analysis>& flexible_analyses);

TEST(FlexibleCapWholeRun, AStiffCapGivesTheRigidCapSolution) {
  std::vector<Analysis> b;
  expect_rigid_limit(six_cases(), b);
  ASSERT_EQ(b.size(), 6u);
  // The torque (case 6) is carried by the pile forces: sum Y FZ - Z FY + MX.
  const double y[] = {-1.8, 1.8, -1.8, 1.8}, z[] = {-1.2, -1.2, 1.2, 1.2};
  double moment = 0.0;
  for (std::size_t p = 0; p < 4; ++p) moment += y[p] * b[5].piles[p][2] - z[p] * b[5].piles[p][1] + b[5].piles[p][3];
  EXPECT_NEAR(moment, 500.0, 0.5);
}

TEST(FlexibleCapWholeRun, PileHeadsBelowAStiffCapGiveTheRigidCapSolution) {
  std::string input = six_cases();
  for (const char* head : {"0.0 -1.8 -1.2 ", "0.0 1.8 -1.2 ", "0.0 -1.8 1.2 ", "0.0 1.8 1.2 "})
    replace_once(input, std::string("\n") + head, std::string("\n0.5") + (head + 3));
  std::vector<Analysis> b;
  expect_rigid_limit(input, b);
}

void expect_rigid_limit(const std::string& input, std::vector<Analysis>& b) {
  const RunReports rigid = torva_test::run_input(input);
  const RunReports flex = torva_test::run_input(flexible(input, 1, 4, "2.5743E11"));
  ASSERT_EQ(rigid.status, 0);
  ASSERT_EQ(flex.status, 0);
  const std::vector<Analysis> a = analyses(rigid);
  b = analyses(flex);
  ASSERT_EQ(a.size(), 6u);
  ASSERT_EQ(b.size(), 6u);
  for (std::size_t c = 0; c < 6; ++c) {
    ASSERT_EQ(a[c].cap.size(), 6u);
    ASSERT_EQ(b[c].cap.size(), 6u);
    // Each kind of component against the largest of its kind.
    const double dsp = largest(a[c].cap, 0, 3), rot = largest(a[c].cap, 3, 6);
    for (std::size_t i = 0; i < 6; ++i) {
      const double scale = i < 3 ? dsp : rot;
      EXPECT_NEAR(b[c].cap[i], a[c].cap[i], 0.01 * scale + 1e-9) << "case " << c + 1 << " component " << i + 1;
    }
    ASSERT_EQ(a[c].piles.size(), 4u);
    ASSERT_EQ(b[c].piles.size(), 4u);
    double force = 0.0;
    for (const auto& p : a[c].piles) force = std::max(force, largest(p, 0, 3));
    for (std::size_t p = 0; p < 4; ++p)
      for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(b[c].piles[p][i], a[c].piles[p][i], 0.01 * force)
            << "case " << c + 1 << " pile " << p + 1 << " force " << i + 1;
  }
}

TEST(FlexibleCapWholeRun, FixedHeadsUnderAStiffCapTwistAsUnderTheRigidCap) {
  std::string input = six_cases();
  for (std::size_t at = input.find("1 1 1 0 1 0 0 0 0 1\n"); at != std::string::npos;
       at = input.find("1 1 1 0 1 0 0 0 0 1\n", at))
    input.replace(at, 3, "2 2");
  const RunReports rigid = torva_test::run_input(input);
  const RunReports flex = torva_test::run_input(flexible(input, 1, 4, "2.5743E11"));
  ASSERT_EQ(rigid.status, 0);
  ASSERT_EQ(flex.status, 0);
  const std::vector<Analysis> a = analyses(rigid), b = analyses(flex);
  ASSERT_EQ(a.size(), 6u);
  ASSERT_EQ(b.size(), 6u);
  const Analysis &r = a[5], &f = b[5];  // the torque
  EXPECT_NEAR(f.cap[3], r.cap[3], 0.01 * std::fabs(r.cap[3]));
  ASSERT_EQ(f.piles.size(), 4u);
  ASSERT_EQ(r.piles.size(), 4u);
  for (std::size_t p = 0; p < 4; ++p) {
    EXPECT_GT(std::fabs(r.piles[p][3]), 1.0) << "pile " << p + 1;  // the rigid cap twists the shafts
    EXPECT_NEAR(f.piles[p][3], r.piles[p][3], 0.01 * std::fabs(r.piles[p][3])) << "pile " << p + 1;
  }
}

// Nine shafts at Y, Z in {-2.4, 0, 2.4} under a 7.2 m square cap 0.6 m thick.
std::string nine_shafts(const std::string& young) {
  std::string input = torva_test::fixture_text(kFixture);
  replace_once(input, "6.0 6.0 1.8 0.0 0.0 0\n", "7.2 7.2 0.6 0.0 0.0 0\n");
  const std::size_t from = input.find("ARRANGEMENT OF PILE GROUPS\n");
  const std::size_t to = input.find("PILE GEOMETRY AND PROPERTIES\n");
  std::string groups = "ARRANGEMENT OF PILE GROUPS\n9\n";
  for (const char* y : {"-2.4", "0.0", "2.4"})
    for (const char* z : {"-2.4", "0.0", "2.4"})
      groups +=
          std::string("1 1 1 0 1 0 0 0 0 1\n0.0 0.0 1.0 1.0 1.0 1.0 0.8\n0.0 ") + y + " " + z + " 0.0 90.0 0.0 0.0\n";
  input.replace(from, to - from, groups);
  replace_once(input, "LOAD CASES\n3 0 0 0 0\n", "LOAD CASES\n1 0 0 0 0\n");
  replace_once(input, "8000.0 0.0", "9000.0 0.0");
  const std::size_t second = input.find("0 0 0 1 1 100 100\n", input.find("VERTICAL LOAD\n"));
  input.erase(second, input.find("LOAD COMBINATIONS\n") - second);
  return flexible(input, 1, 6, young);
}

TEST(FlexibleCapWholeRun, AFlexibleCapLoadsTheInnerPileMoreAsItsModulusFalls) {
  double sag[2] = {};
  int run = 0;
  for (const char* young : {"2.5E7", "2.5E6"}) {
    const RunReports r = torva_test::run_input(nine_shafts(young));
    ASSERT_EQ(r.status, 0) << young;
    const std::vector<Analysis> a = analyses(r);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(a[0].piles.size(), 9u);
    const auto axial = [&](int p) { return a[0].piles[static_cast<std::size_t>(p - 1)][0]; };
    // Piles by (Y, Z): 1 (-,-) 2 (-,0) 3 (-,+) 4 (0,-) 5 centre ... 9 (+,+).
    // The square is symmetric across Y = 0, Z = 0 and its diagonals: every
    // corner shaft carries what the others do, and so does every edge shaft.
    for (int corner : {3, 7, 9}) EXPECT_NEAR(axial(corner), axial(1), 1e-4 * axial(1)) << young;
    for (int edge : {4, 6, 8}) EXPECT_NEAR(axial(edge), axial(2), 1e-4 * axial(2)) << young;
    double total = 0.0;
    for (int p = 1; p <= 9; ++p) total += axial(p);
    EXPECT_NEAR(total, 9000.0, 1.0) << young;
    EXPECT_GT(axial(5), 1000.0 * 1.01) << young;  // the rigid cap's equal share is 1000 kN
    EXPECT_LT(axial(1), 1000.0) << young;
    // Linear shafts: the settlement is the force over 0.8 x 1.0E5 kN/m; the
    // centre shaft is under the cap origin.
    EXPECT_NEAR(a[0].cap[0], axial(5) / 0.8e5, 1e-3 * a[0].cap[0]) << young;
    sag[run++] = (axial(5) - axial(1)) / 0.8e5;
  }
  EXPECT_GT(sag[1], 1.5 * sag[0]);
}

// The deflection table of the first analysis of a flexible cap's run: every
// node (number, Y, Z, deflection, rotations about Y and Z), the three lines
// of the extremes, and the pile top displacements of the summary in cap
// axes (per pile group: X, Y, Z, rotations about X, Y, Z).
struct CapDeflection {
  std::vector<std::vector<double>> nodes;
  std::vector<std::string> extremes;
  std::vector<std::vector<double>> pile_tops;
  const std::vector<double>* node_at(double y, double z) const {
    for (const std::vector<double>& n : nodes)
      if (std::fabs(n[1] - y) < 1e-9 && std::fabs(n[2] - z) < 1e-9) return &n;
    return nullptr;
  }
};

// The rows of the first pile-top table under `heading` in the summary (the
// first analysis, cap axes), each as its words: the pile group and its six
// values as printed.
std::vector<std::vector<std::string>> first_pile_top_table(const RunReports& r, const std::string& heading) {
  std::vector<std::vector<std::string>> rows;
  const std::vector<std::string> summary = lines_of(r.summary);
  std::size_t k = 0;
  while (k < summary.size() && summary[k].find(heading) == std::string::npos) ++k;
  for (k += 4; k < summary.size() && torva_test::numbers_in(summary[k]).size() == 7; ++k) {
    std::istringstream in(summary[k]);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    rows.push_back(words);
  }
  return rows;
}

CapDeflection cap_deflection(const RunReports& r) {
  CapDeflection c;
  const std::vector<std::string> results = lines_of(r.results);
  std::size_t k = 0;
  while (k < results.size() && results[k].find("* DEFLECTION OF FLEXIBLE PILE CAP AT PLATE NODES *") == std::string::npos)
    ++k;
  for (k += 5; k < results.size(); ++k) {
    const std::vector<double> v = torva_test::numbers_in(results[k]);
    if (v.size() != 6) break;
    c.nodes.push_back(v);
  }
  for (; k < results.size() && c.extremes.size() < 3; ++k)
    if (!results[k].empty()) c.extremes.push_back(results[k]);
  for (const std::vector<std::string>& row : first_pile_top_table(r, "* PILE TOP DISPLACEMENTS *")) {
    std::vector<double> values;
    for (std::size_t k = 1; k < row.size(); ++k) values.push_back(std::stod(row[k]));
    c.pile_tops.push_back(values);
  }
  return c;
}

// The cap's own deflection: every node of the 6 x 6 mesh (7 corner rows of
// 13 nodes, 6 midside rows of 7) in the cap's axes, on the results file and
// the results-for-plotting file. Under a pile head the cap settles as that
// shaft does: its linear force over 0.8 x 1.0E5 kN/m, and the settlement the
// pile tables print. The centre node, under the load, settles most; a corner
// of the cap, farthest from it, least.
TEST(FlexibleCapWholeRun, TheCapDeflectionAtAPileHeadIsThePileSettlement) {
  const RunReports r = torva_test::run_input(nine_shafts("2.5E6"));
  ASSERT_EQ(r.status, 0);
  const std::vector<Analysis> a = analyses(r);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(a[0].piles.size(), 9u);
  const CapDeflection c = cap_deflection(r);
  ASSERT_EQ(c.nodes.size(), 133u);
  ASSERT_EQ(c.pile_tops.size(), 9u);
  int p = 0;
  for (double y : {-2.4, 0.0, 2.4})
    for (double z : {-2.4, 0.0, 2.4}) {
      SCOPED_TRACE("pile group " + std::to_string(p + 1));
      const std::vector<double>* n = c.node_at(y, z);
      ASSERT_NE(n, nullptr);
      const double settlement = a[0].piles[static_cast<std::size_t>(p)][0] / 0.8e5;
      EXPECT_NEAR((*n)[3], settlement, 2e-4 * settlement);
      EXPECT_NEAR((*n)[3], c.pile_tops[static_cast<std::size_t>(p)][0], 1e-4 * settlement);
      ++p;
    }
  // A centred load on a square: the cap's slopes vanish at the centre.
  const std::vector<double>* centre = c.node_at(0.0, 0.0);
  ASSERT_NE(centre, nullptr);
  EXPECT_LT(std::fabs((*centre)[4]) + std::fabs((*centre)[5]), 1e-6 * (*centre)[3]);
  ASSERT_EQ(c.extremes.size(), 3u);
  EXPECT_NE(c.extremes[0].find("LARGEST  DEFLECTION,  M ="), std::string::npos) << c.extremes[0];
  EXPECT_NE(c.extremes[0].find("AT NODE    67   Y =     0.000   Z =     0.000"), std::string::npos) << c.extremes[0];
  EXPECT_NE(c.extremes[1].find("SMALLEST DEFLECTION,  M ="), std::string::npos) << c.extremes[1];
  const std::vector<double> smallest = torva_test::numbers_in(c.extremes[1]);
  EXPECT_NEAR(std::fabs(smallest.at(2)), 3.6, 1e-9);
  EXPECT_NEAR(std::fabs(smallest.at(3)), 3.6, 1e-9);
  const double difference = torva_test::numbers_in(c.extremes[2]).at(0);
  EXPECT_NEAR(difference, (*centre)[3] - smallest.at(0), 2e-4 * difference);

  // The plotting file: the count, then the same rows unconverted.
  const std::vector<std::string> plot = lines_of(r.results_plot);
  std::size_t at = 0;
  while (at < plot.size() && plot[at] != "* DEFLECTION OF FLEXIBLE PILE CAP AT PLATE NODES *") ++at;
  ASSERT_LT(at + 1 + c.nodes.size(), plot.size());
  EXPECT_EQ(torva_test::numbers_in(plot[at + 1]), std::vector<double>{133.0});
  for (std::size_t k = 0; k < c.nodes.size(); ++k) {
    const std::vector<double> v = torva_test::numbers_in(plot[at + 2 + k]);
    ASSERT_EQ(v.size(), 5u) << plot[at + 2 + k];
    for (std::size_t j = 0; j < 5; ++j)
      EXPECT_NEAR(v[j], c.nodes[k][j + 1], 1e-5 * std::fabs(c.nodes[k][j + 1]) + 1e-12);
  }
}

// The shipped example's shafts have fixed heads: each head turns with the cap,
// so the node above it has the head's settlement and its rotations about Y
// and Z. Its cap bends under the centre shaft, which settles most (a slope of
// the cap has the sign of the rigid-body rule: a settlement growing along +Y
// is a negative rotation about Z, along +Z a positive rotation about Y).
TEST(FlexibleCapWholeRun, TheCapTurnsWithTheFixedHeadsOfTheExample) {
  const RunReports r =
      torva_test::run_input(torva_test::fixture_text(std::string(TORVA_EXAMPLES_DIR) + "/flexible-cap-3d-si.inp"));
  ASSERT_EQ(r.status, 0);
  const CapDeflection c = cap_deflection(r);
  ASSERT_EQ(c.nodes.size(), 133u);
  ASSERT_EQ(c.pile_tops.size(), 9u);
  int p = 0;
  for (double y : {-3.0, 0.0, 3.0})
    for (double z : {-3.0, 0.0, 3.0}) {
      SCOPED_TRACE("pile group " + std::to_string(p + 1));
      const std::vector<double>* n = c.node_at(y, z);
      ASSERT_NE(n, nullptr);
      const std::vector<double>& top = c.pile_tops[static_cast<std::size_t>(p++)];
      EXPECT_NEAR((*n)[3], top[0], 1e-4 * std::fabs(top[0]));
      EXPECT_NEAR((*n)[4], top[4], 1e-4 * std::fabs(top[4]) + 1e-9);
      EXPECT_NEAR((*n)[5], top[5], 1e-4 * std::fabs(top[5]) + 1e-9);
    }
  // Between the edge shaft at Y = -3 and the centre one the cap settles more
  // towards +Y: the slope there is a negative rotation about Z.
  const std::vector<double>* edge = c.node_at(-1.5, 0.0);
  ASSERT_NE(edge, nullptr);
  EXPECT_LT((*edge)[5], 0.0);
  EXPECT_LT((*c.node_at(-3.0, 0.0))[3], (*c.node_at(0.0, 0.0))[3]);
}

// The figures examples/README.md gives of the flexible-cap example are those
// of a run: the cap's deflection at its centre and corner, and case 1's
// table of the shafts' axial forces over the meshes of 3 x 3, 6 x 6 (the
// example's) and 12 x 12 elements (the 24 x 24 row, measured alike, takes
// too long for a test).
TEST(FlexibleCapWholeRun, TheExampleReadmeShowsTheFiguresOfItsRuns) {
  const std::string readme = torva_test::read_file(std::string(TORVA_EXAMPLES_DIR) + "/README.md");
  const std::string example = torva_test::read_file(std::string(TORVA_EXAMPLES_DIR) + "/flexible-cap-3d-si.inp");
  for (const int n : {3, 6, 12}) {
    SCOPED_TRACE(std::to_string(n) + " x " + std::to_string(n));
    std::string input = example;
    replace_once(input, "0.0 0.0 6 6 2.5743E7 0.2\n",
                 "0.0 0.0 " + std::to_string(n) + " " + std::to_string(n) + " 2.5743E7 0.2\n");
    const RunReports r = torva_test::run_input(input);
    ASSERT_EQ(r.status, 0);
    // The axial forces of the first table of pile top reactions (case 1).
    std::vector<std::string> axial;
    for (const std::vector<std::string>& row : first_pile_top_table(r, "* PILE TOP REACTIONS *"))
      axial.push_back(row[1]);
    ASSERT_EQ(axial.size(), 9u);
    const std::string mesh = std::to_string(n) + " x " + std::to_string(n);
    const std::size_t row = readme.find("\n| " + mesh + (n == 6 ? " (the example) |" : " |"));
    ASSERT_NE(row, std::string::npos);
    const std::string line = readme.substr(row + 1, readme.find('\n', row + 1) - row - 1);
    EXPECT_NE(line.find("| " + axial[4] + " | " + axial[1] + " | " + axial[0] + " |"), std::string::npos)
        << line << "\n" << axial[4] << " " << axial[1] << " " << axial[0];
    if (n != 6) continue;
    const CapDeflection c = cap_deflection(r);
    ASSERT_EQ(c.extremes.size(), 3u);
    const double largest = torva_test::numbers_in(c.extremes[0]).at(0);
    const double smallest = torva_test::numbers_in(c.extremes[1]).at(0);
    const double difference = torva_test::numbers_in(c.extremes[2]).at(0);
    const auto mm = [](double metres) {
      char text[32];
      std::snprintf(text, sizeof text, "%.2f mm", 1000.0 * metres);
      return std::string(text);
    };
    EXPECT_NE(c.extremes[0].find("AT NODE    67"), std::string::npos);
    EXPECT_NE(c.extremes[1].find("AT NODE     1"), std::string::npos);
    EXPECT_NE(readme.find("settles\n" + mm(largest) + " at its centre (node 67"), std::string::npos) << mm(largest);
    EXPECT_NE(readme.find(mm(smallest) + " at its corner\n(node 1"), std::string::npos) << mm(smallest);
    EXPECT_NE(readme.find("a difference of " + mm(difference)), std::string::npos) << mm(difference);
  }
}

TEST(FlexibleCapWholeRun, OptionTwoWritesTheModelThatTheAnalysisSolves) {
  std::string model[2];
  std::string outcome[2];
  for (int option : {1, 2}) {
    torva_test::ScratchDir dir;
    torva_test::write_names_file();
    torva_test::write_file(torva_test::names_file_name(5),
                           flexible(torva_test::fixture_text(kFixture), option, 2, "2.5743E7"));
    ASSERT_EQ(ITORVA(TORVA_REQUEST_CODE), 0) << option;
    model[option - 1] = torva_test::read_file(torva_test::names_file_name(5) + ".cap-model");
    outcome[option - 1] = torva_test::read_file(torva_test::names_file_name(11));
    EXPECT_FALSE(std::filesystem::exists(torva_test::names_file_name(5) + ".cap-log") && option == 2);
  }
  EXPECT_FALSE(model[0].empty());
  EXPECT_EQ(model[1], model[0]);
  EXPECT_NE(outcome[0].find("    1 ANALYSIS COMPLETED"), std::string::npos);
  EXPECT_EQ(outcome[1].find("ANALYSIS COMPLETED"), std::string::npos);
  EXPECT_NE(outcome[1].find("    8 PLATE MODEL WRITTEN, NOT ANALYSED"), std::string::npos);
}

TEST(FlexibleCapWholeRun, AShaftAtTheEndOfItsCurveIsWarnedOf) {
  std::string input = nine_shafts("2.5E6");
  replace_once(input, "GENERAL OPTIONS\n2 3 0 1 0 1 0 0 0 0 0 0 0 0 0 0 ",
               "GENERAL OPTIONS\n2 3 0 1 0 1 0 0 0 0 0 0 0 0 0 1 ");
  replace_once(input, "9000.0 0.0", "90000.0 0.0");
  const RunReports r = torva_test::run_input(input);
  ASSERT_EQ(r.status, 0);
  const std::vector<Analysis> a = analyses(r);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(a[0].piles.size(), 9u);
  EXPECT_NEAR(a[0].piles[4][0], 32000.0, 1.0);
  double total = 0.0;
  for (const auto& p : a[0].piles) {
    EXPECT_LE(p[0], 32000.0 + 1.0);
    total += p[0];
  }
  EXPECT_NEAR(total, 90000.0, 10.0);
  EXPECT_NE(r.results.find("SOME PILES MAY FAIL IN BEARING!"), std::string::npos);
  EXPECT_NE(r.results.find("REACHED MAXIMUM LOAD IN BEARING    PILE GROUP    5"), std::string::npos);
  bool warned = false;
  for (const std::string& line : r.runtime)
    warned = warned || line.find("SOME PILES REACHED MAXIMUM IN BEARING!") != std::string::npos;
  EXPECT_TRUE(warned);
}

TEST(FlexibleCapWholeRun, ALoadBeyondTheCapacityIsAPartialSolution) {
  std::string input = flexible(torva_test::fixture_text("input/rigid-cap-3d-beyond-capacity.inp"), 1, 2, "2.5743E7");
  replace_once(input, "0 0 0 1 1 100 100\n", "0 0 0 1 1 10 100\n");  // 10 iterations a step: a short test
  const RunReports r = torva_test::run_input(input);
  ASSERT_EQ(r.status, 0);
  EXPECT_NE(r.solution_status.find("    2 SOLUTION AT    65.62 % OF THE TOTAL LOAD"), std::string::npos)
      << r.solution_status;
  const std::vector<Analysis> a = analyses(r);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(a[0].piles.size(), 4u);
  for (const auto& p : a[0].piles) EXPECT_NEAR(p[0], 0.65625 * 192000.0 / 4.0, 1.0);
}

TEST(FlexibleCapWholeRun, ACombinationIsTheSumOfItsCasesOnALinearGroup) {
  std::string input = flexible(torva_test::fixture_text(kFixture), 1, 4, "2.5743E7");
  replace_once(input, "LOAD COMBINATIONS\n0 0 0 0 0\n",
               "LOAD COMBINATIONS\n1 0 0 0 0\n0 0 0 1 1 100 100\n1.0E-5 1.0E-6 1.0 0.01\n"
               "VERTICAL LOAD AND MOMENT ABOUT Y\n1.0 1.0 2\n0 1 0 0.0 0.0 0 0 0\n0\n"
               "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n0\n1 1.0\n2 1.0\n");
  const RunReports one = torva_test::run_input(torva_test::with_threads(input, 1));
  ASSERT_EQ(one.status, 0);
  const std::vector<Analysis> a = analyses(one);
  ASSERT_EQ(a.size(), 4u);
  const double dsp = largest(a[0].cap, 0, 3), rot = largest(a[1].cap, 3, 6);
  for (std::size_t i = 0; i < 6; ++i)
    EXPECT_NEAR(a[3].cap[i], a[0].cap[i] + a[1].cap[i], 1e-4 * (i < 3 ? dsp : rot)) << "component " << i + 1;
  std::size_t completed = 0;
  for (std::size_t at = one.solution_status.find("ANALYSIS COMPLETED"); at != std::string::npos;
       at = one.solution_status.find("ANALYSIS COMPLETED", at + 1))
    ++completed;
  EXPECT_EQ(completed, 4u);
  torva_test::expect_same_reports(torva_test::run_input(torva_test::with_threads(input, 4)), one, 4);
}

TEST(FlexibleCapWholeRun, TheEnvelopesHoldTheExtremesOfTheCases) {
  std::string input = torva_test::read_file(std::string(TORVA_EXAMPLES_DIR) + "/flexible-cap-3d-si.inp");
  replace_once(input, "LOAD CASES\n2 0 0 0 0\n", "LOAD CASES\n2 1 2 5 0\n25*1\n");
  const RunReports r = torva_test::run_input(input);
  ASSERT_EQ(r.status, 0);
  const std::vector<Analysis> a = analyses(r);
  ASSERT_EQ(a.size(), 4u);  // the two cases, then the minimum and the maximum envelope
  for (std::size_t i = 0; i < 6; ++i) {
    const double scale = std::max(std::fabs(a[0].cap[i]), std::fabs(a[1].cap[i]));
    EXPECT_NEAR(a[2].cap[i], std::min(a[0].cap[i], a[1].cap[i]), 1e-5 * scale + 1e-12) << "component " << i + 1;
    EXPECT_NEAR(a[3].cap[i], std::max(a[0].cap[i], a[1].cap[i]), 1e-5 * scale + 1e-12) << "component " << i + 1;
  }
  EXPECT_NE(r.solution_status.find("MAXIMUM ENVELOPE\n    1 CALCULATED AND PRINTED"), std::string::npos)
      << r.solution_status;
}

// A cap too short for the pile layout is refused where the first pile row
// beyond it is read, in the axes and units of the file, before the plate
// model is made.
TEST(FlexibleCapWholeRun, APileHeadOffThePlateIsRefusedWhereItsRowIsRead) {
  std::string input = flexible(torva_test::fixture_text(kFixture), 1, 2, "2.5743E7");
  replace_once(input, "6.0 6.0 1.8 0.0 0.0 0\n", "3.0 6.0 1.8 0.0 0.0 0\n");  // the heads at Y = ±1.8
  const RunReports r = torva_test::run_input(input);
  EXPECT_EQ(r.status, torva::STATUS_INPUT_OUT_OF_RANGE);
  std::string log;
  for (const std::string& line : r.runtime) log += line + "\n";
  EXPECT_NE(log.find("     run.inp, line 51 (pile arrangement, row 1, position): items 2 and 3, pile head at Y = -1.8, "
                     "Z = -1.2 m: outside the flexible cap, which covers Y = -1.5 to 1.5 and Z = -3 to 3 m (line 6): a "
                     "flexible cap must hold every pile head"),
            std::string::npos)
      << log;
  EXPECT_EQ(r.solution_status.find("ANALYSIS COMPLETED"), std::string::npos);
}

TEST(FlexibleCapWholeRun, OptionsThePlateDoesNotTreatAreRefused) {
  const std::string first_case = "VERTICAL LOAD\n0 0 0 0 0 0 0 0\n";
  const std::string first_case_end = "8000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n";
  struct Case {
    std::string what;  // the option the detail names
    std::vector<std::pair<std::string, std::string>> edits;
  };
  const std::vector<Case> cases = {
      {"reduction factors for closely spaced piles with a flexible cap",
       {{"GENERAL OPTIONS\n2 3 0 1 0 1 0 0 ", "GENERAL OPTIONS\n2 3 0 1 0 1 0 1 "}}},
      {"an embedded pile cap with a flexible cap", {{"GENERAL OPTIONS\n2 3 0 1 ", "GENERAL OPTIONS\n2 3 1 1 "}}},
      // Case 1 defined at a point: every load prescribed, the vertical one 8000 kN.
      {"a load case defined at a point with a flexible cap",
       {{first_case, "VERTICAL LOAD\n0 0 0 0 0 0 0 1\n"},
        {first_case_end,
         first_case_end + "1 1 1 1 1 1\n0.0 8000.0 0.0 0.0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0.0 0.0 0.0\n"}}},
      // Case 1 asks for a flexibility estimation with the default levels.
      {"a foundation stiffness estimation with a flexible cap", {{first_case, "VERTICAL LOAD\n0 5 0 0 0 0 0 0\n"}}},
  };
  for (const Case& c : cases) {
    std::string input = flexible(torva_test::fixture_text(kFixture), 1, 2, "2.5743E7");
    for (const auto& [from, to] : c.edits) replace_once(input, from, to);
    const RunReports r = torva_test::run_input(input);
    EXPECT_EQ(r.status, 140) << c.what;
    std::string log;
    for (const std::string& line : r.runtime) log += line + "\n";
    EXPECT_NE(log.find(c.what), std::string::npos) << c.what << "\n" << log;
    EXPECT_EQ(r.solution_status.find("ANALYSIS COMPLETED"), std::string::npos) << c.what;
  }
}

}  // namespace
