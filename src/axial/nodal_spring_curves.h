// The axial and torsional soil springs of a pile group in the curve data file:
// the pile divided into PLOT_INCREMENTS equal intervals, and at each of the
// nodes between them the spring of the soil lumped there (half the side
// resistance of the interval above plus half of the interval below, each from
// one t-z curve at the interval's middle), written as an odd curve of 19
// points. The axial spring of the tip node also carries the tip q-w force on
// its bearing side. Layout: docs/output-files.md.
#pragma once

namespace torva {

// The axial block (curve kind 2) of pile group g.
void WRITE_PILE_LS_CURVE(int g, int& status);
// The torsional block (curve kind 3) of pile group g (3-D analyses).
void WRITE_PILE_TR_CURVE(int g, int& status);

}  // namespace torva
