// The two stages of a run that fill the input data model: the reading of the
// input data file and its conversion to internal units.
#pragma once

#include <string>

#include "core/farray.h"
#include "model/input_model.h"

namespace torva {

// Where the records of the input data file stand: the lines of the numbers
// that select entries of later tables, and of the records that the checks
// name once the whole file is read, or that the end-of-run report names (a
// pile row and the deepest soil layer, for a pile found below the soil).
// READ_INPUT_DATA fills it as it reads; the driver keeps it for the run.
struct InputPositions {
  FArray2<int, MAX_DIST_ITEMS, MAX_LOAD_CASES> dist_item;       // (item, case)
  FArray<int, MAX_PILE_ROWS> row;                               // the integer record of a row
  FArray2<int, MAX_PROP_SECTIONS, MAX_PROP_SETS> prop_section;  // (section, set)
  int xs_count = 0;                                             // the cross-section count record
  // The records of a cross section that hold its diameter, area, moments of
  // inertia and modulus: (1 top dimensions, 2 top properties, 3 bottom
  // dimensions, 4 bottom properties; a uniform section repeats its top lines,
  // a nonlinear one has its one record 3 in all four, section).
  FArray2<int, 4, MAX_CROSS_SECTIONS> xs_record;
  FArray<int, MAX_SOIL_LAYERS> layer_depths;  // the depths record of a soil layer
  FArray<int, MAX_SOIL_LAYERS> layer_type;    // the soil type record of a soil layer
  FArray2<int, 2, MAX_SOIL_LAYERS> layer_values;  // (1 top, 2 bottom) value record of a soil layer; 0: not given
  int cap = 0;                                // the cap record
  FArray<int, MAX_LOAD_CASES> case_loads;     // the first concentrated load of a case
  FArray<int, MAX_LOAD_CASES> case_record_e;  // the record of a case's scale factor
  FArray<int, MAX_LOAD_CASES> case_count_h;   // the count of a case's concentrated loads
  FArray<int, MAX_LOAD_CASES> case_point;     // the first values of a case defined at a point
  FArray<int, MAX_LOAD_COMBOS> combo_count;   // the record of a combination's count of cases
  FArray<int, MAX_LOAD_COMBOS> combo_first;   // the first component of a combination
  FArray<int, MAX_PILE_ROWS> row_position;    // the position record of a row (head, batter, ground)
  std::string file;                           // the input file as messages name it
  void clear() {
    dist_item.clear();
    row.clear();
    prop_section.clear();
    xs_count = 0;
    xs_record.clear();
    layer_depths.clear();
    layer_type.clear();
    layer_values.clear();
    cap = 0;
    case_loads.clear();
    case_record_e.clear();
    case_count_h.clear();
    case_point.clear();
    combo_count.clear();
    combo_first.clear();
    row_position.clear();
    file.clear();
  }
};

// Writes the report banners and the date block, then reads the input data
// file into the input data model, keeping where its records stand in
// `positions` (cleared first).
void READ_INPUT_DATA(int& status, InputPositions& positions);
// The same, where nothing asks where the records stand.
void READ_INPUT_DATA(int& status);
// Converts the input data model to internal units.
void CONVERT_INPUT_UNITS(int& status);

}  // namespace torva
