#pragma once

// Fortran-style formatted output, character for character as gfortran writes
// a formatted sequential WRITE. The reports are laid out with Fortran FORMAT
// texts, so the engine renders them with the same edit descriptors and the
// same rounding, field overflow and format-reversion rules.
//
// Supported edit descriptors (letters in either case, blanks outside quotes
// and Hollerith text are ignored):
//   Iw  Iw.m            integers (I0: as many characters as needed)
//   Fw.d                fixed point
//   Ew.d  Ew.dEe        exponent form 0.ddddE+ee; a 3-digit exponent drops the
//                       letter (0.1000+101) unless Ee is given
//   Gw.d  Gw.dEe        F form followed by blanks when the magnitude suits,
//                       E form otherwise; an integer item is written as Iw, a
//                       text item as Aw (both as gfortran does)
//   A  Aw               text; a longer text is cut to its first w characters,
//                       a shorter one is right-justified
//   kP                  scale factor (k may be signed); stays in force until
//                       the next kP, through groups and reversion
//   nX                  n blanks, written only if something follows in the
//                       record (trailing X at the end of a record vanish)
//   '...' "..." nH...   literal text (a doubled quote stands for one)
//   [r]/                ends the current record
//   :                   ends the write when no item is left
//   $ or \              non-advancing: the last record is left open so the
//                       next write continues it (both marks mean the same)
//   r(...)              repeated groups, nested to any depth
//
// Format control: the write stops at the first data edit descriptor (or
// colon) for which no item is left; text and blanks before it are written.
// When items remain at the end of the format, a new record starts and the
// format reverts to the last top-level group, with its repeat count (or to the
// beginning when there is none).
//
// All functions are free of shared state and safe to call from several threads
// at once. None throws: errors are reported in Formatted::ok / error.

#include <climits>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace torva::ff {

// One output item of a formatted write. Text items refer to the caller's
// characters (no copy): keep them alive for the duration of the call.
struct Item {
  enum class Kind { Int, Real, Text } kind;
  long long i = 0;
  double r = 0.0;
  std::string_view s;

  Item(int v) : kind(Kind::Int), i(v) {}
  Item(long v) : kind(Kind::Int), i(v) {}
  Item(long long v) : kind(Kind::Int), i(v) {}
  Item(unsigned v) : kind(Kind::Int), i(v) {}
  Item(unsigned long v) : Item(static_cast<unsigned long long>(v)) {}
  // Values above the largest long long are clamped to it.
  Item(unsigned long long v)
      : kind(Kind::Int), i(v > static_cast<unsigned long long>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(v)) {}
  Item(double v) : kind(Kind::Real), r(v) {}
  Item(const char* v) : kind(Kind::Text), s(v ? std::string_view(v) : std::string_view()) {}
  Item(std::string_view v) : kind(Kind::Text), s(v) {}
  Item(const std::string& v) : kind(Kind::Text), s(v) {}
};

struct Formatted {
  std::string text;        // the records produced, separated by '\n'; no '\n' after the last record
  bool left_open = false;  // the write reached '$' or '\': the last record stays open and the next write continues it
  bool ok = true;          // false on a malformed format or an item/descriptor mismatch (message in error)
  std::string error;       // on failure, text holds what was written before the fault
};

// Formats the items with a Fortran FORMAT text that includes its outer
// parentheses, e.g. "(5X,'READING ',A80)".
Formatted format(std::string_view fmt, std::initializer_list<Item> items);
Formatted format(std::string_view fmt, std::span<const Item> items);

// A list-directed output record as gfortran writes it (WRITE(u,*)): one
// leading blank, then the items. Adjacent text items are joined as they
// stand; any other neighbours are separated by one blank. Integers take 11
// characters right-justified when they fit in 32 bits (INTEGER(4)), 20
// otherwise (INTEGER(8)); reals are written as REAL(8): 17 significant
// digits in a 25-character field (1PG25.17E3 with one digit fewer in E form).
std::string list_directed(std::initializer_list<Item> items);
std::string list_directed(std::span<const Item> items);

}  // namespace torva::ff
