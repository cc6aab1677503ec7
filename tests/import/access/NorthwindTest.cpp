// Northwind and the date test database come without a stated licence: they
// are read from the shared fixtures and the tests skip where those are absent.
#include "platform/data/DataTestSupport.h"
#include "platform/data/ProviderTexts.h"
#include "support/ProgramSandbox.h"

#include <gtest/gtest.h>

using namespace platform::data;
using data_test::Query;

namespace {

// Despite its name this does not skip: it returns the path, empty where the fixture is absent, and
// the macro below acts on that.
QString FixtureOrSkip(const char* name) { return testing_support::Fixture(QStringLiteral("mdb/") + QString::fromLatin1(name)); }

// A macro and not a function, because GTEST_SKIP returns from the function it stands in; inside a
// helper it would leave the helper and the test would run on. It also declares the path variable
// in the test's own scope.
#define REQUIRE_FIXTURE(path, name)                                            \
    const QString path = FixtureOrSkip(name);                                  \
    if (path.isEmpty()) GTEST_SKIP() << name << " is not in the shared fixtures"

}  // namespace

TEST(Northwind, EveryTableReadsWhole) {
    REQUIRE_FIXTURE(path, "mdbtestdata_nwind.mdb");
    const QString text = AccessConnectionText(path);
    Connection connection;
    connection.Open(text);
    // The schema list can hold rows of other types, such as system tables, so the loop keeps those
    // marked TABLE.
    Recordset list = connection.OpenSchema(adSchemaTables);
    QStringList tables;
    for (list.MoveFirst(); !list.Eof(); list.MoveNext())
        if (list.Fields()[QStringLiteral("TABLE_TYPE")].Value().ToText() == QStringLiteral("TABLE"))
            tables << list.Fields()[QStringLiteral("TABLE_NAME")].Value().ToText();
    EXPECT_EQ(tables, (QStringList{"Categories", "Customers", "Employees", "Order Details", "Orders", "Products",
                                   "Shippers", "Suppliers", "Ums\u00e4tze"}));
    // Paired by position with the names above: the fourth count, 2155, belongs to Order Details.
    const int counts[] = {8, 91, 9, 2155, 830, 77, 3, 29, 830};
    for (int i = 0; i < tables.size(); ++i) {
        SCOPED_TRACE(tables[i].toStdString());
        Recordset records;
        // The brackets are needed for a name with a blank, such as Order Details. A static cursor
        // is asked for because RecordCount needs one that knows its number of rows.
        records.Open(QStringLiteral("select * from [%1]").arg(tables[i]), connection, adOpenStatic, adLockOptimistic);
        EXPECT_EQ(records.RecordCount(), counts[i]);
    }
}

TEST(Northwind, RealSqlWithJetNames) {
    REQUIRE_FIXTURE(path, "mdbtestdata_nwind.mdb");
    const QString text = AccessConnectionText(path);

    const auto filtered = Query(text, QStringLiteral("select OrderID, UnitPrice, Quantity, Discount from [Order Details] "
                                                     "where Discount >= 0.25 and Quantity > 60 order by UnitPrice desc, OrderID"));
    // Without a row the loops below would pass and check nothing.
    ASSERT_FALSE(filtered.rows.empty());
    for (const QStringList& row : filtered.rows) {
        EXPECT_GE(row[3].toDouble(), 0.25);
        EXPECT_GT(row[2].toInt(), 60);
    }
    // Starts at 1 because each price is compared with the one in the row before.
    for (size_t i = 1; i < filtered.rows.size(); ++i)
        EXPECT_GE(filtered.rows[i - 1][1].toDouble(), filtered.rows[i][1].toDouble());

    const auto grouped = Query(text, QStringLiteral(
        "select c.CategoryName, count(*) as Items, sum(d.Quantity) as Units "
        "from [Order Details] d join Products p on p.ProductID = d.ProductID "
        "join Categories c on c.CategoryID = p.CategoryID group by c.CategoryName order by Units desc"));
    EXPECT_EQ(grouped.names, (QStringList{"CategoryName", "Items", "Units"}));
    ASSERT_EQ(grouped.rows.size(), 8u);
    int items = 0;
    for (const QStringList& row : grouped.rows) items += row[1].toInt();
    // The counts add up to all 2155 rows of Order Details, so the two joins neither lose nor
    // double a line.
    EXPECT_EQ(items, 2155);

    // A Single keeps the value the user typed, without float noise.
    const auto discount = Query(text, QStringLiteral("select Discount from [Order Details] where OrderID = 10260 and ProductID = 41"));
    ASSERT_EQ(discount.rows.size(), 1u);
    EXPECT_EQ(discount.rows[0][0], QStringLiteral("0.25"));

    // The umlaut stands in the table name without brackets, so the name must get through the SQL
    // parser as well as the listing.
    const auto umlaut = Query(text, QStringLiteral("select count(*) from Ums\u00e4tze where ShipCountry = 'Germany'"));
    EXPECT_EQ(umlaut.rows[0][0], QStringLiteral("122"));
    const auto texts = Query(text, QStringLiteral("select ShipCity from Orders where OrderID = 10337"));
    EXPECT_EQ(texts.rows[0][0], QStringLiteral("M\u00fcnchen"));
}

TEST(DateTestDatabase, DatesOutsideThe20thCentury) {
    REQUIRE_FIXTURE(path, "mdbtestdata_DateTestDatabase.mdb");
    const auto rows = Query(AccessConnectionText(path),
                            QStringLiteral("select IDCol, DateTimeCol, DateCol, TimeCol, LongTextCol from DateTest order by IDCol"));
    ASSERT_EQ(rows.rows.size(), 6u);
    // Rows count from 0, so this is the record with IDCol 2.
    EXPECT_EQ(rows.rows[1], (QStringList{"2", "9999-01-01", "9999-01-01", "9999-01-01", "Year 9999"}));
    EXPECT_EQ(rows.rows[2], (QStringList{"3", "1898-01-01", "1899-01-01", "1900-01-01", "Pre-1900 years"}));
    // The year 632 is filled up to four digits. Just the first two fields of this row are
    // compared.
    EXPECT_EQ(rows.rows[3].mid(0, 2), (QStringList{"4", "0632-01-01"}));
    // A line break inside the long text must come through the read.
    EXPECT_TRUE(rows.rows[5][4].contains(u'\n'));
}
