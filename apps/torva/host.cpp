#include "host.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "core/output_file.h"
#include "torva/run_status.h"
#include "torva/torva.h"

namespace fs = std::filesystem;

namespace torva_host {

namespace {

std::atomic<bool> g_interrupted{false};
// The solution-status file of the run, where a host ended at once leaves its
// marker: written whole before g_marker_ready is set, when the engine is
// about to start (a second signal before then finds no reports to mark), and
// read only in the handler.
char g_marker_path[4096] = {};
std::atomic<bool> g_marker_ready{false};

// SIGINT, SIGTERM and SIGHUP (Ctrl-C, a job scheduler, a closed terminal):
// the first asks the engine to stop at its next check, so that the run ends
// through its end-of-run report with status 4; a second ends the host at
// once, says so on standard error and marks the solution-status file, whose
// outcomes and the reports are then partial. Only async-signal-safe calls.
extern "C" void on_interrupt(int sig) {
  if (!g_interrupted.exchange(true)) return;
  static const char said[] = "\ntorva: ended at once by a second signal; the reports are partial\n";
  ssize_t ignored = write(STDERR_FILENO, said, sizeof said - 1);
  if (g_marker_ready.load()) {
    const int fd = open(g_marker_path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK, 0644);
    if (fd >= 0) {
      static const char marker[] = "    4 RUN ENDED AT ONCE BY A SECOND SIGNAL: THE REPORTS ARE PARTIAL\n";
      ignored = write(fd, marker, sizeof marker - 1);
      close(fd);
    }
  }
  (void)ignored;
  _exit(128 + sig);
}

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The stop signals held back (blocked) while the object lives, on the thread
// that makes it: one that arrives meanwhile waits, and is taken by its
// handler when they are let through again. The host holds them while it
// moves files of the folder aside and back, so that a signal never ends it
// with a file left under a hidden name.
class StopSignalsHeld {
 public:
  StopSignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kStopSignals) sigaddset(&set, sig);
    pthread_sigmask(SIG_BLOCK, &set, &before_);
  }
  ~StopSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  StopSignalsHeld(const StopSignalsHeld&) = delete;
  StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// Suffixes of the files of records 6 to 27, appended to the input's stem.
const char* const kSuffixes[] = {
    ".echo.txt",              // 6  echo of the input
    ".results.txt",           // 7  results
    ".summary.txt",           // 8  summary
    ".py-plot.txt",           // 9  p-y curves for plotting
    ".runtime.log",           // 10 run-time log
    ".solution-status.txt",   // 11 one outcome line per analysis
    ".results-plot.txt",      // 12 results for plotting
    ".status",                // 13 progress, rewritten at every step
    ".curves.txt",            // 14 listing of the axial and torsional curves
    ".points.work",           // 15 work file
    ".dof.work",              // 16 work file
    ".piles.work",            // 17 work file
    ".stop",                  // 18 stop request: write 1 into it to stop the run
    ".equiv-stiffness.txt",   // 19 equivalent pile springs
    ".origin-stiffness.txt",  // 20 stiffness at the cap origin
    ".warnings.work",         // 21 work file
    ".debug-trace.txt",       // 22 trace of the global iterations
    ".load-transfer.txt",     // 23 load-transfer listing
    ".curve-data.txt",        // 24 curve data file
    ".stiffness-debug.txt",   // 25 trace of the stiffness estimation
    ".case-summary.work",     // 26 work file
    ".mc.txt",                // 27 moment-curvature data (read, never written)
};

std::string stem_of(const std::string& file_name) { return fs::path(file_name).stem().string(); }

// At most this much of a report or log is read back: the host reads the
// outcome lines, the warnings and the end-of-run message of a run, never a
// whole report of any size.
constexpr std::uintmax_t READ_BACK_LIMIT = 64u << 20;
constexpr std::uintmax_t ERROR_BLOCK_LIMIT = 1u << 20;

// A report or log the engine wrote, at most `limit` bytes of it: its head, or
// its tail when `tail` (from the start of a line). Empty unless it is a
// regular file (a name that leads to a device such as /dev/zero, or to a pipe,
// would be read without end or wait for a writer).
std::string read_file(const fs::path& p, std::uintmax_t limit = READ_BACK_LIMIT, bool tail = false) {
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) return {};
  const std::uintmax_t size = fs::file_size(p, ec);
  if (ec) return {};
  std::ifstream in(p, std::ios::binary);
  const std::uintmax_t skip = tail && size > limit ? size - limit : 0;
  if (skip > 0) in.seekg(static_cast<std::streamoff>(skip));
  std::string text(static_cast<std::size_t>(std::min(size - skip, limit)), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  // A tail that starts inside a line starts at the next one.
  if (skip > 0) text.erase(0, std::min(text.size(), text.find('\n') + 1));
  return text;
}

// Writes a small file of the working folder whole (emptied first): false when
// it cannot be. A pipe left under the name is refused, never waited on
// (torva::write_whole_file).
bool write_small_file(const fs::path& p, const std::string& text) {
  std::string why;
  return torva::write_whole_file(p.string(), text, why);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The width of the terminal on standard output (80 when it cannot be read).
std::size_t terminal_columns() {
  winsize w{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &w) == 0 && w.ws_col > 0) return w.ws_col;
  return 80;
}

// The status file's records joined into one line.
std::string progress_text(const fs::path& status_file) {
  std::string joined;
  for (const std::string& line : lines_of(read_file(status_file))) {
    std::string t = trim(line);
    if (t.empty()) continue;
    if (!joined.empty()) joined += "  ";
    joined += t;
  }
  return joined;
}

// The file that record r of the names names, inside the working folder.
fs::path record_path(const fs::path& workdir, const std::vector<std::string>& records, int r) {
  return workdir / trim(records[static_cast<std::size_t>(r - 1)]);
}

// The end-of-run message block of the run-time log: from the last line that
// opens an error message to the execution-time line.
std::vector<std::string> log_error_block(const fs::path& log) {
  std::vector<std::string> lines = lines_of(read_file(log, ERROR_BLOCK_LIMIT, true));
  std::size_t start = lines.size();
  for (std::size_t i = lines.size(); i-- > 0;)
    if (trim(lines[i]) == "* ERROR IN ANALYSIS *") {
      start = i;
      break;
    }
  std::vector<std::string> block;
  for (std::size_t i = start; i < lines.size(); ++i) {
    if (lines[i].rfind("     Execution Time", 0) == 0) break;
    block.push_back(trim(lines[i]));
  }
  return block;
}

// The number after `key` in `line` (e.g. "LOAD CASE :     3"), or -1.
int number_after(const std::string& line, const std::string& key) {
  const std::size_t at = line.find(key);
  if (at == std::string::npos) return -1;
  try {
    return std::stoi(line.substr(at + key.size()));
  } catch (...) {
    return -1;
  }
}

// The names of the analyses as the results file heads them: "LOAD CASE : n"
// followed by "CASE NAME : ...", "LOAD COMB. : n" by "COMB. NAME : ...".
// The results of a large group run to tens of MB: they are read in blocks
// through one buffer, never held whole, and only the lines that hold a
// heading's key are looked at more closely.
std::map<std::pair<std::string, int>, std::string> analysis_names(std::istream& results) {
  std::map<std::pair<std::string, int>, std::string> names;
  int case_before = -1;  // the numbers the line before heads, -1 none
  int comb_before = -1;
  const auto take = [&](std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto name_after = [&line](std::string_view key) {
      return trim(std::string(line.substr(line.find(key) + key.size())));
    };
    if (case_before > 0 && line.find("CASE NAME : ") != std::string_view::npos)
      names[{"LOAD CASE", case_before}] = name_after("CASE NAME : ");
    if (comb_before > 0 && line.find("COMB. NAME : ") != std::string_view::npos)
      names[{"LOAD COMBINATION", comb_before}] = name_after("COMB. NAME : ");
    case_before = comb_before = -1;
    if (line.find("LOAD C") != std::string_view::npos) {
      const std::string text(line);
      case_before = number_after(text, "LOAD CASE : ");
      comb_before = number_after(text, "LOAD COMB. : ");
    }
  };
  std::vector<char> block(std::size_t{1} << 18);
  std::string partial;  // a line that runs on into the next block
  while (results) {
    results.read(block.data(), static_cast<std::streamsize>(block.size()));
    const std::size_t got = static_cast<std::size_t>(results.gcount());
    if (got == 0) break;
    std::string_view rest(block.data(), got);
    for (std::size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
      if (partial.empty()) {
        take(rest.substr(0, end));
      } else {
        partial.append(rest.substr(0, end));
        take(partial);
        partial.clear();
      }
      rest.remove_prefix(end + 1);
    }
    partial.append(rest);
  }
  if (!partial.empty()) take(partial);
  return names;
}

// The lock of the working folder, held by this run until it ends: the system
// releases it when the descriptor is closed or the process ends, however it
// ends (a kill, a crash), so a lock never outlives its run.
struct FolderLock {
  int fd = -1;
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock() {
    if (fd >= 0) close(fd);
  }
};

// Whether a process of this id runs (one of another user's too).
bool process_runs(long pid) { return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

// The process id that a lock file's text (its holder's record, "<pid>
// <input>") names, 0 when it names none; `rest` receives what follows it.
long recorded_pid(const std::string& text, std::string* rest = nullptr) {
  const std::string line = text.substr(0, text.find('\n'));
  long pid = 0;
  const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), pid);
  if (ec != std::errc() || pid <= 0) return 0;
  if (rest != nullptr) *rest = std::string(end, line.data() + line.size());
  return pid;
}

// "process 12345, input /path/job.inp" from a lock file's text (its holder's
// record, "<pid> <input>"), when the process it names still runs; empty
// otherwise (a holder that has not written its record yet, or a file written
// by something else).
std::string holder_of(const std::string& text) {
  std::string rest;
  const long pid = recorded_pid(text, &rest);
  if (!process_runs(pid)) return {};
  std::string holder = "process " + std::to_string(pid);
  const std::string input = trim(rest);
  if (!input.empty()) holder += ", input " + input;
  return holder;
}

// Takes the working folder for this run, before anything is written in it:
// an exclusive lock on its lock file, which then records this run's process
// id and input. Two runs on one folder would write the same names file, the
// same stop-request file and reports of the same names. 0 when held; when
// another run holds the folder, EXIT_FOLDER_IN_USE, and 2 when the folder
// cannot be locked, each with its message said, and nothing in the folder
// changed (other than a lock file created where none was). When held,
// `previous_holder` receives the process id of the run that held the folder
// before (the record this run replaces; 0 when there is none): that run has
// ended, since the lock was free.
int hold_working_folder(const fs::path& workdir, const fs::path& input, FolderLock& lock, long& previous_holder) {
  previous_holder = 0;
  const fs::path path = workdir / LOCK_FILE_NAME;
  const auto refuse = [&](const std::string& why) {
    std::cerr << "torva: cannot lock the working folder " << workdir.string() << " for this run: " << path.string()
              << ": " << why << " (exit status 2)\n";
    return 2;
  };
  // O_NONBLOCK: a pipe left under the name is refused below, never waited on.
  const int flags = O_CLOEXEC | O_NONBLOCK;
  bool writable = true;
  lock.fd = open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
  if (lock.fd < 0 && (errno == EACCES || errno == EROFS)) {
    // A lock file this run may only read still locks (a read-only folder,
    // whose reports then cannot be written either: the run says so later).
    lock.fd = open(path.c_str(), O_RDONLY | flags);
    writable = false;
  }
  if (lock.fd < 0) return refuse(std::strerror(errno));
  struct stat st {};
  if (fstat(lock.fd, &st) != 0 || !S_ISREG(st.st_mode)) return refuse("it is not a file");
  int locked;
  while ((locked = flock(lock.fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (locked != 0 && errno != EWOULDBLOCK) return refuse(std::strerror(errno));
  const auto record = [&] {
    std::string text(4096, '\0');
    const ssize_t got = pread(lock.fd, text.data(), text.size(), 0);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return text;
  };
  if (locked != 0) {
    const std::string holder = holder_of(record());
    std::cerr << "torva: the working folder " << workdir.string() << " is in use by another run"
              << (holder.empty() ? std::string() : " (" + holder + ")")
              << "; this run is refused and has changed nothing in the folder (exit status " << EXIT_FOLDER_IN_USE
              << "): start it again when the other run has ended, or give it a folder of its own with --workdir\n";
    return EXIT_FOLDER_IN_USE;
  }
  previous_holder = recorded_pid(record());
  if (writable) {
    std::error_code ec;
    const std::string record = std::to_string(getpid()) + " " + fs::absolute(input, ec).string() + "\n";
    // The record only names the holder for a refused run's message: a lock
    // file that cannot take it still locks.
    if (ftruncate(lock.fd, 0) == 0) {
      const ssize_t ignored = pwrite(lock.fd, record.data(), record.size(), 0);
      (void)ignored;
    }
  }
  return 0;
}

// Renames `from` to `to` in the same folder, never over a file under `to`
// (a file system without RENAME_NOREPLACE is asked whether `to` exists
// first: the held folder has no other run of this host in it); false with
// errno set when it cannot.
bool rename_to_new_name(const fs::path& from, const fs::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  struct stat st {};
  if (lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// The name a file of the working folder waits under while a run moves the
// earlier run's files aside: hidden, and of the process that moved it,
// ".torva-<process id>-<name>".
constexpr std::string_view kAsidePrefix = ".torva-";

fs::path aside_path(const fs::path& p, long pid) {
  return p.parent_path() / (std::string(kAsidePrefix) + std::to_string(pid) + "-" + p.filename().string());
}

// The process id and the name of a file set aside, from its hidden name;
// false for any other name.
bool parse_aside_name(const std::string& file_name, long& pid, std::string& name) {
  if (file_name.rfind(kAsidePrefix, 0) != 0) return false;
  const char* first = file_name.data() + kAsidePrefix.size();
  const char* last = file_name.data() + file_name.size();
  const auto [end, ec] = std::from_chars(first, last, pid);
  if (ec != std::errc() || pid <= 0 || end == last || *end != '-' || end + 1 == last) return false;
  name.assign(end + 1, last);
  return true;
}

// Puts back the files that an earlier run moved aside and left hidden: a run
// ended (killed) while it moved the reports of the run before it aside
// leaves them under ".torva-<its process id>-<name>", the rest of that run's
// reports still visible. Each goes back under its name where that name is
// free (the earlier run is then whole again, until this run removes it like
// any earlier run), and is removed where a newer file took the name. Called
// with the folder held: no run of the host moves files in it meanwhile. Only
// the files of a run that has ended are taken: of the run that held the
// folder before this one (`previous_holder`: the lock was free, so it ended,
// even if another process has its id since), of this process's id (this run
// has moved nothing yet), and of a process id that no process has; those of
// a process that runs are left alone. Says in one line what it did.
void restore_files_left_aside(const fs::path& workdir, long previous_holder) {
  const long self = getpid();
  std::vector<std::pair<fs::path, fs::path>> found;  // (hidden, name)
  std::error_code ec;
  for (fs::directory_iterator it(workdir, ec), end; !ec && it != end; it.increment(ec)) {
    long pid = 0;
    std::string name;
    if (!parse_aside_name(it->path().filename().string(), pid, name)) continue;
    std::error_code kind;
    if (!fs::is_regular_file(it->symlink_status(kind))) continue;
    if (pid != previous_holder && pid != self && process_runs(pid)) continue;
    found.emplace_back(it->path(), workdir / name);
  }
  if (found.empty()) return;
  std::sort(found.begin(), found.end());
  std::vector<std::string> back, removed, stuck;
  {
    const StopSignalsHeld held;
    for (const auto& [hidden, name] : found) {
      if (rename_to_new_name(hidden, name)) {
        back.push_back(name.filename().string());
        continue;
      }
      const bool taken = errno == EEXIST;
      const std::string why = std::strerror(errno);
      std::error_code gone;
      if (taken && fs::remove(hidden, gone))
        removed.push_back(hidden.filename().string());
      else
        stuck.push_back(hidden.filename().string() + " (" + (taken ? gone.message() : why) + ")");
    }
  }
  const auto list = [](const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? " " : ", ") + n;
    return text;
  };
  std::string line = "torva: a run that ended while it moved the files of an earlier run aside left " +
                     std::to_string(found.size()) + " of them hidden in the working folder:";
  if (!back.empty())
    line += " put back under " + std::string(back.size() == 1 ? "its name" : "their names") + list(back);
  if (!removed.empty())
    line += std::string(back.empty() ? "" : ";") + " removed, a newer file having " +
            (removed.size() == 1 ? "its name" : "their names") + list(removed);
  if (!stuck.empty())
    line += std::string(back.empty() && removed.empty() ? "" : ";") + " left as " +
            (stuck.size() == 1 ? "it is" : "they are") + ", neither put back nor removed" + list(stuck);
  std::cout << line << "\n" << std::flush;
}

// Removes the files of an earlier run that this run would write: its reports,
// log, status and work files (records 6 to 26 of the names, but the
// stop-request file, which the host empties instead) and the files of a
// flexible cap's plate. A run writes some of them only when its input asks,
// and the engine cannot replace a file it may not write: one left would stand
// beside this run's log as if this run had written it (an earlier
// solution-status file saying "ANALYSIS COMPLETED" beside a log that says the
// run failed). Only regular files are removed; a folder, a device, a pipe or a
// link under such a name is the engine's to write through or refuse.
//
// All of them go, or none: a run refused here leaves the folder as it found
// it. Each file is first renamed aside in its folder (a rename may be refused
// for the same reasons as a removal: a folder without write permission, the
// sticky bit of a folder shared with another user, an immutable file), and
// only when every one has moved are they removed; when one cannot move, those
// that did are put back under their names. False, with its message said, when
// a file cannot be removed, or is the input itself (run in its own folder, an
// input named as a report of its stem, "x.status"): the run is then refused
// before the engine starts.
bool remove_earlier_files(const fs::path& workdir, const std::vector<std::string>& records, const fs::path& input,
                          const fs::path& input_copy) {
  const fs::path stop = record_path(workdir, records, 18);
  std::vector<fs::path> names = {record_path(workdir, records, 11)};
  for (int r = 6; r <= 26; ++r)
    if (r != 11) names.push_back(record_path(workdir, records, r));
  for (const ReportFile& f : report_files())
    if (f.suffix != nullptr) {
      names.push_back(input_copy);
      names.back() += f.suffix;
    }
  std::vector<fs::path> files;
  for (const fs::path& p : names) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(p, ec))) continue;
    if (fs::equivalent(p, input, ec)) {
      std::cerr << "torva: the input " << input.string() << " is also a file this run writes, " << p.string()
                << ": the run is refused, so that it does not write over its input; give it another working folder "
                   "with --workdir (exit status 2)\n";
      return false;
    }
    if (p != stop) files.push_back(p);
  }
  // The name a file waits under until all have moved: hidden, of this
  // process, never one that exists. No stop signal ends the host while the
  // files are aside: it takes one when they are gone or back.
  const auto aside = [](const fs::path& p) { return aside_path(p, getpid()); };
  const StopSignalsHeld held;
  std::size_t moved = 0;
  for (; moved < files.size(); ++moved)
    if (!rename_to_new_name(files[moved], aside(files[moved]))) break;
  if (moved == files.size()) {
    for (const fs::path& p : files) {
      std::error_code ec;
      fs::remove(aside(p), ec);
    }
    return true;
  }
  const std::string why = std::strerror(errno);
  std::vector<fs::path> not_back;
  for (std::size_t i = 0; i < moved; ++i)
    if (!rename_to_new_name(aside(files[i]), files[i])) not_back.push_back(files[i]);
  std::cerr << "torva: " << files[moved].string() << ", a file of an earlier run, cannot be removed: " << why
            << "; this run would write it, and a file it could not replace would stand beside its reports as if "
               "it were one of them: the run is refused (exit status 2)"
            << (not_back.empty() ? "; every file of the earlier run stays as it was" : "") << "\n";
  for (const fs::path& p : not_back)
    std::cerr << "torva: " << p.string() << " could not be put back under its name: it is "
              << aside(p).filename().string() << "\n";
  return false;
}

}  // namespace

std::vector<std::string> first_warnings(const std::string& log, int shown_at_most, int& count) {
  std::vector<std::string> shown;
  count = 0;
  bool in_block = false;
  for (const std::string& l : lines_of(log)) {
    const bool starts = l.find("WARNING **") != std::string::npos;
    if (starts) ++count;
    // A line that goes on under a warning is indented and not blank (the
    // warning blocks of the piles end in lines of blanks).
    const std::string::size_type text = l.find_first_not_of(' ');
    const bool goes_on = in_block && !starts && text != std::string::npos && text >= 20;
    in_block = (starts && count <= shown_at_most) || goes_on;
    if (in_block) shown.push_back("  " + l.substr(text, l.find_last_not_of(' ') + 1 - text));
  }
  return shown;
}

std::vector<AnalysisOutcome> read_analysis_outcomes(const std::string& solution_status, std::istream& results) {
  const auto names = analysis_names(results);
  std::vector<AnalysisOutcome> outcomes;
  bool in_analysis = false;
  int dof = 0;  // the freedom of the estimation pass being read, 0 outside one
  for (const std::string& line : lines_of(solution_status)) {
    if (line.empty()) continue;
    const int c = line.rfind("LOAD CASE :", 0) == 0 ? number_after(line, "LOAD CASE :") : -1;
    const int k = line.rfind("LOAD COMB. :", 0) == 0 ? number_after(line, "LOAD COMB. :") : -1;
    if (c > 0 || k > 0) {
      AnalysisOutcome o;
      o.kind = c > 0 ? "LOAD CASE" : "LOAD COMBINATION";
      o.number = c > 0 ? c : k;
      const auto name = names.find({o.kind, o.number});
      if (name != names.end()) o.name = name->second;
      outcomes.push_back(o);
      in_analysis = true;
      continue;
    }
    // Any other line at the margin (a series or envelope heading) ends the analysis.
    if (line[0] != ' ') {
      in_analysis = false;
      continue;
    }
    if (!in_analysis) continue;
    AnalysisOutcome& o = outcomes.back();
    if (line.find("ANALYSIS TO NOT RUN") != std::string::npos) {
      o.asked = false;
      continue;
    }
    // An outcome line: a number, then its text ("    2 SOLUTION AT ...").
    const std::string t = trim(line);
    std::size_t digits = 0;
    while (digits < t.size() && t[digits] >= '0' && t[digits] <= '9') ++digits;
    if (digits == 0 || digits >= t.size() || t[digits] != ' ') {
      // "DOF :     2 POINT :     1" opens a point of a flexibility pass;
      // any other heading closes it.
      dof = t.rfind("DOF :", 0) == 0 ? number_after(t, "DOF :") : 0;
      continue;
    }
    // A number too large for an outcome code is no outcome (and must not
    // end the host with an exception).
    int code = 0;
    if (std::from_chars(t.data(), t.data() + digits, code).ec != std::errc()) continue;
    if (code == 5 && dof > 0) {
      // A freedom without force is not estimated, by design: the case goes on.
      if (std::find(o.unloaded_dofs.begin(), o.unloaded_dofs.end(), dof) == o.unloaded_dofs.end())
        o.unloaded_dofs.push_back(dof);
      continue;
    }
    // Keep the first outcome that is not a completion; otherwise the last one.
    const bool kept_failure = o.code != 0 && o.code != 1 && o.code != 10;
    if (!kept_failure) {
      o.code = code;
      o.text = trim(t.substr(digits));
    }
  }
  return outcomes;
}

std::string usage() {
  return "usage: torva INPUT [--workdir DIR] [--quiet]\n"
         "       torva --help | --version\n"
         "\n"
         "Runs a pile-group analysis of the input data file INPUT. The working folder DIR\n"
         "(default: ./<input name without extension>.torva) is created when missing; the\n"
         "input is copied into it with the file list Names.dat, and every report is\n"
         "written there. A file <input name without extension>.mc.txt beside the input is\n"
         "copied in as the moment-curvature file. One run at a time holds the folder\n"
         "(its lock file torva.lock). Before the engine starts, the run removes the\n"
         "reports an earlier run left there: all of them, or, when one cannot be\n"
         "removed, none (the run is then refused). Files a run ended while it moved\n"
         "them aside left hidden (.torva-<process id>-<name>) are put back under their\n"
         "names first, or removed where a newer file has the name, in one line. An\n"
         "interrupt (Ctrl-C), SIGTERM or SIGHUP asks the engine to stop at its next\n"
         "check (exit status 4); a second one ends the host at once (exit status\n"
         "128 + the signal's number) and marks the solution-status file: the reports\n"
         "are then partial. No signal ends the host while files are aside.\n"
         "\n"
         "Output: while the engine runs, its progress; then the working folder and the\n"
         "reports written; last, how the run ended (one line per analysis, the first\n"
         "warnings of the run-time log and a closing line, or the engine's error).\n"
         "All of it goes to standard output; standard error holds only the message of\n"
         "a run that cannot start or is refused, the stop request a signal makes and\n"
         "the end a second signal makes.\n"
         "  --quiet, -q  no progress, no folder and no list of reports: only how the\n"
         "               run ended, and the message of a run that is refused or ends\n"
         "               at once. The engine writes nothing to the terminal itself\n"
         "               (the plate analysis of a flexible cap writes its steps to\n"
         "               <input>.cap-log), unless the run-time log cannot take the\n"
         "               message that ends the run: that message goes to standard\n"
         "               error.\n"
         "\n"
         "Exit status:\n"
         "  0    every analysis completed (or, with the flexible-cap option 2, wrote\n"
         "       its plate model as asked)\n"
         "  200  the run ended but some analysis did not complete: its results are\n"
         "       partial or missing (the last lines name it)\n"
         "  4    the run was stopped (Ctrl-C, SIGTERM, SIGHUP); its reports end there\n"
         "  106  a report or work file could not be written (a full disk, a file size\n"
         "       limit): no report of the run is whole\n"
         "  2    the host could not start the run (a report an earlier run left in the\n"
         "       working folder that cannot be removed also refuses it)\n"
         "  75   another run holds the working folder: this run was refused and changed\n"
         "       nothing there; start it again when that run has ended\n"
         "  128 + the signal's number: a second signal ended the host at once\n"
         "  any other: the engine's run status; its message ends the run-time log and\n"
         "       include/torva/run_status.h lists every code (110 to 114 an input that\n"
         "       cannot be read or is out of range)\n";
}

bool parse_arguments(const std::vector<std::string>& args, Options& options, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      options.help = true;
    } else if (a == "--version") {
      options.version = true;
    } else if (a == "--quiet" || a == "-q") {
      options.quiet = true;
    } else if (a == "--workdir" || a.rfind("--workdir=", 0) == 0) {
      // The folder follows as the next argument or after the "=": all of
      // what follows the first "=". An empty one is no folder: it would
      // silently put the reports in the default folder.
      const bool joined = a != "--workdir";
      if (!joined && i + 1 >= args.size()) {
        error = "--workdir needs a folder";
        return false;
      }
      options.workdir = joined ? a.substr(10) : args[++i];
      if (options.workdir.empty()) {
        error = "--workdir needs a folder";
        return false;
      }
    } else if (!a.empty() && a[0] == '-') {
      error = "unknown option " + a;
      return false;
    } else if (options.input.empty()) {
      options.input = a;
    } else {
      error = "only one input file can be given (" + a + ")";
      return false;
    }
  }
  if (!options.help && !options.version && options.input.empty()) {
    error = "no input file given";
    return false;
  }
  return true;
}

std::vector<std::string> names_records(const std::string& input_file_name, const std::string& version_text) {
  const std::string stem = stem_of(input_file_name);
  std::vector<std::string> records;
  records.push_back(version_text.substr(0, 12));
  records.push_back(input_file_name);
  records.push_back(".");
  records.push_back("torva");
  std::set<std::string> outputs = {"Names.dat", LOCK_FILE_NAME};
  for (const char* suffix : kSuffixes) outputs.insert(stem + suffix);
  // The input keeps its name unless it would clash with a file of the run.
  records.push_back(outputs.count(input_file_name) ? stem + ".input" : input_file_name);
  for (const char* suffix : kSuffixes) records.push_back(stem + suffix);
  return records;
}

const std::vector<ReportFile>& report_files() {
  static const std::vector<ReportFile> files = {
      {6, "input echo"},
      {7, "results"},
      {8, "summary"},
      {10, "run-time log"},
      {11, "solution status"},
      {9, "p-y curves (plot)"},
      {12, "results (plot)"},
      {14, "curve listing"},
      {23, "load transfer"},
      {24, "curve data"},
      {19, "equivalent springs"},
      {20, "stiffness at cap origin"},
      {5, "cap plate names", ".cap-names"},
      {5, "cap plate model", ".cap-model"},
      {5, "cap plate model (keyword form)", ".cap-keyword"},
      {5, "cap plate echo", ".cap-echo"},
      {5, "cap plate results by node", ".cap-step"},
      {5, "cap plate log", ".cap-log"},
      {5, "cap plate trace", ".cap-log.trace"},
  };
  return files;
}

EngineEntry load_engine(std::string& error) {
  // The library built with the program lies beside it; without one there,
  // the system's search (the program's run path, LD_LIBRARY_PATH) finds it.
  // The absolute name also keeps the search from depending on who calls
  // dlopen (a sanitizer's wrapper of it has no run path of its own).
  std::string file = TORVA_ENGINE_FILE;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path beside = self.parent_path() / TORVA_ENGINE_FILE;
    if (fs::exists(beside, ec)) file = beside.string();
  }
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = dlerror();
    error = "cannot load the engine library " + file + ": " + (why != nullptr ? why : "");
    return nullptr;
  }
  void* entry = dlsym(library, "ITORVA");
  if (entry == nullptr) {
    error = "the engine library " + file + " has no entry ITORVA";
    return nullptr;
  }
  return reinterpret_cast<EngineEntry>(entry);
}

int run(const Options& options, EngineEntry entry) {
  std::error_code ec;
  if (!fs::is_regular_file(options.input, ec)) {
    std::cerr << "torva: the input file " << options.input.string() << " does not exist or is not a file\n";
    return 2;
  }
  const std::string input_name = options.input.filename().string();
  const fs::path workdir =
      fs::absolute(options.workdir.empty() ? fs::path(stem_of(input_name) + ".torva") : options.workdir, ec);
  fs::create_directories(workdir, ec);
  if (ec || !fs::is_directory(workdir)) {
    std::cerr << "torva: cannot create the working folder " << workdir.string() << ": " << ec.message() << "\n";
    return 2;
  }

  // From here on a stop signal never ends the host with a file of the
  // folder aside: the handlers take the first one (it stops the engine at its
  // first check, or ends nothing when the run is refused) and the moves hold
  // them back while they last.
  for (int sig : kStopSignals) std::signal(sig, on_interrupt);
  FolderLock lock;
  long previous_holder = 0;
  if (const int refused = hold_working_folder(workdir, options.input, lock, previous_holder); refused != 0)
    return refused;
  restore_files_left_aside(workdir, previous_holder);

  const std::vector<std::string> records = names_records(input_name, TORVA_VERSION_TEXT);
  const fs::path input_copy = record_path(workdir, records, 5);
  if (!remove_earlier_files(workdir, records, options.input, input_copy)) return 2;
  if (!fs::exists(input_copy) || !fs::equivalent(options.input, input_copy, ec)) {
    fs::copy_file(options.input, input_copy, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      std::cerr << "torva: cannot copy the input into " << input_copy.string() << ": " << ec.message() << "\n";
      return 2;
    }
  }
  const fs::path mc_beside = options.input.parent_path() / (stem_of(input_name) + ".mc.txt");
  const fs::path mc_copy = record_path(workdir, records, 27);
  if (fs::is_regular_file(mc_beside, ec) && !fs::equivalent(mc_beside, mc_copy, ec))
    fs::copy_file(mc_beside, mc_copy, fs::copy_options::overwrite_existing, ec);

  {
    std::string names;
    for (const std::string& r : records) names += r + "\n";
    if (!write_small_file(workdir / "Names.dat", names)) {
      std::cerr << "torva: cannot write " << (workdir / "Names.dat").string() << "\n";
      return 2;
    }
  }
  // A stop request left over from an earlier run must not stop this one.
  write_small_file(record_path(workdir, records, 18), "");

  const fs::path previous_dir = fs::current_path(ec);
  fs::current_path(workdir, ec);
  if (ec) {
    std::cerr << "torva: cannot enter the working folder " << workdir.string() << ": " << ec.message() << "\n";
    return 2;
  }

  {
    const std::string marker = fs::absolute(record_path(workdir, records, 11), ec).string();
    if (marker.size() < sizeof g_marker_path) {
      std::copy(marker.begin(), marker.end() + 1, g_marker_path);
      g_marker_ready.store(true);
    }
  }
  // A signal taken before the engine starts stops it at its first check.
  bool stop_sent = false;
  const auto send_stop = [&] {
    write_small_file(record_path(workdir, records, 18), "1\n");
    stop_sent = true;
    if (!options.quiet) std::cerr << "\ntorva: stop requested; the engine stops at its next check\n";
  };
  if (g_interrupted.load()) send_stop();
  // A file that grows beyond the process's file size limit must fail its
  // write (EFBIG), which the engine reports with the file's name, instead of
  // the signal ending the host with no word of what happened.
  std::signal(SIGXFSZ, SIG_IGN);
  // The engine runs on a thread of its own; this one shows its progress every
  // 100 ms and is woken at once when the engine returns, so a short run ends
  // when the engine does.
  std::mutex done_mutex;
  std::condition_variable done_signal;
  bool done = false;
  int32_t status = 0;
  std::thread engine([&] {
    const int32_t s = entry(TORVA_REQUEST_CODE);
    {
      std::lock_guard<std::mutex> lock(done_mutex);
      status = s;
      done = true;
    }
    done_signal.notify_one();
  });
  const auto engine_done = [&] {
    std::unique_lock<std::mutex> lock(done_mutex);
    return done_signal.wait_for(lock, std::chrono::milliseconds(100), [&] { return done; });
  };

  const bool terminal = !options.quiet && isatty(STDOUT_FILENO);
  const fs::path status_file = record_path(workdir, records, 13);
  std::string shown;
  std::size_t shown_width = 0;
  while (!engine_done()) {
    if (g_interrupted.load() && !stop_sent) send_stop();
    if (options.quiet) continue;
    const std::string now = progress_text(status_file);
    if (now.empty() || now == shown) continue;
    shown = now;
    if (terminal && now.size() < terminal_columns()) {
      // A line that fits the terminal overwrites the previous one.
      std::cout << "\r" << now << std::string(shown_width > now.size() ? shown_width - now.size() : 0, ' ')
                << std::flush;
      shown_width = now.size();
    } else if (terminal) {
      // A longer one is shown whole, on a line of its own.
      if (shown_width > 0) std::cout << "\r" << std::string(shown_width, ' ') << "\r";
      std::cout << now << "\n" << std::flush;
      shown_width = 0;
    } else {
      std::cout << now << "\n";
    }
  }
  engine.join();
  for (int sig : kStopSignals) std::signal(sig, SIG_DFL);
  if (terminal && shown_width > 0) std::cout << "\r" << std::string(shown_width, ' ') << "\r";
  fs::current_path(previous_dir, ec);

  // Where the reports are; how the run ended comes last.
  if (!options.quiet) {
    std::cout << "Working folder: " << workdir.string() << "\n";
    for (const ReportFile& f : report_files()) {
      fs::path p = record_path(workdir, records, f.record);
      if (f.suffix != nullptr) p += f.suffix;
      if (fs::exists(p, ec) && fs::file_size(p, ec) > 0)
        std::cout << "  " << f.what << ": " << p.filename().string() << "\n";
    }
  }

  // How the run ended, all of it on standard output, so that the output of
  // a run kept in a file says it whole: the engine's status, and with a good
  // one the outcome of every analysis it made and the closing line.
  const torva::RunStatusMessage* message = torva::find_run_status_message(status);
  int incomplete = 0;
  if (status == 0) {
    // Only a regular file is read (a device would be read without end).
    const fs::path results_path = record_path(workdir, records, 7);
    std::ifstream results;
    if (fs::is_regular_file(results_path, ec)) results.open(results_path, std::ios::binary);
    const std::vector<AnalysisOutcome> outcomes =
        read_analysis_outcomes(read_file(record_path(workdir, records, 11)), results);
    for (const AnalysisOutcome& o : outcomes) {
      if (!o.completed()) ++incomplete;
      std::string line = "  " + o.kind + " " + std::to_string(o.number);
      if (!o.name.empty()) line += " (" + o.name + ")";
      line += ": " + (!o.asked      ? std::string("NOT ANALYSED, AS THE INPUT ASKS")
                      : o.code == 0 ? std::string("NO OUTCOME WRITTEN")
                                    : o.text);
      if (o.asked && !o.unloaded_dofs.empty()) {
        line += o.unloaded_dofs.size() == 1 ? "; DOF" : "; DOFS";
        for (std::size_t i = 0; i < o.unloaded_dofs.size(); ++i)
          line += (i == 0 ? " " : ", ") + std::to_string(o.unloaded_dofs[i]);
        line += " NOT ESTIMATED: NO APPLIED FORCE AT CAP (PLACEHOLDER STIFFNESS IN THE REPORT)";
      }
      std::cout << line << "\n";
    }
    // Warnings do not stop a run, but an engineer should read them before the
    // results: say how many the run-time log holds.
    // The first few are shown here, each with the lines that go on under it.
    const fs::path log = record_path(workdir, records, 10);
    int warnings = 0;
    const std::vector<std::string> shown = first_warnings(read_file(log), SHOWN_WARNINGS, warnings);
    if (warnings > 0) {
      std::cout << "torva: " << warnings << (warnings == 1 ? " warning" : " warnings") << " in the run-time log "
                << log.filename().string() << (warnings > SHOWN_WARNINGS ? ", the first ones:" : ":") << "\n";
      for (const std::string& l : shown) std::cout << l << "\n";
    }
    const bool any_asked =
        std::any_of(outcomes.begin(), outcomes.end(), [](const AnalysisOutcome& o) { return o.asked; });
    const bool models_only = any_asked && std::all_of(outcomes.begin(), outcomes.end(), [](const AnalysisOutcome& o) {
                               return !o.asked || o.model_only();
                             });
    if (models_only) {
      // The input asks for the plate model of the cap and nothing else: no
      // analysis ran, and none is claimed.
      std::cout << "torva: PLATE MODEL WRITTEN, NOT ANALYSED, AS THE INPUT ASKS (flexible-cap option 2)\n";
    } else if (!any_asked) {
      // Nothing was analysed: saying "completed" would claim results that do not exist.
      std::cout << "torva: NO ANALYSIS WAS ASKED FOR: every load case and combination is skipped or there is none\n";
    } else if (incomplete == 0) {
      std::cout << "torva: ANALYSIS COMPLETED\n";
    } else {
      std::cout << "torva: " << incomplete << " of " << outcomes.size()
                << (outcomes.size() == 1 ? " analysis" : " analyses")
                << " did not complete; their results are partial or missing (exit status " << EXIT_ANALYSES_INCOMPLETE
                << ")\n";
    }
  } else {
    std::cout << "torva: the run ended with status " << status << "\n";
    std::vector<std::string> block = log_error_block(record_path(workdir, records, 10));
    if (block.empty() && message != nullptr)
      for (const char* line : message->lines)
        if (line != nullptr) block.push_back(trim(line));
    if (block.empty()) block.push_back(status == 4 ? "ANALYSIS STOPPED BY USER" : "UNKNOWN CODE");
    for (const std::string& line : block)
      if (!line.empty()) std::cout << "  " << line << "\n";
  }
  if (status == 0) return incomplete == 0 ? 0 : EXIT_ANALYSES_INCOMPLETE;
  return status > 0 && status < 256 ? status : 255;
}

}  // namespace torva_host
