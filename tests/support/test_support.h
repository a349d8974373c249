// Helpers shared by the tests: a scratch folder that is the current directory
// while a test runs, small file helpers, and a "Names.dat" writer.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace torva_test {

// A fresh folder under the system's temporary folder, made the current
// directory for the lifetime of the object and removed afterwards.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

std::string read_file(const std::filesystem::path& p);
std::vector<std::string> read_lines(const std::filesystem::path& p);
void write_file(const std::filesystem::path& p, const std::string& text);

// The file name the test "Names.dat" gives record r (5..27): "run.<r>.txt",
// except record 5, the input, "run.inp".
std::string names_file_name(int record);
// Writes "Names.dat" into the current folder with `records` records (27 for a
// complete one); record 1 is the version text.
void write_names_file(int records = 27, const std::string& version = "TEST 1.0");

// The text of a fixture file under tests/fixtures/ (e.g. "input/small-2d.inp").
std::string fixture_text(const std::string& relative_path);

// The lines of a text (no line end kept).
std::vector<std::string> split_lines(const std::string& text);
// The numbers of a report line, in order: its blank-separated words that
// read whole as numbers.
std::vector<double> numbers_in(const std::string& line);
// The text of a report without its date line (the clock may pass a second
// between two runs).
std::string without_date(const std::string& text);
// `input` with the first load increment of every load case and combination
// (the third item of their tolerance records "<tol> <tol> <first> 0.01",
// `from` in the fixtures) set to `increment`.
std::string with_first_increment(const std::string& input, const std::string& increment,
                                 const std::string& from = "0.25");

// A shell command run to its end: its exit status (-1 when it did not exit,
// or could not start) and its standard output.
struct CommandResult {
  int exit_code = -1;
  std::string output;
};
CommandResult run_command(const std::string& command);

// `text` as a part of a test name: letters and digits kept, every run of
// other characters one '_', none at the ends ("input/small-2d.inp" gives
// "input_small_2d_inp"). GoogleTest accepts only [A-Za-z0-9_] in the names
// a parameterised test's name generator returns.
std::string test_name_part(const std::string& text);

}  // namespace torva_test
