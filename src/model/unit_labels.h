// Unit labels of the reports and the headings of the along-pile result columns.
#pragma once

#include "model/labels.h"

namespace torva {

// Fills UNIT_LABELS: code < 0 SI, > 0 English (force_unit_switch 1: forces
// printed in kips), 0 generic. Every piece is written in every branch.
void SET_UNIT_LABELS(int code, int force_unit_switch);

// Fills RESULT_COLUMN_HEADINGS: analysis type 3 the 3-D form, otherwise 2-D.
// Reads UNIT_LABELS, so SET_UNIT_LABELS comes first.
void SET_COLUMN_HEADINGS(int analysis_type);

}  // namespace torva
