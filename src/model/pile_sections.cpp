// The pile property sets, the section table and the section links, built
// around the printing of TABLE E: the sets and their section limits first, then
// the moment-curvature set numbers and the moduli of every section, and, after
// the cross sections have been printed as the input gives them, the section
// properties with the default inertia of a solid round section and the
// sentinel section below every pile tip.
#include <algorithm>

#include "model/input_model.h"
#include "model/pile_tables.h"
#include "model/table_builders.h"

namespace torva {

namespace {

int section_count(int p) { return PILE_PROPERTY_SETS.NUM_SECTIONS(p); }

// The set rows and, per section, its limits and cross section; the moduli and
// sets are filled later.
void copy_property_sets() {
  const PilePropertyInput& in = PILE_PROPERTY_INPUT;
  PilePropertySets& sets = PILE_PROPERTY_SETS;
  for (int p = 1; p <= in.PROP_COUNT; ++p) {
    // A negative count (the reader takes it as none) is stored as none, so
    // that no look-up indexes outside the set.
    sets.NUM_SECTIONS(p) = std::max(in.PROP_NUM_SECTIONS(p), 0);
    sets.NUM_INCREMENTS(p) = in.PROP_INCREMENTS(p);
    sets.PILE_LENGTH(p) = in.PROP_LENGTH(p);
    sets.PILE_TYPE(p) = in.PROP_PILE_TYPE(p);
    for (int s = 1; s <= section_count(p); ++s) {
      PILE_SECTION_TABLE.FROM(p, s) = in.PROP_SECTION_FROM(s, p);
      PILE_SECTION_TABLE.TO(p, s) = in.PROP_SECTION_TO(s, p);
      SECTION_LINK_TABLE.SECTION_NO(p, s) = in.PROP_SECTION_XS(s, p);
      SECTION_LINK_TABLE.EIZ_SET(p, s) = 0;
      SECTION_LINK_TABLE.EIY_SET(p, s) = 0;
      SECTION_LINK_TABLE.SECTION_E(p, s) = 0.0;
      SECTION_LINK_TABLE.SECTION_E_BOTTOM(p, s) = 0.0;
    }
  }
}

bool takes_mc_sets(int i) {
  const CrossSectionInput& x = CROSS_SECTION_INPUT;
  return x.XS_NONLINEAR(i) == 1 && x.XS_NL_TYPE(i) != 10;
}

// The moment-curvature sets of the nonlinear cross sections, numbered after
// the user's sets: z then (3-D) y for each such section in input order.
void number_section_mc_sets(bool three_d) {
  int next = MOMENT_CURVATURE_SETS.MC_INPUT_SET_COUNT;
  for (int i = 1; i <= CROSS_SECTION_INPUT.XS_COUNT; ++i) {
    if (!takes_mc_sets(i)) continue;
    CROSS_SECTION_MC_SETS.CROSS_SECTION_MC_Z(i) = ++next;
    if (three_d) CROSS_SECTION_MC_SETS.CROSS_SECTION_MC_Y(i) = ++next;
  }
}

// The moduli of every section and, for a nonlinear cross section, its
// moment-curvature sets (none for type 10, nor about y in 2-D).
void link_sections() {
  const CrossSectionInput& x = CROSS_SECTION_INPUT;
  SectionLinkTable& link = SECTION_LINK_TABLE;
  for (int p = 1; p <= PILE_PROPERTY_INPUT.PROP_COUNT; ++p) {
    for (int s = 1; s <= section_count(p); ++s) {
      const int h = link.SECTION_NO(p, s);
      link.SECTION_E(p, s) = x.XS_VALUES(17, h);
      link.SECTION_E_BOTTOM(p, s) = x.XS_VALUES(17 + XS_END_VALUES, h);
      if (x.XS_NONLINEAR(h) != 0) {
        link.EIZ_SET(p, s) = CROSS_SECTION_MC_SETS.CROSS_SECTION_MC_Z(h);
        link.EIY_SET(p, s) = CROSS_SECTION_MC_SETS.CROSS_SECTION_MC_Y(h);
      }
    }
  }
}

// An input inertia, or that of a solid round section of diameter d when the
// input leaves it out.
double inertia_or_round(double given, double d) {
  return given < NO_INERTIA_BELOW ? ROUND_INERTIA_FACTOR * (d * d) * (d * d) : given;
}

// The properties at one end of a section from cross section h; `base` is 0
// for the top values of the cross section, XS_END_VALUES for the bottom ones.
SectionEnd section_end(int h, int base, double e) {
  const CrossSectionInput& x = CROSS_SECTION_INPUT;
  SectionEnd end;
  end.DIAM = x.XS_VALUES(base + 1, h);
  end.AREA = x.XS_VALUES(base + 10, h);
  end.IZ = inertia_or_round(x.XS_VALUES(base + 11, h), end.DIAM);
  end.IY = inertia_or_round(x.XS_VALUES(base + 12, h), end.DIAM);
  end.GJ = x.XS_VALUES(base + 14, h);
  end.MN = x.XS_VALUES(base + 15, h);
  end.VN = x.XS_VALUES(base + 16, h);
  end.EIZ = end.IZ * e;
  end.EIY = end.IY * e;
  return end;
}

void fill_section_properties() {
  const SectionLinkTable& link = SECTION_LINK_TABLE;
  PileSectionTable& t = PILE_SECTION_TABLE;
  for (int p = 1; p <= PILE_PROPERTY_INPUT.PROP_COUNT; ++p) {
    for (int s = 1; s <= section_count(p); ++s) {
      const int h = link.SECTION_NO(p, s);
      t.TOP(p, s) = section_end(h, 0, link.SECTION_E(p, s));
      t.BOTTOM(p, s) = section_end(h, XS_END_VALUES, link.SECTION_E_BOTTOM(p, s));
      SECTION_LINK_TABLE.SECTION_FLAG(p, s) = CROSS_SECTION_INPUT.XS_TAPERED(h);
    }
  }
}

// Row NUM_SECTIONS + 1 of every set: a section starting below the tip, with
// the rigidities of the last section at its top and nothing else, on which the
// look-ups by depth end their searches.
void place_sentinel_sections() {
  PileSectionTable& t = PILE_SECTION_TABLE;
  SectionLinkTable& link = SECTION_LINK_TABLE;
  for (int p = 1; p <= PILE_PROPERTY_INPUT.PROP_COUNT; ++p) {
    const int n = section_count(p);
    const int r = n + 1;
    t.FROM(p, r) = SENTINEL_DEPTH_FACTOR * PILE_PROPERTY_SETS.PILE_LENGTH(p);
    t.TO(p, r) = 0.0;
    t.TOP(p, r) = SectionEnd{};
    t.BOTTOM(p, r) = SectionEnd{};
    if (n > 0) {
      t.TOP(p, r).EIZ = t.TOP(p, n).EIZ;
      t.TOP(p, r).EIY = t.TOP(p, n).EIY;
    }
    t.SECTION_SIZE_Z(p, r) = 0.0;
    t.SECTION_SIZE_Y(p, r) = 0.0;
    t.SECTION_SHAPE(p, r) = 0;
    link.EIZ_SET(p, r) = 0;
    link.EIY_SET(p, r) = 0;
    link.SECTION_NO(p, r) = 0;
    link.SECTION_FLAG(p, r) = 0;
    link.SECTION_E(p, r) = 0.0;
    link.SECTION_E_BOTTOM(p, r) = 0.0;
  }
}

}  // namespace

// Builds the property sets and the section tables from the converted input
// (TABLE E). The reader has already refused sets with more sections than
// leave room for the sentinel, and cross-section numbers outside the input.
void BUILD_PILE_SECTIONS(int& /*status*/) {
  // TABLE E is printed once the tables stand (run/echo_pile_tables.h), the
  // cross sections as the input gives them, before the default inertia below.
  copy_property_sets();
  number_section_mc_sets(GENERAL_OPTIONS.ANALYSIS_TYPE != 2);
  link_sections();
  fill_section_properties();
  place_sentinel_sections();
}

}  // namespace torva
