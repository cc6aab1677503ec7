#include "platform/data/DataTestSupport.h"
#include "platform/data/ProviderTexts.h"
#include "support/ProgramSandbox.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

using namespace platform::data;
using data_test::FailureFrom;
using data_test::FailureOf;
using data_test::Query;
using testing_support::TestData;

namespace {

const QString kSheetQuery = QStringLiteral("Select * from \"sheet1$A1:IV65536\"");

data_test::Table Sheet(const char* file, const QString& query = kSheetQuery) {
    return Query(ExcelConnectionText(TestData(QString::fromLatin1(file))), query);
}

}  // namespace

TEST(ExcelSheet, FirstRowNamesTheFieldsAndEveryLaterRowIsARecord) {
    const auto airline = Sheet("poi_46670_ref_airline.xls");
    EXPECT_EQ(airline.names, (QStringList{"YEAR", "Y", "W", "R", "L", "K"}));
    ASSERT_EQ(airline.rows.size(), 32u);
    EXPECT_EQ(airline.rows.front(), (QStringList{"1948", "1.214", "0.243", "0.1454", "1.415", "0.612"}));
    EXPECT_EQ(airline.rows.back()[0], QStringLiteral("1979"));
    // The sheet's name is found without regard to case ("Sheet1" in the file).
    EXPECT_EQ(Sheet("poi_46670_ref_airline.xls", QStringLiteral("select * from [SHEET1$]")).rows.size(), 32u);
}

TEST(ExcelSheet, EmptyAndMissingSheets) {
    // An empty sheet1: one generated field, no records.
    const auto empty = Sheet("empty-sheet1.xls");
    EXPECT_EQ(empty.names, QStringList{"F1"});
    EXPECT_TRUE(empty.rows.empty());
    const auto missing = FailureFrom([] { Sheet("readxl_datasets.xls"); });
    EXPECT_EQ(missing.Number(), kErrNoSuchTable);
    EXPECT_TRUE(missing.Description().contains(QStringLiteral("sheet1")));
}

TEST(ExcelSheet, EmptyHeaderCellsGetGeneratedNamesAndEmptyEdgesAreCut) {
    // BIFF5: two title rows above the real header; the sheet's stated size
    // is 18 columns but only 4 hold values.
    const auto biff5 = Sheet("readxl_biff5-label-records.xls", QStringLiteral("select * from [worksheet1$]"));
    EXPECT_EQ(biff5.names, (QStringList{"Table for Time Range: 21/01/2017", "F2", "F3", "F4"}));
    ASSERT_EQ(biff5.rows.size(), 16u);
    EXPECT_EQ(biff5.rows[1][2], QStringLiteral("AUBURN SW AQS CO 1h average [ppm]"));
    EXPECT_EQ(biff5.rows.back(), (QStringList{"21/01/2017", "14:00", "--", "45.686"}));
    EXPECT_EQ(biff5.rows[0][1], QStringLiteral("<null>"));

    // Blank rows inside the range stay as records of nulls.
    const auto tall = Sheet("readxl_65536-rows-xls.xls");
    EXPECT_EQ(tall.names, QStringList{"F1"});
    ASSERT_EQ(tall.rows.size(), 65535u);
    EXPECT_EQ(tall.rows[0][0], QStringLiteral("<null>"));
    EXPECT_EQ(tall.rows[65533][0], QStringLiteral("HELLO"));
    EXPECT_EQ(tall.rows[65534][0], QStringLiteral("WORLD"));
}

TEST(ExcelSheet, FormulaCellsGiveTheirLastValue) {
    // Excel 95 (BIFF5): Number and Square are formulas.
    const auto squares = Sheet("poi_testEXCEL_95.xls", QStringLiteral("select * from [Feuil1$B4:C20]"));
    EXPECT_EQ(squares.names, (QStringList{"Number", "Square"}));
    ASSERT_EQ(squares.rows.size(), 16u);
    EXPECT_EQ(squares.rows[1], (QStringList{"1", "1"}));
    EXPECT_EQ(squares.rows[15], (QStringList{"15", "225"}));

    // Age is a formula; yes/no cells read as the user sees them; real dates as dates.
    const auto deaths = Sheet("readxl_deaths.xls", QStringLiteral("select * from [arts$A5:F15]"));
    EXPECT_EQ(deaths.names,
              (QStringList{"Name", "Profession", "Age", "Has kids", "Date of birth", "Date of death"}));
    ASSERT_EQ(deaths.rows.size(), 10u);
    EXPECT_EQ(deaths.rows[0], (QStringList{"David Bowie", "musician", "69", "TRUE", "1947-01-08", "2016-01-10"}));
    EXPECT_EQ(deaths.rows[5][3], QStringLiteral("FALSE"));
    EXPECT_EQ(deaths.rows[8][0], QStringLiteral("Zsa Zsa G\u00e1bor"));
}

TEST(ExcelSheet, Dates1900And1904GiveTheSameDates) {
    const auto dates1900 = Sheet("readxl_dates-1900.xls");
    const auto dates1904 = Sheet("readxl_dates-1904.xls");
    ASSERT_EQ(dates1900.names.size(), 5);
    EXPECT_EQ(dates1900.names, dates1904.names);
    for (const QString& name : dates1900.names) EXPECT_TRUE(name.startsWith(QStringLiteral("2000-01-01"))) << name.toStdString();
}

TEST(ExcelWorkbook, UnreadableWorkbooksFailCleanly) {
    struct Case {
        const char* file;
        const char* says;
    } cases[] = {
        {"poi_password.xls", "encrypted"},                       // opens "successfully" without a handle
        {"xlrd_Formate.xls", "not a workbook"},                  // the same, not encrypted
        {"xlrd_biff4_no_format_no_window2.xls", "not a workbook"},  // no compound document
        {"readxl_utf8-sheet-names.xls", "not a workbook"},       // stream in the mini stream
        {"jackcess_testV1997.mdb", "not a workbook"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto failure = FailureFrom([&] { Sheet(c.file); });
        EXPECT_EQ(failure.Number(), kErrGeneralFailure);
        EXPECT_TRUE(failure.Description().contains(QString::fromLatin1(c.says))) << failure.Description().toStdString();
    }
    // After a failed workbook the next one opens as usual.
    EXPECT_EQ(Sheet("poi_46670_ref_airline.xls").rows.size(), 32u);
}

TEST(ExcelWorkbook, TakesOnlyWholeSheetQueries) {
    Connection connection;
    connection.Open(ExcelConnectionText(TestData(QStringLiteral("poi_46670_ref_airline.xls"))));
    for (const char* query : {"select YEAR from [Sheet1$]", "delete from [Sheet1$]", "select * from [Sheet1$Z0]"}) {
        SCOPED_TRACE(query);
        Recordset records;
        EXPECT_EQ(FailureOf([&] { records.Open(QString::fromLatin1(query), connection); }), kErrCommand);
    }
}

TEST(ExcelWorkbook, DamagedWorkbooksNeverCrash) {
    // Cut short and scrambled copies of real workbooks: a clear failure or
    // whatever cells are there, never a crash.
    QTemporaryDir dir;
    std::mt19937 random(20240611);
    for (const char* name : {"poi_46670_ref_airline.xls", "poi_testEXCEL_95.xls", "readxl_deaths.xls"}) {
        QFile source(TestData(QString::fromLatin1(name)));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QByteArray whole = source.readAll();
        for (int round = 0; round < 60; ++round) {
            QByteArray bytes = whole;
            if (round % 3 == 0) bytes.truncate(qsizetype(random() % bytes.size()));
            for (int flips = int(random() % 4) + 1; flips > 0 && !bytes.isEmpty(); --flips)
                bytes[qsizetype(random() % bytes.size())] = char(random());
            const QString path = dir.filePath(QStringLiteral("damaged.xls"));
            QFile damaged(path);
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
            damaged.write(bytes);
            damaged.close();
            SCOPED_TRACE(std::string(name) + " round " + std::to_string(round));
            const long failure = FailureOf([&] {
                Query(ExcelConnectionText(path), QStringLiteral("select * from [Sheet1$]"));
            });
            EXPECT_TRUE(failure == 0 || failure == kErrGeneralFailure || failure == kErrNoSuchTable) << failure;
        }
    }
    // The two kinds of damage that once made the reading library run off:
    // a name length in the container's directory beyond its entry, and a
    // cell record claiming more bytes than it has.
    QFile airline(TestData(QStringLiteral("poi_46670_ref_airline.xls")));
    ASSERT_TRUE(airline.open(QIODevice::ReadOnly));
    const QByteArray whole = airline.readAll();
    for (const auto& [offset, value] : {std::pair{0x3E41, char(0x8B)}, std::pair{0xC98, char(0xFD)}}) {
        SCOPED_TRACE(offset);
        QByteArray bytes = whole;
        bytes[offset] = value;
        const QString path = dir.filePath(QStringLiteral("known.xls"));
        QFile damaged(path);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(bytes);
        damaged.close();
        EXPECT_EQ(FailureOf([&] { Query(ExcelConnectionText(path), kSheetQuery); }), kErrGeneralFailure);
    }
}
