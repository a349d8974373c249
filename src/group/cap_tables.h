// The tables of the rigid cap that a group solution writes after its load
// stepping, ahead of the per-pile tables: the reduction factors of closely
// spaced piles, TABLE L (load and displacement of the cap at its origin, and
// at the point of definition of a case defined at a point), the passive
// resistance of an embedded cap and the TABLE M title.
//
// Loads (moments included) are printed through CONVERT_FORCE_OUT, lengths
// through CONVERT_LENGTH_OUT, displacements and rotations as they are; the
// results-for-plotting file receives every value unconverted.
#pragma once

#include <string>
#include <vector>

#include "model/small_algebra.h"

namespace torva {

// The reduction factors P_MULT and Y_MULT of pile groups 1..NPILES
// (`analysis_type` 2 or 3 selects the heading).
void WRITE_SPACING_FACTORS_TABLE(int analysis_type);

// The point of a case defined at a point, for TABLE L: its coordinates (X, Y),
// the load and the displacement there, and the marks of the freedoms whose
// load (load_marks) or displacement (disp_marks) was prescribed.
struct CapPointTable2D {
  double x = 0.0, y = 0.0;
  Vec3 load, displacement;
  std::string load_marks = "   ", disp_marks = "   ";
};

// TABLE L of a 2-D analysis: the load Pt and the displacement U at the origin
// after `iterations` iterations of the last load step; `point` is null unless
// the case is defined at a point that differs from the origin.
void WRITE_CAP_TABLE_L_2D(const Vec3& load, const Vec3& disp, int iterations, const CapPointTable2D* point);

// The point of a 3-D case defined at a point, for TABLE L: its coordinates
// (X, Y, Z), the load and the displacement there (forces then moments,
// translations then rotations), and the marks of the prescribed values.
struct CapPointTable3D {
  double x = 0.0, y = 0.0, z = 0.0;
  Vec6 load, displacement;
  std::string load_marks = "      ", disp_marks = "      ";
};

// TABLE L of a 3-D analysis at the cap origin (forces then moments,
// translations then rotations); `point` as in 2-D, its tables ahead of those
// of the origin (with the marks on the results file, without on the summary).
void WRITE_CAP_TABLE_L_3D(const Vec6& load, const Vec6& disp, int iterations, const CapPointTable3D* point);

// A node of a flexible cap's plate after its last converged step, in the
// cap's axes: its place (Y, Z) and its vertical deflection along X with the
// rotations about Y and Z (the bending of the cap).
struct CapNodeDeflection {
  double y = 0.0, z = 0.0;
  double deflection = 0.0, rotation_y = 0.0, rotation_z = 0.0;
};

// The deflection of a flexible cap at every node of its plate (results file,
// after TABLE L), with the largest and the smallest deflection and their
// nodes; the same rows on the results-for-plotting file.
void WRITE_CAP_DEFLECTION_TABLE(const std::vector<CapNodeDeflection>& nodes);

// The passive resistance of an embedded 2-D cap: the signed horizontal force
// and the position of its resultant.
void WRITE_PASSIVE_TABLE_2D(double force, double position);

// The passive resistance of an embedded 3-D cap: the magnitudes of its
// horizontal components and the position of its resultant.
void WRITE_PASSIVE_TABLE_3D(double force_y, double force_z, double position);

// The TABLE M title (PRINT_OPTION above 0).
void WRITE_TABLE_M_TITLE(int analysis_type);

}  // namespace torva
