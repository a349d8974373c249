// The unit texts every report prints and the headings of the along-pile result
// columns. SET_UNIT_LABELS and SET_COLUMN_HEADINGS (run/unit_labels.h) fill
// them once per run, right after the general options are read; from then on
// the report writers only read them.
//
// Every piece is a text of fixed length, blank-padded, never empty: a writer
// may print a piece with an A edit descriptor of its length or join pieces
// into a compound unit (force, TIMES_SIGN, length for a moment; force,
// PER_SIGN, length, POWER_SIGN, DIGIT_TWO for a stress).
#pragma once

#include <string>

#include "core/farray.h"

namespace torva {

// The units of the reports. The first group holds the internal units (the
// units the analysis computes in); the OUT_ and DIMENSION_ pieces hold the
// units of the values scaled for printing by CONVERT_LENGTH_OUT,
// CONVERT_DIMENSION_OUT and CONVERT_FORCE_OUT.
//
//   piece              chars  English  with kips  SI       generic
//   LENGTH_LONG          3    " IN"    " IN"      "  M"    "  L"
//   FORCE_LONG           4    " LBS"   " LBS"     "  KN"   "   F"
//   LENGTH_SHORT         2    "IN"     "IN"       " M"     " L"
//   FORCE_SHORT          3    "LBS"    "LBS"      " KN"    "F/L"
//   STRESS               5    " PSI "  " PSI "    " KPA "  "F/L^2"
//   OUT_LENGTH_LONG      3    " FT"    " FT"      "  M"    "  L"
//   DIMENSION_LONG       3    " IN"    " IN"      " MM"    "  L"
//   OUT_LENGTH_SHORT     2    "FT"     "FT"       " M"     "  "
//   DIMENSION_SHORT      2    "IN"     "IN"       "MM"     "  "
//   OUT_FORCE_LONG       4    " LBS"   "KIPS"     "  KN"   "   F"
//   OUT_FORCE_SHORT      3    "LBS"    "KIP"      " KN"    "  F"
//
// The signs, digits and marks are the same in every units system.
struct UnitLabels {
  std::string LENGTH_LONG = "   ";      // internal length, long form
  std::string FORCE_LONG = "    ";      // internal force, long form
  std::string LENGTH_SHORT = "  ";      // internal length, short form (also the length of the column headings)
  std::string FORCE_SHORT = "   ";      // internal force, short form
  std::string PER_SIGN = " ";           // "/"
  std::string TIMES_SIGN = " ";         // "-"
  std::string POWER_SIGN = "  ";        // "**"
  std::string DIGIT_TWO = " ";          // "2"
  std::string DIGIT_THREE = "   ";      // "3" and two blanks
  std::string DIGIT_FOUR = " ";         // "4"
  std::string RADIANS = "   ";          // "RAD"
  std::string DEGREES = "   ";          // "DEG"
  std::string CARET = " ";              // "^" (never printed)
  std::string STRESS = "     ";         // stress in internal units
  std::string FREE_MARK = " ";          // point tables: this degree of freedom was free (its load prescribed)
  std::string PRESCRIBED_MARK = " ";    // point tables: this degree of freedom's displacement was prescribed ("*")
  std::string OUT_LENGTH_LONG = "   ";  // printed length (lengths along piles, coordinates), long form
  std::string DIMENSION_LONG = "   ";   // printed section dimension, long form
  std::string OUT_LENGTH_SHORT = "  ";  // printed length, short form (the depth column's unit)
  std::string DIMENSION_SHORT = "  ";   // printed section dimension, short form
  std::string OUT_FORCE_LONG = "    ";  // printed force, long form ("KIPS" with the kips option)
  std::string OUT_FORCE_SHORT = "   ";  // printed force, short form (the force of the column headings)

  // Every piece back to blanks of its length.
  void clear() { *this = UnitLabels{}; }
};
inline UnitLabels UNIT_LABELS;

constexpr int RESULT_COLUMN_COUNT = 25;
constexpr int HEADING_TEXT_CHARS = 10;
constexpr int NARROW_HEADING_TEXT_CHARS = 6;

// Heading lines of the tables of results along the piles. Column k of every
// line belongs to result column k of those tables (the column switches of the
// load cases select which columns print); the depth column comes first and
// has its own pieces, in a 10-character and a 6-character (narrow) form.
struct ResultColumnHeadings {
  static constexpr int LINE_1 = 1;
  static constexpr int LINE_2 = 2;
  static constexpr int UNIT_LINE = 3;
  static constexpr int RULE = 4;  // the depth column's underline (DEPTH_COLUMN pieces only)

  // HEADING(line, k): line 1, 2 or 3 (the unit line) of column k, 10 characters.
  FArray2<std::string, 3, RESULT_COLUMN_COUNT> HEADING;
  // DEPTH_COLUMN(i): line 1, 2, the unit line and the rule of the depth column, 10 characters.
  FArray<std::string, 4> DEPTH_COLUMN;
  // DEPTH_COLUMN_NARROW(i): the same four pieces in 6 characters.
  FArray<std::string, 4> DEPTH_COLUMN_NARROW;

  ResultColumnHeadings() { clear(); }
  // Every text back to blanks of its length.
  void clear() {
    HEADING.fill(std::string(HEADING_TEXT_CHARS, ' '));
    DEPTH_COLUMN.fill(std::string(HEADING_TEXT_CHARS, ' '));
    DEPTH_COLUMN_NARROW.fill(std::string(NARROW_HEADING_TEXT_CHARS, ' '));
  }
};
inline ResultColumnHeadings RESULT_COLUMN_HEADINGS;

}  // namespace torva
