#include "plate/frontal_solver.h"

#include <algorithm>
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

inline std::size_t packed_any(int i, int j) { return i <= j ? packed(i, j) : packed(j, i); }

inline std::size_t at(int i) { return static_cast<std::size_t>(i); }

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define TORVA_FRONT_VECTORS 1
// Vectors of 2 and 4 doubles, read and written in place at any double's
// address.
using Doubles2 = double __attribute__((vector_size(16), aligned(8), may_alias));
using Doubles4 = double __attribute__((vector_size(32), aligned(8), may_alias));

// Rows [0, to) of a column in runs of CHAINS vectors V of entries: each
// vector's own chain of subtractions runs one equation after the other, and
// the CHAINS chains keep the floating-point units busy. Returns the rows done.
template <typename V, int CHAINS>
[[gnu::always_inline]] inline int update_rows(double* col, int to, int n, const double* const* coef,
                                              const double* mult) {
  constexpr int LANES = static_cast<int>(sizeof(V) / sizeof(double));
  int i = 0;
  for (; i + LANES * CHAINS <= to; i += LANES * CHAINS) {
    V a[CHAINS];
    for (int l = 0; l < CHAINS; ++l) a[l] = *reinterpret_cast<const V*>(col + i + LANES * l);
    for (int s = 0; s < n; ++s) {
      V c;
      for (int k = 0; k < LANES; ++k) c[k] = mult[s];
      const double* b = coef[s] + i;
      for (int l = 0; l < CHAINS; ++l) a[l] = a[l] - c * *reinterpret_cast<const V*>(b + LANES * l);
    }
    for (int l = 0; l < CHAINS; ++l) *reinterpret_cast<V*>(col + i + LANES * l) = a[l];
  }
  for (; i + LANES <= to; i += LANES) {  // the rest, one vector at a time
    V a = *reinterpret_cast<const V*>(col + i);
    for (int s = 0; s < n; ++s) {
      V c;
      for (int k = 0; k < LANES; ++k) c[k] = mult[s];
      a = a - c * *reinterpret_cast<const V*>(coef[s] + i);
    }
    *reinterpret_cast<V*>(col + i) = a;
  }
  return i;
}

// With AVX2, four vectors of four; multiplications and subtractions stay
// separate instructions (no fused multiply-add), so the numbers are the same.
[[gnu::target("avx2")]] int update_rows_avx2(double* col, int to, int n, const double* const* coef,
                                             const double* mult) {
  return update_rows<Doubles4, 4>(col, to, n, coef, mult);
}

const bool HAS_AVX2 = __builtin_cpu_supports("avx2");
#endif

// The row work of an element's eliminations (the rows taken from the front,
// the multipliers and their divisions) in AVX2 where the processor has it:
// the same operations on wider vectors, without fused multiply-add, so the
// numbers are the same. The choice is made when the library loads (an
// indirect function, which the GNU C library provides).
#if defined(TORVA_FRONT_VECTORS) && defined(__GLIBC__)
#define TORVA_FRONT_CLONES [[gnu::target_clones("avx2", "default")]]
#else
#define TORVA_FRONT_CLONES
#endif

// The column `j` of the front less the updates of `n` equations of an
// element's eliminations, applied equation after equation to each entry:
// entry i loses mult[s] x coef[s][i] of each in turn, the same operations in
// the same order as one elimination after the other.
void update_column(double* col, int j, int n, const double* const* coef, const double* mult) {
  int i = 0;
#if defined(TORVA_FRONT_VECTORS)
  i = HAS_AVX2 ? update_rows_avx2(col, j, n, coef, mult) : update_rows<Doubles2, 8>(col, j, n, coef, mult);
#endif
  for (; i < j; ++i) {
    double a = col[i];
    for (int s = 0; s < n; ++s) a -= mult[s] * coef[s][i];
    col[i] = a;
  }
}

}  // namespace

void fixity_codes(const PlateModel& m, PlateTable<int>& code) {
  code.resize(m.c.NPOIN * NDOFN, 0);
  for (const PlateRestraint& r : m.restraints)
    for (int d = 0; d < NDOFN; ++d) code((r.node - 1) * NDOFN + d + 1) = r.code[static_cast<std::size_t>(d)];
}

void FrontalStore::restrain(const PlateModel& m) {
  code.assign(at(variables), 0);
  factor.assign(at(variables), 0.0);
  for (const PlateRestraint& r : m.restraints) {
    if (r.node < 1 || r.node > m.c.NPOIN) continue;
    for (int d = 0; d < NDOFN; ++d) {
      code[at((r.node - 1) * NDOFN + d)] = r.code[at(d)];
      factor[at((r.node - 1) * NDOFN + d)] = r.value[at(d)];
    }
  }
}

void FrontalStore::size_for(const PlateModel& m) {
  clear();
  const int nnode = m.c.NNODE, nevab = m.c.NEVAB, mfron = m.c.MFRON;
  const int nvar = m.c.NPOIN * NDOFN;
  variables = nvar, elements = m.c.NELEM, front_size = mfron, freedoms = nevab;
  restrain(m);

  // The last element that holds each node.
  std::vector<int> last(at(m.c.NPOIN) + 1, 0);
  for (int e = 1; e <= m.c.NELEM; ++e)
    for (int i = 1; i <= nnode; ++i) {
      const int n = m.node_of(e, i);
      if (n >= 1 && n <= m.c.NPOIN) last[at(n)] = e;
    }

  // The slots and the elimination order, as the elimination will meet them:
  // a new variable takes the first free slot, and the width of the front is
  // its highest slot in use.
  std::vector<int> slot_variable(at(mfron) + 1, 0), variable_slot(at(nvar) + 1, 0);
  slot_of.assign(at(m.c.NELEM) * at(nevab), 0);
  first_equation.assign(at(m.c.NELEM) + 1, 0);
  equations.reserve(at(nvar));
  std::size_t total = 0;
  int width = 0;
  for (int e = 1; e <= m.c.NELEM && full_at_element == 0; ++e) {
    for (int i = 0; i < nnode && full_at_element == 0; ++i) {
      const int n = m.node_of(e, i + 1);
      if (n < 1 || n > m.c.NPOIN) {
        full_at_element = e;
        break;
      }
      for (int d = 0; d < NDOFN; ++d) {
        const int v = (n - 1) * NDOFN + d + 1;
        int& slot = variable_slot[at(v)];
        if (slot == 0) {
          int free_slot = 1;
          while (free_slot <= mfron && slot_variable[at(free_slot)] != 0) ++free_slot;
          if (free_slot > mfron) {
            full_at_element = e;
            break;
          }
          slot = free_slot;
          slot_variable[at(slot)] = v;
          if (slot > width) width = slot;
        }
        slot_of[at(e - 1) * at(nevab) + at(i * NDOFN + d)] = slot;
      }
    }
    if (full_at_element != 0) break;
    const std::size_t batch_start = equations.size();
    for (int i = 0; i < nnode; ++i) {
      const int n = m.node_of(e, i + 1);
      if (last[at(n)] != e) continue;
      for (int d = 0; d < NDOFN; ++d) {
        const int v = (n - 1) * NDOFN + d + 1;
        const int p = variable_slot[at(v)];
        if (p == 0) continue;  // a node named twice by the element
        equations.push_back({total, v, p, width, 0.0});
        total += at(width);
        slot_variable[at(p)] = 0;
        variable_slot[at(v)] = 0;
        while (width > 0 && slot_variable[at(width)] == 0) --width;
      }
    }
    const int batch = static_cast<int>(equations.size() - batch_start);
    if (batch > largest_batch) largest_batch = batch;
    first_equation[at(e)] = static_cast<int>(equations.size());
  }

  front.assign(mfron > 0 ? packed(mfron, mfron) + 1 : 0, 0.0);
  rhs.assign(at(mfron) + 1, 0.0);
  solution.assign(at(mfron) + 1, 0.0);
  in_batch.assign(at(mfron) + 1, 0);
  multipliers.assign(at(largest_batch) * at(mfron), 0.0);
  masked_multipliers.assign(at(largest_batch) * at(mfron), 0.0);
  coefficients = make_large_block<double>(total);
  front_clear = true;
}

namespace {

// Eliminates the equations [first, last) of one element from the front of
// store f. Each equation's row is taken from the front with the updates of
// the element's earlier eliminations applied to it alone (the same
// operations, in the same order, as eliminating one after the other), its
// right-hand side is reduced at once, and the rest of the front then takes
// the updates of all the element's equations column by column, while the
// column is in cache. False on a zero pivot.
TORVA_FRONT_CLONES bool eliminate(FrontalStore& f, const PlateTable<double>& prescribed, int first, int last,
                                  int& status, std::string& detail) {
  const int mfron = f.front_size;
  const int count = last - first;
  const double* coef[MAX_ELEMENT_FREEDOMS];
  const double* mult_of[MAX_ELEMENT_FREEDOMS];
  const double* masked_of[MAX_ELEMENT_FREEDOMS];
  bool updates[MAX_ELEMENT_FREEDOMS];
  double* front = f.front.data();
  double* rhs = f.rhs.data();

  for (int t = 0; t < count; ++t) {
    FrontalEquation& eq = f.equations[at(first + t)];
    const int p = eq.slot, w = eq.width, v = eq.variable;
    double* b = f.coefficients.get() + eq.offset;  // b[q - 1]: the coefficient of slot q
    // Column p of the packed front down to the diagonal, then row p across.
    std::copy(front + packed(1, p), front + packed(1, p) + std::min(p, w), b);
    for (std::size_t q = at(p) + 1, k = packed(p, p + 1); q <= at(w); k += q, ++q) b[q - 1] = front[k];
    // Entry (i, j), i <= j, of the row loses c(j) b(i) of each earlier
    // equation whose b(j) is not negligible (j within its width: the width
    // only shrinks as an element eliminates). The slots of the earlier
    // equations take values here that are set to zero below.
    for (int s = 0; s < t; ++s) {
      if (!updates[s]) continue;
      const double* bs = coef[s];
      const double* cs = mult_of[s];
      if (std::fabs(bs[p - 1]) >= TINY) {  // the entries (q, p), q <= p
        const double cp = cs[p - 1];
        for (int q = 0; q < p; ++q) b[q] -= cp * bs[q];
      }
      // The entries (p, q), q > p: a negligible b(q) counts a multiplier of
      // zero (x - 0 bp is x for a finite bp, and no entry of the front is a
      // negative zero); a row whose pivot entry is not finite takes the tests.
      const double bp = bs[p - 1];
      if (std::isfinite(bp)) {
        const double* cm = masked_of[s];
        for (int q = p; q < w; ++q) b[q] -= cm[q] * bp;
      } else {
        for (int q = p; q < w; ++q)
          if (std::fabs(bs[q]) >= TINY) b[q] -= cs[q] * bp;
      }
    }
    for (int s = 0; s < t; ++s) {
      const int ps = f.equations[at(first + s)].slot;
      if (ps <= w) b[ps - 1] = 0.0;
    }
    f.in_batch[at(p)] = 1;
    coef[t] = b;

    const double r = rhs[p];
    rhs[p] = 0.0;
    eq.rhs = r;
    const double pivot = b[p - 1];
    if (f.code[at(v - 1)] == 1) {
      const double value = prescribed(v);
      b[p - 1] = 0.0;
      for (int q = 1; q <= w; ++q) rhs[q] -= b[q - 1] * value;
      b[p - 1] = pivot;
      updates[t] = false;
      continue;
    }
    if (!pivot_accepted(pivot)) {
      const int n = (v - 1) / NDOFN + 1, d = (v - 1) % NDOFN;
      status = STATUS_PLATE_PIVOT;
      const std::string where =
          " for variable " + std::to_string(v) + " (node " + std::to_string(n) + ", freedom " + std::to_string(d + 1);
      detail = pivot == 0.0 ? "zero pivot" + where + "): the freedom has no stiffness"
                            : "pivot that is not a number" + where + ")";
      for (int s = 0; s <= t; ++s) f.in_batch[at(f.equations[at(first + s)].slot)] = 0;
      return false;
    }
    // The pivot's own place counts as zero in the updates.
    double* c = f.multipliers.data() + at(t) * at(mfron);
    b[p - 1] = 0.0;
    for (int q = 1; q <= w; ++q) rhs[q] -= r * b[q - 1] / pivot;
    for (int q = 0; q < w; ++q) c[q] = b[q] / pivot;
    double* cm = f.masked_multipliers.data() + at(t) * at(mfron);
    for (int q = 0; q < w; ++q) cm[q] = std::fabs(b[q]) >= TINY ? c[q] : 0.0;
    masked_of[t] = cm;
    b[p - 1] = pivot;
    mult_of[t] = c;
    updates[t] = true;
  }

  // The rest of the front, column by column.
  const int width = count > 0 ? f.equations[at(first)].width : 0;
  const double* col_coef[MAX_ELEMENT_FREEDOMS];
  double col_mult[MAX_ELEMENT_FREEDOMS];
  for (int j = 1; j <= width; ++j) {
    if (f.in_batch[at(j)]) continue;
    int n = 0;
    for (int s = 0; s < count; ++s) {
      if (!updates[s] || j > f.equations[at(first + s)].width || std::fabs(coef[s][j - 1]) < TINY) continue;
      col_coef[n] = coef[s];
      col_mult[n] = mult_of[s][j - 1];
      ++n;
    }
    if (n > 0) update_column(front + packed(1, j), j, n, col_coef, col_mult);
  }
  // The eliminated rows and columns leave the front.
  for (int t = 0; t < count; ++t) {
    const int p = f.equations[at(first + t)].slot;
    for (int q = 1; q <= width; ++q) front[packed_any(q, p)] = 0.0;
  }
  for (int t = 0; t < count; ++t) f.in_batch[at(f.equations[at(first + t)].slot)] = 0;
  return true;
}

}  // namespace

void SOLVE_FRONTAL(const PlateModel& m, PlateState& s, const PlateTable<double>& prescribed, int& status,
                   std::string& detail) {
  const int nevab = m.c.NEVAB, mfron = m.c.MFRON;
  const int nvar = m.c.NPOIN * NDOFN;
  FrontalStore& f = s.frontal;
  if (!f.sized_for(m)) f.size_for(m);
  f.restrain(m);
  if (!f.front_clear) {
    std::fill(f.front.begin(), f.front.end(), 0.0);
    std::fill(f.rhs.begin(), f.rhs.end(), 0.0);
  }
  f.front_clear = false;

  for (int v = 1; v <= nvar; ++v) s.residual(v) = 0.0;
  for (const PlateRestraint& r : m.restraints)
    for (int d = 0; d < NDOFN; ++d) s.residual((r.node - 1) * NDOFN + d + 1) = r.value[at(d)];

  for (int e = 1; e <= m.c.NELEM; ++e) {
    if (e == f.full_at_element) {
      status = STATUS_PLATE_PIVOT;
      detail = "the front of " + std::to_string(mfron) + " equations is full at element " +
               std::to_string(m.element_label(e));
      return;
    }
    // Assembly of the lower triangle of the element matrix and its residual.
    const int* dest = f.slot_of.data() + at(e - 1) * at(nevab);
    const double* k = s.element_stiffness.data() + at(e - 1) * at(nevab) * at(nevab);
    const double* fe = s.element_force.data() + at(e - 1) * at(nevab);
    for (int i = 0; i < nevab; ++i) {
      const int si = dest[i];
      f.rhs[at(si)] += fe[i];
      for (int j = 0; j <= i; ++j) f.front[packed_any(si, dest[j])] += k[i * nevab + j];
    }
    // Elimination of the variables whose node occurs here for the last time.
    if (!eliminate(f, prescribed, f.first_equation[at(e - 1)], f.first_equation[at(e)], status, detail)) return;
  }
  f.front_clear = true;

  // Back-substitution, the equations in reverse order.
  std::vector<double>& solution = f.solution;
  for (int v = 1; v <= nvar; ++v) s.DSDIS(v) = 0.0;
  for (auto it = f.equations.rbegin(); it != f.equations.rend(); ++it) {
    const double* c = f.coefficients.get() + it->offset;
    const int p = it->slot, v = it->variable;
    if (f.code[at(v - 1)] == 1) {
      solution[at(p)] = prescribed(v);
      double sum = 0.0;
      for (int q = 1; q <= it->width; ++q) sum += c[q - 1] * solution[at(q)];
      s.residual(v) = -(it->rhs - sum);
      s.DSDIS(v) = prescribed(v);
    } else {
      double sum = 0.0;  // every slot but the pivot's, in order
      for (int q = 1; q < p; ++q) sum += c[q - 1] * solution[at(q)];
      for (int q = p + 1; q <= it->width; ++q) sum += c[q - 1] * solution[at(q)];
      const double x = (it->rhs - sum) / c[p - 1];
      solution[at(p)] = x;
      s.DSDIS(v) = x;
      if (f.code[at(v - 1)] == 2) s.residual(v) = x * f.factor[at(v - 1)];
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
