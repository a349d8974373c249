#include "model/line_writers.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/fortran_format.h"
#include "core/unit_table.h"

namespace torva {

namespace {

// 10 raised to an integer power in single precision, as the limits of the
// fixed form are compared: 10**(-3) is the float nearest 0.001, slightly above it.
float single_pow10(int n) {
  float p = 1.0f;
  for (int i = 0; i < (n < 0 ? -n : n); ++i) p *= 10.0f;
  return n < 0 ? 1.0f / p : p;
}

// The number of decimals of the fixed form, or -1 for the scientific form.
int fixed_decimals(int d, double x, int lower_exponent) {
  if (x == 0.0 || std::fabs(x) < 1.0e-50) return d;
  const double a = std::fabs(x);
  const double lower = static_cast<double>(single_pow10(lower_exponent));
  const double upper = static_cast<double>(single_pow10(d));
  if (!(a > lower && a < upper)) return -1;
  int k = static_cast<int>(std::log10(a));
  if (k < 0) k -= 1;
  const int decimals = d - k;
  return decimals <= d + 2 ? decimals : -1;
}

// n as printf's "%02d" writes it.
void append_two_digits(std::string& s, int n) {
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, n);
  if (n >= 0 && res.ptr - buf < 2) s += '0';
  s.append(buf, res.ptr);
}

// The format of one field, "(   1Fww.dd" or "(1P,1Eww.dd" and the tail. It
// is composed at every number the reports print, so by hand rather than
// through printf.
std::string field_format(int w, int d, double x, int lower_exponent, const char* tail) {
  const int decimals = fixed_decimals(d, x, lower_exponent);
  std::string text;
  text.reserve(24);
  text += decimals >= 0 ? "(   1F" : "(1P,1E";
  append_two_digits(text, w);
  text += '.';
  append_two_digits(text, decimals >= 0 ? decimals : d);
  text += tail;
  return text;
}

// A text as a character variable of n characters holds it: cut or blank-padded.
std::string fixed_length(std::string_view text, std::size_t n) {
  std::string s(text.substr(0, n));
  s.resize(n, ' ');
  return s;
}

double printed_value(double x) { return (x == 0.0 || std::fabs(x) < 1.0e-50) ? 0.0 : x; }

}  // namespace

std::string real_field_format(int w, int d, double x) { return field_format(w, d, x, 1 - d, ",\\)"); }
std::string real_in_line_format(int w, int d, double x) { return field_format(w, d, x, 3 - d, ")  "); }

void WRITE_REAL_FIELD(int unit, int w, int d, double x) {
  // A value that is not a finite number never reaches a report: the field is
  // filled with asterisks, as a value too large for it would be.
  if (!std::isfinite(x)) {
    UNIT_TABLE.write(unit, "(A,\\)", {std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*')});
    return;
  }
  UNIT_TABLE.write(unit, real_field_format(w, d, x), {printed_value(x)});
}

void WRITE_INT_FIELD(int unit, int w, int n) {
  std::string text = "(    I";
  append_two_digits(text, w);
  text += ",\\)";
  UNIT_TABLE.write(unit, text, {n});
}

void WRITE_BLANKS(int unit, int n) {
  // The n blanks of n non-advancing writes of one blank, in one write.
  if (n > 0) UNIT_TABLE.write_text(unit, std::string(static_cast<std::size_t>(n), ' '), true);
}

void WRITE_TEXT10(int unit, std::string_view text) {
  WRITE_BLANKS(unit, 1);
  UNIT_TABLE.write(unit, "(A10 ,\\)", {fixed_length(text, 10)});
  WRITE_BLANKS(unit, 1);
}

void WRITE_TEXT6(int unit, std::string_view text) {
  WRITE_BLANKS(unit, 1);
  UNIT_TABLE.write(unit, "(A6 ,\\)", {fixed_length(text, 6)});
  WRITE_BLANKS(unit, 1);
}

void WRITE_TEXT1(int unit, std::string_view text) { UNIT_TABLE.write(unit, "(A1 ,\\)", {fixed_length(text, 1)}); }
void WRITE_TEXT2(int unit, std::string_view text) { UNIT_TABLE.write(unit, "(A2 ,\\)", {fixed_length(text, 2)}); }
void WRITE_TEXT3(int unit, std::string_view text) { UNIT_TABLE.write(unit, "(A3 ,\\)", {fixed_length(text, 3)}); }

void WRITE_TEXT_TRIMMED(int unit, std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  if (last == std::string_view::npos) return;
  WRITE_TEXT_RAW(unit, text.substr(0, last + 1));
}

void WRITE_TEXT_RAW(int unit, std::string_view text) {
  if (!text.empty()) UNIT_TABLE.write(unit, "(A,\\)", {text});
}

void END_REPORT_LINE(int unit) { UNIT_TABLE.write(unit, "(1H )", {}); }

void PUT_REAL_IN_LINE(std::string& line, int w, int d, double x, int& c) {
  ff::Formatted f = ff::format(real_in_line_format(w, d, x), {printed_value(x)});
  std::string field = std::isfinite(x) ? f.text.substr(0, static_cast<std::size_t>(w > 0 ? w : 0))
                                       : std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*');
  field.resize(static_cast<std::size_t>(w > 0 ? w : 0), ' ');
  const std::size_t at = static_cast<std::size_t>(c > 1 ? c - 1 : 0);
  if (line.size() < at + field.size()) line.resize(at + field.size(), ' ');
  line.replace(at, field.size(), field);
  c += w;
}

void PUT_BLANKS_IN_LINE(std::string& line, int n, int& c) {
  if (n > 0) {
    const std::size_t at = static_cast<std::size_t>(c > 1 ? c - 1 : 0);
    if (line.size() < at + static_cast<std::size_t>(n)) line.resize(at + static_cast<std::size_t>(n), ' ');
    line.replace(at, static_cast<std::size_t>(n), static_cast<std::size_t>(n), ' ');
  }
  c += n;
}

}  // namespace torva
