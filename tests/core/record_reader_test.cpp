// Expected values in the tables below are what gfortran 12's list-directed
// and A-format READ give for the same input (checked with
// scripts/dev/reader_gfortran_probe.py), except where a row says otherwise.

#include "core/record_reader.h"

#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace torva {
namespace {

// Runs read statements on one reader and renders what they produced.
// `statements` is a ';'-separated list; each is a blank-separated list of
// targets: i (int, starts at -7777), r (double, starts at -7777.5),
// cN (text of length N, starts as "init" fitted to N), or a single aN for a
// fixed-format read of one record, or '-' for a list read with no items.
// Values are rendered like "1 2.5 [ab ]" (reals in shortest round-trip form,
// so equal strings mean equal doubles), statements joined by " | ". A failed
// read renders as "ERR line:item" and stops the run.
struct Run {
    std::string output;
    ReadError error;
};

std::string render_real(double v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

Run run(const std::string& content, const std::string& statements) {
    RecordReader reader("test.dat", content);
    Run result;
    std::stringstream all(statements);
    std::string statement;
    bool first = true;
    while (std::getline(all, statement, ';')) {
        if (!first) result.output += " | ";
        first = false;
        std::stringstream kinds(statement);
        std::vector<std::string> kind_list;
        for (std::string k; kinds >> k;) kind_list.push_back(k);

        std::deque<int> ints;
        std::deque<double> reals;
        std::deque<std::string> texts;
        std::vector<ListItem> items;
        std::string rendered;
        bool ok = true;
        if (kind_list.size() == 1 && kind_list[0][0] == 'a') {
            std::string line;
            ok = reader.read_text(std::stoul(kind_list[0].substr(1)), line);
            rendered = "[" + line + "]";
        } else {
            for (const std::string& k : kind_list) {
                if (k == "-") continue;
                if (k == "i") {
                    items.push_back(ListItem::integer(ints.emplace_back(-7777)));
                } else if (k == "r") {
                    items.push_back(ListItem::real(reals.emplace_back(-7777.5)));
                } else {
                    const std::size_t n = std::stoul(k.substr(1));
                    std::string init = "init";
                    init.resize(n, ' ');
                    items.push_back(ListItem::text(texts.emplace_back(init), n));
                }
            }
            ok = reader.read_list(items);
            std::size_t ii = 0, ri = 0, ti = 0;
            for (const std::string& k : kind_list) {
                if (!rendered.empty()) rendered += ' ';
                if (k == "-") rendered += "-";
                else if (k == "i") rendered += std::to_string(ints[ii++]);
                else if (k == "r") rendered += render_real(reals[ri++]);
                else rendered += "[" + texts[ti++] + "]";
            }
        }
        if (!ok) {
            result.error = reader.error();
            result.output += "ERR " + std::to_string(result.error.line) + ":" + std::to_string(result.error.item);
            return result;
        }
        result.output += rendered;
    }
    return result;
}

struct ValueCase {
    const char* content;
    const char* statements;
    const char* expected;
};

void check_values(const std::vector<ValueCase>& cases) {
    for (const ValueCase& c : cases) {
        const Run r = run(c.content, c.statements);
        EXPECT_EQ(r.output, c.expected) << "input: \"" << c.content << "\" reading " << c.statements
                                        << (r.error.what.empty() ? "" : "\n  error: " + r.error.message());
    }
}

TEST(RecordReaderList, SeparatorsAndRecords) {
    check_values({
        {"1 2.5 3\n", "i r i", "1 2.5 3"},
        {"1\t2\t\t3\n", "i i i", "1 2 3"},
        {"1.5e+2,2.5\n", "r r", "150 2.5"},
        {"1.5 , 2.5\n", "r r", "1.5 2.5"},
        {"1\t,\t2\n", "i i", "1 2"},
        // A statement runs on over record ends and skips blank records.
        {"1\n\n  \n2\n", "i i", "1 2"},
        {"1 2\n3\n", "i i i", "1 2 3"},
        // A comma on the next record is still the one separator after 1.
        {"1\n,2\n", "i i", "1 2"},
        {"1,\n2\n", "i i", "1 2"},
        // Values left on the last record are skipped; the next read starts afresh.
        {"1 2 3 4\n5\n", "i i;i", "1 2 | 5"},
        {"1,2,\n3\n", "i i;i", "1 2 | 3"},
        {"1 2\r\n3\r\n", "i i i", "1 2 3"},
        {"1 2\n3", "i i i", "1 2 3"},
        // A list read with no items skips one record.
        {"1\n2\n", "-;i", "- | 2"},
    });
}

TEST(RecordReaderList, NullValuesKeepOldValues) {
    check_values({
        {"1,,3\n", "i i i", "1 -7777 3"},
        {"1, ,3\n", "i i i", "1 -7777 3"},
        {"1 , , 2\n", "i i i", "1 -7777 2"},
        {",2,3\n", "i i i", "-7777 2 3"},
        {" , 2\n", "i i", "-7777 2"},
        {"1,\n,2\n", "i i i", "1 -7777 2"},
        {"1,\n\n,2\n", "i i i", "1 -7777 2"},
        {", ,\n7\n", "i i i", "-7777 -7777 7"},
        {"1,,\n", "i i", "1 -7777"},
        {",x\n", "c3 c3", "[ini] [x  ]"},
        {",5\n", "r r", "-7777.5 5"},
    });
}

TEST(RecordReaderList, RepeatCounts) {
    check_values({
        {"3*5 2*\n", "i i i i i", "5 5 5 -7777 -7777"},
        {"2* 7\n", "i i i", "-7777 -7777 7"},
        {"2*,7\n", "i i i", "-7777 -7777 7"},
        {"2*\n5\n", "i i i", "-7777 -7777 5"},
        {"2*/\n", "i i", "-7777 -7777"},
        {"2*1.5\n", "r r", "1.5 1.5"},
        {"2*+5\n", "i i", "5 5"},
        {"01*5 1.5\n", "r r", "5 1.5"},
        // A repeat reaching past the last item is cut off.
        {"3*5\n9\n", "i i;i", "5 5 | 9"},
        {"2*ab\n", "c3 c3", "[ab ] [ab ]"},
        {"2*'a b'\n", "c3 c3", "[a b] [a b]"},
        {"3*\n", "c3 c3", "[ini] [ini]"},
        // Without digits before it, '*' is part of an unquoted text value.
        {"a*b\n", "c5", "[a*b  ]"},
    });
}

TEST(RecordReaderList, SlashEndsTheStatement) {
    check_values({
        {"1 2 / 3\n9\n", "i i i;i", "1 2 -7777 | 9"},
        {"1/\n9\n", "i i;i", "1 -7777 | 9"},
        {"/\n9\n", "i;i", "-7777 | 9"},
        {"5,/\n", "i i", "5 -7777"},
        {"5 , /\n", "i i", "5 -7777"},
        {"1.0e+3/\n", "r r", "1000 -7777.5"},
        {"2/3\n", "i i", "2 -7777"},
        {"abc/def\n", "c5 c5", "[abc  ] [init ]"},
        {"'ab'/\n", "c3 c3", "[ab ] [ini]"},
    });
}

TEST(RecordReaderList, IntegerForms) {
    check_values({
        {"+5 -0 007\n", "i i i", "5 0 7"},
        {"2147483647 -2147483648\n", "i i", "2147483647 -2147483648"},
        {"0000000000000000000000000005\n", "i", "5"},
    });
}

TEST(RecordReaderList, RealForms) {
    check_values({
        {"1.0+3 1.0-3 1+3 1.5D-3 1.5d+2 .5 5. +1 -0 1q2 1Q-2\n", "r r r r r r r r r r r",
         "1000 0.001 1000 0.0015 150 0.5 5 1 -0 100 0.01"},
        {"1.0e+3 1.0E3 1.0e03 1d0 -.5 +.5e1 1.e5 1.d5 00012.500 3\n", "r r r r r r r r r r",
         "1000 1000 1000 1 -0.5 5 1e+05 1e+05 12.5 3"},
        // Nearest double, including long significands and the subnormal range.
        {"0.1 0.3 123456789012345678901234567890 2.2250738585072011e-308\n", "r r r r",
         "0.1 0.3 1.2345678901234568e+29 2.225073858507201e-308"},
        {"1e-310 4.9e-324 2e-324 1.7976931348623157e308\n", "r r r r", "1e-310 5e-324 0 1.7976931348623157e+308"},
        {"-1e-99999999999999 0e99999999\n", "r r", "-0 0"},
    });
}

TEST(RecordReaderList, TextValues) {
    check_values({
        {"abc,def/ghi jkl\n", "c5 c5", "[abc  ] [def  ]"},
        {"abcdefghij\n", "c4", "[abcd]"},
        {"ab'c d\n", "c5 c5", "[ab'c ] [d    ]"},
        {"12abc 5\n", "c5 c3", "[12abc] [5  ]"},
        {"'it''s' \"say \"\"hi\"\"\"\n", "c10 c12", "[it's      ] [say \"hi\"    ]"},
        {"\"ab'c\"\n", "c8", "[ab'c    ]"},
        {"'a/b, c'\n", "c8", "[a/b, c  ]"},
        {"'ab',x\n", "c5 c5", "[ab   ] [x    ]"},
        {"'' x\n", "c3 c3", "[   ] [x  ]"},
        // Quoted text continues on the next record, joined with nothing between.
        {"'abc\r\n  def'\r\n", "c10", "[abc  def  ]"},
        // A closing quote at the end of a record ends the value.
        {"'ab'\n'cd'\n", "c10;c4", "[ab        ] | [cd  ]"},
        {"'x' 7\n", "c2 i", "[x ] 7"},
    });
}

TEST(RecordReaderText, FixedFormatRecords) {
    check_values({
        {"abc\r\n", "a10", "[abc       ]"},
        {"abcdefgh\n", "a4", "[abcd]"},
        {"a\tb\n", "a5", "[a\tb  ]"},
        {"abc", "a4", "[abc ]"},
        // A blank record is a record for a fixed-format read.
        {"x\n\n", "a3;a3", "[x  ] | [   ]"},
        {"  lead  \n", "a8", "[  lead  ]"},
        // List and fixed-format reads share one record cursor.
        {"1 2 3\nhello\n4\n", "i;a6;i", "1 | [hello ] | 4"},
        {"1\n\n5 6\n", "i;a3;i i", "1 | [   ] | 5 6"},
        {"TITLE\n1.5 2\nNEXT SECTION\n", "a12;r i;a12", "[TITLE       ] | 1.5 2 | [NEXT SECTION]"},
    });
}

struct ErrorCase {
    const char* content;
    const char* statements;
    int line;
    int item;
    const char* what;  // must appear in the error text
};

void check_errors(const std::vector<ErrorCase>& cases) {
    for (const ErrorCase& c : cases) {
        const Run r = run(c.content, c.statements);
        const std::string where = "input: \"" + std::string(c.content) + "\" reading " + c.statements +
                                  "\n  got: " + r.output + " " + r.error.message();
        EXPECT_EQ(r.error.line, c.line) << where;
        EXPECT_EQ(r.error.item, c.item) << where;
        EXPECT_NE(r.error.what.find(c.what), std::string::npos) << where;
        EXPECT_EQ(r.error.file, "test.dat") << where;
    }
}

TEST(RecordReaderErrors, MalformedIntegers) {
    check_errors({
        {"1.0\n", "i", 1, 1, "'1.0' is not a valid integer"},
        {"1e3\n", "i", 1, 1, "'1e3' is not a valid integer"},
        {"5.\n", "i", 1, 1, "'5.' is not"},
        {"1+3\n", "i", 1, 1, "'1+3' is not"},
        {"-\n", "i", 1, 1, "'-' is not"},
        {"12a\n", "i", 1, 1, "'12a' is not"},
        {"nan\n", "i", 1, 1, "'nan' is not"},
        {"'5'\n", "i", 1, 1, "''5'' is not"},
        {"5 abc\n", "i i", 1, 2, "'abc' is not a valid integer"},
        {"1\n2\nx\n", "i i i", 3, 3, "'x' is not"},
        {"2147483648\n", "i", 1, 1, "'2147483648' is outside the range"},
        {"-2147483649\n", "i", 1, 1, "outside the range"},
        // gfortran 12 takes ';' as a separator here; an input file should not.
        {"1;2\n", "i i", 1, 1, "'1;2' is not"},
    });
}

TEST(RecordReaderErrors, MalformedReals) {
    check_errors({
        {"1 abc\n", "i r", 1, 2, "'abc' is not a valid real number"},
        {"1.5.3\n", "r", 1, 1, "'1.5.3' is not a valid real"},
        {"1e\n", "r", 1, 1, "is not a valid real"},
        {"1e+\n", "r", 1, 1, "is not a valid real"},
        {"1.0d\n", "r", 1, 1, "is not a valid real"},
        {"1.5q\n", "r", 1, 1, "is not a valid real"},
        {".\n", "r", 1, 1, "is not a valid real"},
        {"+\n", "r", 1, 1, "is not a valid real"},
        {".e1\n", "r", 1, 1, "is not a valid real"},
        {"e3\n", "r", 1, 1, "is not a valid real"},
        {"1e1.5\n", "r", 1, 1, "is not a valid real"},
        {"1.0E+3abc\n", "r", 1, 1, "is not a valid real"},
        {"1.0-\n", "r", 1, 1, "is not a valid real"},
        {"1.0E 3\n", "r r", 1, 1, "'1.0E' is not"},
        {"infx\n", "r", 1, 1, "is not a valid real"},
        // Non-finite values and magnitudes beyond the double range are refused.
        {"inf\n", "r", 1, 1, "'inf' is not a valid real"},
        {"-Infinity\n", "r", 1, 1, "is not a valid real"},
        {"nan\n", "r", 1, 1, "is not a valid real"},
        {"nan(a_1)\n", "r", 1, 1, "is not a valid real"},
        {"1.8e308\n", "r", 1, 1, "'1.8e308' is not a valid real"},
        {"2 -1e99999999999999\n", "r r", 1, 2, "is not a valid real"},
        {"infinit\n", "r", 1, 1, "is not a valid real"},
        {"1.5*2\n", "r", 1, 1, "'1.5*2' is not"},
        {"'5'\n", "r", 1, 1, "is not a valid real"},
    });
}

TEST(RecordReaderErrors, RepeatsAndQuotes) {
    check_errors({
        {"0*5\n", "i", 1, 1, "zero repeat count in '0*5'"},
        {"99999999999*1\n", "i", 1, 1, "repeat count too large"},
        {"2 *5\n", "i i", 1, 2, "'*5' is not"},
        {"-2*5\n", "i i", 1, 1, "'-2*5' is not"},
        {"2**5\n", "i i", 1, 1, "'*5' is not"},
        {"2*3*4\n", "i i", 1, 1, "'3*4' is not"},
        // A repeated value is checked against each item it goes to.
        {"2*1.5\n", "r i", 1, 2, "'1.5' is not a valid integer"},
        {"'ab'c x\n", "c5 c5", 1, 1, "unexpected 'c' after the quoted value ''ab''"},
        {"'a'\"b\"\n", "c3", 1, 1, "unexpected"},
        // The quote opening line 2 closes the value begun on line 1.
        {"'ab\n'x'\n", "c10 c3", 2, 1, "unexpected 'x''"},
        // gfortran 12 accepts this, closing the text at the end of the file.
        {"1\n'ab\n", "i c5", 2, 2, "end of file inside the quoted value that began on line 2"},
    });
}

TEST(RecordReaderErrors, EndOfFile) {
    check_errors({
        {"1 2\n", "i i i", 1, 3, "end of file while reading item 3 of a statement that began on line 1"},
        {"7\n1 2\n\n  \n", "i;i i i", 4, 3, "end of file while reading item 3 of a statement that began on line 2"},
        {"1 ,\n", "i i", 1, 2, "end of file while reading item 2"},
        {"1,,\n", "i i i", 1, 3, "end of file while reading item 3"},
        {"", "i", 0, 1, "the file is empty"},
        {"", "-", 0, 1, "the file is empty"},
        {"1\n", "i;i", 1, 1, "no record left to read"},
        {"abc\n", "a3;a3", 1, 0, "end of file"},
        {"", "a80", 0, 0, "end of file"},
    });
}

TEST(RecordReaderErrors, MessageNamesFileLineAndItem) {
    RecordReader reader("input.dat", "header\n1 2 abc\n");
    std::string header;
    ASSERT_TRUE(reader.read_text(80, header));
    int a = 0, b = 0, c = 0;
    EXPECT_FALSE(reader.read_list({ListItem::integer(a), ListItem::integer(b), ListItem::integer(c)}));
    EXPECT_EQ(reader.error().message(), "input.dat, line 2, item 3: 'abc' is not a valid integer");

    EXPECT_EQ((ReadError{"f.dat", 0, 0, "end of file"}).message(), "f.dat: end of file");
    EXPECT_EQ((ReadError{"f.dat", 4, 0, "end of file"}).message(), "f.dat, line 4: end of file");
    // A long offending value is shown cut short.
    const std::string long_token(200, 'x');
    RecordReader big("big.dat", long_token + "\n");
    int v = 0;
    EXPECT_FALSE(big.read_list({ListItem::integer(v)}));
    EXPECT_NE(big.error().what.find("xxx...' is not a valid integer"), std::string::npos) << big.error().what;
    EXPECT_LT(big.error().what.size(), 100u) << big.error().what;
}

TEST(RecordReaderList, StateAfterAReadAndAfterAnError) {
    RecordReader reader("s.dat", "1 x 3\n4,,6/\n7\n");
    EXPECT_EQ(reader.line(), 0);
    int a = -1, b = -1, c = -1, d = -1;
    // Items before the faulty one are set; it and the rest keep their values.
    EXPECT_FALSE(reader.read_list({ListItem::integer(a), ListItem::integer(b), ListItem::integer(c)}));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(c, -1);
    EXPECT_EQ(reader.line(), 1);
    // Reading goes on at the next record; nulls and '/' are not counted as values.
    EXPECT_TRUE(reader.read_list({ListItem::integer(a), ListItem::integer(b), ListItem::integer(c),
                                  ListItem::integer(d)}));
    EXPECT_EQ(reader.values_read(), 2);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(c, 6);
    EXPECT_EQ(d, -1);
    EXPECT_FALSE(reader.at_end());
    EXPECT_TRUE(reader.read_list({ListItem::integer(a)}));
    EXPECT_EQ(a, 7);
    EXPECT_TRUE(reader.at_end());
    EXPECT_EQ(reader.line(), 3);
    EXPECT_EQ(reader.record_count(), 3);
}

// What one statement of `kinds` (i, r or cN, blank-separated) leaves over on
// its last record of `content`, as "count@line from item N: text" or "none".
std::string leftover_of(const std::string& content, const std::string& kinds) {
    RecordReader reader("test.dat", content);
    std::deque<int> ints;
    std::deque<double> reals;
    std::deque<std::string> texts;
    std::vector<ListItem> items;
    std::stringstream list(kinds);
    for (std::string k; list >> k;) {
        if (k == "i") items.push_back(ListItem::integer(ints.emplace_back(0)));
        else if (k == "r") items.push_back(ListItem::real(reals.emplace_back(0.0)));
        else items.push_back(ListItem::text(texts.emplace_back(), std::stoul(k.substr(1))));
    }
    if (!reader.read_list(items)) return "ERR " + reader.error().message();
    const Leftover& l = reader.leftover();
    if (l.count == 0) return "none";
    return std::to_string(l.count) + "@" + std::to_string(l.line) + " from item " + std::to_string(l.items_read + 1) +
           ": " + l.text;
}

// The numbers left on the last record of a statement are counted; text after
// the values, empty values and whatever follows a '/' are not.
TEST(RecordReaderLeftover, NumbersAfterTheLastItemAreCounted) {
    struct Case {
        const char* content;
        const char* kinds;
        const char* expected;
    };
    const Case cases[] = {
        {"1 2\n", "i i", "none"},
        {"1 2 3 4\n", "i i", "2@1 from item 3: 3 4"},
        // A thousands comma splits a number: 800 and 000.0, and the record's
        // last value is left over.
        {"800,000.0 20.0 5.0\n", "r r r", "1@1 from item 4: 5.0"},
        {"1.5e+2 -.5 +3 1.0D1 1.0+3\n", "r", "4@1 from item 2: -.5 +3 1.0D1 1.0+3"},
        // A statement that runs on: the last record it consumed is the one looked at.
        {"1\n2 3\n", "i i", "1@2 from item 3: 3"},
        {"1 2 3\n4 5\n", "i", "2@1 from item 2: 2 3"},
        // Text after the values is a note, not data: it ends the count.
        {"1 2 ! soft clay 3\n", "i i", "none"},
        {"1 2 layer 7\n", "i i", "none"},
        {"1 2 'quoted 5'\n", "i i", "none"},
        {"1 2 3 ! note 4\n", "i i", "1@1 from item 3: 3 ! note 4"},
        // '/' ends the statement, and ends the count after it.
        {"1 2 / 3 4\n", "i i i", "none"},
        {"1 2 3 / 4\n", "i i", "1@1 from item 3: 3 / 4"},
        // Empty values are not values; a repeat counts its copies.
        {"1 2,,\n", "i i", "none"},
        {"1 2 ,, 3\n", "i i", "1@1 from item 3: 3"},
        {"1 2 3*\n", "i i", "none"},
        {"1 2 2*7.5 x\n", "i i", "2@1 from item 3: 2*7.5 x"},
        // A repeat that runs over the statement's end leaves its other copies.
        {"5*1\n", "i i i", "2@1 from item 4: 5*1"},
        {"3*1\n", "i i i", "none"},
        {"'NAME' 5\n", "c8", "1@1 from item 2: 5"},
        // A long rest is cut short.
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20\n", "i",
         "19@1 from item 2: 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 ..."},
    };
    for (const Case& c : cases) EXPECT_EQ(leftover_of(c.content, c.kinds), c.expected) << c.content;
}

TEST(RecordReaderLeftover, MessageAndResetOnTheNextRead) {
    RecordReader reader("bent.inp", "1 2 3\n4\nx 5 6\n\n");
    int a = 0, b = 0;
    ASSERT_TRUE(reader.read_list({ListItem::integer(a)}));
    EXPECT_EQ(reader.leftover().message(), "bent.inp, line 1: 2 items left over after the 1 the statement reads, "
                                           "from item 2: 2 3");
    ASSERT_TRUE(reader.read_list({ListItem::integer(a)}));
    EXPECT_EQ(reader.leftover().count, 0);
    EXPECT_EQ(reader.leftover().what(), "");
    // A failed read leaves nothing over, whatever its record holds.
    EXPECT_FALSE(reader.read_list({ListItem::integer(a), ListItem::integer(b)}));
    EXPECT_EQ(reader.leftover().count, 0);
    // A read with no items skips one record and leaves nothing over.
    ASSERT_TRUE(reader.read_list(std::span<const ListItem>()));
    EXPECT_EQ(reader.leftover().count, 0);
    EXPECT_EQ((Leftover{"f.inp", 3, 9, 1, "0.0"}).message(),
              "f.inp, line 3: 1 item left over after the 9 the statement reads, from item 10: 0.0");
}

// A fresh directory per test, removed afterwards.
class TempDir {
public:
    TempDir() {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path_ = std::filesystem::temp_directory_path() / ("torva_reader_test_" + std::to_string(stamp));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string write(const std::string& name, const std::string& content) const {
        const std::filesystem::path p = path_ / name;
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }
    std::string path(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

TEST(RecordReaderFiles, OpenReadsTheWholeFile) {
    TempDir dir;
    const std::string path = dir.write("in.dat", "TITLE\r\n3 4.5\r\n'name'");
    RecordReader reader;
    std::string why;
    ASSERT_TRUE(RecordReader::open(path, "in.dat", reader, why)) << why;
    EXPECT_EQ(reader.record_count(), 3);
    std::string title, name;
    int n = 0;
    double x = 0.0;
    ASSERT_TRUE(reader.read_text(8, title));
    ASSERT_TRUE(reader.read_list({ListItem::integer(n), ListItem::real(x)}));
    ASSERT_TRUE(reader.read_list({ListItem::text(name, 6)}));
    EXPECT_EQ(title, "TITLE   ");
    // The same records as they stand: no line end, no padding, then the end.
    RecordReader views;
    ASSERT_TRUE(RecordReader::open(path, "in.dat", views, why)) << why;
    std::string_view v;
    for (const char* expected : {"TITLE", "3 4.5", "'name'"}) {
      ASSERT_TRUE(views.read_view(v));
      EXPECT_EQ(v, expected);
    }
    EXPECT_FALSE(views.read_view(v));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(x, 4.5);
    EXPECT_EQ(name, "name  ");
    EXPECT_FALSE(reader.read_list({ListItem::integer(n)}));
    EXPECT_EQ(reader.error().message(), "in.dat, line 3, item 1: end of file: no record left to read");

    // Failures leave the reader alone and say why.
    EXPECT_FALSE(RecordReader::open(dir.path("missing.dat"), "missing.dat", reader, why));
    EXPECT_NE(why.find("missing.dat"), std::string::npos) << why;
    EXPECT_NE(why.find("No such file"), std::string::npos) << why;
    EXPECT_FALSE(std::filesystem::exists(dir.path("missing.dat")));
    EXPECT_FALSE(RecordReader::open(dir.path(""), "dir", reader, why));
    EXPECT_NE(why.find("directory"), std::string::npos) << why;
    EXPECT_EQ(reader.record_count(), 3);
}

// A file of megabytes (a large group's pile results work file) is held on
// large pages: every record comes back as written, the last one too, and a
// reader moved from another keeps the text.
TEST(RecordReaderFiles, AFileOfMegabytesComesBackWhole) {
    TempDir dir;
    std::string text;
    constexpr int kRecords = 80000;  // about 5 MB
    for (int k = 1; k <= kRecords; ++k)
        text += "     " + std::to_string(k) + "      1.2345678E+03    -9.8765432E-02    4.4444444E+00\n";
    ASSERT_GT(text.size(), 2u * LARGE_PAGE_BYTES);
    const std::string path = dir.write("piles.work", text);
    RecordReader loaded;
    std::string why;
    ASSERT_TRUE(RecordReader::open(path, "piles.work", loaded, why)) << why;
    RecordReader reader = std::move(loaded);
    ASSERT_EQ(reader.record_count(), kRecords);
    std::string_view v;
    int k = 0;
    while (reader.read_view(v)) {
        ++k;
        const std::string expected =
            "     " + std::to_string(k) + "      1.2345678E+03    -9.8765432E-02    4.4444444E+00";
        if (v != expected) {
            ADD_FAILURE() << "record " << k << ": " << v;
            break;
        }
    }
    EXPECT_EQ(k, kRecords);
}

TEST(RecordReaderFiles, ReadFirstInteger) {
    struct Case {
        const char* content;
        bool ok;
        int value;
    };
    const std::vector<Case> cases = {
        {"42\n", true, 42},
        {"  -7 , 8\n", true, -7},
        {"\n\n  12", true, 12},
        {"2*9\n", true, 9},
        {"5 junk\n", true, 5},
        {"", false, 0},
        {"   \n\n", false, 0},
        {"abc\n", false, 0},
        {"1.5\n", false, 0},
        {"/\n", false, 0},
        {",5\n", false, 0},
        {"99999999999\n", false, 0},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.write("n.dat", c.content);
        const auto stamp = std::filesystem::last_write_time(path);
        int value = -1;
        EXPECT_EQ(read_first_integer(path, value), c.ok) << '"' << c.content << '"';
        EXPECT_EQ(value, c.ok ? c.value : -1) << '"' << c.content << '"';
        std::ifstream in(path, std::ios::binary);
        const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(after, c.content);
        EXPECT_EQ(std::filesystem::last_write_time(path), stamp);
    }
    int value = -1;
    EXPECT_FALSE(read_first_integer(dir.path("none.dat"), value));
    EXPECT_FALSE(std::filesystem::exists(dir.path("none.dat")));
    EXPECT_FALSE(read_first_integer(dir.path(""), value));
    EXPECT_EQ(value, -1);
}

// A CR not followed by LF does not end a record; the reader names the line
// of the first one so that a caller can refuse the file.
TEST(RecordReaderLineEnds, CrOnlyLineEndsAreNotedByLine) {
    struct Case {
        const char* content;
        int cr_only_line;
        int records;
    };
    const Case cases[] = {
        {"1 2\r3\r", 1, 1},          // old Mac line ends: the whole file is one record
        {"TITLE\r\n1 2\r\n3", 0, 3},  // CRLF
        {"TITLE\n1 2\n3\n", 0, 3},     // LF
        {"A\r\nB\nC\rD\r\n", 3, 3}, // one CR alone on line 3 of a mixed file
        {"A\nB\r", 2, 2},             // a last line ended by CR alone
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        const RecordReader r("in.dat", c.content);
        EXPECT_EQ(r.cr_only_line(), c.cr_only_line) << '"' << c.content << '"';
        EXPECT_EQ(r.record_count(), c.records) << '"' << c.content << '"';
    }
}

}  // namespace
}  // namespace torva
