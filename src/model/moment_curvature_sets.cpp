// The table of moment-curvature sets, built beside the printing of TABLE J:
// the user's sets first, then the curves of the nonlinear cross sections
// under the set numbers BUILD_PILE_SECTIONS gave them. When any such set
// exists, the text the host wrote for those curves is copied into the echo
// after TABLE J.
#include <string>

#include "core/unit_table.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/line_writers.h"
#include "model/pile_tables.h"
#include "model/table_builders.h"

namespace torva {

namespace {

// Records of the moment-curvature file are read as this many characters.
constexpr std::size_t kMcFileRecordLength = 256;

void copy_user_sets() {
  const MomentCurvatureSets& in = MOMENT_CURVATURE_SETS;
  McCurveTable& t = MC_CURVE_TABLE;
  for (int m = 1; m <= t.MC_SETS_PRINTED; ++m) {
    t.CURVE_COUNT(m) = in.MC_INPUT_CURVES(m);
    for (int c = 1; c <= in.MC_INPUT_CURVES(m); ++c) {
      t.AXIAL_LOAD(m, c) = in.MC_INPUT_AXIAL_LOAD(c, m);
      t.POINT_COUNT(m, c) = in.MC_INPUT_POINTS(c, m);
      for (int q = 1; q <= in.MC_INPUT_POINTS(c, m); ++q) {
        t.MC_MOMENT(m, c, q) = in.MC_INPUT_MOMENT(q, c, m);
        t.MC_CURVATURE(m, c, q) = in.MC_INPUT_CURVATURE(q, c, m);
      }
    }
  }
}

// The curves of cross section i in one bending plane into set m.
void copy_section_list(const SectionCurveList& list, int i, int m) {
  McCurveTable& t = MC_CURVE_TABLE;
  t.CURVE_COUNT(m) = list.CURVE_COUNT(i);
  for (int c = 1; c <= list.CURVE_COUNT(i); ++c) {
    t.AXIAL_LOAD(m, c) = list.AXIAL_LOAD(c, i);
    t.POINT_COUNT(m, c) = list.POINT_COUNT(c, i);
    for (int q = 1; q <= list.POINT_COUNT(c, i); ++q) {
      t.MC_MOMENT(m, c, q) = list.MOMENT(q, c, i);
      t.MC_CURVATURE(m, c, q) = list.CURVATURE(q, c, i);
    }
  }
}

// The sets of the nonlinear cross sections; returns how many were filled. The
// reader has made sure that the input gives curves for every cross section
// that has a set number, so every numbered set is filled.
int copy_section_sets() {
  const SectionMomentCurvature& in = SECTION_MOMENT_CURVATURE;
  const CrossSectionMcSets& numbers = CROSS_SECTION_MC_SETS;
  int filled = 0;
  if (CROSS_SECTION_INPUT.XS_COUNT <= 0 || in.XS_MC_COUNT <= 0) return 0;
  for (int i = 1; i <= in.XS_MC_COUNT; ++i) {
    if (numbers.CROSS_SECTION_MC_Z(i) > 0) {
      copy_section_list(in.XS_MC_Z, i, numbers.CROSS_SECTION_MC_Z(i));
      ++filled;
    }
    if (numbers.CROSS_SECTION_MC_Y(i) > 0) {
      copy_section_list(in.XS_MC_Y, i, numbers.CROSS_SECTION_MC_Y(i));
      ++filled;
    }
  }
  return filled;
}

// The heading of the generated curves and the moment-curvature file line by
// line: each record cut at 256 characters, written up to its last non-blank
// character and ended with one blank. The file is only read; a missing or
// unreadable file copies nothing.
void copy_moment_curvature_file() {
  UNIT_TABLE.write(ECHO_FILE, "(/,/,7X,'INTERNALLY GENERATED MOMENT CURVATURE',/)", {});
  if (!UNIT_TABLE.open_read(MOMENT_CURVATURE_FILE, FILE_NAMES.of_unit(MOMENT_CURVATURE_FILE))) return;
  RecordReader* in = UNIT_TABLE.reader(MOMENT_CURVATURE_FILE);
  std::string record;
  while (in != nullptr && !in->at_end() && in->read_text(kMcFileRecordLength, record)) {
    WRITE_TEXT_TRIMMED(ECHO_FILE, record);
    END_REPORT_LINE(ECHO_FILE);
  }
  UNIT_TABLE.close(MOMENT_CURVATURE_FILE);
}

}  // namespace

int mc_curve_for_axial_load(int m, double axial_load) {
  const McCurveTable& t = MC_CURVE_TABLE;
  const int nc = t.CURVE_COUNT(m);
  if (nc < 1) return 0;
  if (nc == 1 || t.AXIAL_LOAD(m, 1) >= axial_load) return 1;
  if (axial_load >= t.AXIAL_LOAD(m, nc)) return nc;
  for (int g = 1; g < nc; ++g)
    if (t.AXIAL_LOAD(m, g) <= axial_load && axial_load < t.AXIAL_LOAD(m, g + 1)) return g;
  // Only loads out of increasing order leave no bracketing pair.
  return nc;
}

// Builds the moment-curvature table (TABLE J). The user's sets are copied only
// when the general options switch moment-curvature data on; the sets of the
// nonlinear cross sections are appended in any case. TABLE J is printed from
// the table once it stands, and the text of the appended sets follows it
// (ECHO_GENERATED_MOMENT_CURVATURE).
void BUILD_MOMENT_CURVATURE_SETS(int& /*status*/) {
  McCurveTable& t = MC_CURVE_TABLE;
  t.MC_SETS_PRINTED = MOMENT_CURVATURE_SETS.MC_INPUT_SET_COUNT;
  if (GENERAL_OPTIONS.MC_SET_COUNT > 0) copy_user_sets();
  t.MC_SECTION_SETS = copy_section_sets();
}

void ECHO_GENERATED_MOMENT_CURVATURE(int& /*status*/) {
  if (MC_CURVE_TABLE.MC_SECTION_SETS > 0) copy_moment_curvature_file();
}

}  // namespace torva
