/*
 * Gives a test its own working folder, moves text in and out of files, edits input and report
 * text, and runs shell commands. write_names_file uses a relative path, so its output lands in the
 * folder of whichever ScratchDir is alive. The current directory belongs to the whole process, so
 * such objects must be destroyed in reverse order of creation. The functions that rebuild text
 * line by line end every line they keep with a line feed, even if the last one had none.
 */
#include "support/test_support.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace torva_test {

ScratchDir::ScratchDir() {
  std::string pattern = (fs::temp_directory_path() / "torva-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  previous_ = fs::current_path();
  fs::current_path(path_);
}

ScratchDir::~ScratchDir() {
  // The error_code overloads keep the destructor from throwing. The old directory is restored
  // before the scratch folder is removed.
  std::error_code ec;
  fs::current_path(previous_, ec);
  fs::remove_all(path_, ec);
}

// A file that cannot be opened gives an empty string, not an error.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> read_lines(const fs::path& p) {
  std::vector<std::string> lines;
  std::istringstream in(read_file(p));
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

void write_file(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

std::string names_file_name(int record) {
  if (record == 5) return "run.inp";
  return "run." + std::to_string(record) + ".txt";
}

// With records = 6 the lines are the version, "unused 2" to "unused 4", "run.inp" and "run.6.txt".
void write_names_file(int records, const std::string& version) {
  std::ofstream out("Names.dat", std::ios::binary | std::ios::trunc);
  for (int r = 1; r <= records; ++r) {
    if (r == 1) out << version << "\n";
    else if (r <= 4) out << "unused " << r << "\n";
    else out << names_file_name(r) << "\n";
  }
}

std::string fixture_text(const std::string& relative_path) {
  return read_file(fs::path(TORVA_FIXTURES_DIR) / relative_path);
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string with_first_increment(const std::string& input, const std::string& increment, const std::string& from) {
  std::string out;
  for (const std::string& line : split_lines(input)) {
    std::istringstream in(line);
    std::vector<std::string> items;
    for (std::string w; in >> w;) items.push_back(w);
    // Items are compared as text, so "0.010" does not match. With increment "0.1", "0.001 0.001
    // 0.25 0.01" becomes "0.001 0.001 0.1 0.01"; unmatched lines keep their spacing.
    if (items.size() == 4 && items[2] == from && items[3] == "0.01")
      out += items[0] + " " + items[1] + " " + increment + " " + items[3] + "\n";
    else
      out += line + "\n";
  }
  return out;
}

std::vector<double> numbers_in(const std::string& line) {
  std::vector<double> out;
  std::istringstream in(line);
  std::string word;
  while (in >> word) {
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    // strtod must have used the whole word: "12.5" counts, "12.5kN" does not.
    if (end != word.c_str() && *end == '\0') out.push_back(v);
  }
  return out;
}

std::string without_date(const std::string& text) {
  std::string out;
  for (const std::string& line : split_lines(text))
    if (line.find("     Date:  ") == std::string::npos) out += line + "\n";
  return out;
}

CommandResult run_command(const std::string& command) {
  CommandResult r;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return r;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.output.append(buffer, n);
  const int status = pclose(pipe);
  // WEXITSTATUS has a meaning only after a normal exit, so a command ended by a signal gives -1.
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string test_name_part(const std::string& text) {
  std::string name;
  bool gap = false;
  for (const char ch : text) {
    const bool word = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
    if (!word) {
      gap = true;
      continue;
    }
    // A gap is written only when a kept character follows and the name has begun, so "--a..b-"
    // gives "a_b". Text without letters or digits gives an empty name.
    if (gap && !name.empty()) name += '_';
    gap = false;
    name += ch;
  }
  return name;
}

}  // namespace torva_test
