// Whole runs whose report files cannot be written, an input data file with
// lines ended by CR alone, and host files that cannot be opened.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "torva/torva.h"
#include "whole_run.h"

namespace fs = std::filesystem;
using torva_test::names_file_name;
using torva_test::read_file;
using torva_test::read_lines;
using torva_test::ScratchDir;
using torva_test::write_file;
using torva_test::write_names_file;

namespace {

constexpr const char* kCannotBeWritten = "A REPORT OR WORK FILE CANNOT BE WRITTEN";

std::string small_input() { return torva_test::fixture_text("input/small-2d.inp"); }

// "Names.dat" of the test with record r naming `name` instead.
void write_names_with(int r, const std::string& name) {
  write_names_file();
  std::vector<std::string> records = read_lines("Names.dat");
  records[static_cast<std::size_t>(r - 1)] = name;
  std::string text;
  for (const std::string& line : records) text += line + "\n";
  write_file("Names.dat", text);
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A report file on a full device: /dev/full refuses every write with ENOSPC
// once the stream hands its buffer over. The run ends with its own status,
// the message names the record and the file and the system's reason; in the
// run-time log when the log is not the file that failed, on the standard error
// when it is. The log never says the analysis completed.
TEST(ReportWrites, AFullDeviceEndsTheRunWithItsOwnStatusAndNamesTheFile) {
  struct Case {
    int record;
    const char* file;
  };
  const Case cases[] = {
      {7, "results"},
      {8, "summary"},
      {10, "run-time log"},
      {11, "solution status"},
      {26, "load-case summary work file"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    write_names_with(c.record, "/dev/full");
    write_file(names_file_name(5), small_input());
    testing::internal::CaptureStderr();
    const int status = ITORVA(TORVA_REQUEST_CODE);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 106) << c.file;
    const std::string detail =
        "Names.dat, record " + std::to_string(c.record) + ": \"/dev/full\" cannot be written: No space left on device";
    if (c.record == 10) {
      EXPECT_TRUE(contains(err, kCannotBeWritten)) << err;
      EXPECT_TRUE(contains(err, detail)) << err;
    } else {
      const std::string log = read_file(names_file_name(10));
      EXPECT_TRUE(contains(log, std::string("     ") + kCannotBeWritten)) << c.file << "\n" << log;
      EXPECT_TRUE(contains(log, detail)) << c.file << "\n" << log;
      EXPECT_FALSE(contains(log, "ANALYSIS COMPLETED")) << c.file;
      EXPECT_EQ(err, "") << c.file;  // the log carries the message
      // No analysis claims to be complete over a lost report.
      if (c.record != 11) {
        EXPECT_FALSE(contains(read_file(names_file_name(11)), "ANALYSIS COMPLETED")) << c.file;
      }
    }
  }
}

// A report that cannot be written ends the run where the failure is known,
// not after the analyses: with the run-time log on a full device, load case 1
// writes no cap table, the combination is not begun, and no completion is
// claimed in the solution-status file.
TEST(ReportWrites, AFailedWriteEndsTheRunBeforeTheAnalysesGoOn) {
  ScratchDir dir;
  write_names_with(10, "/dev/full");
  write_file(names_file_name(5), small_input());
  testing::internal::CaptureStderr();
  const int status = ITORVA(TORVA_REQUEST_CODE);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 106);
  EXPECT_FALSE(contains(read_file(names_file_name(7)), "TABLE L"));
  const std::string outcomes = read_file(names_file_name(11));
  EXPECT_FALSE(contains(outcomes, "ANALYSIS COMPLETED")) << outcomes;
  EXPECT_FALSE(contains(outcomes, "LOAD COMB.")) << outcomes;
}

// The disk of a user's run fills up: the host runs under a file size limit
// that the reports reach while the analysis goes on. The host ignores SIGXFSZ
// itself, so the write fails with EFBIG and the engine reports it; the host
// exits with the engine's status and shows the message with the file's name.
TEST(ReportWrites, HostUnderAFileSizeLimitExitsWithTheStatusAndNamesTheCutFile) {
  ScratchDir dir;
  write_file("x.inp", small_input());
  constexpr rlim_t kLimit = 8192;  // above the input and Names.dat, below several reports
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit limit{kLimit, kLimit};
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(97);
    execl(TORVA_CLI_PATH, "torva", "x.inp", "--quiet", static_cast<char*>(nullptr));
    _exit(98);
  }
  close(out[1]);
  std::string output;
  char buffer[4096];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int wait_status = 0;
  ASSERT_EQ(waitpid(child, &wait_status, 0), child);
  ASSERT_TRUE(WIFEXITED(wait_status)) << "the host was ended by signal "
                                      << (WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0) << "\n"
                                      << output;
  EXPECT_EQ(WEXITSTATUS(wait_status), 106) << output;
  EXPECT_TRUE(contains(output, "torva: the run ended with status 106")) << output;
  EXPECT_TRUE(contains(output, kCannotBeWritten)) << output;
  EXPECT_FALSE(contains(output, "ANALYSIS COMPLETED")) << output;

  // The message names a file of the run that was cut at the limit, and the reason.
  const std::string key = "cannot be written: File too large";
  const std::size_t at = output.find(key);
  ASSERT_NE(at, std::string::npos) << output;
  const std::size_t close_quote = output.rfind('"', at);
  const std::size_t open_quote = output.rfind('"', close_quote - 1);
  ASSERT_TRUE(open_quote != std::string::npos && close_quote > open_quote) << output;
  const std::string cut = output.substr(open_quote + 1, close_quote - open_quote - 1);
  EXPECT_EQ(cut.rfind("x.", 0), 0u) << cut;
  EXPECT_EQ(fs::file_size(fs::path("x.torva") / cut), kLimit) << cut;
  EXPECT_FALSE(contains(read_file("x.torva/x.runtime.log"), "ANALYSIS COMPLETED"));
  // The solution-status file, which a program reads for the outcome of each
  // analysis, claims no completion over the cut reports.
  const std::string outcomes = read_file("x.torva/x.solution-status.txt");
  EXPECT_FALSE(contains(outcomes, "ANALYSIS COMPLETED")) << outcomes;
  EXPECT_TRUE(contains(outcomes, "  106 REPORTS NOT ALL WRITTEN: A REPORT OR WORK FILE CANNOT BE WRITTEN")) << outcomes;
}

// Lines ended by CR alone would be read as one record: the file is refused
// with its own status and a detail that names the line end. The same input
// with CR LF line ends gives the reports of the LF original.
TEST(ReportWrites, InputWithCrOnlyLineEndsIsRefusedAndCrLfRuns) {
  const std::string lf = small_input();
  std::string crlf, cr;
  for (char ch : lf) {
    if (ch == '\n') {
      crlf += "\r\n";
      cr += '\r';
    } else {
      crlf += ch;
      cr += ch;
    }
  }
  const torva_test::RunReports original = torva_test::run_input(lf);
  ASSERT_EQ(original.status, 0);

  const torva_test::RunReports with_crlf = torva_test::run_input(crlf);
  EXPECT_EQ(with_crlf.status, 0);
  torva_test::expect_same_reports(with_crlf, original, 0);

  const torva_test::RunReports with_cr = torva_test::run_input(cr);
  EXPECT_EQ(with_cr.status, 114);
  const std::vector<std::string>& log = with_cr.runtime;
  EXPECT_NE(std::find(log.begin(), log.end(), "     INPUT DATA FILE: ITS LINES END IN CR ALONE, NOT IN LF OR CR LF"),
            log.end());
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
    return contains(line, "\"run.inp\", line 1: the line ends in CR alone (CR-only line ends)");
  }));
  EXPECT_EQ(with_cr.results.find("LOAD CASE"), std::string::npos);
}

// A status file and a stop-request file that cannot be opened (their names are
// taken by folders) do not stop the run, but each is warned of once in the
// run-time log.
TEST(ReportWrites, StatusAndStopFilesThatCannotBeOpenedAreWarnedOfOnce) {
  ScratchDir dir;
  write_names_file();
  write_file(names_file_name(5), small_input());
  fs::create_directories(names_file_name(13));
  fs::create_directories(names_file_name(18));
  EXPECT_EQ(ITORVA(TORVA_REQUEST_CODE), 0);
  const std::vector<std::string> log = read_lines(names_file_name(10));
  const auto count = [&log](const std::string& part) {
    return std::count_if(log.begin(), log.end(), [&part](const std::string& line) { return contains(line, part); });
  };
  EXPECT_EQ(count("     WARNING: THE STATUS FILE \"run.13.txt\" CANNOT BE WRITTEN: Is a directory"), 1);
  EXPECT_EQ(count("     THE PROGRESS OF THIS RUN IS NOT AVAILABLE TO THE HOST"), 1);
  EXPECT_EQ(count("     WARNING: THE STOP-REQUEST FILE CANNOT BE OPENED: cannot read 'run.18.txt': it is a directory"),
            1);
  EXPECT_EQ(count("     A STOP REQUEST OF THE HOST CANNOT BE READ IN THIS RUN"), 1);
  EXPECT_EQ(log[log.size() - 3], "     ANALYSIS COMPLETED");
}

// A status file the host points at a device (here /dev/null, through a link)
// takes the progress messages without a warning, as a regular file does. A
// pipe is not written: with no reader the run neither waits nor fails; it
// warns once that progress is not available.
TEST(ReportWrites, AStatusFileThatIsADeviceTakesTheMessagesAPipeIsWarnedOf) {
  struct Case {
    const char* name;
    bool pipe;
    int warnings;
  };
  for (const Case& c : {Case{"device", false, 0}, Case{"pipe", true, 1}}) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    write_names_file();
    write_file(names_file_name(5), small_input());
    if (c.pipe)
      ASSERT_EQ(mkfifo(names_file_name(13).c_str(), 0600), 0);
    else
      fs::create_symlink("/dev/null", names_file_name(13));
    EXPECT_EQ(ITORVA(TORVA_REQUEST_CODE), 0);
    const std::vector<std::string> log = read_lines(names_file_name(10));
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return contains(line, "STATUS FILE"); }),
              c.warnings);
    EXPECT_EQ(log[log.size() - 3], "     ANALYSIS COMPLETED");
  }
}

}  // namespace
