// Record reader for TORVA input files.
//
// Input files are plain text read front to back, one record (line) at a time,
// the way Fortran READ statements consume them:
//   * list-directed reads (READ(unit,*) a, b, c) of data records, and
//   * fixed-format reads of a whole record into a character variable of a
//     given width (A80 section headers, 20A4 titles, A12/A256 names, A120).
// One RecordReader holds the file and a single record cursor shared by both
// kinds of read, so they can be mixed freely in the order the file dictates.
//
// List-directed input accepted (matches gfortran's list-directed READ):
//   * values are separated by blanks/tabs, or by one comma with optional
//     blanks around it; the end of a record counts as a blank, so a read runs
//     on over as many records as it needs (blank records are skipped);
//   * r*value repeats a value r times, r* gives r null values;
//   * a null value (two commas with only blanks or record ends between, a
//     comma before the first value, or r*) leaves the target unchanged;
//   * '/' ends the read: the remaining targets are left unchanged;
//   * whatever follows the last value used on the last record is skipped:
//     every read starts on a fresh record; the numbers among it are counted
//     (leftover()), so that a caller can say that a record held more values
//     than its statement reads;
//   * integers: [sign] digits, within 32 bits;
//   * reals: [sign] digits [. [digits]] | [sign] . digits, then optionally
//     an exponent E, D or Q (any case) with [sign] digits, or a bare signed
//     exponent ("1.0+3" is 1000). Inf, NaN and magnitudes beyond the double
//     range are refused as malformed: they would spoil every result silently.
//     Conversion gives the nearest double; magnitudes below the range read as +-0;
//   * text: quoted with ' or " (a doubled quote stands for one; a quoted
//     value may continue onto the next record, the records being joined with
//     nothing between), or unquoted, ending at a blank, comma, '/' or the end
//     of the record. Assigned like a Fortran CHARACTER(len) variable:
//     truncated or blank-padded to the target's length.
// Two things gfortran tolerates are rejected here because in an input file
// they are almost certainly mistakes: ';' as a value separator, and a quoted
// value still open at the end of the file.
//
// Records end at LF; a CR before the LF is dropped, and a last line without a
// line end is still a record. A CR that is not followed by LF (the old Mac
// line end, CR alone) does not end a record; the reader notes the line of the
// first one (cr_only_line()) so that a caller can refuse such a file instead
// of reading several lines as one. Tabs are kept as they are in fixed-format text.
//
// Errors are never thrown: each read returns false and leaves a ReadError that
// names the file, the 1-based line, the 1-based item of the read statement and
// what was wrong with the offending text quoted.

#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/large_pages.h"

namespace torva {

struct ReadError {
    std::string file;  // display name given to the reader
    int line = 0;      // 1-based line where the problem was met (0: none)
    int item = 0;      // 1-based position in the read statement (0: not an item)
    std::string what;  // what was wrong, without the location

    // "input.dat, line 12, item 3: 'abc' is not a valid integer".
    // The line or item part is left out when it is 0.
    std::string message() const;
};

// The numeric values that a list-directed statement left unread on its last
// record. Counted from the first value after the statement's last item, up to
// the end of the record, a '/' or the first value that is not a number: text
// after the values (a note such as "! soft clay") is not counted, and neither
// are empty values. A repeat r*value counts r values, its part that the
// statement did not take when it ran over the statement's end.
struct Leftover {
    std::string file;      // display name given to the reader
    int line = 0;          // 1-based line of that record
    int items_read = 0;    // the items of the statement
    int count = 0;         // numeric values left over (0: none)
    std::string text;      // the record from the first value left over, cut short when long

    // "2 items left over after the 9 the statement reads, from item 10: 000.0 5";
    // empty when nothing is left over. A record whose first value is item
    // `first_item` numbers the first value left over from there.
    std::string what(int first_item = 1) const;
    // "bent.inp, line 47: " followed by what().
    std::string message() const;
};

// One target of a list-directed read: where one value goes.
class ListItem {
public:
    enum class Kind { integer, real, text };

    static ListItem integer(int& target) { return ListItem(Kind::integer, &target, nullptr, nullptr, 0); }
    static ListItem real(double& target) { return ListItem(Kind::real, nullptr, &target, nullptr, 0); }
    // A CHARACTER(len=length) target: a value read is truncated or
    // blank-padded to exactly `length` characters.
    static ListItem text(std::string& target, std::size_t length) {
        return ListItem(Kind::text, nullptr, nullptr, &target, length);
    }

    Kind kind() const { return kind_; }
    int* integer_target() const { return int_; }
    double* real_target() const { return real_; }
    std::string* text_target() const { return text_; }
    std::size_t text_length() const { return length_; }

private:
    ListItem(Kind kind, int* i, double* r, std::string* t, std::size_t length)
        : kind_(kind), int_(i), real_(r), text_(t), length_(length) {}

    Kind kind_;
    int* int_;
    double* real_;
    std::string* text_;
    std::size_t length_;
};

class RecordReader {
public:
    // An empty reader (no records); useful as the target of open().
    RecordReader() = default;
    // A reader over `content`; `display_name` is used in error messages.
    RecordReader(std::string display_name, std::string content);

    // The text of a file as it is held: a file of megabytes (the pile results
    // work file of a large group) on large pages, one page fault per 2 MB of
    // fresh memory rather than one per 4 KB.
    using Text = std::basic_string<char, std::char_traits<char>, LargePageAllocator<char>>;

    // Reads the whole file at `path` into `out` (display name as given).
    // The file is only read, never created or modified. On failure returns
    // false, leaves `out` alone and says why in `why`.
    static bool open(const std::string& path, std::string display_name, RecordReader& out,
                     std::string& why);

    // One list-directed READ statement: starts at the next record and
    // consumes records until every item has a value or a '/' ends it; the
    // rest of the last record consumed is skipped. With no items it skips one
    // record. Returns false and fills error() on a malformed value or an end
    // of file before the statement is satisfied; items before the faulty one
    // keep what they were given, the faulty one and those after are
    // unchanged, and the records scanned stay consumed.
    bool read_list(std::span<const ListItem> items);
    bool read_list(std::initializer_list<ListItem> items) {
        return read_list(std::span<const ListItem>(items.begin(), items.size()));
    }

    // Fixed-format read of one whole record as A<width>: `out` becomes the
    // record's first `width` characters, blank-padded when it is shorter.
    // Returns false (and fills error()) at end of file.
    bool read_text(std::size_t width, std::string& out);

    // The next whole record as it stands in the file (no line end, no
    // padding), valid while the reader lives; false at end of file.
    bool read_view(std::string_view& out);

    // True when every record has been consumed.
    bool at_end() const { return next_ >= records_.size(); }
    // 1-based number of the last record consumed; 0 before the first read.
    int line() const { return static_cast<int>(next_); }
    // Number of records in the file.
    int record_count() const { return static_cast<int>(records_.size()); }
    // Record `line` (1-based) as it stands in the file; empty beyond the file.
    std::string_view record_text(int line) const {
        if (line < 1 || line > record_count()) return {};
        const auto [offset, length] = records_[static_cast<std::size_t>(line - 1)];
        return std::string_view(content_).substr(offset, length);
    }
    const std::string& display_name() const { return name_; }
    // The 1-based line of the first CR not followed by LF (a CR-only line
    // end); 0 when every CR of the file ends a CRLF line end.
    int cr_only_line() const { return cr_only_line_; }
    // The error left by the last read that failed.
    const ReadError& error() const { return error_; }
    // How many items the last read_list gave a value to (null values and
    // items left over by '/' are not counted).
    int values_read() const { return values_read_; }
    // The numeric values that the last read_list left unread on its last
    // record (count 0: none, the statement ended with '/', failed, or had no
    // items).
    const Leftover& leftover() const { return leftover_; }

private:
    struct Scan;  // cursor state of one list-directed statement

    std::string name_;
    struct FromText {};
    RecordReader(FromText, std::string display_name, Text content);

    Text content_;
    std::vector<std::pair<std::size_t, std::size_t>> records_;  // offset, length (no line end)
    std::size_t next_ = 0;                                      // index of the next record
    ReadError error_;
    int values_read_ = 0;
    int cr_only_line_ = 0;
    Leftover leftover_;

    bool fail(int line, int item, std::string what);
};

// Reads the first list-directed value of the file at `path` as an integer.
// Returns false, leaving `value` unchanged, when the file cannot be read, has
// no value (empty, blank, or starting with a null value or '/'), or its first
// value is not an integer. Never creates or modifies
// the file.
bool read_first_integer(const std::string& path, int& value);

}  // namespace torva
