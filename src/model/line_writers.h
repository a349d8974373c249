// Report line writers: a report row is built piece by piece on its unit
// (numbers, texts, blanks, each written without ending the line) and closed by
// END_REPORT_LINE, which adds one blank and ends the line.
//
// WRITE_REAL_FIELD picks, per value, the fixed or the scientific form so that a
// column of fixed width shows every magnitude with about the same number of
// significant digits. A NaN or an infinity fills its field with asterisks
// (the solutions fail a step that would produce one, so this is a last guard). The PUT_* routines build a row in a text buffer instead.
#pragma once

#include <string>
#include <string_view>

namespace torva {

// The format text WRITE_REAL_FIELD writes x with, e.g. "(   1F10.04,\)".
std::string real_field_format(int w, int d, double x);
// The format text PUT_REAL_IN_LINE writes x with, e.g. "(1P,1E10.04)  ".
std::string real_in_line_format(int w, int d, double x);

void WRITE_REAL_FIELD(int unit, int w, int d, double x);
void WRITE_INT_FIELD(int unit, int w, int n);
void WRITE_BLANKS(int unit, int n);
void WRITE_TEXT10(int unit, std::string_view text);
void WRITE_TEXT6(int unit, std::string_view text);
void WRITE_TEXT1(int unit, std::string_view text);
void WRITE_TEXT2(int unit, std::string_view text);
void WRITE_TEXT3(int unit, std::string_view text);
void WRITE_TEXT_TRIMMED(int unit, std::string_view text);
void END_REPORT_LINE(int unit);
// Writes a text as it stands without ending the line.
void WRITE_TEXT_RAW(int unit, std::string_view text);

// Writes x in w characters at column c (1-based) of the buffer, which grows as
// needed; c advances by w.
void PUT_REAL_IN_LINE(std::string& line, int w, int d, double x, int& c);
// n blanks from column c; c advances by n (a negative n moves c back without writing).
void PUT_BLANKS_IN_LINE(std::string& line, int n, int& c);

}  // namespace torva
