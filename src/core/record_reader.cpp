#include "core/record_reader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>

namespace torva {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Characters that end an unquoted list-directed value.
bool ends_value(char c) { return is_blank(c) || c == ',' || c == '/'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The offending text as shown in a message: in apostrophes, cut short when long.
std::string shown(std::string_view text) {
    constexpr std::size_t max_shown = 40;
    std::string s = "'";
    if (text.size() > max_shown) {
        s.append(text.substr(0, max_shown));
        s += "...";
    } else {
        s.append(text);
    }
    s += "'";
    return s;
}

enum class Conversion { ok, malformed, out_of_range };

// [sign] digits, within the range of int.
Conversion parse_integer(std::string_view s, int& out) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    if (i == s.size()) return Conversion::malformed;
    // Accumulate the magnitude; -2^31 is one more than INT_MAX.
    const std::int64_t limit = static_cast<std::int64_t>(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    std::int64_t magnitude = 0;
    bool too_large = false;
    for (; i < s.size(); ++i) {
        if (!is_digit(s[i])) return Conversion::malformed;
        if (!too_large) {
            magnitude = magnitude * 10 + (s[i] - '0');
            if (magnitude > limit) too_large = true;
        }
    }
    if (too_large) return Conversion::out_of_range;
    out = static_cast<int>(negative ? -magnitude : magnitude);
    return Conversion::ok;
}

// Fortran real forms:
//   [sign] (digits [. [digits]] | . digits) [exponent]
//   exponent: (E|D|Q) [sign] digits  or  sign digits   (letters in any case)
// Inf and NaN, and magnitudes beyond the double range, are refused: in an
// input file they are mistakes, and a non-finite value would silently spoil
// every result computed from it. Magnitudes below the range read as 0.
// The digits are handed to std::from_chars as one integer significand with an
// adjusted exponent, which gives the correctly rounded double independent of
// the C locale.
bool parse_real(std::string_view s, double& out) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    std::string digits;  // integer and fraction digits, point removed
    std::size_t int_digits = 0;
    while (i < s.size() && is_digit(s[i])) {
        digits += s[i++];
        ++int_digits;
    }
    std::size_t frac_digits = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && is_digit(s[i])) {
            digits += s[i++];
            ++frac_digits;
        }
    }
    if (digits.empty()) return false;

    // Exponent, saturated far beyond any double so that it cannot overflow.
    constexpr std::int64_t exponent_cap = 1000000000;
    std::int64_t exponent = 0;
    if (i < s.size()) {
        const char c = lower(s[i]);
        if (c == 'e' || c == 'd' || c == 'q') {
            ++i;
        } else if (c != '+' && c != '-') {
            return false;
        }
        bool exponent_negative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            exponent_negative = s[i] == '-';
            ++i;
        }
        if (i == s.size()) return false;
        for (; i < s.size(); ++i) {
            if (!is_digit(s[i])) return false;
            if (exponent < exponent_cap) exponent = exponent * 10 + (s[i] - '0');
        }
        if (exponent_negative) exponent = -exponent;
    }
    exponent -= static_cast<std::int64_t>(frac_digits);

    std::string text = negative ? "-" : "";
    text += digits;
    text += 'e';
    text += std::to_string(exponent);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Beyond the double range: decide by the decimal magnitude of the
        // leading significant digit whether it overflowed or underflowed.
        const std::size_t first = digits.find_first_not_of('0');
        const std::int64_t magnitude =
            static_cast<std::int64_t>(int_digits) - 1 - static_cast<std::int64_t>(first) + exponent +
            static_cast<std::int64_t>(frac_digits);
        if (magnitude > 0) return false;
        out = negative ? -0.0 : 0.0;
        return true;
    }
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

}  // namespace

std::string ReadError::message() const {
    std::string s = file;
    if (line > 0) s += ", line " + std::to_string(line);
    if (item > 0) s += ", item " + std::to_string(item);
    s += ": ";
    s += what;
    return s;
}

std::string Leftover::what(int first_item) const {
    if (count == 0) return "";
    return std::to_string(count) + (count == 1 ? " item" : " items") + " left over after the " +
           std::to_string(items_read) + " the statement reads, from item " +
           std::to_string(items_read + first_item) + ": " + text;
}

std::string Leftover::message() const { return file + ", line " + std::to_string(line) + ": " + what(); }

RecordReader::RecordReader(std::string display_name, std::string content)
    : RecordReader(FromText{}, std::move(display_name), Text(content.data(), content.size())) {}

RecordReader::RecordReader(FromText, std::string display_name, Text content)
    : name_(std::move(display_name)), content_(std::move(content)) {
    std::size_t start = 0;
    while (start < content_.size()) {
        std::size_t end = content_.find('\n', start);
        const std::size_t next = end == std::string::npos ? content_.size() : end + 1;
        if (end == std::string::npos) end = content_.size();
        std::size_t length = end - start;
        if (length > 0 && content_[start + length - 1] == '\r') --length;
        records_.emplace_back(start, length);
        start = next;
    }
    // One search for CR over the whole content; a CR before LF is a CRLF line end.
    for (std::size_t cr = content_.find('\r'); cr != std::string::npos; cr = content_.find('\r', cr + 1)) {
        if (cr + 1 < content_.size() && content_[cr + 1] == '\n') continue;
        const auto end = content_.begin() + static_cast<std::ptrdiff_t>(cr);
        cr_only_line_ = 1 + static_cast<int>(std::count(content_.begin(), end, '\n'));
        break;
    }
}

bool RecordReader::open(const std::string& path, std::string display_name, RecordReader& out,
                        std::string& why) {
    try {
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            why = "cannot read '" + path + "': it is a directory";
            return false;
        }
        // A pipe would hold the open until a writer came, a device such as
        // /dev/zero would be read without end: only a regular file is read.
        if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
            why = "cannot read '" + path + "': it is a pipe, a socket or a device, not a file";
            return false;
        }
        errno = 0;
        std::ifstream in(path, std::ios::in | std::ios::binary);
        if (!in) {
            const int code = errno;
            why = "cannot open '" + path + "'";
            if (code != 0) why += ": " + std::generic_category().message(code);
            return false;
        }
        Text content;
        if (const auto size = std::filesystem::file_size(path, ec); !ec) content.reserve(static_cast<std::size_t>(size));
        char buffer[1 << 16];
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            content.append(buffer, static_cast<std::size_t>(in.gcount()));
        }
        if (in.bad()) {
            why = "error while reading '" + path + "'";
            return false;
        }
        out = RecordReader(FromText{}, std::move(display_name), std::move(content));
        return true;
    } catch (...) {
        why = "out of memory";
        return false;
    }
}

bool RecordReader::fail(int line, int item, std::string what) {
    error_.file = name_;
    error_.line = line;
    error_.item = item;
    error_.what = std::move(what);
    return false;
}

bool RecordReader::read_view(std::string_view& out) {
    if (at_end()) return fail(record_count(), 0, "end of file where a text record was expected");
    const auto [offset, length] = records_[next_++];
    out = std::string_view(content_).substr(offset, length);
    return true;
}

bool RecordReader::read_text(std::size_t width, std::string& out) {
    try {
        if (at_end()) return fail(record_count(), 0, "end of file where a text record was expected");
        const auto [offset, length] = records_[next_++];
        out.assign(std::string_view(content_).substr(offset, std::min(length, width)));
        out.resize(width, ' ');
        return true;
    } catch (...) {
        return fail(line(), 0, "out of memory");
    }
}

// Cursor of one list-directed statement over the reader's records.
struct RecordReader::Scan {
    RecordReader& reader;
    std::string_view record;  // the record being scanned
    std::size_t pos = 0;
    int first_line = 0;       // line where the statement began

    // One value as written in the input: the text of an unquoted value, or
    // the contents of a quoted one.
    struct Value {
        std::string text;
        bool quoted = false;
        char quote = '\'';
        int line = 0;
    };

    int line() const { return reader.line(); }

    bool next_record() {
        if (reader.at_end()) return false;
        const auto [offset, length] = reader.records_[reader.next_++];
        record = std::string_view(reader.content_).substr(offset, length);
        pos = 0;
        return true;
    }

    void skip_blanks() {
        while (pos < record.size() && is_blank(record[pos])) ++pos;
    }

    bool end_of_file(int item) {
        return reader.fail(line(), item,
                           "end of file while reading item " + std::to_string(item) +
                               " of a statement that began on line " + std::to_string(first_line));
    }

    // The raw text from `from` up to the next value separator, for messages.
    std::string_view token_from(std::size_t from) const {
        std::size_t end = from;
        while (end < record.size() && !ends_value(record[end])) ++end;
        return record.substr(from, end - from);
    }

    // Reads the value at `pos`; a quote opens quoted text only for text items.
    bool read_value(bool text_item, int item, Value& value) {
        value.line = line();
        const char c = record[pos];
        if (!(text_item && (c == '\'' || c == '"'))) {
            const std::string_view token = token_from(pos);
            value.text.assign(token);
            pos += token.size();
            return true;
        }
        value.quoted = true;
        value.quote = c;
        ++pos;
        for (;;) {
            if (pos == record.size()) {
                // Quoted text goes on at the start of the next record.
                if (!next_record()) {
                    return reader.fail(line(), item,
                                       "end of file inside the quoted value that began on line " +
                                           std::to_string(value.line));
                }
                continue;
            }
            const char ch = record[pos++];
            if (ch != c) {
                value.text += ch;
            } else if (pos < record.size() && record[pos] == c) {
                value.text += c;  // a doubled quote stands for one
                ++pos;
            } else {
                break;
            }
        }
        if (pos < record.size() && !ends_value(record[pos])) {
            std::string quoted_value(1, c);
            quoted_value += value.text;
            quoted_value += c;
            return reader.fail(line(), item,
                               "unexpected " + shown(token_from(pos)) + " after the quoted value " +
                                   shown(quoted_value));
        }
        return true;
    }

    bool assign(const Value& value, const ListItem& target, int item) {
        switch (target.kind()) {
        case ListItem::Kind::integer: {
            int v = 0;
            const Conversion c = value.quoted ? Conversion::malformed : parse_integer(value.text, v);
            if (c == Conversion::out_of_range) {
                return reader.fail(value.line, item, shown(value.text) + " is outside the range of a 32-bit integer");
            }
            if (c != Conversion::ok) return reader.fail(value.line, item, shown(value.text) + " is not a valid integer");
            *target.integer_target() = v;
            break;
        }
        case ListItem::Kind::real: {
            double v = 0.0;
            if (value.quoted || !parse_real(value.text, v)) {
                return reader.fail(value.line, item, shown(value.text) + " is not a valid real number");
            }
            *target.real_target() = v;
            break;
        }
        case ListItem::Kind::text: {
            std::string& s = *target.text_target();
            s.assign(value.text, 0, std::min(value.text.size(), target.text_length()));
            s.resize(target.text_length(), ' ');
            break;
        }
        }
        ++reader.values_read_;
        return true;
    }

    bool run(std::span<const ListItem> items) {
        first_line = line();
        // True when a comma has already separated the previous value (or at
        // the start of the statement), so that a further comma means a null.
        bool after_comma = true;
        int repeats_left = 0;  // further items that take `repeated`
        bool repeated_null = false;
        std::size_t repeat_start = 0;  // where the repeat r*value begins on the record
        Value repeated;

        for (std::size_t k = 0; k < items.size(); ++k) {
            const int item = static_cast<int>(k) + 1;
            if (repeats_left > 0) {
                --repeats_left;
                if (!repeated_null && !assign(repeated, items[k], item)) return false;
                continue;
            }

            // Find the start of the next value, across record ends.
            bool null_value = false;
            for (;;) {
                skip_blanks();
                if (pos == record.size()) {
                    if (!next_record()) return end_of_file(item);
                    continue;
                }
                if (record[pos] == '/') return true;  // the rest keep their values
                if (record[pos] != ',') break;
                ++pos;
                if (after_comma) {
                    null_value = true;  // two commas in a row: this item is null
                    break;
                }
                after_comma = true;
            }
            if (null_value) continue;
            after_comma = false;

            // r*value or r*: a repeat count is digits directly followed by '*'.
            std::size_t digits_end = pos;
            while (digits_end < record.size() && is_digit(record[digits_end])) ++digits_end;
            if (digits_end > pos && digits_end < record.size() && record[digits_end] == '*') {
                const std::string_view token = token_from(pos);
                repeat_start = pos;
                int count = 0;
                if (parse_integer(record.substr(pos, digits_end - pos), count) != Conversion::ok) {
                    return reader.fail(line(), item, "repeat count too large in " + shown(token));
                }
                if (count == 0) return reader.fail(line(), item, "zero repeat count in " + shown(token));
                pos = digits_end + 1;
                repeats_left = count - 1;
                repeated_null = pos == record.size() || ends_value(record[pos]);
                if (repeated_null) continue;
                repeated = Value{};
                if (!read_value(items[k].kind() == ListItem::Kind::text, item, repeated)) return false;
                if (!assign(repeated, items[k], item)) return false;
                continue;
            }

            Value value;
            if (!read_value(items[k].kind() == ListItem::Kind::text, item, value)) return false;
            if (!assign(value, items[k], item)) return false;
        }
        if (!items.empty()) count_leftover(static_cast<int>(items.size()), repeated_null ? 0 : repeats_left, repeat_start);
        return true;
    }

    // A repeat count r of r*value or r*, or 0 when `token` is not one.
    static int repeat_count(std::string_view token) {
        const std::size_t star = token.find('*');
        if (star == std::string_view::npos || star == 0) return 0;
        int count = 0;
        if (parse_integer(token.substr(0, star), count) != Conversion::ok || count <= 0) return 0;
        for (std::size_t i = 0; i < star; ++i)
            if (!is_digit(token[i])) return 0;
        return count;
    }

    // Counts the numbers left on the record after the statement's last item:
    // `repeats_left` copies of a repeat the statement did not use up, then the
    // values from `pos` up to the end of the record, a '/' or the first value
    // that is not a number.
    void count_leftover(int items_read, int repeats_left, std::size_t repeat_start) {
        Leftover& out = reader.leftover_;
        int count = repeats_left;
        std::size_t first = repeats_left > 0 ? repeat_start : std::string_view::npos;
        std::size_t at = pos;
        for (;;) {
            while (at < record.size() && is_blank(record[at])) ++at;
            if (at == record.size() || record[at] == '/') break;
            if (record[at] == ',') {
                ++at;
                continue;
            }
            const std::string_view token = token_from(at);
            const int repeat = repeat_count(token);
            const std::string_view value = repeat > 0 ? token.substr(token.find('*') + 1) : token;
            double number = 0.0;
            if (repeat > 0 && value.empty()) {
                // r* stands for r empty values.
            } else if (parse_real(value, number)) {
                if (first == std::string_view::npos) first = at;
                count += repeat > 0 ? repeat : 1;
            } else {
                break;  // text after the values: a note, not data
            }
            at += token.size();
        }
        if (count == 0) return;
        const auto trimmed = [](std::string_view t) {
            while (!t.empty() && is_blank(t.back())) t.remove_suffix(1);
            return t;
        };
        const std::string_view text = trimmed(record.substr(first));
        constexpr std::size_t max_shown = 40;
        out.file = reader.name_;
        out.line = line();
        out.items_read = items_read;
        out.count = count;
        out.text = std::string(trimmed(text.substr(0, max_shown)));
        if (text.size() > max_shown) out.text += " ...";
    }
};

bool RecordReader::read_list(std::span<const ListItem> items) {
    values_read_ = 0;
    leftover_ = Leftover{};
    try {
        if (at_end()) {
            return fail(record_count(), 1,
                        records_.empty() ? "end of file: the file is empty" : "end of file: no record left to read");
        }
        Scan scan{*this, {}, 0, 0};
        scan.next_record();
        return scan.run(items);
    } catch (...) {
        return fail(line(), 0, "out of memory");
    }
}

bool read_first_integer(const std::string& path, int& value) {
    try {
        RecordReader reader;
        std::string why;
        if (!RecordReader::open(path, path, reader, why)) return false;
        int v = 0;
        if (!reader.read_list({ListItem::integer(v)}) || reader.values_read() != 1) return false;
        value = v;
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace torva
