/*
 * Turns the finished results of a pile cap solution into fixed-column text, sending the same
 * numbers to several report units in different layouts. The exported writers put out headings
 * through UNIT_TABLE and number rows through value_row, plot_row or single field calls; the 3-D
 * tables at the origin and at a point share one routine, so their layouts stay alike. Converted
 * values go to the readable units and raw ones to the plotting file. Options, unit labels, cap
 * width and spacing factors are read from shared state, so these must be current before a call.
 * Text is written in sequence, so the order of calls is the order of the tables.
 */
#include "group/cap_tables.h"

#include <initializer_list>
#include <string_view>

#include "core/unit_table.h"
#include "model/case_control.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/labels.h"
#include "model/line_writers.h"
#include "model/pile_tables.h"
#include "model/units.h"

namespace torva {

namespace {

// A row of `lead` blanks and the values, each in `width` characters with 5 digits.
void value_row(int unit, int lead, int width, std::initializer_list<double> values) {
  // The headings are spaced by hand to suit lead and width, so the two must change together. With
  // lead 5 and width 19 the first value ends in column 24, just where a heading of 10X, 12
  // characters and A2 ends.
  WRITE_BLANKS(unit, lead);
  // Nothing separates the fields; the gap between two numbers is the unused part of the width, so
  // a narrower width could run them together.
  for (double v : values) WRITE_REAL_FIELD(unit, width, 5, v);
  END_REPORT_LINE(unit);
}

// A row of the plotting file: every value in 18 characters with 8 digits, then 5 blanks.
void plot_row(std::initializer_list<double> values) {
  for (double v : values) {
    // Each value takes 18 + 5 = 23 characters, so a row of three is 69 long and a row of six 138,
    // counting the blanks after the last value.
    WRITE_REAL_FIELD(RESULTS_PLOT_FILE, 18, 8, v);
    WRITE_BLANKS(RESULTS_PLOT_FILE, 5);
  }
  END_REPORT_LINE(RESULTS_PLOT_FILE);
}

// Moments pass through here as well as forces. Only their force part changes unit, which is why
// moment headings pair OUT_FORCE_SHORT with LENGTH_SHORT and not with OUT_LENGTH_SHORT.
double F(double x) { return CONVERT_FORCE_OUT(x); }
// For coordinates and other cap dimensions, headed by an OUT_LENGTH label. Displacements bypass it
// and are headed by LENGTH_SHORT, so a change on one side needs the matching label.
double L(double x) { return CONVERT_LENGTH_OUT(x); }

// Prints coordinates, load and displacement at the point, with the mark of each freedom set
// directly behind its unit in the heading. Both mark strings need one character per freedom, in
// the order vertical, horizontal, rotation, with a blank for no mark; substr throws if its start
// lies beyond the end of the string.
void point_tables(int unit, const CapPointTable2D& p) {
  const UnitLabels& u = UNIT_LABELS;
  UNIT_TABLE.write(unit, "(/,/,5X,'* POINT OF DEFINITION',' DISPLACEMENT/LOADS *')", {});
  UNIT_TABLE.write(unit, "(/,/,10X,'  COORD. X ,',A2,6X,'   COORD. Y ,',A2)", {u.OUT_LENGTH_SHORT, u.OUT_LENGTH_SHORT});
  value_row(unit, 5, 19, {L(p.x), L(p.y)});
  UNIT_TABLE.write(unit, "(/,/,5X,'* CONCENTRATED LOAD',' AT SPECIFIED POINT *')", {});
  const std::string_view lm = p.load_marks, dm = p.disp_marks;
  // Arguments are taken in order by the A fields, while quoted text and X fields take none. The
  // moment unit is built from three of them, force, times sign and length, followed by its mark.
  UNIT_TABLE.write(unit, "(/,13X,'VERT. LOAD,',A4,A1,3X,'HORI. LOAD,',A4,A1,3X,'MOMENT,',A3,A1,A2,A1)",
                   {u.OUT_FORCE_LONG, lm.substr(0, 1), u.OUT_FORCE_LONG, lm.substr(1, 1), u.OUT_FORCE_SHORT,
                    u.TIMES_SIGN, u.LENGTH_SHORT, lm.substr(2, 1)});
  value_row(unit, 10, 18, {F(p.load(1)), F(p.load(2)), F(p.load(3))});
  UNIT_TABLE.write(unit, "(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT SPECIFIED POINT *')", {});
  UNIT_TABLE.write(unit, "(/,16X,'VERTICAL,',A2,A1,5X,'HORIZONTAL,',A2,A1,4X,'ROTATION,',A3,A1)",
                   {u.LENGTH_SHORT, dm.substr(0, 1), u.LENGTH_SHORT, dm.substr(1, 1), u.RADIANS, dm.substr(2, 1)});
  value_row(unit, 10, 18, {p.displacement(1), p.displacement(2), p.displacement(3)});
}

// The unmarked counterpart of the load and displacement parts of point_tables. Where a mark would
// stand between two headings, one more blank is skipped (4X for A1,3X), so the columns fall in the
// same places in both.
void origin_tables(int unit, const Vec3& load, const Vec3& disp) {
  const UnitLabels& u = UNIT_LABELS;
  UNIT_TABLE.write(unit, "(/,/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')", {});
  UNIT_TABLE.write(unit, "(/,13X,'VERT. LOAD,',A4,4X,'HORI. LOAD,',A4,4X,'MOMENT,',A3,A1,A2)",
                   {u.OUT_FORCE_LONG, u.OUT_FORCE_LONG, u.OUT_FORCE_SHORT, u.TIMES_SIGN, u.LENGTH_SHORT});
  value_row(unit, 10, 18, {F(load(1)), F(load(2)), F(load(3))});
  UNIT_TABLE.write(unit, "(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')", {});
  UNIT_TABLE.write(unit, "(/,16X,'VERTICAL,',A2,6X,'HORIZONTAL,',A2,5X,'ROTATION,',A3)",
                   {u.LENGTH_SHORT, u.LENGTH_SHORT, u.RADIANS});
  value_row(unit, 10, 18, {disp(1), disp(2), disp(3)});
}

// The load and displacement tables of 3-D TABLE L under their two titles:
// rows of 5 blanks and three values in 19 characters. With marks (the point
// of definition on the results file) every unit is followed by the mark of
// its freedom, in place of one of the blanks after it.
void load_disp_tables_3d(int unit, const char* load_title, const char* disp_title, const Vec6& load, const Vec6& disp,
                         const CapPointTable3D* marked) {
  const UnitLabels& u = UNIT_LABELS;
  // A named local, because the views below own no storage and need the characters to outlive them.
  const std::string blanks(6, ' ');
  const std::string_view lm = marked != nullptr ? std::string_view(marked->load_marks) : std::string_view(blanks);
  const std::string_view dm = marked != nullptr ? std::string_view(marked->disp_marks) : std::string_view(blanks);
  // Takes the freedom number counted from 1, as load and disp are indexed: m(lm, 4) reads
  // character 3, the mark of the moment about X.
  auto m = [](std::string_view marks, int j) { return marks.substr(static_cast<std::size_t>(j - 1), 1); };
  UNIT_TABLE.write(unit, load_title, {});
  if (marked != nullptr) {
    UNIT_TABLE.write(unit, "(/,/,11X,'VERT. LOAD,',A4,A1,3X,'HOR. LOAD Y,',A4,A1,2X,'HOR. LOAD Z,',A4,A1)",
                     {u.OUT_FORCE_LONG, m(lm, 1), u.OUT_FORCE_LONG, m(lm, 2), u.OUT_FORCE_LONG, m(lm, 3)});
  } else {
    // Same columns as the marked heading: A4,4X covers the width of A4,A1,3X. The two formats of
    // each pair must be edited together.
    UNIT_TABLE.write(unit, "(/,/,11X,'VERT. LOAD,',A4,4X,'HOR. LOAD Y,',A4,3X,'HOR. LOAD Z,',A4)",
                     {u.OUT_FORCE_LONG, u.OUT_FORCE_LONG, u.OUT_FORCE_LONG});
  }
  // Components 1 to 3 are the forces and 4 to 6 the moments, printed as two rows under separate
  // headings; both rows take the force conversion.
  value_row(unit, 5, 19, {F(load(1)), F(load(2)), F(load(3))});
  if (marked != nullptr) {
    UNIT_TABLE.write(unit, "(/,10X,'MOMENT X ,',A3,A1,A2,A1,3X,'MOMENT Y,',A3,A1,A2,A1,3X,'MOMENT Z,',A3,A1,A2,A1)",
                     {u.OUT_FORCE_SHORT, u.TIMES_SIGN, u.LENGTH_SHORT, m(lm, 4), u.OUT_FORCE_SHORT, u.TIMES_SIGN,
                      u.LENGTH_SHORT, m(lm, 5), u.OUT_FORCE_SHORT, u.TIMES_SIGN, u.LENGTH_SHORT, m(lm, 6)});
  } else {
    UNIT_TABLE.write(unit, "(/,10X,'MOMENT X ,',A3,A1,A2,4X,'MOMENT Y,',A3,A1,A2,4X,'MOMENT Z,',A3,A1,A2)",
                     {u.OUT_FORCE_SHORT, u.TIMES_SIGN, u.LENGTH_SHORT, u.OUT_FORCE_SHORT, u.TIMES_SIGN, u.LENGTH_SHORT,
                      u.OUT_FORCE_SHORT, u.TIMES_SIGN, u.LENGTH_SHORT});
  }
  value_row(unit, 5, 19, {F(load(4)), F(load(5)), F(load(6))});
  UNIT_TABLE.write(unit, disp_title, {});
  if (marked != nullptr) {
    UNIT_TABLE.write(unit, "(/,/,10X,'  VERTICAL ,',A2,A1,5X,'HORIZONTAL Y,',A2,A1,4X,'HORIZONTAL Z,',A2,A1)",
                     {u.LENGTH_SHORT, m(dm, 1), u.LENGTH_SHORT, m(dm, 2), u.LENGTH_SHORT, m(dm, 3)});
  } else {
    UNIT_TABLE.write(unit, "(/,/,10X,'  VERTICAL ,',A2,6X,'HORIZONTAL Y,',A2,5X,'HORIZONTAL Z,',A2)",
                     {u.LENGTH_SHORT, u.LENGTH_SHORT, u.LENGTH_SHORT});
  }
  // Translations and rotations are printed without conversion, hence the LENGTH_SHORT and RADIANS
  // labels in their headings.
  value_row(unit, 5, 19, {disp(1), disp(2), disp(3)});
  if (marked != nullptr) {
    UNIT_TABLE.write(unit, "(/,10X,'ANGLE ROT. X,',A3,A1,3X,'ANGLE ROT. Y,',A3,A1,3X,'ANGLE ROT. Z,',A3,A1)",
                     {u.RADIANS, m(dm, 4), u.RADIANS, m(dm, 5), u.RADIANS, m(dm, 6)});
  } else {
    UNIT_TABLE.write(unit, "(/,10X,'ANGLE ROT. X,',A3,4X,'ANGLE ROT. Y,',A3,4X,'ANGLE ROT. Z,',A3)",
                     {u.RADIANS, u.RADIANS, u.RADIANS});
  }
  value_row(unit, 5, 19, {disp(4), disp(5), disp(6)});
}

// Passes a null point, which selects the headings without marks: prescribed values belong to the
// point of definition, not to the origin.
void origin_tables_3d(int unit, const Vec6& load, const Vec6& disp) {
  load_disp_tables_3d(unit, "(/,/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')",
                      "(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')", load, disp, nullptr);
}

// The tables of the point of definition; the marks on the results file only.
void point_tables_3d(int unit, const CapPointTable3D& p, bool marks) {
  const UnitLabels& u = UNIT_LABELS;
  UNIT_TABLE.write(unit, "(/,/,5X,'* POINT OF DEFINITION',' DISPLACEMENT/LOADS *')", {});
  UNIT_TABLE.write(unit, "(/,/,10X,'  COORD. X ,',A2,6X,'   COORD. Y ,',A2,5X,'   COORD. Z ,',A2)",
                   {u.OUT_LENGTH_SHORT, u.OUT_LENGTH_SHORT, u.OUT_LENGTH_SHORT});
  value_row(unit, 5, 19, {L(p.x), L(p.y), L(p.z)});
  // The flag decides only whether the point is handed on as the source of marks; the numbers
  // printed are the same either way.
  load_disp_tables_3d(unit, "(/,/,5X,'* CONCENTRATED LOAD',' AT SPECIFIED POINT *')",
                      "(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT SPECIFIED POINT *')", p.load,
                      p.displacement, marks ? &p : nullptr);
}

// Shared by the 2-D and 3-D writers for the results and summary files. The scratch and plotting
// files use their own title text with fewer line breaks before it, so a change of wording has to
// be made there too.
constexpr const char* kTableLTitle = "(/,/,/,5X,'* TABLE L *   COMPUTATION ON PILE CAP')";

}  // namespace

// Prints what P_MULT and Y_MULT hold at the moment of the call and computes nothing, so the
// factors must already match the state being reported. In a 3-D solution with close spacing active
// they are the combined values left by combine_for_direction, which the longer heading says.
void WRITE_SPACING_FACTORS_TABLE(int analysis_type) {
  const char* groups = analysis_type == 3 ? "GROUPS, COMBINED Y AND Z DIRECTIONS" : "GROUPS";
  const int option = GENERAL_OPTIONS.CLOSE_SPACING_OPTION;
  // Options 3 and 4 take their direction from the predefined movement and get the first heading;
  // the other values fall to the second. Both consume one argument, the text for the field A.
  const char* fmt =
      (option == 3 || option == 4)
          ? "(/,7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE',1X,A,/,7X,'USING A PREDEFINED MOVEMENT',7X,"
            "'                                 ',/,7X,'     GROUP NO     P-FACTOR     Y-FACTOR        ',/)"
          : "(/,7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE',1X,A,/,7X,'ESTIMATED USING MOVEMENT IN',1X,"
            "'THE DIRECTION OF PILE CAP DISPLACEMENTS',/,7X,'                                 ',/,7X,"
            "'     GROUP NO     P-FACTOR     Y-FACTOR        ',/)";
  write_to({RESULTS_FILE, SUMMARY_FILE}, fmt, {groups});
  UNIT_TABLE.write(RESULTS_PLOT_FILE, "(7X,'*REDUCTION FACTORS FOR CLOSELY-SPACED PILE*')", {});
  const CloseSpacingFactors& f = CLOSE_SPACING_FACTORS;
  // Groups are numbered from 1, and the number printed is also the index of the factors. With no
  // groups the headings stand alone.
  for (int n = 1; n <= PILE_GROUP_TABLE.NPILES; ++n) {
    for (int unit : {RESULTS_FILE, SUMMARY_FILE}) {
      WRITE_BLANKS(unit, 12);
      WRITE_INT_FIELD(unit, 5, n);
      WRITE_BLANKS(unit, 5);
      WRITE_REAL_FIELD(unit, 12, 4, f.P_MULT(n));
      WRITE_BLANKS(unit, 1);
      WRITE_REAL_FIELD(unit, 12, 4, f.Y_MULT(n));
      END_REPORT_LINE(unit);
    }
    // The plotting file has its own column layout with 8 digits instead of 4, so its row is
    // written separately from the two readable ones.
    WRITE_INT_FIELD(RESULTS_PLOT_FILE, 10, n);
    WRITE_BLANKS(RESULTS_PLOT_FILE, 4);
    WRITE_REAL_FIELD(RESULTS_PLOT_FILE, 18, 8, f.P_MULT(n));
    WRITE_BLANKS(RESULTS_PLOT_FILE, 4);
    WRITE_REAL_FIELD(RESULTS_PLOT_FILE, 18, 8, f.Y_MULT(n));
    END_REPORT_LINE(RESULTS_PLOT_FILE);
  }
}

void WRITE_CAP_TABLE_L_2D(const Vec3& load, const Vec3& disp, int iterations, const CapPointTable2D* point) {
  const UnitLabels& u = UNIT_LABELS;
  UNIT_TABLE.write(RESULTS_FILE, kTableLTitle, {});
  // A null point leaves just the origin tables. In 2-D both files get the marks, whereas the 3-D
  // writer puts them on the results file alone.
  if (point != nullptr) {
    point_tables(RESULTS_FILE, *point);
    point_tables(SUMMARY_FILE, *point);
  }
  origin_tables(RESULTS_FILE, load, disp);
  UNIT_TABLE.write(RESULTS_FILE, "(/,/,10X,'NUMBER OF ITERATIONS = ',I3)", {iterations});
  UNIT_TABLE.write(RUNTIME_FILE, "(/,10X,'NUMBER OF GLOBAL ITERATIONS = ',I4,/)", {iterations});
  // Pushes the iteration count out at once, so it can be read from the runtime file while the run
  // goes on.
  UNIT_TABLE.flush(RUNTIME_FILE);

  // From here the same origin values go to the scratch unit in a compact layout, with columns of
  // 15 instead of 18 characters.
  const int s = CASE_SUMMARY_SCRATCH;
  UNIT_TABLE.write(s, "(/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')", {});
  // Each heading is padded to the 15 characters of its value: 3 + 7 + 3 + 2 for a load, and 1 + 7
  // + 6 plus the 1X before it for the moment.
  UNIT_TABLE.write(s, "(8X,3X,'LOAD X,',A3,2X,3X,'LOAD Y,',A3,2X,1X,' MOM Z,',A3,A1,A2)",
                   {u.OUT_FORCE_SHORT, u.OUT_FORCE_SHORT, u.OUT_FORCE_SHORT, u.TIMES_SIGN, u.LENGTH_SHORT});
  value_row(s, 7, 15, {F(load(1)), F(load(2)), F(load(3))});
  UNIT_TABLE.write(s, "(/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')", {});
  UNIT_TABLE.write(s, "(8X,4X,'DISP X,',A2,2X,4X,'DISP Y,',A2,2X,3X,' ROT Z,',A3)",
                   {u.LENGTH_SHORT, u.LENGTH_SHORT, u.RADIANS});
  value_row(s, 7, 15, {disp(1), disp(2), disp(3)});

  UNIT_TABLE.write(SUMMARY_FILE, kTableLTitle, {});
  origin_tables(SUMMARY_FILE, load, disp);

  UNIT_TABLE.write(RESULTS_PLOT_FILE, "(5X,'* TABLE L *   COMPUTATION ON PILE CAP')", {});
  UNIT_TABLE.write(RESULTS_PLOT_FILE, "('* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')", {});
  // The load goes out without F here, so it can differ from the figure in the readable tables
  // whenever the output units differ from the working ones.
  plot_row({load(1), load(2), load(3)});
  UNIT_TABLE.write(RESULTS_PLOT_FILE, "('* DISPLACEMENT OF PILE CAP AT ORIGIN *')", {});
  plot_row({disp(1), disp(2), disp(3)});
}

// Follows the 2-D writer with six components in place of three. Two further differences matter to
// whatever reads the output: the scratch unit also gets a TABLE L title, and the marks are left
// off the summary file.
void WRITE_CAP_TABLE_L_3D(const Vec6& load, const Vec6& disp, int iterations, const CapPointTable3D* point) {
  const UnitLabels& u = UNIT_LABELS;
  const int s = CASE_SUMMARY_SCRATCH;
  UNIT_TABLE.write(s, "(/,5X,'* TABLE L *   COMPUTATION ON PILE CAP')", {});
  UNIT_TABLE.write(RESULTS_FILE, kTableLTitle, {});
  if (point != nullptr) {
    point_tables_3d(RESULTS_FILE, *point, true);
    point_tables_3d(SUMMARY_FILE, *point, false);
  }
  origin_tables_3d(RESULTS_FILE, load, disp);
  UNIT_TABLE.write(RESULTS_FILE, "(/,/,10X,'NUMBER OF GLOBAL ITERATIONS = ',I4)", {iterations});
  UNIT_TABLE.write(RUNTIME_FILE, "(/,10X,'NUMBER OF GLOBAL ITERATIONS = ',I4,/)", {iterations});
  UNIT_TABLE.flush(RUNTIME_FILE);

  UNIT_TABLE.write(s, "(/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')", {});
  UNIT_TABLE.write(
      s,
      "(8X,3X,'LOAD X,',A3,2X,3X,'LOAD Y,',A3,2X,3X,'LOAD Z,',A3,2X,1X,' MOM X,',A3,A1,A2,1X,1X,"
      "' MOM Y,',A3,A1,A2,1X,1X,' MOM Z,',A3,A1,A2)",
      {u.OUT_FORCE_SHORT, u.OUT_FORCE_SHORT, u.OUT_FORCE_SHORT, u.OUT_FORCE_SHORT, u.TIMES_SIGN, u.LENGTH_SHORT,
       u.OUT_FORCE_SHORT, u.TIMES_SIGN, u.LENGTH_SHORT, u.OUT_FORCE_SHORT, u.TIMES_SIGN, u.LENGTH_SHORT});
  // All six components share one row, 7 + 6 x 15 = 97 characters, unlike the readable tables,
  // which split them in two.
  value_row(s, 7, 15, {F(load(1)), F(load(2)), F(load(3)), F(load(4)), F(load(5)), F(load(6))});
  UNIT_TABLE.write(s, "(/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')", {});
  UNIT_TABLE.write(s,
                   "(8X,4X,'DISP X,',A2,2X,4X,'DISP Y,',A2,2X,4X,'DISP Z,',A2,2X,3X,' ROT X,',A3,2X,3X,"
                   "' ROT Y,',A3,2X,3X,' ROT Z,',A3)",
                   {u.LENGTH_SHORT, u.LENGTH_SHORT, u.LENGTH_SHORT, u.RADIANS, u.RADIANS, u.RADIANS});
  value_row(s, 7, 15, {disp(1), disp(2), disp(3), disp(4), disp(5), disp(6)});

  UNIT_TABLE.write(SUMMARY_FILE, kTableLTitle, {});
  origin_tables_3d(SUMMARY_FILE, load, disp);

  UNIT_TABLE.write(RESULTS_PLOT_FILE, "(5X,'* TABLE L *   COMPUTATION ON PILE CAP')", {});
  UNIT_TABLE.write(RESULTS_PLOT_FILE, "('* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')", {});
  plot_row({load(1), load(2), load(3), load(4), load(5), load(6)});
  UNIT_TABLE.write(RESULTS_PLOT_FILE, "('* DISPLACEMENT OF PILE CAP AT ORIGIN *')", {});
  plot_row({disp(1), disp(2), disp(3), disp(4), disp(5), disp(6)});
}

void WRITE_CAP_DEFLECTION_TABLE(const std::vector<CapNodeDeflection>& nodes) {
  // Without nodes neither file gets even a heading. The return also guards the lookups of
  // nodes[largest] and nodes[smallest] below, which need at least one element.
  if (nodes.empty()) return;
  const UnitLabels& u = UNIT_LABELS;
  const int r = RESULTS_FILE;
  UNIT_TABLE.write(r, "(/,/,5X,'* DEFLECTION OF FLEXIBLE PILE CAP AT PLATE NODES *')", {});
  UNIT_TABLE.write(r, "(/,5X,'CAP AXES: X VERTICAL (DEFLECTION POSITIVE DOWNWARDS), Y AND Z IN THE PLANE OF THE CAP')",
                   {});
  UNIT_TABLE.write(r, "(/,8X,'NODE',9X,'COORD. Y,',A2,7X,'COORD. Z,',A2,7X,'VERTICAL,',A2,2X,'ANGLE ROT. Y,',A3,2X,"
                   "'ANGLE ROT. Z,',A3)",
                   {u.OUT_LENGTH_SHORT, u.OUT_LENGTH_SHORT, u.LENGTH_SHORT, u.RADIANS, u.RADIANS});
  // Indices are kept rather than values, so the coordinates of the extreme nodes can be printed
  // afterwards. Both start at the first node.
  std::size_t largest = 0, smallest = 0;
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    const CapNodeDeflection& n = nodes[k];
    WRITE_INT_FIELD(r, 12, static_cast<int>(k + 1));
    WRITE_BLANKS(r, 2);
    for (double v : {L(n.y), L(n.z), n.deflection, n.rotation_y, n.rotation_z}) WRITE_REAL_FIELD(r, 18, 5, v);
    END_REPORT_LINE(r);
    // The comparison is signed and strict: an upward, negative deflection counts as small, and of
    // equal values the first node wins. Deflections 0.2, 0.5, 0.5, 0.1 give indices 1 and 3,
    // printed as nodes 2 and 4 with a difference of 0.4.
    if (n.deflection > nodes[largest].deflection) largest = k;
    if (n.deflection < nodes[smallest].deflection) smallest = k;
  }
  const auto extreme = [&](const char* what, std::size_t k) {
    const CapNodeDeflection& n = nodes[k];
    // The scale factor 1P stays in force for later fields in a Fortran format, so 0P is needed
    // before F10.3; without it the coordinates would print ten times too large.
    UNIT_TABLE.write(r, "(10X,A,' DEFLECTION, ',A2,' =',1PE12.4,'  AT NODE',I6,'   Y =',0PF10.3,'   Z =',F10.3)",
                     {what, u.LENGTH_SHORT, n.deflection, static_cast<int>(k + 1), L(n.y), L(n.z)});
  };
  UNIT_TABLE.write(r, "(/)", {});
  // The trailing blank gives both words 8 characters, since a plain A field takes the length of
  // its text; this keeps the two lines aligned.
  extreme("LARGEST ", largest);
  extreme("SMALLEST", smallest);
  // The 10X lines the equals sign up with the two lines above: 11 + 10 + 2 characters here against
  // 8 + 13 + 2 there.
  UNIT_TABLE.write(r, "(10X,'DIFFERENCE,',10X,A2,' =',1PE12.4)",
                   {u.LENGTH_SHORT, nodes[largest].deflection - nodes[smallest].deflection});

  UNIT_TABLE.write(RESULTS_PLOT_FILE, "('* DEFLECTION OF FLEXIBLE PILE CAP AT PLATE NODES *')", {});
  // The row count comes first, so a reader knows how many rows follow. The rows carry no node
  // number; their order gives it.
  UNIT_TABLE.write(RESULTS_PLOT_FILE, "(I8)", {static_cast<int>(nodes.size())});
  for (const CapNodeDeflection& n : nodes) plot_row({n.y, n.z, n.deflection, n.rotation_y, n.rotation_z});
}

void WRITE_PASSIVE_TABLE_2D(double force, double position) {
  const UnitLabels& u = UNIT_LABELS;
  // A negative PRINT_OPTION drops the readable tables but not the plotting rows further down,
  // which are written in either case.
  if (CASE_CONTROL.PRINT_OPTION >= 0) {
    for (int unit : {RESULTS_FILE, SUMMARY_FILE}) {
      UNIT_TABLE.write(unit, "(/,/,5X,'* PASSIVE RESISTANCE IN PILE CAP *')", {});
      UNIT_TABLE.write(unit, "(/,5X,9X,'HORI. LOAD,',A3,6X,'POSITION,',A3,6X,'EQ. DIAM,',A3)",
                       {u.OUT_FORCE_SHORT, u.OUT_LENGTH_LONG, u.OUT_LENGTH_SHORT});
      WRITE_BLANKS(unit, 10);
      WRITE_REAL_FIELD(unit, 18, 5, F(force));
      WRITE_REAL_FIELD(unit, 18, 5, L(position));
      // The column headed EQ. DIAM is filled from the cap width in the shared cap data, not from
      // an argument, and it does not appear on the plotting file.
      WRITE_REAL_FIELD(unit, 18, 5, L(PILE_CAP_DATA.CAP_WIDTH));
      END_REPORT_LINE(unit);
    }
  }
  UNIT_TABLE.write(RESULTS_PLOT_FILE, "('* PASSIVE RESISTANCE IN PILE CAP *')", {});
  // Blanks stand between the values but not after the last one, so the row is 18 + 5 + 18 = 41
  // characters; plot_row would add five more.
  WRITE_REAL_FIELD(RESULTS_PLOT_FILE, 18, 8, force);
  WRITE_BLANKS(RESULTS_PLOT_FILE, 5);
  WRITE_REAL_FIELD(RESULTS_PLOT_FILE, 18, 8, position);
  END_REPORT_LINE(RESULTS_PLOT_FILE);
}

// Same scheme as in 2-D with the force split into two components, which makes four readable
// columns (5 + 4 x 19 = 81 characters) and three plotted values.
void WRITE_PASSIVE_TABLE_3D(double force_y, double force_z, double position) {
  const UnitLabels& u = UNIT_LABELS;
  if (CASE_CONTROL.PRINT_OPTION >= 0) {
    for (int unit : {RESULTS_FILE, SUMMARY_FILE}) {
      UNIT_TABLE.write(unit, "(/,/,5X,'* PASSIVE RESISTANCE IN PILE CAP *')", {});
      UNIT_TABLE.write(unit, "(/,5X,8X,'HOR. LOAD Y,',A3,4X,'HOR. LOAD Z,',A3,6X,'POSITION,',A3,6X,'EQ. DIAM,',A3)",
                       {u.OUT_FORCE_SHORT, u.OUT_FORCE_SHORT, u.OUT_LENGTH_LONG, u.OUT_LENGTH_SHORT});
      value_row(unit, 5, 19, {F(force_y), F(force_z), L(position), L(PILE_CAP_DATA.CAP_WIDTH)});
    }
  }
  UNIT_TABLE.write(RESULTS_PLOT_FILE, "('* PASSIVE RESISTANCE IN PILE CAP *')", {});
  WRITE_REAL_FIELD(RESULTS_PLOT_FILE, 18, 8, force_y);
  WRITE_BLANKS(RESULTS_PLOT_FILE, 5);
  WRITE_REAL_FIELD(RESULTS_PLOT_FILE, 18, 8, force_z);
  WRITE_BLANKS(RESULTS_PLOT_FILE, 5);
  WRITE_REAL_FIELD(RESULTS_PLOT_FILE, 18, 8, position);
  END_REPORT_LINE(RESULTS_PLOT_FILE);
}

// Does not test PRINT_OPTION itself, unlike the passive tables, so the caller decides whether the
// title appears.
void WRITE_TABLE_M_TITLE(int analysis_type) {
  write_to({RESULTS_FILE, SUMMARY_FILE}, "(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
  // Only the 3-D analysis titles this table on the scratch unit, in keeping with TABLE L, whose
  // title goes there from the 3-D writer alone.
  if (analysis_type == 3)
    UNIT_TABLE.write(CASE_SUMMARY_SCRATCH, "(/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')", {});
}

}  // namespace torva
