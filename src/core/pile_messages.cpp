/*
 * Message text produced while a pile group is current is held under that group's number; with no
 * group current it goes straight to the unit table. Flushing walks the groups in ascending order,
 * so the output order does not depend on which group finished first. Reset or make room before a
 * parallel loop, flush or drop after it.
 */
#include "core/pile_messages.h"

#include <algorithm>

#include "core/unit_table.h"

namespace torva {

void PileMessages::reset(int groups) {
  // Groups index the store directly, so 5 groups need 6 slots; slot 0 stays empty.
  held_.assign(static_cast<std::size_t>(groups > 0 ? groups + 1 : 1), {});
}

void PileMessages::make_room(int groups) {
  const std::size_t need = static_cast<std::size_t>(groups > 0 ? groups + 1 : 1);
  // Unlike reset, this keeps messages already held and never shrinks the store.
  if (held_.size() < need) held_.resize(need);
}

void PileMessages::put(int unit, std::string text, bool left_open) {
  // Counted on arrival: a message dropped later stays counted.
  ++PILE_MESSAGES_WRITTEN;
  const int group = CURRENT_PILE_GROUP;
  if (group <= 0) {
    UNIT_TABLE.write_text(unit, text, left_open);
    return;
  }
  // A group beyond the store's room grows it; that can only happen in serial
  // use (the parallel loops reset the store to the number of groups first).
  if (static_cast<std::size_t>(group) >= held_.size()) held_.resize(static_cast<std::size_t>(group) + 1);
  held_[static_cast<std::size_t>(group)].push_back(Held{unit, std::move(text), left_open});
}

void PileMessages::write(int unit, std::string_view fmt, std::initializer_list<ff::Item> items) {
  ff::Formatted f = ff::format(fmt, items);
  // A failed format leaves no partial text and no count.
  if (!f.ok) return;
  put(unit, std::move(f.text), f.left_open);
}

void PileMessages::write_list(int unit, std::initializer_list<ff::Item> items) {
  put(unit, ff::list_directed(items), false);
}

void PileMessages::flush() {
  for (std::vector<Held>& group : held_) {
    for (const Held& h : group) UNIT_TABLE.write_text(h.unit, h.text, h.left_open);
    group.clear();
  }
}

void PileMessages::flush(int from, int to) {
  // With 6 slots, from 0 and to 9 give last = min(10, 6) = 6, hence groups 1 to 5.
  const std::size_t last = std::min(static_cast<std::size_t>(to > 0 ? to : 0) + 1, held_.size());
  for (std::size_t g = static_cast<std::size_t>(from > 1 ? from : 1); g < last; ++g) {
    for (const Held& h : held_[g]) UNIT_TABLE.write_text(h.unit, h.text, h.left_open);
    held_[g].clear();
  }
}

void PileMessages::drop() {
  for (std::vector<Held>& group : held_) group.clear();
}

bool PileMessages::empty() const {
  for (const std::vector<Held>& group : held_)
    if (!group.empty()) return false;
  return true;
}

}  // namespace torva
