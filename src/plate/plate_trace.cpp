/*
 * Turns plate displacements and pile-point stiffness into fixed-width text lines on
 * PLATE_TRACE_UNIT, reading the model and state without changing them. The node and pile-point
 * traces return before any formatting when the unit does not accept writing; otherwise they gather
 * their lines in one string and pass it to write in a single call. The closing trace walks the
 * pile points, rebuilds the map of each and reuses the pile-point trace without step or tangent.
 */
#include "plate/plate_trace.h"

#include <string>

#include "core/fortran_format.h"
#include "core/unit_table.h"
#include "plate/plate_files.h"

namespace torva::plate {

namespace {

// One line of the trace through an edit-descriptor format, added to `text`.
void put(std::string& text, std::string_view fmt, std::initializer_list<ff::Item> items) {
  text += ff::format(fmt, items).text;
  text += '\n';
}

// Labels carry trailing blanks to fill A5, since Fortran right-justifies a shorter string.
void put_six(std::string& text, const char* label, const std::array<double, 6>& v) {
  put(text, "(A5,6E13.5)", {label, v[0], v[1], v[2], v[3], v[4], v[5]});
}

// Lines ended by '\n', written as whole records.
void write(std::string_view text) {
  // Only the last newline is dropped; those between lines stay in the text.
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (UNIT_TABLE.is_write(PLATE_TRACE_UNIT)) UNIT_TABLE.write_text(PLATE_TRACE_UNIT, text, false);
}

}  // namespace

void trace_node_values(const PlateModel& m, const char* heading, const PlateTable<double>& v,
                       const PlateTable<double>* plus) {
  if (!UNIT_TABLE.is_write(PLATE_TRACE_UNIT)) return;
  std::string text = ff::list_directed({heading}) + "\n";
  for (int n = 1; n <= m.c.NPOIN; ++n) {
    double x[NDOFN];
    for (int d = 0; d < NDOFN; ++d) {
      // Tables are numbered from 1, node after node: node 3 with d = 1 gives 2 * 6 + 1 + 1 = 14.
      const int i = (n - 1) * NDOFN + d + 1;
      x[d] = v(i) + (plus != nullptr ? (*plus)(i) : 0.0);
    }
    put(text, "(I5,7E13.5)", {n, x[0], x[1], x[2], x[3], x[4], x[5]});
  }
  write(text);
}

void trace_pile_point(const PlateModel& m, const PlateState& s, int e, const PileMap& a, bool with_step,
                      const std::array<double, 36>* k) {
  if (!UNIT_TABLE.is_write(PLATE_TRACE_UNIT)) return;
  // The plate's displacement at the point: its shape functions (the map's
  // entry of y = UY for each node) times the nodes' displacements.
  std::array<double, 6> u{};
  for (int i = 0; i < m.c.NNODE; ++i) {
    const double shape = a.at(1, i * NDOFN + 1);
    const int n = m.node_of(e, i + 1);
    for (int d = 0; d < NDOFN; ++d) {
      const int v = (n - 1) * NDOFN + d + 1;
      u[static_cast<std::size_t>(d)] += shape * (s.ASDIS(v) + (with_step ? s.TSDIS(v) : 0.0));
    }
  }
  std::string text;
  put_six(text, "DDD  ", u);
  put_six(text, "DD2  ", a.apply(m, s, e, with_step));
  if (k != nullptr) {
    // T(j, PILE_FROM_PLATE[j]) = PILE_SIGN[j]: pile freedom j from the plate's.
    std::array<double, 36> t{};  // row after row
    // Each row of T gets one entry, so PILE_FROM_PLATE must hold columns counted from 0.
    for (std::size_t j = 0; j < 6; ++j) t[j * 6 + static_cast<std::size_t>(PILE_FROM_PLATE[j])] = PILE_SIGN[j];
    std::array<double, 36> at{}, kt{};
    // t is stored by rows and k by columns: swapping r and j in t's index transposes it, while k's
    // row 1, column 2 (from 0) is element 1 + 6 * 2 = 13.
    for (std::size_t r = 0; r < 6; ++r)
      for (std::size_t c = 0; c < 6; ++c)
        for (std::size_t j = 0; j < 6; ++j) at[r * 6 + c] += t[j * 6 + r] * (*k)[j + 6 * c];
    // Needs the finished A, so this product cannot be merged into the loops above.
    for (std::size_t r = 0; r < 6; ++r)
      for (std::size_t c = 0; c < 6; ++c)
        for (std::size_t j = 0; j < 6; ++j) kt[r * 6 + c] += at[r * 6 + j] * t[j * 6 + c];
    for (const auto& [label, rows] : {std::pair<const char*, const std::array<double, 36>*>{"SS2  ", &at},
                                      std::pair<const char*, const std::array<double, 36>*>{"SS   ", &kt}})
      for (std::size_t r = 0; r < 6; ++r) {
        const double* row = rows->data() + r * 6;
        put(text, "(A5,I5,6E13.5)",
            {label, static_cast<int>(r + 1), row[0], row[1], row[2], row[3], row[4], row[5]});
      }
  }
  write(text);
}

void trace_final_pile_heads(const PlateModel& m, const PlateState& s) {
  if (!UNIT_TABLE.is_write(PLATE_TRACE_UNIT) || m.c.PILE_SWITCH <= 0 || m.c.NCTSTI < 1) return;
  write(ff::list_directed({"ITER = ", s.ITER}) + "\n");
  for (int k = 1; k <= m.c.NCTSTI; ++k) {
    const PointEntry& p = m.pile_points[static_cast<std::size_t>(k - 1)];
    PileMap a;
    // A point without a map is skipped before its number is written, so the numbers in the trace
    // may have gaps.
    if (!PILE_POINT_MAP(m, p.element, p.xi, p.eta, a)) continue;
    write(ff::list_directed({k}) + "\n");
    // Passing false leaves TSDIS out of both displacement lines, and the null tangent suppresses
    // the matrix rows.
    trace_pile_point(m, s, p.element, a, false, nullptr);
  }
}

}  // namespace torva::plate
