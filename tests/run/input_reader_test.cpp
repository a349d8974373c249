// The input data file reader: every section of a 2-D and a 3-D file that
// switch on every optional section, the shipped examples, the run-time log of
// the reading, the words the reader sets itself, and the faults that end a
// run with the file, line, section and record named.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/record_reader.h"
#include "core/unit_table.h"
#include "run/driver.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/labels.h"
#include "run/names_file.h"
#include "run/stages.h"
#include "model/state.h"
#include "support/test_support.h"
#include "torva/run_status.h"
#include "torva/torva.h"

namespace torva {
namespace {

namespace fs = std::filesystem;
using torva_test::names_file_name;
using torva_test::read_file;
using torva_test::read_lines;
using torva_test::ScratchDir;
using torva_test::write_file;
using torva_test::write_names_file;

std::string fixture(const std::string& name) {
  return read_file(std::string(TORVA_FIXTURES_DIR) + "/input/" + name);
}

// The examples folder is found two levels above the fixtures directory, so the two must keep that
// relative position in the source tree.
std::string example(const std::string& name) {
  return read_file(std::string(TORVA_FIXTURES_DIR) + "/../../examples/" + name);
}

// The result is indexed from 0, so line n of a file is element n - 1. Blank lines inside the text
// are kept, a final newline adds no empty last line, and an empty text gives no lines: "a\n\nb\n"
// becomes "a", "" and "b".
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // With no further newline the rest of the text is taken as the last line, so a file that
    // doesn't end in a newline loses nothing.
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Each element gets a newline, the last one too. An element may itself hold newlines: this is how
// one replaced line becomes several records, and the records after it then move down in the joined
// text.
std::string join_lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// A text blank-padded (or cut) to 80 characters, as the reader keeps lines.
std::string pad80(const std::string& s) {
  std::string t = s.substr(0, 80);
  t.resize(80, ' ');
  return t;
}

// What one reading leaves behind, copied out before the units are closed. The tests compare these
// copies because the unit table no longer describes the files once read_input returns. The status
// starts at -1, so an Outcome that was never filled doesn't look like a success.
struct Outcome {
  int status = -1;
  std::string detail;  // RUN_ERROR_DETAIL
  // Both counts stay 0 when no reader is connected to the input unit at the end of the reading.
  int last_line = 0;   // the last record the reader consumed
  int records = 0;     // the records of the file
  bool curve_data_open = false;         // the curve data unit was connected
  bool curve_data_unformatted = false;  // ... for unformatted records
};

// Reads `input` as the input data file of a run: "Names.dat" and the report
// files as the driver opens them, then READ_INPUT_DATA alone. Every unit is
// closed afterwards so that the files can be inspected.
Outcome read_input(const std::string& input, bool clear_model = true) {
  // The names file comes first because it tells the run which files to open, and the input text is
  // then stored under the name that belongs to unit 5.
  write_names_file();
  write_file(names_file_name(5), input);
  // A reading earlier in the same process shares this table. Its units are closed here so that
  // this reading begins with none of them connected.
  UNIT_TABLE.close_all();
  // The error detail and the run control are cleared on each call, even when clear_model is false.
  // A detail left by an earlier faulty run could otherwise be taken for this one's.
  RUN_ERROR_DETAIL.clear();
  RUN_CONTROL.clear();
  // Passing false keeps the model of the reading before. The clearing test uses it to tell the
  // words that the reader resets itself from those that only this clear resets.
  if (clear_model) clear_input_model();
  Outcome o;
  int status = 0;
  READ_NAMES_FILE(status);
  // The reader needs the units that the names file connects, so it is skipped when that step
  // fails. The status returned is then the one from the names file.
  if (status == 0) READ_INPUT_DATA(status);
  o.status = status;
  o.detail = RUN_ERROR_DETAIL.text;
  // The pointer is null when the unit isn't connected. The counts have to be taken here, before
  // close_all below drops the reader.
  if (RecordReader* in = UNIT_TABLE.reader(INPUT_DATA_FILE)) {
    o.last_line = in->line();
    o.records = in->record_count();
  }
  // How the curve data unit was connected is asked while it is still open, for the same reason.
  o.curve_data_open = UNIT_TABLE.is_write(CURVE_DATA_FILE);
  o.curve_data_unformatted = UNIT_TABLE.is_unformatted(CURVE_DATA_FILE);
  // Closing before the return lets the callers read the log, the results and the curve data file
  // from disk as finished files.
  UNIT_TABLE.close_all();
  return o;
}

// The log is read anew on each call and belongs to the latest run in the current scratch
// directory. Call it after read_input, which has closed the unit by then.
std::vector<std::string> runtime_log() { return read_lines(names_file_name(10)); }

// The lines of the run-time log from the title block on: the banners before
// it are not the reader's.
std::vector<std::string> log_from_title(const std::string& title) {
  // The result is empty when the title isn't found, so a comparison with the expected lines fails
  // and shows the missing title instead of passing by accident.
  std::vector<std::string> log = runtime_log();
  const std::string title_line = std::string(12, ' ') + pad80(title);
  // The search starts at the second line because the result begins one line before the title, at
  // the blank line that opens the title block. With k = 0 there would be no line before it.
  for (std::size_t k = 1; k < log.size(); ++k) {
    if (log[k] == title_line) return std::vector<std::string>(log.begin() + static_cast<long>(k) - 1, log.end());
  }
  return {};
}

// The log shows a header padded with blanks to 80 characters, and the lines are compared whole.
// The padding is therefore part of the expected text.
std::string reading(const std::string& header) { return "     READING " + pad80(header); }

// ---------------------------------------------------------------------------
// The 2-D file with every optional section.

class AllSections2D : public ::testing::Test {
 protected:
  // The file is read again for each test of this fixture. A failed ASSERT here makes GoogleTest
  // skip the test body, so the bodies may take a complete model for granted.
  void SetUp() override {
    outcome_ = read_input(fixture("all-sections-2d.inp"));
    ASSERT_EQ(outcome_.status, 0) << outcome_.detail;
  }
  // As a member the scratch directory outlives SetUp, so the log and the other files are still
  // there when a test body reads them.
  ScratchDir dir_;
  Outcome outcome_;
};

TEST_F(AllSections2D, ReadsToTheLastRecordTheOptionsCallFor) {
  // Two lines after the curve-data options are not records of the file.
  EXPECT_EQ(outcome_.last_line, 212);
  EXPECT_EQ(outcome_.records, 214);
}

TEST_F(AllSections2D, TitleConstantsAndGeneralOptions) {
  EXPECT_EQ(RUN_TITLE.LEAD_WORD, "END ");
  EXPECT_EQ(RUN_TITLE.LINE(1), pad80("2-D INPUT WITH EVERY OPTIONAL SECTION SWITCHED ON"));
  // This literal is exactly 80 characters long, so it needs no padding. It is what remains of a
  // longer line in the fixture.
  EXPECT_EQ(RUN_TITLE.LINE(2),
            "THE SECOND TITLE LINE IS KEPT; THIS ONE RUNS PAST COLUMN 80 AND IS CUT THERE: 12");

  // This is 3.14159 rounded to single precision and then widened to double. The comparison is
  // exact, so neither 3.14159 as a double nor a fuller value of pi would pass.
  EXPECT_EQ(RUN_CONSTANTS.PI_VALUE, 3.141590118408203);
  EXPECT_EQ(RUN_CONSTANTS.DEFLECTION_TOLERANCE, 1.0e-14);
  EXPECT_EQ(RUN_CONSTANTS.POINT_TOLERANCE, 1.0e-6);
  EXPECT_EQ(RUN_CONSTANTS.DEPTH_TOLERANCE, 1.0e-5);
  EXPECT_EQ(RUN_CONSTANTS.FLEX_CAP_CASE, 1);
  // Six factors at their neutral value of 1 add up to 6.0. The last index, 2501, lies one above
  // the 2500 pile rows that the reader accepts, so the defaults have to reach that far as well.
  for (long g : {1L, 2L, 2501L}) {
    const CloseSpacingFactors& f = CLOSE_SPACING_FACTORS;
    EXPECT_EQ(f.P_MULT(g) + f.Y_MULT(g) + f.P_MULT_Y(g) + f.Y_MULT_Y(g) + f.P_MULT_Z(g) + f.Y_MULT_Z(g), 6.0) << g;
  }

  const GeneralOptions& o = GENERAL_OPTIONS;
  EXPECT_EQ(o.UNITS_SYSTEM, 1);
  EXPECT_EQ(o.ANALYSIS_TYPE, 2);
  EXPECT_EQ(o.CAP_OPTION, 2);
  EXPECT_EQ(o.FLEX_CAP_OPTION, 1);
  EXPECT_EQ(o.CLOSE_SPACING_OPTION, 3);
  EXPECT_EQ(o.MC_SET_COUNT, 1);
  EXPECT_EQ(RUN_CONTROL.PY_CURVE_STAGE, 1);
  // Item 12 (7 in the file) is skipped: item 13 lands in its own word.
  EXPECT_EQ(o.AVERAGE_DIAMETER_OPTION, 1);
  EXPECT_EQ(o.FORCE_UNIT_SWITCH, 1);
  EXPECT_EQ(o.CURVE_DATA_SWITCH, 1);
  EXPECT_EQ(o.CURVE_DATA_UNFORMATTED, 1);

  // These come from the file. The clearing test shows that the Y value goes back to 1.0 when a
  // file with its general options at 0 is read afterwards.
  EXPECT_EQ(CLOSE_SPACING_FACTORS.PREDEFINED_MOVE_Y, 0.6);
  EXPECT_EQ(CLOSE_SPACING_FACTORS.PREDEFINED_MOVE_Z, 0.8);
  EXPECT_EQ(CURVE_DATA_STATE.CURVE_DATA_CODE, 19);
  EXPECT_TRUE(CURVE_DATA_STATE.CURVE_DATA_FILE_UNFORMATTED);
  EXPECT_TRUE(outcome_.curve_data_open);
  EXPECT_TRUE(outcome_.curve_data_unformatted);
}

// The values below prove the position in the file as much as the fields. If the reader took one
// discarded record too few or too many, the embedded cap and the flexible cap would be filled from
// the wrong lines.
TEST_F(AllSections2D, PileCapSkipsTheDiscardedBlock) {
  const PileCapData& c = PILE_CAP_DATA;
  EXPECT_EQ(c.CAP_LENGTH, 12.0);
  EXPECT_EQ(c.CAP_WIDTH, 30.0);
  EXPECT_EQ(c.CAP_THICKNESS, 4.0);
  EXPECT_EQ(c.CAP_EQ_DIAMETER, 10.0);
  EXPECT_EQ(c.CAP_SPARE_VALUE, 99.0);
  EXPECT_EQ(c.CAP_EXTRA_SWITCH, 1);
  // The embedded-cap record follows the six discarded records.
  const EmbeddedCapMember& e = EMBEDDED_CAP_MEMBER;
  EXPECT_EQ(e.CAP_PASSIVE_METHOD, 1);
  EXPECT_EQ(e.CAP_SOIL_MODEL, 2);
  EXPECT_EQ(e.CAP_MEMBER_INCREMENTS, 8);
  EXPECT_EQ(e.FHD_PARAMETERS(1), 5000.0);
  EXPECT_EQ(e.FHD_PARAMETERS(3), 0.5);
  const FlexCapInput& f = FLEX_CAP_INPUT;
  EXPECT_EQ(f.FLEX_CAP_X_OFFSET, 1.5);
  EXPECT_EQ(f.FLEX_CAP_Y_OFFSET, -2.5);
  EXPECT_EQ(f.FLEX_CAP_NX, 6);
  EXPECT_EQ(f.FLEX_CAP_NY, 8);
  EXPECT_EQ(f.FLEX_CAP_YOUNG, 3.0e6);
  EXPECT_EQ(f.FLEX_CAP_POISSON, 0.2);
}

TEST_F(AllSections2D, LoadCaseWithLoadsItemsAndLevels) {
  const LoadCaseTable& t = LOAD_CASE_TABLE;
  ASSERT_EQ(t.NUM_LOAD_CASES, 2);
  EXPECT_EQ(ENVELOPE_CONTROL.CASE_ENVELOPE_SWITCH, 1);
  EXPECT_EQ(ENVELOPE_CONTROL.CASE_ENVELOPE_LEVEL, 2);
  EXPECT_EQ(ENVELOPE_CONTROL.CASE_ENVELOPE_STEP, 5);
  // The first two switches differ, so a list shifted by one place shows up, and the 25th shows
  // that the list was read to its end.
  EXPECT_EQ(ENVELOPE_COLUMN_SWITCHES.CASES(1), 1);
  EXPECT_EQ(ENVELOPE_COLUMN_SWITCHES.CASES(2), 0);
  EXPECT_EQ(ENVELOPE_COLUMN_SWITCHES.CASES(25), 1);

  EXPECT_EQ(t.CASE_THREADS(1), 4);
  EXPECT_EQ(t.CASE_LOADING_TYPE(1), 1);
  EXPECT_EQ(t.CASE_PILE_MAX_ITER(1), 50);
  EXPECT_EQ(t.CASE_PILE_TOL(1), 2.0e-5);
  EXPECT_EQ(t.CASE_MIN_INCREMENT(1), 0.01);
  EXPECT_EQ(t.CASE_NAME(1), pad80("CASE ONE: CONCENTRATED AND DISTRIBUTED LOADS"));
  EXPECT_EQ(t.CASE_LOAD_TYPE(1), 4);
  EXPECT_EQ(t.CASE_STIFFNESS_MODE(1), 5);
  EXPECT_EQ(t.CASE_STIFFNESS_ARG(1), 3);
  EXPECT_EQ(t.CASE_DIST_AXIAL_AT_HEAD(1), 1);
  EXPECT_EQ(t.POINT_CASE_FLAG(1), 0);
  EXPECT_EQ(t.CASE_PRINT_EVERY(1), 5);
  EXPECT_EQ(t.CASE_SCALE_FACTOR(1), 1.5);
  EXPECT_EQ(t.CASE_ALT_TOL_ROTATION(1), 0.002);
  EXPECT_EQ(t.CASE_AXIAL_VARIATION(1), 1);
  EXPECT_EQ(t.CASE_PREVIOUS_EI(1), 1);
  EXPECT_EQ(t.CASE_COLUMN_SWITCHES(24, 1), 1);
  EXPECT_EQ(t.CASE_COLUMN_SWITCHES(25, 1), 0);

  // The count is asserted before the items are looked at. The indices of the load table are the
  // value within the record (1 to 9), the load, and then the case: (6, 2, 1) is the sixth value of
  // the second load of case 1.
  ASSERT_EQ(t.CASE_NUM_CONC(1), 2);
  EXPECT_EQ(t.CASE_CONC_LOADS(1, 1, 1), 900000.0);
  EXPECT_EQ(t.CASE_CONC_LOADS(7, 1, 1), -20.0);
  EXPECT_EQ(t.CASE_CONC_LOADS(6, 2, 1), 6000.0);
  EXPECT_EQ(t.CASE_CONC_LOADS(9, 2, 1), 3.0);

  ASSERT_EQ(t.CASE_NUM_DIST(1), 1);
  // Here the item comes first and the case second, in the same order as the load table.
  const DistLoadItem& d = t.CASE_DIST_ITEMS(1, 1);
  EXPECT_EQ(d.AXIS_FLAG, 1);
  EXPECT_EQ(d.INI_PILE, 1);
  EXPECT_EQ(d.END_PILE, 2);
  EXPECT_EQ(d.INC_PILE, 1);
  EXPECT_EQ(d.SET_Y, 1);
  EXPECT_EQ(d.FACTOR_Y, 2.5);
  EXPECT_EQ(d.SET_Z, 2);

  // Case 1 uses stiffness mode 5, whose entries are load levels. Three are given, within the 10
  // which that mode takes; the faulty files below show that 11 are refused.
  ASSERT_EQ(t.CASE_NUM_STIFFNESS(1), 3);
  EXPECT_EQ(t.CASE_STIFFNESS_LIST(2, 1), 0.6);
  EXPECT_EQ(t.CASE_STIFFNESS_LIST(3, 1), 1.0);
}

TEST_F(AllSections2D, LoadCaseDefinedAtAPoint) {
  const LoadCaseTable& t = LOAD_CASE_TABLE;
  // "1.0E-5,,0.5,0.05": the null value leaves the pile tolerance cleared.
  EXPECT_EQ(t.CASE_CAP_TOL(2), 1.0e-5);
  EXPECT_EQ(t.CASE_PILE_TOL(2), 0.0);
  EXPECT_EQ(t.CASE_LOAD_INCREMENT(2), 0.5);
  EXPECT_EQ(t.CASE_STIFFNESS_MODE(2), 11);
  EXPECT_EQ(t.CASE_SKIP(2), 1);
  EXPECT_EQ(t.CASE_COLUMN_SWITCHES(25, 2), 1);  // 25*1
  EXPECT_EQ(t.CASE_NUM_CONC(2), 0);
  EXPECT_EQ(t.CASE_NUM_DIST(2), 0);
  // Mode 11 needs the point factors and twelve parameters, so 13 entries are the fewest it
  // accepts. The faulty files below show that 12 are refused.
  ASSERT_EQ(t.CASE_NUM_STIFFNESS(2), 13);
  // With 13 entries the third one is the target degree of freedom. A 2-D cap has 3 of them, so 2.0
  // passes, while the faulty file with 4.0 at this place is refused.
  EXPECT_EQ(t.CASE_STIFFNESS_LIST(3, 2), 2.0);
  EXPECT_EQ(t.CASE_STIFFNESS_LIST(11, 2), 10.0);
  ASSERT_EQ(t.POINT_CASE_FLAG(2), 1);
  const CasePointValues& p = t.CASE_POINT_SPEC(2);
  // Stored in the order DOF 1, 2, 6, 3, 5, 4.
  EXPECT_EQ(p.DOF_FLAG(1), 0);
  EXPECT_EQ(p.DOF_FLAG(2), 1);
  // Position 3 stands for degree of freedom 6 and position 4 for degree 3. A reader that stored
  // the records in plain numerical order would swap the flags checked here.
  EXPECT_EQ(p.DOF_FLAG(3), 1);
  EXPECT_EQ(p.DOF_FLAG(4), 0);
  EXPECT_EQ(p.DISPLACEMENT(1), 0.1);
  EXPECT_EQ(p.LOAD(2), 5000.0);
  EXPECT_EQ(p.DISPLACEMENT(3), 0.002);
  EXPECT_EQ(p.COORDS(1), -5.0);
  EXPECT_EQ(p.COORDS(2), 1.0);
}

TEST_F(AllSections2D, CombinationsAndDistributedLoadSets) {
  const LoadCombinationTable& t = LOAD_COMBINATION_TABLE;
  ASSERT_EQ(t.NUM_LOAD_COMBOS, 1);
  EXPECT_EQ(ENVELOPE_CONTROL.COMBO_ENVELOPE_SWITCH, 1);
  EXPECT_EQ(ENVELOPE_CONTROL.COMBO_ENVELOPE_STEP, 3);
  // The first two switches are the reverse of those of the load cases (0 and 1 against 1 and 0).
  // Two exchanged tables would therefore be noticed.
  EXPECT_EQ(ENVELOPE_COLUMN_SWITCHES.COMBOS(1), 0);
  EXPECT_EQ(ENVELOPE_COLUMN_SWITCHES.COMBOS(2), 1);
  EXPECT_EQ(t.COMBO_THREADS(1), 2);
  EXPECT_EQ(t.COMBO_CYCLES(1), 100);
  EXPECT_EQ(t.COMBO_PILE_MAX_ITER(1), 90);
  EXPECT_EQ(t.COMBO_MIN_INCREMENT(1), 0.02);
  EXPECT_EQ(t.COMBO_NAME(1), pad80("COMBINATION ONE"));
  EXPECT_EQ(t.COMBO_BENDING_RF(1), 0.9);
  EXPECT_EQ(t.COMBO_SHEAR_RF(1), 0.75);
  EXPECT_EQ(t.COMBO_PRINT_EVERY(1), 3);
  EXPECT_EQ(t.COMBO_AXIAL_VARIATION(1), 1);
  // "1 3 0 0.0 0.0 1 /": the slash leaves the last two items cleared.
  EXPECT_EQ(t.COMBO_SKIP(1), 0);
  EXPECT_EQ(t.COMBO_PREVIOUS_EI(1), 0);
  ASSERT_EQ(t.COMBO_NUM_CASES(1), 2);
  EXPECT_EQ(t.COMBO_CASE(2, 1), 2);
  // The component comes first and the combination second: the factors 1.25 and 1.4 both belong to
  // combination 1.
  EXPECT_EQ(t.COMBO_FACTOR(1, 1), 1.25);
  EXPECT_EQ(t.COMBO_FACTOR(2, 1), 1.4);

  const DistLoadSets& s = DIST_LOAD_SETS;
  ASSERT_EQ(s.DIST_SET_COUNT, 2);
  ASSERT_EQ(s.DIST_SET_POINTS(1), 2);
  // "0.0 10.0 999.0": the extra value is skipped, the next point starts afresh.
  EXPECT_EQ(s.DIST_SET_LOAD(1, 1), 10.0);
  // A point is a depth followed by a load. Had the 999.0 left on the first record been carried
  // over, it would stand here as the depth of point 2 in place of 10.0.
  EXPECT_EQ(s.DIST_SET_DEPTH(2, 1), 10.0);
  EXPECT_EQ(s.DIST_SET_LOAD(2, 1), 20.0);
  ASSERT_EQ(s.DIST_SET_POINTS(2), 3);
  EXPECT_EQ(s.DIST_SET_LOAD(3, 2), 3.0);
}

TEST_F(AllSections2D, PileRowsPropertiesAndSections) {
  const PileArrangement2D& a = PILE_ARRANGEMENT_2D;
  ASSERT_EQ(a.ROW_COUNT_2D, 2);
  // A file fills the arrangement of its own analysis type only. The row count of the other one is
  // 0, and the 3-D test checks the reverse.
  EXPECT_EQ(PILE_ARRANGEMENT_3D.ROW_COUNT_3D, 0);
  // The integer record of row 1 is "2 6 1 1 0 1 1": connection, number of piles, property set, p-y
  // curve set, user load-settlement curve, reduction factor set and load-settlement source. The
  // fault messages further down count their items in this order.
  EXPECT_EQ(a.ROW_CONNECT(1), 2);
  EXPECT_EQ(a.ROW_PILE_COUNT(1), 6);
  EXPECT_EQ(a.ROW_PY_SET(1), 1);
  EXPECT_EQ(a.ROW_RFL_SET(1), 1);
  EXPECT_EQ(a.ROW_LS_SOURCE(1), 1);
  EXPECT_EQ(a.ROW_P_MULT(1), 0.85);
  EXPECT_EQ(a.ROW_HOR(1), -3.5);
  EXPECT_EQ(a.ROW_GROUND(1), 6.0);
  EXPECT_EQ(a.ROW_CONNECT(2), 3);
  EXPECT_EQ(a.ROW_PROP(2), 2);
  EXPECT_EQ(a.ROW_LS_CURVE(2), 1);
  EXPECT_EQ(a.ROW_LS_SOURCE(2), 2);
  EXPECT_EQ(a.ROW_SPRING(2), 1.0e9);
  EXPECT_EQ(a.ROW_AXIAL_FACTOR(2), 0.9);
  EXPECT_EQ(a.ROW_SLOPE(2), 14.04);

  const PilePropertyInput& p = PILE_PROPERTY_INPUT;
  ASSERT_EQ(p.PROP_COUNT, 2);
  EXPECT_EQ(p.PROP_INCREMENTS(1), 60);
  EXPECT_EQ(p.PROP_LENGTH(1), 60.0);
  EXPECT_EQ(p.PROP_PILE_TYPE(2), 2);
  ASSERT_EQ(p.PROP_NUM_SECTIONS(2), 2);
  // The section comes first and the property set second. Section 2 of set 2 runs from 20 to 40 and
  // uses cross section 1, while section 1 of the same set uses cross section 2, so swapped indices
  // would not pass.
  EXPECT_EQ(p.PROP_SECTION_FROM(2, 2), 20.0);
  EXPECT_EQ(p.PROP_SECTION_TO(2, 2), 40.0);
  EXPECT_EQ(p.PROP_SECTION_XS(1, 2), 2);
  EXPECT_EQ(p.PROP_SECTION_XS(2, 2), 1);
}

TEST_F(AllSections2D, TaperedElasticSection) {
  const CrossSectionInput& x = CROSS_SECTION_INPUT;
  ASSERT_EQ(x.XS_COUNT, 2);
  EXPECT_EQ(x.XS_NONLINEAR(1), 0);
  EXPECT_EQ(x.XS_NAME(1), pad80("TAPERED ELASTIC SECTION"));
  // The table holds 18 values for the top of a section and 18 for the bottom. Values 1 to 8 are
  // the dimensions record and 9 to 18 come from the properties record; the bottom values follow at
  // the same place plus 18.
  EXPECT_EQ(x.XS_VALUES(1, 1), 16.0);
  EXPECT_EQ(x.XS_VALUES(10, 1), 256.0);
  // Young's modulus is item 9 of the properties record. The eight dimensions stand before it, so
  // it becomes value 8 + 9 = 17.
  EXPECT_EQ(x.XS_VALUES(17, 1), 4.415e6);
  EXPECT_EQ(x.XS_TAPERED(1), 1);
  // The bottom set is read, not copied.
  EXPECT_EQ(x.XS_VALUES(19, 1), 12.0);
  // Value 28 is the bottom partner of value 10 (10 + 18). The top holds 256 for a 16 wide section
  // and the bottom 144 for a 12 wide one, so a copy of the top values would be caught.
  EXPECT_EQ(x.XS_VALUES(28, 1), 144.0);
  EXPECT_EQ(x.XS_VALUES(29, 1), 1728.0);
  EXPECT_EQ(x.XS_VALUES(32, 1), 5.0e9);
  EXPECT_EQ(x.XS_STEEL_TYPE(1), 5);
  EXPECT_EQ(x.XS_THICKNESS(1), 0.375);
  EXPECT_EQ(x.XS_STANDARD(1), 1);
  EXPECT_EQ(x.XS_STANDARD_NAME(1), pad80("HP14X73"));
}

TEST_F(AllSections2D, NonlinearSectionWithBarsStrandsAndList) {
  const CrossSectionInput& x = CROSS_SECTION_INPUT;
  EXPECT_EQ(x.XS_NONLINEAR(2), 1);
  EXPECT_EQ(x.XS_NAME(2), pad80("NONLINEAR SHAFT"));
  // Values 1, 10, 11, 12, 14, 15, 16, 17, each copied to the bottom set.
  const int given[] = {1, 10, 11, 12, 14, 15, 16, 17};
  // The two arrays run in parallel: value[k] is expected at place given[k] and again at given[k] +
  // 18.
  const double value[] = {36.0, 1017.9, 82448.0, 82448.0, 1.0e11, 2.0e7, 4.0e5, 3.6e6};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(x.XS_VALUES(given[k], 2), value[k]) << given[k];
    EXPECT_EQ(x.XS_VALUES(given[k] + 18, 2), value[k]) << given[k];
  }
  // Places the short record doesn't give stay 0 at both ends. The second four are the first four
  // plus 18: 2 and 20, 9 and 27, 13 and 31, 18 and 36.
  for (int v : {2, 9, 13, 18, 20, 27, 31, 36}) EXPECT_EQ(x.XS_VALUES(v, 2), 0.0) << v;
  EXPECT_EQ(x.XS_NL_TYPE(2), 3);
  EXPECT_EQ(x.XS_NL_VALUES(1, 2), 36.0);
  EXPECT_EQ(x.XS_NL_VALUES(10, 2), 4000.0);
  EXPECT_EQ(x.XS_NL_VALUES(11, 2), 60000.0);
  EXPECT_EQ(x.XS_NL_VALUES(17, 2), 0.79);
  EXPECT_EQ(x.XS_NL_VALUES(30, 2), 270000.0);
  EXPECT_EQ(x.XS_NL_VALUES(35, 2), 0.3);
  EXPECT_EQ(x.XS_NL_NAME(2), pad80("REBAR CAGE"));
  // The fixture stores at each of these places the number of the place itself, so an integer that
  // lands in the wrong word is seen at once. Places 9, 21 and 22 are left out because they hold
  // the counts checked below.
  for (int k : {1, 4, 5, 8, 10, 11, 16, 17, 20, 23, 24, 25, 32}) EXPECT_EQ(x.XS_NL_INTS(k, 2), k) << k;
  // Integer 9 is the number of bars, 21 the number of strands and 22 the number of list entries.
  // Each tells the reader how many records or values to take next, so a wrong count would also
  // shift what follows.
  ASSERT_EQ(x.XS_NL_INTS(9, 2), 3);
  EXPECT_EQ(x.XS_REBAR(1, 1, 2), 10.0);
  // The coordinate comes first, then the bar, then the section. Bars 2 and 3 differ in the sign of
  // their second coordinate, so exchanged bars would show.
  EXPECT_EQ(x.XS_REBAR(2, 2, 2), 8.66);
  EXPECT_EQ(x.XS_REBAR(2, 3, 2), -8.66);
  ASSERT_EQ(x.XS_NL_INTS(21, 2), 2);
  EXPECT_EQ(x.XS_STRANDS(1, 2, 2), -6.0);
  ASSERT_EQ(x.XS_NL_INTS(22, 2), 1);
  EXPECT_EQ(x.XS_NL_LIST(1, 2), 42.0);
  // The list holds one entry, so the place after it keeps its cleared value.
  EXPECT_EQ(x.XS_NL_LIST(2, 2), 0.0);
}

TEST_F(AllSections2D, SoilLayersWithNineAndTenValuesPerRecord) {
  const SoilLayersInput& s = SOIL_LAYERS_INPUT;
  ASSERT_EQ(s.LAYER_COUNT, 2);
  EXPECT_EQ(s.LAYER_SOIL_TYPE(1), 1);
  EXPECT_EQ(s.LAYER_SOIL_TYPE(2), 4);
  // The indices are the layer, the end (1 top, 2 bottom) and the item. Item 1 is the depth and
  // comes from the record of the layer's limits, which is why the value records begin at item 2.
  EXPECT_EQ(s.LAYER_VALUES(1, 1, 1), 6.0);
  EXPECT_EQ(s.LAYER_VALUES(1, 2, 1), 20.0);
  EXPECT_EQ(s.LAYER_VALUE_RECORDS(1), 2);
  EXPECT_EQ(s.LAYER_VALUES_PER_RECORD(1), 9);
  EXPECT_EQ(s.LAYER_VALUES(1, 1, 2), 45.0);
  EXPECT_EQ(s.LAYER_VALUES(1, 1, 3), 300.0);
  EXPECT_EQ(s.LAYER_VALUES(1, 2, 3), 600.0);
  EXPECT_EQ(s.LAYER_VALUES(1, 2, 7), 0.01);
  // Nine values give items 2 to 10; item 11 stays 0.
  EXPECT_EQ(s.LAYER_VALUES(1, 1, 11), 0.0);
  // Ten values per record fill items 2 to 11, one more than the nine of layer 1. That is the
  // widest record accepted; 11 values per record are refused.
  EXPECT_EQ(s.LAYER_VALUES_PER_RECORD(2), 10);
  EXPECT_EQ(s.LAYER_VALUES(2, 1, 9), 100.0);
  EXPECT_EQ(s.LAYER_VALUES(2, 1, 10), 200.0);
  EXPECT_EQ(s.LAYER_VALUES(2, 1, 11), 7.0);
  EXPECT_EQ(s.LAYER_VALUES(2, 2, 11), 8.0);
}

TEST_F(AllSections2D, RequestedAndUserCurves) {
  const PyCurveRequests& q = PY_CURVE_REQUESTS;
  ASSERT_EQ(q.REQUEST_COUNT, 2);
  EXPECT_EQ(q.REQUEST_GROUP(1), 1);
  EXPECT_EQ(q.REQUEST_DEPTH(1), 10.0);
  ASSERT_EQ(q.REQUEST_POINT_COUNT(1), 3);
  // The three deflections run over two lines.
  EXPECT_EQ(q.REQUEST_DEFLECTIONS(2, 1), 0.2);
  EXPECT_EQ(q.REQUEST_DEFLECTIONS(3, 1), 0.5);
  EXPECT_EQ(q.REQUEST_GROUP(2), 2);
  // A request may ask for no deflections of its own. The reader then goes straight on to the next
  // record without looking for a list.
  EXPECT_EQ(q.REQUEST_POINT_COUNT(2), 0);

  const UserPyCurvesInput& u = USER_PY_CURVES_INPUT;
  ASSERT_EQ(u.PY_INPUT_SET_COUNT, 1);
  // The tag is 9, yet row 1 selects set 1 and the file is accepted. The range check compares the
  // number in the row with the count of the sets, not with their tags.
  EXPECT_EQ(u.PY_INPUT_SET_TAG(1), 9);
  ASSERT_EQ(u.PY_INPUT_CURVES(1), 2);
  EXPECT_EQ(u.PY_INPUT_DEPTH(1, 1), 6.0);
  // The indices are the point, the curve and then the set, while the depth above takes only the
  // curve and the set.
  EXPECT_EQ(u.PY_INPUT_P(2, 1, 1), 100.0);
  EXPECT_EQ(u.PY_INPUT_Y(2, 1, 1), 0.5);
  EXPECT_EQ(u.PY_INPUT_DEPTH(2, 1), 20.0);
  ASSERT_EQ(u.PY_INPUT_POINTS(2, 1), 3);
  EXPECT_EQ(u.PY_INPUT_P(3, 2, 1), 300.0);
  EXPECT_EQ(u.PY_INPUT_Y(3, 2, 1), 2.0);

  const GeneratedCurveLists& g = GENERATED_CURVE_LISTS;
  // The lists name pile groups. A row selects its generated curve by the position in this list, so
  // the count checked here is also the highest number that a row may give.
  ASSERT_EQ(g.LS_LIST_COUNT, 2);
  EXPECT_EQ(g.LS_LIST_GROUP(2), 2);
  EXPECT_EQ(g.TR_LIST_COUNT, 0);  // no torque-rotation list in 2-D

  const UserAxialCurvesInput& ls = USER_AXIAL_CURVES_INPUT;
  ASSERT_EQ(ls.LS_CURVE_COUNT, 1);
  // As with the p-y sets, the tag is not what the check looks at: row 2 selects user curve 1 while
  // the only curve given carries the tag 4.
  EXPECT_EQ(ls.LS_CURVE_TAG(1), 4);
  ASSERT_EQ(ls.LS_POINT_COUNT(1), 3);
  EXPECT_EQ(ls.LS_LOAD(1, 1), -1000.0);
  EXPECT_EQ(ls.LS_DISPLACEMENT(1, 1), -0.5);
  EXPECT_EQ(ls.LS_LOAD(3, 1), 5000.0);

  const UserTrCurvesInput& tr = USER_TR_CURVES_INPUT;
  ASSERT_EQ(tr.TR_CURVE_COUNT, 1);
  EXPECT_EQ(tr.TR_CURVE_TAG(1), 5);
  EXPECT_EQ(tr.TR_TORQUE(2, 1), 1.0e5);
  EXPECT_EQ(tr.TR_ROTATION(2, 1), 0.01);
}

TEST_F(AllSections2D, MomentCurvatureSetsAndSectionCurves) {
  const MomentCurvatureSets& m = MOMENT_CURVATURE_SETS;
  ASSERT_EQ(m.MC_INPUT_SET_COUNT, 1);
  EXPECT_EQ(m.MC_INPUT_SET_TAG(1), 3);
  ASSERT_EQ(m.MC_INPUT_CURVES(1), 2);
  EXPECT_EQ(m.MC_INPUT_AXIAL_LOAD(1, 1), 0.0);
  EXPECT_EQ(m.MC_INPUT_POINTS(1, 1), 2);
  // The point comes first, then the curve, then the set. The first curve of the set belongs to an
  // axial load of 0 and the second to one of 100000.
  EXPECT_EQ(m.MC_INPUT_MOMENT(2, 1, 1), 2.0e6);
  EXPECT_EQ(m.MC_INPUT_CURVATURE(2, 1, 1), 5.0e-4);
  EXPECT_EQ(m.MC_INPUT_AXIAL_LOAD(2, 1), 100000.0);
  EXPECT_EQ(m.MC_INPUT_MOMENT(1, 2, 1), 1.5e6);

  const SectionMomentCurvature& s = SECTION_MOMENT_CURVATURE;
  ASSERT_EQ(s.XS_MC_COUNT, 2);
  EXPECT_EQ(s.XS_MC_Z.TAG(1), 1);
  // A section may have no curves of its own. It still takes a place in the table with its tag, so
  // that section 2 stays at index 2.
  EXPECT_EQ(s.XS_MC_Z.CURVE_COUNT(1), 0);
  ASSERT_EQ(s.XS_MC_Z.CURVE_COUNT(2), 1);
  EXPECT_EQ(s.XS_MC_Z.AXIAL_LOAD(1, 2), 50000.0);
  EXPECT_EQ(s.XS_MC_Z.FURTHER_VALUE(1, 2), 123.0);
  ASSERT_EQ(s.XS_MC_Z.POINT_COUNT(1, 2), 2);
  EXPECT_EQ(s.XS_MC_Z.MOMENT(2, 1, 2), 6.0e6);
  EXPECT_EQ(s.XS_MC_Z.CURVATURE(2, 1, 2), 8.0e-4);
  // No y lists in 2-D.
  for (int i : {1, 2}) {
    EXPECT_EQ(s.XS_MC_Y.TAG(i), 0);
    EXPECT_EQ(s.XS_MC_Y.CURVE_COUNT(i), 0);
  }
}

TEST_F(AllSections2D, DepthFactorsSoilMovementAndCurveDataOptions) {
  const DepthReductionFactors& f = DEPTH_REDUCTION_FACTORS;
  ASSERT_EQ(f.RFL_SET_COUNT, 1);
  EXPECT_EQ(f.RFL_SET_NUMBER(1), 7);
  ASSERT_EQ(f.RFL_POINT_COUNT(1), 2);
  // These tables take the set first and the point second, the other way round from the curve
  // tables above: (1, 2) is point 2 of set 1. The set is numbered 7, but row 1 selects it as 1, by
  // its position.
  EXPECT_EQ(f.RFL_DEPTH(1, 2), 30.0);
  EXPECT_EQ(f.RFL_P_FACTOR(1, 1), 0.5);

  const SoilMovement& m = SOIL_MOVEMENT;
  ASSERT_EQ(m.SOIL_MOVE_POINT_COUNT, 2);
  EXPECT_EQ(m.MOVE_DEPTH(2), 20.0);
  // The reader stores the movement twice, in a word of its own and in the word that keeps the
  // input. The two are equal right after the reading.
  EXPECT_EQ(m.MOVE_Y(1), 0.5);
  EXPECT_EQ(m.MOVE_Y_INPUT(1), 0.5);
  EXPECT_EQ(m.MOVE_Z_INPUT(1), 0.0);

  const CurveDataState& d = CURVE_DATA_STATE;
  EXPECT_EQ(d.PLOT_INCREMENTS, 10);
  EXPECT_EQ(d.PLOT_POINTS_SWITCH, 1);
  EXPECT_EQ(d.PLOT_LIST2_SWITCH, 1);
  // Both lists are read, each up to its own count.
  ASSERT_EQ(d.PLOT_POINT_COUNT, 2);
  EXPECT_EQ(d.PLOT_DEFLECTIONS(2), 1.0);
  ASSERT_EQ(d.PLOT_LIST2_COUNT, 3);
  EXPECT_EQ(d.PLOT_LIST2(3), 33.0);
}

TEST_F(AllSections2D, RuntimeLogShowsTheTitleAndOneLinePerHeader) {
  // The expected lines follow the order in which the sections stand in the file. A warning is
  // written after the header of the section that was being read, so the place of each one is
  // checked too.
  const std::vector<std::string> log = log_from_title("2-D INPUT WITH EVERY OPTIONAL SECTION SWITCHED ON");
  const std::vector<std::string> expected = {
      "",
      std::string(12, ' ') + pad80("2-D INPUT WITH EVERY OPTIONAL SECTION SWITCHED ON"),
      "",
      "",
      "     READING * TITLE AND VERSION",
      reading("GENERAL OPTIONS"),
      reading("PILE CAP"),
      // General option 4 (a flexible cap) in 2-D: the cap is solved as rigid.
      "",
      "     ** WARNING **  GENERAL OPTION 4 ASKS FOR A FLEXIBLE CAP, WHICH ONLY A THREE-DIMENSIONAL ANALYSIS SOLVES:",
      "                    THIS TWO-DIMENSIONAL ANALYSIS SOLVES THE CAP AS RIGID",
      "                    run.inp, line 15 (pile cap, flexible cap)",
      reading("LOAD CASES"),
      reading("LOAD COMBINATIONS"),
      reading("DISTRIBUTED LOAD SETS"),
      // "0.0 10.0 999.0": the value the point record does not read is warned of.
      "",
      "     ** WARNING **  INPUT DATA FILE: A RECORD HOLDS MORE VALUES THAN ITS STATEMENT READS; THE REST ARE SKIPPED",
      "                    run.inp, line 78 (distributed-load sets, set 1, point 1): 1 item left over after the 2 the "
      "statement reads, from item 3: 999.0",
      reading("ARRANGEMENT OF PILE GROUPS"),
      reading("PILE GEOMETRY AND PROPERTIES"),
      reading("PILE CROSS SECTIONS"),
      reading("SOIL LAYERS"),
      reading("REQUESTED P-Y CURVES"),
      reading("USER P-Y CURVES"),
      reading("GENERATED LOAD-SETTLEMENT CURVES"),
      reading("USER LOAD-SETTLEMENT CURVES"),
      reading("USER TORQUE-ROTATION CURVES"),
      reading("MOMENT-CURVATURE SETS"),
      reading("MOMENT-CURVATURE CURVES OF CROSS SECTIONS"),
      reading("REDUCTION FACTORS ALONG DEPTH"),
      reading("SOIL MOVEMENT"),
      reading("CURVE DATA OPTIONS"),
  };
  // The whole rest of the log is compared, with its blank lines and trailing blanks. One more or
  // one less warning or header makes this fail.
  EXPECT_EQ(log, expected);
}

// ---------------------------------------------------------------------------
// The 3-D file with every optional section.

class AllSections3D : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old file has to exist before the reading starts, since the test of the file's emptiness
    // below would pass on a newly created file without proving anything.
    write_file(names_file_name(24), "STALE CURVE DATA OF AN EARLIER RUN\n");
    outcome_ = read_input(fixture("all-sections-3d.inp"));
    ASSERT_EQ(outcome_.status, 0) << outcome_.detail;
  }
  ScratchDir dir_;
  Outcome outcome_;
};

TEST_F(AllSections3D, ReadsEveryRecordOfTheFile) {
  // The last record read is also the last one of the file, unlike the 2-D fixture, which has two
  // lines that the options don't call for.
  EXPECT_EQ(outcome_.last_line, 179);
  EXPECT_EQ(outcome_.records, 179);
  const GeneralOptions& o = GENERAL_OPTIONS;
  EXPECT_EQ(o.UNITS_SYSTEM, 2);
  EXPECT_EQ(o.ANALYSIS_TYPE, 3);
  EXPECT_EQ(o.FLEX_CAP_OPTION, 2);
  EXPECT_EQ(o.CLOSE_SPACING_OPTION, 4);
  EXPECT_EQ(o.MC_SET_COUNT, 2);
  EXPECT_EQ(o.CURVE_END_MODE, 2);
  EXPECT_EQ(CLOSE_SPACING_FACTORS.PREDEFINED_MOVE_Y, 0.0);
  EXPECT_EQ(CLOSE_SPACING_FACTORS.PREDEFINED_MOVE_Z, 1.0);
  // A formatted curve data file, emptied when opened.
  EXPECT_FALSE(CURVE_DATA_STATE.CURVE_DATA_FILE_UNFORMATTED);
  EXPECT_TRUE(outcome_.curve_data_open);
  EXPECT_FALSE(outcome_.curve_data_unformatted);
  EXPECT_EQ(read_file(names_file_name(24)), "");
}

TEST_F(AllSections3D, CapAndPointCaseIn3D) {
  EXPECT_EQ(EMBEDDED_CAP_MEMBER.CAP_SOIL_MODEL, 1);
  EXPECT_EQ(EMBEDDED_CAP_MEMBER.CAP_MEMBER_INCREMENTS, 4);
  EXPECT_EQ(FLEX_CAP_INPUT.FLEX_CAP_NY, 12);
  EXPECT_EQ(FLEX_CAP_INPUT.FLEX_CAP_POISSON, 0.25);
  // No envelope switch: its column switches are not read.
  EXPECT_EQ(ENVELOPE_CONTROL.CASE_ENVELOPE_SWITCH, 0);
  EXPECT_EQ(ENVELOPE_COLUMN_SWITCHES.CASES(1), 0);
  EXPECT_EQ(LOAD_COMBINATION_TABLE.NUM_LOAD_COMBOS, 0);

  const LoadCaseTable& t = LOAD_CASE_TABLE;
  ASSERT_EQ(t.NUM_LOAD_CASES, 1);
  EXPECT_EQ(t.CASE_NAME(1), pad80("ONLY CASE, DEFINED AT A POINT IN 3-D"));
  // The 25 column switches run over two lines.
  EXPECT_EQ(t.CASE_COLUMN_SWITCHES(12, 1), 1);
  EXPECT_EQ(t.CASE_COLUMN_SWITCHES(13, 1), 1);
  EXPECT_EQ(t.CASE_COLUMN_SWITCHES(25, 1), 1);
  EXPECT_EQ(t.CASE_CONC_LOADS(4, 1, 1), 150.0);
  EXPECT_EQ(t.CASE_CONC_LOADS(9, 1, 1), -0.5);
  ASSERT_EQ(t.CASE_NUM_DIST(1), 2);
  EXPECT_EQ(t.CASE_DIST_ITEMS(1, 1).INC_PILE, 3);
  EXPECT_EQ(t.CASE_DIST_ITEMS(1, 1).FACTOR_Z, -1.0);
  // This item leaves its last pile group and its Y set at 0 and loads along Z only. The file is
  // accepted, so the check of table numbers lets these zeros pass although there is no set 0.
  EXPECT_EQ(t.CASE_DIST_ITEMS(2, 1).END_PILE, 0);
  EXPECT_EQ(t.CASE_DIST_ITEMS(2, 1).SET_Y, 0);
  EXPECT_EQ(t.CASE_DIST_ITEMS(2, 1).FACTOR_Z, 3.0);
  ASSERT_EQ(t.CASE_NUM_STIFFNESS(1), 14);
  EXPECT_EQ(t.CASE_STIFFNESS_LIST(4, 1), 6.0);
  const CasePointValues& p = t.CASE_POINT_SPEC(1);
  EXPECT_EQ(p.DOF_FLAG(1), 1);
  EXPECT_EQ(p.DOF_FLAG(6), 1);
  EXPECT_EQ(p.LOAD(1), 100.0);
  EXPECT_EQ(p.DISPLACEMENT(2), 0.01);
  EXPECT_EQ(p.LOAD(3), 50.0);          // DOF 6
  EXPECT_EQ(p.DISPLACEMENT(4), 0.002);  // DOF 3
  EXPECT_EQ(p.LOAD(5), 20.0);          // DOF 5
  EXPECT_EQ(p.LOAD(6), 10.0);          // DOF 4
  EXPECT_EQ(p.COORDS(1), -6.0);
}

TEST_F(AllSections3D, RowsOfSinglePiles) {
  const PileArrangement3D& a = PILE_ARRANGEMENT_3D;
  ASSERT_EQ(a.ROW_COUNT_3D, 4);
  EXPECT_EQ(PILE_ARRANGEMENT_2D.ROW_COUNT_2D, 0);
  EXPECT_EQ(a.ROW_CONNECT_Y(1), 2);
  EXPECT_EQ(a.ROW_RFL_SET(1), 1);
  // The eighth integer (99) is not kept: the ninth and tenth land in place.
  EXPECT_EQ(a.ROW_LS_SOURCE(1), 1);
  EXPECT_EQ(a.ROW_TR_SOURCE(1), 1);
  // The integers of row 2 are "2 1 1 0 1 2 0 0 1 1". Item 5 is the user load-settlement curve and
  // item 6 the user torque-rotation curve, so the two expected values differ and can't be
  // exchanged unnoticed.
  EXPECT_EQ(a.ROW_LS_CURVE(2), 1);
  EXPECT_EQ(a.ROW_TR_CURVE(2), 2);
  EXPECT_EQ(a.ROW_SPRING_Z(2), 1.0e5);
  EXPECT_EQ(a.ROW_SPRING_Y(2), 2.0e5);
  EXPECT_EQ(a.ROW_P_MULT_Y(2), 0.8);
  // The minus sign is part of the selection and has to survive the reading, here and in row 4.
  EXPECT_EQ(a.ROW_PY_SET(3), -1);
  EXPECT_EQ(a.ROW_ALPHA(3), 10.0);
  EXPECT_EQ(a.ROW_BETA(3), 80.0);
  EXPECT_EQ(a.ROW_THETA(3), 5.0);
  EXPECT_EQ(a.ROW_GROUND(3), 0.5);
  // A negative number points into a list of generated curves: the faulty file that gives -2 as
  // item 6 of this row is refused because generated torque-rotation curve 2 does not exist. The
  // list holds one curve, so -1 is the only such choice.
  EXPECT_EQ(a.ROW_LS_CURVE(4), -1);
  EXPECT_EQ(a.ROW_AXIAL_FACTOR(4), 1.2);
  EXPECT_EQ(a.ROW_Z(4), 1.8);
  EXPECT_EQ(PILE_PROPERTY_INPUT.PROP_INCREMENTS(2), 100);
}

TEST_F(AllSections3D, UniformElasticAndMinimalNonlinearSections) {
  const CrossSectionInput& x = CROSS_SECTION_INPUT;
  EXPECT_EQ(x.XS_NAME(1), pad80("PIPE 1200"));
  EXPECT_EQ(x.XS_SHAPE_CODE(1), 1);
  EXPECT_EQ(x.XS_TAPERED(1), 0);
  // A uniform section has its top values copied to the bottom.
  for (int v = 1; v <= 18; ++v) EXPECT_EQ(x.XS_VALUES(v + 18, 1), x.XS_VALUES(v, 1)) << v;
  EXPECT_EQ(x.XS_VALUES(20, 1), 1150.0);
  EXPECT_EQ(x.XS_VALUES(30, 1), 1.6e10);
  EXPECT_EQ(x.XS_STEEL_TYPE(1), 12);
  EXPECT_EQ(x.XS_THICKNESS(1), 25.0);
  EXPECT_EQ(x.XS_STANDARD_NAME(1), pad80("PIPE48X1"));
  // Type 10 with no bars, strands or list: eleven records, given with repeat counts.
  EXPECT_EQ(x.XS_NL_TYPE(2), 10);
  EXPECT_EQ(x.XS_NL_NAME(2), pad80("NONE"));
  // With the three counts at 0 the reader must not look for any bar, strand or list records;
  // otherwise it would consume the section after this one.
  EXPECT_EQ(x.XS_NL_INTS(9, 2), 0);
  EXPECT_EQ(x.XS_NL_INTS(21, 2), 0);
  EXPECT_EQ(x.XS_NL_INTS(22, 2), 0);
  EXPECT_EQ(x.XS_VALUES(35, 2), 3.0e7);
  EXPECT_EQ(SOIL_LAYERS_INPUT.LAYER_SOIL_TYPE(2), 9);
  EXPECT_EQ(SOIL_LAYERS_INPUT.LAYER_VALUES(2, 2, 6), 2.0e6);
  EXPECT_EQ(SOIL_LAYERS_INPUT.LAYER_VALUES(2, 2, 8), 50.0);
}

TEST_F(AllSections3D, CurveListsAndYLists) {
  EXPECT_EQ(PY_CURVE_REQUESTS.REQUEST_GROUP(1), 4);
  EXPECT_EQ(USER_PY_CURVES_INPUT.PY_INPUT_Y(2, 1, 1), 0.01);
  const GeneratedCurveLists& g = GENERATED_CURVE_LISTS;
  EXPECT_EQ(g.LS_LIST_COUNT, 1);
  ASSERT_EQ(g.TR_LIST_COUNT, 1);
  // The torque-rotation list holds one curve, for pile group 3. It is read in 3-D only, and the
  // 2-D test expects the count to be 0.
  EXPECT_EQ(g.TR_LIST_GROUP(1), 3);
  ASSERT_EQ(USER_TR_CURVES_INPUT.TR_CURVE_COUNT, 2);
  EXPECT_EQ(USER_TR_CURVES_INPUT.TR_CURVE_TAG(2), 2);
  EXPECT_EQ(USER_TR_CURVES_INPUT.TR_TORQUE(2, 2), 200.0);
  EXPECT_EQ(USER_TR_CURVES_INPUT.TR_ROTATION(2, 2), 0.002);

  const SectionMomentCurvature& s = SECTION_MOMENT_CURVATURE;
  ASSERT_EQ(s.XS_MC_COUNT, 2);
  EXPECT_EQ(s.XS_MC_Y.TAG(1), 1);
  // A y list without curves still sets the tag, so an empty list can be told from the 2-D case,
  // where the tags of the y lists stay 0.
  EXPECT_EQ(s.XS_MC_Y.CURVE_COUNT(1), 0);
  EXPECT_EQ(s.XS_MC_Z.FURTHER_VALUE(1, 2), 5.0);
  EXPECT_EQ(s.XS_MC_Z.MOMENT(2, 1, 2), 200.0);
  ASSERT_EQ(s.XS_MC_Y.CURVE_COUNT(2), 1);
  EXPECT_EQ(s.XS_MC_Y.AXIAL_LOAD(1, 2), 2000.0);
  EXPECT_EQ(s.XS_MC_Y.FURTHER_VALUE(1, 2), 6.0);
  ASSERT_EQ(s.XS_MC_Y.POINT_COUNT(1, 2), 3);
  EXPECT_EQ(s.XS_MC_Y.MOMENT(3, 1, 2), 260.0);
  EXPECT_EQ(s.XS_MC_Y.CURVATURE(3, 1, 2), 0.001);

  EXPECT_EQ(DEPTH_REDUCTION_FACTORS.RFL_SET_COUNT, 2);
  EXPECT_EQ(DEPTH_REDUCTION_FACTORS.RFL_Y_FACTOR(2, 1), 0.9);
  EXPECT_EQ(SOIL_MOVEMENT.MOVE_Z_INPUT(1), 0.02);
  EXPECT_EQ(CURVE_DATA_STATE.PLOT_INCREMENTS, 20);
  EXPECT_EQ(CURVE_DATA_STATE.PLOT_DEFLECTIONS(1), 0.05);
  EXPECT_EQ(CURVE_DATA_STATE.PLOT_LIST2(1), 9.0);
}

TEST_F(AllSections3D, RuntimeLogHasTheTorqueRotationListHeader) {
  std::vector<std::string> readings;
  for (const std::string& line : runtime_log())
    if (line.rfind("     READING ", 0) == 0) readings.push_back(line);
  // The 2-D file with every section logs 20 headers. The 3-D file has one more, that of the
  // generated torque-rotation curves, which stands right behind the load-settlement list at index
  // 13.
  ASSERT_EQ(readings.size(), 21u);
  EXPECT_EQ(readings[12], reading("GENERATED LOAD-SETTLEMENT CURVES"));
  EXPECT_EQ(readings[13], reading("GENERATED TORQUE-ROTATION CURVES"));
  EXPECT_EQ(readings[20], reading("CURVE DATA OPTIONS"));
}

// ---------------------------------------------------------------------------
// The shipped examples, the words the reader sets, and clearing.

TEST(InputExamples, BothExamplesReadCompletely) {
  {
    // The inner block ends the first scratch directory before the second example gets its own, so
    // neither run sees the files of the other.
    ScratchDir dir;
    const Outcome o = read_input(example("two-pile-bent.inp"));
    ASSERT_EQ(o.status, 0) << o.detail;
    // The count of records alone would not show that a section was skipped. That the last record
    // read equals the count shows that the reader used the file to its end.
    EXPECT_EQ(o.last_line, o.records);
    EXPECT_EQ(o.records, 88);
    EXPECT_EQ(LOAD_CASE_TABLE.NUM_LOAD_CASES, 2);
    EXPECT_EQ(LOAD_CASE_TABLE.CASE_CONC_LOADS(2, 1, 2), 80000.0);
    EXPECT_EQ(LOAD_COMBINATION_TABLE.COMBO_FACTOR(2, 1), 1.40);
    EXPECT_EQ(PILE_ARRANGEMENT_2D.ROW_SLOPE(2), 14.04);
    EXPECT_EQ(CROSS_SECTION_INPUT.XS_VALUES(29, 1), 5461.3);
    EXPECT_EQ(SOIL_LAYERS_INPUT.LAYER_VALUES(3, 2, 1), 80.0);
    EXPECT_EQ(GENERATED_CURVE_LISTS.LS_LIST_GROUP(2), 2);
  }
  {
    ScratchDir dir;
    const Outcome o = read_input(example("group-3d-si.inp"));
    ASSERT_EQ(o.status, 0) << o.detail;
    EXPECT_EQ(o.last_line, o.records);
    EXPECT_EQ(o.records, 86);
    EXPECT_EQ(PILE_ARRANGEMENT_3D.ROW_COUNT_3D, 4);
    EXPECT_EQ(PILE_ARRANGEMENT_3D.ROW_Z(3), 1.8);
    EXPECT_EQ(LOAD_CASE_TABLE.CASE_CONC_LOADS(6, 1, 2), 150.0);
    EXPECT_EQ(CROSS_SECTION_INPUT.XS_VALUES(10, 1), 1130973.0);
    EXPECT_EQ(GENERATED_CURVE_LISTS.TR_LIST_COUNT, 1);
    EXPECT_EQ(SOIL_LAYERS_INPUT.LAYER_SOIL_TYPE(2), 3);
  }
}

// Three readings in a row in one process: the full file, the small file on top of it, and the
// small file after a clear. The order matters, as the second reading is only meaningful with the
// values of the first still in place.
TEST(InputClearing, ReaderResetsItsOwnWordsAndTheClearResetsTheRest) {
  ScratchDir dir;
  ASSERT_EQ(read_input(fixture("all-sections-2d.inp")).status, 0);
  // Without clearing, the words the reader sets itself are reset, and the
  // sections the small file skips keep the earlier values.
  ASSERT_EQ(read_input(fixture("small-2d.inp"), false).status, 0);
  EXPECT_EQ(EMBEDDED_CAP_MEMBER.CAP_PASSIVE_METHOD, 0);
  EXPECT_EQ(CLOSE_SPACING_FACTORS.PREDEFINED_MOVE_Y, 1.0);
  EXPECT_EQ(SOIL_MOVEMENT.SOIL_MOVE_POINT_COUNT, 0);
  EXPECT_EQ(EMBEDDED_CAP_MEMBER.CAP_SOIL_MODEL, 2);
  EXPECT_EQ(USER_PY_CURVES_INPUT.PY_INPUT_SET_COUNT, 1);

  // Cleared first, a skipped section leaves cleared values.
  ASSERT_EQ(read_input(fixture("small-2d.inp")).status, 0);
  EXPECT_EQ(EMBEDDED_CAP_MEMBER.CAP_SOIL_MODEL, 0);
  EXPECT_EQ(EMBEDDED_CAP_MEMBER.FHD_PARAMETERS(1), 0.0);
  EXPECT_EQ(FLEX_CAP_INPUT.FLEX_CAP_NX, 0);
  EXPECT_EQ(ENVELOPE_COLUMN_SWITCHES.CASES(1), 0);
  EXPECT_EQ(LOAD_CASE_TABLE.POINT_CASE_FLAG(2), 0);
  // This word held 5000.0 after the full file. The small file has one load case and never writes
  // to case 2, so only the clear can have set it to 0.
  EXPECT_EQ(LOAD_CASE_TABLE.CASE_POINT_SPEC(2).LOAD(2), 0.0);
  EXPECT_EQ(LOAD_CASE_TABLE.CASE_NAME(2), std::string(80, ' '));
  // The same holds here: cross section 2 had 3 bars, and the small file has a single cross
  // section.
  EXPECT_EQ(CROSS_SECTION_INPUT.XS_NL_INTS(9, 2), 0);
  EXPECT_EQ(PY_CURVE_REQUESTS.REQUEST_COUNT, 0);
  EXPECT_EQ(USER_PY_CURVES_INPUT.PY_INPUT_SET_COUNT, 0);
  EXPECT_EQ(USER_AXIAL_CURVES_INPUT.LS_CURVE_COUNT, 0);
  EXPECT_EQ(USER_TR_CURVES_INPUT.TR_CURVE_COUNT, 0);
  EXPECT_EQ(MOMENT_CURVATURE_SETS.MC_INPUT_SET_COUNT, 0);
  EXPECT_EQ(MOMENT_CURVATURE_SETS.MC_INPUT_MOMENT(1, 1, 1), 0.0);
  EXPECT_EQ(SECTION_MOMENT_CURVATURE.XS_MC_COUNT, 0);
  // Not only the counts are reset. This moment was 6.0E6 before and is checked although a count of
  // 0 would already hide it.
  EXPECT_EQ(SECTION_MOMENT_CURVATURE.XS_MC_Z.MOMENT(2, 1, 2), 0.0);
  EXPECT_EQ(DEPTH_REDUCTION_FACTORS.RFL_SET_COUNT, 0);
  EXPECT_EQ(CURVE_DATA_STATE.PLOT_INCREMENTS, 0);
  EXPECT_EQ(CURVE_DATA_STATE.PLOT_LIST2(3), 0.0);
  EXPECT_FALSE(CURVE_DATA_STATE.CURVE_DATA_FILE_UNFORMATTED);
  EXPECT_EQ(RUN_CONTROL.PY_CURVE_STAGE, 0);
}

// Right after the general options the reader sets the unit labels (code -1
// for SI, 1 for English, 0 for any other units system, with the kips switch)
// and the column headings of the analysis type.
TEST(InputUnitLabels, FollowTheUnitsSystemTheKipsSwitchAndTheAnalysisType) {
  struct Case {
    const char* options;
    // The labels have a fixed width, with blanks on the left, and are compared as they stand: "
    // KN" is not "KN".
    const char* out_force_short;
    const char* length_long;
    // The heading of column 3 is expected to be ten blanks in each of these rows because they are
    // all two-dimensional; the 3-D file after the loop fills it.
    const char* column_3_line_1;
  };
  // The first number is the units system, and the lone 1 behind the run of zeros is the kips
  // switch. In the English rows it changes LBS to KIP. In the SI row and the row with units system
  // 3 it is also set, and the labels are those of their own systems.
  const Case cases[] = {
      {"1 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "LBS", " IN", "          "},
      {"1 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0", "KIP", " IN", "          "},
      {"2 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0", " KN", "  M", "          "},
      {"3 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0", "  F", "  L", "          "},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    // The labels are emptied for each row, because those of the row before would otherwise still
    // be there if the reader failed to set them.
    UNIT_LABELS.clear();
    RESULT_COLUMN_HEADINGS.clear();
    std::vector<std::string> lines = split_lines(fixture("small-2d.inp"));
    lines[3] = c.options;
    const Outcome o = read_input(join_lines(lines));
    ASSERT_EQ(o.status, 0) << c.options << ": " << o.detail;
    EXPECT_EQ(UNIT_LABELS.OUT_FORCE_SHORT, c.out_force_short) << c.options;
    EXPECT_EQ(UNIT_LABELS.LENGTH_LONG, c.length_long) << c.options;
    // The first index is the line of the heading and the second the column.
    EXPECT_EQ(RESULT_COLUMN_HEADINGS.HEADING(1, 3), c.column_3_line_1) << c.options;
  }
  // A 3-D file gets the 3-D headings, whose column 3 is filled.
  ScratchDir dir;
  ASSERT_EQ(read_input(fixture("all-sections-3d.inp")).status, 0);
  EXPECT_EQ(RESULT_COLUMN_HEADINGS.HEADING(1, 3), "  DISPL.  ");
  EXPECT_EQ(UNIT_LABELS.OUT_FORCE_SHORT, " KN");
}

TEST(InputHeaders, AnyHeaderTextReadsTheSame) {
  ScratchDir dir;
  const std::string original = fixture("small-2d.inp");
  ASSERT_EQ(read_input(original).status, 0);
  // The load is remembered from the unchanged file because the second reading clears the model
  // before it fills it again.
  const double conc = LOAD_CASE_TABLE.CASE_CONC_LOADS(2, 1, 1);
  // Every header line of the small file replaced by a text of 101 characters.
  const std::vector<int> headers = {3, 5, 7, 21, 32, 37, 45, 50, 58, 65, 68};
  std::vector<std::string> lines = split_lines(original);
  for (int h : headers) {
    // A header has no digits in it. This stops the test if the fixture has changed and one of the
    // numbers now points at a data record.
    ASSERT_EQ(lines[static_cast<std::size_t>(h - 1)].find_first_of("0123456789"), std::string::npos) << h;
    // One "#" and 100 "=" make 101 characters, longer than the 80 that are kept. The echo checked
    // at the end therefore shows "#" and 79 "=".
    lines[static_cast<std::size_t>(h - 1)] = "#" + std::string(100, '=');
  }
  const Outcome o = read_input(join_lines(lines));
  ASSERT_EQ(o.status, 0) << o.detail;
  EXPECT_EQ(LOAD_CASE_TABLE.CASE_CONC_LOADS(2, 1, 1), conc);
  EXPECT_EQ(SOIL_LAYERS_INPUT.LAYER_VALUES(1, 2, 5), 120.0);
  // Headers are echoed as their first 80 characters.
  EXPECT_NE(read_file(names_file_name(10)).find(reading("#" + std::string(79, '='))), std::string::npos);
}

// A step of 0 selects every group from the first to the last; only a negative
// step is refused.
TEST(InputDistributedItems, ZeroPileGroupStepIsAccepted) {
  ScratchDir dir;
  std::vector<std::string> lines = split_lines(fixture("small-2d.inp"));
  // The step is the fifth number of the record. The old text is checked first so that the edit
  // below can't silently land on another line.
  ASSERT_EQ(lines[18], "1 0 1 2 1 1 1.0 0 0.0");
  lines[18] = "1 0 1 2 0 1 1.0 0 0.0";
  const Outcome o = read_input(join_lines(lines));
  ASSERT_EQ(o.status, 0) << o.detail;
  EXPECT_EQ(LOAD_CASE_TABLE.CASE_DIST_ITEMS(1, 1).INC_PILE, 0);
  EXPECT_EQ(LOAD_CASE_TABLE.CASE_DIST_ITEMS(1, 1).END_PILE, 2);
}

TEST(InputFiles, CurveDataFileThatCannotBeCreatedEndsTheRun) {
  ScratchDir dir;
  // A directory that already has the name of the file keeps it from being created, without any
  // need to change permissions. The small fixture leaves its options at 0, so the file is opened
  // even when no curve data is asked for.
  fs::create_directory(names_file_name(24));
  const Outcome o = read_input(fixture("small-2d.inp"));
  EXPECT_EQ(o.status, STATUS_FILE_NOT_CREATED);
  // rfind with position 0 finds the text only at the start. What follows this beginning is left
  // open.
  EXPECT_EQ(o.detail.rfind("Names.dat, record 24: \"run.24.txt\" cannot be created", 0), 0u) << o.detail;
}

// ---------------------------------------------------------------------------
// Faulty files, each made from a valid fixture by editing it.

struct Edit {
  int line;                                // 1-based line of the fixture
  // Kept beside the line number so that a change in the fixture is reported by the table instead
  // of giving a test of something else.
  std::string original;                    // what the fixture holds there
  std::optional<std::string> replacement;  // the new text (may hold several lines); none: the line is removed
};

// One faulty file and what the run must say of it. The warning tests and the test through the
// entry build one as well, only to hand their edits to edited(); they leave the expected fields
// empty and don't use them.
struct Faulty {
  const char* what;
  const char* fixture;
  std::vector<Edit> edits;
  int cut_after;  // the file ends after this line of the edited file (0: not cut)
  int status;
  std::string detail;
  // It shows how far the reading got, and with that whether a fault is found at once or only after
  // the last section. Null means that no header at all may be logged.
  const char* last_header;  // the last header the run-time log shows
};

// Applies the edits (from the bottom up, so that line numbers stay those of
// the fixture) and the cut; an edit whose original text differs is a fault of
// the test table.
std::string edited(const Faulty& f) {
  std::vector<std::string> lines = split_lines(fixture(f.fixture));
  // The table row is constant, so its edits are copied before they are sorted.
  std::vector<Edit> edits = f.edits;
  std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.line > b.line; });
  for (const Edit& e : edits) {
    // at() throws for a line beyond the end of the fixture, which ends the test instead of reading
    // outside the vector.
    EXPECT_EQ(lines.at(static_cast<std::size_t>(e.line - 1)), e.original) << f.what << ", line " << e.line;
    if (e.replacement) {
      // A replacement with several lines stays one element until the lines are joined, so it
      // doesn't move the other elements. Only the erase below does.
      lines[static_cast<std::size_t>(e.line - 1)] = *e.replacement;
    } else {
      lines.erase(lines.begin() + (e.line - 1));
    }
  }
  std::string text = join_lines(lines);
  // The cut is made on the joined text, so it counts the lines after the edits: a replacement that
  // holds two lines counts as two.
  if (f.cut_after > 0) {
    std::size_t pos = 0;
    for (int k = 0; k < f.cut_after; ++k) pos = text.find('\n', pos) + 1;
    text.resize(pos);
  }
  return text;
}

// The newlines stand only between the copies, because join_lines adds the last one. "11\n" +
// repeated("0.1", 11) thus turns one line into twelve records, a count and its entries.
std::string repeated(const std::string& line, int times) {
  std::string s;
  for (int k = 0; k < times; ++k) s += (k ? "\n" : "") + line;
  return s;
}

constexpr const char* kSmall = "small-2d.inp";
constexpr const char* k2D = "all-sections-2d.inp";
constexpr const char* k3D = "all-sections-3d.inp";
constexpr int kMalformed = STATUS_INPUT_MALFORMED_VALUE;
constexpr int kEarlyEnd = STATUS_INPUT_EARLY_END;
constexpr int kOver = STATUS_INPUT_OVER_CAPACITY;
constexpr int kRange = STATUS_INPUT_OUT_OF_RANGE;

const std::string kSmallDist = "1 0 1 2 1 1 1.0 0 0.0";
const std::string kSmallRow1 = "2 3 1 0 0 0 1";

std::vector<Faulty> faulty_inputs() {
  // The rows for full tables ask for one more than fits, such as 101 load cases against 100. One
  // of them needs two tables: 150 user moment-curvature sets fit by themselves, but the nonlinear
  // cross section takes one more and makes 151. It is therefore found only at the end of the file.
  return {
      // Values that cannot be read, and files that end too early.
      {"word for a real", kSmall, {{6, "10.0 10.0 3.0 0.0 0.0 0", "10.0 ten 3.0 0.0 0.0 0"}}, 0, kMalformed,
       "run.inp, line 6 (pile cap, cap record), item 2: 'ten' is not a valid real number", "PILE CAP"},
      {"real for an integer count", kSmall, {{38, "2", "2.0"}}, 0, kMalformed,
       "run.inp, line 38 (pile arrangement, count record), item 1: '2.0' is not a valid integer",
       "ARRANGEMENT OF PILE GROUPS"},
      {"real for an integer switch", kSmall, {{12, "0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 1.0"}}, 0, kMalformed,
       "run.inp, line 12 (load cases, case 1, record d), item 8: '1.0' is not a valid integer", "LOAD CASES"},
      {"missing header", kSmall, {{5, "PILE CAP", std::nullopt}}, 0, kMalformed,
       "run.inp, line 6 (pile cap, cap record), item 1: 'LOAD' is not a valid real number",
       "10.0 10.0 3.0 0.0 0.0 0"},
      {"end inside the soil layers", kSmall, {}, 62, kEarlyEnd,
       "run.inp, line 62 (soil layers, layer 1, top values), item 2: end of file: no record left to read",
       "SOIL LAYERS"},
      {"end inside a record", kSmall, {{17, "100000.0 10000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", "100000.0 10000.0 0.0"}},
       17, kEarlyEnd,
       "run.inp, line 17 (load cases, case 1, concentrated load 1), item 4: end of file while reading item 4 of a "
       "statement that began on line 17",
       "LOAD CASES"},
      {"end before a header", kSmall, {}, 67, kEarlyEnd,
       "run.inp, line 67 (cross-section moment-curvature curves, header): end of file where a text record was "
       "expected",
       "GENERATED LOAD-SETTLEMENT CURVES"},
      {"end before the title", kSmall, {}, 1, kEarlyEnd,
       "run.inp, line 1 (title, line 2): end of file where a text record was expected", nullptr},

      // Codes outside their sets.
      {"analysis type 4", kSmall, {{4, "1 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "1 4 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"}},
       0, kRange,
       "run.inp, line 4 (general options): item 2, analysis type 4: it must be 2 (two-dimensional) or 3 (three-dimensional)",
       "GENERAL OPTIONS"},
      {"close spacing option 5", kSmall,
       {{4, "1 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", "1 2 0 0 0 0 0 5 0 0 0 0 0 0 0 0 0 0 0 0 0"}}, 0, kRange,
       "run.inp, line 4 (general options): item 8, reduction factor option 5 for closely spaced piles: it must be 0 to 4",
       "GENERAL OPTIONS"},
      // A y-multiplier divides the deflection at which a p-y curve is read.
      {"y-multiplier 0", kSmall, {{40, "0.0 4.0 1.0 1.0 1.0", "0.0 4.0 1.0 0.0 1.0"}}, 0, kRange,
       "run.inp, line 40 (pile arrangement, row 1, springs and factors): item 4, y-multiplier 0: it must be above 0 "
       "and at most 100",
       "ARRANGEMENT OF PILE GROUPS"},
      {"3-D y-multiplier along Z negative", k3D,
       {{60, "0.0 0.0 0.4 1.0 0.4 1.0 1.0", "0.0 0.0 0.4 1.0 0.4 -1.0 1.0"}}, 0, kRange,
       "run.inp, line 60 (pile arrangement, row 1, springs and factors): item 6, y-multiplier along Z -1: it must "
       "be above 0 and at most 100",
       "ARRANGEMENT OF PILE GROUPS"},
      {"depth y-factor 0", k2D, {{198, "6.0 0.5 1.0", "6.0 0.5 0.0"}}, 0, kRange,
       "run.inp, line 198 (reduction factors along depth, set 1, point 1): item 3, y-factor 0: it must be above 0 "
       "and at most 100",
       "REDUCTION FACTORS ALONG DEPTH"},
      {"axis flag 2", kSmall, {{19, kSmallDist, "1 2 1 2 1 1 1.0 0 0.0"}}, 0, kRange,
       "run.inp, line 19 (load cases, case 1, distributed-load item 1): item 2, axis flag 2: it must be 0 (pile axes) or 1 "
       "(global axes)",
       "LOAD CASES"},
      {"zero increments", kSmall, {{48, "30 30.0 1", "0 30.0 1"}}, 0, kRange,
       "run.inp, line 48 (pile properties, set 1, pile record): item 1, 0 increments: a pile needs at least 1",
       "PILE GEOMETRY AND PROPERTIES"},
      {"zero plot increments", k2D, {{205, "10 1 1", "0 1 1"}}, 0, kRange,
       "run.inp, line 205 (curve-data options, options record): item 1, plot increments 0: it must be at least 1 and "
       "at most 1000",
       "CURVE DATA OPTIONS"},
      {"too many levels for stiffness mode 5", kSmall,
       {{12, "0 0 0 0 0 0 0 0", "0 5 0 0 0 0 0 0"}, {20, "0", "11\n" + repeated("0.1", 11)}}, 0, kRange,
       "run.inp, line 20 (load cases, case 1, record j): item 1, stiffness estimation mode 5 takes at most 10 load levels, 11 "
       "entries are given",
       "LOAD CASES"},
      {"too few entries for stiffness mode 11", kSmall,
       {{12, "0 0 0 0 0 0 0 0", "0 11 0 0 0 0 0 0"}, {20, "0", "12\n" + repeated("1.0", 12)}}, 0, kRange,
       "run.inp, line 20 (load cases, case 1, record j): item 1, stiffness estimation mode 11 needs the point factors and "
       "twelve parameters (at least 13 entries), 12 entries are given",
       "LOAD CASES"},
      {"target freedom 4 in 2-D", kSmall,
       {{12, "0 0 0 0 0 0 0 0", "0 11 0 0 0 0 0 0"},
        {20, "0", "13\n1.0\n1.0\n4.0\n" + repeated("0.0", 10)}}, 0, kRange,
       "run.inp, line 23 (load cases, case 1, stiffness entry 3): target degree of freedom 4 of the stiffness "
       "estimation: the cap has 3 degrees of freedom",
       "LOAD CASES"},

      // Numbers that select a table entry, checked where the table is known.
      {"combination of a missing case", kSmall, {{31, "1 1.5", "2 1.5"}}, 0, kRange,
       "run.inp, line 31 (load combinations, combination 1, component 1): item 1, load case 2 does not exist: 1 load "
       "cases "
       "are given",
       "LOAD COMBINATIONS"},
      {"missing distributed-load set", kSmall, {{19, kSmallDist, "1 0 1 2 1 3 1.0 0 0.0"}}, 0, kRange,
       "run.inp, line 19 (load cases, case 1, distributed-load item 1): item 6, distributed-load set 3 does not exist: "
       "1 "
       "distributed-load sets are given",
       "MOMENT-CURVATURE CURVES OF CROSS SECTIONS"},
      {"missing last pile group", kSmall, {{19, kSmallDist, "1 0 1 5 1 1 1.0 0 0.0"}}, 0, kRange,
       "run.inp, line 19 (load cases, case 1, distributed-load item 1): item 4, last pile group 5 does not exist: 2 "
       "pile "
       "groups are given",
       "MOMENT-CURVATURE CURVES OF CROSS SECTIONS"},
      {"missing property set", kSmall, {{42, kSmallRow1, "2 3 2 0 0 0 1"}}, 0, kRange,
       "run.inp, line 42 (pile arrangement, row 2, integers): item 3, property set 2 does not exist: 1 property sets "
       "are "
       "given",
       "MOMENT-CURVATURE CURVES OF CROSS SECTIONS"},
      {"missing cross section", kSmall, {{49, "0.0 30.0 1", "0.0 30.0 2"}}, 0, kRange,
       "run.inp, line 49 (pile properties, set 1, section 1): item 3, cross section 2 does not exist: 1 cross sections "
       "are "
       "given",
       "MOMENT-CURVATURE CURVES OF CROSS SECTIONS"},
      {"user load-settlement curve without curves", kSmall, {{39, kSmallRow1, "2 3 1 0 1 0 1"}}, 0, kRange,
       "run.inp, line 39 (pile arrangement, row 1, integers): item 5, user load-settlement curve 1 does not exist: 0 "
       "user "
       "load-settlement curves are given",
       "MOMENT-CURVATURE CURVES OF CROSS SECTIONS"},
      {"missing generated curve", kSmall, {{39, kSmallRow1, "2 3 1 0 0 0 2"}}, 0, kRange,
       "run.inp, line 39 (pile arrangement, row 1, integers): item 7, generated load-settlement curve 2 does not "
       "exist: the "
       "list of generated load-settlement curves holds 1",
       "MOMENT-CURVATURE CURVES OF CROSS SECTIONS"},
      {"p-y set beyond the table", kSmall, {{39, kSmallRow1, "2 3 1 51 0 0 1"}}, 0, kRange,
       "run.inp, line 39 (pile arrangement, row 1, integers): item 4, p-y curve set 51 does not exist: the table of "
       "user p-y "
       "curves has 50 sets",
       "MOMENT-CURVATURE CURVES OF CROSS SECTIONS"},
      {"missing user p-y set", k2D, {{86, "2 6 1 1 0 1 1", "2 6 1 2 0 1 1"}}, 0, kRange,
       "run.inp, line 86 (pile arrangement, row 1, integers): item 4, p-y curve set 2 does not exist: 1 user p-y curve "
       "sets "
       "are given",
       "CURVE DATA OPTIONS"},
      {"missing reduction factor set", k2D, {{86, "2 6 1 1 0 1 1", "2 6 1 1 0 2 1"}}, 0, kRange,
       "run.inp, line 86 (pile arrangement, row 1, integers): item 6, reduction factor set 2 does not exist: 1 sets of "
       "reduction factors are given",
       "CURVE DATA OPTIONS"},
      {"missing user torque-rotation curve", k3D, {{62, "2 1 1 0 1 2 0 0 1 1", "2 1 1 0 1 3 0 0 1 1"}}, 0, kRange,
       "run.inp, line 62 (pile arrangement, row 2, integers): item 6, user torque-rotation curve 3 does not exist: 2 "
       "user "
       "torque-rotation curves are given",
       "CURVE DATA OPTIONS"},
      {"missing generated torque-rotation curve", k3D, {{68, "1 2 2 0 -1 -1 0 0 0 0", "1 2 2 0 -1 -2 0 0 0 0"}}, 0,
       kRange,
       "run.inp, line 68 (pile arrangement, row 4, integers): item 6, generated torque-rotation curve 2 does not "
       "exist: the "
       "list of generated torque-rotation curves holds 1",
       "CURVE DATA OPTIONS"},
      {"missing Z set in 3-D", k3D, {{27, "1 0 1 4 3 1 1.0 2 -1.0", "1 0 1 4 3 1 1.0 3 -1.0"}}, 0, kRange,
       "run.inp, line 27 (load cases, case 1, distributed-load item 1): item 8, distributed-load set 3 does not exist: "
       "2 "
       "distributed-load sets are given",
       "CURVE DATA OPTIONS"},
      {"requested curve of a missing group", k2D, {{142, "1 10.0", "3 10.0"}}, 0, kRange,
       "run.inp, line 142 (requested p-y curves, request 1, pile group and depth): item 1, pile group 3 does not "
       "exist: 2 "
       "pile groups are given",
       "REQUESTED P-Y CURVES"},
      {"generated curve of a missing group", kSmall, {{67, "1", "3"}}, 0, kRange,
       "run.inp, line 67 (generated load-settlement curves, curve 1): item 1, pile group 3 does not exist: 2 pile "
       "groups are "
       "given",
       "GENERATED LOAD-SETTLEMENT CURVES"},
      {"section curves beyond the sections", kSmall, {{69, "0", "2"}}, 0, kRange,
       "run.inp, line 69 (cross-section moment-curvature curves, count record): curves for 2 cross sections: 1 cross "
       "sections are given",
       "MOMENT-CURVATURE CURVES OF CROSS SECTIONS"},

      // Counts above the capacity of their tables.
      {"load cases", kSmall, {{8, "1 0 0 0 0", "101 0 0 0 0"}}, 0, kOver,
       "run.inp, line 8 (load cases, count record): item 1, 101 load cases, at most 100", "LOAD CASES"},
      {"concentrated loads", kSmall, {{16, "1", "101"}}, 0, kOver,
       "run.inp, line 16 (load cases, case 1, record h): item 1, 101 concentrated loads, at most 100", "LOAD CASES"},
      {"distributed-load items", kSmall, {{18, "1", "101"}}, 0, kOver,
       "run.inp, line 18 (load cases, case 1, record i): item 1, 101 distributed-load items, at most 100", "LOAD CASES"},
      {"stiffness entries", kSmall, {{20, "0", "26"}}, 0, kOver,
       "run.inp, line 20 (load cases, case 1, record j): item 1, 26 stiffness entries, at most 25", "LOAD CASES"},
      {"load combinations", kSmall, {{22, "1 0 0 0 0", "101 0 0 0 0"}}, 0, kOver,
       "run.inp, line 22 (load combinations, count record): item 1, 101 load combinations, at most 100", "LOAD COMBINATIONS"},
      {"component cases", kSmall, {{26, "1.0 1.0 1", "1.0 1.0 101"}}, 0, kOver,
       "run.inp, line 26 (load combinations, combination 1, record d): item 3, 101 component load cases, at most 100",
       "LOAD COMBINATIONS"},
      {"distributed-load sets", kSmall, {{33, "1", "2501"}}, 0, kOver,
       "run.inp, line 33 (distributed-load sets, count record): item 1, 2501 distributed-load sets, at most 2500",
       "DISTRIBUTED LOAD SETS"},
      {"distributed-load points", kSmall, {{34, "2", "102"}}, 0, kOver,
       "run.inp, line 34 (distributed-load sets, set 1): item 1, 102 points, at most 101", "DISTRIBUTED LOAD SETS"},
      {"pile rows 2-D", kSmall, {{38, "2", "2501"}}, 0, kOver,
       "run.inp, line 38 (pile arrangement, count record): item 1, 2501 pile rows, at most 2500", "ARRANGEMENT OF PILE GROUPS"},
      {"pile rows 3-D", k3D, {{58, "4", "2501"}}, 0, kOver,
       "run.inp, line 58 (pile arrangement, count record): item 1, 2501 pile rows, at most 2500", "ARRANGEMENT OF PILE GROUPS"},
      {"property sets", kSmall, {{46, "1", "51"}}, 0, kOver,
       "run.inp, line 46 (pile properties, count record): item 1, 51 property sets, at most 50",
       "PILE GEOMETRY AND PROPERTIES"},
      {"sections of a set", kSmall, {{47, "1 1", "1 20"}}, 0, kOver,
       "run.inp, line 47 (pile properties, set 1, sections record): item 2, 20 sections, at most 19",
       "PILE GEOMETRY AND PROPERTIES"},
      {"increments", kSmall, {{48, "30 30.0 1", "101 30.0 1"}}, 0, kOver,
       "run.inp, line 48 (pile properties, set 1, pile record): item 1, 101 increments, at most 100",
       "PILE GEOMETRY AND PROPERTIES"},
      {"cross sections", kSmall, {{51, "1", "101"}}, 0, kOver,
       "run.inp, line 51 (cross sections, count record): item 1, 101 cross sections, at most 100", "PILE CROSS SECTIONS"},
      {"bars", k2D, {{117, "5 6 7 8 3 0.79 1.128 0.0 0.0 0.0 10", "5 6 7 8 101 0.79 1.128 0.0 0.0 0.0 10"}}, 0, kOver,
       "run.inp, line 117 (cross sections, section 2, record 7): item 5, 101 bars, at most 100", "PILE CROSS SECTIONS"},
      {"strands", k2D,
       {{122, "17 18 19 20 2 0.153 0.5 0.0 0.0 270000.0", "17 18 19 20 101 0.153 0.5 0.0 0.0 270000.0"}}, 0, kOver,
       "run.inp, line 122 (cross sections, section 2, record 10): item 5, 101 strands, at most 100", "PILE CROSS SECTIONS"},
      {"list entries", k2D, {{125, "1 23 24 0.0 0.0", "101 23 24 0.0 0.0"}}, 0, kOver,
       "run.inp, line 125 (cross sections, section 2, record 12): item 1, 101 list entries, at most 100",
       "PILE CROSS SECTIONS"},
      {"soil layers", kSmall, {{59, "1", "21"}}, 0, kOver,
       "run.inp, line 59 (soil layers, count record): item 1, 21 soil layers, at most 20", "SOIL LAYERS"},
      {"layer value records", kSmall, {{62, "2 9", "3 9"}}, 0, kOver,
       "run.inp, line 62 (soil layers, layer 1, reading control): item 1, 3 value records, at most 2", "SOIL LAYERS"},
      {"layer values per record", kSmall, {{62, "2 9", "2 11"}}, 0, kOver,
       "run.inp, line 62 (soil layers, layer 1, reading control): item 2, 11 values per record, at most 10", "SOIL LAYERS"},
      {"requested curves", k2D, {{141, "2", "51"}}, 0, kOver,
       "run.inp, line 141 (requested p-y curves, count record): item 1, 51 requested p-y curves, at most 50",
       "REQUESTED P-Y CURVES"},
      {"requested deflections", k2D, {{143, "3", "26"}}, 0, kOver,
       "run.inp, line 143 (requested p-y curves, request 1, point count): item 1, 26 deflections, at most 25",
       "REQUESTED P-Y CURVES"},
      {"user p-y sets", k2D, {{149, "1", "51"}}, 0, kOver,
       "run.inp, line 149 (user p-y curves, count record): item 1, 51 p-y curve sets, at most 50", "USER P-Y CURVES"},
      {"user p-y curves", k2D, {{150, "9 2", "9 21"}}, 0, kOver,
       "run.inp, line 150 (user p-y curves, set 1): item 2, 21 curves, at most 20", "USER P-Y CURVES"},
      {"user p-y points", k2D, {{152, "2", "51"}}, 0, kOver,
       "run.inp, line 152 (user p-y curves, set 1, curve 1, point count): item 1, 51 points, at most 50", "USER P-Y CURVES"},
      {"generated load-settlement curves", kSmall, {{66, "1", "2502"}}, 0, kOver,
       "run.inp, line 66 (generated load-settlement curves, count record): item 1, 2502 generated load-settlement curves, at "
       "most 2501",
       "GENERATED LOAD-SETTLEMENT CURVES"},
      {"generated torque-rotation curves", k3D, {{125, "1", "2502"}}, 0, kOver,
       "run.inp, line 125 (generated torque-rotation curves, count record): item 1, 2502 generated torque-rotation curves, at "
       "most 2501",
       "GENERATED TORQUE-ROTATION CURVES"},
      {"user load-settlement curves", k2D, {{165, "1", "51"}}, 0, kOver,
       "run.inp, line 165 (user load-settlement curves, count record): item 1, 51 curves, at most 50",
       "USER LOAD-SETTLEMENT CURVES"},
      {"user load-settlement points", k2D, {{166, "4 3", "4 51"}}, 0, kOver,
       "run.inp, line 166 (user load-settlement curves, curve 1): item 2, 51 points, at most 50",
       "USER LOAD-SETTLEMENT CURVES"},
      {"user torque-rotation curves", k2D, {{171, "1", "51"}}, 0, kOver,
       "run.inp, line 171 (user torque-rotation curves, count record): item 1, 51 curves, at most 50",
       "USER TORQUE-ROTATION CURVES"},
      {"moment-curvature sets", k2D, {{176, "1", "151"}}, 0, kOver,
       "run.inp, line 176 (moment-curvature sets, count record): item 1, 151 moment-curvature sets, at most 150",
       "MOMENT-CURVATURE SETS"},
      {"moment-curvature curves", k2D, {{177, "3 2", "3 26"}}, 0, kOver,
       "run.inp, line 177 (moment-curvature sets, set 1): item 2, 26 curves, at most 25", "MOMENT-CURVATURE SETS"},
      {"moment-curvature points", k2D, {{179, "0 2", "0 200"}}, 0, kOver,
       "run.inp, line 179 (moment-curvature sets, set 1, curve 1, point count): item 2, 200 points, at most 199",
       "MOMENT-CURVATURE SETS"},
      {"user and section moment-curvature sets together", k2D, {{176, "1", "150\n" + repeated("0 0", 149)}}, 0, kOver,
       "run.inp, line 102 (cross sections, count record): 150 user moment-curvature sets and 1 for the nonlinear "
       "cross sections make 151, at most 150",
       "CURVE DATA OPTIONS"},
      {"section curve sections", kSmall, {{69, "0", "101"}}, 0, kOver,
       "run.inp, line 69 (cross-section moment-curvature curves, count record): item 1, 101 cross sections, at most 100",
       "MOMENT-CURVATURE CURVES OF CROSS SECTIONS"},
      {"section curves", k2D, {{189, "2 1", "2 26"}}, 0, kOver,
       "run.inp, line 189 (cross-section moment-curvature curves, section 2, z list): item 2, 26 curves, at most 25",
       "MOMENT-CURVATURE CURVES OF CROSS SECTIONS"},
      {"section curve points", k3D, {{160, "0 3", "0 200"}}, 0, kOver,
       "run.inp, line 160 (cross-section moment-curvature curves, section 2, y list, curve 1, point count): item 2, "
       "200 points, at most 199",
       "MOMENT-CURVATURE CURVES OF CROSS SECTIONS"},
      {"reduction factor sets", k2D, {{196, "1", "101"}}, 0, kOver,
       "run.inp, line 196 (reduction factors along depth, count record): item 1, 101 sets, at most 100",
       "REDUCTION FACTORS ALONG DEPTH"},
      {"reduction factor points", k2D, {{197, "7 2", "7 51"}}, 0, kOver,
       "run.inp, line 197 (reduction factors along depth, set 1): item 2, 51 points, at most 50",
       "REDUCTION FACTORS ALONG DEPTH"},
      {"soil movement points", k2D, {{201, "2", "26"}}, 0, kOver,
       "run.inp, line 201 (soil movement, count record): item 1, 26 points, at most 25", "SOIL MOVEMENT"},
      {"plotted deflections", k2D, {{206, "2", "26"}}, 0, kOver,
       "run.inp, line 206 (curve-data options, deflection count): item 1, 26 deflections, at most 25", "CURVE DATA OPTIONS"},
      {"second plot list", k2D, {{209, "3", "51"}}, 0, kOver,
       "run.inp, line 209 (curve-data options, second list count): item 1, 51 values, at most 50", "CURVE DATA OPTIONS"},
  };
}

TEST(InputFaults, EachEndsTheRunNamingTheLineAndKeepsTheLogWrittenBefore) {
  for (const Faulty& f : faulty_inputs()) {
    ScratchDir dir;
    const Outcome o = read_input(edited(f));
    // EXPECT lets the rows behind a wrong one still run, and the name of the row in each message
    // tells which file failed.
    EXPECT_EQ(o.status, f.status) << f.what << ": " << o.detail;
    EXPECT_EQ(o.detail, f.detail) << f.what;
    // The headers logged before the fault must still be in the file. The log has to be written and
    // closed properly even when the reading is given up.
    std::vector<std::string> readings;
    for (const std::string& line : runtime_log())
      if (line.rfind("     READING ", 0) == 0) readings.push_back(line);
    // The file that ends before its second title line stops ahead of the first logged header.
    if (f.last_header == nullptr) {
      EXPECT_TRUE(readings.empty()) << f.what;
    } else {
      // This has to be an ASSERT, since front() and back() below may not be called on an empty
      // vector.
      ASSERT_FALSE(readings.empty()) << f.what;
      EXPECT_EQ(readings.front(), "     READING * TITLE AND VERSION") << f.what;
      EXPECT_EQ(readings.back(), reading(f.last_header)) << f.what;
    }
  }
}

// ---------------------------------------------------------------------------
// Warnings: input that reads but is most probably a typing fault. The reading
// goes on; a warning block is written on the run-time log and the results file.

// The warning blocks of a report: each "** WARNING **" line with the lines
// below it that stand in its text column.
std::vector<std::string> warning_blocks(const std::vector<std::string>& lines) {
  // The lines of all blocks come back in one flat list in the order of the report, without a mark
  // between two blocks. A new block is recognised by its first line only.
  std::vector<std::string> blocks;
  bool in_block = false;
  for (const std::string& line : lines) {
    // The opening text is 20 characters long, and the lines that continue a block are indented by
    // 20 blanks. Both prefixes are tested from the start of the line.
    if (line.rfind("     ** WARNING **  ", 0) == 0) {
      in_block = true;
    } else if (!in_block || line.rfind(std::string(20, ' '), 0) != 0) {
      // A blank line or a line with less indent ends the block. An indented line that follows
      // later doesn't belong to it, such as the title, which is not part of a warning.
      in_block = false;
      continue;
    }
    blocks.push_back(line);
  }
  return blocks;
}

std::vector<std::string> results_file() { return read_lines(names_file_name(7)); }

const std::string kLeftover =
    "     ** WARNING **  INPUT DATA FILE: A RECORD HOLDS MORE VALUES THAN ITS STATEMENT READS; THE REST ARE SKIPPED";
const std::string kTakenAsSoftClay = "                    THE LAYER IS TAKEN AS A SOFT CLAY (SOIL TYPE 1)";
const std::string kClayNeedsStrength =
    "                    THE CLAY P-Y CURVE NEEDS A STRENGTH ABOVE 0: THE RUN GOES ON WITH THE VALUE GIVEN";
// The text column of a warning block, the same 20 characters that warning_blocks looks for.
const std::string kIndent(20, ' ');
const std::string kOtherUnit =
    "     ** WARNING **  INPUT DATA FILE: A VALUE LOOKS LIKE ANOTHER UNIT THAN THE FILE DECLARES";
const std::string kProps55 = "1.2E6 196.0 3201.0 3201.0 0.0 1.0E10 1.0E6 4.0E4 4.0E6 0.0 0";

// An empty list of blocks is a statement too: the input must then be read without any warning.
struct Warned {
  const char* what;
  std::vector<Edit> edits;  // of small-2d.inp
  std::vector<std::string> blocks;
};

std::vector<Warned> warned_inputs() {
  const std::string load = "100000.0 10000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0";
  // The nine values are items 2 to 10 of the layer. Item 3, the undrained strength, is 0, which is
  // fine for the sand of the fixture but brings a strength warning as soon as an edit makes the
  // layer a clay.
  const std::string top = "60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0";
  const std::string bottom = "60.0 0.0 36.0 120.0 0.0 0.0 0.0 0.0 0.0";
  // "100,000.0" is read as two values and pushes the ninth one off the record, so 1 item is left
  // over. "-1,000,000" is read as three, but that record has only six numbers behind it: 3 + 6 =
  // 9, and nothing is left over. The second row therefore expects no such warning.
  return {
      // Numbers left on a record.
      // A thousands comma is named as such, before the value it pushed off
      // the record; a comma between two values is not one ("1,2" and "10,00").
      {"a thousands comma", {{17, load, "100,000.0 10000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}},
       {"     ** WARNING **  INPUT DATA FILE: A NUMBER WRITTEN WITH A THOUSANDS COMMA, WHICH SEPARATES TWO VALUES",
        kIndent + "run.inp, line 17 (load cases, case 1, concentrated load 1): \"100,000.0\" is read as 2 values; "
                  "write it without the comma",
        kLeftover, kIndent + "run.inp, line 17 (load cases, case 1, concentrated load 1): 1 item left over after the 9 "
                             "the statement reads, from item 10: 0.0",
        kOtherUnit, kIndent + "run.inp, line 17 (load cases, case 1, concentrated loads): a vertical load of 100 lb on "
                              "piles whose axial stiffness carries 4704000 lb at a strain of 1/1000; it looks like kips "
                              "(forces are given in lb)"}},
      {"two thousands commas in a negative number", {{17, load, "-1,000,000 10000.0 0.0 0.0 0.0 0.0 0.0"}},
       {"     ** WARNING **  INPUT DATA FILE: A NUMBER WRITTEN WITH A THOUSANDS COMMA, WHICH SEPARATES TWO VALUES",
        kIndent + "run.inp, line 17 (load cases, case 1, concentrated load 1): \"1,000,000\" is read as 3 values; "
                  "write it without the comma",
        kOtherUnit, kIndent + "run.inp, line 17 (load cases, case 1, concentrated loads): a vertical load of -1 lb on "
                              "piles whose axial stiffness carries 4704000 lb at a strain of 1/1000; it looks like kips "
                              "(forces are given in lb)"}},
      // Values whose size tells another unit than the file's: warned of, the
      // run goes on.
      {"E in ksi", {{55, kProps55, "1.2E6 196.0 3201.0 3201.0 0.0 1.0E10 1.0E6 4.0E4 4000.0 0.0 0"}},
       {kOtherUnit, kIndent + "run.inp, line 55 (cross sections, section 1, top properties): item 9, Young's modulus "
                              "E 4000: the file declares English units (general option 1 is 1), in which it is lb/in2 "
                              "and lies between 100000 and 100000000; it looks like kips per square inch (ksi)"}},
      {"a diameter in mm in an English file", {{54, "14.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", "356.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}},
       {kOtherUnit, kIndent + "run.inp, line 54 (cross sections, section 1, top dimensions): item 1, diameter 356: "
                              "the file declares English units (general option 1 is 1), in which it is in and lies "
                              "between 2 and 250; it looks like mm"}},
      {"a unit weight in kN/m3 in an English file", {{63, top, "18.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0"}},
       {kOtherUnit, kIndent + "run.inp, line 63 (soil layers, layer 1, top values): item 2, effective unit weight 18: "
                              "the file declares English units (general option 1 is 1), in which it is lb/ft3 and lies "
                              "between 20 and 160; it looks like kN/m3"}},
      {"numbers then a note", {{63, top, top + " 5.0 6.0 ! top of the sand"}},
       {kLeftover, kIndent + "run.inp, line 63 (soil layers, layer 1, top values): 2 items left over after the 9 the "
                             "statement reads, from item 11: 5.0 6.0 ! top of the sand"}},
      {"a record that runs on", {{17, load, "100000.0 10000.0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 3*1.0"}},
       {kLeftover, kIndent + "run.inp, line 18 (load cases, case 1, concentrated load 1): 3 items left over after the "
                             "9 the statement reads, from item 10: 3*1.0"}},
      {"a note after the values", {{17, load, load + "   ! dead load, 2 piles"}}, {}},
      {"a slash before the extra values", {{17, load, load + " / 4.0"}}, {}},

      // Soil type codes outside 1 to 14 are taken as soft clay; the sand
      // values of the fixture have no strength.
      {"soil type 44",
       {{60, "1 4", "1 44"}},
       {"     ** WARNING **  SOIL LAYER 1: SOIL TYPE 44 IS NOT A CODE OF 1 TO 14", kTakenAsSoftClay,
        kIndent + "run.inp, line 60 (soil layers, layer 1, soil type)",
        "     ** WARNING **  SOIL LAYER 1, SOIL TYPE 44 (TAKEN AS SOFT CLAY): THE UNDRAINED SHEAR STRENGTH (ITEM 3) "
        "IS 0 AT THE TOP AND 0 AT THE BOTTOM",
        kClayNeedsStrength,
        kIndent + "run.inp, line 63 (soil layers, layer 1, top values); run.inp, line 64 (soil layers, layer 1, bottom "
                  "values)"}},
      {"soil type 0 with a strength",
       {{60, "1 4", "1 0"}, {63, top, "60.0 500.0 /"}, {64, bottom, "60.0 500.0 /"}},
       {"     ** WARNING **  SOIL LAYER 1: SOIL TYPE 0 IS NOT A CODE OF 1 TO 14", kTakenAsSoftClay,
        kIndent + "run.inp, line 60 (soil layers, layer 1, soil type)"}},

      // Clays without undrained strength at an end.
      {"soft clay without strength at the top",
       {{60, "1 4", "1 1"}, {64, bottom, "60.0 800.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"}},
       {"     ** WARNING **  SOIL LAYER 1, SOIL TYPE 1: THE UNDRAINED SHEAR STRENGTH (ITEM 3) IS 0 AT THE TOP",
        kClayNeedsStrength, kIndent + "run.inp, line 63 (soil layers, layer 1, top values)"}},
      // (A negative strength is refused: InputRangeChecks.)
      {"stiff clay with free water and no bottom record",
       {{60, "1 4", "1 2"},
        {62, "2 9", "1 9"},
        {63, top, "60.0 800.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"},
        {64, bottom, std::nullopt}},
       {"     ** WARNING **  SOIL LAYER 1, SOIL TYPE 2: THE UNDRAINED SHEAR STRENGTH (ITEM 3) IS 0 AT THE BOTTOM",
        kClayNeedsStrength, kIndent + "item 3 of the bottom values of layer 1 is not given"}},
      {"stiff clay with initial k and a strength at both ends",
       {{60, "1 4", "1 10"}, {63, top, "60.0 800.0 /"}, {64, bottom, "60.0 900.0 /"}},
       {}},
      {"modified soft clay without strength",
       {{60, "1 4", "1 14"}},
       {"     ** WARNING **  SOIL LAYER 1, SOIL TYPE 14: THE UNDRAINED SHEAR STRENGTH (ITEM 3) IS 0 AT THE TOP AND 0 "
        "AT THE BOTTOM",
        kClayNeedsStrength,
        kIndent + "run.inp, line 63 (soil layers, layer 1, top values); run.inp, line 64 (soil layers, layer 1, bottom "
                  "values)"}},
      // Soil types that take no undrained strength.
      {"silt without strength", {{60, "1 4", "1 7"}}, {}},
      {"elastic subgrade without a limit", {{60, "1 4", "1 12"}}, {}},
  };
}

TEST(InputWarnings, EachIsWrittenOnTheLogAndTheResultsAndTheReadingGoesOn) {
  for (const Warned& w : warned_inputs()) {
    ScratchDir dir;
    // Only the fixture, the edits and the cut of 0 are used here; the expected values of a Faulty
    // have no part in this test.
    const Outcome o = read_input(edited(Faulty{w.what, kSmall, w.edits, 0, 0, "", nullptr}));
    EXPECT_EQ(o.status, 0) << w.what << ": " << o.detail;
    // A warning must not stop the reading short, so the last record has to be reached as well.
    EXPECT_EQ(o.last_line, o.records) << w.what;
    std::vector<std::string> expected;
    for (const std::string& line : w.blocks) expected.push_back(line);
    // The two reports must hold the same warnings in the same order, with nothing added. This also
    // fails when an edit causes a second warning that the table doesn't list.
    EXPECT_EQ(warning_blocks(runtime_log()), expected) << w.what;
    EXPECT_EQ(warning_blocks(results_file()), expected) << w.what;
  }
}

// The run goes on with the values as the file gives them: a thousands comma
// splits the number, and the rest of the record shifts by one.
TEST(InputWarnings, ValuesAreReadAsTheFileGivesThem) {
  ScratchDir dir;
  // The last value is 7.0 here, where the fixture has 0.0, so that the value pushed off the record
  // can be recognised. The reader sees 100, 0, 10000, six zeros and then 7.0 as the tenth value.
  const Edit comma{17, "100000.0 10000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", "100,000.0 10000.0 0.0 0.0 0.0 0.0 0.0 0.0 7.0"};
  const Outcome o = read_input(edited(Faulty{"comma", kSmall, {comma}, 0, 0, "", nullptr}));
  ASSERT_EQ(o.status, 0) << o.detail;
  EXPECT_EQ(LOAD_CASE_TABLE.CASE_CONC_LOADS(1, 1, 1), 100.0);
  EXPECT_EQ(LOAD_CASE_TABLE.CASE_CONC_LOADS(2, 1, 1), 0.0);
  EXPECT_EQ(LOAD_CASE_TABLE.CASE_CONC_LOADS(3, 1, 1), 10000.0);
  // Without the comma the 7.0 would stand here as the ninth value.
  EXPECT_EQ(LOAD_CASE_TABLE.CASE_CONC_LOADS(9, 1, 1), 0.0);
  // The next record is read from its own line.
  EXPECT_EQ(LOAD_CASE_TABLE.CASE_NUM_DIST(1), 1);
  const std::vector<std::string> log = runtime_log();
  // The warning must quote the value that was dropped, which makes the shift visible to the user.
  EXPECT_NE(std::find(log.begin(), log.end(),
                      kIndent + "run.inp, line 17 (load cases, case 1, concentrated load 1): 1 item left over after "
                                "the 9 the statement reads, from item 10: 7.0"),
            log.end());
}

// The shipped examples and the fixtures read without a warning, but for the
// extra value that all-sections-2d.inp holds to show that it is skipped, and
// its flexible cap in 2-D.
TEST(InputWarnings, ExamplesAndFixturesReadWithoutWarnings) {
  std::vector<fs::path> files;
  for (const char* folder : {"/input", "/../../examples"})
    for (const auto& e : fs::directory_iterator(std::string(TORVA_FIXTURES_DIR) + folder))
      if (e.path().extension() == ".inp") files.push_back(e.path());
  // A wrong folder would give an empty list, and the loop below would then pass without having
  // read anything.
  ASSERT_GE(files.size(), 10u);
  for (const fs::path& file : files) {
    ScratchDir dir;
    const Outcome o = read_input(read_file(file.string()));
    EXPECT_EQ(o.status, 0) << file << ": " << o.detail;
    const std::vector<std::string> blocks = warning_blocks(runtime_log());
    if (file.filename() == "all-sections-2d.inp") {
      // It also asks for a flexible cap in 2-D, which is solved as rigid.
      ASSERT_EQ(blocks.size(), 5u) << file;
      // The five lines are two blocks: three for the flexible cap (0 to 2) and two for the extra
      // value (3 and 4). The cap comes first because its section stands earlier in the file.
      EXPECT_EQ(blocks[0],
                "     ** WARNING **  GENERAL OPTION 4 ASKS FOR A FLEXIBLE CAP, WHICH ONLY A THREE-DIMENSIONAL ANALYSIS "
                "SOLVES:");
      EXPECT_EQ(blocks[3], kLeftover);
    } else {
      EXPECT_TRUE(blocks.empty()) << file << ": " << (blocks.empty() ? "" : blocks[0] + "\n" + blocks[1]);
    }
  }
}

// Through the entry: the run ends with the reader's status, the end-of-run
// report names the fault, and the stages after the reader do not run.
TEST(InputFaults, EndOfRunReportShowsTheMessageAndTheDetail) {
  ScratchDir dir;
  write_names_file();
  // The status and the detail in this row are not compared. The expected texts are written out
  // below, since the run goes through the entry and not through read_input.
  Faulty f{"missing property set", kSmall, {{42, kSmallRow1, "2 3 2 0 0 0 1"}}, 0, kRange, "", nullptr};
  write_file(names_file_name(5), edited(f));
  EXPECT_EQ(itorva_entry(TORVA_REQUEST_CODE), STATUS_INPUT_OUT_OF_RANGE);
  const std::vector<std::string> log = runtime_log();
  const auto has = [&log](const std::string& line) { return std::find(log.begin(), log.end(), line) != log.end(); };
  EXPECT_TRUE(has(reading("SOIL LAYERS")));
  // The report gives the general message of the status first and then the detail that the reader
  // stored, each indented by five blanks.
  EXPECT_TRUE(has("     INPUT DATA FILE: A VALUE IS OUTSIDE ITS ALLOWED RANGE"));
  EXPECT_TRUE(has("     run.inp, line 42 (pile arrangement, row 2, integers): item 3, property set 2 does not exist: 1 "
                  "property sets are given"));
}

}  // namespace
}  // namespace torva
