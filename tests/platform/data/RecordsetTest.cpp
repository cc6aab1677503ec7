/*
 * Runs Connection and Recordset together, mostly against a real Access file. A connection text
 * picks the backend, the open connection runs the query, and the records are then walked through a
 * field list. The connection must be open before a recordset or schema is asked for, but may be
 * closed once the records are held.
 */
#include "platform/data/Connection.h"
#include "platform/data/DataErrors.h"
#include "platform/data/ProviderTexts.h"
#include "platform/data/DataTestSupport.h"
#include "support/ProgramSandbox.h"

#include <gtest/gtest.h>

using namespace platform::data;
using data_test::FailureOf;

namespace {

QString Jet3File() { return testing_support::TestData(QStringLiteral("jackcess_testV1997.mdb")); }

}  // namespace

TEST(Recordset, WalksAStaticSnapshotThatOutlivesItsConnection) {
    Connection connection;
    connection.Open(AccessConnectionText(Jet3File()));
    Recordset records;
    records.Open(QStringLiteral("select A, B from Table1 order by A"), connection, adOpenStatic, adLockOptimistic);
    // Closed before anything is read, so every value below has to come from what the recordset
    // holds itself.
    connection.Close();

    EXPECT_EQ(records.State(), adStateOpen);
    ASSERT_EQ(records.RecordCount(), 2);
    // Taken once and used throughout: the fields follow the current record, so the same list reads
    // the second record after MoveNext.
    const FieldList fields = records.Fields();
    ASSERT_EQ(fields.Count(), 2);
    EXPECT_EQ(fields[0].Name(), QStringLiteral("A"));
    records.MoveFirst();
    EXPECT_EQ(fields[QStringLiteral("a")].Value().ToText(), QStringLiteral("a"));
    records.MoveNext();
    EXPECT_EQ(fields.Item(1).Value().ToText(), QStringLiteral("hijklmnop"));
    // Stepping off the last record is allowed and sets Eof; only reading a value or moving on from
    // there fails, until MoveFirst returns to a record.
    records.MoveNext();
    EXPECT_TRUE(records.Eof());
    EXPECT_EQ(FailureOf([&] { fields[0].Value(); }), kErrNoCurrentRecord);
    EXPECT_EQ(FailureOf([&] { records.MoveNext(); }), kErrNoCurrentRecord);
    records.MoveFirst();
    EXPECT_FALSE(records.Eof());
    EXPECT_EQ(FailureOf([&] { fields[QStringLiteral("Nope")]; }), kErrItemNotFound);
    // With two columns the last index is 1, so 2 is the first one out of range and fails as an
    // unknown name does.
    EXPECT_EQ(FailureOf([&] { fields[2]; }), kErrItemNotFound);

    records.Close();
    records.Close();  // closing twice is harmless
    EXPECT_EQ(records.State(), adStateClosed);
    EXPECT_EQ(FailureOf([&] { records.RecordCount(); }), kErrObjectClosed);
}

TEST(Recordset, NeedsAnOpenConnection) {
    Connection connection;
    Recordset records;
    EXPECT_EQ(FailureOf([&] { records.Open(QStringLiteral("select 1"), connection); }), kErrConnectionUnusable);
    EXPECT_EQ(FailureOf([&] { connection.OpenSchema(adSchemaTables); }), kErrConnectionUnusable);
    connection.Close();  // closing a closed connection is harmless
}

TEST(Connection, OpensFromItsConnectionStringAndReopens) {
    Connection connection;
    // Open without arguments uses this stored text, the second time too, and the cursor location
    // set here survives the reopening.
    connection.SetConnectionString(AccessConnectionText(Jet3File()));
    connection.SetCursorLocation(adUseClient);
    connection.Open();
    EXPECT_EQ(connection.State(), adStateOpen);
    connection.Open();  // an open connection is closed first
    EXPECT_EQ(connection.State(), adStateOpen);
    EXPECT_EQ(connection.CursorLocation(), adUseClient);
    EXPECT_EQ(FailureOf([&] { connection.OpenSchema(4); }), kErrNotSupported);
}

TEST(Connection, PicksTheBackendByProvider) {
    // A missing provider fails like an unknown one, while an unclosed brace is reported as a bad
    // text. The Excel text names a DRIVER and no Provider, yet it finds its backend: the failure
    // is the general one for a file that cannot be opened.
    struct Case {
        QString text;
        long failure;
    } cases[] = {
        {QStringLiteral("Provider=Nobody.1;Data Source=x"), kErrProviderNotFound},
        {QStringLiteral("Data Source=x"), kErrProviderNotFound},
        {QStringLiteral("Provider={unclosed"), kErrBadConnectionText},
        {AccessConnectionText(QStringLiteral("/no/such/file.mdb")), kErrGeneralFailure},
        {ExcelConnectionText(QStringLiteral("/no/such/book.xls")), kErrGeneralFailure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        Connection connection;
        EXPECT_EQ(FailureOf([&] { connection.Open(c.text); }), c.failure);
        // A failed Open must not leave the connection half open, whichever stage refused it.
        EXPECT_EQ(connection.State(), adStateClosed);
    }
}
