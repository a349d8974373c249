// The pile tables the analysis reads: the pile group table with the embedded
// cap member, the pile property sets, the section table with its sentinel
// sections, the links from sections to moduli and moment-curvature sets, and
// the table of moment-curvature curves.
//
// The input echo builds them once per run from the converted input data model
// (BUILD_PILE_GROUP_TABLE, BUILD_PILE_SECTIONS, BUILD_MOMENT_CURVATURE_SETS);
// after that the analysis only reads them, from many threads at once, except
// for the few words named below. clear_pile_tables() resets all of them and
// runs at the start of every run. All lengths are internal (inches or metres),
// all angles radians once the group table is built.
#pragma once

#include "core/farray.h"
#include "model/input_model.h"

namespace torva {

// ---------------------------------------------------------------------------
// The pile group table: slots 1 to NPILES are the pile groups (the rows of
// the arrangement), slot NPILES + 1 is the embedded cap member.

struct PileGroupTable {
  int NPILES = 0;  // pile groups, at most MAX_PILE_ROWS

  FArray<double, PILE_GROUP_SLOTS> GROUP_PILE_COUNT;    // identical piles of the group (1.0 for every 3-D row)
  FArray<double, PILE_GROUP_SLOTS> GROUP_X;             // head coordinate X, the depth axis (downwards)
  FArray<double, PILE_GROUP_SLOTS> GROUP_Y;             // head coordinate Y
  FArray<double, PILE_GROUP_SLOTS> GROUP_Z;             // head coordinate Z (3-D)
  FArray<double, PILE_GROUP_SLOTS> GROUP_ANGLE4;        // a fourth orientation angle, always 0
  FArray<double, PILE_GROUP_SLOTS> GROUP_BETA;          // "BETA", inclination of the axis from the horizontal (3-D)
  FArray<double, PILE_GROUP_SLOTS> GROUP_ALPHA;         // "ALPHA" (3-D) or "SLOPE" (2-D)
  FArray<double, PILE_GROUP_SLOTS> GROUP_SPRING_Z;      // rotational head spring, moment per radian
  FArray<double, PILE_GROUP_SLOTS> GROUP_SPRING_Y;      // rotational head spring about the second axis (3-D)
  FArray<double, PILE_GROUP_SLOTS> GROUP_AXIAL_FACTOR;  // factor on the group's axial force
  FArray<double, PILE_GROUP_SLOTS> GROUP_GROUND;        // ground surface below the head: at GROUP_HEAD_X + GROUP_GROUND
  FArray<int, PILE_GROUP_SLOTS> GROUP_PROP;             // pile property set
  FArray<int, PILE_GROUP_SLOTS> GROUP_LS_CURVE;         // > 0 user load-settlement curve; 0 (later -n) generated
  FArray<int, PILE_GROUP_SLOTS> GROUP_PY_SET;           // user p-y set, 0 p-y curves from the soil
  FArray<int, PILE_GROUP_SLOTS> GROUP_TR_CURVE;         // torque-rotation curve, sign rule of GROUP_LS_CURVE (3-D)
  FArray<int, PILE_GROUP_SLOTS> GROUP_RFL_SET;          // set of reduction factors along depth
  FArray<int, PILE_GROUP_SLOTS> GROUP_LS_SOURCE;        // generated load-settlement curve used when GROUP_LS_CURVE is 0
  FArray<int, PILE_GROUP_SLOTS> GROUP_TR_SOURCE;        // generated torque-rotation curve used when GROUP_TR_CURVE is 0

  // Working arrays filled with the table.
  FArray<double, PILE_GROUP_SLOTS> GROUP_BATTER_ANGLE;  // batter of the pile axis from the vertical
  FArray<double, PILE_GROUP_SLOTS> GROUP_THETA;         // "THETA" (3-D)
  FArray<double, PILE_GROUP_SLOTS> GROUP_SPACING_2D;    // spacing of the identical piles of a 2-D group

  // The embedded cap member (slot NPILES + 1): its top lies CAP_THICKNESS
  // above the highest pile head.
  double MIN_HEAD_X = 0.0;         // the smallest GROUP_X of the pile groups (0 without groups)
  double CAP_MEMBER_TOP_X = 0.0;   // MIN_HEAD_X - CAP_THICKNESS
  double CAP_MEMBER_LENGTH = 0.0;  // CAP_THICKNESS
  double CAP_MEMBER_WIDTH = 0.0;   // CAP_WIDTH as the echo of the cap leaves it

  void clear();
};
inline PileGroupTable PILE_GROUP_TABLE;

// The head connection codes: 1 pinned, 2 fixed, 3 (and any other value)
// restrained by the rotational spring of that axis.
struct GroupHeadConnection {
  FArray<int, PILE_GROUP_SLOTS> CONNECTY;
  FArray<int, PILE_GROUP_SLOTS> CONNECTZ;  // 3-D only
  void clear() {
    CONNECTY.clear();
    CONNECTZ.clear();
  }
};
inline GroupHeadConnection GROUP_HEAD_CONNECTION;

// The head coordinates every look-up by depth measures from. GROUP_HEAD_Y is
// also rewritten by the reduction factors for closely spaced piles.
struct GroupHeadCoords {
  FArray<double, PILE_GROUP_SLOTS> GROUP_HEAD_X;
  FArray<double, PILE_GROUP_SLOTS> GROUP_HEAD_Y;  // 2-D
  void clear() {
    GROUP_HEAD_X.clear();
    GROUP_HEAD_Y.clear();
  }
};
inline GroupHeadCoords GROUP_HEAD_COORDS;

// ---------------------------------------------------------------------------
// Pile property sets and their sections.

constexpr int SECTION_SET_SLOTS = 102;  // property set slots of the working tables
constexpr int SECTION_ROWS = 20;        // section rows of a set: the sections and the sentinel below the tip
static_assert(MAX_PROP_SETS <= SECTION_SET_SLOTS, "every input property set needs a slot");
static_assert(MAX_PROP_SECTIONS + 1 <= SECTION_ROWS, "every set needs a row for its sentinel section");

// The sentinel section of a set starts this far below the head, in pile
// lengths (single precision, 1.2000000476837158).
inline constexpr double SENTINEL_DEPTH_FACTOR = sp(1.2f);

struct PilePropertySets {
  // INCREMENT_LENGTH is PILE_LENGTH / NUM_INCREMENTS, stored by the node
  // geometry of every pile of the set from the parallel pile evaluations:
  // every writer stores the same value, and writes it through
  // std::atomic_ref so that concurrent stores are well defined.
  FArray<double, SECTION_SET_SLOTS> INCREMENT_LENGTH;
  FArray<int, SECTION_SET_SLOTS> NUM_INCREMENTS;  // "INC"
  FArray<int, SECTION_SET_SLOTS> NUM_SECTIONS;    // "SECTS", at most MAX_PROP_SECTIONS
  FArray<int, SECTION_SET_SLOTS> PILE_TYPE;       // 1 driven pile, 2 drilled shaft
  FArray<double, SECTION_SET_SLOTS> PILE_LENGTH;
  void clear() {
    INCREMENT_LENGTH.clear();
    NUM_INCREMENTS.clear();
    NUM_SECTIONS.clear();
    PILE_TYPE.clear();
    PILE_LENGTH.clear();
  }
};
inline PilePropertySets PILE_PROPERTY_SETS;

// The properties at one end (top or bottom) of a section.
struct SectionEnd {
  double EIZ = 0.0;   // flexural rigidity for bending about z
  double EIY = 0.0;   // ... about y
  double DIAM = 0.0;  // diameter or width
  double AREA = 0.0;
  double IZ = 0.0;  // moments of inertia
  double IY = 0.0;
  double GJ = 0.0;  // torsional rigidity
  double MN = 0.0;  // nominal moment capacity
  double VN = 0.0;  // nominal shear capacity
};

// Indexed (set, section row). Rows 1 to NUM_SECTIONS are the sections of the
// input, each between FROM and TO below the pile head with its properties at
// both ends for linear interpolation along it; row NUM_SECTIONS + 1 is the
// sentinel: FROM = SENTINEL_DEPTH_FACTOR x PILE_LENGTH, EIZ and EIY at its top
// those of the last section, everything else 0.
struct PileSectionTable {
  FArray2<double, SECTION_SET_SLOTS, SECTION_ROWS> FROM;
  FArray2<double, SECTION_SET_SLOTS, SECTION_ROWS> TO;
  FArray2<SectionEnd, SECTION_SET_SLOTS, SECTION_ROWS> TOP;
  FArray2<SectionEnd, SECTION_SET_SLOTS, SECTION_ROWS> BOTTOM;
  FArray2<double, SECTION_SET_SLOTS, SECTION_ROWS> SECTION_SIZE_Z;  // outer sizes of a non-round section (0: round)
  FArray2<double, SECTION_SET_SLOTS, SECTION_ROWS> SECTION_SIZE_Y;
  FArray2<int, SECTION_SET_SLOTS, SECTION_ROWS> SECTION_SHAPE;  // above 1 a non-round section; 0 as built
  void clear() {
    FROM.clear();
    TO.clear();
    TOP.clear();
    BOTTOM.clear();
    SECTION_SIZE_Z.clear();
    SECTION_SIZE_Y.clear();
    SECTION_SHAPE.clear();
  }
};
inline PileSectionTable PILE_SECTION_TABLE;

// The section of a pile whose generated torque-rotation curve found no
// torsional rigidity (status 131), for the detail of the end-of-run report
// (DESCRIBE_SECTION_STOP, input/input_checks.h): the curve, its pile group,
// the property set, the section of the set and the end (1 top, 2 bottom)
// whose GJ is missing; curve 0 while none has. The curves are built one after
// the other in the echo.
struct SectionStopWords {
  int curve = 0, group = 0, set = 0, section = 0, end = 0;
  void clear() { *this = SectionStopWords{}; }
};
inline SectionStopWords SECTION_STOP_WORDS;

// Indexed (set, section row), as the section table.
struct SectionLinkTable {
  FArray2<int, SECTION_SET_SLOTS, SECTION_ROWS> EIZ_SET;       // moment-curvature set for bending about z, 0 none
  FArray2<int, SECTION_SET_SLOTS, SECTION_ROWS> EIY_SET;       // ... about y
  FArray2<int, SECTION_SET_SLOTS, SECTION_ROWS> SECTION_NO;    // cross section of the section
  FArray2<int, SECTION_SET_SLOTS, SECTION_ROWS> SECTION_FLAG;  // the cross section's tapered flag (kept, not read)
  FArray2<double, SECTION_SET_SLOTS, SECTION_ROWS> SECTION_E;  // Young's modulus at the section top
  FArray2<double, SECTION_SET_SLOTS, SECTION_ROWS> SECTION_E_BOTTOM;  // ... at its bottom
  void clear() {
    EIZ_SET.clear();
    EIY_SET.clear();
    SECTION_NO.clear();
    SECTION_FLAG.clear();
    SECTION_E.clear();
    SECTION_E_BOTTOM.clear();
  }
};
inline SectionLinkTable SECTION_LINK_TABLE;

// The moment-curvature sets given to the nonlinear cross sections (other than
// type 10, "USER DEFINED EI"): numbered after the user's sets, one per section
// in 2-D (bending about z), two in 3-D (z, then y); 0 for the others.
struct CrossSectionMcSets {
  FArray<int, MAX_CROSS_SECTIONS> CROSS_SECTION_MC_Z;
  FArray<int, MAX_CROSS_SECTIONS> CROSS_SECTION_MC_Y;
  void clear() {
    CROSS_SECTION_MC_Z.clear();
    CROSS_SECTION_MC_Y.clear();
  }
};
inline CrossSectionMcSets CROSS_SECTION_MC_SETS;

// ---------------------------------------------------------------------------
// The moment-curvature curves of every set: the user's sets 1 to
// MC_SETS_PRINTED, then the sets of the nonlinear cross sections. The curves of
// a set are given in increasing axial load, the points of a curve in
// increasing curvature.

constexpr int MC_TABLE_SETS = 150;
constexpr int MC_TABLE_CURVES = 25;
constexpr int MC_TABLE_POINTS = 200;
static_assert(MAX_MC_SETS <= MC_TABLE_SETS && MAX_MC_CURVES <= MC_TABLE_CURVES && MAX_MC_POINTS <= MC_TABLE_POINTS,
              "the input's moment-curvature sets must fit the table");

class McCurveTable {
 public:
  int MC_SETS_PRINTED = 0;                                     // the user's sets (as the input counts them)
  int MC_SECTION_SETS = 0;                                     // the sets appended for nonlinear cross sections
  FArray<int, MC_TABLE_SETS> CURVE_COUNT;                      // (set)
  FArray2<double, MC_TABLE_SETS, MC_TABLE_CURVES> AXIAL_LOAD;  // (set, curve)
  FArray2<int, MC_TABLE_SETS, MC_TABLE_CURVES> POINT_COUNT;    // (set, curve)

  // Moment and curvature of point q of curve c of set m, (m, c, q); the
  // points of one curve lie next to each other in memory.
  double& MC_MOMENT(long m, long c, long q) { return moment_(q, c, m); }
  double MC_MOMENT(long m, long c, long q) const { return moment_(q, c, m); }
  double& MC_CURVATURE(long m, long c, long q) { return curvature_(q, c, m); }
  double MC_CURVATURE(long m, long c, long q) const { return curvature_(q, c, m); }

  void clear() {
    MC_SETS_PRINTED = 0;
    MC_SECTION_SETS = 0;
    CURVE_COUNT.clear();
    AXIAL_LOAD.clear();
    POINT_COUNT.clear();
    moment_.clear();
    curvature_.clear();
  }

 private:
  FArray3<double, MC_TABLE_POINTS, MC_TABLE_CURVES, MC_TABLE_SETS> moment_;     // (point, curve, set)
  FArray3<double, MC_TABLE_POINTS, MC_TABLE_CURVES, MC_TABLE_SETS> curvature_;  // (point, curve, set)
};
inline McCurveTable MC_CURVE_TABLE;

// The curve of moment-curvature set m that an axial load P reads first: 1
// when the set has one curve or P is at or below the first curve's load, the
// last curve when P is at or above its load, otherwise the curve g with
// AXIAL_LOAD(m, g) <= P < AXIAL_LOAD(m, g + 1) (the caller interpolates
// between g and g + 1). 0 for a set without curves.
int mc_curve_for_axial_load(int m, double axial_load);

// Resets every table of this header; the run driver calls it at the start of
// every run.
void clear_pile_tables();

}  // namespace torva
