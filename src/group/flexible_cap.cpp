#include "group/flexible_cap.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "core/fortran_format.h"
#include "core/output_file.h"
#include "core/parallel_items.h"
#include "core/pile_messages.h"
#include "core/unit_table.h"
#include "group/cap_stiffness.h"
#include "group/cap_tables.h"
#include "group/solution_records.h"
#include "group/step_retry.h"
#include "group/pile_reactions.h"
#include "group/pile_transforms.h"
#include "model/case_control.h"
#include "model/files.h"
#include "model/host_protocol.h"
#include "model/input_model.h"
#include "model/input_model_loads.h"
#include "model/pile_tables.h"
#include "model/small_algebra.h"
#include "model/solution_control.h"
#include "model/state.h"
#include "model/thread_control.h"
#include "plate/plate_analysis.h"
#include "plate/plate_elements.h"
#include "reports/result_tables.h"
#include "torva/run_status.h"

namespace torva {

namespace {

using Six = std::array<double, 6>;

// The first or the minimum load increment as the plate model files give it.
// The plate steps its load from 0 to 1: any first increment above 1 is one
// step to the end, any minimum above 1 lets no step be halved. The keyword
// form and the plate's echo print both in F10.4, which holds at most
// 99999.9999: a larger value is written as 99999, which means to the plate
// what it means.
double plate_increment(double increment) { return std::min(increment, 99999.0); }

// A record of the model text through an edit-descriptor format.
void put(std::string& text, std::string_view fmt, std::initializer_list<ff::Item> items) {
  text += ff::format(fmt, items).text;
  text += '\n';
}

void put(std::string& text, std::string_view fmt, const std::vector<ff::Item>& items) {
  text += ff::format(fmt, std::span<const ff::Item>(items.data(), items.size())).text;
  text += '\n';
}

// The generated cap: a grid of nx by ny 8-node elements over the cap's
// length L (along Y) and width W (along Z), its first corner at (Y0, Z0) =
// (offset along the length - L / 2, W / 2 - offset along the width); W is
// the width as read (the echo widens CAP_WIDTH of a 3-D cap to its diagonal
// for the passive resistance, which is no size of the plate). Y grows and Z
// falls through the grid. Nodes run in rows: a corner row of 2 nx + 1
// nodes, then (except after the last) a midside row of nx + 1 nodes.
struct CapGrid {
  int nx = 0, ny = 0;
  double y0 = 0.0, z0 = 0.0, dy = 0.0, dz = 0.0;

  CapGrid() {
    const FlexCapInput& f = FLEX_CAP_INPUT;
    const PileCapData& c = PILE_CAP_DATA;
    nx = f.FLEX_CAP_NX;
    ny = f.FLEX_CAP_NY;
    dy = c.CAP_LENGTH / nx;
    dz = c.CAP_WIDTH_READ / ny;
    y0 = f.FLEX_CAP_X_OFFSET - 0.5 * c.CAP_LENGTH;
    z0 = 0.5 * c.CAP_WIDTH_READ - f.FLEX_CAP_Y_OFFSET;
  }
  int nodes() const { return (ny + 1) * (2 * nx + 1) + ny * (nx + 1); }
  int elements() const { return nx * ny; }
  // Node n's (Y, Z).
  void node(int n, double& y, double& z) const {
    const int band = 3 * nx + 2;
    const int r = (n - 1) / band;
    const int k = (n - 1) % band;
    if (k <= 2 * nx) {
      y = y0 + k * dy * 0.5;
      z = z0 - r * dz;
    } else {
      y = y0 + (k - 2 * nx - 1) * dy;
      z = z0 - r * dz - 0.5 * dz;
    }
  }
  // The eight nodes of element (i, j): the corners counter-clockwise in the
  // plate's axes, then the midside nodes of sides 1-2, 2-3, 3-4, 4-1.
  std::array<int, 8> element(int i, int j) const {
    const int e1 = (j - 1) * (3 * nx + 2) + 2 * i - 1;
    const int e2 = e1 + 3 * nx + 2;
    const int e3 = (j - 1) * (3 * nx + 2) + 2 * nx + 1 + i;
    return {e1, e1 + 2, e2 + 2, e2, e1 + 1, e3 + 1, e2 + 1, e3};
  }
};

// A load of the cap model: its point (Y, Z) on the cap and its values in cap
// freedoms (forces along X, Y, Z, moments about X, Y, Z).
struct CapPointLoad {
  double y = 0.0, z = 0.0;
  Six value{};
};

// The load at the cap origin, and a moment about the vertical axis as eight
// tangential forces on a circle about the origin whose moments about X add
// up to that moment. The circle's radius is the smallest of the cap's length,
// width and thickness, but no more than the distance from the origin to the
// nearest edge of the cap: a thick cap would otherwise put the forces off the
// plate, and a valid input would fail.
std::vector<CapPointLoad> cap_loads(const Vec6& p) {
  std::vector<CapPointLoad> loads;
  loads.push_back({0.0, 0.0, {p(1), p(2), p(3), 0.0, p(5), p(6)}});
  const double torque = p(4);
  if (std::fabs(torque) > 1.0e-10) {
    const PileCapData& c = PILE_CAP_DATA;
    const CapGrid g;
    const double edge = std::min({-g.y0, g.y0 + c.CAP_LENGTH, g.z0, c.CAP_WIDTH_READ - g.z0});
    double d = std::min({c.CAP_LENGTH, c.CAP_WIDTH_READ, c.CAP_THICKNESS});
    if (edge > 0.0 && d > edge) d = edge;
    // A force (0, FY, FZ) at (Y, Z) has the moment Y FZ - Z FY about X: each
    // of the eight carries d f.
    const double f = torque / (8.0 * d);
    const double r2 = 0.7071067811865476;
    const double d2 = r2 * d, f2 = r2 * f;
    loads.push_back({d, 0.0, {0.0, 0.0, f, 0.0, 0.0, 0.0}});
    loads.push_back({0.0, d, {0.0, -f, 0.0, 0.0, 0.0, 0.0}});
    loads.push_back({-d, 0.0, {0.0, 0.0, -f, 0.0, 0.0, 0.0}});
    loads.push_back({0.0, -d, {0.0, f, 0.0, 0.0, 0.0, 0.0}});
    loads.push_back({d2, d2, {0.0, -f2, f2, 0.0, 0.0, 0.0}});
    loads.push_back({-d2, d2, {0.0, -f2, -f2, 0.0, 0.0, 0.0}});
    loads.push_back({-d2, -d2, {0.0, f2, -f2, 0.0, 0.0, 0.0}});
    loads.push_back({d2, -d2, {0.0, f2, f2, 0.0, 0.0, 0.0}});
  }
  return loads;
}

// The nine values of pile group i's point in the keyword form: its head
// position, the direction cosines of its axis (0 below 1.0E-10), 0 and
// three fixity flags (1 unless the head is pinned).
std::array<double, 9> pile_point_values(int i) {
  const PileGroupTable& t = PILE_GROUP_TABLE;
  double a = std::fabs(std::cos(t.GROUP_ALPHA(i)));
  double b = std::fabs(std::cos(t.GROUP_BETA(i)));
  const double tiny = sp(1.0e-10f);
  if (a < tiny) a = 0.0;
  if (b < tiny) b = 0.0;
  const double s = GROUP_HEAD_CONNECTION.CONNECTY(i) != 1 ? 1.0 : 0.0;
  return {t.GROUP_X(i), t.GROUP_Y(i), t.GROUP_Z(i), a, b, 0.0, s, s, s};
}

bool write_text_file(const std::string& path, const std::string& text, int& status) {
  std::string why;
  if (write_whole_file(path, text, why)) return true;
  status = STATUS_FLEX_CAP_MODEL_FILES;
  RUN_ERROR_DETAIL.text = "the flexible cap file \"" + path + "\" cannot be written: " + why;
  return false;
}

// The 6 x 6 rigid arm from the pile point on the plate to the head of pile
// group i, GROUP_X along the vertical: the head moves by u + rot x (X, 0, 0).
Mat6 arm_to_head(int i) {
  const double x = PILE_GROUP_TABLE.GROUP_X(i);
  Mat6 a;
  for (int k = 1; k <= 6; ++k) a(k, k) = 1.0;
  a(2, 6) = x;
  a(3, 5) = -x;
  return a;
}

// The turn of the plate in its plane at point o, (dUY/dx - dUX/dy) / 2
// about the plate's normal (which points against the vertical): the cap's
// turn about the vertical there. The drilling freedom ROTZ is tied to no
// membrane displacement, so it is not that turn. The derivatives jump from
// element to element: at a node the turn is the mean over the elements
// around it, so that a symmetric field gives a symmetric value.
double in_plane_turn(const plate::PlateModel& m, const plate::PlateState& s, const plate::PointEntry& o) {
  const auto turn_in = [&](int e, double xi, double eta, double& turn) {
    plate::Shape sh;
    plate::ElementCoords xy;
    plate::JacobianPoint jp;
    plate::QUAD_SHAPE_FUNCTIONS(xi, eta, m.c.NNODE, sh);
    plate::element_coords(m, e, xy);
    if (!plate::JACOB2(xy, m.c.NNODE, sh, jp)) return false;
    turn = 0.0;
    for (int i = 0; i < m.c.NNODE; ++i) {
      const int first = (m.node_of(e, i + 1) - 1) * plate::NDOFN;
      const std::size_t n = static_cast<std::size_t>(i);
      turn += 0.5 * (jp.dx[n] * s.ASDIS(first + 2) - jp.dy[n] * s.ASDIS(first + 1));
    }
    return true;
  };
  // The natural coordinates of the corners and midside nodes of an element.
  static constexpr double node_xi[8] = {-1, 1, 1, -1, 0, 1, 0, -1}, node_eta[8] = {-1, -1, 1, 1, -1, 0, 1, 0};
  double sum = 0.0;
  int count = 0;
  for (int e = 1; e <= m.c.NELEM; ++e)
    for (int i = 0; i < std::min(m.c.NNODE, 8); ++i) {
      const int n = m.node_of(e, i + 1);
      if (std::fabs(m.x(n) - o.x) > 1.0e-9 * (1.0 + std::fabs(o.x)) ||
          std::fabs(m.y(n) - o.y) > 1.0e-9 * (1.0 + std::fabs(o.y)))
        continue;
      double turn = 0.0;
      if (turn_in(e, node_xi[i], node_eta[i], turn)) sum += turn, ++count;
    }
  if (count > 0) return sum / count;
  double turn = 0.0;
  return turn_in(o.element, o.xi, o.eta, turn) ? turn : 0.0;
}

}  // namespace

CapPlateFiles cap_plate_files() {
  const std::string base = FILE_NAMES.of_unit(INPUT_DATA_FILE);
  return {base + ".cap-names", base + ".cap-model", base + ".cap-keyword",
          base + ".cap-echo",  base + ".cap-step",  base + ".cap-log"};
}

CapPlateModelText cap_plate_model_text(const Vec6& load) {
  const CapGrid g;
  const FlexCapInput& f = FLEX_CAP_INPUT;
  const PileCapData& cap = PILE_CAP_DATA;
  const CaseControl& cc = CASE_CONTROL;
  const int npiles = PILE_GROUP_TABLE.NPILES;
  const std::vector<CapPointLoad> loads = cap_loads(load);
  const int nclod = static_cast<int>(loads.size());
  CapPlateModelText t;
  std::string& n = t.numeric;
  std::string& k = t.keyword;
  const char* full = "1PE24.16";  // every real of the numeric form keeps its double value
  const auto fmt = [&](int ints, int count) {
    std::string s = "(";
    if (ints > 0) s += std::to_string(ints) + "I8,";
    s += std::to_string(count) + "(1X," + full + "))";
    return s;
  };

  // Numeric form: the records of the plate model file, in the plate's axes
  // (x = Z, y = Y) and freedoms.
  put(n, "(A)", {"TEST OF TORVA5_FC"});
  put(n, "(20I8)", {g.nodes(), g.elements(), 1, 8, 2, 0, 0, 0, 0, 0, nclod, 0, 0, 0, npiles, 1});
  put(n, "(4(1X,1PE24.16),I10,1X,1PE24.16)",
      {plate_increment(cc.LOAD_INCREMENT), 0.0, 1.0, plate_increment(cc.MIN_LOAD_INCREMENT), cc.CAP_MAX_ITERATIONS,
       cc.CAP_TOLERANCE});
  for (int j = 1; j <= g.ny; ++j)
    for (int i = 1; i <= g.nx; ++i) {
      const int e = (j - 1) * g.nx + i;
      const std::array<int, 8> nodes = g.element(i, j);
      std::vector<ff::Item> items = {e, e, 1};
      for (int v : nodes) items.emplace_back(v);
      put(n, "(20I8)", items);
    }
  for (int p = 1; p <= g.nodes(); ++p) {
    double y = 0.0, z = 0.0;
    g.node(p, y, z);
    put(n, fmt(2, 2), {p, p, z, y});
  }
  put(n, fmt(1, 3), {1, f.FLEX_CAP_YOUNG, f.FLEX_CAP_POISSON, cap.CAP_THICKNESS});
  for (const CapPointLoad& l : loads) {
    const Six v = plate::pile_to_plate_axes(l.value);
    put(n, fmt(0, 8), {l.z, l.y, v[0], v[1], v[2], v[3], v[4], v[5]});
  }
  for (int i = 1; i <= npiles; ++i) put(n, fmt(0, 2), {PILE_GROUP_TABLE.GROUP_Z(i), PILE_GROUP_TABLE.GROUP_Y(i)});

  // Keyword form: the same model in the pile group's axes (X, Y, Z, and the
  // loads in cap freedoms), for a reader of the model outside the engine.
  const auto keyword = [&k](const char* word) { put(k, "(1X,A)", {word}); };
  keyword("TORVA5_FC");
  keyword("TITLE");
  keyword("TEST OF TORVA5_FC");
  keyword("ELEMENT_DATA");
  keyword("QUAD8  REDUCED_INTEGRATION");
  for (int j = 1; j <= g.ny; ++j)
    for (int i = 1; i <= g.nx; ++i) {
      std::vector<ff::Item> items = {(j - 1) * g.nx + i, 1};
      for (int v : g.element(i, j)) items.emplace_back(v);
      put(k, "('*',20I8)", items);
    }
  keyword("END_ELEMENT_DATA");
  keyword("NODE_DATA");
  for (int p = 1; p <= g.nodes(); ++p) {
    double y = 0.0, z = 0.0;
    g.node(p, y, z);
    put(k, "('*',I8,3F12.4)", {p, 0.0, y, z});
  }
  keyword("END_NODE_DATA");
  keyword("MATERIAL_DATA");
  put(k, "('*','    ALL',3E13.5)", {f.FLEX_CAP_YOUNG, f.FLEX_CAP_POISSON, cap.CAP_THICKNESS});
  keyword("END_MATERIAL_DATA");
  keyword("CONCENTRATED_LOAD_DATA");
  for (const CapPointLoad& l : loads) {
    const Six& v = l.value;
    put(k, "('*',10E13.5)", {0.0, l.y, l.z, v[0], v[1], v[2], v[3], v[4], v[5]});
  }
  keyword("END_CONCENTRATED_LOAD_DATA");
  keyword("TOTAL_CONCENTRATED_STIFFNESS_DATA");
  for (int i = 1; i <= npiles; ++i) {
    const std::array<double, 9> v = pile_point_values(i);
    put(k, "('*',10E13.5)", {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]});
  }
  keyword("END_TOTAL_CONCENTRATED_STIFFNESS_DATA");
  keyword("TIME_STEPPING_DATA");
  put(k, "(4F10.4,I10,E13.5)",
      {plate_increment(cc.LOAD_INCREMENT), 0.0, 1.0, plate_increment(cc.MIN_LOAD_INCREMENT), cc.CAP_MAX_ITERATIONS,
       cc.CAP_TOLERANCE});
  keyword("END_TIME_STEPPING_DATA");
  keyword("END_DATA");
  return t;
}

bool WRITE_CAP_PLATE_MODEL(const Vec6& load, const CapPlateFiles& files, int& status) {
  const CapPlateModelText t = cap_plate_model_text(load);
  return write_text_file(files.model, t.numeric, status) && write_text_file(files.keyword, t.keyword, status);
}

Vec6 PileGroupSprings::head_displacement(int i, const Six& d) {
  Vec6 at_point, at_head;
  for (int k = 1; k <= 6; ++k) at_point(k) = d[static_cast<std::size_t>(k - 1)];
  MULTIPLY_MATRIX6(at_head, arm_to_head(i), at_point, 1);
  return at_head;
}

bool PileGroupSprings::failed(int& status) {
  // A lateral solution that does not close fails the spring as well.
  if (status == 0 && SOLUTION_CONTROL.GROUP_STATUS == 1) status = STATUS_PLATE_PILE_SPRING;
  keep_status(status);
  return status != 0;
}

void PileGroupSprings::keep_status(int status) {
  if (status != 0 && (pile_status == 0 || pile_status == STATUS_PLATE_PILE_SPRING)) pile_status = status;
}

void PileGroupSprings::evaluate(int point, const Six& d, std::array<double, 36>* k, Six& f, int& status) {
  const Mat6 a = arm_to_head(point);
  const Vec6 head = head_displacement(point, d);
  Mat6 kp;
  Vec6 fh;
  // The tangent's first evaluation is at the head displacement itself: its
  // forces are the pile's.
  if (k != nullptr)
    PILE_TANGENT_STIFFNESS(point, kp, head, status, &fh);
  else
    PILE_HEAD_FORCES_3D(point, fh, head, status);
  if (status != 0) return;
  // A value that is not a number fails the pile as one that did not close
  // (the step is retried smaller) and never reaches the plate.
  if (!KEEP_FINITE_HEAD_VALUES(point, fh.data(), 6) && k != nullptr) kp.clear();
  if (k != nullptr && !KEEP_FINITE_HEAD_VALUES(point, kp.data(), 36)) fh.clear();
  // aᵀ K_p a and aᵀ F: the head stiffness and force seen at the pile point.
  if (k != nullptr)
    for (int c = 1; c <= 6; ++c)
      for (int r = 1; r <= 6; ++r) {
        double sum = 0.0;
        for (int m = 1; m <= 6; ++m)
          for (int q = 1; q <= 6; ++q) sum += a(m, r) * kp(m, q) * a(q, c);
        (*k)[static_cast<std::size_t>((r - 1) + 6 * (c - 1))] = sum;
      }
  for (int r = 1; r <= 6; ++r) {
    double sum = 0.0;
    for (int m = 1; m <= 6; ++m) sum += a(m, r) * fh(m);
    f[static_cast<std::size_t>(r - 1)] = sum;
  }
}

void PileGroupSprings::prepare(const std::vector<Six>& d, int& status) {
  // A stop request is honoured at every iteration of the plate, as at every
  // iteration of a rigid cap: the run ends with status 4.
  if (STOP_REQUESTED()) {
    status = STATUS_STOPPED_BY_USER;
    keep_status(status);
    return;
  }
  // A report or work file that could not be written ends the plate's analysis here.
  if (CHECK_FILE_WRITES(status)) {
    keep_status(status);
    return;
  }
  // The piles of this iteration start with no lateral solution failed.
  SOLUTION_CONTROL.GROUP_STATUS = 0;
  const int n = static_cast<int>(d.size());
  kept_.assign(static_cast<std::size_t>(n) + 1, Kept());
  const int team = pile_loop_team(true, n);
  PILE_MESSAGES.make_room(n);
  parallel_items(team, n, [&](int point) {
    PileGroupScope scope(point);
    Kept& kp = kept_[static_cast<std::size_t>(point)];
    kp.d = d[static_cast<std::size_t>(point - 1)];
    try {
      evaluate(point, kp.d, &kp.k, kp.f, kp.status);
    } catch (...) {
      kp.status = STATUS_INTERNAL_ERROR;
    }
    kp.valid = true;
  });
  PILE_MESSAGES.flush();
}

bool PileGroupSprings::refine() {
  if (!begin_step_retry(refined_)) return false;
  // What was kept was solved to the tolerances before.
  kept_.clear();
  return true;
}

const PileGroupSprings::Kept* PileGroupSprings::kept(int point, const Six& d) const {
  if (point < 1 || point >= static_cast<int>(kept_.size())) return nullptr;
  const Kept& k = kept_[static_cast<std::size_t>(point)];
  return k.valid && k.d == d ? &k : nullptr;
}

void PileGroupSprings::tangent(int point, const Six& d, std::array<double, 36>& k, int& status) {
  if (const Kept* kp = kept(point, d)) {
    status = kp->status;
    k = kp->k;
  } else {
    Six f{};
    evaluate(point, d, &k, f, status);
  }
  failed(status);
}

void PileGroupSprings::forces(int point, const Six& d, Six& f, int& status) {
  if (const Kept* kp = kept(point, d)) {
    status = kp->status;
    f = kp->f;
  } else {
    evaluate(point, d, nullptr, f, status);
  }
  failed(status);
}

void PileGroupSprings::converged(const plate::PlateModel& m, const plate::PlateState& s) {
  head.assign(static_cast<std::size_t>(m.c.NCTSTI) + 1, Vec6());
  for (int k = 1; k <= m.c.NCTSTI; ++k) {
    const plate::PointEntry& p = m.pile_points[static_cast<std::size_t>(k - 1)];
    plate::PileMap a;
    if (plate::PILE_POINT_MAP(m, p.element, p.xi, p.eta, a))
      head[static_cast<std::size_t>(k)] = head_displacement(k, a.apply(m, s, p.element, false));
  }
  // The first concentrated load is the one at the cap origin.
  const plate::PointEntry& o = m.conc_loads.front();
  plate::PileMap a;
  Six u{};
  if (plate::PILE_POINT_MAP(m, o.element, o.xi, o.eta, a)) u = a.apply(m, s, o.element, false);
  for (int k = 1; k <= 6; ++k) origin(k) = u[static_cast<std::size_t>(k - 1)];
  origin(4) = -in_plane_turn(m, s, o);
  // Every node in the cap's axes: the plate's x is the cap's Z, its y the
  // cap's Y; the vertical displacement and the rotations about Y and Z are
  // the plate's freedoms as a pile point maps them (plate_elements.h).
  nodes.assign(static_cast<std::size_t>(m.c.NPOIN), CapNodeDeflection());
  // A coordinate that is zero but for the round-off of the grid's steps is
  // zero (never printed as -0.000).
  const double size = PILE_CAP_DATA.CAP_LENGTH + PILE_CAP_DATA.CAP_WIDTH_READ;
  for (int n = 1; n <= m.c.NPOIN; ++n) {
    const int first = (n - 1) * plate::NDOFN;
    CapNodeDeflection& c = nodes[static_cast<std::size_t>(n - 1)];
    c.y = std::fabs(m.y(n)) < 1e-12 * size ? 0.0 : m.y(n);
    c.z = std::fabs(m.x(n)) < 1e-12 * size ? 0.0 : m.x(n);
    const auto cap_freedom = [&](std::size_t j) {
      return plate::PILE_SIGN[j] * s.ASDIS(first + plate::PILE_FROM_PLATE[j] + 1);
    };
    c.deflection = cap_freedom(0);
    c.rotation_y = cap_freedom(4);
    c.rotation_z = cap_freedom(5);
  }
  level = s.converged_level;
  iterations = s.ITER;
  solved = true;
}

namespace {

// The names file of the plate analysis: line 1 (not read by it) the keyword
// form, then the model, echo, step and log files.
bool write_plate_names(const CapPlateFiles& f, int& status) {
  for (const std::string* name : {&f.model, &f.echo, &f.step, &f.log})
    if (name->size() > 128) {
      status = STATUS_FLEX_CAP_MODEL_FILES;
      RUN_ERROR_DETAIL.text =
          "the flexible cap file name \"" + *name + "\" is longer than the 128 characters the plate analysis reads";
      return false;
    }
  return write_text_file(f.names, f.keyword + "\n" + f.model + "\n" + f.echo + "\n" + f.step + "\n" + f.log + "\n",
                         status);
}

// Every pile group evaluated at its head displacement with `unit` (a work
// file the pile models write to) open; false when the run ends.
// The pile groups are evaluated side by side; their text and the first
// status follow in pile order, and the text of the pile groups after a failing
// one is dropped, as if they were evaluated one after the other up to it.
bool evaluate_heads(const PileGroupSprings& springs, int unit, int& status) {
  if (!open_work_file(unit, status)) return false;
  const int n = PILE_GROUP_TABLE.NPILES;
  const int team = pile_loop_team(true, n);
  std::vector<int> statuses(static_cast<std::size_t>(n) + 1, 0);
  PILE_MESSAGES.make_room(n);
  parallel_items(team, n, [&](int i) {
    PileGroupScope scope(i);
    Vec6 f;
    PILE_HEAD_FORCES_3D(i, f, springs.head[static_cast<std::size_t>(i)], statuses[static_cast<std::size_t>(i)]);
  });
  int last = n;
  for (int i = 1; i <= n; ++i)
    if (statuses[static_cast<std::size_t>(i)] != 0) {
      status = statuses[static_cast<std::size_t>(i)];
      last = i;
      break;
    }
  PILE_MESSAGES.flush(1, last);
  PILE_MESSAGES.drop();
  UNIT_TABLE.close(unit);
  return status == 0;
}

// As after a rigid-cap solution: the warnings of the piles that fail at
// their final head displacements, the cap at its origin (TABLE L), the
// envelopes, the outcome line and the tables of every pile group.
void report_flexible_cap(const PileGroupSprings& springs, const Vec6& p, int& status) {
  SolutionControl& sc = SOLUTION_CONTROL;
  sc.TCUR = springs.level;
  sc.GROUP_STATUS = 0;
  sc.BEARING_FAILURES = 0;
  sc.PULLOUT_FAILURES = 0;
  sc.TORSION_FAILURES = 0;
  sc.WARNING_FILE_SWITCH = 1;
  const bool counted = evaluate_heads(springs, WARNINGS_SCRATCH, status);
  sc.WARNING_FILE_SWITCH = 0;
  if (!counted) return;
  write_pile_failure_warnings_3d();

  Vec6 pt;
  for (int i = 1; i <= 6; ++i) pt(i) = springs.level * p(i);
  WRITE_CAP_TABLE_L_3D(pt, springs.origin, springs.iterations, nullptr);
  WRITE_CAP_DEFLECTION_TABLE(springs.nodes);
  UPDATE_CAP_ENVELOPES_3D(pt, springs.origin);
  write_solution_outcome(springs.level);
  RUN_CONTROL.PASS_KIND = 1;
  if (CASE_CONTROL.PRINT_OPTION > 0) WRITE_TABLE_M_TITLE(3);
  if (!evaluate_heads(springs, PILE_RESULTS_SCRATCH, status)) return;
  ENVELOPE_CONTROL.OUTPUT_LEVEL = CASE_CONTROL.PRINT_OPTION;
  ENVELOPE_CONTROL.OUTPUT_STEP = CASE_CONTROL.PRINT_EVERY_NODES;
  WRITE_RESULTS_3D(0, 0);
  if (STIFFNESS_PASS_STATE.ESTIMATION_MODE == 0) ++ENVELOPE_CONTROL.ENVELOPE_COUNT;
}

}  // namespace

void RUN_FLEXIBLE_CAP(int kind, const CapVector& load, int& status) {
  Vec6 p;
  for (int i = 1; i <= 6; ++i) p(i) = load(i);
  const CapPlateFiles files = cap_plate_files();
  SOLUTION_CONTROL.GROUP_STATUS = 0;
  if (!WRITE_CAP_PLATE_MODEL(p, files, status)) return;
  if (GENERAL_OPTIONS.FLEX_CAP_OPTION == 2) {
    write_to({RESULTS_FILE, RUNTIME_FILE}, "(/,5X,'THE PLATE MODEL OF THE FLEXIBLE CAP IS WRITTEN TO ',A,/,5X,A)",
             {files.model, "(AND ITS KEYWORD FORM); IT IS NOT ANALYSED, AS THE INPUT ASKS"});
    UNIT_TABLE.write_record(SOLUTION_STATUS_FILE, "    8 PLATE MODEL WRITTEN, NOT ANALYSED");
    return;
  }
  // The plot file takes the kind of the analysis (its stiffness estimation
  // kind, 0 for a combination) and the pile groups with the units; the
  // results and summary files the headings of the computation.
  const int c = CURRENT_ANALYSIS.CURRENT_CASE_INDEX;
  const bool a_case = kind == 0 && c >= 1 && c <= LOAD_CASE_TABLE.NUM_LOAD_CASES;
  UNIT_TABLE.write_list(PLOT_OUTPUT_FILE, {a_case ? LOAD_CASE_TABLE.CASE_STIFFNESS_MODE(c) : 0});
  UNIT_TABLE.write_list(PLOT_OUTPUT_FILE, {PILE_GROUP_TABLE.NPILES, 1, GENERAL_OPTIONS.UNITS_SYSTEM});
  write_to({RESULTS_FILE, SUMMARY_FILE}, "(/,/,/,17X,'*****',5X,'COMPUTATION RESULTS',5X,'*****',/)");
  write_to({RESULTS_FILE, SUMMARY_FILE}, "(/,/,/,5X,'* TABLE I *   COMPUTATION ON INDIVIDUAL PILE')");
  write_to({RUNTIME_FILE}, "(/,'     PLATE ANALYSIS OF THE FLEXIBLE CAP, LOG ON ',A)", {files.log});
  UNIT_TABLE.flush(RUNTIME_FILE);
  if (!write_plate_names(files, status)) return;
  PileGroupSprings springs;
  std::string detail;
  const int plate_status = plate::RUN_CAP_PLATE_ANALYSIS(files.names, &springs, detail);
  if (springs.pile_status != 0 && springs.pile_status != STATUS_PLATE_PILE_SPRING) {
    // A pile model ended the run (its own status and message).
    status = springs.pile_status;
    return;
  }
  // A stepping that stops below the full load leaves the last converged
  // level: reported as a partial solution, as a rigid cap's would be.
  const bool partial = plate_status == STATUS_PLATE_MIN_INCREMENT && springs.solved && springs.level > 0.0;
  if ((plate_status != 0 && !partial) || !springs.solved) {
    status = STATUS_FLEX_CAP_PLATE_FAILED;
    const RunStatusMessage* m = find_run_status_message(plate_status);
    std::string why = m != nullptr && m->lines[1] != nullptr ? std::string(m->lines[1]) : std::string();
    while (!why.empty() && why.front() == ' ') why.erase(why.begin());
    RUN_ERROR_DETAIL.text = "the plate analysis ended with status " + std::to_string(plate_status) +
                            (why.empty() ? "" : " (" + why + ")") + (detail.empty() ? "" : ": " + detail) +
                            "; its log is " + files.log;
    return;
  }
  report_flexible_cap(springs, p, status);
}

}  // namespace torva
