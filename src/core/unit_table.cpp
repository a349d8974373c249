/*
 * Sends report text and binary records to numbered output files and hands out readers for input
 * files. A write first checks that its unit is connected and not skipped, then goes either into
 * the calling thread's capture or to the stream; replay() later moves a capture's bytes into the
 * streams. Stream errors meet in fail(), which marks the unit and, at the first failure, halts the
 * whole table; the writers see both through skipped(). Opening a unit first closes whatever its
 * number held.
 */
#include "core/unit_table.h"

#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>

#include "core/output_file.h"

namespace torva {

namespace {
// path() returns a reference, so a unit number out of range needs a string that outlives the call.
const std::string kNoPath;
// The capture of the calling thread, if any (UnitTable::Capturing).
thread_local UnitCapture* tl_capture = nullptr;
}  // namespace

// Unit numbers stay in the cleared parts, because part() sets them anew when it takes a part
// again. The unit let through is not reset either: it holds until let_through() names another.
void UnitCapture::clear() {
  for (std::size_t k = 0; k < used_; ++k) {
    parts_[k].bytes.clear();
    parts_[k].left_open = false;
    parts_[k].formatted = false;
  }
  used_ = 0;
}

// Parts past used_ are leftovers of an earlier item and are taken again before the vector grows:
// with 3 parts and used_ at 0, the first unit written gets parts_[0]. Growth may move the parts,
// so the reference holds only until the next call.
UnitCapture::Part& UnitCapture::part(int unit) {
  for (std::size_t k = 0; k < used_; ++k)
    if (parts_[k].unit == unit) return parts_[k];
  if (used_ == parts_.size()) parts_.emplace_back();
  Part& p = parts_[used_++];
  p.unit = unit;
  return p;
}

// The earlier capture is kept and put back by the destructor, so captures may nest; they must end
// in reverse order and on the thread that began them.
UnitTable::Capturing::Capturing(UnitCapture& capture) : previous_(tl_capture) { tl_capture = &capture; }
UnitTable::Capturing::~Capturing() { tl_capture = previous_; }

void UnitTable::replay(const UnitCapture& capture) {
  for (std::size_t k = 0; k < capture.used_; ++k) {
    const UnitCapture::Part& p = capture.parts_[k];
    Unit* u = slot(p.unit);
    if (u == nullptr || u->out == nullptr || skipped(*u)) continue;
    if (!put(*u, p.unit, p.bytes)) continue;
    // Binary records leave record_open alone; after formatted text it takes the state of the last
    // captured write, so that the next write or close() continues or ends the right line.
    if (p.formatted) u->record_open = p.left_open;
  }
}

bool UnitTable::put(Unit& u, int unit, std::string_view bytes) {
  if (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), u.out) == bytes.size()) return true;
  fail(u, unit, errno);
  return false;
}

UnitTable::~UnitTable() { close_all(); }

// units_ has kMaxUnit + 1 entries so that the unit number is the index; entry 0 is never handed
// out.
UnitTable::Unit* UnitTable::slot(int unit) {
  if (unit < 1 || unit > kMaxUnit) return nullptr;
  return &units_[unit];
}
const UnitTable::Unit* UnitTable::slot(int unit) const {
  if (unit < 1 || unit > kMaxUnit) return nullptr;
  return &units_[unit];
}

std::FILE* open_output_stream(const std::string& path, bool append, std::string& why) {
  const int fd = open_output_descriptor(path, append, why);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, append ? "ab" : "wb");
  if (f == nullptr) {
    // The reason is taken before ::close, which may change errno. The descriptor is closed here
    // because no stream took it over.
    why = std::strerror(errno);
    ::close(fd);
  }
  return f;
}

// The old connection is closed before the new file is tried, so a failed open leaves the unit
// disconnected. Only the first letter of mode counts. A bad unit number or an empty path returns
// false without setting why.
bool UnitTable::open_out(int unit, const std::string& path, const char* mode, std::string* why) {
  Unit* u = slot(unit);
  if (u == nullptr || path.empty()) return false;
  close(unit);
  std::string reason;
  std::FILE* f = open_output_stream(path, mode[0] == 'a', reason);
  if (f == nullptr) {
    if (why != nullptr) *why = reason;
    return false;
  }
  // A buffer of our own size, not zeroed (its pages are touched only as the
  // stream fills them; most reports need one or two); should the stream
  // refuse it, it keeps its own.
  u->buffer = std::make_unique_for_overwrite<char[]>(kOutputBuffer);
  // setvbuf has to come before any other use of the stream, and the buffer must live until fclose;
  // close() frees it only after that.
  if (std::setvbuf(f, u->buffer.get(), _IOFBF, kOutputBuffer) != 0) u->buffer.reset();
  u->out = f;
  u->path = path;
  u->record_open = false;
  u->unformatted = false;
  // Only the unit's own mark is cleared. A halt of the table stays, so writes to a unit reopened
  // after a failure are still skipped until resume_writes() or clear_write_failure().
  u->failed = false;
  return true;
}

bool UnitTable::open_write(int unit, const std::string& path, std::string* why) {
  return open_out(unit, path, "wb", why);
}

bool UnitTable::open_write_unformatted(int unit, const std::string& path, std::string* why) {
  if (!open_out(unit, path, "wb", why)) return false;
  units_[unit].unformatted = true;
  return true;
}

bool UnitTable::is_unformatted(int unit) const {
  const Unit* u = slot(unit);
  return u != nullptr && u->out != nullptr && u->unformatted;
}

void UnitTable::write_unformatted(int unit, std::span<const Binary> items) {
  Unit* u = slot(unit);
  if (u == nullptr || u->out == nullptr || !u->unformatted || skipped(*u)) return;
  // Every number little-endian whatever the machine, so that other programs
  // read the file by one layout.
  auto append = [](std::string& out, std::uint64_t bits, int bytes) {
    // Lowest byte first: 0x0102 in 4 bytes goes out as 02 01 00 00.
    for (int k = 0; k < bytes; ++k) out.push_back(static_cast<char>((bits >> (8 * k)) & 0xFFu));
  };
  std::string bytes;
  for (const Binary& b : items) {
    if (b.kind == Binary::Kind::Int)
      append(bytes, static_cast<std::uint32_t>(b.i), 4);
    else
      append(bytes, std::bit_cast<std::uint64_t>(b.r), 8);
  }
  std::string record;
  // The 8 extra bytes are the two length marks. An integer and a real make 4 + 8 = 12 bytes, so
  // the record is 12, the data, 12: 20 bytes in all.
  record.reserve(bytes.size() + 8);
  append(record, static_cast<std::uint32_t>(bytes.size()), 4);
  record += bytes;
  append(record, static_cast<std::uint32_t>(bytes.size()), 4);
  if (tl_capture != nullptr && !tl_capture->lets_through(unit)) {
    tl_capture->part(unit).bytes += record;
    return;
  }
  put(*u, unit, record);
}

void UnitTable::write_unformatted(int unit, std::initializer_list<Binary> items) {
  write_unformatted(unit, std::span<const Binary>(items.begin(), items.size()));
}
bool UnitTable::open_append(int unit, const std::string& path) { return open_out(unit, path, "ab", nullptr); }

bool UnitTable::open_read(int unit, const std::string& path, std::string* why) {
  Unit* u = slot(unit);
  if (u == nullptr) return false;
  close(unit);
  auto reader = std::make_unique<RecordReader>(path, std::string());
  std::string reason;
  if (!RecordReader::open(path, path, *reader, reason)) {
    if (why != nullptr) *why = reason;
    return false;
  }
  // The reader is attached only once it has opened, so after a failure the unit holds neither a
  // reader nor a path.
  u->in = std::move(reader);
  u->path = path;
  return true;
}

void UnitTable::close(int unit) {
  Unit* u = slot(unit);
  if (u == nullptr) return;
  if (u->out != nullptr) {
    // A record left open by a non-advancing write is ended when the file is
    // closed; closing writes what the stream still holds.
    int error = 0;
    if (u->record_open && !skipped(*u) && std::fputc('\n', u->out) == EOF) error = errno;
    // fclose runs even for a failed unit, since it also frees the stream. An error from the
    // newline above is the earlier one and is kept.
    if (std::fclose(u->out) != 0 && error == 0) error = errno != 0 ? errno : EIO;
    u->out = nullptr;
    u->buffer.reset();
    // fail() copies u->path, so this must come before the path is cleared. The failed mark
    // outlives the close, for unit_failed().
    if (error != 0 && !u->failed) fail(*u, unit, error);
  }
  u->in.reset();
  u->record_open = false;
  u->unformatted = false;
  u->path.clear();
}

void UnitTable::close_all() {
  for (int unit = 1; unit <= kMaxUnit; ++unit) close(unit);
}

bool UnitTable::is_open(int unit) const {
  const Unit* u = slot(unit);
  return u != nullptr && u->connected();
}

bool UnitTable::is_write(int unit) const {
  const Unit* u = slot(unit);
  return u != nullptr && u->out != nullptr;
}

const std::string& UnitTable::path(int unit) const {
  const Unit* u = slot(unit);
  return u != nullptr ? u->path : kNoPath;
}

void UnitTable::emit(Unit& u, int unit, std::string_view text, bool left_open) {
  // Formatted text never goes into a file of binary records.
  if (u.unformatted) return;
  // Captured text is joined as the stream would join it: "AB" left open and then "CD" ended give
  // "ABCD" and one newline.
  if (tl_capture != nullptr && !tl_capture->lets_through(unit)) {
    UnitCapture::Part& p = tl_capture->part(unit);
    p.bytes += text;
    if (!left_open) p.bytes += '\n';
    p.left_open = left_open;
    p.formatted = true;
    return;
  }
  bool ok = text.empty() || std::fwrite(text.data(), 1, text.size(), u.out) == text.size();
  if (ok && !left_open) ok = std::fputc('\n', u.out) != EOF;
  if (!ok) {
    fail(u, unit, errno);
    return;
  }
  u.record_open = left_open;
}

void UnitTable::fail(Unit& u, int unit, int error) {
  u.failed = true;
  std::lock_guard<std::mutex> lock(failure_mutex_);
  // A later failure marks only its own unit. It does not halt the table again, so after
  // resume_writes() the other units go on writing.
  if (failed_.load(std::memory_order_relaxed)) return;
  failure_ = WriteFailure{unit, u.path, error != 0 ? error : EIO};
  failed_.store(true, std::memory_order_release);
  halted_.store(true, std::memory_order_relaxed);
}

UnitTable::WriteFailure UnitTable::write_failure() const {
  std::lock_guard<std::mutex> lock(failure_mutex_);
  return failure_;
}

bool UnitTable::unit_failed(int unit) const {
  const Unit* u = slot(unit);
  return u != nullptr && u->failed;
}

void UnitTable::clear_write_failure() {
  std::lock_guard<std::mutex> lock(failure_mutex_);
  failure_ = WriteFailure{};
  for (Unit& u : units_) u.failed = false;
  failed_.store(false, std::memory_order_release);
  halted_.store(false, std::memory_order_relaxed);
}

bool UnitTable::write(int unit, std::string_view fmt, std::span<const ff::Item> items) {
  Unit* u = slot(unit);
  if (u == nullptr || u->out == nullptr) return false;
  // Skipped writes return true, before the format is looked at, so that a halted run is not taken
  // for a bad format.
  if (skipped(*u)) return true;
  ff::Formatted f = ff::format(fmt, items);
  if (!f.ok) return false;
  emit(*u, unit, f.text, f.left_open);
  return true;
}

bool UnitTable::write(int unit, std::string_view fmt, std::initializer_list<ff::Item> items) {
  return write(unit, fmt, std::span<const ff::Item>(items.begin(), items.size()));
}

void UnitTable::write_list(int unit, std::initializer_list<ff::Item> items) {
  Unit* u = slot(unit);
  if (u == nullptr || u->out == nullptr || skipped(*u)) return;
  emit(*u, unit, ff::list_directed(items), false);
}

void UnitTable::write_record(int unit, std::string_view text) {
  Unit* u = slot(unit);
  if (u == nullptr || u->out == nullptr || skipped(*u)) return;
  emit(*u, unit, text, false);
}

void UnitTable::write_text(int unit, std::string_view text, bool left_open) {
  Unit* u = slot(unit);
  if (u == nullptr || u->out == nullptr || skipped(*u)) return;
  emit(*u, unit, text, left_open);
}

void UnitTable::flush(int unit) {
  Unit* u = slot(unit);
  if (u == nullptr || u->out == nullptr || skipped(*u)) return;
  // fwrite may only have filled the buffer, so an error for text accepted earlier can first show
  // here.
  if (std::fflush(u->out) != 0) fail(*u, unit, errno);
}

// The unit keeps ownership: the pointer ends with close() or the next open of the unit.
RecordReader* UnitTable::reader(int unit) {
  Unit* u = slot(unit);
  return u != nullptr ? u->in.get() : nullptr;
}

void write_to(std::initializer_list<int> units, std::string_view fmt, std::initializer_list<ff::Item> items) {
  for (int u : units) UNIT_TABLE.write(u, fmt, items);
}

}  // namespace torva
