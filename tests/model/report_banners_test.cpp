// The opening lines of the reports: banner, version note, file list, date
// block, and the splitting of file names for the file list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/clock.h"
#include "core/unit_table.h"
#include "model/files.h"
#include "model/report_banners.h"
#include "support/test_support.h"

namespace torva {
namespace {

using torva_test::read_lines;
using Lines = std::vector<std::string>;

const std::string kB20(20, ' ');
const std::string kEquals = "     " + std::string(73, '=');
const std::string kDashes = "     " + std::string(73, '-');

// The ten lines that open a report. The version stands at index 2 after 22 blanks, and the two
// empty strings at the end count as lines, so a file list that follows starts at index 10.
// version12 is used as given, so the caller must pass it already padded to twelve characters.
Lines banner(const std::string& version12) {
  return {kEquals,
          "",
          kB20 + "  TORVA for Windows, Version " + version12,
          "",
          kB20 + "Analysis of Pile Groups Joined by a Cap",
          kB20 + "on Nonlinear Lateral and Axial Springs",
          "",
          kEquals,
          "",
          ""};
}

// The shorter opening of the run-time log: three lines without a frame, the version after 12
// blanks instead of 22.
Lines version_note(const std::string& version12) {
  return {"", "          " "  TORVA for Windows, Version " + version12, ""};
}

// An empty date_line leaves out the date but keeps the two rules, the title and the blank line,
// four lines in all; otherwise the date is the fifth.
Lines date_block(const std::string& date_line) {
  Lines l = {kDashes, "                          Time and Date of Analysis", kDashes, ""};
  if (!date_line.empty()) l.push_back(date_line);
  return l;
}

// a is taken by value, so the caller's list stays as it was and calls can be nested to chain three
// blocks.
Lines joined(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The five report files on scratch files of their own; FILE_NAMES holds the
// names the file list prints, which need not be where the units write.
class ReportOpening : public ::testing::Test {
 protected:
  static constexpr int kUnits[] = {RUNTIME_FILE, RESULTS_PLOT_FILE, RESULTS_FILE, SUMMARY_FILE, ECHO_FILE};

  // The routines under test write to units, not to paths, so the units must be open beforehand. A
  // unit that fails to open ends the set-up, and the test body is then not run.
  void SetUp() override {
    for (int unit : kUnits) ASSERT_TRUE(UNIT_TABLE.open_write(unit, file_of(unit)));
    set_names("12.3.4 build", {"run.inp", "run.echo.txt", "run.results.txt", "run.summary.txt", "run.py-plot.txt",
                               "run.runtime.log"});
  }
  // Units, names and clock source are global and would carry over into the next test. The source
  // must be replaced above all where a test's clock refers to a local counter: that counter no
  // longer exists here.
  void TearDown() override {
    UNIT_TABLE.close_all();
    FILE_NAMES.clear();
    set_local_date_time_source({});
  }

  static std::string file_of(int unit) { return "unit" + std::to_string(unit) + ".txt"; }
  // Records 1 and 5 to 10 of "Names.dat" (input, echo, results, summary, plot output, run-time log).
  static void set_names(const std::string& version, const std::vector<std::string>& names) {
    FILE_NAMES.record(1) = version;
    // Record r takes names[r - 5], so names needs at least six entries: record 5 gets names[0],
    // the input file, and record 10 gets names[5], the run-time log.
    for (int r = 5; r <= 10; ++r) FILE_NAMES.record(r) = names[static_cast<std::size_t>(r - 5)];
  }
  static Lines lines_of(int unit) {
    // Closing first puts buffered text into the file before it is read. A unit read this way has
    // to be opened again before a test can write to it once more.
    UNIT_TABLE.close(unit);
    return read_lines(file_of(unit));
  }
  static void set_date(LocalDateTime t) {
    // Captured by value, because the source is called after set_date has returned.
    set_local_date_time_source([t] { return t; });
  }

  torva_test::ScratchDir dir_;
};

TEST_F(ReportOpening, EveryFileOpensWithItsLinesInOrder) {
  set_names("12.3.4 build", {"/srv/jobs/pier 4/run.inp", "/srv/jobs/pier 4/out/run.echo.txt", "run.results.txt",
                             "C:\\out\\run.sum", "plots/run.py", "run.runtime.log"});
  set_date({2015, 3, 3, 9, 5, 7});
  WRITE_REPORT_BANNERS();
  WRITE_TIME_AND_DATE();

  // Only the input file's folder is printed. The other names lose theirs, whichever separator they
  // use: C:\out\run.sum becomes run.sum.
  const Lines file_list = {
      "     Path to file locations      : /srv/jobs/pier 4/",
      "     Name of input data file     : run.inp",
      "     Name of output echo file    : run.echo.txt",
      "     Name of output results file : run.results.txt",
      "     Name of output summary file : run.sum",
      "     Name of plot output file    : run.py",
      "     Name of runtime file        : run.runtime.log",
      "",
      "",
  };
  const Lines date = date_block("               Date:  March 03, 2015     Time:  09:05:07");
  const std::string v = "12.3.4 build";

  // The summary has the banner but no file list, and the run-time log has only the version note
  // before the date; the other three files carry all the blocks.
  EXPECT_EQ(lines_of(SUMMARY_FILE), joined(banner(v), date));
  EXPECT_EQ(lines_of(RUNTIME_FILE), joined(version_note(v), date));
  for (int unit : {RESULTS_FILE, RESULTS_PLOT_FILE, ECHO_FILE})
    EXPECT_EQ(lines_of(unit), joined(joined(banner(v), file_list), date)) << "unit " << unit;
}

TEST_F(ReportOpening, RuntimeNoteIsOnDiskBeforeTheFileCloses) {
  WRITE_REPORT_BANNERS();
  // Read directly and not through lines_of, so the unit is still open: the note is found only if
  // it was flushed when written.
  EXPECT_EQ(read_lines(file_of(RUNTIME_FILE)), version_note("12.3.4 build"));
}

TEST_F(ReportOpening, ShortVersionTextKeepsItsTwelveCharacters) {
  // As read from "Names.dat" (padded) and as a bare short text.
  for (const std::string& version : {std::string("V2          "), std::string("V2")}) {
    // The second pass needs both units opened again, since lines_of closed them in the first.
    ASSERT_TRUE(UNIT_TABLE.open_write(SUMMARY_FILE, file_of(SUMMARY_FILE)));
    ASSERT_TRUE(UNIT_TABLE.open_write(RUNTIME_FILE, file_of(RUNTIME_FILE)));
    FILE_NAMES.record(1) = version;
    WRITE_REPORT_BANNERS();
    const Lines summary = lines_of(SUMMARY_FILE);
    ASSERT_GE(summary.size(), 3u);
    EXPECT_EQ(summary[2], "                      TORVA for Windows, Version V2          ");
    EXPECT_EQ(lines_of(RUNTIME_FILE), Lines({"", "            TORVA for Windows, Version V2          ", ""}));
  }
}

TEST_F(ReportOpening, FileListOfNamesWithoutFolders) {
  struct Case {
    const char* input;
    const char* path_line;
    const char* input_line;
  };
  const Case cases[] = {
      // No drive or folder: the line ends with the label (whose last character is a blank).
      {"run.inp", "     Path to file locations      : ", "     Name of input data file     : run.inp"},
      {"C:run.inp", "     Path to file locations      : C:", "     Name of input data file     : run.inp"},
      {"C:\\work\\run.inp", "     Path to file locations      : C:\\work\\",
       "     Name of input data file     : run.inp"},
      // An extension longer than six characters is printed whole.
      {"run.pilegroup", "     Path to file locations      : ", "     Name of input data file     : run.pilegroup"},
      // Padding of the record never reaches the line.
      {"run.inp     ", "     Path to file locations      : ", "     Name of input data file     : run.inp"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(UNIT_TABLE.open_write(RESULTS_FILE, file_of(RESULTS_FILE)));
    FILE_NAMES.record(5) = c.input;
    WRITE_REPORT_BANNERS();
    const Lines lines = lines_of(RESULTS_FILE);
    // Ten banner lines and nine of the file list, whose last two are blank. Only record 5 changes
    // between cases, so the echo name at index 12 and the run-time log at index 16 stay those of
    // SetUp.
    ASSERT_EQ(lines.size(), 19u) << c.input;
    EXPECT_EQ(lines[10], c.path_line) << c.input;
    EXPECT_EQ(lines[11], c.input_line) << c.input;
    EXPECT_EQ(lines[12], "     Name of output echo file    : run.echo.txt");
    EXPECT_EQ(lines[16], "     Name of runtime file        : run.runtime.log");
  }
}

TEST_F(ReportOpening, DateLineOfEveryMonth) {
  const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                         "July",    "August",   "September", "October", "November", "December"};
  for (int month = 1; month <= 12; ++month) {
    ASSERT_TRUE(UNIT_TABLE.open_write(ECHO_FILE, file_of(ECHO_FILE)));
    set_date({2024, month, 28, 0, 0, 0});
    WRITE_TIME_AND_DATE();
    EXPECT_EQ(lines_of(ECHO_FILE),
              date_block("               Date:  " + std::string(names[month - 1]) +
                         " 28, 2024     Time:  00:00:00"));
  }
}

TEST_F(ReportOpening, DateBlockReadsTheClockOnceForAllFiles) {
  // A clock that moves on at every reading: all five files show the first one.
  int readings = 0;
  // The count rises before the seconds are formed: the first reading gives 58 + 1 = 59, and a
  // second would give 60, which would show in any file dated from it.
  set_local_date_time_source([&readings] {
    ++readings;
    return LocalDateTime{1999, 12, 31, 23, 59, 58 + readings};
  });
  WRITE_TIME_AND_DATE();
  EXPECT_EQ(readings, 1);
  for (int unit : kUnits)
    EXPECT_EQ(lines_of(unit), date_block("               Date:  December 31, 1999     Time:  23:59:59"))
        << "unit " << unit;
}

// Months 0, 13 and -1 have no name to print, so the block ends after its heading and blank line.
// The units are opened again in each pass because the comparison closes them.
TEST_F(ReportOpening, MonthOutsideTheYearLeavesOutTheDateLine) {
  for (int month : {0, 13, -1}) {
    for (int unit : kUnits) ASSERT_TRUE(UNIT_TABLE.open_write(unit, file_of(unit)));
    set_date({2015, month, 3, 9, 5, 7});
    WRITE_TIME_AND_DATE();
    for (int unit : kUnits) EXPECT_EQ(lines_of(unit), date_block("")) << "month " << month << ", unit " << unit;
  }
}

// The folder runs to the last slash or backslash, and the extension starts at the last dot after
// it: jobs/v1.2/run has none although its folder holds a dot. A drive needs a letter before the
// colon, so 1:run stays whole as the name. Separators stay with their parts, so the four parts
// joined give the input again.
TEST(SplitFileName, PartsOfNames) {
  struct Case {
    const char* name;
    const char* drive;
    const char* folder;
    const char* file;
    const char* extension;
  };
  const Case cases[] = {
      {"run.inp", "", "", "run", ".inp"},
      {"/home/eng/jobs/run.inp", "", "/home/eng/jobs/", "run", ".inp"},
      {"jobs/run.results.txt", "", "jobs/", "run.results", ".txt"},
      {"jobs/v1.2/run", "", "jobs/v1.2/", "run", ""},
      {"C:\\jobs\\pier\\run.inp", "C:", "\\jobs\\pier\\", "run", ".inp"},
      {"c:run.inp", "c:", "", "run", ".inp"},
      {"a/b\\c.d", "", "a/b\\", "c", ".d"},
      {"1:run.inp", "", "", "1:run", ".inp"},
      {"run.pilegroup", "", "", "run", ".pilegroup"},
      {"jobs/", "", "jobs/", "", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    const FileNameParts p = split_file_name(c.name);
    EXPECT_EQ(p.drive, c.drive) << c.name;
    EXPECT_EQ(p.folder, c.folder) << c.name;
    EXPECT_EQ(p.name, c.file) << c.name;
    EXPECT_EQ(p.extension, c.extension) << c.name;
  }
}

}  // namespace
}  // namespace torva
