// The pile section properties at a point along a pile.
//
// Every look-up takes the pile group i (whose GROUP_HEAD_X is the origin), the
// property set b (normally GROUP_PROP(i)) and a coordinate X on the depth
// axis of the pile group table, and works with the distance below the head
// s = X - GROUP_HEAD_X(i). Three search rules:
//
//   rule 1 (interpolated): above the first section the top value of section
//     1; below the last section (s > TO(n)) its bottom value; otherwise the
//     first section j with TO(j) >= s, interpolated linearly between its top
//     and bottom values. A depth in a gap between two sections is thus
//     extrapolated from the section below; of two overlapping sections the
//     upper one wins; a depth exactly on a boundary takes the bottom value of
//     the upper section.
//   rule 2 (containing section): the first section j whose next section
//     starts below s, FROM(j + 1) > s, or the sentinel section below the tip
//     when none does. A depth exactly on a boundary takes the lower section.
//   rule 3: the search of rule 1, without interpolation.
//
// So on a boundary between two sections the rigidities, sizes and capacities
// come from the upper section and the modulus and moment-curvature sets from
// the lower one. A set without sections gives 0 by rules 1 and 3, and its
// sentinel (everything 0) by rule 2. A section whose TO equals its FROM gives
// its top value instead of dividing by its zero length.
//
// The look-ups only read the pile tables and keep no state of their own: they
// may be called from many threads at once.
#pragma once

namespace torva {

// Rule 1; a result below 1.0E-5 (single precision) is replaced by the top
// diameter of the last section.
double SECTION_DIAM_AT_DEPTH(int i, int b, double x);
// Rule 1.
double SECTION_IZ_AT_DEPTH(int i, int b, double x);
double SECTION_IY_AT_DEPTH(int i, int b, double x);
double SECTION_AREA_AT_DEPTH(int i, int b, double x);
double SECTION_GJ_AT_DEPTH(int i, int b, double x);
double SECTION_MN_AT_DEPTH(int i, int b, double x);
double SECTION_VN_AT_DEPTH(int i, int b, double x);
double SECTION_EIZ_AT_DEPTH(int i, int b, double x);
double SECTION_EIY_AT_DEPTH(int i, int b, double x);
// Rule 1 on EIZ and EIY at `count` coordinates x[0 ..] that never decrease
// (the nodes of a pile from the head down): eiz[k] and eiy[k] (either may be
// nullptr) are SECTION_EIZ_AT_DEPTH(i, b, x[k]) and SECTION_EIY_AT_DEPTH(i, b,
// x[k]), bit for bit, each section search starting from the section of the
// coordinate before (a coordinate above the one before searches afresh).
void SECTION_EI_ALONG(int i, int b, const double* x, int count, double* eiz, double* eiy);
// Rule 1 on a value constant along each section.
double SECTION_SIZE_Z_AT_DEPTH(int i, int b, double x);
double SECTION_SIZE_Y_AT_DEPTH(int i, int b, double x);
// Rule 3.
int SECTION_SHAPE_AT_DEPTH(int i, int b, double x);
// Rule 2: Young's modulus at the section top, and the moment-curvature sets.
double SECTION_E_AT_DEPTH(int i, int b, double x);
int SECTION_EIZ_IND_AT_DEPTH(int i, int b, double x);
int SECTION_EIY_IND_AT_DEPTH(int i, int b, double x);

// sqrt(a^2 + b^2), each value taken as 0 when its magnitude is below 1.0E-24:
// the resultant of the two bending planes.
double RESULTANT_OF_TWO(double a, double b);

}  // namespace torva
