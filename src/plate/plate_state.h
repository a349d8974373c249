// The work storage of one plate analysis: displacements, element matrices
// and residuals, stress records, the load-stepping words and the pile spring
// hook through which the piles (or linear springs standing for them) act on
// the plate.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "plate/frontal_store.h"
#include "plate/plate_model.h"
#include "torva/run_status.h"

namespace torva::plate {

struct PlateState;

// The springs of the pile points. Both calls work in pile-head axes (x
// vertical, then y, z, and the rotations about x, y, z) for the displacement
// d of pile point `point` (1-based); `status` is set to a non-zero value on a
// failure: STATUS_PLATE_PILE_SPRING when the spring cannot answer at this
// trial displacement (the load step fails and is retried with half the
// increment), any other value ends the analysis.
class PileSpringHook {
 public:
  virtual ~PileSpringHook() = default;
  // The 6 x 6 derivative of the forces of the pile on the plate with respect
  // to d, column after column (k[i + 6 j] = dF_i / dd_j).
  virtual void tangent(int point, const std::array<double, 6>& d, std::array<double, 36>& k, int& status) = 0;
  // The forces of the pile on the plate.
  virtual void forces(int point, const std::array<double, 6>& d, std::array<double, 6>& f, int& status) = 0;
  // Called once per iteration, before the springs are asked point by point,
  // with the displacement of every pile point (in point order): a hook may
  // evaluate them all at once (in parallel) and answer the calls that
  // follow for the same displacements from what it kept. A non-zero status
  // ends the iteration as a failed spring.
  virtual void prepare(const std::vector<std::array<double, 6>>& /*d*/, int& /*status*/) {}
  // Called once after the load stepping when a step has converged, with the
  // model and the state of the last converged step (ASDIS), before the work
  // storage is released: where a caller takes the results it reports.
  virtual void converged(const PlateModel& /*m*/, const PlateState& /*s*/) {}
  // Called when a step fails, before its increment is halved: a hook that can
  // answer more finely from now on (its springs solved to tighter tolerances,
  // so that the plate's test is not asked to settle on their round-off) does
  // so and returns true, and the step is tried again at the same level; false
  // when it cannot, or already has.
  virtual bool refine() { return false; }
};

// Linear springs: a 6 x 6 stiffness S per pile point (pile-head axes, column
// after column); the pile resists, F = -S d.
class LinearPileSprings : public PileSpringHook {
 public:
  std::vector<std::array<double, 36>> stiffness;  // one per pile point, in order

  // One point of diagonal stiffness (kx, ky, kz, krx, kry, krz).
  void add_diagonal(const std::array<double, 6>& k) {
    std::array<double, 36> s{};
    for (int i = 0; i < 6; ++i) s[static_cast<std::size_t>(i * 7)] = k[static_cast<std::size_t>(i)];
    stiffness.push_back(s);
  }
  void tangent(int point, const std::array<double, 6>&, std::array<double, 36>& k, int& status) override;
  void forces(int point, const std::array<double, 6>& d, std::array<double, 6>& f, int& status) override;
};

// The stress matrices of one element's Gauss points (up to 9): the plate
// stress matrix DBp (5 rows, 3 NNODE columns), the membrane stress matrix DBm
// (3 rows, 2 NNODE columns), each column after column, and the point.
struct StressRecord {
  std::array<std::array<double, 5 * 27>, 9> dbp{};
  std::array<std::array<double, 3 * 18>, 9> dbm{};
  std::array<double, 9> x{}, y{};
};

struct PlateState {
  PlateTable<double> ASDIS, TSDIS, DSDIS;  // 6 per node
  PlateTable<double> residual;             // assembled residual, then the reactions of the solution
  std::vector<double> element_force;       // NEVAB per element
  std::vector<double, LargePageAllocator<double>> element_stiffness;  // NEVAB x NEVAB per element, row after row
  // The elastic matrices of the elements (and their stress records), which
  // depend on the mesh alone: built at the first iteration of the analysis
  // and copied into element_stiffness at every one.
  std::vector<double, LargePageAllocator<double>> elastic_stiffness;
  bool elastic_built = false;
  // Per element: 1 while its element_stiffness differs from the elastic
  // matrix (a spring was added to it in this iteration).
  std::vector<char> element_changed;
  std::vector<StressRecord, LargePageAllocator<StressRecord>> stress;  // one per element
  PlateTable<int> first_element;  // the first element that holds each node (0: none)
  FrontalStore frontal;           // the frontal solver's schedule and storage
  // Load stepping.
  int STEP = 0, ITER = 0;
  double TCUR = 0.0, DTCUR = 0.0;
  int steps_converged = 0;
  double converged_level = 0.0;
  // A pile spring could not answer at the trial displacement of this
  // iteration (its hook returned STATUS_PLATE_PILE_SPRING): the step fails
  // and is retried with half the increment, instead of ending the analysis.
  bool spring_trial_failed = false;
  std::string spring_failure;  // the last such failure, for the detail

  void size_for(const PlateModel& m);
  void clear() { *this = PlateState(); }
};

inline PlateState PLATE_STATE;

}  // namespace torva::plate
