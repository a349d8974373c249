// The thread-count rule applied before every parallel region over pile
// groups (the group solutions, the cap tangent, the result tables).
#pragma once

namespace torva {

// The thread-count rule: `processors` (the runtime's processor count) capped
// by `limit` when the case asks for a count (limit not 0), otherwise
// processors less 2 above three processors, less 1 at two or three, and 1 at
// one; then at most `items`, at most 2 in mode 1, and at least 1. (Mode 1
// was the rule of the result tables' two-item region; they now format the
// pile groups side by side on the team of mode 0.)
int thread_count_rule(int limit, int processors, int items, int mode);

// Applies the rule with the runtime's processor count, raises `used` and
// `used_max` to the result, and returns it: the team size of the caller's
// next parallel region, which passes it in a num_threads clause. (The
// runtime's default team size is left alone, so the processor count a later
// run reads at its start is the machine's.)
int SET_THREAD_COUNT_2D(int limit, int& used, int& used_max, int items, int mode);
int SET_THREAD_COUNT_3D(int limit, int& used, int& used_max, int items, int mode);

// The team of a parallel loop over `items` pile groups of the current
// analysis: the rule (mode 0) with the analysis's thread limit
// (CASE_CONTROL.THREAD_LIMIT) and the runtime's processor count, nothing
// else; recorded in RUN_CONTROL's THREADS_USED and THREADS_USED_MAX.
int pile_loop_team(bool three_d, int items);

}  // namespace torva
