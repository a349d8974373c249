// The results of the piles: the record of the analysis just solved
// (PILE_RESULTS), its running extremes over the analyses of a series
// (ENVELOPE_MIN, ENVELOPE_MAX), and the equivalent soil springs of a stiffness
// estimation pass (EQV_STIFFNESS_COMPUTED, read back as EQV_STIFFNESS_STORED).
// The stores of lateral/pile_results.h fill them; the reports read them.
#pragma once

#include "core/farray.h"
#include "model/input_model.h"
#include "model/pile_vectors.h"

namespace torva {

constexpr int CAP_RESULT_VALUES = 12;
constexpr int TOP_RESULT_VALUES = 13;
constexpr int PROFILE_COLUMNS = 25;

// The 25 along-pile columns of one pile, indexed (grid position 1..107, column 1..25).
using PileProfiles = FArray2<double, SOLVER_GRID_SLOTS, PROFILE_COLUMNS>;

// One record (three of them share the layout).
//   CAP_VALUES(k)        the loads and displacements of the cap (12), written
//                        by the group solution into the envelopes only
//   TOP_GLOBAL(p, k)     13 pile-top values of pile group p in cap axes
//   TOP_LOCAL(p, k)      13 pile-top values in the pile's own axes
//                        3-D: 1-3 displacements, 4-6 rotations, 7-9 forces,
//                        10-12 moments, 13 the total stress at the head;
//                        2-D: 1-2 displacements, 3 the head rotation, 4-5 forces,
//                        6 the head moment, 7 the total stress; 8-13 unused
//   ALONG_PILE(p, i, c)  column c at grid position i (node i - 3) of pile group
//                        p; positions 4 .. n + 4 are stored. Columns:
//                        1 axial displacement, 2 3 deflection along local y z,
//                        4 their resultant, 5 6 7 node displacement along cap
//                        X Y Z, 8 resultant of 6 and 7, 9 10 moment of plane y
//                        (about z) and of plane z (about y), 11 resultant,
//                        12 13 shear y z, 14 resultant, 15 16 soil reaction
//                        y z, 17 resultant, 18 axial force, 19 total stress,
//                        20 21 flexural rigidity about z and y, 22 23
//                        distributed load y z, 24 25 moment and shear demand
//                        over capacity (0 for a load case).
// The 2-D analysis fills columns 1, 2, 5, 6, 9, 12, 15, 18, 19, 20, 22, 24, 25.
// The along-pile columns of every pile group, indexed (p, i, c) like the other
// entries of a record and stored with the pile group outermost: a pile
// group's 107 x 25 values lie together, so a run touches the pages of its own
// pile groups only. The pile groups fill the table densely from its start,
// so it is offered large pages (a 2500-group run's result writing took 12 000
// page faults before, a few dozen after).
class AlongPileColumns {
 public:
  AlongPileColumns() { values_.offer_large_pages(); }
  double& operator()(long p, long i, long c) { return values_(i, c, p); }
  double operator()(long p, long i, long c) const { return values_(i, c, p); }
  void clear(int threads = 1) { values_.clear(threads); }

 private:
  FArray3<double, SOLVER_GRID_SLOTS, PROFILE_COLUMNS, PILE_GROUP_SLOTS> values_;
};

struct ResultRecord {
  FArray<double, CAP_RESULT_VALUES> CAP_VALUES;
  FArray2<double, PILE_GROUP_SLOTS, TOP_RESULT_VALUES> TOP_GLOBAL;
  FArray2<double, PILE_GROUP_SLOTS, TOP_RESULT_VALUES> TOP_LOCAL;
  AlongPileColumns ALONG_PILE;
  void clear(int threads = 1) {
    CAP_VALUES.clear();
    TOP_GLOBAL.clear(threads);
    TOP_LOCAL.clear(threads);
    ALONG_PILE.clear(threads);
  }
};

// The three records. Clearing them hands back the pages the run wrote (on
// `threads` threads side by side).
struct PileResultRecords {
  ResultRecord PILE_RESULTS;
  ResultRecord ENVELOPE_MIN;
  ResultRecord ENVELOPE_MAX;
  void clear(int threads = 1) {
    PILE_RESULTS.clear(threads);
    ENVELOPE_MIN.clear(threads);
    ENVELOPE_MAX.clear(threads);
  }
};
inline PileResultRecords PILE_RESULT_RECORDS;
inline ResultRecord& PILE_RESULTS = PILE_RESULT_RECORDS.PILE_RESULTS;
inline ResultRecord& ENVELOPE_MIN = PILE_RESULT_RECORDS.ENVELOPE_MIN;
inline ResultRecord& ENVELOPE_MAX = PILE_RESULT_RECORDS.ENVELOPE_MAX;

// Rows of the node columns of the equivalent springs: row r (0 .. 106) of a
// column is slot r + 1.
constexpr int EQV_NODE_ROWS = SOLVER_GRID_SLOTS + 1;

// The equivalent springs of the last stiffness pass, per pile group p:
//   TOP(1, p)  the axial force P at the head
//   TOP(2, p)  the axial secant stiffness P / u (2-D: 0 when |u| <= 1.0E-14;
//              3-D: the initial slope of the load-settlement curve then)
//   TOP(3, p)  2-D: the increment length h; 3-D: the torsional secant
//              stiffness, or the initial slope of the torque-rotation curve
//   node(c, r, p), row r = 0 .. 106 of node column c = 1 .. 3:
//              column 1 row 0 h (3-D only), rows 4 .. n + 4 the distance of
//              the node from the head, (r - 4) h;
//              column 2 rows 4 .. n + 4 the secant soil modulus (plane y in 3-D),
//              0 where the deflection is 1.0E-14 or less in magnitude;
//              column 3 the same for plane z (3-D only).
// Rows not listed keep what an earlier pass left.
struct EqvStiffnessComputed {
  FArray2<double, 3, PILE_GROUP_SLOTS> TOP;
  double& node(int column, int row, int p) { return nodes_(row + 1, column, p); }
  double node(int column, int row, int p) const { return nodes_(row + 1, column, p); }
  void clear() {
    TOP.clear();
    nodes_.clear();
  }

 private:
  FArray3<double, EQV_NODE_ROWS, 3, PILE_GROUP_SLOTS> nodes_;
};
inline EqvStiffnessComputed EQV_STIFFNESS_COMPUTED;

// The springs read back from the equivalent-stiffness file, per pile group p:
// the axial force, the axial spring, the torsional spring (3-D) and the nodal
// spring of node j = 1 .. n + 1 in row j - 1 (SPRING(j, p)).
struct EqvStiffnessStored {
  FArray<double, PILE_GROUP_SLOTS> AXIAL_FORCE;
  FArray<double, PILE_GROUP_SLOTS> AXIAL_SPRING;
  FArray<double, PILE_GROUP_SLOTS> TORSION_SPRING;
  FArray2<double, SOLVER_GRID_SLOTS, PILE_GROUP_SLOTS> SPRING;
  void clear() {
    AXIAL_FORCE.clear();
    AXIAL_SPRING.clear();
    TORSION_SPRING.clear();
    SPRING.clear();
  }
};
inline EqvStiffnessStored EQV_STIFFNESS_STORED;

// Resets the records and the spring tables (at the start of every run).
inline void clear_pile_results() {
  PILE_RESULT_RECORDS.clear();
  EQV_STIFFNESS_COMPUTED.clear();
  EQV_STIFFNESS_STORED.clear();
}

}  // namespace torva
