#include "group/limit_watch.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/unit_table.h"
#include "model/files.h"
#include "model/pile_tables.h"

namespace torva {

double largest_pile_width() {
  // The property sets of the pile groups only: the cap member of an
  // embedded cap has a set of its own, as wide as the cap.
  double width = 0.0;
  for (int g = 1; g <= PILE_GROUP_TABLE.NPILES && g <= PILE_GROUP_SLOTS; ++g) {
    const int b = PILE_GROUP_TABLE.GROUP_PROP(g);
    if (b < 1 || b > SECTION_SET_SLOTS) continue;
    const int n = std::min(PILE_PROPERTY_SETS.NUM_SECTIONS(b), SECTION_ROWS - 1);
    for (int k = 1; k <= n; ++k)
      width = std::max({width, PILE_SECTION_TABLE.TOP(b, k).DIAM, PILE_SECTION_TABLE.BOTTOM(b, k).DIAM});
  }
  return width;
}

namespace {

// Adds pile group g to the ascending list `groups`, unless it is there.
void insert_group(std::vector<int>& groups, int g) {
  const auto where = std::lower_bound(groups.begin(), groups.end(), g);
  if (where == groups.end() || *where != g) groups.insert(where, g);
}

}  // namespace

void add_warned_groups(std::vector<int>& groups) {
  if (!UNIT_TABLE.open_read(WARNINGS_SCRATCH, FILE_NAMES.of_unit(WARNINGS_SCRATCH))) return;
  RecordReader* in = UNIT_TABLE.reader(WARNINGS_SCRATCH);
  std::string line;
  while (in != nullptr && in->read_text(256, line)) {
    const std::string::size_type at = line.find("PILE GROUP");
    if (at == std::string::npos) continue;
    const int g = std::atoi(line.c_str() + at + 10);
    if (g > 0) insert_group(groups, g);
  }
  UNIT_TABLE.close(WARNINGS_SCRATCH);
}

double cap_movement(const CapNorms& n, double lever) { return n.tot_dsp + lever * n.tot_rot; }

void LimitWatch::iteration(int iter, const CapNorms& n, double lever, int failures) {
  const double moved = cap_movement(n, lever);
  if (iter == 1) predicted_ = moved;
  if (n.along < -SOFTENING_SHARE) step_softening_ = true;
  largest_ = std::max(largest_, moved);
  if (failures > 0) add_warned_groups(step_groups_);
}

namespace {

// Adds the groups of `more` to the ascending list `groups`, each once.
void merge_groups(std::vector<int>& groups, const std::vector<int>& more) {
  for (int g : more) insert_group(groups, g);
}

}  // namespace

void LimitWatch::step_ended(bool converged, bool singular, int failures, bool leap, bool unclosed) {
  // A failed leap says nothing of where the path ends. An attempt that
  // failed on settlements not matched says it only where the match was
  // searched for on the piles' own walks and the converged path before it
  // softened: then its cycle, its singular tangent or its pile that does not
  // close are those of a foundation at its limit (whose piles plunge across
  // the settlement), and only those; its run-away, its piles held and the
  // softening along its increments are the piles' numbers.
  if (!converged && (leap || step_unmatched_)) {
    if (!leap && !step_unsearched_ && last_ > 0.0 && softened()) {
      if (step_cycled_) cycled_ = true;
      if (singular) singular_ = true;
      if (unclosed) unclosed_ = true;
    }
    step_cycled_ = false;
    step_softening_ = false;
    step_far_ = false;
    step_unmatched_ = false;
    step_unsearched_ = false;
    return;
  }
  // A stepping in which no factor converged says nothing of the foundation.
  const bool runaway = last_ > 0.0 && predicted_ > 0.0 && largest_ > RUNAWAY_FACTOR * predicted_;
  const bool collapsed = last_ > 0.0 && tcur_ > last_ && predicted_ * last_ > STIFFNESS_DROP * moved_ * (tcur_ - last_);
  // An attempt that converged far from the path found an equilibrium: its
  // sign is that one (left_path), not a run-away.
  ran_away_ = !converged && !step_far_ && (runaway || collapsed);
  failed_groups_ = converged ? std::vector<int>{} : step_groups_;
  if (!converged && last_ > 0.0) {
    if (singular && failures > 0) {
      // The warnings of the evaluation at U on which the tangent was singular.
      held_ = true;
      add_warned_groups(held_groups_);
    }
    if (step_cycled_) cycled_ = true;
    if (singular) singular_ = true;
    if (step_softening_ && step_cycled_) cycled_softening_ = true;
    if (step_softening_ && singular) singular_softening_ = true;
    if (unclosed) unclosed_ = true;
    if (step_far_) far_ = true;
  }
  step_cycled_ = false;
  step_softening_ = false;
  step_far_ = false;
  step_unmatched_ = false;
  step_unsearched_ = false;
}

bool LimitWatch::softened() const {
  if (!(path_.first > 0.0) || !(path_.last > path_.before) || !(path_.before > 0.0)) return false;
  const double first = path_.first_moved / path_.first;
  const double latest = (path_.moved - path_.before_moved) / (path_.last - path_.before);
  return latest >= SOFTENING_FACTOR * first;
}

LimitVerdict LimitWatch::signs() const {
  LimitVerdict v;
  // The first sign in this order names the ending.
  const bool soft = softened();
  bool named = false;
  const auto first = [&named](bool sign) {
    const bool it = !named && sign;
    named = named || it;
    return it;
  };
  v.ran_away = first(ran_away_);
  v.held = first(held_);
  v.cycled = first((cycled_ && soft) || cycled_softening_);
  v.spent = first((singular_ && soft) || singular_softening_);
  v.unclosed = first(unclosed_ && soft);
  v.far = first(far_);
  v.at_limit = named;
  return v;
}

LimitVerdict LimitWatch::verdict(int reported_failures) const {
  LimitVerdict v = signs();
  if (!v.at_limit) return v;
  if (reported_failures > 0) add_warned_groups(v.groups);
  merge_groups(v.groups, failed_groups_);
  if (v.held) merge_groups(v.groups, held_groups_);
  return v;
}

void write_far_branch_note() {
  UNIT_TABLE.write(RUNTIME_FILE,
                   "(/,5X,'** NOTE **  ','THE STEP CONVERGED FAR FROM THE LOAD PATH (ANOTHER EQUILIBRIUM): ',"
                   "'IT IS TAKEN AS FAILED')",
                   {});
  UNIT_TABLE.flush(RUNTIME_FILE);
}

}  // namespace torva
