#include "plate/frontal_solver.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace torva::plate {

namespace {

constexpr double TINY = 1.0E-30;

// Entry (i, j) of the packed upper triangle, 1-based slots, i <= j.
inline std::size_t packed(int i, int j) {
  return static_cast<std::size_t>(j) * static_cast<std::size_t>(j - 1) / 2 + static_cast<std::size_t>(i - 1);
}

// The pivots the elimination accepts: every number but 0 and "not a number".
// A negative pivot is accepted. The drilling springs of an element are its
// shape functions at its last Gauss point times G Ip / t, negative at three
// corners of an 8-node element, so most corner nodes of a mesh hold a
// negative drilling spring: the matrix is indefinite there by design, and
// since nothing else touches a drilling freedom (no membrane, bending or pile
// term) its pivot is that spring alone and changes no other freedom
// (docs/plate-model.md). Elsewhere a negative pivot can be the tangent of a
// pile that softens, or the round-off left of a freedom that nothing holds
// (an in-plane freedom of a plate on vertical springs only), whose solution
// stays 0 while nothing loads it.
inline bool pivot_accepted(double pivot) { return pivot > 0.0 || pivot < 0.0; }

struct Equation {
  std::size_t offset;  // coefficients of slots 1..width in the pool
  int width;
  int slot;
  int variable;
  double rhs;
};

}  // namespace

void fixity_codes(const PlateModel& m, PlateTable<int>& code) {
  code.resize(m.c.NPOIN * NDOFN, 0);
  for (const PlateRestraint& r : m.restraints)
    for (int d = 0; d < NDOFN; ++d) code((r.node - 1) * NDOFN + d + 1) = r.code[static_cast<std::size_t>(d)];
}

void SOLVE_FRONTAL(const PlateModel& m, PlateState& s, const PlateTable<double>& prescribed, int& status,
                   std::string& detail) {
  const int nnode = m.c.NNODE, nevab = m.c.NEVAB, mfron = m.c.MFRON;
  const int nvar = m.c.NPOIN * NDOFN;

  PlateTable<int> code;
  fixity_codes(m, code);
  for (int v = 1; v <= nvar; ++v) s.residual(v) = 0.0;
  for (const PlateRestraint& r : m.restraints)
    for (int d = 0; d < NDOFN; ++d) s.residual((r.node - 1) * NDOFN + d + 1) = r.value[static_cast<std::size_t>(d)];
  std::vector<double> factor(static_cast<std::size_t>(nvar) + 1, 0.0);  // code-2 factors
  for (const PlateRestraint& r : m.restraints)
    for (int d = 0; d < NDOFN; ++d)
      factor[static_cast<std::size_t>((r.node - 1) * NDOFN + d + 1)] = r.value[static_cast<std::size_t>(d)];

  // The last element that holds each node.
  std::vector<int> last(static_cast<std::size_t>(m.c.NPOIN) + 1, 0);
  for (int e = 1; e <= m.c.NELEM; ++e)
    for (int i = 1; i <= nnode; ++i) last[static_cast<std::size_t>(m.node_of(e, i))] = e;

  std::vector<double> front(packed(mfron, mfron) + 1, 0.0);
  std::vector<double> rhs(static_cast<std::size_t>(mfron) + 1, 0.0);
  std::vector<double> buffer(static_cast<std::size_t>(mfron) + 1, 0.0);
  std::vector<int> slot_variable(static_cast<std::size_t>(mfron) + 1, 0);
  std::vector<int> variable_slot(static_cast<std::size_t>(nvar) + 1, 0);
  std::vector<Equation> equations;
  equations.reserve(static_cast<std::size_t>(nvar));
  std::vector<double> pool;
  int width = 0;
  std::vector<int> dest(static_cast<std::size_t>(nevab));

  for (int e = 1; e <= m.c.NELEM; ++e) {
    for (int i = 0; i < nnode; ++i) {
      const int n = m.node_of(e, i + 1);
      for (int d = 0; d < NDOFN; ++d) {
        const int v = (n - 1) * NDOFN + d + 1;
        int& slot = variable_slot[static_cast<std::size_t>(v)];
        if (slot == 0) {
          int free_slot = 1;
          while (free_slot <= mfron && slot_variable[static_cast<std::size_t>(free_slot)] != 0) ++free_slot;
          if (free_slot > mfron) {
            status = STATUS_PLATE_PIVOT;
            detail = "the front of " + std::to_string(mfron) + " equations is full at element " +
                     std::to_string(m.element_label(e));
            return;
          }
          slot = free_slot;
          slot_variable[static_cast<std::size_t>(slot)] = v;
          if (slot > width) width = slot;
        }
        dest[static_cast<std::size_t>(i * NDOFN + d)] = slot;
      }
    }
    // Assembly of the lower triangle of the element matrix and its residual.
    const double* k = s.element_stiffness.data() + static_cast<std::size_t>(e - 1) * nevab * nevab;
    const double* f = s.element_force.data() + static_cast<std::size_t>(e - 1) * nevab;
    for (int i = 0; i < nevab; ++i) {
      const int si = dest[static_cast<std::size_t>(i)];
      rhs[static_cast<std::size_t>(si)] += f[i];
      for (int j = 0; j <= i; ++j) {
        const int sj = dest[static_cast<std::size_t>(j)];
        front[si <= sj ? packed(si, sj) : packed(sj, si)] += k[i * nevab + j];
      }
    }
    // Elimination of the variables whose node occurs here for the last time.
    for (int i = 0; i < nnode; ++i) {
      const int n = m.node_of(e, i + 1);
      if (last[static_cast<std::size_t>(n)] != e) continue;
      for (int d = 0; d < NDOFN; ++d) {
        const int v = (n - 1) * NDOFN + d + 1;
        const int p = variable_slot[static_cast<std::size_t>(v)];
        for (int q = 1; q <= width; ++q) {
          const std::size_t at = q <= p ? packed(q, p) : packed(p, q);
          buffer[static_cast<std::size_t>(q)] = front[at];
          front[at] = 0.0;
        }
        const double r = rhs[static_cast<std::size_t>(p)];
        rhs[static_cast<std::size_t>(p)] = 0.0;
        const double pivot = buffer[static_cast<std::size_t>(p)];
        equations.push_back({pool.size(), width, p, v, r});
        pool.insert(pool.end(), buffer.begin() + 1, buffer.begin() + 1 + width);
        buffer[static_cast<std::size_t>(p)] = 0.0;
        if (code(v) == 1) {
          const double value = prescribed(v);
          for (int q = 1; q <= width; ++q)
            rhs[static_cast<std::size_t>(q)] -= buffer[static_cast<std::size_t>(q)] * value;
        } else {
          if (!pivot_accepted(pivot)) {
            status = STATUS_PLATE_PIVOT;
            const std::string where = " for variable " + std::to_string(v) + " (node " + std::to_string(n) +
                                      ", freedom " + std::to_string(d + 1);
            detail = pivot == 0.0 ? "zero pivot" + where + "): the freedom has no stiffness"
                                  : "pivot that is not a number" + where + ")";
            return;
          }
          for (int q = 1; q <= width; ++q) {
            const double bq = buffer[static_cast<std::size_t>(q)];
            rhs[static_cast<std::size_t>(q)] -= r * bq / pivot;
            if (std::fabs(bq) < TINY) continue;
            const double c = bq / pivot;
            double* col = front.data() + packed(1, q);
            for (int mm = 1; mm <= q; ++mm) col[mm - 1] -= c * buffer[static_cast<std::size_t>(mm)];
          }
        }
        slot_variable[static_cast<std::size_t>(p)] = 0;
        variable_slot[static_cast<std::size_t>(v)] = 0;
        while (width > 0 && slot_variable[static_cast<std::size_t>(width)] == 0) --width;
      }
    }
  }

  // Back-substitution, the equations in reverse order.
  std::vector<double> solution(static_cast<std::size_t>(mfron) + 1, 0.0);
  for (int v = 1; v <= nvar; ++v) s.DSDIS(v) = 0.0;
  for (auto it = equations.rbegin(); it != equations.rend(); ++it) {
    const double* c = pool.data() + it->offset;
    const int p = it->slot, v = it->variable;
    if (code(v) == 1) {
      solution[static_cast<std::size_t>(p)] = prescribed(v);
      double sum = 0.0;
      for (int q = 1; q <= it->width; ++q) sum += c[q - 1] * solution[static_cast<std::size_t>(q)];
      s.residual(v) = -(it->rhs - sum);
      s.DSDIS(v) = prescribed(v);
    } else {
      double sum = 0.0;
      for (int q = 1; q <= it->width; ++q)
        if (q != p) sum += c[q - 1] * solution[static_cast<std::size_t>(q)];
      const double x = (it->rhs - sum) / c[p - 1];
      solution[static_cast<std::size_t>(p)] = x;
      s.DSDIS(v) = x;
      if (code(v) == 2) s.residual(v) = x * factor[static_cast<std::size_t>(v)];
    }
  }
  for (int v = 1; v <= nvar; ++v)
    if (!std::isfinite(s.DSDIS(v)) || !std::isfinite(s.residual(v))) {
      status = STATUS_PLATE_PIVOT;
      detail = "the solution of variable " + std::to_string(v) + " is not a number";
      return;
    }
}

}  // namespace torva::plate
