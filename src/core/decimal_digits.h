// The decimal digits of a double rounded to a number of significant digits or
// of places after the point, exactly: on the exact binary value, ties to even,
// as printf and std::to_chars round them.
//
// The reports print millions of numbers. For the magnitudes they hold, the
// rounded digits follow from one product of the 53-bit significand with a
// power of ten in 128-bit integers, and one shift or one division: exact, and
// several times cheaper than a general conversion. Values outside that range
// (subnormals, extreme exponents, too many digits) go through std::to_chars,
// which gives the same digits.
#pragma once

#include <string>

namespace torva {

// The first nsig (1..40) significant digits of m > 0 (finite), correctly
// rounded, into digits (exactly nsig of them); returns x such that
// m ~ 0.d1d2d3... * 10^x.
int decimal_significant_digits(double m, int nsig, std::string& digits);

// round(m * 10^pos) for m >= 0 (finite) and pos >= 0, as a decimal string
// without leading zeros ("0" for zero), into digits.
void decimal_fixed_digits(double m, int pos, std::string& digits);

}  // namespace torva
