// The built-in normalised load-transfer curves of the axial and torsional
// pile response: five t-z shapes (unit side friction t against the movement z
// between pile and soil) and five q-w shapes (tip force Q against tip
// movement w), and which shape a pile type and a soil type code select.
//
// A t-z curve fills points 1 to 10 of one slot of a pair of tables (T and Z,
// 50 points per slot) from the ultimate unit side friction TMAX(k) of the
// slot and, for the shapes given in z/D, the pile diameter D; points 11 to 50
// are never touched. A q-w curve is 10 points (w, Q) from the ultimate tip
// force Qmax. Point 1 of every curve is (0, 0).
//
// Internal units follow UNITS_SYSTEM (1 pounds and inches, 2 kN and metres).
// Shapes given in inches are converted to metres by 0.0254: TZ_DRIVEN_CLAY
// and TZ_DRIVEN_SAND for every units system other than 1, the q-w movement
// template only for units system 2. Every factor is a single-precision
// literal widened to double.
//
// The routines only read UNITS_SYSTEM and write the caller's tables: the
// parallel pile evaluations may call them at will.
#pragma once

#include "core/farray.h"

namespace torva {

constexpr int TZ_CURVE_SLOTS = 90;       // t-z curves of one pile: 3 per soil layer and two at the ground
constexpr int TZ_POINT_SLOTS = 50;       // points of a t-z curve slot
constexpr int SHAPE_POINTS = 10;         // points every built-in shape fills
using TzTable = FArray2<double, TZ_POINT_SLOTS, TZ_CURVE_SLOTS>;  // (point, slot)
using TzList = FArray<double, TZ_CURVE_SLOTS>;                    // one value per slot

// A q-w curve: tip movement and tip force.
struct QwCurve {
  FArray<double, SHAPE_POINTS> W;
  FArray<double, SHAPE_POINTS> Q;
};

// t-z shapes in z/D (no units dependence).
void TZ_DRILLED_SAND(int& k, double d, TzTable& t, TzTable& z, TzList& tmax);
void TZ_DRILLED_CLAY(int& k, double d, TzTable& t, TzTable& z, TzList& tmax);
void TZ_API_CLAY(int& k, double d, TzTable& t, TzTable& z, TzList& tmax);
// t-z shapes at fixed movements in inches. TZ_DRIVEN_SAND is a hyperbola
// whose initial stiffness follows the friction angle PHI(k) in degrees; a
// TMAX(k) at or below 1.0E-15 is raised to 0.001 and written back.
void TZ_DRIVEN_SAND(int& k, TzTable& t, TzTable& z, TzList& tmax, TzList& phi);
void TZ_DRIVEN_CLAY(int& k, TzTable& t, TzTable& z, TzList& tmax);

// q-w shapes. QW_DRIVEN_SAND takes the friction angle in degrees; it is not
// limited to Qmax beyond w = 0.05 D. QW_DRIVEN_CLAY takes the tip diameter
// and the strain e50 at the tip; its caller refuses e50, D or Qmax not above 0
// (the curve would have no movement scale).
void QW_DRIVEN_SAND(double qmax, double d, double phi_deg, QwCurve& curve);
void QW_DRILLED_SAND(double qmax, double d, QwCurve& curve);
void QW_DRILLED_CLAY(double qmax, double d, QwCurve& curve);
void QW_API(double qmax, double d, QwCurve& curve);
void QW_DRIVEN_CLAY(double qmax, double d_tip, double e50, QwCurve& curve);

// The shapes, for the selection below.
enum class TzShape { NONE, DRILLED_SAND, DRILLED_CLAY, DRIVEN_SAND, DRIVEN_CLAY, API_CLAY };
enum class QwShape { NONE, DRIVEN_SAND, DRILLED_SAND, DRILLED_CLAY, API, DRIVEN_CLAY };

// The t-z shape of pile type 1 (driven) or 2 (drilled shaft) in a layer of
// soil type `soil_type`, with the friction angle there in degrees (it decides
// a drilled shaft in a layer of user p-y curves, code 5: sand above 1.0
// degree, clay otherwise, so exactly 1.0 degree counts as clay). NONE for a
// code above 14 or another pile type.
TzShape select_tz_shape(int pile_type, int soil_type, double phi_deg);
// The q-w shape of the pile type with its tip in soil type `tip_code` (after
// any replacement of the code by the caller). NONE for another pile type.
QwShape select_qw_shape(int pile_type, int tip_code);
// Whether a code is sand-type at the tip (4, 7, 8, 9, 11, 12, above 14).
bool is_sand_type_tip(int tip_code);

// Fills slot k with `shape` (nothing for NONE, which leaves the slot as it was).
void BUILD_TZ_SHAPE(TzShape shape, int k, double d, TzTable& t, TzTable& z, TzList& tmax, TzList& phi);

// The value t of curve slot k at movement `movement` (not below 0): the first
// of the 10 points whose z lies beyond the movement is interpolated linearly
// with the point before it; a point at the movement, or the last point when
// the movement lies beyond them all, gives its own t.
double tz_value_at(const TzTable& t, const TzTable& z, int k, double movement);

// The force of a q-w curve at tip movement w (above 0): linear between the
// first point K from 2 on with W(K) >= w and the point before it; beyond the
// last point the last segment is extended.
double qw_force_at(const QwCurve& curve, double w);

}  // namespace torva
