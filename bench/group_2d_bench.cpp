// A whole 2-D analysis of a rigid cap on 100 pile rows (two 16-in square
// concrete piles each, every other row battered) in soft clay over sand, on
// nonlinear user load-settlement curves: one load case of a vertical load, a
// horizontal load and a moment, applied in four steps. Run on one thread and
// on all the processors (the thread count of the load case). The time covers
// the whole run (input, group solution, reports); the group solution is
// nearly all of it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "run/driver.h"
#include "model/files.h"
#include "torva/torva.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 100;

std::string input_text(int threads) {
  std::ostringstream in;
  in << "2-D GROUP OF 100 PILE ROWS, SOFT CLAY OVER SAND\n"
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
        "2.0E7 2.0E6 1.0E8 0.0 0.0 0.0 0.0 0.0 0.0\n"
        "0\n"
        "0\n"
        "LOAD COMBINATIONS\n"
        "0 0 0 0 0\n"
        "DISTRIBUTED LOAD SETS\n"
        "0\n"
        "ARRANGEMENT OF PILE GROUPS\n"
     << kRows << "\n";
  for (int r = 0; r < kRows; ++r) {
    in << "2 2 1 0 1 0 0\n"
          "0.0 5.0 1.0 1.0 1.0\n"
       << "0.0 " << 3.0 * (r - kRows / 2) << (r % 2 == 0 ? " 0.0" : " 14.04") << " 6.0\n";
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

// A working folder with the input and the file list; the run writes its reports there.
fs::path prepare(int threads) {
  const fs::path dir = fs::temp_directory_path() / ("torva-group-2d-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "bench.inp", std::ios::binary | std::ios::trunc) << input_text(threads);
  std::ofstream names(dir / "Names.dat", std::ios::binary | std::ios::trunc);
  for (int r = 1; r <= torva::NAMES_FILE_RECORDS; ++r) {
    if (r == 1) names << "BENCH 1.0\n";
    else if (r <= 4) names << "unused " << r << "\n";
    else if (r == 5) names << "bench.inp\n";
    else names << "bench." << r << ".txt\n";
  }
  return dir;
}

void BM_Group2D_100Rows(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  const fs::path dir = prepare(threads);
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
  state.counters["threads"] = threads;
}

void thread_counts(benchmark::internal::Benchmark* b) {
  b->Arg(1);
  const int all = static_cast<int>(std::thread::hardware_concurrency());
  if (all > 1) b->Arg(all);
}

BENCHMARK(BM_Group2D_100Rows)->Apply(thread_counts)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
