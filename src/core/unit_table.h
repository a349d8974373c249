// The file unit table: every file of a run is connected to a fixed unit number
// and written or read through it, as the reports and work files expect.
//
// A write unit holds an open output file and knows whether its last record was
// left open (a non-advancing write): the next write continues that line, and
// closing the unit ends it. A read unit holds the whole file in a record reader
// with its own cursor. Writes to a unit that is not connected are dropped: a run
// that failed before its files were opened writes nothing it cannot.
//
// Every write, flush and close of an output unit is checked by the stream's
// own results (the count fwrite returns, the result of fflush and fclose), so
// the check costs no system call. The first failure is kept (unit, file, the
// system's error number) and halts every later write of the run: they return
// at once. The run's status tests read the failure (write_failed()) and end
// the run; the end-of-run report resumes the units that have not failed to
// write its message.
//
// Units are independent: two threads may write two different units at once;
// a failure in one of them is recorded once, whichever thread meets it first.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/fortran_format.h"
#include "core/record_reader.h"

namespace torva {

// What a thread writes to units while a capture of its own is active
// (UnitTable::Capturing), kept in memory instead of going to the files: a
// parallel loop formats the reports of its items side by side, each item into
// its own capture, and the thread that runs the loop then hands the captures
// to UnitTable::replay in item order, so that every file reads as if the
// items had been written one after the other.
class UnitCapture {
 public:
  // Forgets what was captured (the memory is kept for the next item).
  void clear();
  // Lets what the thread writes to `unit` go to its file as without the
  // capture (a work file that the code under capture reads back).
  void let_through(int unit) { through_ = unit; }
  bool lets_through(int unit) const { return unit == through_; }

 private:
  friend class UnitTable;
  struct Part {
    int unit = 0;
    std::string bytes;       // the text (records ended by '\n') or binary records
    bool left_open = false;  // whether the last formatted record was left open
    bool formatted = false;  // whether any formatted text went in
  };
  Part& part(int unit);
  std::vector<Part> parts_;  // one per unit written, in the order first written
  std::size_t used_ = 0;     // parts_ in use
  int through_ = 0;          // the unit let through (0: none)
};

// A new, empty file of that name (emptied, or added to when `append`) or a
// device, opened for writing; null with the reason in `why` when it cannot
// be. A pipe or a socket is refused at once, never waited on.
std::FILE* open_output_stream(const std::string& path, bool append, std::string& why);

class UnitTable {
 public:
  static constexpr int kMaxUnit = 99;

  UnitTable() = default;
  UnitTable(const UnitTable&) = delete;
  UnitTable& operator=(const UnitTable&) = delete;
  ~UnitTable();

  // Connects `unit` to a new, empty text file of that name (an existing file is
  // emptied) or to a device. False when the file cannot be created (why says
  // so); a pipe or a socket is refused without waiting for a reader (a report
  // written there would hold the run until one came, or be lost to none).
  bool open_write(int unit, const std::string& path, std::string* why = nullptr);
  // Connects `unit` to a new, empty file of unformatted sequential records:
  // each record is its length in bytes (32-bit), the bytes, and the length again,
  // every number little-endian (integers 32-bit, reals 64-bit IEEE).
  bool open_write_unformatted(int unit, const std::string& path, std::string* why = nullptr);
  // Connects `unit` to an existing file for appending records (used for work
  // files a stage writes in several sittings). Creates it when missing.
  bool open_append(int unit, const std::string& path);
  // Connects `unit` to an existing file for reading; the file is never changed
  // or created. False when it cannot be read (why says so).
  bool open_read(int unit, const std::string& path, std::string* why = nullptr);
  // Ends an open record, flushes and disconnects. Closing a unit that is not connected does nothing.
  void close(int unit);
  void close_all();

  bool is_open(int unit) const;
  bool is_write(int unit) const;
  const std::string& path(int unit) const;

  // A formatted write: the records the format produces, continuing a record
  // left open by the previous write. False (nothing written) on a bad format.
  bool write(int unit, std::string_view fmt, std::initializer_list<ff::Item> items);
  bool write(int unit, std::string_view fmt, std::span<const ff::Item> items);
  // A list-directed record: one leading blank, then the items.
  void write_list(int unit, std::initializer_list<ff::Item> items);
  // One whole record of text (continuing an open record).
  void write_record(int unit, std::string_view text);
  // Text already formatted: records separated by '\n', the last one left open
  // when left_open is true.
  void write_text(int unit, std::string_view text, bool left_open);
  void flush(int unit);
  bool is_unformatted(int unit) const;

  // One unformatted record of 32-bit integers and 64-bit reals, in the order given.
  struct Binary {
    enum class Kind { Int, Real } kind;
    std::int32_t i = 0;
    double r = 0.0;
    Binary(int v) : kind(Kind::Int), i(v) {}
    Binary(double v) : kind(Kind::Real), r(v) {}
  };
  void write_unformatted(int unit, std::initializer_list<Binary> items);
  void write_unformatted(int unit, std::span<const Binary> items);

  // While an object of this class lives, what the constructing thread writes
  // to connected output units goes into `capture` instead (other threads
  // write as before). Flushes and closes are not captured: a captured
  // section writes records only.
  class Capturing {
   public:
    explicit Capturing(UnitCapture& capture);
    ~Capturing();
    Capturing(const Capturing&) = delete;
    Capturing& operator=(const Capturing&) = delete;

   private:
    UnitCapture* previous_;
  };
  // Writes what `capture` holds to its units, each unit's text in the order it
  // was captured, with the same checks as a direct write; a unit that has
  // failed or been closed since takes nothing.
  void replay(const UnitCapture& capture);

  // The reader of a read unit, or nullptr.
  RecordReader* reader(int unit);

  // The first write, flush or close of an output unit that failed.
  struct WriteFailure {
    int unit = 0;
    std::string path;
    int error = 0;  // errno at the failure
  };
  // Whether a write of the run has failed (cheap: one atomic load).
  bool write_failed() const { return failed_.load(std::memory_order_acquire); }
  // The first failure (unit 0 when none).
  WriteFailure write_failure() const;
  // Whether the unit's own write, flush or close failed (first or later).
  bool unit_failed(int unit) const;
  // After a failure, lets the units that have not failed take writes again
  // (the end-of-run report's message); the failure stays recorded.
  void resume_writes() { halted_.store(false, std::memory_order_relaxed); }
  // Forgets the failure: the start of a run.
  void clear_write_failure();

 private:
  struct Unit {
    std::string path;
    std::FILE* out = nullptr;
    bool record_open = false;
    bool unformatted = false;
    // A write, flush or close of this unit failed. Atomic: while one thread
    // writes a batch of captured text, the threads formatting the next batch
    // ask whether the unit still takes writes.
    std::atomic<bool> failed{false};
    std::unique_ptr<char[]> buffer;  // the stream's buffer (kOutputBuffer bytes), freed after its close
    std::unique_ptr<RecordReader> in;
    bool connected() const { return out != nullptr || in != nullptr; }
  };
  // The buffer of an output stream: a report of tens of megabytes goes to
  // the system in a few hundred writes instead of thousands.
  static constexpr std::size_t kOutputBuffer = 64 * 1024;
  Unit* slot(int unit);
  const Unit* slot(int unit) const;
  bool open_out(int unit, const std::string& path, const char* mode, std::string* why);
  void emit(Unit& u, int unit, std::string_view text, bool left_open);
  // Writes bytes to u as they stand; false (u failed) when the stream refuses them.
  bool put(Unit& u, int unit, std::string_view bytes);
  // Whether writes to u are skipped: a failure halted the run's writes, or u failed.
  bool skipped(const Unit& u) const {
    return halted_.load(std::memory_order_relaxed) || u.failed.load(std::memory_order_relaxed);
  }
  // Marks u failed and keeps the failure when it is the first of the run.
  void fail(Unit& u, int unit, int error);

  Unit units_[kMaxUnit + 1];
  std::atomic<bool> failed_{false};
  std::atomic<bool> halted_{false};
  mutable std::mutex failure_mutex_;
  WriteFailure failure_;
};

// The engine's unit table, one per process; the run driver closes every unit at
// the start and at the end of a run.
inline UnitTable UNIT_TABLE;

// The same formatted write on each of `units` of UNIT_TABLE, in the order given.
void write_to(std::initializer_list<int> units, std::string_view fmt, std::initializer_list<ff::Item> items = {});

}  // namespace torva
