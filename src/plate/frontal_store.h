// The storage of the frontal solution of one plate analysis. Everything that
// depends on the mesh alone (the front slot of every element freedom, the
// order in which the equations are eliminated and the front width at each
// elimination) is worked out once, when the analysis is sized; the front, its
// right-hand side and one block for all eliminated equations are allocated
// then too, and every solve of the analysis reuses them without allocating.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/large_pages.h"
#include "plate/plate_model.h"

namespace torva::plate {

// One equation in elimination order: its variable (1-based), its slot in the
// front, the front width when it is eliminated (its coefficients are those
// of slots 1..width, kept at `offset` of the block), and the right-hand side
// it had then.
struct FrontalEquation {
  std::size_t offset = 0;
  int variable = 0;
  int slot = 0;
  int width = 0;
  double rhs = 0.0;
};

struct FrontalStore {
  // What the schedule was built for; a solve of another model rebuilds it.
  int variables = 0, elements = 0, front_size = 0, freedoms = 0;
  std::vector<int> slot_of;                // the front slot of each element freedom, NEVAB per element
  std::vector<int> first_equation;         // element e eliminates equations [first(e - 1), first(e)), 0-based
  std::vector<FrontalEquation> equations;  // in elimination order
  int full_at_element = 0;                 // the element at which the front would overflow (0: none)
  std::vector<int> code;                   // restraint code of each variable (0-based index v - 1)
  std::vector<double> factor;              // the factor of each code-2 freedom (0-based index v - 1)
  int largest_batch = 0;                   // most equations one element eliminates

  std::vector<double> front;  // packed upper triangle of MFRON slots
  std::vector<double> rhs;    // per slot, 1-based
  // Every eliminated equation, one after another: written by each solve
  // before it is read, so never cleared.
  LargeBlock<double> coefficients;
  std::vector<double> multipliers;         // an element's eliminations: coefficient / pivot, MFRON per equation
  std::vector<double> masked_multipliers;  // the same, 0 where the coefficient is negligible
  std::vector<double> solution;            // per slot, 1-based, for the back-substitution
  std::vector<char> in_batch;              // the slots an element is eliminating, 1-based
  // The front and its right-hand side hold zeros (a complete elimination
  // leaves them so); after a failed one they are cleared before the next.
  bool front_clear = true;

  // Builds the schedule and sizes the storage for model m.
  void size_for(const PlateModel& m);
  // The restraint codes and factors of model m's restraints.
  void restrain(const PlateModel& m);
  bool sized_for(const PlateModel& m) const {
    return variables == m.c.NPOIN * NDOFN && elements == m.c.NELEM && front_size == m.c.MFRON && freedoms == m.c.NEVAB;
  }
  void clear() { *this = FrontalStore(); }
};

}  // namespace torva::plate
