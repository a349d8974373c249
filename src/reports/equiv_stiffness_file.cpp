#include "reports/equiv_stiffness_file.h"

#include <algorithm>
#include <string>

#include "core/record_reader.h"
#include "core/unit_table.h"
#include "model/files.h"
#include "model/input_model.h"
#include "model/line_writers.h"
#include "model/pile_tables.h"
#include "model/pile_vectors.h"
#include "model/result_records.h"
#include "model/state.h"
#include "torva/run_status.h"

namespace torva {

namespace {

// The columns of a node record: 6 blanks, the distance (16), the moduli (17 each).
constexpr int kDistanceFrom = 7, kDistanceWidth = 16;
constexpr int kModulusFrom = kDistanceFrom + kDistanceWidth, kModulusWidth = 17;
constexpr int kTopWidth = 17;

// The pile-group sections of every pile group; `planes` moduli per node (1 or
// 2), h from TOP(3) in 2-D and from node row 0 of column 1 in 3-D.
void write_pile_sections(int top_values, int planes) {
  const EqvStiffnessComputed& e = EQV_STIFFNESS_COMPUTED;
  const int u = EQUIV_STIFFNESS_FILE;
  for (int g = 1; g <= PILE_GROUP_TABLE.NPILES; ++g) {
    const int n = PILE_PROPERTY_SETS.NUM_INCREMENTS(PILE_GROUP_TABLE.GROUP_PROP(g));
    UNIT_TABLE.write(u, "('* PILE GROUP *',I6)", {g});
    UNIT_TABLE.write(u, "(7X,'* PILE TOP EQUIVALENT STIFFNESSES')", {});
    for (int k = 1; k <= top_values; ++k) WRITE_REAL_FIELD(u, kTopWidth, 8, e.TOP(k, g));
    END_REPORT_LINE(u);
    UNIT_TABLE.write(u, "(7X,'* EQUIVALENT STIFFNESSES ALONG PILE')", {});
    WRITE_BLANKS(u, 6);
    WRITE_REAL_FIELD(u, kDistanceWidth, 8, planes == 1 ? e.TOP(3, g) : e.node(1, 0, g));
    END_REPORT_LINE(u);
    for (int k = 0; k <= n; ++k) {
      WRITE_BLANKS(u, 6);
      WRITE_REAL_FIELD(u, kDistanceWidth, 8, e.node(1, 4 + k, g));
      for (int c = 0; c < planes; ++c) WRITE_REAL_FIELD(u, kModulusWidth, 8, e.node(2 + c, 4 + k, g));
      END_REPORT_LINE(u);
    }
  }
}

// Reads the records of the file one by one; the first fault (an end of file
// or a malformed number) is kept with its line and item.
class SpringReader {
 public:
  explicit SpringReader(RecordReader* in) : in_(in) {}
  bool ok() const { return fault_.empty(); }
  const std::string& fault() const { return fault_; }

  void skip(int records, const char* what) {
    std::string line;
    for (int k = 0; k < records && ok(); ++k) next(line, what);
  }
  // The next record, or false (with the fault) at the end of the file.
  bool next(std::string& line, const std::string& what) {
    if (!ok()) return false;
    if (in_ == nullptr || !in_->read_text(256, line)) {
      fault_ = "the file ends before " + what;
      return false;
    }
    return true;
  }
  // The number in columns from .. from + width - 1 of the record.
  bool number(const std::string& line, int from, int width, double& value, const std::string& what) {
    if (!ok()) return false;
    const std::string field = line.substr(std::min<std::size_t>(line.size(), from - 1), width);
    RecordReader one(name(), field);
    if (field.find_first_not_of(' ') == std::string::npos || !one.read_list({ListItem::real(value)})) {
      fault_ = "line " + std::to_string(in_->line()) + ", " + what + ": '" + field + "' is not a number";
      return false;
    }
    return true;
  }
  std::string name() const { return in_ != nullptr ? in_->display_name() : std::string(); }

 private:
  RecordReader* in_;
  std::string fault_;
};

// The springs of pile group g, whose section starts at the next record.
void read_pile_section(SpringReader& r, int g, bool three_d) {
  EqvStiffnessStored& s = EQV_STIFFNESS_STORED;
  const std::string group = "pile group " + std::to_string(g);
  r.skip(2, ("the section of " + group).c_str());
  std::string line;
  if (!r.next(line, "the pile-top springs of " + group)) return;
  double top[3] = {0.0, 0.0, 0.0};
  for (int k = 0; k < (three_d ? 3 : 2); ++k)
    r.number(line, 1 + k * kTopWidth, kTopWidth, top[k], group + ", pile-top value " + std::to_string(k + 1));
  double h = 0.0;
  r.skip(1, ("the along-pile springs of " + group).c_str());
  if (r.next(line, "the increment length of " + group)) r.number(line, 7, kDistanceWidth, h, group + ", h");
  // The springs of nodes 1 .. n + 1, within the rows of the table.
  const int n = std::clamp(PILE_PROPERTY_SETS.NUM_INCREMENTS(PILE_GROUP_TABLE.GROUP_PROP(g)), 0, SOLVER_GRID_SLOTS - 7);
  for (int j = 1; j <= n + 1 && r.ok(); ++j) {
    const std::string node = group + ", node " + std::to_string(j);
    if (!r.next(line, "the spring of " + node)) return;
    double modulus = 0.0, other = 0.0;
    r.number(line, kModulusFrom, kModulusWidth, modulus, node);
    if (three_d && r.number(line, kModulusFrom + kModulusWidth, kModulusWidth, other, node + ", second plane"))
      modulus = std::max(modulus, other);
    s.SPRING(j, g) = modulus * ((j == 1 || j == n + 1) ? h * 0.5 : h);
  }
  if (!r.ok()) return;
  s.AXIAL_FORCE(g) = top[0];
  s.AXIAL_SPRING(g) = top[1];
  if (three_d) s.TORSION_SPRING(g) = top[2];
}

}  // namespace

void WRITE_ORIGIN_MATRIX(int unit, int nd, const Mat6& k) {
  UNIT_TABLE.write(unit, "(5X,'* EQV. STIFFNESS MATRIX AT ORIGIN *')", {});
  for (int i = 1; i <= nd; ++i) {
    WRITE_BLANKS(unit, 5);
    for (int j = 1; j <= nd; ++j) WRITE_REAL_FIELD(unit, 19, 5, k(i, j));
    END_REPORT_LINE(unit);
  }
}

void WRITE_EQV_STIFFNESS_2D() { write_pile_sections(2, 1); }
void WRITE_EQV_STIFFNESS_3D() { write_pile_sections(3, 2); }

void READ_EQV_STIFFNESS(int& status) {
  const bool three_d = GENERAL_OPTIONS.ANALYSIS_TYPE == 3;
  SpringReader r(UNIT_TABLE.reader(EQUIV_STIFFNESS_FILE));
  r.skip(2 + (three_d ? 6 : 3), "the stiffness matrix at the origin");
  for (int g = 1; g <= PILE_GROUP_TABLE.NPILES && r.ok(); ++g) read_pile_section(r, g, three_d);
  if (r.ok()) return;
  status = STATUS_EQV_STIFFNESS_FILE_UNREADABLE;
  RUN_ERROR_DETAIL.text = "Names.dat, record " + std::to_string(names_record_of_unit(EQUIV_STIFFNESS_FILE)) + " (" +
                          r.name() + "): " + r.fault();
}

}  // namespace torva
