/*
 * Carries a pile cap solution through its load steps and reports how it ended. A load factor is
 * raised from step to step; at each factor the tests here judge the size, progress and finiteness
 * of the cap increments, and their result moves the factor on, halves the increment or ends the
 * stepping. Alongside, signs of a foundation at its limit are gathered from iterations and ended
 * steps and become one verdict for the final status record. Nearly everything works through shared
 * tables, above all SOLUTION_CONTROL.TCUR, and through file units, so the factor must be set
 * before a step's iterations run.
 */
#include "group/group_solution_common.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/unit_table.h"
#include "model/case_control.h"
#include "model/files.h"
#include "model/host_protocol.h"
#include "model/input_model.h"
#include "model/pile_tables.h"
#include "model/solution_control.h"
#include "model/state.h"
#include "torva/run_status.h"

namespace torva {

// On failure the status and the error detail are both set, the detail naming the Names.dat record
// and the reason; on success neither is touched, so an earlier status stays as it was.
bool open_work_file(int unit, int& status) {
  std::string why;
  if (UNIT_TABLE.open_write(unit, FILE_NAMES.of_unit(unit), &why)) return true;
  status = STATUS_FILE_NOT_CREATED;
  RUN_ERROR_DETAIL.text = "Names.dat, record " + std::to_string(names_record_of_unit(unit)) + ": \"" +
                          FILE_NAMES.of_unit(unit) + "\" cannot be created: " + why;
  return false;
}

namespace {

// A progress record, one status-file line per line of the formatted text.
void write_progress(const ff::Formatted& f) {
  if (!f.ok) return;
  std::vector<std::string> records;
  std::string::size_type start = 0;
  for (;;) {
    const std::string::size_type end = f.text.find('\n', start);
    // A text that ends in a newline gives a last, empty record: "A\nB\n" becomes "A", "B" and "".
    // The progress formats end in a slash, which leaves such a blank line after each message.
    records.push_back(f.text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  WRITE_STATUS_MESSAGE(records);
}

// The case and the processors that open every progress record.
constexpr const char* kProgressHead = "('- ANALYSIS FOR ',A,' ',I3,'/',I3,' (',I2,'/',I2,' proc.)',/,";

// The head opens the format's parenthesis and leaves it open, so every tail must close it. The
// values must start with the five that the head prints: name, case, count, threads and processors.
std::string progress_format(const char* tail) { return std::string(kProgressHead) + tail; }

// True for a single pass, and for the pass whose PASS_DOF equals NUM_PASSES; the progress records
// then leave out the DOF or point part.
bool plain_progress() {
  const StiffnessPassState& ps = STIFFNESS_PASS_STATE;
  return ps.NUM_PASSES == 1 || ps.PASS_DOF == ps.NUM_PASSES;
}

}  // namespace

// Kind 0 counts load cases, any other kind load combinations. The case number and the load factor
// are taken from the shared state, so both must be current when this is called.
void write_iteration_progress(int kind, int step, int iter, bool point_form) {
  const int count = kind == 0 ? LOAD_CASE_TABLE.NUM_LOAD_CASES : LOAD_COMBINATION_TABLE.NUM_LOAD_COMBOS;
  const char* what = kind == 0 ? "LOAD CASE" : "LOAD COMB";
  const StiffnessPassState& ps = STIFFNESS_PASS_STATE;
  const RunControl& rc = RUN_CONTROL;
  const int c = CURRENT_ANALYSIS.CURRENT_CASE_INDEX;
  const double tcur = SOLUTION_CONTROL.TCUR;
  if (plain_progress()) {
    write_progress(ff::format(progress_format("' STEP:',I5,' TCUR:',F10.4,' ITERATION:',I5,/)"),
                              {what, c, count, rc.THREADS_USED, rc.PROCESSOR_COUNT, step, tcur, iter}));
  } else if (point_form && STIFFNESS_ESTIMATION_STATE.POINT_PASS_FLAG == 1) {
    write_progress(ff::format(
        progress_format("' POINT:',I3,'/',I3,' STEP:',I5,' TCUR:',F9.3,' ITERATION:',I5,/)"),
        {what, c, count, rc.THREADS_USED, rc.PROCESSOR_COUNT, ps.PASS_DOF, ps.ESTIMATION_ITER, step, tcur, iter}));
  } else {
    write_progress(ff::format(
        progress_format("' DOF:',I3,'/',I3,' STEP:',I5,' TCUR:',F10.4,' ITERATION:',I5,/)"),
        {what, c, count, rc.THREADS_USED, rc.PROCESSOR_COUNT, ps.PASS_DOF, ps.ESTIMATION_ITER, step, tcur, iter}));
  }
}

// A null `tcur` means a step without a load factor, and the record then omits it; the pointer is
// read only in the two branches that have tested it.
void write_step_progress(int kind, int step, const double* tcur) {
  const int count = kind == 0 ? LOAD_CASE_TABLE.NUM_LOAD_CASES : LOAD_COMBINATION_TABLE.NUM_LOAD_COMBOS;
  const char* what = kind == 0 ? "LOAD CASE" : "LOAD COMB";
  const StiffnessPassState& ps = STIFFNESS_PASS_STATE;
  const RunControl& rc = RUN_CONTROL;
  const int c = CURRENT_ANALYSIS.CURRENT_CASE_INDEX;
  const bool plain = plain_progress();
  if (tcur != nullptr && plain) {
    write_progress(ff::format(progress_format("' STEP:',I5,' TCUR:',F10.4,' COMPLETED',/)"),
                              {what, c, count, rc.THREADS_USED, rc.PROCESSOR_COUNT, step, *tcur}));
  } else if (tcur != nullptr) {
    write_progress(ff::format(
        progress_format("' DOF:',I3,'/',I3,' STEP:',I5,' TCUR:',F9.3,' COMPLETED',/)"),
        {what, c, count, rc.THREADS_USED, rc.PROCESSOR_COUNT, ps.PASS_DOF, ps.ESTIMATION_ITER, step, *tcur}));
  } else if (plain) {
    write_progress(ff::format(progress_format("' STEP:',I5,' COMPLETED',/)"),
                              {what, c, count, rc.THREADS_USED, rc.PROCESSOR_COUNT, step}));
  } else {
    write_progress(
        ff::format(progress_format("' DOF:',I3,'/',I3,' STEP:',I5,' COMPLETED',/)"),
                   {what, c, count, rc.THREADS_USED, rc.PROCESSOR_COUNT, ps.PASS_DOF, ps.ESTIMATION_ITER, step}));
  }
}

void copy_warning_blocks(int blocks) {
  std::string why;
  if (!UNIT_TABLE.open_read(WARNINGS_SCRATCH, FILE_NAMES.of_unit(WARNINGS_SCRATCH), &why)) return;
  RecordReader* in = UNIT_TABLE.reader(WARNINGS_SCRATCH);
  std::string line;
  // Each warning block is three lines, so 2 blocks copy at most 6. A shorter scratch file ends the
  // loop at the first failed read, and the unit is still closed below.
  for (int k = 1; k <= 3 * blocks && in != nullptr; ++k) {
    if (!in->read_text(256, line)) break;
    for (int unit : {RESULTS_FILE, RUNTIME_FILE}) UNIT_TABLE.write(unit, "(A256)", {line});
  }
  UNIT_TABLE.close(WARNINGS_SCRATCH);
}

// The scaled movements are computed anew from the input values, not from the previous scaled ones,
// so repeated calls at different factors do not accumulate. TCUR must already hold the factor of
// the step.
void scale_soil_movement() {
  const double tcur = SOLUTION_CONTROL.TCUR;
  SoilMovement& sm = SOIL_MOVEMENT;
  // The count is bounded by the table size as well, so a larger count cannot index past the
  // arrays.
  for (int k = 1; k <= sm.SOIL_MOVE_POINT_COUNT && k <= MAX_SOIL_MOVE_POINTS; ++k) {
    sm.MOVE_Y(k) = tcur * sm.MOVE_Y_INPUT(k);
    sm.MOVE_Z(k) = tcur * sm.MOVE_Z_INPUT(k);
  }
}

namespace {

// The warning of a foundation at its limit at `percent` of the load, on the
// results, summary and run-time files.
void write_limit_warning(double percent, const LimitVerdict& limit) {
  write_to({RESULTS_FILE, SUMMARY_FILE, RUNTIME_FILE},
           "(/,5X,'** WARNING **  ','THE FOUNDATION CANNOT CARRY THE FULL LOAD: IT REACHES ITS LIMIT AT ',F7.2,"
           "' % OF THE LOAD')",
           {percent});
  // The groups are joined into one string of six-column numbers, since the format takes a single
  // text item whatever their number. With no groups the line is left out.
  if (!limit.groups.empty()) {
    std::string list;
    for (int g : limit.groups) {
      const ff::Formatted f = ff::format("(I6)", {g});
      list += f.text;
    }
    write_to({RESULTS_FILE, SUMMARY_FILE, RUNTIME_FILE},
             "(5X,15X,'PILE GROUPS AT THE END OF THEIR AXIAL OR TORSIONAL CURVES:',A)", {list});
  }
  // The line that says why, of the verdict's ending.
  const std::pair<bool, const char*> reasons[] = {
      {limit.ran_away, "(5X,15X,'BEYOND IT THE STIFFNESS OF THE FOUNDATION COLLAPSES: THE PILES GIVE WAY IN THE SOIL')"},
      {limit.held, "(5X,15X,'BEYOND IT THE PILES HELD AT THE ENDS OF THEIR CURVES LEAVE THE CAP NO STIFFNESS')"},
      {limit.cycled, "(5X,15X,'BEYOND IT THE SOFTENING FOUNDATION FINDS NO EQUILIBRIUM: THE ITERATION CYCLES')"},
      {limit.spent, "(5X,15X,'BEYOND IT THE SOFTENING FOUNDATION HAS NO STIFFNESS LEFT: ITS TANGENT IS SINGULAR')"},
      {limit.unclosed, "(5X,15X,'BEYOND IT THE SOFTENING FOUNDATION MOVES PILES WHERE THEIR SOLUTIONS DO NOT CLOSE')"},
      {limit.far, "(5X,15X,'BEYOND IT THE FOUNDATION FINDS EQUILIBRIUM ONLY FAR FROM ITS LOAD PATH')"},
  };
  // Every reason whose flag is set would be printed; it is LimitWatch::signs that sets at most one
  // of them, so one line appears.
  for (const auto& [given, line] : reasons)
    if (given) write_to({RESULTS_FILE, SUMMARY_FILE, RUNTIME_FILE}, line);
  UNIT_TABLE.flush(RUNTIME_FILE);
}

}  // namespace

// `last` is the last converged load factor, 1 being the full load. `limit` may be null, and then a
// partial solution is reported without any word on the foundation's limit.
void write_solution_outcome(double last, const LimitVerdict* limit) {
  // A factor short of 1 by no more than the tolerance counts as the full load, because sums of
  // increments need not land exactly on 1.
  if (last - 1.0 >= -RUN_CONSTANTS.DEFLECTION_TOLERANCE) {
    UNIT_TABLE.write_record(SOLUTION_STATUS_FILE, "    1 ANALYSIS COMPLETED");
    return;
  }
  // The fraction reached, never shown as the whole load: a factor just below
  // 1 prints its last hundredth cut, not rounded up to 100.00.
  double percent = 100.0 * last;
  if (percent > 99.99) percent = 99.99;
  write_to({RESULTS_FILE, SUMMARY_FILE},
           "(/,5X,'** WARNING **  ','  TORVA COULD NOT GET SOLUTION FOR 100% OF THE "
           "LOAD',/,5X,"
           "'               ','  RESULTS ARE FOR ',F8.2,'% OF THE TOTAL LOAD',/)",
           {percent});
  if (limit != nullptr && limit->at_limit) {
    write_limit_warning(percent, *limit);
    UNIT_TABLE.write(SOLUTION_STATUS_FILE,
                     "('    2 SOLUTION AT ',F8.2,' % OF THE TOTAL LOAD: FOUNDATION AT ITS LIMIT')", {percent});
    return;
  }
  UNIT_TABLE.write(SOLUTION_STATUS_FILE, "('    2 SOLUTION AT ',F8.2,' % OF THE TOTAL LOAD')", {percent});
}

// Status 1 gives code 6, status 2 gives code 7, and every other value falls through to code 3, the
// cap that does not converge.
void write_no_solution_outcome(int last_status) {
  const char* line = last_status == 1   ? "    6 NO CONVERGENCE ON PILES   "
                     : last_status == 2 ? "    7 SINGULAR STIFFNESS MATRIX "
                                        : "    3 NO CONVERGENCE ON PILE CAP";
  UNIT_TABLE.write_record(SOLUTION_STATUS_FILE, line);
}

namespace {

// Adds pile group g to the ascending list `groups`, unless it is there.
void insert_group(std::vector<int>& groups, int g) {
  // The binary search relies on the list being ascending; inserting at the position found keeps it
  // so, and the equality test keeps each group single.
  const auto where = std::lower_bound(groups.begin(), groups.end(), g);
  if (where == groups.end() || *where != g) groups.insert(where, g);
}

}  // namespace

// Collects group numbers from the warnings in the scratch file, adding to what the list already
// holds. If the file cannot be opened the list stays unchanged and nothing is reported.
void add_warned_groups(std::vector<int>& groups) {
  if (!UNIT_TABLE.open_read(WARNINGS_SCRATCH, FILE_NAMES.of_unit(WARNINGS_SCRATCH))) return;
  RecordReader* in = UNIT_TABLE.reader(WARNINGS_SCRATCH);
  std::string line;
  while (in != nullptr && in->read_text(256, line)) {
    const std::string::size_type at = line.find("PILE GROUP");
    if (at == std::string::npos) continue;
    // The 10 skips the length of "PILE GROUP"; atoi then passes over blanks and stops at the first
    // character that is no digit, so "PILE GROUP   12 AT" gives 12. Text without a number gives 0,
    // which is dropped below.
    const int g = std::atoi(line.c_str() + at + 10);
    if (g > 0) insert_group(groups, g);
  }
  UNIT_TABLE.close(WARNINGS_SCRATCH);
}

// Rotations are turned into a length by the lever arm so that both kinds add up: a translation of
// 0.02 and a rotation of 0.001 with an arm of 3 give 0.023.
double cap_movement(const CapNorms& n, double lever) { return n.tot_dsp + lever * n.tot_rot; }

void LimitWatch::iteration(int iter, const CapNorms& n, double lever, int failures) {
  const double moved = cap_movement(n, lever);
  // The movement after the first iteration is kept as the prediction of the step; step_ended later
  // compares the largest movement with it to recognise a run-away.
  if (iter == 1) predicted_ = moved;
  if (n.along < -SOFTENING_SHARE) step_softening_ = true;
  largest_ = std::max(largest_, moved);
  // The scratch file is read at once, while it holds the warnings of this iteration's evaluation,
  // and the groups gather over the step.
  if (failures > 0) add_warned_groups(step_groups_);
}

namespace {

// Adds the groups of `more` to the ascending list `groups`, each once.
void merge_groups(std::vector<int>& groups, const std::vector<int>& more) {
  for (int g : more) insert_group(groups, g);
}

}  // namespace

// Turns what was gathered during the step into lasting signs. ran_away_ and failed_groups_ are set
// anew by each ended step, so a converged one clears them, while the other signs stay set once a
// step has raised them.
void LimitWatch::step_ended(bool converged, bool singular, int failures, bool leap, bool unclosed) {
  // A failed leap to the full load leaves the signs of the small steps before it as they are; only
  // the flags of the step itself are cleared.
  if (!converged && leap) {
    step_cycled_ = false;
    step_softening_ = false;
    step_far_ = false;
    return;
  }
  // A stepping in which no factor converged says nothing of the foundation.
  const bool runaway = last_ > 0.0 && predicted_ > 0.0 && largest_ > RUNAWAY_FACTOR * predicted_;
  // Compares movement per unit of load, cross-multiplied to avoid dividing. With moved_ 0.01 at
  // factor 0.5, the rate so far is 0.02; a step to 0.6 predicted to move 0.05 has a rate of 0.5,
  // which is 25 times as much and a collapse if STIFFNESS_DROP is below 25.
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
}

// Compares the movement per unit of load in the latest converged interval with that of the first.
// If the first is 0.001 at factor 0.1 (rate 0.01) and the latest goes from 0.010 to 0.013 between
// 0.5 and 0.6 (rate 0.03), the ratio is 3. Without two increasing positive factors there is no
// interval to judge, and the answer is false.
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
  // Lets through the first true sign and suppresses all after it, so the order of the calls below
  // is the order of precedence and must not be changed casually.
  const auto first = [&named](bool sign) {
    const bool it = !named && sign;
    named = named || it;
    return it;
  };
  v.ran_away = first(ran_away_);
  v.held = first(held_);
  // A cycle or a singular tangent alone is not taken as a limit: it needs softening as well,
  // either along the converged path or within the very step that failed.
  v.cycled = first((cycled_ && soft) || cycled_softening_);
  v.spent = first((singular_ && soft) || singular_softening_);
  v.unclosed = first(unclosed_ && soft);
  v.far = first(far_);
  v.at_limit = named;
  return v;
}

// The groups are filled in only when a sign names a limit. `reported_failures` says whether the
// scratch file currently holds warnings to be read; groups found there are merged with those of
// the last failed step, each once.
LimitVerdict LimitWatch::verdict(int reported_failures) const {
  LimitVerdict v = signs();
  if (!v.at_limit) return v;
  if (reported_failures > 0) add_warned_groups(v.groups);
  merge_groups(v.groups, failed_groups_);
  if (v.held) merge_groups(v.groups, held_groups_);
  return v;
}

// Stops at the first infinite or NaN component, so one warning is written however many are bad. It
// guards the comparisons that follow, in which a NaN would merely make every test false.
bool cap_increment_is_finite(std::initializer_list<double> du) {
  for (double d : du) {
    if (std::isfinite(d)) continue;
    write_to({RESULTS_FILE, RUNTIME_FILE},
             "(/,/,5X,'** WARNING **  ','THE CAP SOLUTION GAVE A VALUE THAT IS NOT A NUMBER: THE STEP FAILS')");
    UNIT_TABLE.flush(RUNTIME_FILE);
    return false;
  }
  return true;
}

void no_positive_increment() {
  // A first increment that is not positive could never reach the full load:
  // no stepping, the reports are those of the factor 0 at U = 0.
  write_to({RESULTS_FILE, RUNTIME_FILE},
           "(/,/,5X,'** WARNING **  ','THE FIRST LOAD INCREMENT IS NOT POSITIVE: NO LOAD STEP IS MADE')");
  UNIT_TABLE.flush(RUNTIME_FILE);
  SOLUTION_CONTROL.TCUR = 1.0;
}

void write_iteration_norms(int iter, const CapNorms& n) {
  UNIT_TABLE.write(RUNTIME_FILE, "(5X,'ITERATION ',I4)", {iter});
  UNIT_TABLE.flush(RUNTIME_FILE);
  UNIT_TABLE.write(RUNTIME_FILE, "(5X,'          ',4X,'- ErrDsp ',E13.5,', IncDsp ',E13.5,', TotDsp ',E13.5)",
                   {n.err_dsp, n.inc_dsp, n.tot_dsp});
  UNIT_TABLE.write(RUNTIME_FILE, "(5X,'          ',4X,'- ErrRot ',E13.5,', IncRot ',E13.5,', TotRot ',E13.5)",
                   {n.err_rot, n.inc_rot, n.tot_rot});
  // The largest single components are printed only when the alternative tolerances are on, the one
  // case in which cap_converged uses them.
  if (CASE_CONTROL.ALT_TOL_SWITCH == 1)
    UNIT_TABLE.write(RUNTIME_FILE, "(5X,'          ',4X,'- MaxDsp ',E13.5,', MaxRot ',E13.5)", {n.max_dsp, n.max_rot});
  UNIT_TABLE.flush(RUNTIME_FILE);
}

double largest_pile_width() {
  // The property sets of the pile groups only: the cap member of an
  // embedded cap has a set of its own, as wide as the cap.
  double width = 0.0;
  for (int g = 1; g <= PILE_GROUP_TABLE.NPILES && g <= PILE_GROUP_SLOTS; ++g) {
    const int b = PILE_GROUP_TABLE.GROUP_PROP(g);
    // A group whose property number lies outside the table is passed over and does not affect the
    // width; if no group qualifies the result is 0.
    if (b < 1 || b > SECTION_SET_SLOTS) continue;
    const int n = std::min(PILE_PROPERTY_SETS.NUM_SECTIONS(b), SECTION_ROWS - 1);
    for (int k = 1; k <= n; ++k)
      width = std::max({width, PILE_SECTION_TABLE.TOP(b, k).DIAM, PILE_SECTION_TABLE.BOTTOM(b, k).DIAM});
  }
  return width;
}

// The lever arm is the distance from the origin to the farthest pile head, in the plane for
// dimension 2 and in space otherwise: heads at (1,0) and (3,4) give 5. It is 0 with no groups or
// with every head at the origin, and callers must allow for that.
double cap_lever_arm(int dimension) {
  const int n = PILE_GROUP_TABLE.NPILES;
  double lever = 0.0;
  for (int i = 1; i <= n; ++i) {
    double r = 0.0;
    if (dimension == 2) {
      r = std::hypot(GROUP_HEAD_COORDS.GROUP_HEAD_X(i), GROUP_HEAD_COORDS.GROUP_HEAD_Y(i));
    } else {
      const PileGroupTable& t = PILE_GROUP_TABLE;
      r = std::hypot(t.GROUP_X(i), t.GROUP_Y(i), t.GROUP_Z(i));
    }
    if (r > lever) lever = r;
  }
  return lever;
}

// Translation and rotation must each pass, but one test is enough for either: relative error, a
// small increment or total, the looser small value once `late` is set, the alternative tolerance,
// or being round-off beside the other kind.
bool cap_converged(const CapNorms& n, double small, bool late, double small_late, double lever) {
  const CaseControl& cc = CASE_CONTROL;
  const bool alt = cc.ALT_TOL_SWITCH == 1;
  // Round-off beside the other kind: the other total must be a movement (not
  // 0), and the lever arm must relate the two (not 0 with every head at the
  // origin, where rotations move no head).
  const bool rot_roundoff = lever > 0.0 && n.tot_dsp > 0.0 && n.tot_rot * lever <= ROUNDOFF_RATIO * n.tot_dsp;
  const bool dsp_roundoff = lever > 0.0 && n.tot_rot > 0.0 && n.tot_dsp <= ROUNDOFF_RATIO * lever * n.tot_rot;
  const bool dsp_ok = n.err_dsp <= cc.CAP_TOLERANCE || n.inc_dsp <= small || n.tot_dsp <= small ||
                      (late && (n.inc_dsp <= small_late || n.tot_dsp <= small_late)) ||
                      (alt && n.max_dsp <= cc.ALT_TOL_DEFLECTION) || dsp_roundoff;
  const bool rot_ok = n.err_rot <= cc.CAP_TOLERANCE || n.inc_rot <= small || n.tot_rot <= small ||
                      (late && (n.inc_rot <= small_late || n.tot_rot <= small_late)) ||
                      (alt && n.max_rot <= cc.ALT_TOL_ROTATION) || rot_roundoff;
  // A step that settle_unresolved has accepted, recorded in the norms, passes whatever the
  // separate tests say.
  return (dsp_ok && rot_ok) || n.unresolved_settled;
}

// Accepts a step in which tiny components keep jumping while the ones that matter have settled.
// Components are `n_dsp` translations followed by `n_rot` rotations; `du` is this increment,
// `previous` the one before and `dus` the total. It is true only if some tiny component chatters,
// all tiny increments are within the absolute bound, and the resolved ones meet the tolerance.
bool settle_unresolved(const double* du, const double* previous, const double* dus, int n_dsp, int n_rot, double lever,
                       double tolerance, int iter) {
  if (iter < UNRESOLVED_FIRST_ITERATION || !(lever > 0.0) || !(tolerance > 0.0)) return false;
  const int n = n_dsp + n_rot;
  // Brings a rotation to the head movement it causes, so that translations and rotations can be
  // ranked against one largest total.
  const auto arm = [&](int i) { return i < n_dsp ? 1.0 : lever; };
  double largest = 0.0;
  for (int i = 0; i < n; ++i) largest = std::max(largest, arm(i) * std::fabs(dus[i]));
  if (!(largest > 0.0)) return false;
  const double floor = UNRESOLVED_RATIO * largest;
  const double absolute = tolerance * lever;
  bool chatters = false;
  // Per kind: the sums of squares of the resolved increments and totals.
  double inc[2] = {0.0, 0.0}, tot[2] = {0.0, 0.0};
  for (int i = 0; i < n; ++i) {
    const double total = arm(i) * std::fabs(dus[i]);
    const double step = arm(i) * std::fabs(du[i]);
    if (total <= floor) {
      // Written as a negated comparison so that a NaN increment is refused too; `step <= absolute`
      // alone would simply be false and slip by.
      if (!(step <= absolute)) return false;
      // Round-off (a head movement below ROUNDOFF_RATIO of the largest
      // total) is no chatter, whatever its increments do.
      chatters = chatters ||
                 (step > ROUNDOFF_RATIO * largest && std::fabs(du[i]) > UNRESOLVED_SHRINK * std::fabs(previous[i]));
      continue;
    }
    const int kind = i < n_dsp ? 0 : 1;
    inc[kind] += du[i] * du[i];
    tot[kind] += dus[i] * dus[i];
  }
  // With no chatter the increments are still shrinking, so the ordinary tests can be left to
  // decide.
  if (!chatters) return false;
  // A kind without resolved components has a zero total and is skipped. Otherwise, with a
  // tolerance of 0.001 and a total norm of 0.2, the increment norm may be at most 0.0002.
  for (int kind = 0; kind < 2; ++kind)
    if (tot[kind] > 0.0 && !(std::sqrt(inc[kind]) <= tolerance * std::sqrt(tot[kind]))) return false;
  return true;
}

// The flag, the pile tolerance factor and the passive ramp are changed together. Turning the retry
// off puts back 1 and 0, so it must be called with false before ordinary steps follow, or they
// would run with the retry's settings.
void set_step_retry(bool& on, bool retry) {
  on = retry;
  SOLUTION_CONTROL.TOLERANCE_FACTOR = retry ? RESCUE_TOLERANCE_FACTOR : 1.0;
  SOLUTION_CONTROL.PASSIVE_RAMP = retry ? PASSIVE_RAMP_OF_THICKNESS * PILE_CAP_DATA.CAP_THICKNESS : 0.0;
}

// Returns false when the retry is already on, which tells the caller that this remedy is used up;
// true means the same step is to be run again.
bool begin_step_retry(bool& on) {
  if (on) return false;
  set_step_retry(on, true);
  const double tol = CASE_CONTROL.PILE_TOLERANCE * RESCUE_TOLERANCE_FACTOR;
  UNIT_TABLE.write(RUNTIME_FILE,
                   "(/,5X,'** NOTE **  ','THE STEP IS TRIED AGAIN WITH THE PILES SOLVED TO ',1PE10.3,"
                   "' AND DAMPED INCREMENTS',/,5X,12X,'(THE CAP TOLERANCE IS UNCHANGED)')",
                   {tol});
  UNIT_TABLE.flush(RUNTIME_FILE);
  return true;
}

void write_cycle_note(int period) {
  UNIT_TABLE.write(RUNTIME_FILE,
                   "(5X,'** NOTE **  ','THE ITERATION REPEATS THE CAP DISPLACEMENT OF',I3,"
                   "' ITERATIONS BEFORE: THE STEP FAILS')",
                   {period});
  UNIT_TABLE.flush(RUNTIME_FILE);
}

void write_far_branch_note() {
  UNIT_TABLE.write(RUNTIME_FILE,
                   "(/,5X,'** NOTE **  ','THE STEP CONVERGED FAR FROM THE LOAD PATH (ANOTHER EQUILIBRIUM): ',"
                   "'IT IS TAKEN AS FAILED')",
                   {});
  UNIT_TABLE.flush(RUNTIME_FILE);
}

void write_off_path_note() {
  UNIT_TABLE.write(RUNTIME_FILE,
                   "(/,5X,'** NOTE **  ','THE STEP IS NOT REACHED IN SMALLER STEPS FROM THE LAST CONVERGED STATE: ',"
                   "'IT IS TAKEN AS FAILED')",
                   {});
  UNIT_TABLE.flush(RUNTIME_FILE);
}

void write_path_check_cap_note() {
  UNIT_TABLE.write(RUNTIME_FILE,
                   "(/,5X,'** NOTE **  ','THE CHECK OF THE STEP IN SMALLER STEPS STOPPED AFTER',I4,"
                   "' STEPS: THE STEP STANDS')",
                   {PATH_CHECK_STEPS});
  UNIT_TABLE.flush(RUNTIME_FILE);
}

// An increment cannot be expected to get smaller than the accuracy of the pile solutions or of the
// measured tangent, whichever is coarser. Rotation increments are multiplied by the lever arm to
// be compared with that length.
bool within_pile_resolution(const CapNorms& n, double lever, double tangent_step) {
  const double resolution = std::max(CASE_CONTROL.PILE_TOLERANCE * SOLUTION_CONTROL.TOLERANCE_FACTOR, tangent_step);
  if (!(resolution > 0.0)) return false;
  const auto settled = [&](double inc, double err) { return err <= CASE_CONTROL.CAP_TOLERANCE || inc <= resolution; };
  return settled(n.inc_dsp, n.err_dsp) && settled(lever * n.inc_rot, n.err_rot);
}

void write_pile_resolution_note() {
  UNIT_TABLE.write(
      RUNTIME_FILE,
      "(5X,'** NOTE **  ','THE STEP HAS SETTLED AS FINELY AS THE PILES ARE SOLVED: IT IS TAKEN AS CONVERGED')", {});
  UNIT_TABLE.flush(RUNTIME_FILE);
}

void write_tangent_resolution_note() {
  UNIT_TABLE.write(
      RUNTIME_FILE,
      "(5X,'** NOTE **  ','THE STEP HAS SETTLED AS FINELY AS ITS TANGENT IS MEASURED: IT IS TAKEN AS CONVERGED')", {});
  UNIT_TABLE.flush(RUNTIME_FILE);
}

bool StallWatch::stalled(int iter, const CapNorms& n, double resolved) {
  // The relative increment of each kind that has not yet passed: one within
  // the cap tolerance, or resolved, counts as 0.
  const double tol = CASE_CONTROL.CAP_TOLERANCE;
  const auto open = [&](double inc, double err) { return inc > resolved && err > tol ? err : 0.0; };
  const double error = std::max(open(n.inc_dsp, n.err_dsp), open(n.inc_rot, n.err_rot));
  // The best error is replaced only by one below STALL_PROGRESS times it, so slow creeping does
  // not restart the count, though small gains add up against the same best value. An error of 0
  // means nothing is still open, and the count restarts.
  if (best_iter_ == 0 || error < STALL_PROGRESS * best_ || error <= 0.0) {
    best_ = error;
    best_iter_ = iter;
    return false;
  }
  if (iter - best_iter_ < STALL_ITERATIONS) return false;
  UNIT_TABLE.write(RUNTIME_FILE,
                   "(5X,'** NOTE **  ','THE ITERATION HAS MADE NO PROGRESS FOR',I3,' ITERATIONS: THE STEP FAILS')",
                   {STALL_ITERATIONS});
  UNIT_TABLE.flush(RUNTIME_FILE);
  return true;
}

void write_fruitless_search_note() {
  UNIT_TABLE.write(RUNTIME_FILE,
                   "(5X,'** NOTE **  ','NO CUT OF THE INCREMENT HAS REDUCED THE OUT-OF-BALANCE FORCE IN',I2,"
                   "' ITERATIONS: THE STEP FAILS')",
                   {FRUITLESS_SEARCHES});
  UNIT_TABLE.flush(RUNTIME_FILE);
}

double residual_norm(const double* r, int n, double lever) {
  // With all heads at the origin the arm is 0; 1 is used instead so that the division of the
  // moments stays finite.
  const double arm = lever > 0.0 ? lever : 1.0;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    // The first n - n/2 entries are forces and the rest moments, divided by the arm to become
    // forces: n = 3 gives 2 and 1, n = 6 gives 3 and 3.
    const double v = i < n - n / 2 ? r[i] : r[i] / arm;
    sum += v * v;
  }
  return std::sqrt(sum);
}

// An increment above 1 is cut to the full load in one step. The first increment is remembered as
// the ceiling for later growth.
LoadStepper::LoadStepper(double load_increment) {
  dtcur = load_increment > 1.0 ? 1.0 : load_increment;
  factor_ = dtcur;
  first_increment_ = dtcur;
}

bool LoadStepper::begin_step() {
  // This is the normal end of the stepping: after the full load the next factor exceeds 1, and a
  // failure that ends it sets one above 1 on purpose. The negated form also stops on NaN.
  if (!(factor_ <= 1.0)) return false;
  if (++attempts_ > MAX_LOAD_STEP_ATTEMPTS) {
    write_to({RESULTS_FILE, RUNTIME_FILE}, "(/,/,5X,'** WARNING **  ','LOAD STEPPING STOPPED AFTER',I7,' STEPS')",
             {MAX_LOAD_STEP_ATTEMPTS});
    UNIT_TABLE.flush(RUNTIME_FILE);
    return false;
  }
  SolutionControl& sc = SOLUTION_CONTROL;
  sc.TCUR = factor_;
  landing_ = false;
  applied_factor_ = 0.0;
  // While tracing, the factor moves by whatever the iterations found, so the increment is measured
  // from the last converged factor.
  if (tracing_) dtcur = factor_ - last;
  UNIT_TABLE.write(RUNTIME_FILE, "(5X,'STEP ',I5,', TCUR ',F10.4,', DTCUR ',F10.4)", {step, sc.TCUR, dtcur});
  UNIT_TABLE.flush(RUNTIME_FILE);
  return true;
}

void LoadStepper::converged(int iterations) {
  const double tcur = SOLUTION_CONTROL.TCUR;
  last = tcur;
  converged_iterations = iterations;
  outcome = 1;
  // In the retry, the increment grows again after two converged steps in a row.
  if (rescue_ && ++converged_in_row_ >= 2 && dtcur < first_increment_) {
    // Growth never passes the first increment, and the count restarts so that two more converged
    // steps are needed; a failure resets it as well.
    dtcur = std::min(2.0 * dtcur, first_increment_);
    converged_in_row_ = 0;
  }
  double next = tcur + dtcur;
  clipped_ = false;
  // A step that would overshoot is cut to exactly 1: from 0.8 with an increment of 0.3, 1.1
  // becomes 1.0 and is marked clipped. At the full load it is not cut, so the factor beyond 1 ends
  // the loop.
  if (next > 1.0 && tcur - 1.0 < -RUN_CONSTANTS.DEFLECTION_TOLERANCE) {
    next = 1.0;
    clipped_ = true;
  }
  const double tiny = RUN_CONSTANTS.DEFLECTION_TOLERANCE;
  // Once the solution has reached the factor that failed, the mark moves to 2, beyond any load
  // factor, and no longer restrains the steps.
  if (!(tcur < failed_at_ - tiny)) {
    failed_at_ = 2.0;
  } else if (next > failed_at_ - tiny && !retried_) {
    // A factor that failed is tried again once from a state nearer to it.
    retried_ = true;
  } else if (next > failed_at_ - tiny) {
    // A factor that failed from a nearer state as well lies within the step:
    // the step goes half way to it, and tries it again only from within the
    // smallest increment of it.
    const double gap = failed_at_ - tcur;
    // From 0.50 with a failure at 0.60, half the gap is 0.05: with a smallest increment of 0.02
    // the next factor is 0.55. With a smallest increment of 0.06 the whole gap is taken and 0.60
    // is tried again.
    dtcur = 0.5 * gap >= CASE_CONTROL.MIN_LOAD_INCREMENT ? 0.5 * gap : gap;
    next = tcur + dtcur;
    clipped_ = false;
  }
  ++step;
  factor_ = next;
}

void LoadStepper::failed(bool singular) {
  const double tcur = SOLUTION_CONTROL.TCUR;
  // Keeps the lowest factor that has failed. A new lower one earns its own second try in
  // converged(); a failed leap is not recorded, as it says nothing of nearby factors.
  if (!leapt_ && tcur < failed_at_ - RUN_CONSTANTS.DEFLECTION_TOLERANCE) {
    failed_at_ = tcur;
    retried_ = false;
  }
  converged_in_row_ = 0;
  ++halvings_;
  outcome = -1;
  double next = 0.0;
  // A clipped step was shorter than dtcur, so its real length is halved. From 0.8 to a clipped 1.0
  // with dtcur 0.3 the next try is 0.9; halving dtcur would give 0.85. An unclipped step from 0.4
  // to 0.6 goes back to 0.5.
  if (clipped_) {
    dtcur = 0.5 * (tcur - last);
    next = last + dtcur;
  } else {
    dtcur *= 0.5;
    next = tcur - dtcur;
  }
  clipped_ = false;
  const bool ends = leapt_ || !(dtcur >= CASE_CONTROL.MIN_LOAD_INCREMENT && halvings_ <= MAX_STEP_HALVINGS);
  // A step that failed at the full load has tried the rest of it from the
  // last converged state.
  if (!(tcur - 1.0 < -RUN_CONSTANTS.DEFLECTION_TOLERANCE)) rest_failed_from_ = last;
  // The exact comparison works because one value is copied from the other; a later converged step
  // changes `last` and makes the rest of the load worth trying again.
  const bool rest_tried = rest_failed_from_ == last;
  // The leap is made once, only in the retry mode, and only if the full load has not already
  // failed from this same state.
  if (ends && rescue_ && !leapt_ && !rest_tried && last - 1.0 < -RUN_CONSTANTS.DEFLECTION_TOLERANCE) {
    // The springs of the piles hold no memory of the path, so the full load
    // has the same solution whatever the steps to it: where the path cannot
    // be followed further in small steps, the rest of the load is tried once
    // in one step from the last converged state.
    leapt_ = true;
    dtcur = 1.0 - last;
    factor_ = 1.0;
    UNIT_TABLE.write(RUNTIME_FILE,
                     "(/,5X,'** NOTE **  ','NO SMALLER STEP CONVERGES BEYOND ',F8.2,' % OF THE LOAD: ',"
                     "'THE REST IS TRIED IN ONE STEP')",
                     {100.0 * last});
    UNIT_TABLE.flush(RUNTIME_FILE);
    return;
  }
  if (ends) {
    if (halvings_ > MAX_STEP_HALVINGS) {
      write_to({RESULTS_FILE, RUNTIME_FILE},
               "(/,5X,'** NOTE **  ','THE LOAD INCREMENT WAS HALVED',I3,' "
               "TIMES: THE STEPPING ENDS')",
               {MAX_STEP_HALVINGS});
    }
    if (!singular) {
      write_to({RESULTS_FILE, RUNTIME_FILE},
               "(/,/,5X,'** WARNING **  ','PILE CAP DISPL DOES NOT CONVERGE "
               "AFTER,',I5,2X,'ITERATIONS')",
               {CASE_CONTROL.CAP_MAX_ITERATIONS});
      UNIT_TABLE.flush(RUNTIME_FILE);
    }
    // Any factor above 1 makes the next begin_step return false, which is how the end is signalled
    // to the loop.
    next = sp(1.1f);
  }
  factor_ = next;
}

// Makes the load factor an unknown beside the cap displacement. `du` comes in as the increment at
// the present factor and `dq` as the movement per unit of factor; a change dt is found that keeps
// the step at a set length, and dt * dq is added to `du`. If no finite dt exists, `du` and TCUR
// are left alone and applied_factor_ stays 0.
void LoadStepper::trace_increment(int iter, int n, int n_dsp, double lever, double* du, const double* dq,
                                  const double* previous) {
  applied_factor_ = 0.0;
  if (landing_) return;
  // Rotations enter the products with the square of the lever arm, since both factors are then
  // head movements; otherwise the step length would depend on the units.
  const double w = lever > 0.0 ? lever * lever : 1.0;
  const auto dot = [&](const double* a, const double* b) {
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += (i < n_dsp ? 1.0 : w) * a[i] * b[i];
    return sum;
  };
  SolutionControl& sc = SOLUTION_CONTROL;
  double dt = 0.0;
  if (iter == 1) {
    const double size = std::sqrt(dot(dq, dq));
    if (!(size > 0.0) || !std::isfinite(size)) return;
    // The direction follows the previous movement, even where that means less load, which lets the
    // trace pass a peak. With a size of 0.02, a length of 0.001 and du = 0, dt is 0.05, or -0.05
    // when the sign is turned.
    const double sign = dot(dq, previous) < 0.0 ? -1.0 : 1.0;
    for (int i = 0; i < n; ++i) along_[i] = sign * dq[i] / size;
    // The first traced step is as long as the tangent's movement over the
    // change of factor it started from.
    if (!(arc_ > 0.0)) arc_ = std::fabs(sc.TCUR - trace_base_) * size;
    dt = (arc_ - dot(along_.data(), du)) / (sign * size);
  } else {
    const double d = dot(along_.data(), dq);
    if (!(d != 0.0) || !std::isfinite(d)) return;
    // Later iterations stay on the plane across the first direction: dt cancels the part of the
    // increment along it, so the length set at the first iteration is kept.
    dt = -dot(along_.data(), du) / d;
  }
  if (!std::isfinite(dt)) return;
  // The trace may not pass the full load. Once it lands there the factor is fixed, and the
  // remaining iterations of the step return early and solve at constant load.
  if (sc.TCUR + dt > 1.0) {
    dt = 1.0 - sc.TCUR;
    landing_ = true;
  }
  // The displacement and TCUR must change by the same dt, or the next out-of-balance force would
  // belong to another load than the displacement.
  for (int i = 0; i < n; ++i) du[i] += dt * dq[i];
  sc.TCUR += dt;
  applied_factor_ = dt;
}

// Tracing is refused for a point case, for any soil movement points, which scale_soil_movement
// ties to TCUR as well, and while stiffness estimation passes are running.
bool limit_traceable(bool point_case) {
  return !point_case && SOIL_MOVEMENT.SOIL_MOVE_POINT_COUNT == 0 && STIFFNESS_PASS_STATE.ESTIMATION_MODE == 0 &&
         STIFFNESS_ESTIMATION_STATE.POINT_PASS_FLAG != 1;
}

void write_trace_start_note(double from) {
  UNIT_TABLE.write(RUNTIME_FILE,
                   "(/,5X,'** NOTE **  ','THE LIMIT IS TRACED ON FROM ',F8.2,' % OF THE LOAD, ',"
                   "'THE LOAD FACTOR AN UNKNOWN')",
                   {100.0 * from});
  UNIT_TABLE.flush(RUNTIME_FILE);
}

void write_traced_step_note(double tcur) { UNIT_TABLE.write(RUNTIME_FILE, "(5X,'TRACED TO TCUR ',F10.4)", {tcur}); }

void write_trace_end_note(double last, const std::string& why) {
  UNIT_TABLE.write(RUNTIME_FILE, "(/,5X,'** NOTE **  ','THE TRACE ENDS AT ',F8.2,' % OF THE LOAD: ',A)",
                   {100.0 * last, why});
  UNIT_TABLE.flush(RUNTIME_FILE);
}

namespace {

// "SOME PILES MAY FAIL IN ...!" with its explanation, and the short form.
void pile_failure_warning(const char* how, const char* estimated, const char* defined) {
  // The results file gets the full explanation and the run-time file one line, whose wording alone
  // depends on CURVE_END_MODE.
  UNIT_TABLE.write(RESULTS_FILE, "(/,5X,'** WARNING **  ','SOME PILES MAY FAIL IN ',A,'!',/,5X,15X,A,/,5X,15X,A)",
                   {how, estimated, defined});
  if (GENERAL_OPTIONS.CURVE_END_MODE == 1)
    UNIT_TABLE.write(RUNTIME_FILE, "(/,5X,'** WARNING **  ','SOME PILES REACHED MAXIMUM',' IN ',A,'!')", {how});
  else
    UNIT_TABLE.write(RUNTIME_FILE, "(/,5X,'** WARNING **  ','SOME PILES MAY FAIL IN ',A,'!')", {how});
}

}  // namespace

// Writes a heading for each kind of failure that occurred, raises the group status to 3 for it,
// and returns the total count, 0 meaning no warnings.
int write_pile_failure_warnings_3d() {
  SolutionControl& sc = SOLUTION_CONTROL;
  if (sc.BEARING_FAILURES > 0) {
    pile_failure_warning("BEARING", "AXIAL DISPLACEMENT ESTIMATED IS LARGER THAN",
                         "MAXIMUM DISPLACEMENT DEFINED IN AXIAL LOAD-DISPLACEMENT CURVE");
    sc.raise_group_status(3);
  }
  if (sc.PULLOUT_FAILURES > 0) {
    pile_failure_warning("PULL OUT", "AXIAL DISPLACEMENT ESTIMATED IS SMALLER THAN",
                         "MINIMUM DISPLACEMENT DEFINED IN AXIAL LOAD-DISPLACEMENT CURVE");
    sc.raise_group_status(3);
  }
  if (sc.TORSION_FAILURES > 0) {
    pile_failure_warning("TORSION", "TORSIONAL ROTATION ESTIMATED IS LARGER/SMALLER",
                         "THAN MAXIMUM/MINIMUM ROTATION DEFINED IN TORQUE-ROTATION CURVE");
    sc.raise_group_status(3);
  }
  // Each counted failure stands for one block in the scratch file, so 2 bearing and 1 torsion
  // failure copy 3 blocks, or 9 lines. They are copied once, after all the headings.
  const int blocks = sc.BEARING_FAILURES + sc.PULLOUT_FAILURES + sc.TORSION_FAILURES;
  if (blocks > 0) copy_warning_blocks(blocks);
  return blocks;
}

}  // namespace torva
