// The command-line host of the TORVA engine: prepares a working folder, calls
// the engine's entry, follows the status file, and reports how the run ended.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace torva_host {

struct Options {
  std::filesystem::path input;
  std::filesystem::path workdir;  // empty: ./<input stem>.torva
  bool help = false;
  bool version = false;
  bool quiet = false;
};

// Parses the command line; false with a message in `error` on a bad one.
bool parse_arguments(const std::vector<std::string>& args, Options& options, std::string& error);

// One record per line of "Names.dat" (27 records), for an input of that file
// name: the version text, three records the engine does not read, then the
// names of the input data file and of every report and work file, all distinct
// and distinct from "Names.dat" and the lock file.
std::vector<std::string> names_records(const std::string& input_file_name, const std::string& version_text);

// The reports a user reads, as (record of "Names.dat", description) pairs;
// with a suffix, the file is the input data file's name (record 5) followed by
// it: the files of a flexible cap's plate model and its analysis, which the
// engine names so.
struct ReportFile {
  int record;
  const char* what;
  const char* suffix = nullptr;
};
const std::vector<ReportFile>& report_files();

// The file of the working folder that a run locks (flock) to hold the folder
// for itself from before it writes anything there to its end; it holds the
// process id and the input of the run that holds it. The input copy never
// takes this name, nor "Names.dat".
inline constexpr const char* LOCK_FILE_NAME = "torva.lock";
// The exit status of a run refused because another run holds its working
// folder: nothing in the folder was touched, and the run may be started again
// when the other one has ended (the "temporary failure" of sysexits.h). It
// differs from every run status of the engine, from 2 and from 200.
constexpr int EXIT_FOLDER_IN_USE = 75;

// The exit status of a run whose engine ended well but in which some analysis
// asked for did not complete (a partial solution, no convergence, ...). It
// differs from every run status of the engine and from 2, a run that could
// not start.
constexpr int EXIT_ANALYSES_INCOMPLETE = 200;
// The warnings of the run-time log the host shows at the end of a run, each
// with its lines; the log holds them all.
constexpr int SHOWN_WARNINGS = 3;

// The outcome of one load case or load combination, from the solution-status
// file: its last outcome line, or its first one that is not a completion.
struct AnalysisOutcome {
  std::string kind;  // "LOAD CASE" or "LOAD COMBINATION"
  int number = 0;
  std::string name;   // from the results file; empty when not found
  int code = 0;       // the outcome's number; 0 when the analysis wrote none
  std::string text;   // the outcome's text
  bool asked = true;  // false for an analysis the input asks to skip
  // The freedoms of a flexibility estimation left unsolved because the case
  // applies no force along them: the case is complete, with a placeholder
  // stiffness for these freedoms.
  std::vector<int> unloaded_dofs;
  // Outcome 8: the flexible-cap option 2 asks only for the plate model files
  // of the cap; they were written and, as asked, nothing was analysed.
  bool model_only() const { return asked && code == 8; }
  bool completed() const { return !asked || code == 1 || code == 10 || model_only(); }
};

// The outcomes of the analyses in the order of the solution-status file
// (envelope lines are not analyses); names taken from the results file,
// read line after line from `results`.
std::vector<AnalysisOutcome> read_analysis_outcomes(const std::string& solution_status, std::istream& results);

// The lines of the first `shown_at_most` warnings of a run-time log, each
// "** WARNING **" line with the indented lines under it, blanks trimmed and
// two blanks before each; `count` receives the number of warnings.
std::vector<std::string> first_warnings(const std::string& log, int shown_at_most, int& count);

// The engine's exported entry, ITORVA.
using EngineEntry = int32_t (*)(int32_t);

// Loads the engine library (the one beside the program, otherwise the one the
// system's search finds) and returns its entry; nullptr with the reason in
// `error` when the library or its entry cannot be loaded.
EngineEntry load_engine(std::string& error);

// Runs the whole job through the entry; returns the process exit code.
int run(const Options& options, EngineEntry entry);

std::string usage();

}  // namespace torva_host
