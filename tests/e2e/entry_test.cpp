// Whole runs through the exported entry of the engine library: the request
// code, the names file, the host protocols and the files of a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "torva/torva.h"

namespace fs = std::filesystem;
using torva_test::names_file_name;
using torva_test::read_file;
using torva_test::read_lines;
using torva_test::ScratchDir;
using torva_test::write_file;
using torva_test::write_names_file;

namespace {

constexpr const char* kStopLine = "      *** ANALYSIS STOPPED BY USER ***";

std::set<std::string> folder_listing() {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(fs::current_path())) names.insert(e.path().filename().string());
  return names;
}

void prepare_run(const std::string& input = torva_test::fixture_text("input/small-2d.inp")) {
  write_names_file();
  write_file(names_file_name(5), input);
}

std::string file_of(int record) { return names_file_name(record); }

TEST(Entry, AnyOtherRequestCodeIsRefusedWithoutTouchingAFile) {
  ScratchDir dir;
  prepare_run();
  const std::set<std::string> before = folder_listing();
  for (int code : {0, -1, TORVA_REQUEST_CODE - 1, TORVA_REQUEST_CODE + 1, 2147483647}) {
    EXPECT_EQ(ITORVA(code), 1) << code;
    EXPECT_EQ(folder_listing(), before) << code;
  }
}

TEST(Entry, RunOfSmallInputCompletes) {
  ScratchDir dir;
  prepare_run();
  EXPECT_EQ(ITORVA(TORVA_REQUEST_CODE), 0);
  std::vector<std::string> log = read_lines(file_of(10));
  ASSERT_GE(log.size(), 4u);
  const std::size_t end = log.size();
  EXPECT_EQ(log[end - 4], "     ");
  EXPECT_EQ(log[end - 3], "     ANALYSIS COMPLETED");
  EXPECT_EQ(log[end - 2].rfind("     Execution Time    :", 0), 0u);
  // The two pile groups of the input are evaluated on at most two threads.
  const std::string processors = log[end - 1];
  ASSERT_EQ(processors.rfind("     Number Processors :  ", 0), 0u);
  const int used = std::stoi(processors.substr(26, 2));
  EXPECT_GE(used, 1);
  EXPECT_LE(used, 2);
  // The status file holds the last progress message: the end of the one combination.
  EXPECT_EQ(read_file(file_of(13)), "- ANALYSIS FOR LOAD COMB.   1/  1 FINISHED\n\n\n");
}

TEST(StopRequest, OneAtTheStartStopsBeforeTheInputIsRead) {
  ScratchDir dir;
  write_names_file();  // no input data file at all: it must not be needed
  write_file(file_of(18), "1\n");
  EXPECT_EQ(ITORVA(TORVA_REQUEST_CODE), 4);
  EXPECT_FALSE(fs::exists(file_of(5)));
  EXPECT_EQ(read_file(file_of(13)), " - ANALYSIS STARTED\n\n");
  std::vector<std::string> log = read_lines(file_of(10));
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0], "     ");
  EXPECT_EQ(log[1], kStopLine);
  EXPECT_EQ(log[2].rfind("     Execution Time    :", 0), 0u);
  EXPECT_EQ(log[3].rfind("     Number Processors :  1/", 0), 0u);
  for (int record : {7, 8}) {
    std::vector<std::string> lines = read_lines(file_of(record));
    ASSERT_GE(lines.size(), 2u) << record;
    EXPECT_EQ(lines[0], "      ");
    EXPECT_EQ(lines[1], kStopLine);
  }
  EXPECT_EQ(read_file(file_of(18)), "1\n");
}

TEST(StopRequest, AnythingButTheIntegerOneLetsTheRunGoOn) {
  struct Case {
    const char* name;
    const char* content;  // nullptr: no file
  };
  const Case cases[] = {{"zero", "0\n"},   {"two", "2\n"},        {"real", "1.0\n"}, {"empty", ""},
                        {"text", "stop\n"}, {"blank", "   \n"}, {"missing", nullptr}};
  for (const Case& c : cases) {
    ScratchDir dir;
    prepare_run();
    if (c.content != nullptr) write_file(file_of(18), c.content);
    EXPECT_EQ(ITORVA(TORVA_REQUEST_CODE), 0) << c.name;
    ASSERT_TRUE(fs::exists(file_of(18))) << c.name;
    EXPECT_EQ(read_file(file_of(18)), c.content == nullptr ? "" : c.content) << c.name;
  }
}

TEST(RunFiles, ReportsAreEmptiedAndReadFilesNeverChanged) {
  ScratchDir dir;
  const std::string input = torva_test::fixture_text("input/small-2d.inp");
  prepare_run(input);
  for (int record = 6; record <= 27; ++record)
    if (record != 18) write_file(file_of(record), "STALE TEXT OF AN EARLIER RUN\n");
  const auto input_time = fs::last_write_time(file_of(5));
  const auto mc_time = fs::last_write_time(file_of(27));
  ASSERT_EQ(ITORVA(TORVA_REQUEST_CODE), 0);
  // Files this run opened for writing hold nothing of the earlier run; in
  // particular the summary does not copy an old load-case summary.
  for (int record : {6, 7, 8, 9, 10, 11, 12, 13, 14, 22, 23, 25, 26})
    EXPECT_EQ(read_file(file_of(record)).find("STALE"), std::string::npos) << record;
  EXPECT_EQ(read_file(file_of(5)), input);
  EXPECT_EQ(fs::last_write_time(file_of(5)), input_time);
  EXPECT_EQ(fs::last_write_time(file_of(27)), mc_time);
}

// Two runs in one process write the same reports as one run each: nothing
// carries over from the first run (tables, open units, unit positions).
TEST(RunFiles, SecondRunInOneProcessWritesTheSameReports) {
  ScratchDir dir;
  prepare_run();
  auto snapshot = [] {
    std::map<int, std::string> files;
    for (int record = 6; record <= 27; ++record) {
      // The date and time of the run and the times of the run and of each
      // analysis are the lines that may differ.
      std::string kept;
      for (const std::string& line : read_lines(file_of(record))) {
        bool timed = line.rfind("               Date:  ", 0) == 0;
        for (const char* label : {"     Execution Time", "     Serial processing", "     Paral. processing",
                                  "     Print. processing"})
          timed = timed || line.rfind(label, 0) == 0;
        if (!timed) kept += line + "\n";
      }
      files[record] = kept;
    }
    return files;
  };
  ASSERT_EQ(ITORVA(TORVA_REQUEST_CODE), 0);
  const auto first = snapshot();
  ASSERT_EQ(ITORVA(TORVA_REQUEST_CODE), 0);
  EXPECT_EQ(snapshot(), first);
}

TEST(NamesFile, FaultsEndTheRunWithTheEngineOwnCodes) {
  struct Case {
    const char* what;
    int status;
    int records;            // records written to Names.dat (0: no Names.dat)
    int bad_record;         // a record given `bad_name`
    const char* bad_name;
    const char* log_detail;  // expected in the run-time log (nullptr: no log expected)
  };
  const Case cases[] = {
      {"missing", 101, 0, 0, nullptr, nullptr},
      {"short", 102, 26, 0, nullptr, nullptr},
      {"empty", 102, -1, 0, nullptr, nullptr},
      {"blank name", 104, 27, 9, "", nullptr},
      {"same file twice", 104, 27, 9, "run.8.txt", nullptr},
      {"cannot be created", 103, 27, 7, "no-such-folder/results.txt",
       "Names.dat, record 7: \"no-such-folder/results.txt\" cannot be created"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    if (c.records != 0) {
      write_names_file(c.records > 0 ? c.records : 0);
      if (c.bad_name != nullptr) {
        std::vector<std::string> lines = read_lines("Names.dat");
        lines[static_cast<std::size_t>(c.bad_record - 1)] = c.bad_name;
        std::string text;
        for (const std::string& l : lines) text += l + "\n";
        write_file("Names.dat", text);
      }
    }
    write_file(file_of(5), "INPUT\n");
    const std::set<std::string> before = folder_listing();
    EXPECT_EQ(ITORVA(TORVA_REQUEST_CODE), c.status) << c.what;
    if (c.log_detail == nullptr) {
      // Nothing could be reported to a file: nothing was written.
      EXPECT_EQ(folder_listing(), before) << c.what;
    } else {
      const std::string log = read_file(file_of(10));
      EXPECT_NE(log.find("* ERROR IN ANALYSIS *"), std::string::npos) << log;
      EXPECT_NE(log.find(c.log_detail), std::string::npos) << log;
    }
  }
}

TEST(NamesFile, OnlyTheFirst256CharactersNameAFile) {
  ScratchDir dir;
  prepare_run();
  std::vector<std::string> lines = read_lines("Names.dat");
  fs::create_directory("sub");
  const std::string name = "sub/" + std::string(252, 'r');  // 256 characters
  lines[6] = name + "-tail-ignored";                        // record 7, the results file
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  write_file("Names.dat", text);
  EXPECT_EQ(ITORVA(TORVA_REQUEST_CODE), 0);
  EXPECT_TRUE(fs::exists(name));
}

TEST(InputFile, MissingInputIsReportedAndNotCreated) {
  ScratchDir dir;
  write_names_file();
  EXPECT_EQ(ITORVA(TORVA_REQUEST_CODE), 105);
  EXPECT_FALSE(fs::exists(file_of(5)));
  const std::string log = read_file(file_of(10));
  EXPECT_NE(log.find("THE INPUT DATA FILE CANNOT BE READ"), std::string::npos) << log;
  EXPECT_NE(log.find("run.inp"), std::string::npos) << log;
}

TEST(Library, ExportsOnlyTheEntry) {
  const std::string command = std::string("nm -D --defined-only ") + TORVA_LIB_PATH;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::string> functions;
  char line[1024];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    // "<address> <type> <name>": keep the code symbols.
    std::string s(line);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    const auto first = s.find(' ');
    if (first == std::string::npos || first + 2 >= s.size()) continue;
    const char type = s[first + 1];
    if (type == 'T' || type == 'W' || type == 'i') functions.push_back(s.substr(first + 3));
  }
  ASSERT_EQ(pclose(pipe), 0);
  EXPECT_EQ(functions, std::vector<std::string>{"ITORVA"});
}

}  // namespace
