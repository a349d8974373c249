/*
 * Reads the plate model file record by record into a PlateModel, echoing what it accepts and
 * refusing values out of range. READ_PLATE_MODEL runs the block readers in file order, and each
 * depends on the ones before: the control counts size the tables and set how many records follow,
 * and the mesh supplies the labels that later echoes print. A shared Reading carries the reader
 * and the caller's status and detail; a helper that fails fills both and returns false, which
 * stops the chain. Once all blocks are in, prepare_plate_model completes the model.
 */
#include "plate/plate_model_reader.h"

#include <cmath>
#include <span>
#include <vector>

#include "plate/plate_checks.h"
#include "plate/plate_files.h"
#include "torva/run_status.h"

namespace torva::plate {

namespace {

using LI = ListItem;

// The reading state: the reader, the status and its detail.
struct Reading {
  // References to the caller's objects, so a failure recorded here is at once the caller's status
  // and detail; a Reading must not outlive them.
  RecordReader& r;
  int& status;
  std::string& detail;

  bool read(std::initializer_list<ListItem> items) {
    return read(std::span<const ListItem>(items.begin(), items.size()));
  }
  // Reads one list record into the variables bound in `items`. On failure the reader's own message
  // becomes the detail, so callers need only return false.
  bool read(std::span<const ListItem> items) {
    if (r.read_list(items)) return true;
    status = STATUS_PLATE_MODEL_MALFORMED;
    detail = r.error().message();
    return false;
  }
  // A value outside its range, on the record just read.
  bool refuse(const std::string& record, const std::string& what) {
    // Always returns false, so a failed check can record its reason and leave the calling reader
    // in one return statement.
    status = STATUS_PLATE_MODEL_RANGE;
    detail = r.display_name() + ", line " + std::to_string(r.line()) + ", " + record + ": " + what;
    return false;
  }
  // Both limits are inclusive: a count checked from 0 to MAX_PLATE_ENTRIES may be 0 or exactly the
  // capacity.
  bool in_range(const std::string& record, const char* name, int value, int low, int high) {
    if (value >= low && value <= high) return true;
    return refuse(record, std::string(name) + " " + std::to_string(value) + " is outside " + std::to_string(low) +
                              " to " + std::to_string(high));
  }
};

// The model lines not read yet, after a failed check, on the echo.
void card_listing(RecordReader& r) {
  // Uses up the rest of the input, so nothing can be read from the model afterwards; call it only
  // when the analysis is being given up.
  plate_write(PLATE_ECHO_UNIT, "(/,/,' NOW FOLLOWING A LISTING OF POST-DISASTER DATA CARDS',/)", {});
  std::string line;
  while (!r.at_end() && r.read_text(80, line)) plate_write(PLATE_ECHO_UNIT, "(5X,A80)", {line});
}

// Reads the control and time-stepping records and echoes them before any check, so that a refused
// model still shows the numbers it was refused for.
bool read_control(Reading& in, PlateModel& m) {
  PlateControl& c = m.c;
  if (!in.read({LI::integer(c.NPOIN), LI::integer(c.NELEM), LI::integer(c.NMATS), LI::integer(c.NNODE),
                LI::integer(c.NGAUS), LI::integer(c.NVFIX), LI::integer(c.NNLOD), LI::integer(c.NNSTI),
                LI::integer(c.NDLOD), LI::integer(c.NDSTI), LI::integer(c.NCLOD), LI::integer(c.NCSTI),
                LI::integer(c.NEDLOD), LI::integer(c.NEDSTI), LI::integer(c.NCTSTI), LI::integer(c.PILE_SWITCH)}))
    return false;
  // Kept now because the next read, and the listing after a failed CHECK1, both move the reader's
  // line on, while that message must name the control record.
  const int control_line = in.r.line();
  if (!in.read({LI::real(c.DT), LI::real(c.TINI), LI::real(c.TEND), LI::real(c.DTMIN), LI::integer(c.MAXITER),
                LI::real(c.TOLERANCE_READ)}))
    return false;
  // Derived, not read: 24, 48 or 54 freedoms for 4, 8 or 9 nodes. The echo below prints it, so it
  // is set before NNODE itself has been checked.
  c.NEVAB = NDOFN * c.NNODE;
  plate_write(PLATE_ECHO_UNIT,
              "(/,/,' NPOIN =',I4,4X,' NELEM =',I4,4X,' NVFIX =',I4,4X,' NCASE =',I4,4X,' NTYPE =',I4,4X,"
              "' NNODE =',I4,4X,' NDOFN =',I4,/,/,' NMATS =',I4,4X,' NPROP =',I4,4X,' NGAUS =',I4,4X,"
              "' NDIME =',I4,4X,' NSTRE =',I4,4X,' NEVAB =',I4)",
              {c.NPOIN, c.NELEM, c.NVFIX, c.NCASE, c.NTYPE, c.NNODE, NDOFN, c.NMATS, c.NPROP, c.NGAUS, c.NDIME, NSTRE,
               c.NEVAB});
  plate_write(PLATE_ECHO_UNIT,
              "(/,' NNLOD =',I4,4X,' NNSTI =',I4,4X,' NDLOD =',I4,4X,' NDSTI =',I4,4X,' NCLOD =',I4,4X,"
              "' NCSTI =',I4,' NCTSTI =',I4)",
              {c.NNLOD, c.NNSTI, c.NDLOD, c.NDSTI, c.NCLOD, c.NCSTI, c.NCTSTI});
  plate_write(PLATE_ECHO_UNIT,
              "(/,'    DT =',F10.4,4X,'  TINI =',F10.4,4X,' TEND  =',F10.4,4X,' DTMIN =',F10.4,4X,' MAXITER =',I5)",
              {c.DT, c.TINI, c.TEND, c.DTMIN, c.MAXITER});
  // These diagnoses go to the echo, so the detail only points there. The capacity checks further
  // down use refuse instead and give the reason in the detail itself.
  if (!CHECK1(c)) {
    card_listing(in.r);
    in.status = STATUS_PLATE_MODEL_RANGE;
    in.detail = in.r.display_name() + ", line " + std::to_string(control_line) +
                ", control record: the control numbers fail their checks (the echo lists the diagnoses)";
    return false;
  }
  // Capacities, and what the element library and the stepping need.
  const std::string control = "control record";
  const std::string stepping = "time-stepping record";
  if (!in.in_range(control, "NPOIN", c.NPOIN, 1, MAX_PLATE_NODES) ||
      !in.in_range(control, "NELEM", c.NELEM, 1, MAX_PLATE_ELEMENTS))
    return false;
  // The element tables and shape functions exist for these three node counts only, and the mesh
  // reader's nine-entry node array relies on this limit.
  if (c.NNODE != 4 && c.NNODE != 8 && c.NNODE != 9)
    return in.refuse(control, "NNODE " + std::to_string(c.NNODE) + " is not 4, 8 or 9 (the elements built)");
  // names and counts pair up by position, and the loop below runs over nine of them: a new family
  // needs an entry in both arrays and a larger limit.
  const char* names[] = {"NNLOD", "NNSTI", "NDLOD", "NDSTI", "NCLOD", "NCSTI", "edge loads", "edge stiffnesses",
                         "NCTSTI"};
  const int counts[] = {c.NNLOD, c.NNSTI, c.NDLOD, c.NDSTI, c.NCLOD, c.NCSTI, c.NEDLOD, c.NEDSTI, c.NCTSTI};
  for (int k = 0; k < 9; ++k)
    if (!in.in_range(control, names[k], counts[k], 0, MAX_PLATE_ENTRIES)) return false;
  // The comparisons are written as !(a > b) so that a value that is not a number is refused too; a
  // plain a <= b would let it through.
  if (!(c.DT > 0.0)) return in.refuse(stepping, "the time step DT must be above 0");
  // TEND equal to TINI is allowed: plate_load_factor then returns 1, the full load.
  if (!(c.TEND >= c.TINI)) return in.refuse(stepping, "TEND must not be below TINI");
  if (!(c.DTMIN > 0.0)) return in.refuse(stepping, "the minimum time step DTMIN must be above 0");
  return in.in_range(stepping, "MAXITER", c.MAXITER, 0, 1000);
}

bool read_mesh(Reading& in, PlateModel& m) {
  const PlateControl& c = m.c;
  // The tables are sized only here, after read_control has held NELEM, NPOIN and NNODE to their
  // limits, so a wild count cannot cause a huge allocation.
  m.lnods.resize(c.NELEM * c.NNODE, 0);
  m.material.resize(c.NELEM, 0);
  m.element_label.resize(c.NELEM, 0);
  m.x.resize(c.NPOIN, 0.0);
  m.y.resize(c.NPOIN, 0.0);
  m.node_label.resize(c.NPOIN, 0);
  // Each node starts with its own number as label, which stands for a node that gets no record of
  // its own below.
  for (int n = 1; n <= c.NPOIN; ++n) m.node_label(n) = n;
  plate_write(PLATE_ECHO_UNIT, "(/,/,' ELEMENT',3X,'PROPERTY',6X,'NODE NUMBERS')", {});
  for (int k = 1; k <= c.NELEM; ++k) {
    // e, the number read, and not k decides where the record is stored, so element records may
    // come in any order; k only names the record in messages.
    int e = 0, label = 0, mat = 0;
    std::array<int, 9> nodes{};
    // The record length depends on the element type, so the list is built at run time: an 8-node
    // element has 3 + 8 = 11 items. `nodes` has a fixed size, so the items bound to its entries
    // stay valid while the list grows.
    std::vector<ListItem> items = {LI::integer(e), LI::integer(label), LI::integer(mat)};
    for (int i = 0; i < c.NNODE; ++i) items.push_back(LI::integer(nodes[static_cast<std::size_t>(i)]));
    if (!in.read(items)) return false;
    const std::string record = "element record " + std::to_string(k);
    // The range checks come before any table is written, since e and the node numbers serve as
    // indices from here on.
    if (!in.in_range(record, "element number", e, 1, c.NELEM)) return false;
    for (int i = 0; i < c.NNODE; ++i)
      if (!in.in_range(record, "node number", nodes[static_cast<std::size_t>(i)], 1, c.NPOIN)) return false;
    m.element_label(e) = label;
    m.material(e) = mat;
    // With NNODE = 4, element 3 fills lnods entries 9 to 12, the layout that node_of reads back.
    for (int i = 0; i < c.NNODE; ++i) m.lnods((e - 1) * c.NNODE + i + 1) = nodes[static_cast<std::size_t>(i)];
    std::vector<ff::Item> echo = {label, mat};
    for (int i = 0; i < c.NNODE; ++i) echo.emplace_back(nodes[static_cast<std::size_t>(i)]);
    plate_write(PLATE_ECHO_UNIT, "(12I8)", echo);
  }
  // Nodes, in any order, up to the record of node NPOIN.
  for (int k = 1;; ++k) {
    int n = 0, label = 0;
    double x = 0.0, y = 0.0;
    if (!in.read({LI::integer(n), LI::integer(label), LI::real(x), LI::real(y)})) return false;
    if (!in.in_range("node record " + std::to_string(k), "node number", n, 1, c.NPOIN)) return false;
    m.node_label(n) = label;
    m.x(n) = x;
    m.y(n) = y;
    // The record of node NPOIN closes the block whatever came before it, so it has to be the last
    // one: a node record after it would be taken for the start of the next block. If it never
    // comes, reading goes on until a record fails.
    if (n == c.NPOIN) break;
  }
  plate_write(PLATE_ECHO_UNIT, "(/,/,'   NODAL POINT COORDINATES')", {});
  plate_write(PLATE_ECHO_UNIT, "('     NODE',10X,'X',12X,'Y')", {});
  // Printed in node order after the whole block is in, not in the order of the records.
  for (int n = 1; n <= c.NPOIN; ++n) plate_write(PLATE_ECHO_UNIT, "(1X,I8,3F13.4)", {m.node_label(n), m.x(n), m.y(n)});
  return true;
}

bool read_restraints(Reading& in, PlateModel& m) {
  plate_write(PLATE_ECHO_UNIT, "(/,/,' RESTRAINED NODES')", {});
  plate_write(PLATE_ECHO_UNIT, "('    NODF',1X,' CODF ',6X,'FIXED VALUES')", {});
  for (int k = 1; k <= m.c.NVFIX; ++k) {
    PlateRestraint r;
    auto& c = r.code;
    auto& v = r.value;
    if (!in.read({LI::integer(r.node), LI::integer(c[0]), LI::integer(c[1]), LI::integer(c[2]), LI::integer(c[3]),
                  LI::integer(c[4]), LI::integer(c[5]), LI::real(v[0]), LI::real(v[1]), LI::real(v[2]), LI::real(v[3]),
                  LI::real(v[4]), LI::real(v[5])}))
      return false;
    // One code per freedom, in the order UX, UY, UZ, ROTX, ROTY, ROTZ; the six values that follow
    // use the same order.
    for (int code : c)
      if (!in.in_range("restraint record " + std::to_string(k), "fixity code", code, 0, 2)) return false;
    // A number outside 1 to NPOIN has no entry in node_label, so the echo then prints it as read
    // instead of indexing past the table.
    const int label = r.node >= 1 && r.node <= m.c.NPOIN ? m.node_label(r.node) : r.node;
    plate_write(PLATE_ECHO_UNIT, "(1X,I7,2X,6I1,6E13.5)",
                {label, c[0], c[1], c[2], c[3], c[4], c[5], v[0], v[1], v[2], v[3], v[4], v[5]});
    m.restraints.push_back(r);
  }
  return true;
}

bool read_materials(Reading& in, PlateModel& m) {
  // Resizing gives every entry a Young's modulus of 0, which the check after the loop takes as the
  // mark of a material without a record.
  m.props.resize(m.c.NMATS);
  plate_write(PLATE_ECHO_UNIT, "(/,/,'  MATERIAL PROPERTIES')", {});
  plate_write(PLATE_ECHO_UNIT, "('  NUMBER',7X,'YOUNG MODULUS POISSON RATIO','   THICKNESS   ')", {});
  for (int k = 1; k <= m.c.NMATS; ++k) {
    int number = 0;
    PlateMaterial p;
    if (!in.read({LI::integer(number), LI::real(p.young), LI::real(p.poisson), LI::real(p.thickness)})) return false;
    const std::string record = "material record " + std::to_string(k);
    if (!in.in_range(record, "material number", number, 1, m.c.NMATS)) return false;
    if (!(p.young > 0.0)) return in.refuse(record, "Young's modulus must be above 0");
    // The bounds are open because the rigidities divide by 1 - nu^2 and 1 + nu, which are 0 at -1;
    // 0.5 is the incompressible limit.
    if (!(p.poisson > -1.0 && p.poisson < 0.5))
      return in.refuse(record, "Poisson's ratio must lie above -1 and below 0.5");
    if (!(p.thickness > 0.0)) return in.refuse(record, "the thickness must be above 0");
    plate_write(PLATE_ECHO_UNIT, "(1X,I5,7X,5E14.6)", {number, p.young, p.poisson, p.thickness});
    m.props(number) = p;
  }
  // A material number given twice leaves another without properties.
  for (int k = 1; k <= m.c.NMATS; ++k)
    if (!(m.props(k).young > 0.0))
      return in.refuse("material records", "material " + std::to_string(k) + " has no record");
  return true;
}

// Both arguments are complete format strings, passed on as the format with no items, so they need
// their own brackets and quotes.
void headings(const char* title, const char* columns) {
  plate_write(PLATE_ECHO_UNIT, title, {});
  plate_write(PLATE_ECHO_UNIT, columns, {});
}

// A family of entries with a number (node or element) and six values.
template <typename Entry>
bool read_numbered(Reading& in, int count, const char* record, const char* title, const char* columns,
                   const char* number_name, int high, const PlateTable<int>& labels, std::vector<Entry>& out) {
  // An empty family has no records in the file and prints no heading, so the next family's records
  // follow directly.
  if (count <= 0) return true;
  headings(title, columns);
  for (int k = 1; k <= count; ++k) {
    int number = 0;
    auto v = std::array<double, 6>{};
    if (!in.read({LI::integer(number), LI::real(v[0]), LI::real(v[1]), LI::real(v[2]), LI::real(v[3]), LI::real(v[4]),
                  LI::real(v[5])}))
      return false;
    // `high` must not exceed the size of `labels`, because the echo below looks up labels(number)
    // on the strength of this check.
    if (!in.in_range(std::string(record) + " " + std::to_string(k), number_name, number, 1, high)) return false;
    plate_write(PLATE_ECHO_UNIT, "(1X,I7,2X,6E13.5)", {labels(number), v[0], v[1], v[2], v[3], v[4], v[5]});
    // The braces fill Entry member by member, so it must be an aggregate of an int followed by six
    // doubles, as NodeEntry and ElementEntry are.
    out.push_back({number, v});
  }
  return true;
}

// Concentrated loads and stiffnesses (x, y and six values) and pile points (x, y).
bool read_points(Reading& in, int count, bool values, const char* title, const char* columns,
                 std::vector<PointEntry>& out) {
  if (count <= 0) return true;
  headings(title, columns);
  for (int k = 1; k <= count; ++k) {
    PointEntry p;
    auto& v = p.value;
    // `values` selects the record length: eight numbers for loads and stiffnesses, two for pile
    // points, whose six values stay 0.
    const bool ok = values ? in.read({LI::real(p.x), LI::real(p.y), LI::real(v[0]), LI::real(v[1]), LI::real(v[2]),
                                      LI::real(v[3]), LI::real(v[4]), LI::real(v[5])})
                           : in.read({LI::real(p.x), LI::real(p.y)});
    if (!ok) return false;
    if (values)
      plate_write(PLATE_ECHO_UNIT, "(1X,2F10.4,2X,6E13.5)", {p.x, p.y, v[0], v[1], v[2], v[3], v[4], v[5]});
    else
      plate_write(PLATE_ECHO_UNIT, "(1X,2F10.4,2X,6E13.5)", {p.x, p.y});
    // Only what the record holds is filled: element, xi and eta are still 0 here, so the entry is
    // not yet tied to the mesh.
    out.push_back(p);
  }
  return true;
}

// Three values are read whatever the element type, so records for 4-node elements carry a midside
// value too.
bool read_edges(Reading& in, int count, const char* record, const char* title, int nelem, std::vector<EdgeEntry>& out) {
  if (count <= 0) return true;
  headings(title, "('   ELEM    SIDE    DOF  ',6X,'     VALUES')");
  for (int k = 1; k <= count; ++k) {
    EdgeEntry e;
    auto& v = e.value;
    if (!in.read({LI::integer(e.element), LI::integer(e.side), LI::integer(e.dof), LI::real(v[0]), LI::real(v[1]),
                  LI::real(v[2])}))
      return false;
    const std::string name = std::string(record) + " " + std::to_string(k);
    // side and dof count from 1 and become array offsets later (BUILD_LOAD_VECTORS uses dof - 1),
    // so a 0 or a 7 would reach a neighbouring freedom's entry.
    if (!in.in_range(name, "element number", e.element, 1, nelem) || !in.in_range(name, "side", e.side, 1, 4) ||
        !in.in_range(name, "freedom", e.dof, 1, 6))
      return false;
    plate_write(PLATE_ECHO_UNIT, "(3I8,2X,6E13.5)", {e.element, e.side, e.dof, v[0], v[1], v[2]});
    out.push_back(e);
  }
  return true;
}

bool read_families(Reading& in, PlateModel& m) {
  const PlateControl& c = m.c;
  const char* node_columns = "('    NODE,',6X,'     VALUES')";
  const char* element_columns = "('  ELEMENT',6X,'     VALUES')";
  const char* point_columns = "('     X        Y ',6X,'     VALUES')";
  // The order of these calls is the order of the families in the file, and && stops at the first
  // failure. Reordering them would read one family's records as another's.
  return read_numbered(in, c.NNLOD, "nodal load", "(/,/,' NODAL LOADS')", node_columns, "node number", c.NPOIN,
                       m.node_label, m.nodal_loads) &&
         read_numbered(in, c.NNSTI, "nodal stiffness", "(/,/,' NODAL STIFFNESSES')", node_columns, "node number",
                       c.NPOIN, m.node_label, m.nodal_springs) &&
         read_numbered(in, c.NDLOD, "distributed load", "(/,/,' DISTRIBUTED LOADS')", element_columns, "element number",
                       c.NELEM, m.element_label, m.dist_loads) &&
         read_numbered(in, c.NDSTI, "distributed stiffness", "(/,/,' DISTRIBUTED STIFFNESSES')", element_columns,
                       "element number", c.NELEM, m.element_label, m.dist_springs) &&
         read_points(in, c.NCLOD, true, "(/,/,' CONCENTRATED LOADS')", point_columns, m.conc_loads) &&
         read_points(in, c.NCSTI, true, "(/,/,' CONCENTRATED STIFFNESSES')", point_columns, m.conc_springs) &&
         read_edges(in, c.NEDLOD, "edge load", "(/,/,' EDGE LOADS')", c.NELEM, m.edge_loads) &&
         read_edges(in, c.NEDSTI, "edge stiffness", "(/,/,' EDGE STIFFNESS')", c.NELEM, m.edge_springs) &&
         read_points(in, c.NCTSTI, false, "(/,/,' CONCENTRATED TOTAL STIFFNESSES')", "('       X          Y ')",
                     m.pile_points);
}

}  // namespace

// Fills m from the reader. A failed block leaves m partly filled, so the caller must look at
// status before using it; the function itself sets no status when all goes well.
void READ_PLATE_MODEL(RecordReader& r, PlateModel& m, int& status, std::string& detail) {
  // Drops the previous model first: the restraint and load lists grow by push_back, so old entries
  // would otherwise stay in front of the new ones.
  m.clear();
  Reading in{r, status, detail};
  if (!r.read_text(72, m.title)) {
    status = STATUS_PLATE_MODEL_MALFORMED;
    detail = r.display_name() + ": the file is empty (no title record)";
    return;
  }
  plate_write(PLATE_ECHO_UNIT, "(A72)", {m.title});
  if (!read_control(in, m) || !read_mesh(in, m) || !read_restraints(in, m) || !read_materials(in, m) ||
      !read_families(in, m))
    return;
  // Runs only on a completely read model. A failed mesh check is handled like a failed CHECK1,
  // with the unread lines listed, and the file name is put before its detail; other statuses pass
  // through as set.
  prepare_plate_model(m, status, detail);
  if (status == STATUS_PLATE_MESH_CHECK) {
    card_listing(r);
    detail = r.display_name() + ": " + detail;
  }
}

}  // namespace torva::plate
