// Whole group analyses, each of 100 and of 2500 pile groups, run on one
// thread and on all the processors (the thread count of the load case):
//   2-D  a rigid cap on pile rows of two 16-in square concrete piles each,
//        every other row battered, in soft clay over sand, on nonlinear user
//        load-settlement curves: one load case of a vertical load, a
//        horizontal load and a moment (200 kips, 20 kips and 1000 kip-in per
//        row), applied in four steps;
//   3-D  a rigid cap on single 1.2-m drilled shafts on a square grid at 3.6 m
//        in sand, stiff clay and dense sand (the soil and shaft of
//        examples/group-3d-si.inp): one static load case of 2500 kN down and
//        62.5 kN sideways per shaft, applied in four steps.
// The time covers the whole run (input, group solution, reports); the group
// solution is nearly all of it. A run of 2500 pile groups on one thread takes
// several seconds.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "model/files.h"
#include "run/driver.h"
#include "torva/torva.h"

namespace {

namespace fs = std::filesystem;

// The end of the one load case of a benchmark input, no combinations and no
// distributed loads, and the count of the arrangement of pile groups.
void end_of_case_to_arrangement(std::ostream& in, int groups) {
  in << "0\n"
        "0\n"
        "LOAD COMBINATIONS\n"
        "0 0 0 0 0\n"
        "DISTRIBUTED LOAD SETS\n"
        "0\n"
        "ARRANGEMENT OF PILE GROUPS\n"
     << groups << "\n";
}

std::string input_text_2d(int rows, int threads) {
  const double scale = rows / 100.0;
  std::ostringstream in;
  in << "2-D GROUP OF " << rows
     << " PILE ROWS, SOFT CLAY OVER SAND\n"
        "BENCHMARK INPUT\n"
        "GENERAL OPTIONS\n"
        "1 2 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
        "PILE CAP\n"
        "12.0 30.0 4.0 0.0 0.0 0\n"
        "LOAD CASES\n"
        "1 0 0 0 0\n"
     << "0 0 " << threads << " 1 1 100 100\n"
     << "1.0E-5 1.0E-5 0.25 0.01\n"
        "VERTICAL, HORIZONTAL AND MOMENT\n"
        "0 0 0 0 0 0 0 0\n"
        "0 1 1.0 0 0.0 0.0 0 0 0\n"
        "0\n"
        "25*1\n"
        "1\n"
     << 2.0e7 * scale << " " << 2.0e6 * scale << " " << 1.0e8 * scale << " 0.0 0.0 0.0 0.0 0.0 0.0\n";
  end_of_case_to_arrangement(in, rows);
  for (int r = 0; r < rows; ++r) {
    in << "2 2 1 0 1 0 0\n"
          "0.0 5.0 1.0 1.0 1.0\n"
       << "0.0 " << 3.0 * (r - rows / 2) << (r % 2 == 0 ? " 0.0" : " 14.04") << " 6.0\n";
  }
  in << "PILE GEOMETRY AND PROPERTIES\n"
        "1\n"
        "1 1\n"
        "60 60.0 1\n"
        "0.0 60.0 1\n"
        "PILE CROSS SECTIONS\n"
        "1\n"
        "1 0 0 0\n"
        "'16-IN SQUARE PRESTRESSED CONCRETE PILE'\n"
        "16.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
        "1.84E6 256.0 5461.3 5461.3 0.0 1.70E10 1.8E6 5.0E4 4.415E6 0.0 0\n"
        "0 0 0.0 0 0\n"
        "'NONE'\n"
        "SOIL LAYERS\n"
        "2\n"
        "1 1\n"
        "6.0 20.0\n"
        "2 9\n"
        "45.0 300.0 0.0 0.0 0.0 0.02 0.0 0.0 0.0\n"
        "45.0 600.0 0.0 0.0 0.0 0.01 0.0 0.0 0.0\n"
        "2 4\n"
        "20.0 80.0\n"
        "2 9\n"
        "57.0 0.0 32.0 55.0 0.0 0.0 0.0 0.0 0.0\n"
        "64.0 0.0 38.0 120.0 0.0 0.0 0.0 0.0 0.0\n"
        "GENERATED LOAD-SETTLEMENT CURVES\n"
        "0\n"
        "USER LOAD-SETTLEMENT CURVES\n"
        "1\n"
        "1 5\n"
        "-300000.0 -2.0\n"
        "-200000.0 -0.5\n"
        "0.0 0.0\n"
        "200000.0 0.5\n"
        "300000.0 2.0\n"
        "MOMENT-CURVATURE CURVES OF CROSS SECTIONS\n"
        "0\n";
  return in.str();
}

// The 3-D input: `groups` single shafts on a square grid at 3.6 m around the cap origin.
std::string input_text_3d(int groups, int threads) {
  const double scale = groups / 4.0;
  int side = 1;
  while (side * side < groups) ++side;
  std::ostringstream in;
  in << "3-D GROUP OF " << groups
     << " DRILLED SHAFTS, SAND, STIFF CLAY, DENSE SAND\n"
        "BENCHMARK INPUT, SI UNITS (KN, M, MM)\n"
        "GENERAL OPTIONS\n"
        "2 3 0 0 0 0 0 0 0 0 0 0 0 0 1 1 0 0 0 0 0\n"
        "PILE CAP\n"
        "6.0 6.0 1.8 0.0 0.0 0\n"
        "LOAD CASES\n"
        "1 0 0 0 0\n"
     << "0 0 " << threads << " 1 1 100 100\n"
     << "1.0E-5 1.0E-6 0.25 0.01\n"
        "VERTICAL AND HORIZONTAL LOAD (STATIC)\n"
        "0 0 0 0 0 0 0 0\n"
        "2 4 1.0 0 0.0 0.0 0 0 0\n"
        "0\n"
        "25*1\n"
        "1\n"
     << 10000.0 * scale << " " << 250.0 * scale << " 0.0 0.0 0.0 0.0 -6.0 0.0 0.0\n";
  end_of_case_to_arrangement(in, groups);
  for (int g = 0; g < groups; ++g) {
    const double y = 3.6 * (g % side - (side - 1) / 2.0);
    const double z = 3.6 * (g / side - (side - 1) / 2.0);
    in << "2 2 1 0 0 0 0 0 1 1\n"
          "0.0 0.0 0.4 1.0 0.4 1.0 1.0\n"
       << "0.0 " << y << " " << z << " 0.0 90.0 0.0 0.0\n";
  }
  in << "PILE GEOMETRY AND PROPERTIES\n"
        "1\n"
        "1 1\n"
        "80 20.0 2\n"
        "0.0 20.0 1\n"
        "PILE CROSS SECTIONS\n"
        "1\n"
        "1 0 0 0\n"
        "'1200-MM REINFORCED CONCRETE DRILLED SHAFT'\n"
        "1200.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
        "1.0726E7 1130973.0 1.0179E11 1.0179E11 0.0 2.1836E6 2100.0 1500.0 2.5743E7 0.0 0\n"
        "0 0 0.0 0 0\n"
        "'NONE'\n"
        "SOIL LAYERS\n"
        "3\n"
        "1 4\n"
        "0.0 4.0\n"
        "2 9\n"
        "18.0 0.0 30.0 13600.0 0.0 0.0 0.0 0.0 0.0\n"
        "18.0 0.0 32.0 22000.0 0.0 0.0 0.0 0.0 0.0\n"
        "2 3\n"
        "4.0 12.0\n"
        "2 9\n"
        "9.0 75.0 0.0 0.0 0.0 0.007 0.0 0.0 0.0\n"
        "9.0 110.0 0.0 0.0 0.0 0.005 0.0 0.0 0.0\n"
        "3 4\n"
        "12.0 30.0\n"
        "2 9\n"
        "10.0 0.0 36.0 26000.0 0.0 0.0 0.0 0.0 0.0\n"
        "10.0 0.0 38.0 32500.0 0.0 0.0 0.0 0.0 0.0\n"
        "GENERATED LOAD-SETTLEMENT CURVES\n"
        "1\n"
        "1\n"
        "GENERATED TORQUE-ROTATION CURVES\n"
        "1\n"
        "1\n"
        "MOMENT-CURVATURE CURVES OF CROSS SECTIONS\n"
        "0\n";
  return in.str();
}

// A working folder with the input and the file list; the run writes its reports there.
fs::path prepare(const std::string& input) {
  const fs::path dir = fs::temp_directory_path() / ("torva-group-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "bench.inp", std::ios::binary | std::ios::trunc) << input;
  std::ofstream names(dir / "Names.dat", std::ios::binary | std::ios::trunc);
  for (int r = 1; r <= torva::NAMES_FILE_RECORDS; ++r) {
    if (r == 1)
      names << "BENCH 1.0\n";
    else if (r <= 4)
      names << "unused " << r << "\n";
    else if (r == 5)
      names << "bench.inp\n";
    else
      names << "bench." << r << ".txt\n";
  }
  return dir;
}

// Whole runs of `input` in a working folder of their own.
void run_whole(benchmark::State& state, const std::string& input, int groups, int threads) {
  const fs::path dir = prepare(input);
  const fs::path back = fs::current_path();
  fs::current_path(dir);
  int status = 0;
  for (auto _ : state) {
    status = torva::itorva_entry(TORVA_REQUEST_CODE);
    state.PauseTiming();
    std::ifstream outcome("bench.11.txt");
    const std::string text((std::istreambuf_iterator<char>(outcome)), std::istreambuf_iterator<char>());
    state.ResumeTiming();
    if (status != 0 || text.find("    1 ANALYSIS COMPLETED") == std::string::npos) {
      state.SkipWithError("the run did not complete");
      break;
    }
  }
  fs::current_path(back);
  fs::remove_all(dir);
  state.counters["groups"] = groups;
  state.counters["threads"] = threads;
}

void BM_Group2D(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const int threads = static_cast<int>(state.range(1));
  run_whole(state, input_text_2d(rows, threads), rows, threads);
}

void BM_Group3D(benchmark::State& state) {
  const int groups = static_cast<int>(state.range(0));
  const int threads = static_cast<int>(state.range(1));
  run_whole(state, input_text_3d(groups, threads), groups, threads);
}

// 100 and 2500 pile groups, on one thread and on all the processors.
void sizes_and_threads(benchmark::internal::Benchmark* b) {
  b->ArgNames({"groups", "threads"});
  const int all = static_cast<int>(std::thread::hardware_concurrency());
  for (int groups : {100, 2500}) {
    b->Args({groups, 1});
    if (all > 1) b->Args({groups, all});
  }
}

BENCHMARK(BM_Group2D)->Apply(sizes_and_threads)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Group3D)->Apply(sizes_and_threads)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
