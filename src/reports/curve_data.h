// The curve data file (CURVE_DATA_FILE): the file header, and per pile group
// its geometry block and its block of p-y spring curves at equally spaced plot
// nodes. The axial and torsional blocks are in axial/nodal_spring_curves.h;
// the end of the main loop drives the whole file. Record forms:
// model/curve_data_records.h; the layout: docs/output-files.md.
#pragma once

#include "core/farray.h"
#include "model/input_model.h"

namespace torva {

// The points of a p-y curve when the input gives no plotted deflections (the
// models' own deflections).
constexpr int PY_DEFAULT_PLOT_POINTS = 17;

// One p-y curve of a plot-mode evaluation: `count` points (deflection y,
// resistance p per unit length, multipliers applied) and the curve-kind code
// of the model that built it (0 when no model stored one).
struct PlotCurve {
  int count = 0;
  FArray<double, MAX_PLOT_DEFLECTIONS> y;
  FArray<double, MAX_PLOT_DEFLECTIONS> p;
  int kind = 0;
};

// Evaluates the p-y curve of pile group g at vertical coordinate x in plot
// mode: `points` deflections (0: the model's own 17), into `curve`. A soil
// look-up beyond its input curve sets `status`.
using PlotCurveGenerator = void (*)(int g, double x, int points, int& status, PlotCurve& curve);

// The file header: NPILES, ANALYSIS_TYPE, UNITS_SYSTEM.
void WRITE_CURVE_DATA_HEADER();
// The geometry block of pile group g: length, head position, the directions
// of the pile axes in cap axes (those of the pile transformation), and the
// cross-section at the middle of every plot segment. The status is not used.
void WRITE_PILE_GEOMETRY(int g, int& status);
// The p-y block of pile group g: at every plot node the spring of the soil
// lumped there (half a segment above, half below), mirrored into an odd
// curve. Every node record announces exactly the points that follow, whatever
// the status; a status the generator sets is passed back when `status` is 0.
void WRITE_PILE_PY_CURVES(int g, int& status, PlotCurveGenerator generate);

}  // namespace torva
