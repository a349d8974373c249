// Report lines written from inside the parallel pile evaluations.
//
// The piles of a group solution are evaluated on several threads at once, and
// what they write (warnings of the soil look-ups, notes of the p-y models) must
// reach the reports whole and in the same order whatever the thread count. A
// routine that may run inside a pile evaluation writes through PILE_MESSAGES:
// inside an evaluation (CURRENT_PILE_GROUP set by the parallel loop) the text
// is held for that pile group; outside (serial work) it goes to the unit at
// once. After the parallel loop, flush() writes the held text in pile group
// order.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/fortran_format.h"

namespace torva {

// The pile group the calling thread is evaluating; 0 in serial work.
inline thread_local int CURRENT_PILE_GROUP = 0;

// The texts the calling thread has written or held so far: a caller that
// compares it before and after a call knows whether the call wrote anything.
inline thread_local unsigned long PILE_MESSAGES_WRITTEN = 0;

class PileMessages {
 public:
  // Makes room for pile groups 1..groups (serial work only); drops anything held.
  void reset(int groups);
  // Makes room for pile groups 1..groups, keeping what is held and the room
  // already made (serial work only): no allocation once the store is large enough.
  void make_room(int groups);
  // A formatted write, held for the current pile group or written at once.
  void write(int unit, std::string_view fmt, std::initializer_list<ff::Item> items);
  // A list-directed record, held or written at once.
  void write_list(int unit, std::initializer_list<ff::Item> items);
  // Writes what the pile groups hold, group by group, each in the order it was
  // written, and empties the store (serial work only).
  void flush();
  // The same for the groups from..to only (1 <= from); they are emptied.
  void flush(int from, int to);
  // Empties the store without writing (serial work only).
  void drop();
  // Whether anything is held (for tests).
  bool empty() const;

 private:
  struct Held {
    int unit;
    std::string text;
    bool left_open;
  };
  void put(int unit, std::string text, bool left_open);
  std::vector<std::vector<Held>> held_;  // index: pile group (0 unused)
};

// The store of the run; the group solution resets it before each parallel loop
// over pile groups and flushes it after.
inline PileMessages PILE_MESSAGES;

// Sets CURRENT_PILE_GROUP for the lifetime of the object (one pile evaluation).
class PileGroupScope {
 public:
  explicit PileGroupScope(int group) : previous_(CURRENT_PILE_GROUP) { CURRENT_PILE_GROUP = group; }
  ~PileGroupScope() { CURRENT_PILE_GROUP = previous_; }
  PileGroupScope(const PileGroupScope&) = delete;
  PileGroupScope& operator=(const PileGroupScope&) = delete;

 private:
  int previous_;
};

}  // namespace torva
