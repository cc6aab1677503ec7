/*
 * Reads CSV bytes and files through the reader and compares the status and the table with
 * expectations. Most tests flatten the table with dump, so one list comparison covers titles,
 * check marks and fields. A fixed list of small cases states the rules and is used again for row
 * storage and for reading in pieces, and a slow parser written here judges random text. The later
 * tests hand the reader a watch or a lowered record limit, and check that a read broken off leaves
 * an empty table.
 */
#include "import/CsvReader.h"
#include "support/ProgramSandbox.h"

#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>
#include <gtest/gtest.h>

using namespace import;

namespace {

// The table as text: "h1|h2" then one "[x] f0|f1|..." line per row.
QStringList dump(const state::RecordTable& t) {
    QStringList out;
    QStringList header;
    // Titles and fields are joined without escaping, so a field that itself holds a bar looks like
    // two fields here. Where that difference matters, expectSameRows also compares field by field.
    for (int c = 0; c < t.ColumnCount(); ++c) header << t.ColumnAt(c).text;
    out << header.join(QLatin1Char('|'));
    for (qsizetype r = 0; r < t.RowCount(); ++r) {
        QStringList fields;
        // A table without columns still shows field 0 of its rows, the item text, so rows in such
        // a table cannot go unnoticed.
        for (int c = 0; c < std::max(t.ColumnCount(), 1); ++c) fields << t.Field(r, c);
        out << QStringLiteral("[%1] ").arg(t.Checked(r) ? QLatin1Char('x') : QLatin1Char(' ')) +
                   fields.join(QLatin1Char('|'));
    }
    return out;
}

struct Case {
    const char* name;
    // Raw bytes, since the encoding is part of what is tested. The delimiter below is UTF-8 text
    // that the tests turn into a QString.
    QByteArray bytes;
    const char* delimiter;
    CsvReadStatus status;
    QStringList table;  // for Ok
};

}  // namespace

// These cases are the written rules of the reader: short records are padded with empty fields,
// long ones refuse the whole file, and empty lines are skipped except as the first line, where the
// header is missing. A header ending in the delimiter has one more column with an empty title, so
// three fields fit under "a,b,". With a quote as the delimiter, the line "1"2 splits into an empty
// field, 1 and 2.
std::vector<Case> tableOfCases() {
    // Some literals are split in two, as in "a\xC2\xA7" "b", because a hex escape takes in every
    // hex digit that follows and b is one of them.
    return {
        {"the basic case", "Country,2007,2008\r\nIndia,5,7\r\n", ",", CsvReadStatus::Ok,
         {"Country|2007|2008", "[x] India|5|7"}},
        {"two-character delimiter", "a; b; c\r\n1; 2; 3\r\n", "; ", CsvReadStatus::Ok, {"a|b|c", "[x] 1|2|3"}},
        {"first line without the two-character delimiter", "a;b\r\n1;2\r\n", "; ", CsvReadStatus::NoDelimiter, {}},
        {"blanks belong to the fields", "h1,h2\r\nx , y\r\n", ",", CsvReadStatus::Ok, {"h1|h2", "[x] x | y"}},
        {"delimiter typed with blanks", "a , b\r\n1 , 2\r\n", " , ", CsvReadStatus::Ok, {"a|b", "[x] 1|2"}},
        {"header ending with the delimiter", "a,b,\r\n1,2,3\r\n", ",", CsvReadStatus::Ok, {"a|b|", "[x] 1|2|3"}},
        {"quoted fields keep delimiters, doubled quotes and line breaks", "a,b\n\"x, y\",\"say \"\"hi\"\"\"\n\"one\ntwo\",3\n",
         ",", CsvReadStatus::Ok, {"a|b", "[x] x, y|say \"hi\"", "[x] one\ntwo|3"}},
        {"text after a closing quote is kept", "a,b\n\"x\"y,2\n", ",", CsvReadStatus::Ok, {"a|b", "[x] xy|2"}},
        {"a quote inside a field is text", "a,b\n5\"x,2\n", ",", CsvReadStatus::Ok, {"a|b", "[x] 5\"x|2"}},
        {"an unclosed quote is refused", "a,b\n\"x,2\n", ",", CsvReadStatus::BadRecord, {}},
        {"a delimiter holding a quote switches quoting off", "a\"b\"c\n\"1\"2\n", "\"", CsvReadStatus::Ok,
         {"a|b|c", "[x] |1|2"}},
        {"empty lines are skipped", "a,b\r\n\r\n1,2\r\n\r\n\r\n3,4\r\n", ",", CsvReadStatus::Ok,
         {"a|b", "[x] 1|2", "[x] 3|4"}},
        {"header only", "a,b\r\n", ",", CsvReadStatus::Ok, {"a|b"}},
        {"header only, no line end", "a,b", ",", CsvReadStatus::Ok, {"a|b"}},
        {"empty file", "", ",", CsvReadStatus::Empty, {}},
        {"only a byte-order mark", "\xEF\xBB\xBF", ",", CsvReadStatus::Empty, {}},
        {"empty first line", "\r\na,b\r\n", ",", CsvReadStatus::NoDelimiter, {}},
        {"first line without the delimiter", "abc\r\n1,2\r\n", ",", CsvReadStatus::NoDelimiter, {}},
        {"empty delimiter", "a,b\r\n", "", CsvReadStatus::NoDelimiter, {}},
        {"short record leaves the last sub-items empty", "a,b,c\n1\n2,3\n", ",", CsvReadStatus::Ok,
         {"a|b|c", "[x] 1||", "[x] 2|3|"}},
        {"long record fails", "a,b,c\n1,2,3\n1,2,3,4\n", ",", CsvReadStatus::BadRecord, {}},
        {"CR LF", "a,b\r\n1,2\r\n3,4", ",", CsvReadStatus::Ok, {"a|b", "[x] 1|2", "[x] 3|4"}},
        {"lone CR", "a,b\r1,2\r3,4\r", ",", CsvReadStatus::Ok, {"a|b", "[x] 1|2", "[x] 3|4"}},
        {"lone LF", "a,b\n1,2\n3,4\n", ",", CsvReadStatus::Ok, {"a|b", "[x] 1|2", "[x] 3|4"}},
        {"mixed line ends", "a,b\n1,2\r\n3,4\r5,6", ",", CsvReadStatus::Ok,
         {"a|b", "[x] 1|2", "[x] 3|4", "[x] 5|6"}},
        {"Windows-1252", "Stadt,Bev\xF6lkerung\r\nK\xF6ln,1\x80\r\n", ",", CsvReadStatus::Ok,
         {"Stadt|Bev\u00F6lkerung", "[x] K\u00F6ln|1\u20AC"}},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBFna\xC3\xAFve,b\n1,2\n", ",", CsvReadStatus::Ok,
         {"na\u00EFve|b", "[x] 1|2"}},
        {"non-ASCII delimiter", "a\xC2\xA7" "b\n1\xC2\xA7" "2\n", "\u00A7", CsvReadStatus::Ok, {"a|b", "[x] 1|2"}},
    };
}

TEST(CsvReader, TableOfCases) {
    for (const Case& c : tableOfCases()) {
        SCOPED_TRACE(c.name);
        const CsvReadResult result = ReadCsvBytes(c.bytes, QString::fromUtf8(c.delimiter));
        // EXPECT lets the remaining cases run after a failure, and the trace above names the case
        // that failed.
        EXPECT_EQ(result.status, c.status);
        if (c.status == CsvReadStatus::Ok) {
            EXPECT_EQ(dump(result.table), c.table);
        } else {
            // A failed read leaves nothing that could be shown or plotted.
            EXPECT_EQ(result.table.RowCount(), 0);
            EXPECT_EQ(result.table.ColumnCount(), 0);
        }
    }
}

namespace {

// The same rows made the plain way: the item text added, then every other
// field set, one by one.
state::RecordTable plainCopy(const state::RecordTable& t) {
    state::RecordTable copy;
    // Columns come first, so that each field set later has a column to belong to.
    for (int c = 0; c < t.ColumnCount(); ++c) copy.AddColumn(t.ColumnAt(c));
    for (qsizetype r = 0; r < t.RowCount(); ++r) {
        // Field 0 is the row's own text and goes in with AddRow, which is why the loop over the
        // other fields starts at 1. Empty fields are set too.
        const qsizetype row = copy.AddRow(t.Field(r, 0));
        for (int c = 1; c < t.ColumnCount(); ++c) copy.SetField(row, c, t.Field(r, c));
        copy.SetChecked(row, t.Checked(r));
    }
    return copy;
}

void expectSameRows(const state::RecordTable& a, const state::RecordTable& b) {
    // A failed ASSERT leaves only this helper, not the test that called it. It still keeps the
    // loops below from running over tables of different shape.
    ASSERT_EQ(dump(a), dump(b));
    // The field index runs from -1 to the column count, one step outside the table on either side,
    // so both kinds of rows must also answer alike for fields that do not exist.
    for (qsizetype r = 0; r < a.RowCount(); ++r)
        for (int f = -1; f <= a.ColumnCount(); ++f)
            EXPECT_EQ(a.FieldBytes(r, f), b.FieldBytes(r, f)) << "row " << r << " field " << f;
    // A row's fields read at once are the fields read one by one, beyond
    // the row's own included.
    for (const state::RecordTable* t : {&a, &b}) {
        // Two fields more than there are columns are asked for, and the array has to hold that
        // many views, since RowFieldBytes is told this count.
        const int count = t->ColumnCount() + 2;
        std::vector<std::string_view> fields(static_cast<size_t>(count));
        for (qsizetype r = 0; r < t->RowCount(); ++r) {
            t->RowFieldBytes(r, count, fields.data());
            for (int f = 0; f < count; ++f) {
                const std::string_view one = t->FieldBytes(r, f);
                EXPECT_EQ(fields[static_cast<size_t>(f)], one) << "row " << r << " field " << f;
                // The addresses have to match as well as the text: both ways of reading give views
                // of the same stored bytes, even where a view is empty.
                EXPECT_EQ(fields[static_cast<size_t>(f)].data(), one.data()) << "row " << r << " field " << f;
            }
        }
    }
}

}  // namespace

// A reader's rows keep a byte per field where they can: they hold the same
// fields as rows set field by field, and stay so through every change.
TEST(CsvReader, RowsReadHoldTheSameFieldsAsRowsSetOneByOne) {
    // Each table exists twice, as read and as set field by field, and each change is made to both
    // before they are compared again. An error in one operation thus shows up right after it.
    std::vector<Case> cases = tableOfCases();
    QByteArray wide = "c0";
    for (int c = 1; c <= 10; ++c) wide += ",c" + QByteArray::number(c);
    // The first row fills all eleven fields, two of them empty; the second has ten empty fields
    // before its last; the third has one field and leaves ten missing.
    wide += "\n1,22,333,,4444,5,,6,7777777,8,9\n,,,,,,,,,,x\nonly\n";
    cases.push_back({"eleven columns", wide, ",", CsvReadStatus::Ok, {}});
    // Lengths of 254 and 255 lie at the top of what one byte can count, so a length stored in a
    // byte is tried at its limit in both columns.
    cases.push_back({"fields of 254 and 255 bytes",
                     "a,b\n" + QByteArray(254, 'x') + "," + QByteArray(255, 'y') + "\n" + QByteArray(255, 'z') +
                         "," + QByteArray(254, 'w') + "\n1,2\n",
                     ",", CsvReadStatus::Ok, {}});
    for (const Case& c : cases) {
        if (c.status != CsvReadStatus::Ok) continue;
        SCOPED_TRACE(c.name);
        state::RecordTable read = ReadCsvBytes(c.bytes, QString::fromUtf8(c.delimiter)).table;
        state::RecordTable plain = plainCopy(read);
        expectSameRows(read, plain);
        if (read.RowCount() == 0) continue;
        // Unchecking row 0 gives RemoveUncheckedRows something to remove later. Setting field 1 is
        // possible in every case, because a header with fewer than two columns is refused. The
        // added column is then filled in one row only, leaving the others without a value for it.
        for (state::RecordTable* t : {&read, &plain}) {
            t->SetChecked(0, false);
            t->SetField(t->RowCount() - 1, 1, QStringLiteral("changed"));
            t->AddColumn({QStringLiteral("late"), QString()});
            t->SetField(0, t->ColumnCount() - 1, QStringLiteral("late field"));
        }
        expectSameRows(read, plain);
        // The sort comes before the removal, so the unchecked row may have moved, and its check
        // mark has to have moved with it. Rows with equal keys must also end up in the same order
        // in both tables.
        for (state::RecordTable* t : {&read, &plain}) t->SortByField(1);
        expectSameRows(read, plain);
        for (state::RecordTable* t : {&read, &plain}) t->RemoveUncheckedRows();
        expectSameRows(read, plain);
        // A table of one row is empty now, since its only row was the unchecked one, and
        // RemoveRow(0) would have no row to take.
        if (read.RowCount() == 0) continue;
        for (state::RecordTable* t : {&read, &plain}) t->RemoveRow(0);
        expectSameRows(read, plain);
    }
}

TEST(CsvReader, RealFiles) {
    struct File {
        const char* name;
        const char* delimiter;
        CsvReadStatus status;
        int columns;
        qsizetype rows;
        // Left empty where the first row is not checked. The loop at the end runs over this list,
        // so an empty one compares nothing.
        QStringList firstRow;
    };
    const File files[] = {
        {"co2-ppm_co2-annmean-mlo.csv", ",", CsvReadStatus::Ok, 3, 67, {"1959", "315.98", "0.12"}},
        // Six names over seven fields a row: a ragged file is refused.
        {"co2-ppm_co2-mm-mlo.csv", ",", CsvReadStatus::BadRecord, 0, 0, {}},
        {"opencovid19-fr_covid_hospit.csv", ";", CsvReadStatus::Ok, 7, 1818, {"01", "0", "2020-03-18", "2", "0", "1", "0"}},
        {"csvkit_FY09_EDU_Recipients_by_State.csv", ",", CsvReadStatus::Ok, 10, 53,
         {"ALABAMA", "AL", "01", "6,718", "1,728", "2,703", "1,269", "8", "12,426", ""}},
        {"csvkit_acs2012_5yr_population.csv", ",", CsvReadStatus::Ok, 4, 93, {"31001", "Adams County, NE", "31299", "0"}},
        {"spark_sample_movielens_ratings.txt", "::", CsvReadStatus::Ok, 4, 1500, {"0", "3", "1", "1424380312"}},
        {"btw25_latest-btw25-bw-kreise.csv", ",", CsvReadStatus::Ok, 54, 39, {}},
        {"csvkit_mac_newlines.csv", ",", CsvReadStatus::Ok, 3, 2, {"1", "2", "3"}},
        {"csvkit_test_utf8_bom.csv", ",", CsvReadStatus::Ok, 3, 2, {"1", "2", "3"}},
        {"csv-spectrum_newlines_crlf.csv", ",", CsvReadStatus::Ok, 3, 3, {"1", "2", "3"}},
    };
    for (const File& f : files) {
        SCOPED_TRACE(f.name);
        const CsvReadResult r =
            ReadCsvFile(testing_support::TestData(QStringLiteral("csv/") + f.name), QString::fromLatin1(f.delimiter));
        // A wrong status ends the test here, before fields are read from a table that may have no
        // rows.
        ASSERT_EQ(r.status, f.status);
        EXPECT_EQ(r.table.ColumnCount(), f.columns);
        EXPECT_EQ(r.table.RowCount(), f.rows);
        for (int i = 0; i < f.firstRow.size(); ++i) EXPECT_EQ(r.table.Field(0, i), f.firstRow[i]) << i;
    }
}

TEST(CsvReader, RealFilesKeepTheirText) {
    using testing_support::TestData;
    // Only the titles are searched, since the header is where this file has its umlaut. Bytes
    // taken for the wrong encoding would not yield the letter.
    const auto btw = ReadCsvFile(TestData("csv/btw25_latest-btw25-bw-kreise.csv"), ",");
    bool umlaut = false;
    for (int c = 0; c < btw.table.ColumnCount(); ++c) umlaut = umlaut || btw.table.ColumnAt(c).text.contains(u'\u00DC');
    EXPECT_TRUE(umlaut) << "the Latin-1 header reads as text";

    const auto bom = ReadCsvFile(TestData("csv/csvkit_test_utf8_bom.csv"), ",");
    // A byte-order mark left in place would become an invisible first character of this title.
    EXPECT_EQ(bom.table.ColumnAt(0).text, QStringLiteral("foo"));

    const auto mac = ReadCsvFile(TestData("csv/csvkit_mac_newlines.csv"), ",");
    // A lone CR ends a record in this file, but inside quotes it is text and stays a CR; it is not
    // turned into LF.
    EXPECT_EQ(mac.table.Field(1, 0), QStringLiteral("Once upon\ra time"));

    const auto quotes = ReadCsvFile(TestData("csv/csv-spectrum_quotes_and_newlines.csv"), ",");
    // Doubled quotes come out as single ones, and the blanks and line breaks around them are kept.
    EXPECT_EQ(quotes.table.Field(0, 1), QStringLiteral("ha \n\"ha\" \nha"));
    const auto empty = ReadCsvFile(TestData("csv/csv-spectrum_empty.csv"), ",");
    // Qt compares a null string and an empty one as equal, so this accepts either for an empty
    // field.
    EXPECT_EQ(empty.table.Field(0, 1), QString());
    EXPECT_EQ(empty.table.Field(1, 2), QStringLiteral("4"));
}

TEST(CsvReader, EachLineIsReadInItsOwnEncoding) {
    // UTF-8 lines stay UTF-8 beside the one Windows-1252 line.
    const CsvReadResult read = ReadCsvBytes("City,Note\r\nM\xC3\xBCnchen,\xE2\x82\xAC 5\r\nK\xF6ln,caf\xE9\r\n", ",");
    // The byte F6 followed by the letter l is not valid UTF-8, so that line is read as
    // Windows-1252. Choosing one encoding for the whole file would garble either this line or the
    // one before it.
    ASSERT_EQ(read.status, CsvReadStatus::Ok);
    EXPECT_EQ(dump(read.table), (QStringList{"City|Note", "[x] M\u00fcnchen|\u20ac 5", "[x] K\u00f6ln|caf\u00e9"}));
}

TEST(CsvReader, MissingOrFolderIsUnreadable) {
    // A path that cannot be read has a status of its own, apart from Empty, which is for a file
    // that was read and held nothing.
    EXPECT_EQ(ReadCsvFile(QStringLiteral("/nowhere/at/all.csv"), ",").status, CsvReadStatus::Unreadable);
    EXPECT_EQ(ReadCsvFile(testing_support::TestData("csv"), ",").status, CsvReadStatus::Unreadable);
}

TEST(CsvReader, ManyRowsReadWithWideCounters) {
    // Past every 16-bit limit: rows, and a delimiter far into a long line.
    QByteArray bytes = "n,text\r\n";
    // 70000 rows pass 65535, and the field of 40000 bytes below passes 32767, so neither a signed
    // nor an unsigned 16-bit counter could hold them. Field 1 of the last row is found only if the
    // delimiter's position was kept in full.
    for (int i = 0; i < 70000; ++i) bytes += QByteArray::number(i) + ",x\r\n";
    bytes += QByteArray(40000, 'a') + "," + QByteArray(5, 'b') + "\r\n";
    const CsvReadResult r = ReadCsvBytes(bytes, ",");
    ASSERT_EQ(r.status, CsvReadStatus::Ok);
    EXPECT_EQ(r.table.RowCount(), 70001);
    EXPECT_EQ(r.table.Field(69999, 0), QStringLiteral("69999"));
    EXPECT_EQ(r.table.Field(70000, 1), QStringLiteral("bbbbb"));
}

namespace {

// A plain, slow reading of the same rules on whole strings: records of
// fields, or nothing for an unclosed quote.
std::optional<std::vector<std::vector<std::string>>> referenceRecords(const std::string& s, const std::string& d) {
    // A delimiter that contains a quote turns quoting off for the whole text.
    const bool quoting = d.find('"') == std::string::npos;
    auto eol = [&](size_t i) { return s[i] == '\r' || s[i] == '\n'; };
    // CR LF is stepped over as one line end, and a lone CR or LF as one too. Stepping over the CR
    // alone would add an empty line after each record.
    auto skipEol = [&](size_t i) { return s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n' ? i + 2 : i + 1; };
    // Near the end of the text fewer characters are left to compare, so half a delimiter there
    // does not match and counts as text.
    auto atDelimiter = [&](size_t i) { return s.compare(i, d.size(), d) == 0; };
    std::vector<std::vector<std::string>> records;
    size_t i = 0;
    while (i < s.size()) {
        if (eol(i)) {
            // A record read below has at least one field, so a list without fields marks an empty
            // line and nothing else. The caller relies on this to skip such lines.
            records.push_back({});  // an empty line
            i = skipEol(i);
            continue;
        }
        std::vector<std::string> fields;
        for (;;) {
            std::string value;
            // A quote opens quoting only as the first character of a field; later in the field it
            // is plain text.
            if (quoting && i < s.size() && s[i] == '"') {
                size_t j = i + 1;
                for (;;) {
                    // Goes from quote to quote. For "a""b" it takes a, sees a second quote
                    // directly after the first and adds one, then takes b and stops at the closing
                    // quote, giving a"b.
                    const size_t k = s.find('"', j);
                    if (k == std::string::npos) return std::nullopt;
                    value += s.substr(j, k - j);
                    j = k + 1;
                    if (j < s.size() && s[j] == '"') {
                        value += '"';
                        ++j;
                        continue;
                    }
                    break;
                }
                // Reading goes on behind the closing quote, so text that follows is appended to
                // the same field: "x"y becomes xy.
                i = j;
            }
            while (i < s.size() && !eol(i) && !atDelimiter(i)) value += s[i++];
            fields.push_back(value);
            if (i >= s.size()) break;
            // The line end is tested before the delimiter is stepped over, so a record ends here
            // and does not gain an empty field.
            if (eol(i)) {
                i = skipEol(i);
                break;
            }
            // If the delimiter was the last thing in the text, the loop runs once more and adds an
            // empty field: "a," gives a and an empty one.
            i += d.size();
        }
        records.push_back(fields);
    }
    return records;
}

}  // namespace

TEST(CsvReader, AgreesWithAPlainReadingOnRandomText) {
    const char alphabet[] = {'a', 'b', ',', ';', '"', '\r', '\n', ' '};
    // The delimiters are chosen to be awkward: two equal characters, a quote that turns quoting
    // off, one that starts with a letter of the alphabet above, and a line end, which cannot
    // separate fields.
    const std::string delimiters[] = {",", ";;", "\"", "a,", "\r"};
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 gen(7);
    for (int round = 0; round < 3000; ++round) {
        std::string text(gen() % 40, ' ');
        for (char& c : text) c = alphabet[gen() % sizeof alphabet];
        const std::string& d = delimiters[gen() % std::size(delimiters)];
        SCOPED_TRACE(::testing::Message() << "text [" << text << "] delimiter [" << d << "]");

        const CsvReadResult r = ReadCsvBytes(QByteArray::fromStdString(text), QString::fromStdString(d));
        // No expectation stands for two things: an unclosed quote, or a delimiter that is a line
        // end. In both cases the read must fail, but the exact status is left open.
        const auto expected = d.find_first_of("\r\n") == std::string::npos ? referenceRecords(text, d) : std::nullopt;
        // This comes first because the slow parser returns an empty list for empty text, which
        // would otherwise be taken for a missing delimiter.
        if (text.empty()) {
            EXPECT_EQ(r.status, CsvReadStatus::Empty);
            continue;
        }
        if (!expected) {
            EXPECT_NE(r.status, CsvReadStatus::Ok);
            continue;
        }
        const auto& records = *expected;
        // An empty first line has no fields and a line without the delimiter has one; both mean
        // that there is no header to split.
        if (records.empty() || records[0].size() < 2) {
            EXPECT_EQ(r.status, CsvReadStatus::NoDelimiter);
            continue;
        }
        std::vector<std::vector<std::string>> rows;
        // Starts after the header and drops empty lines, so row k of the table matches entry k of
        // this list.
        for (size_t k = 1; k < records.size(); ++k)
            if (!records[k].empty()) rows.push_back(records[k]);
        bool tooLong = false;
        for (const auto& row : rows) tooLong = tooLong || row.size() > records[0].size();
        if (tooLong) {
            EXPECT_EQ(r.status, CsvReadStatus::BadRecord);
            continue;
        }
        ASSERT_EQ(r.status, CsvReadStatus::Ok);
        // The column and row counts are asserted before the loops that index the expected lists
        // with them.
        ASSERT_EQ(r.table.ColumnCount(), static_cast<int>(records[0].size()));
        for (int c = 0; c < r.table.ColumnCount(); ++c)
            EXPECT_EQ(r.table.ColumnAt(c).text.toStdString(), records[0][static_cast<size_t>(c)]);
        ASSERT_EQ(r.table.RowCount(), static_cast<qsizetype>(rows.size()));
        for (size_t k = 0; k < rows.size(); ++k)
            for (int c = 0; c < r.table.ColumnCount(); ++c) {
                // A short record has no entry for its last columns, and the table must show these
                // as empty.
                const std::string want = static_cast<size_t>(c) < rows[k].size() ? rows[k][static_cast<size_t>(c)] : "";
                EXPECT_EQ(r.table.Field(static_cast<qsizetype>(k), c).toStdString(), want);
            }
    }
}

namespace {

// The same file read whole and read in pieces of every awkward size, the
// records split while the pieces come in: statuses and tables agree.
void expectPiecesAgree(const QByteArray& bytes, const QString& delimiter, const QString& path) {
    {
        // The block closes the file before it is read again, so all bytes have been written out by
        // then. Truncating matters because the same path is used again for texts of different
        // length.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // Reading at once is the yardstick here; whether it is right in itself is checked by the other
    // tests.
    const CsvReadResult whole = ReadCsvBytes(bytes, delimiter);
    // Pieces of one byte put a boundary between any two bytes, inside CR LF, a delimiter or a
    // UTF-8 letter. A piece of 1 << 20 bytes takes each of these small inputs whole.
    for (const size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{8}, size_t{64}, size_t{1} << 20}) {
        SCOPED_TRACE(::testing::Message() << "pieces of " << piece);
        const CsvReadResult pieces = ReadCsvFileInPieces(path, delimiter, piece);
        ASSERT_EQ(pieces.status, whole.status);
        EXPECT_EQ(dump(pieces.table), dump(whole.table));
    }
}

}  // namespace

TEST(CsvReader, ReadingInPiecesAgreesWithReadingAtOnce) {
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pieces.csv"));
    for (const Case& c : tableOfCases()) {
        SCOPED_TRACE(c.name);
        expectPiecesAgree(c.bytes, QString::fromUtf8(c.delimiter), path);
    }
    // A line end or a two-byte delimiter across a piece boundary, a quoted
    // field (with a line break) after records already split, bytes that are
    // not UTF-8 after them, a long record after short ones.
    const struct {
        // The odd part mostly comes after several plain records, because the pieces before it have
        // been split by then and the reader has to keep or redo that work without changing the
        // result.
        const char* name;
        QByteArray bytes;
        const char* delimiter;
    } late[] = {
        {"CR LF and delimiters everywhere", "ab;;cd\r\n1;;2\r\n33;;44\r\n555;;666\r\n\r\n7;;8", ";;"},
        {"a quoted field late", "a,b\n1,2\n3,4\n5,6\n\"x\ny\",\"q\"\"q\"\n7,8\n", ","},
        {"an unclosed quote late", "a,b\n1,2\n3,4\n5,6\n\"x,2\n", ","},
        {"Windows-1252 late", "a,b\n1,2\n3,4\n5,6\nK\xF6ln,\x80\n", ","},
        {"UTF-8 late", "a,b\n1,2\n3,4\n5,6\nM\xC3\xBCnchen,\xE2\x82\xAC\n", ","},
        {"a Windows-1252 delimiter late", "a\xA7" "b\n1\xA7" "2\n3\xA7" "4\n", "\u00A7"},
        {"a long record late", "a,b\n1,2\n3,4\n5,6\n7,8,9\n", ","},
        {"a field too long for its length byte late", "a,b\n1,2\n3,4\n5,6\n" + QByteArray(300, 'x') + ",7\n8,9\n", ","},
        {"a byte-order mark", "\xEF\xBB\xBF" "a,b\r1,2\r3,4\r", ","},
        {"a quoted line break that hides a long record, then Windows-1252",
         "a,b\n1,2\n\"q,\n1,2,3\",z\nK\xF6ln,x\n", ","},
    };
    for (const auto& c : late) {
        SCOPED_TRACE(c.name);
        expectPiecesAgree(c.bytes, QString::fromUtf8(c.delimiter), path);
    }
    // Many pieces split on several threads at once: rows of every kind,
    // then a quoted field far in.
    QByteArray many = "n,text,more\r\n";
    for (int i = 0; i < 20000; ++i) {
        many += QByteArray::number(i);
        // The long-field test comes first, so row 0 gets a field of 300 bytes although it is also
        // a multiple of 13. Other multiples of 13 have two fields of three, and the rest are full
        // rows.
        if (i % 997 == 0) many += "," + QByteArray(300, 'l') + ",x";
        else if (i % 13 == 0) many += ",short";
        else many += ",t" + QByteArray::number(i % 7) + "," + QByteArray::number(i * 3);
        // Line ends are mixed, with LF on each fifth row, and an empty line follows each 101st.
        // The row number is thus no guide to the byte position.
        many += i % 5 == 0 ? "\n" : "\r\n";
        if (i % 101 == 0) many += "\r\n";
    }
    // The quoted field holds a delimiter and a line break, so a piece that starts inside it would
    // split in the wrong places unless the quote is known.
    many += "\"quoted,\nfield\",1,2\n3,4,5\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(many), many.size());
    }
    const CsvReadResult manyWhole = ReadCsvBytes(many, QStringLiteral(","));
    ASSERT_EQ(manyWhole.status, CsvReadStatus::Ok);
    // At 97 bytes a piece, a field of 300 bytes reaches over at least four pieces. At 4096 bytes a
    // piece holds many whole records.
    for (const size_t piece : {size_t{97}, size_t{4096}}) {
        const CsvReadResult pieces = ReadCsvFileInPieces(path, QStringLiteral(","), piece);
        ASSERT_EQ(pieces.status, CsvReadStatus::Ok) << piece;
        EXPECT_EQ(dump(pieces.table), dump(manyWhole.table)) << piece;
    }

    // The last two bytes form one UTF-8 letter when they stand together in this order and are
    // invalid UTF-8 when alone, so both encodings turn up. The first four characters are the plain
    // ones chosen most of the time.
    const char alphabet[] = {'a', 'b', ',', ';', '"', '\r', '\n', ' ', '\xC3', '\xA4'};
    const char* const delimiters[] = {",", ";;", "\"", "a,"};
    std::mt19937 gen(11);
    for (int round = 0; round < 300; ++round) {
        std::string text(gen() % 60, ' ');
        // Mostly plain records, so that splitting runs before the odd bytes.
        for (char& c : text) c = alphabet[gen() % (gen() % 4 == 0 ? sizeof alphabet : 4)];
        const char* d = delimiters[gen() % std::size(delimiters)];
        SCOPED_TRACE(::testing::Message() << "text [" << text << "] delimiter [" << d << "]");
        expectPiecesAgree(QByteArray::fromStdString(text), QString::fromUtf8(d), path);
    }
}

namespace {

// A watch that stops the read from its `stopAt`-th look on (never when 0),
// counting the looks.
class CountingWatch : public CsvReadWatch {
public:
    explicit CountingWatch(int stopAt) : stopAt_(stopAt) {}
    bool Stopped() const override {
        // The increment is atomic and returns the new count, so looks from several threads get
        // different numbers. Comparing with >= keeps the watch stopped after its first yes.
        const int look = ++looks;
        return stopAt_ > 0 && look >= stopAt_;
    }
    // Stopped is const, so the counter must be mutable to be changed there.
    mutable std::atomic<int> looks = 0;

private:
    const int stopAt_;
};

}  // namespace

// A watch stops a read of every kind, wherever it is, and the read keeps
// nothing: records split in pieces, NUL bytes without a line end, a quoted
// header running through the file, text that is not UTF-8, records after a
// quote (scanned on one thread). Its looks come per piece and per megabyte,
// not per record: a watch that never stops is looked at a few dozen times
// for a million records, and changes nothing of what is read.
TEST(CsvReader, AWatchStopsEveryKindOfReadAndIsLookedAtPerBlock) {
    const QTemporaryDir dir;
    constexpr int kBytes = 3 << 20;  // pieces of a quarter megabyte, looks per megabyte
    // Appends whole rows until the text has at least kBytes bytes. With four-byte rows after "a,b"
    // and a line feed that makes 786431 records.
    auto records = [](QByteArray text, const QByteArray& row) {
        while (text.size() < kBytes) text += row;
        return text;
    };
    const struct {
        const char* name;
        QByteArray bytes;
        CsvReadStatus uncancelled;
    } files[] = {
        {"records", records("a,b\n", "1,2\n"), CsvReadStatus::Ok},
        {"NUL bytes", QByteArray(kBytes, '\0'), CsvReadStatus::NoDelimiter},
        {"a quoted header", "\"" + QByteArray(kBytes, 'x') + "\",b\n1,2\n", CsvReadStatus::Ok},
        {"Windows-1252", records("a,b\n", "K\xF6ln,2\n"), CsvReadStatus::Ok},
        {"records after a quote", records("a,b\n\"q\",1\n", "1,2\n"), CsvReadStatus::Ok},
        {"a record of megabytes across pieces", records("a,b\n1,2\n" + QByteArray(kBytes / 2, 'x') + ",2\n", "1,2\n"),
         CsvReadStatus::Ok},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const QString path = dir.filePath(QStringLiteral("watched.csv"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(f.bytes), f.bytes.size());
        }
        // Read without a watch first, to have a table that the watched read must match.
        const CsvReadResult unwatched = ReadCsvFile(path, QStringLiteral(","));
        ASSERT_EQ(unwatched.status, f.uncancelled);
        CountingWatch never(0);
        const CsvReadResult watched = ReadCsvFile(path, QStringLiteral(","), &never);
        EXPECT_EQ(watched.status, f.uncancelled);
        EXPECT_EQ(watched.table.Text(), unwatched.table.Text());
        ASSERT_EQ(watched.table.RowCount(), unwatched.table.RowCount());
        // First, middle and last row stand for all of them, since comparing each field of so many
        // records would be slow. A table without rows gives -1 as the last row, which the test on
        // row in the inner loop skips.
        for (const qsizetype row : {qsizetype{0}, watched.table.RowCount() / 2, watched.table.RowCount() - 1})
            for (int c = 0; row >= 0 && c < watched.table.ColumnCount(); ++c)
                EXPECT_EQ(watched.table.Field(row, c), unwatched.table.Field(row, c));
        // Fewer than a hundred looks for hundreds of thousands of records shows that the watch is
        // not asked for each record. At least one look is needed for a stop to be possible.
        EXPECT_GT(never.looks.load(), 0);
        EXPECT_LT(never.looks.load(), 100);
        // Stopped at its first look, or at a later one.
        for (const int stopAt : {1, 2, 5, never.looks.load()}) {
            SCOPED_TRACE(stopAt);
            // The last value tried is the number of looks of a full read, so a stop at the very
            // last look must still discard everything that was read.
            CountingWatch watch(stopAt);
            const CsvReadResult stopped = ReadCsvFile(path, QStringLiteral(","), &watch);
            EXPECT_EQ(stopped.status, CsvReadStatus::Cancelled);
            EXPECT_EQ(stopped.table.RowCount(), 0);
            EXPECT_EQ(stopped.table.ColumnCount(), 0);
            EXPECT_TRUE(stopped.table.Text().isEmpty());
        }
    }
}

// A file of more records than the chart's table takes is refused, however
// it is read, and as soon as the pieces split so far pass the limit: the
// rest of the file is not gone through.
TEST(CsvReader, AFileOfMoreRecordsThanTheChartTakesIsRefusedEarly) {
    // Checks the built-in limit before it is lowered for this test, since afterwards RecordLimit
    // gives the lowered one.
    ASSERT_EQ(platform::data::kRecordLimit, qint64{100'000'000});
    constexpr qsizetype kLimit = 1000;
    platform::data::SetRecordLimit(kLimit);
    // The limit is shared by the whole program. The destructor resets it even when an ASSERT
    // leaves the test early, so later tests do not run under a limit of 1000.
    struct Restore {
        ~Restore() { platform::data::SetRecordLimit(0); }
    } restore;
    ASSERT_EQ(platform::data::RecordLimit(), kLimit);
    const QTemporaryDir dir;
    // The file closes when the lambda returns, before the caller reads from the path. EXPECT is
    // used because ASSERT needs a function that returns void, and this one returns the path.
    const auto file = [&dir](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    };
    const auto records = [](QByteArray text, const QByteArray& row, qsizetype count) {
        for (qsizetype k = 0; k < count; ++k) text += row;
        return text;
    };
    const struct {
        const char* name;
        QByteArray header;
        QByteArray row;
        const char* delimiter;
    } kinds[] = {
        {"records split in pieces", "a,b\n", "1,2\n", ","},
        {"a delimiter of two characters", "a;;b\n", "1;;2\n", ";;"},
        {"Windows-1252", "a,b\n", "K\xF6ln,2\n", ","},
        {"records after a quote", "a,b\n\"q\",1\n", "1,2\n", ","},
        {"empty lines between", "a,b\n", "1,2\n\n", ","},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        // The header's own quoted record is one of the records.
        const qsizetype before = k.header.count('\n') - 1;
        const CsvReadResult full =
            ReadCsvFile(file("full.csv", records(k.header, k.row, kLimit - before)), QString::fromLatin1(k.delimiter));
        EXPECT_EQ(full.status, CsvReadStatus::Ok);
        // Exactly as many records as the limit are still accepted. For the kind with empty lines
        // this also shows that those lines are not counted as records.
        EXPECT_EQ(full.table.RowCount(), kLimit);
        // One record too many tries the exact boundary, and fifty times the limit tries a file
        // that passes it early.
        for (const qsizetype count : {kLimit - before + 1, 50 * kLimit}) {
            SCOPED_TRACE(count);
            const CsvReadResult over =
                ReadCsvFile(file("over.csv", records(k.header, k.row, count)), QString::fromLatin1(k.delimiter));
            EXPECT_EQ(over.status, CsvReadStatus::TooManyRecords);
            EXPECT_EQ(over.table.RowCount(), 0);
            EXPECT_TRUE(over.table.Text().isEmpty());
        }
    }

    // Records in pieces of a quarter megabyte: the refusal comes after the
    // pieces that pass the limit, the watch looked at for them alone.
    const QString large = file("large.csv", records("a,b\n", "1,2\n", 4'000'000));  // 16 MB, 64 pieces
    // A quarter megabyte holds 65536 rows of four bytes, so the limit of 100000 is passed within
    // the second piece.
    platform::data::SetRecordLimit(100'000);
    CountingWatch atLimit(0);
    EXPECT_EQ(ReadCsvFile(large, QStringLiteral(","), &atLimit).status, CsvReadStatus::TooManyRecords);
    // Zero brings back the built-in limit, which the next read needs for its 4000000 records.
    platform::data::SetRecordLimit(0);
    CountingWatch whole(0);
    EXPECT_EQ(ReadCsvFile(large, QStringLiteral(","), &whole).status, CsvReadStatus::Ok);
    // Compared as a ratio, not as fixed counts, so the test depends on how much of the file was
    // left alone and not on the exact number of looks.
    EXPECT_LT(atLimit.looks.load(), whole.looks.load() / 4);
}

namespace {

// A watch that notes the phases a read goes through and stops it at its
// first look in `stopIn` (never when it is none of them), noting the phase
// it stopped in.
class PhaseWatch : public CsvReadWatch {
public:
    explicit PhaseWatch(std::optional<CsvReadPhase> stopIn = std::nullopt) : stopIn_(stopIn) {}
    bool Stopped() const override {
        // Takes the phase last announced through Entering, so a look counts for the phase the read
        // said it was in.
        const int now = phase.load();
        if (stopIn_ && now == static_cast<int>(*stopIn_)) stoppedIn = now;
        // Once a stop has been noted the answer stays yes, even if the read announces another
        // phase before it ends.
        return stoppedIn >= 0;
    }
    void Entering(CsvReadPhase entered) const override {
        // The phase is atomic because Stopped reads it without the lock. The list of phases is
        // not, so adding to it needs the mutex.
        phase = static_cast<int>(entered);
        std::lock_guard lock(mutex);
        phases.push_back(entered);
    }
    // -1 is no phase: it holds before the first Entering, and in stoppedIn it means that no stop
    // was given.
    mutable std::atomic<int> phase = -1;
    mutable std::atomic<int> stoppedIn = -1;
    mutable std::mutex mutex;
    mutable std::vector<CsvReadPhase> phases;

private:
    std::optional<CsvReadPhase> stopIn_;
};

}  // namespace

// A read goes through the phases its file needs, and in every one of them
// the watch is looked at and stops the read, which then keeps nothing:
// plain records past a quote (the pieces, the census of text that is not
// ASCII, the placing of the rows, the records after the quote), text that
// is not UTF-8 (decoded), a header line longer than a piece (read on one
// thread from the start).
TEST(CsvReader, EveryPhaseOfAReadHearsTheWatch) {
    const QTemporaryDir dir;
    constexpr int kBytes = 3 << 20;
    // The tail is added after the text has reached kBytes, so it begins more than 3 MB into the
    // file.
    auto records = [](QByteArray text, const QByteArray& row, const QByteArray& tail = {}) {
        while (text.size() < kBytes) text += row;
        return text + tail;
    };
    using P = CsvReadPhase;
    const struct {
        const char* name;
        QByteArray bytes;
        // The phases in the order they must be entered. The quote case has another 3 MB of records
        // behind its quote, so that scanning has enough bytes to be looked at. Text to be decoded
        // is scanned afterwards and its rows are not placed, and the long header skips both the
        // census and the placing.
        std::vector<CsvReadPhase> phases;
    } files[] = {
        {"UTF-8 records, then a quote", records("Stadt,n\n", "Z\xC3\xBCrich,1\n", "\"q\",2\n" + records("", "3,4\n")),
         {P::Reading, P::Census, P::Placing, P::Scanning}},
        {"Windows-1252", records("Stadt,n\n", "Z\xFCrich,1\n"), {P::Reading, P::Census, P::Decoding, P::Scanning}},
        {"a header longer than a piece", records(QByteArray(1 << 20, 'h') + ",n\n", "1,2\n"),
         {P::Reading, P::Scanning}},
    };
    const QString path = dir.filePath(QStringLiteral("phases.csv"));
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(f.bytes), f.bytes.size());
        // The file object lives on through the reads below, so it is closed by hand to get all
        // bytes written out first.
        file.close();
        PhaseWatch all;
        const CsvReadResult read = ReadCsvFile(path, QStringLiteral(","), &all);
        ASSERT_EQ(read.status, CsvReadStatus::Ok);
        // The whole list is compared, so a phase entered twice, left out or out of order fails
        // here.
        EXPECT_EQ(all.phases, f.phases);
        for (const CsvReadPhase phase : f.phases) {
            SCOPED_TRACE(static_cast<int>(phase));
            // A fresh watch for each phase, because one that has stopped once would stop the next
            // read at its first look.
            PhaseWatch watch(phase);
            const CsvReadResult stopped = ReadCsvFile(path, QStringLiteral(","), &watch);
            // This separates two failures: -1 means that the phase was never looked at, whereas a
            // wrong status below means that the look was made and its answer not followed.
            EXPECT_EQ(watch.stoppedIn.load(), static_cast<int>(phase)) << "the watch was not looked at in the phase";
            EXPECT_EQ(stopped.status, CsvReadStatus::Cancelled);
            EXPECT_EQ(stopped.table.RowCount(), 0);
            EXPECT_EQ(stopped.table.ColumnCount(), 0);
            EXPECT_TRUE(stopped.table.Text().isEmpty());
        }
    }
}
