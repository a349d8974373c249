#include "core/fortran_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/decimal_digits.h"

namespace torva::ff {
namespace {

// Numbers in a format (widths, repeat counts, scale factors) above this are
// rejected: no report needs them, and it bounds the memory a format can ask for.
constexpr int kMaxNumber = 32767;
// Node visits allowed in one write: stops runaway nested repeats of groups
// without data descriptors (which never run out of items).
constexpr long long kMaxSteps = 50'000'000;

// ---------------------------------------------------------------------------
// Field writers
// ---------------------------------------------------------------------------

void put_chars(std::string& out, long long n, char c) {
  if (n > 0) out.append(static_cast<std::size_t>(n), c);
}

// Infinity and NaN in a field of width w, as gfortran writes them for F, E and
// G: "Infinity" when it fits, else "Inf"; a negative infinity needs its sign.
void put_inf_nan(std::string& out, int w, bool is_nan, bool negative) {
  if (w < 3 || (negative && !is_nan && w == 3)) {
    put_chars(out, w, '*');
    return;
  }
  std::string_view text = is_nan ? "NaN" : negative ? (w > 8 ? "-Infinity" : "-Inf") : (w > 7 ? "Infinity" : "Inf");
  put_chars(out, w - static_cast<int>(text.size()), ' ');
  out += text;
}

// Iw.m (m < 0: no minimum) for a signed value; w == 0 means "as wide as needed".
void put_integer(std::string& out, int w, int m, long long v) {
  const bool negative = v < 0;
  unsigned long long mag = negative ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  char digits[24];
  int n = 0;
  if (!(mag == 0 && m == 0)) {  // zero with Iw.0 is all blanks
    do {
      digits[n++] = static_cast<char>('0' + mag % 10);
      mag /= 10;
    } while (mag != 0);
  }
  const int ndig = n > m ? n : m;  // m is at most w, so this is bounded by the field
  const int len = ndig + (negative ? 1 : 0);
  if (w == 0) w = len > 0 ? len : 1;
  if (len > w) {
    put_chars(out, w, '*');
    return;
  }
  put_chars(out, w - len, ' ');
  if (negative) out += '-';
  put_chars(out, ndig - n, '0');
  while (n > 0) out += digits[--n];
}

// Aw (w < 0: the text as it stands).
void put_text(std::string& out, int w, std::string_view s) {
  if (w < 0) {
    out += s;
  } else if (static_cast<std::size_t>(w) <= s.size()) {
    out += s.substr(0, static_cast<std::size_t>(w));
  } else {
    put_chars(out, static_cast<long long>(w) - static_cast<long long>(s.size()), ' ');
    out += s;
  }
}

// Working buffers for the digit strings of one write, reused from item to item.
struct Scratch {
  std::string chars;   // std::to_chars output
  std::string digits;  // the decimal digits alone
};

// The digits of m >= 0 rounded to a multiple of 10^-pos (ties to even, on the
// exact binary value, as printf rounds): the integer round(m * 10^pos) as a
// decimal string without leading zeros ("0" for zero).
void fixed_digits(double m, int pos, Scratch& s) {
  s.digits.clear();
  if (pos >= 0) {
    decimal_fixed_digits(m, pos, s.digits);
    return;
  } else {
    // Rounding to tens, hundreds, ...: round the exact integer part by hand;
    // the fraction only matters to break a tie.
    const double ip = std::floor(m);
    const bool has_fraction = m != ip;
    s.chars.resize(330);
    auto res = std::to_chars(s.chars.data(), s.chars.data() + s.chars.size(), ip, std::chars_format::fixed, 0);
    std::string_view all(s.chars.data(), static_cast<std::size_t>(res.ptr - s.chars.data()));
    const std::size_t drop = static_cast<std::size_t>(-pos);
    std::string_view kept = all.size() > drop ? all.substr(0, all.size() - drop) : std::string_view();
    std::string_view rest = all.size() > drop ? all.substr(all.size() - drop) : all;
    // Compare the dropped part (drop digits, zero-filled on the left) with one half.
    int cmp = 0;  // <0 below half, 0 exactly half, >0 above
    const std::size_t lead_zeros = drop - rest.size();
    if (lead_zeros > 0) {
      cmp = -1;
    } else {
      cmp = rest[0] < '5' ? -1 : rest[0] > '5' ? 1 : 0;
      for (std::size_t k = 1; cmp == 0 && k < rest.size(); ++k)
        if (rest[k] != '0') cmp = 1;
      if (cmp == 0 && has_fraction) cmp = 1;
    }
    s.digits.assign(kept.empty() ? std::string_view("0") : kept);
    const bool odd = ((s.digits.back() - '0') & 1) != 0;
    if (cmp > 0 || (cmp == 0 && odd)) {
      std::size_t k = s.digits.size();
      while (k > 0 && s.digits[k - 1] == '9') s.digits[--k] = '0';
      if (k == 0)
        s.digits.insert(s.digits.begin(), '1');
      else
        ++s.digits[k - 1];
    }
  }
  std::size_t z = 0;
  while (z + 1 < s.digits.size() && s.digits[z] == '0') ++z;
  s.digits.erase(0, z);
}

// The first nsig (>= 1) significant digits of m > 0, correctly rounded, into
// s.digits; returns x such that m ~ 0.d1d2d3... * 10^x.
int significant_digits(double m, int nsig, Scratch& s) { return decimal_significant_digits(m, nsig, s.digits); }

enum class RealForm { Fixed, Exponent };

// Writes a finite or non-finite real with Fw.d (RealForm::Fixed) or Ew.dEe
// (RealForm::Exponent; e < 0 when no exponent width is given) under scale
// factor k, the way gfortran lays out the field: a minus sign for every
// negative value, also -0.0 and values that round to zero; the zero before the
// decimal point only when there is room for it; w asterisks when the value
// does not fit. npad blanks follow the field (G editing). Returns false when
// the scale factor does not suit an E field.
bool put_real(std::string& out, Scratch& s, RealForm form, int w, int d, int e, int k, double v, int npad) {
  const bool negative = std::signbit(v);
  if (!std::isfinite(v)) {
    put_inf_nan(out, w + npad, std::isnan(v), negative);
    return true;
  }
  const double m = std::fabs(v);

  int nbefore = 0;  // digits before the decimal point
  int nzero = 0;    // zeros right after the decimal point
  int nafter = 0;   // digits from s.digits after the point (zero-filled past its end)
  std::size_t first = 0;  // where the digits to print start in s.digits
  int edigits = 0;  // characters of the exponent part (-1: it does not fit)
  bool exp_letter = true;
  int exponent = 0;

  if (form == RealForm::Fixed) {
    fixed_digits(m, d + k, s);
    // round(m * 10^(d+k)) holds d digits after the decimal point of m * 10^k.
    const int point = static_cast<int>(s.digits.size()) - d;
    nbefore = point > 0 ? point : 0;
    nzero = point < 0 ? -point : 0;
    nafter = d - nzero;
    if (nbefore == 1 && s.digits[0] == '0') {  // "0.xx": the zero is optional
      nbefore = 0;
      first = 1;
    }
  } else {
    if (k <= -d || k >= d + 2) return false;
    const int nsig = k > 0 ? d + 1 : d + k;
    if (m == 0.0) {
      s.digits.assign(static_cast<std::size_t>(nsig), '0');
      exponent = 0;
    } else {
      exponent = significant_digits(m, nsig, s) - k;
    }
    if (k < 0) {
      nzero = -k;
      nafter = d + k;
    } else if (k > 0) {
      nbefore = k;
      nafter = d - k + 1;
    } else {
      nafter = d;
    }
    const int ae = exponent < 0 ? -exponent : exponent;
    const int ndig = ae > 99 ? 3 : ae > 9 ? 2 : 1;
    if (e < 0) {
      edigits = ae > 999 ? -1 : 4;
      exp_letter = ae <= 99;
    } else {
      edigits = ndig > e ? -1 : e + 2;
    }
  }

  int nblanks = w - (nbefore + nzero + nafter + edigits + 1) - (negative ? 1 : 0);
  const bool lead_zero = nbefore == 0 && nblanks > 0;
  if (lead_zero) --nblanks;
  if (nblanks < 0 || edigits < 0 || w == 1 || (w == 2 && negative)) {
    put_chars(out, w + npad, '*');
    return true;
  }
  put_chars(out, nblanks, ' ');
  if (negative) out += '-';
  if (lead_zero) out += '0';
  const std::string_view dig = std::string_view(s.digits).substr(first);
  out += dig.substr(0, static_cast<std::size_t>(nbefore));
  out += '.';
  put_chars(out, nzero, '0');
  if (nafter > 0) {
    const std::string_view tail = dig.substr(std::min(dig.size(), static_cast<std::size_t>(nbefore)));
    const std::size_t take = std::min(tail.size(), static_cast<std::size_t>(nafter));
    out += tail.substr(0, take);
    put_chars(out, nafter - static_cast<long long>(take), '0');
  }
  if (form == RealForm::Exponent) {
    int width = edigits;  // sign and digits, after the letter if any
    if (exp_letter) {
      out += 'E';
      --width;
    }
    out += exponent < 0 ? '-' : '+';
    const int ae = exponent < 0 ? -exponent : exponent;
    char buf[8];
    auto res = std::to_chars(buf, buf + sizeof buf, ae);
    const int n = static_cast<int>(res.ptr - buf);
    put_chars(out, width - 1 - n, '0');
    out.append(buf, static_cast<std::size_t>(n));
  }
  put_chars(out, npad, ' ');
  return true;
}

// 10^n computed as gfortran does it for its G decisions (repeated products).
double power_of_ten_by_products(int n) {
  double r = 1.0;
  for (int i = 0; i < n; ++i) r *= 10.0;
  return r;
}

// The same products kept for the digit counts fields have (every G field of
// the reports takes several of them).
constexpr int kKeptPowers = 40;
const auto kPowersOfTen = [] {
  std::array<double, kKeptPowers> t{};
  for (int n = 0; n < kKeptPowers; ++n) t[static_cast<std::size_t>(n)] = power_of_ten_by_products(n);
  return t;
}();

double power_of_ten(int n) {
  return n >= 0 && n < kKeptPowers ? kPowersOfTen[static_cast<std::size_t>(n)] : power_of_ten_by_products(n);
}

// Gw.dEe under scale factor k. The choice between the F and the E form
// follows gfortran's test in double arithmetic (not exact decimal), so values
// right at a boundary go the same way as in gfortran: E form when
// 0 < |v| < 0.1 - 0.05*10^-d or |v| >= 10^d - 0.5; else F(w-n).(d-j) followed
// by n blanks (n = 4, or e+2 with Ee), where j is the number of digits before
// the point after rounding, and zero as F(w-n).(d-1). The scale factor only
// applies to the E form. trim_d is 1 for list-directed output, which shows one
// digit fewer in E form. Returns false when the scale factor does not suit.
bool put_general(std::string& out, Scratch& s, int w, int d, int e, int k, double v, int trim_d) {
  if (!std::isfinite(v)) {
    put_inf_nan(out, w, std::isnan(v), std::signbit(v));
    return true;
  }
  const double m = std::fabs(v);
  const double exp_d = power_of_ten(d);
  const double r_sc = 1.0 - 0.5 / exp_d;
  const double low = 0.1 * r_sc;
  if ((m > 0.0 && (m < low || 0.5 >= exp_d - m)) || d == 0)
    return put_real(out, s, RealForm::Exponent, w, d - trim_d, e, k, v, 0);
  int mid = 1;  // smallest j with m < 10^(j-1) * r_sc
  while (mid <= d && !(m < power_of_ten(mid - 1) * r_sc)) ++mid;
  int npad = e <= 0 ? 4 : e + 2;
  if (npad >= w) npad = w - 1;
  const int fd = m == 0.0 ? d - 1 : d + 1 - mid;
  return put_real(out, s, RealForm::Fixed, w - npad, fd, -1, 0, v, npad);
}

// ---------------------------------------------------------------------------
// Format parsing
// ---------------------------------------------------------------------------

enum class Op : unsigned char { Int, Fixed, Exp, General, Text, Skip, Literal, Slash, Scale, Colon, Open, Group };

struct Node {
  Op op = Op::Group;
  int repeat = 1;
  int w = 0;   // field width; A without width: -1; X: count; P: scale factor
  int d = 0;   // digits after the point; I: minimum digits (-1: none)
  int e = -1;  // exponent digits (-1: not given)
  std::string text;         // literal
  std::vector<Node> items;  // group
};

class Parser {
 public:
  explicit Parser(std::string_view f) : f_(f) {}

  bool parse(std::vector<Node>& top, std::string& error) {
    if (peek() != '(') return fail("format must start with '('", error);
    ++i_;
    if (!list(top, error)) return false;
    if (peek() != -1) return fail("text after the closing ')'", error);
    return true;
  }

 private:
  void skip_blanks() {
    while (i_ < f_.size() && (f_[i_] == ' ' || f_[i_] == '\t')) ++i_;
  }

  // The next significant character, upper-cased; -1 at the end.
  int peek() {
    skip_blanks();
    if (i_ >= f_.size()) return -1;
    const char c = f_[i_];
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : static_cast<unsigned char>(c);
  }

  static bool is_digit(int c) { return c >= '0' && c <= '9'; }

  bool fail(std::string_view what, std::string& error) {
    error = "format error at position " + std::to_string(i_ + 1) + ": " + std::string(what);
    return false;
  }

  // An unsigned number; blanks between its digits are ignored.
  bool number(int& v, std::string_view what, std::string& error) {
    if (!is_digit(peek())) return fail(std::string(what) + " expected", error);
    long long n = 0;
    while (is_digit(peek())) {
      n = n * 10 + (f_[i_++] - '0');
      if (n > kMaxNumber) return fail("number too large", error);
    }
    v = static_cast<int>(n);
    return true;
  }

  // w.d[Ee] of F, E and G (exponent only for E and G).
  bool real_field(Node& n, std::string& error) {
    if (!number(n.w, "field width", error)) return false;
    if (n.w == 0) return fail("field width must be positive", error);
    if (peek() != '.') return fail("'.' expected after the field width", error);
    ++i_;
    if (!number(n.d, "number of decimals", error)) return false;
    if (n.op != Op::Fixed && peek() == 'E') {
      ++i_;
      if (!number(n.e, "exponent width", error)) return false;
      if (n.e == 0) return fail("exponent width must be positive", error);
    }
    return true;
  }

  bool descriptor(int c, Node& n, std::string& error) {
    ++i_;
    switch (c) {
      case 'I':
        n.op = Op::Int;
        n.d = -1;
        if (!number(n.w, "field width", error)) return false;
        if (peek() == '.') {
          ++i_;
          if (!number(n.d, "minimum digits", error)) return false;
          if (n.w > 0 && n.d > n.w) return fail("minimum digits exceed the field width", error);
        }
        return true;
      case 'F':
        n.op = Op::Fixed;
        return real_field(n, error);
      case 'E':
        n.op = Op::Exp;
        return real_field(n, error);
      case 'G':
        n.op = Op::General;
        return real_field(n, error);
      default:  // 'A'
        n.op = Op::Text;
        n.w = -1;
        if (is_digit(peek())) {
          if (!number(n.w, "field width", error)) return false;
          if (n.w == 0) return fail("field width must be positive", error);
        }
        return true;
    }
  }

  // Items up to and including the ')' that closes the current group.
  bool list(std::vector<Node>& out, std::string& error) {
    for (;;) {
      int c = peek();
      if (c == -1) return fail("missing ')'", error);
      if (c == ')') {
        ++i_;
        return true;
      }
      if (c == ',') {
        ++i_;
        continue;
      }
      Node n;
      int num = 0;
      bool has_num = false;
      int sign = 0;
      if (c == '+' || c == '-') {
        sign = c == '-' ? -1 : 1;
        ++i_;
        if (!number(num, "scale factor", error)) return false;
        has_num = true;
        if (peek() != 'P') return fail("a signed number must be a scale factor (kP)", error);
      } else if (is_digit(c)) {
        if (!number(num, "number", error)) return false;
        has_num = true;
      }
      c = peek();
      if (has_num && num == 0 && c != 'P') return fail("repeat count must be positive", error);
      switch (c) {
        case '(':
          ++i_;
          n.op = Op::Group;
          n.repeat = has_num ? num : 1;
          if (!list(n.items, error)) return false;
          break;
        case '\'':
        case '"': {
          if (has_num) return fail("repeat count before a quoted literal", error);
          const char q = f_[i_++];
          n.op = Op::Literal;
          for (;;) {
            if (i_ >= f_.size()) return fail("unterminated literal", error);
            if (f_[i_] == q) {
              if (i_ + 1 < f_.size() && f_[i_ + 1] == q) {
                n.text += q;
                i_ += 2;
                continue;
              }
              ++i_;
              break;
            }
            n.text += f_[i_++];
          }
          break;
        }
        case 'H':
          if (!has_num) return fail("H needs a character count", error);
          ++i_;
          if (f_.size() - i_ < static_cast<std::size_t>(num)) return fail("Hollerith text runs past the end", error);
          n.op = Op::Literal;
          n.text.assign(f_.substr(i_, static_cast<std::size_t>(num)));
          i_ += static_cast<std::size_t>(num);
          break;
        case 'X':
          ++i_;
          n.op = Op::Skip;
          n.w = has_num ? num : 1;
          break;
        case 'P':
          if (!has_num) return fail("P needs a scale factor", error);
          ++i_;
          n.op = Op::Scale;
          n.w = sign < 0 ? -num : num;
          break;
        case '/':
          ++i_;
          n.op = Op::Slash;
          n.repeat = has_num ? num : 1;
          break;
        case ':':
        case '$':
        case '\\':
          if (has_num) return fail("a count cannot precede ':', '$' or '\\'", error);
          ++i_;
          n.op = c == ':' ? Op::Colon : Op::Open;
          break;
        case 'I':
        case 'F':
        case 'E':
        case 'G':
        case 'A':
          n.repeat = has_num ? num : 1;
          if (!descriptor(c, n, error)) return false;
          break;
        default:
          if (c == -1) return fail("missing ')'", error);
          return fail(std::string("unexpected '") + f_[i_] + "'", error);
      }
      out.push_back(std::move(n));
    }
  }

  std::string_view f_;
  std::size_t i_ = 0;
};

// ---------------------------------------------------------------------------
// Format control
// ---------------------------------------------------------------------------

enum class Flow { Go, Stop, Fail };

class Writer {
 public:
  Writer(std::span<const Item> items, Formatted& res) : items_(items), res_(res) {}

  void run(const std::vector<Node>& top) {
    // Reversion restarts at the last top-level group, or at the beginning.
    std::size_t revert = 0;
    for (std::size_t k = 0; k < top.size(); ++k)
      if (top[k].op == Op::Group) revert = k;
    Flow flow = list(top, 0);
    while (flow == Flow::Go && next_ < items_.size()) {
      if (used_in_pass_ == 0) {
        flow = fail("no data edit descriptor in the format for item " + std::to_string(next_ + 1));
        break;
      }
      used_in_pass_ = 0;
      end_record();
      flow = list(top, revert);
    }
    res_.left_open = open_ && flow != Flow::Fail;
  }

 private:
  Flow fail(std::string message) {
    res_.ok = false;
    res_.error = std::move(message);
    return Flow::Fail;
  }

  // Blanks from X become real only when something follows in the record.
  void flush_blanks() {
    put_chars(res_.text, pending_blanks_, ' ');
    pending_blanks_ = 0;
  }

  // Once '$' or '\' has been reached, gfortran ends records (at '/' and at
  // reversion) without writing the newline: the rest of the write continues
  // the same line.
  void end_record() {
    if (!open_) res_.text += '\n';
    pending_blanks_ = 0;
  }

  Flow list(const std::vector<Node>& nodes, std::size_t from) {
    for (std::size_t k = from; k < nodes.size(); ++k) {
      const Flow f = node(nodes[k]);
      if (f != Flow::Go) return f;
    }
    return Flow::Go;
  }

  Flow node(const Node& n) {
    if (++steps_ > kMaxSteps) return fail("format repeats too often");
    switch (n.op) {
      case Op::Group:
        for (int r = 0; r < n.repeat; ++r) {
          const Flow f = list(n.items, 0);
          if (f != Flow::Go) return f;
        }
        return Flow::Go;
      case Op::Int:
      case Op::Fixed:
      case Op::Exp:
      case Op::General:
      case Op::Text:
        for (int r = 0; r < n.repeat; ++r) {
          if (next_ >= items_.size()) return Flow::Stop;
          if (!data(n, items_[next_])) return Flow::Fail;
          ++next_;
          ++used_in_pass_;
        }
        return Flow::Go;
      case Op::Skip:
        pending_blanks_ += n.w;
        return Flow::Go;
      case Op::Literal:
        flush_blanks();
        res_.text += n.text;
        return Flow::Go;
      case Op::Slash:
        for (int r = 0; r < n.repeat; ++r) end_record();
        return Flow::Go;
      case Op::Scale:
        scale_ = n.w;
        return Flow::Go;
      case Op::Colon:
        return next_ >= items_.size() ? Flow::Stop : Flow::Go;
      case Op::Open:
        open_ = true;
        return Flow::Go;
    }
    return Flow::Go;
  }

  bool mismatch(std::string_view expected, const Item& item) {
    const char* got = item.kind == Item::Kind::Int ? "INTEGER" : item.kind == Item::Kind::Real ? "REAL" : "CHARACTER";
    fail("expected " + std::string(expected) + " for item " + std::to_string(next_ + 1) + ", got " + got);
    return false;
  }

  bool data(const Node& n, const Item& item) {
    flush_blanks();
    std::string& out = res_.text;
    switch (n.op) {
      case Op::Int:
        if (item.kind != Item::Kind::Int) return mismatch("INTEGER", item);
        put_integer(out, n.w, n.d, item.i);
        return true;
      case Op::Text:
        if (item.kind != Item::Kind::Text) return mismatch("CHARACTER", item);
        put_text(out, n.w, item.s);
        return true;
      case Op::General:
        // gfortran writes an integer under G as Iw and a text as Aw.
        if (item.kind == Item::Kind::Int) {
          put_integer(out, n.w, -1, item.i);
          return true;
        }
        if (item.kind == Item::Kind::Text) {
          put_text(out, n.w, item.s);
          return true;
        }
        if (!put_general(out, scratch_, n.w, n.d, n.e, scale_, item.r, 0)) return scale_error();
        return true;
      default:  // F, E
        if (item.kind != Item::Kind::Real) return mismatch("REAL", item);
        if (!put_real(out, scratch_, n.op == Op::Fixed ? RealForm::Fixed : RealForm::Exponent, n.w, n.d, n.e, scale_,
                      item.r, 0))
          return scale_error();
        return true;
    }
  }

  bool scale_error() {
    fail("scale factor " + std::to_string(scale_) + "P out of range for the E field of item " +
         std::to_string(next_ + 1));
    return false;
  }

  std::span<const Item> items_;
  Formatted& res_;
  Scratch scratch_;
  std::size_t next_ = 0;          // next item to write
  std::size_t used_in_pass_ = 0;  // items written since the format (re)started
  long long pending_blanks_ = 0;
  long long steps_ = 0;
  int scale_ = 0;
  bool open_ = false;
};

}  // namespace

namespace {

// The formats a thread has parsed, by their text: a report writes a few
// hundred different formats thousands of times each, and parsing one costs
// far more than finding it. Per thread, so that threads formatting side by
// side share nothing; emptied when it grows past its bound (formats built
// from values, such as a field's width, are many but bounded).
class ParsedFormats {
 public:
  // The parsed format, or nullptr (with `error`) when it does not parse.
  const std::vector<Node>* find(std::string_view fmt, std::string& error) {
    const auto at = parsed_.find(fmt);
    if (at != parsed_.end()) return &at->second;
    std::vector<Node> top;
    if (!Parser(fmt).parse(top, error)) return nullptr;
    // Dropping the kept formats is safe as long as no caller holds a format
    // of an earlier call while it asks for another (formatting never nests).
    if (parsed_.size() >= kBound) parsed_.clear();
    return &parsed_.emplace(std::string(fmt), std::move(top)).first->second;
  }

 private:
  static constexpr std::size_t kBound = 4096;
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<Node>, Hash, std::equal_to<>> parsed_;
};

}  // namespace

Formatted format(std::string_view fmt, std::span<const Item> items) {
  Formatted res;
  try {
    thread_local ParsedFormats parsed;
    const std::vector<Node>* top = parsed.find(fmt, res.error);
    if (top == nullptr) {
      res.ok = false;
      return res;
    }
    Writer(items, res).run(*top);
  } catch (const std::bad_alloc&) {
    res.ok = false;
    res.left_open = false;
    res.error = "out of memory";
  } catch (...) {
    res.ok = false;
    res.left_open = false;
    res.error = "internal error";
  }
  return res;
}

Formatted format(std::string_view fmt, std::initializer_list<Item> items) {
  return format(fmt, std::span<const Item>(items.begin(), items.size()));
}

std::string list_directed(std::span<const Item> items) {
  std::string out;
  try {
    Scratch scratch;
    bool previous_text = false;
    bool first = true;
    for (const Item& item : items) {
      const bool text = item.kind == Item::Kind::Text;
      out += (first || !(text && previous_text)) ? " " : "";
      first = false;
      previous_text = text;
      switch (item.kind) {
        case Item::Kind::Int:
          put_integer(out, (item.i >= INT32_MIN && item.i <= INT32_MAX) ? 11 : 20, -1, item.i);
          break;
        case Item::Kind::Real:
          put_general(out, scratch, 25, 17, 3, 1, item.r, 1);
          break;
        case Item::Kind::Text:
          out += item.s;
          break;
      }
    }
  } catch (...) {
    // Only allocation can fail here; what was built so far is returned.
  }
  return out;
}

std::string list_directed(std::initializer_list<Item> items) {
  return list_directed(std::span<const Item>(items.begin(), items.size()));
}

}  // namespace torva::ff
