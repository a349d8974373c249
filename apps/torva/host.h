// The command-line host of the TORVA engine: prepares a working folder, calls
// the engine's entry, follows the status file, and reports how the run ended.
#pragma once

#include <filesystem>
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
// names of the input data file and of every report and work file, all distinct.
std::vector<std::string> names_records(const std::string& input_file_name, const std::string& version_text);

// The reports a user reads, as (record of "Names.dat", description) pairs.
struct ReportFile {
  int record;
  const char* what;
};
const std::vector<ReportFile>& report_files();

// Runs the whole job; returns the process exit code.
int run(const Options& options);

std::string usage();

}  // namespace torva_host
