// The embedded cap as a laterally loaded member (the equivalent lateral
// spring): a short rigid member in pile-group slot NPILES + 1, from the cap
// top down through the cap thickness, pushed through the soil by the cap's
// movement, with p-y springs of the cap width at its nodes.
//
// The member's nodes and soil layers are those of a pile of its own property
// set (slot CAP_MEMBER_PROP_SET of the working tables: the cap thickness cut
// into CAP_MEMBER_INCREMENTS increments, one section as wide as the cap).
// Everything here runs on the calling thread, outside the parallel pile
// evaluations; the p-y response of the member is evaluated with
// EMBEDDED_CAP_MEMBER_FLAG raised, so that every node takes the cap width.
#pragma once

#include "model/pile_tables.h"
#include "model/small_algebra.h"

namespace torva {

// The property set slot of the cap member: beyond those of the input.
constexpr int CAP_MEMBER_PROP_SET = SECTION_SET_SLOTS;

// Gives slot NPILES + 1 its property set: length CAP_THICKNESS in
// CAP_MEMBER_INCREMENTS increments, one section of the width CAP_WIDTH.
void PREPARE_CAP_MEMBER();

// The soil reactions on the rigid member for the displacement a2 and rotation
// t3 of its top in the plane of member axis 2 and a3, t2 in that of axis 3:
// node j (0 at the top, n at the bottom, h apart) moves y1 = a2 + j h t3 and
// y2 = a3 - j h t2; the secant moduli of the p-y curves at the resultant
// movement give the node reactions E_s y1 and E_s y2, integrated by the
// trapezoidal rule (end nodes h/2, acting h/4 inside the ends) into the forces
// F1, F2 and the moments about the top M1 = sum w p1 a, M2 = -sum w p2 a.
// Outputs o1..o4 = -F1, -F2, -M1, -M2. Each call writes its node values and
// sums to the debug trace.
void SOLVE_CAP_MEMBER(double a2, double t3, double a3, double t2, double& o1, double& o2, double& o3, double& o4,
                      int& status);

// The force of the member on the cap at its top, in cap axes, for the
// displacement of its top in cap axes: its nodes and soil layers (a node
// below the deepest layer sets status 3 with its fatal block), then the member
// solution, m (0, o1, o2, 0, o4, o3) in member axes turned into cap axes. 0
// when the status is set.
void CAP_MEMBER_FORCES(Vec6& force, const Vec6& top_disp, int& status);

// The member's force on the cap at the origin for the cap displacement d.
void CAP_MEMBER_REACTION(Vec6& force, const Vec6& d, int& status);

// Its 6x6 derivative by central differences (+h e_1..6, then -h e_1..6; h
// 1.0E-7 for the translations in both unit systems, 1.0E-13 radians for the
// rotations). The caller tests the status afterwards.
void CAP_MEMBER_STIFFNESS(Mat6& k, const Vec6& d, int& status);

// The member's secant stiffness at d: the derivative of its force with the
// secant moduli of its p-y curves held at their values under d, so that
// k d is the force itself. A p-y curve of clay has an infinite tangent at
// rest; a Newton step on its tangent overshoots the rest position by twice
// the movement it corrects, and a member at rest under a vertical load swings
// from one side to the other. The secant of a curve that softens is at least
// its tangent, so a step on it does not overshoot.
void CAP_MEMBER_SECANT_STIFFNESS(Mat6& k, const Vec6& d, int& status);

}  // namespace torva
