#include "model/section_lookup.h"

#include <cmath>

#include "model/pile_tables.h"

namespace torva {

namespace {

// Where rule 1 places a depth: the section and whether the depth lies above
// the first section or below the last.
struct Rule1Place {
  int j = 0;  // 0: the set has no section
  enum class Where { above, inside, below } where = Where::inside;
};

double distance_below_head(int i, double x) { return x - GROUP_HEAD_COORDS.GROUP_HEAD_X(i); }

// The search of rule 1 over the sections of set b from section `from` on. The
// first section j with TO(j) >= s lies at or below that of any smaller s, so a
// search for a deeper s may start from the section found for a shallower one.
Rule1Place rule1_place(int b, double s, int from = 1) {
  const PileSectionTable& t = PILE_SECTION_TABLE;
  const int n = PILE_PROPERTY_SETS.NUM_SECTIONS(b);
  Rule1Place place;
  if (n < 1) return place;
  if (t.FROM(b, 1) > s) {
    place.j = 1;
    place.where = Rule1Place::Where::above;
    return place;
  }
  if (s > t.TO(b, n)) {
    place.j = n;
    place.where = Rule1Place::Where::below;
    return place;
  }
  place.j = n;
  for (int j = from; j <= n; ++j) {
    if (t.TO(b, j) >= s) {
      place.j = j;
      break;
    }
  }
  return place;
}

// Rule 1 on one member of the section ends, at distance s below the head in place.
double rule1_at(int b, double s, const Rule1Place& place, double SectionEnd::*member) {
  const PileSectionTable& t = PILE_SECTION_TABLE;
  if (place.j == 0) return 0.0;
  const int j = place.j;
  const double top = t.TOP(b, j).*member;
  const double bottom = t.BOTTOM(b, j).*member;
  if (place.where == Rule1Place::Where::above) return top;
  if (place.where == Rule1Place::Where::below) return bottom;
  const double length = t.TO(b, j) - t.FROM(b, j);
  if (length == 0.0) return top;
  return top + (s - t.FROM(b, j)) * (bottom - top) / length;
}

double rule1(int i, int b, double x, double SectionEnd::*member) {
  const double s = distance_below_head(i, x);
  return rule1_at(b, s, rule1_place(b, s), member);
}

// Rule 1 on a member constant along each section.
double rule1_constant(int i, int b, double x, const FArray2<double, SECTION_SET_SLOTS, SECTION_ROWS>& member) {
  const Rule1Place place = rule1_place(b, distance_below_head(i, x));
  return place.j == 0 ? 0.0 : member(b, place.j);
}

// Rule 2: the section containing the depth, or the sentinel below the tip.
int rule2_section(int i, int b, double x) {
  const PileSectionTable& t = PILE_SECTION_TABLE;
  const int n = PILE_PROPERTY_SETS.NUM_SECTIONS(b);
  if (n <= 0) return 1;
  const double s = distance_below_head(i, x);
  for (int j = 1; j <= n; ++j)
    if (t.FROM(b, j + 1) > s) return j;
  return n + 1;
}

}  // namespace

double SECTION_DIAM_AT_DEPTH(int i, int b, double x) {
  const double d = rule1(i, b, x, &SectionEnd::DIAM);
  const int n = PILE_PROPERTY_SETS.NUM_SECTIONS(b);
  if (d < sp(1.0e-5f) && n >= 1) return PILE_SECTION_TABLE.TOP(b, n).DIAM;
  return d;
}

double SECTION_IZ_AT_DEPTH(int i, int b, double x) { return rule1(i, b, x, &SectionEnd::IZ); }
double SECTION_IY_AT_DEPTH(int i, int b, double x) { return rule1(i, b, x, &SectionEnd::IY); }
double SECTION_AREA_AT_DEPTH(int i, int b, double x) { return rule1(i, b, x, &SectionEnd::AREA); }
double SECTION_GJ_AT_DEPTH(int i, int b, double x) { return rule1(i, b, x, &SectionEnd::GJ); }
double SECTION_MN_AT_DEPTH(int i, int b, double x) { return rule1(i, b, x, &SectionEnd::MN); }
double SECTION_VN_AT_DEPTH(int i, int b, double x) { return rule1(i, b, x, &SectionEnd::VN); }
double SECTION_EIZ_AT_DEPTH(int i, int b, double x) { return rule1(i, b, x, &SectionEnd::EIZ); }
double SECTION_EIY_AT_DEPTH(int i, int b, double x) { return rule1(i, b, x, &SectionEnd::EIY); }

void SECTION_EI_ALONG(int i, int b, const double* x, int count, double* eiz, double* eiy) {
  int from = 1;
  double last = 0.0;
  for (int k = 0; k < count; ++k) {
    const double s = distance_below_head(i, x[k]);
    if (k > 0 && !(s >= last)) from = 1;
    const Rule1Place place = rule1_place(b, s, from);
    if (place.where == Rule1Place::Where::inside) from = place.j;
    last = s;
    if (eiz != nullptr) eiz[k] = rule1_at(b, s, place, &SectionEnd::EIZ);
    if (eiy != nullptr) eiy[k] = rule1_at(b, s, place, &SectionEnd::EIY);
  }
}

double SECTION_SIZE_Z_AT_DEPTH(int i, int b, double x) {
  return rule1_constant(i, b, x, PILE_SECTION_TABLE.SECTION_SIZE_Z);
}
double SECTION_SIZE_Y_AT_DEPTH(int i, int b, double x) {
  return rule1_constant(i, b, x, PILE_SECTION_TABLE.SECTION_SIZE_Y);
}

int SECTION_SHAPE_AT_DEPTH(int i, int b, double x) {
  const Rule1Place place = rule1_place(b, distance_below_head(i, x));
  return place.j == 0 ? 0 : PILE_SECTION_TABLE.SECTION_SHAPE(b, place.j);
}

double SECTION_E_AT_DEPTH(int i, int b, double x) { return SECTION_LINK_TABLE.SECTION_E(b, rule2_section(i, b, x)); }
int SECTION_EIZ_IND_AT_DEPTH(int i, int b, double x) { return SECTION_LINK_TABLE.EIZ_SET(b, rule2_section(i, b, x)); }
int SECTION_EIY_IND_AT_DEPTH(int i, int b, double x) { return SECTION_LINK_TABLE.EIY_SET(b, rule2_section(i, b, x)); }

double RESULTANT_OF_TWO(double a, double b) {
  const double a0 = std::fabs(a) < 1.0e-24 ? 0.0 : a;
  const double b0 = std::fabs(b) < 1.0e-24 ? 0.0 : b;
  return std::sqrt(a0 * a0 + b0 * b0);
}

}  // namespace torva
