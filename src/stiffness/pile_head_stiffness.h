// The linear stiffness of one pile at its head, in pile axes, on the
// equivalent springs of the last nonlinear solution: one beam-column element
// per increment, assembled and condensed element by element from the tip up
// until only the head's freedoms remain; then the head's axial (and in 3-D
// torsional) spring replaces the beam's own axial (and torsional) stiffness,
// and the head connection releases or softens the head rotation.
//
// Freedoms per node: 2-D u (axial), v (lateral), θ (rotation); 3-D u, v, w
// (lateral in the two bending planes), θx (twist), θy, θz. In an element the
// lower node comes first. Matrices are stored by columns.
//
// The lateral geometric term of the axial force is P/L on the diagonal (not
// the consistent 6P/(5L)): the model of the estimation keeps it so.
#pragma once

#include "core/farray.h"
#include "model/pile_vectors.h"
#include "model/small_algebra.h"

namespace torva {

// The element matrices of an element of length L with the axial force P
// (compression positive), whose terms enter only with axial_terms 1:
// a = EA/L, b = EI/L; lateral diagonal 12b/L² - P/L, lateral-rotation
// coupling ∓(6b/L - P/10), rotation diagonal 4b - 2PL/15, rotation coupling
// 2b + PL/30. In 3-D the v-θz plane takes EIz and the w-θy plane EIy with the
// sign of every displacement-rotation coupling reversed; twist GJ/L.
void BEAM_COLUMN_STIFFNESS_2D(double ei, double ea, double length, double p, int axial_terms, Mat6& k);
void BEAM_COLUMN_STIFFNESS_3D(double eiz, double eiy, double ea, double gj, double length, double p, int axial_terms,
                              Mat12& k);

// Gauss elimination without pivoting of the first n - m unknowns of the
// symmetric n x n matrix at `k` (leading dimension lda, changed in place);
// kc (leading dimension ldc) receives the trailing m x m block: the stiffness
// of the remaining unknowns with the eliminated ones free. A zero pivot sets
// singular to 1 and leaves kc zero.
void CONDENSE_STIFFNESS(double* k, int lda, double* kc, int ldc, int n, int m, int& singular);

// What the head stiffness of one pile is built from. Node 1 is the head,
// node n + 1 the tip; ei (and eiy in 3-D) and springs per node.
struct PileSpringModel {
  int n = 0;                                            // increments
  double h = 0.0;                                       // increment length
  double axial_force = 0.0;                             // P, compression positive
  int axial_terms = 0;                                  // 1: the axial-force terms of the elements
  double axial_spring = 0.0;                            // replaces the beam's axial stiffness
  double torsion_spring = 0.0;                          // 3-D: replaces the beam's torsional stiffness
  FArray<double, SOLVER_GRID_SLOTS> eiz, eiy, springs;  // per node (eiy 3-D only)
  int connect_y = 0;                                    // head connection of the v-θz plane: 1 hinged, 3 spring
  double spring_z = 0.0;                                // its rotational spring
  int connect_z = 0;                                    // 3-D: of the w-θy plane
  double spring_y = 0.0;
};

// The head stiffness (3 x 3 in 2-D, 6 x 6 in 3-D) of the model. A zero pivot
// in the elimination leaves the part of the pile below it without stiffness.
void pile_head_stiffness_2d(const PileSpringModel& m, Mat3& k);
void pile_head_stiffness_3d(const PileSpringModel& m, Mat6& k);

// The head connection on one bending plane (lateral index v, rotation index
// t of the leading `order` x `order` block at k, leading dimension ld): code
// 1 hinged (the rotation condensed away, its row and column 0), code 3 a
// rotational spring (code 1 when it is exactly 0), other codes fixed.
void apply_head_connection(double* k, int ld, int v, int t, int code, double spring);

// PILE_EQV_STIFFNESS_2D and _3D: the model of pile group g from the stored
// springs (EQV_STIFFNESS_STORED), the rigidities of its sections along the
// pile, its head connection codes and springs, and its head stiffness. The
// trace records (the group, its nodes and springs) go to the stiffness debug
// file through PILE_MESSAGES, so that a parallel loop writes them in pile
// order.
void PILE_EQV_STIFFNESS_2D(int g, int axial_terms, Mat3& k);
void PILE_EQV_STIFFNESS_3D(int g, int axial_terms, Mat6& k);

}  // namespace torva
