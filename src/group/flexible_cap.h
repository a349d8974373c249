// The flexible cap: a 3-D analysis whose cap bends is solved as a plate on
// the nonlinear springs of the pile groups. The cap's plate model (a grid of
// 8-node elements over the cap, the load at the cap origin and one pile point
// per pile group) is generated from the input, written to its files and
// solved by the plate program; the piles act on the plate through
// PileGroupSprings, and the pile groups are then reported at the head
// displacements the plate gives them.
#pragma once

#include <string>
#include <vector>

#include "group/cap_tables.h"
#include "model/load_vectors.h"
#include "model/small_algebra.h"
#include "plate/plate_state.h"

namespace torva {

// The files of the cap's plate model and its analysis, named after the input
// data file (its name with a suffix of their own), so that they never
// overwrite the input or a report the pile analysis holds open.
struct CapPlateFiles {
  std::string names;    // the names file that the plate analysis reads
  std::string model;    // the numeric model, in the plate model file's form
  std::string keyword;  // the keyword form of the same model
  std::string echo, step, log;
};
CapPlateFiles cap_plate_files();

// The generated plate model of the cap under the cap load (forces along X,
// Y, Z and moments about them at the cap origin), as the text of its two
// forms. The plate's x axis is the pile group's Z axis and its y axis Y.
struct CapPlateModelText {
  std::string numeric, keyword;
};
CapPlateModelText cap_plate_model_text(const Vec6& load);

// Writes both forms of the cap's plate model; false with status 171 and the
// detail in RUN_ERROR_DETAIL when a file cannot be written.
bool WRITE_CAP_PLATE_MODEL(const Vec6& load, const CapPlateFiles& files, int& status);

// The pile groups as the springs of the plate: pile point k is pile group k.
// A pile point lies on the plate (the plane X = 0); its pile head lies at
// GROUP_X below or above it, so the displacement is carried to the head and
// the forces back by the rigid arm along X. Forces and tangent come from the
// pile-head routines of the rigid cap.
class PileGroupSprings : public plate::PileSpringHook {
 public:
  void tangent(int point, const std::array<double, 6>& d, std::array<double, 36>& k, int& status) override;
  void forces(int point, const std::array<double, 6>& d, std::array<double, 6>& f, int& status) override;
  void converged(const plate::PlateModel& m, const plate::PlateState& s) override;
  // Every pile group's tangent and forces at once, in parallel over the pile
  // groups (the team of the case's thread count), kept for the calls of the
  // same iteration; the results do not depend on the thread count.
  void prepare(const std::vector<std::array<double, 6>>& d, int& status) override;
  // The piles solved to a fraction of their tolerances from now on, as in the
  // retry of a failed step of a rigid cap (step_retry.h).
  bool refine() override;

  // The displacement at pile point d carried to the head of pile group i.
  static Vec6 head_displacement(int i, const std::array<double, 6>& d);

  // After a converged step: the head displacement of every pile group (cap
  // axes at its head), the plate's displacement at the cap origin (cap
  // freedoms) and the load level reached.
  std::vector<Vec6> head;
  Vec6 origin;
  std::vector<CapNodeDeflection> nodes;  // the plate's nodes in the cap's axes
  double level = 0.0;
  int iterations = 0;  // of the last converged step
  bool solved = false;
  int pile_status = 0;  // the status of the pile models (keep_status)

  // Records a pile model's status in pile_status: the first one that ends the
  // run is kept; a lateral solution that did not close (which the stepping
  // retries at a smaller step) gives way to a later one that ends the run,
  // such as a stop request.
  void keep_status(int status);

 private:
  // One pile point's tangent (when k is not null) and forces at the pile
  // point for d (no check of GROUP_STATUS, which the caller makes).
  static void evaluate(int point, const std::array<double, 6>& d, std::array<double, 36>* k, std::array<double, 6>& f,
                       int& status);
  bool refined_ = false;
  struct Kept {
    std::array<double, 6> d{};
    std::array<double, 36> k{};
    std::array<double, 6> f{};
    int status = 0;
    bool valid = false;
  };
  std::vector<Kept> kept_;  // by pile point, 0 unused
  // The kept answer for point `point` at d, or null.
  const Kept* kept(int point, const std::array<double, 6>& d) const;
  // True when the pile evaluation just made failed (its status, or a lateral
  // solution that did not close), recording its status (keep_status).
  bool failed(int& status);
};

// One 3-D load case (kind 0) or combination (kind 1) on the flexible cap:
// option 2 writes the plate model and stops there; any other option solves
// it and reports the cap and the pile groups as the rigid cap does.
void RUN_FLEXIBLE_CAP(int kind, const CapVector& load, int& status);

}  // namespace torva
