#include "core/unit_table.h"

namespace torva {

namespace {
const std::string kNoPath;
}

UnitTable::~UnitTable() { close_all(); }

UnitTable::Unit* UnitTable::slot(int unit) {
  if (unit < 1 || unit > kMaxUnit) return nullptr;
  return &units_[unit];
}
const UnitTable::Unit* UnitTable::slot(int unit) const {
  if (unit < 1 || unit > kMaxUnit) return nullptr;
  return &units_[unit];
}

bool UnitTable::open_out(int unit, const std::string& path, const char* mode) {
  Unit* u = slot(unit);
  if (u == nullptr || path.empty()) return false;
  close(unit);
  std::FILE* f = std::fopen(path.c_str(), mode);
  if (f == nullptr) return false;
  u->out = f;
  u->path = path;
  u->record_open = false;
  u->unformatted = false;
  return true;
}

bool UnitTable::open_write(int unit, const std::string& path) { return open_out(unit, path, "wb"); }

bool UnitTable::open_write_unformatted(int unit, const std::string& path) {
  if (!open_out(unit, path, "wb")) return false;
  units_[unit].unformatted = true;
  return true;
}

bool UnitTable::is_unformatted(int unit) const {
  const Unit* u = slot(unit);
  return u != nullptr && u->out != nullptr && u->unformatted;
}

void UnitTable::write_unformatted(int unit, std::span<const Binary> items) {
  Unit* u = slot(unit);
  if (u == nullptr || u->out == nullptr || !u->unformatted) return;
  std::string bytes;
  for (const Binary& b : items) {
    if (b.kind == Binary::Kind::Int) bytes.append(reinterpret_cast<const char*>(&b.i), sizeof b.i);
    else bytes.append(reinterpret_cast<const char*>(&b.r), sizeof b.r);
  }
  const std::int32_t length = static_cast<std::int32_t>(bytes.size());
  std::fwrite(&length, sizeof length, 1, u->out);
  std::fwrite(bytes.data(), 1, bytes.size(), u->out);
  std::fwrite(&length, sizeof length, 1, u->out);
}

void UnitTable::write_unformatted(int unit, std::initializer_list<Binary> items) {
  write_unformatted(unit, std::span<const Binary>(items.begin(), items.size()));
}
bool UnitTable::open_append(int unit, const std::string& path) { return open_out(unit, path, "ab"); }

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
  u->in = std::move(reader);
  u->path = path;
  return true;
}

void UnitTable::close(int unit) {
  Unit* u = slot(unit);
  if (u == nullptr) return;
  if (u->out != nullptr) {
    // A record left open by a non-advancing write is ended when the file is closed.
    if (u->record_open) std::fputc('\n', u->out);
    std::fclose(u->out);
    u->out = nullptr;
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

void UnitTable::emit(Unit& u, std::string_view text, bool left_open) {
  // Formatted text never goes into a file of binary records.
  if (u.unformatted) return;
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), u.out);
  if (!left_open) std::fputc('\n', u.out);
  u.record_open = left_open;
}

bool UnitTable::write(int unit, std::string_view fmt, std::span<const ff::Item> items) {
  Unit* u = slot(unit);
  if (u == nullptr || u->out == nullptr) return false;
  ff::Formatted f = ff::format(fmt, items);
  if (!f.ok) return false;
  emit(*u, f.text, f.left_open);
  return true;
}

bool UnitTable::write(int unit, std::string_view fmt, std::initializer_list<ff::Item> items) {
  return write(unit, fmt, std::span<const ff::Item>(items.begin(), items.size()));
}

void UnitTable::write_list(int unit, std::initializer_list<ff::Item> items) {
  Unit* u = slot(unit);
  if (u == nullptr || u->out == nullptr) return;
  emit(*u, ff::list_directed(items), false);
}

void UnitTable::write_record(int unit, std::string_view text) {
  Unit* u = slot(unit);
  if (u == nullptr || u->out == nullptr) return;
  emit(*u, text, false);
}

void UnitTable::write_text(int unit, std::string_view text, bool left_open) {
  Unit* u = slot(unit);
  if (u == nullptr || u->out == nullptr) return;
  emit(*u, text, left_open);
}

void UnitTable::flush(int unit) {
  Unit* u = slot(unit);
  if (u != nullptr && u->out != nullptr) std::fflush(u->out);
}

RecordReader* UnitTable::reader(int unit) {
  Unit* u = slot(unit);
  return u != nullptr ? u->in.get() : nullptr;
}

}  // namespace torva
