/*
 * Turns the displacements of a converged step into printed results, reading the model and state
 * without changing them. Stresses are not stored: they are recomputed on demand by multiplying the
 * stress matrices kept per element and Gauss point by the displacements of the element's nodes, so
 * those records must be built first. The echo tables and the nodal averages both take their
 * stresses from that one product. Nodes, elements and Gauss points count from 1, and freedom d of
 * node n sits at (n - 1) * NDOFN + d.
 */
#include "plate/plate_results.h"

#include <string>
#include <vector>

#include "plate/plate_files.h"

namespace torva::plate {

// Sums column times displacement over the element's nodes: entries 0 to 2 come from the membrane
// matrix, 3 to 7 from the plate matrix. StressRecord has room for 9 Gauss points and 9 nodes,
// which bounds k and NNODE.
std::array<double, NSTRE> gauss_point_stresses(const PlateModel& m, const PlateState& s, const PlateTable<double>& u,
                                               int e, int k) {
  const StressRecord& rec = s.stress[static_cast<std::size_t>(e - 1)];
  const auto& dbm = rec.dbm[static_cast<std::size_t>(k - 1)];
  const auto& dbp = rec.dbp[static_cast<std::size_t>(k - 1)];
  std::array<double, NSTRE> out{};
  for (int i = 0; i < m.c.NNODE; ++i) {
    const int base = (m.node_of(e, i + 1) - 1) * NDOFN;
    // Freedoms 1 and 2 drive the membrane part. The matrix is stored column after column with 3
    // rows, so the second node (i = 1) with a = 1 and r = 2 reads entry 3 * 3 + 2 = 11.
    for (int a = 0; a < 2; ++a) {
      const double v = u(base + a + 1);
      for (int r = 0; r < 3; ++r)
        out[static_cast<std::size_t>(r)] += dbm[static_cast<std::size_t>(3 * (2 * i + a) + r)] * v;
    }
    // Freedoms 3 to 5 drive the plate part, 5 rows to a column. The sixth freedom, the Z rotation,
    // adds to no stress.
    for (int a = 0; a < 3; ++a) {
      const double v = u(base + 2 + a + 1);
      for (int r = 0; r < 5; ++r)
        out[static_cast<std::size_t>(3 + r)] += dbp[static_cast<std::size_t>(5 * (3 * i + a) + r)] * v;
    }
  }
  return out;
}

namespace {

void write_node_table(const PlateModel& m, const PlateTable<double>& v) {
  for (int n = 1; n <= m.c.NPOIN; ++n) {
    const int b = (n - 1) * NDOFN;
    plate_write(PLATE_ECHO_UNIT, "(I10,6E14.6)", {n, v(b + 1), v(b + 2), v(b + 3), v(b + 4), v(b + 5), v(b + 6)});
  }
}

constexpr const char* STRESS_HEADING =
    "(' ','    ',2X,'        ',2X,'        ',3X,'SIGMA_XX',4X,'SIGMA_YY',4X,'SIGMA_XY',3X,'X-MOMENT',4X,"
    "'Y-MOMENT',3X,'XY-MOMENT',2X,'XZ-S,FORCE',2X,'YZ-S,FORCE')";

// Holds the element's printed label, not its index, and the Gauss point within that element.
struct Extreme {
  double value = 0.0;
  int element = 0, point = 0;
};

// Each column is an extreme of its own, so the elements and points named along a row may differ.
void write_extremes(const char* title, const std::array<Extreme, NSTRE>& x) {
  plate_write(PLATE_ECHO_UNIT, title, {});
  plate_write(PLATE_ECHO_UNIT, STRESS_HEADING, {});
  plate_write(
      PLATE_ECHO_UNIT, "(10X,A6,9X,8E13.5)",
      {"STRESS", x[0].value, x[1].value, x[2].value, x[3].value, x[4].value, x[5].value, x[6].value, x[7].value});
  plate_write(PLATE_ECHO_UNIT, "(10X,A6,9X,I6,7I12)",
              {"ELEM. ", x[0].element, x[1].element, x[2].element, x[3].element, x[4].element, x[5].element,
               x[6].element, x[7].element});
  plate_write(
      PLATE_ECHO_UNIT, "(10X,A6,9X,I6,7I12)",
      {"IP    ", x[0].point, x[1].point, x[2].point, x[3].point, x[4].point, x[5].point, x[6].point, x[7].point});
}

}  // namespace

std::vector<std::array<double, NSTRE>> nodal_average_stresses(const PlateModel& m, const PlateState& s,
                                                              const PlateTable<double>& u) {
  const std::size_t np = static_cast<std::size_t>(m.c.NPOIN);
  // One entry more than there are nodes lets the node number index directly; entry 0 stays zero.
  std::vector<std::array<double, NSTRE>> sums(np + 1, std::array<double, NSTRE>{});
  std::vector<double> weights(np + 1, 0.0);
  std::vector<char> exact(np + 1, 0);
  for (int e = 1; e <= m.c.NELEM; ++e) {
    const StressRecord& rec = s.stress[static_cast<std::size_t>(e - 1)];
    for (int k = 1; k <= m.c.NGAUS * m.c.NGAUS; ++k) {
      const std::array<double, NSTRE> v = gauss_point_stresses(m, s, u, e, k);
      for (int i = 1; i <= m.c.NNODE; ++i) {
        const int n = m.node_of(e, i);
        const std::size_t ni = static_cast<std::size_t>(n);
        // The first Gauss point found on the node settles its value; later ones must not add to
        // it.
        if (exact[ni]) continue;
        const double dx = m.x(n) - rec.x[static_cast<std::size_t>(k - 1)];
        const double dy = m.y(n) - rec.y[static_cast<std::size_t>(k - 1)];
        const double d2 = dx * dx + dy * dy;
        // A zero distance would divide by zero below. The assignment drops what was summed so far,
        // and the weight of 1 lets the final division leave the value as it is.
        if (d2 == 0.0) {
          exact[ni] = 1;
          sums[ni] = v;
          weights[ni] = 1.0;
          continue;
        }
        // Values 10 at distance 1 and 20 at distance 2 weigh 1 and 0.25, giving (10 + 5) / 1.25 =
        // 12.
        for (std::size_t c = 0; c < NSTRE; ++c) sums[ni][c] += v[c] / d2;
        weights[ni] += 1.0 / d2;
      }
    }
  }
  // A node that no element holds has no weight and gets zeros instead of a division by zero.
  for (std::size_t n = 1; n <= np; ++n)
    for (std::size_t c = 0; c < NSTRE; ++c) sums[n][c] = weights[n] > 0.0 ? sums[n][c] / weights[n] : 0.0;
  return sums;
}

// Call it after the step's increment has been added to ASDIS and before STEP and TCUR move on, as
// solve_plate_steps does; otherwise heading and values belong to different steps.
void WRITE_PLATE_DISP(const PlateModel& m, const PlateState& s) {
  plate_write(PLATE_ECHO_UNIT, "('   STEP =',I5,'   TIME =',F10.4)", {s.STEP, s.TCUR});
  plate_write(PLATE_ECHO_UNIT, "(/,' ',5X,'DISPLACEMENTS')", {});
  plate_write(PLATE_ECHO_UNIT,
              "(/,' ',5X,'NODE',5X,'X-DISP',8X,'Y-DISP',7X,'Z-DISP',8X,'XZ-ROT.',7X,'YZ-ROT.',7X,'Z-ROT')", {});
  write_node_table(m, s.ASDIS);
  plate_write(PLATE_ECHO_UNIT, "(/,' ',5X,'REACTIONS')", {});
  plate_write(PLATE_ECHO_UNIT,
              "(/,' ',5X,'NODE',4X,'X-FORCE',7X,'Y-FORCE',7X,'Z-FORCE',6X,'XZ-MOMENT',6X,'YZ-MOMENT',5X,'Z-MOMENT')",
              {});
  // After the solution the residual holds the reactions, in the same six-per-node layout.
  write_node_table(m, s.residual);
}

void WRITE_PLATE_STRESSES(const PlateModel& m, const PlateState& s) {
  plate_write(PLATE_ECHO_UNIT, "(/,10X,'STRESSES',/)", {});
  plate_write(PLATE_ECHO_UNIT,
              "(/,' ','G,P.',2X,'X-COORD.',2X,'Y-COORD.',3X,'SIGMA_XX',4X,'SIGMA_YY',4X,'SIGMA_XY',3X,'X-MOMENT',4X,"
              "'Y-MOMENT',3X,'XY-MOMENT',2X,'XZ-S,FORCE',2X,'YZ-S,FORCE')",
              {});
  std::array<Extreme, NSTRE> high{}, low{};
  const int points = m.c.NGAUS * m.c.NGAUS;
  for (int e = 1; e <= m.c.NELEM; ++e) {
    const StressRecord& rec = s.stress[static_cast<std::size_t>(e - 1)];
    const int label = m.element_label(e);
    plate_write(PLATE_ECHO_UNIT, "(/,5X,'ELEMENT NO.=',I5)", {label});
    for (int k = 1; k <= points; ++k) {
      const std::array<double, NSTRE> v = gauss_point_stresses(m, s, s.ASDIS, e, k);
      const double px = rec.x[static_cast<std::size_t>(k - 1)], py = rec.y[static_cast<std::size_t>(k - 1)];
      plate_write(PLATE_ECHO_UNIT, "(I5,2F10.4,8E13.5)", {k, px, py, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
      for (std::size_t c = 0; c < NSTRE; ++c) {
        // The first point seeds both extremes; starting from zero, a stress that is negative
        // everywhere would report a maximum of 0. The strict comparisons below keep the earliest
        // point on a tie.
        if (e == 1 && k == 1) {
          high[c] = low[c] = {v[c], label, 1};
          continue;
        }
        if (v[c] > high[c].value) high[c] = {v[c], label, k};
        if (v[c] < low[c].value) low[c] = {v[c], label, k};
      }
    }
  }
  write_extremes("(/,10X,'MAXIMUM STRESSES',/)", high);
  write_extremes("(/,10X,'MINIMUM STRESSES',/)", low);

  // STEP advances only after a converged step, so these headings come once, ahead of the first
  // step's block.
  if (s.STEP == 1) {
    plate_write(PLATE_STEP_UNIT, "('STEP_DATA')", {});
    plate_write(PLATE_STEP_UNIT, "('14')", {});
    plate_write(PLATE_STEP_UNIT, "('UX UY UZ ROTX ROTY ROTZ ','SXX SYY SXY MOM_X MOM_Y MOM_XY SH_XZ SH_YZ')", {});
  }
  plate_write(PLATE_STEP_UNIT, "('STEP',I8)", {s.STEP});
  const std::vector<std::array<double, NSTRE>> average = nodal_average_stresses(m, s, s.ASDIS);
  for (int n = 1; n <= m.c.NPOIN; ++n) {
    const std::array<double, NSTRE>& a = average[static_cast<std::size_t>(n)];
    const int b = (n - 1) * NDOFN;
    const PlateTable<double>& u = s.ASDIS;
    plate_write(PLATE_STEP_UNIT, "(I5,15E12.4)",
                {m.node_label(n), u(b + 1), u(b + 2), u(b + 3), u(b + 4), u(b + 5), u(b + 6), a[0], a[1], a[2], a[3],
                 a[4], a[5], a[6], a[7]});
  }
}

}  // namespace torva::plate
