/*
 * Reads Access files end to end: a path and an optional password become a connection text, a
 * connection opens it, and a recordset or the Query helper runs SQL on it and gives the values as
 * text. Failures are compared by number, with 0 for success and separate numbers for a wrong
 * password, a refused query, an unreadable file and too much memory. Tests that need a damaged or
 * altered file write a copy into a temporary folder. The memory budget and the child process
 * timeout outlast a single test, so the tests that set them put them back to 0.
 */
#include "platform/data/ChildProcess.h"
#include "platform/data/DataTestSupport.h"
#include "platform/data/MemoryBudget.h"
#include "platform/data/ProviderTexts.h"
#include "support/ProgramSandbox.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <random>

using namespace platform::data;
using data_test::FailureOf;
using data_test::Query;
using testing_support::TestData;

namespace {

QString Mdb(const char* name) { return TestData(QString::fromLatin1(name)); }

// The tables schema list as (name, type) texts.
std::vector<QStringList> Schema(const QString& connectionText) {
    // Both objects live only inside this function, so the values are turned into texts before it
    // returns.
    Connection connection;
    connection.Open(connectionText);
    Recordset list = connection.OpenSchema(adSchemaTables);
    std::vector<QStringList> rows;
    for (list.MoveFirst(); !list.Eof(); list.MoveNext())
        rows.push_back({list.Fields()[QStringLiteral("TABLE_NAME")].Value().ToText(),
                        list.Fields()[QStringLiteral("TABLE_TYPE")].Value().ToText()});
    return rows;
}

// Keeps the order of the schema list and takes only the exact type "TABLE"; "SYSTEM TABLE" is a
// different text and drops out.
QStringList UserTables(const QString& connectionText) {
    QStringList names;
    for (const QStringList& row : Schema(connectionText))
        if (row[1] == QStringLiteral("TABLE")) names << row[0];
    return names;
}

// Hashes the whole content, so a single changed byte shows. The open is checked with EXPECT
// because gtest's ASSERT cannot be used in a function that returns a value.
QByteArray Sha(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

}  // namespace

TEST(AccessTables, ListEveryTableWithItsType) {
    EXPECT_EQ(UserTables(AccessConnectionText(Mdb("jackcess_testV1997.mdb"))),
              (QStringList{"Table1", "Table2", "Table3", "Table4"}));
    EXPECT_EQ(UserTables(AccessConnectionText(Mdb("meza_test.mdb"))), QStringList{"merchant_taylors"});
    // System tables are in the list too (the program filters them by name).
    const auto schema = Schema(AccessConnectionText(Mdb("meza_test.mdb")));
    EXPECT_EQ(schema.front(), (QStringList{"MSysAccessObjects", "SYSTEM TABLE"}));
    // A file with only system tables still gives a list that is not empty.
    const auto systemOnly = Schema(AccessConnectionText(Mdb("ucanaccess_password.mdb"), QStringLiteral("ucanaccess")));
    // Together the two checks tell a file without user tables from one that could not be listed:
    // the full list has entries, the filtered one has none.
    EXPECT_FALSE(systemOnly.empty());
    EXPECT_TRUE(UserTables(AccessConnectionText(Mdb("ucanaccess_password.mdb"), QStringLiteral("ucanaccess"))).isEmpty());
}

TEST(AccessPassword, IsCheckedAgainstTheFileHeader) {
    struct Case {
        const char* file;
        // No value means the connection text is built without a password; an empty string is
        // passed on as a password. The two take different calls below.
        std::optional<QString> password;
        // The number the open must end with, 0 when the file opens.
        long failure;
    } cases[] = {
        {"mdb-reader_V2000_with-password.mdb", std::nullopt, kErrAuthentication},
        {"mdb-reader_V2000_with-password.mdb", QStringLiteral("Password"), kErrAuthentication},
        {"mdb-reader_V2000_with-password.mdb", QStringLiteral("password"), 0},
        {"JetToObjects_password-database.mdb", QString(), kErrAuthentication},
        {"JetToObjects_password-database.mdb", QStringLiteral("abcd1234"), 0},
        {"ucanaccess_password.mdb", QStringLiteral("ucanaccess "), kErrAuthentication},
        {"ucanaccess_password.mdb", QStringLiteral("ucanaccess"), 0},
        {"jackcess_testV1997.mdb", std::nullopt, 0},
        {"jackcess_testV1997.mdb", QStringLiteral("anything"), 0},  // no password: any opens it
        {"meza_test.mdb", QStringLiteral("x;y"), 0},
    };
    // The cases show that a password must match in case and down to a trailing blank, and that a
    // file without one opens whatever is given. The password with a semicolon also checks that
    // this separator does not break the connection text.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " / " + c.password.value_or(QStringLiteral("(none)")).toStdString());
        const QString text = c.password ? AccessConnectionText(Mdb(c.file), *c.password) : AccessConnectionText(Mdb(c.file));
        Connection connection;
        EXPECT_EQ(FailureOf([&] { connection.Open(text); }), c.failure);
    }
    // Opening is not enough: the rows must be readable with the password too. The sort by ID makes
    // index 2 the row with ID 3.
    const auto rows = Query(AccessConnectionText(Mdb("mdb-reader_V2000_with-password.mdb"), QStringLiteral("password")),
                            QStringLiteral("select * from Table1 order by ID"));
    ASSERT_EQ(rows.rows.size(), 3u);
    EXPECT_EQ(rows.rows[2], (QStringList{"3", "Three"}));
}

TEST(AccessPassword, Jet3HeaderKeepsItWithoutTheDateMask) {
    // No public Jet 3 file has a password: give a copy of one the stored
    // password "Kennwort" the way Jet 3 keeps it (RC4 over the header).
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("jet3-password.mdb"));
    // The test writes into the header, so it works on a copy and leaves the shared test file as it
    // is.
    ASSERT_TRUE(QFile::copy(Mdb("jackcess_testV1997.mdb"), path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray page = file.read(4096);
    // The keystream of the header cipher at the password's place is the
    // stored bytes of the unprotected file (zeros encrypted): XOR the new text in.
    const QByteArray password("Kennwort");
    // A stored byte k stands for an encrypted zero, so k ^ c is the encrypted form of the
    // character c. The eight characters change the bytes 0x42 to 0x49 and no others.
    for (int i = 0; i < password.size(); ++i) page[0x42 + i] = char(page[0x42 + i] ^ password[i]);
    // The read left the position behind the page; without going back, the changed page would land
    // there and the header would stay as it was.
    file.seek(0);
    file.write(page);
    // Closing writes out what is still buffered before the connection opens the same path.
    file.close();

    Connection connection;
    // Failing without a password shows that the changed header is seen, since the unchanged file
    // opens that way. The next attempt differs from the right one only in the case of its first
    // letter.
    EXPECT_EQ(FailureOf([&] { connection.Open(AccessConnectionText(path)); }), kErrAuthentication);
    EXPECT_EQ(FailureOf([&] { connection.Open(AccessConnectionText(path, QStringLiteral("kennwort"))); }),
              kErrAuthentication);
    EXPECT_EQ(FailureOf([&] { connection.Open(AccessConnectionText(path, QStringLiteral("Kennwort"))); }), 0);
}

TEST(AccessQuery, ReadsEveryColumnTypeAsAUserReadsIt) {
    const auto jet3 = Query(AccessConnectionText(Mdb("jackcess_testV1997.mdb")), QStringLiteral("select * from Table1"));
    // The names must come in the order of the table's columns, because the rows below are compared
    // by position.
    EXPECT_EQ(jet3.names, (QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "I"}));
    ASSERT_EQ(jet3.rows.size(), 2u);
    // A date without a time of day is given as the date alone, and a yes/no value as "True" or
    // "False".
    EXPECT_EQ(jet3.rows[0], (QStringList{"a", "b", "0", "0", "0", "0", "1981-12-12", "0", "False"}));
    EXPECT_EQ(jet3.rows[1],
              (QStringList{"abcdefg", "hijklmnop", "2", "222", "333333333", "444.555", "1974-09-21", "3.5", "True"}));

    // Texts compare and sort without regard to case, as in Jet.
    const auto anyCase = Query(AccessConnectionText(Mdb("jackcess_testV1997.mdb")),
                               QStringLiteral("select A from Table1 where A = 'ABCDEFG' or B like 'B'"));
    // Each half of the condition finds a different row: A = 'ABCDEFG' matches "abcdefg" in the
    // second, B like 'B' matches "b" in the first. A comparison that minded case would lose a row.
    EXPECT_EQ(anyCase.rows.size(), 2u);

    const auto jet4 = Query(AccessConnectionText(Mdb("ucanaccess_pivot.mdb")),
                            QStringLiteral("select c_cod, c_val, c_dt from t_pivot order by c_cod"));
    ASSERT_EQ(jet4.rows.size(), 4u);
    // Where there is a time of day it follows the date, down to the second, unlike the bare dates
    // of the Jet 3 table above.
    EXPECT_EQ(jet4.rows[0], (QStringList{"paperino", "4444", "2013-05-30 13:18:14"}));
    EXPECT_EQ(jet4.rows[3], (QStringList{"pluto", "443", "2013-01-30 13:18:14"}));

    const auto numeric = Query(AccessConnectionText(Mdb("jackcess_fixedNumericTestV2000.mdb")),
                               QStringLiteral("select * from test"));
    ASSERT_EQ(numeric.rows.size(), 1u);
    EXPECT_EQ(numeric.rows[0], (QStringList{"some data", "1", "0", "0", "4", "-1", "1"}));

    // An RC4-encoded Jet 3 file reads as any other.
    const auto encoded = Query(AccessConnectionText(Mdb("jackcess-encrypt_db97-enc.mdb")),
                               QStringLiteral("select * from Table1"));
    ASSERT_EQ(encoded.rows.size(), 2u);
    EXPECT_EQ(encoded.rows[1], (QStringList{"2", "world", "42"}));
}

TEST(AccessQuery, DatesBefore1900AndNullsKeepTheirMeaning) {
    const auto rows = Query(AccessConnectionText(Mdb("meza_test.mdb")),
                            QStringLiteral("select [Id No], Surname, [Date of order of Court], Freedom, Livery, Remarks "
                                           "from merchant_taylors"));
    ASSERT_EQ(rows.rows.size(), 20u);
    EXPECT_EQ(rows.names[0], QStringLiteral("Id No"));
    // The helper writes a null as "<null>", which keeps it apart from an empty text.
    EXPECT_EQ(rows.rows[0], (QStringList{"100925697", "Aaron", "1760-06-05", "1760-07-03", "<null>", "<null>"}));
    EXPECT_EQ(rows.rows[2][4], QStringLiteral("1699-03-22"));
    // Pre-1900 dates compare and sort as dates.
    const auto early = Query(AccessConnectionText(Mdb("meza_test.mdb")),
                             QStringLiteral("select Freedom from merchant_taylors where Freedom < '1650-01-01' "
                                            "order by Freedom"));
    ASSERT_FALSE(early.rows.empty());
    EXPECT_EQ(early.rows[0][0], QStringLiteral("1596-07-12"));
    // Texts of the form year-month-day sort as their dates do, so comparing the strings is enough.
    // The comparison is strict: two equal dates in the result would fail too.
    for (size_t i = 1; i < early.rows.size(); ++i) EXPECT_LT(early.rows[i - 1][0], early.rows[i][0]);
    // As the rows are in rising order, checking the last one against the limit covers them all.
    EXPECT_LT(early.rows.back()[0], QStringLiteral("1650-01-01"));
}

TEST(AccessQuery, EmptyTableGivesFieldsWithoutRecords) {
    Connection connection;
    connection.Open(AccessConnectionText(Mdb("JetToObjects_password-database.mdb"), QStringLiteral("abcd1234")));
    Recordset records;
    // A static cursor knows its number of records, whereas ADO gives -1 for a forward-only one;
    // the 0 below therefore means counted and empty.
    records.Open(QStringLiteral("select * from Products"), connection, adOpenStatic, adLockOptimistic);
    EXPECT_EQ(records.RecordCount(), 0);
    EXPECT_TRUE(records.Eof());
    // The fields come from the table's definition, so they are there although no record is.
    EXPECT_EQ(records.Fields().Count(), 6);
}

TEST(AccessQuery, RefusesWhatIsNotOneReadingQuery) {
    const QString path = Mdb("jackcess_testV1997.mdb");
    // Taken before the connection opens, so that the comparison at the end also covers what
    // opening and closing might write.
    const QByteArray before = Sha(path);
    Connection connection;
    connection.Open(AccessConnectionText(path));
    // Changing statements, a second statement after a semicolon, a misspelt keyword, an unknown
    // table and a text with no statement in it all end with the same number. One connection serves
    // them all, so a refusal must leave it usable.
    for (const char* query : {"insert into Table1 (A) values ('x')", "update Table1 set A = 'y'", "delete from Table1",
                              "create table t (x int)", "drop table Table1", "select * from Table1; select 1",
                              "select * form Table1", "select * from NoSuchTable", "", "  ;  "}) {
        SCOPED_TRACE(query);
        Recordset records;
        EXPECT_EQ(FailureOf([&] { records.Open(QString::fromLatin1(query), connection); }), kErrCommand);
    }
    // Nor does a query write any file of its own.
    QTemporaryDir dir;
    // The first two name files in a fresh folder, where any file they made would show in the check
    // after the loop. The third would switch off a read-only setting and must be refused as well.
    for (const QString& query : {QStringLiteral("attach database '%1' as other").arg(dir.filePath("attached.db")),
                                 QStringLiteral("vacuum into '%1'").arg(dir.filePath("copy.db")),
                                 QStringLiteral("pragma query_only = off")}) {
        SCOPED_TRACE(query.toStdString());
        Recordset records;
        EXPECT_EQ(FailureOf([&] { records.Open(query, connection); }), kErrCommand);
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    // Closed before hashing, so a write made on closing would be caught too.
    connection.Close();
    EXPECT_EQ(Sha(path), before);  // the file is never written
}

TEST(AccessQuery, RunsOnlyTheReadingFunctions) {
    Connection connection;
    connection.Open(AccessConnectionText(Mdb("jackcess_testV1997.mdb")));
    // These queries use text, sum, rounding, date and window functions and must open with 0, which
    // shows that the refusals further down do not come from a ban on functions as such.
    for (const char* query : {"select upper(A), lower(A), length(A), substr(A, 1, 2), trim(A) from Table1",
                              "select sum(E), avg(F), count(*), min(A), max(A), total(E) from Table1",
                              "select round(F, 1), abs(E), coalesce(A, 'x'), iif(E > 0, 1, 0) from Table1",
                              "select date('2020-01-31', '+1 day'), strftime('%Y', '2020-01-01')",
                              "select A, row_number() over (order by A) from Table1",
                              "select group_concat(A, ';') from Table1 where A like '%'"}) {
        SCOPED_TRACE(query);
        Recordset records;
        EXPECT_EQ(FailureOf([&] { records.Open(QString::fromLatin1(query), connection); }), 0);
    }
    // Functions that reveal the engine's memory, load code or fill memory.
    for (const char* query : {"select fts3_tokenizer('simple')", "select load_extension('/tmp/nothing.so')",
                              "select randomblob(1000000000)", "select zeroblob(1000000000)",
                              "select sqlite_compileoption_get(0)", "select printf('%.*c', 1000000000, 'x')"}) {
        SCOPED_TRACE(query);
        Recordset records;
        // The refusal has the same number as a malformed query, and a new recordset is used for
        // each attempt.
        EXPECT_EQ(FailureOf([&] { records.Open(QString::fromLatin1(query), connection); }), kErrCommand);
    }
}

TEST(AccessFile, UnreadableFilesFailAsGeneralFailures) {
    QTemporaryDir dir;
    // The file object goes out of scope on return, which closes the file, so its bytes are on disk
    // when the path is used.
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QFile source(Mdb("meza_test.mdb"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray whole = source.readAll();
    // The text line has 22 bytes, and 300 of them make 6600, more than the 4096 of the header-only
    // file: it must be turned down for its content, not for being short.
    const QString cases[] = {
        write(QStringLiteral("empty.mdb"), QByteArray()),
        write(QStringLiteral("text.mdb"), QByteArray("not a database at all\n").repeated(300)),
        TestData(QStringLiteral("poi_46670_ref_airline.xls")),
        dir.path(),  // a folder
        write(QStringLiteral("header-only.mdb"), whole.left(4096)),
    };
    // All of these must fail in the open itself, before any query, and with another number than a
    // wrong password gives.
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        Connection connection;
        EXPECT_EQ(FailureOf([&] { connection.Open(AccessConnectionText(path)); }), kErrGeneralFailure);
    }
}

TEST(AccessFile, CutShortFileNeverCrashes) {
    QTemporaryDir dir;
    QFile source(Mdb("meza_test.mdb"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray whole = source.readAll();
    // The cuts run from the first 8192 bytes, over half the file, to all but the last 4096, so the
    // loss falls on different parts of the content.
    for (const qsizetype size : {qsizetype(8192), whole.size() / 2, whole.size() - 4096}) {
        SCOPED_TRACE(size);
        const QString path = dir.filePath(QStringLiteral("cut%1.mdb").arg(size));
        QFile cut(path);
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(whole.left(size));
        cut.close();
        // Either a clear failure or whatever rows are there; never a crash.
        const long failure = FailureOf([&] { Query(AccessConnectionText(path), QStringLiteral("select * from merchant_taylors")); });
        // A refused query is allowed besides a general failure, because the table may be missing
        // from what is left, and an unknown table gives that number.
        EXPECT_TRUE(failure == 0 || failure == kErrGeneralFailure || failure == kErrCommand) << failure;
    }
}

TEST(AccessFile, ReaderRoundInCirclesStopsWithinSecondsOfTheFilesSize) {
    // One byte sends the file reader round in circles for ever: the child
    // is stopped after the time a file of this size may take (seconds).
    QFile source(Mdb("jackcess_testV1997.mdb"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray bytes = source.readAll();
    // The offset fits this one test file byte for byte; with another file in its place the same
    // change need not make the reader loop.
    bytes[98373] = char(0x24);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("looping.mdb"));
    QFile looping(path);
    ASSERT_TRUE(looping.open(QIODevice::WriteOnly));
    looping.write(bytes);
    looping.close();
    // No timeout is set in this test, so the limit that follows from the file size has to end the
    // read, and that must come back as a failure, not as an empty result.
    EXPECT_EQ(FailureOf([&] { Query(AccessConnectionText(path), QStringLiteral("select * from Table1")); }),
              kErrGeneralFailure);
}

TEST(AccessFile, ReadPastTheMemoryBudgetStops) {
    // Two rows to the sixteenth power, four values each: more than 3 MB
    // kept, values and their positions, well past a 2 MB budget.
    platform::data::SetMemoryBudget(2 << 20);
    QStringList tables;
    // The letters a to p give sixteen aliases of the same two-row table. Joined without a
    // condition they make 65536 rows, and with four values each 262144 values.
    for (char t = 'a'; t <= 'p'; ++t) tables << QStringLiteral("Table1 ") + QLatin1Char(t);
    const auto failure = data_test::FailureFrom([&] {
        Query(AccessConnectionText(Mdb("jackcess_testV1997.mdb")),
              QStringLiteral("select a.A, b.A, c.E, d.F from ") + tables.join(QStringLiteral(", ")));
    });
    // Put back before the results are checked, so the small budget does not carry over into later
    // tests.
    platform::data::SetMemoryBudget(0);
    EXPECT_EQ(failure.Number(), platform::kErrOutOfMemory);
    EXPECT_TRUE(failure.Description().contains(QStringLiteral("memory"))) << failure.Description().toStdString();
}

TEST(AccessFile, ScrambledFileNeverHangsOrCrashes) {
    // One byte that sends the file reader round in circles for ever, then a
    // few copies with bytes scrambled at random: a clear failure or
    // whatever rows are there, and the program goes on.
    platform::data::SetChildProcessTimeout(3000);
    QTemporaryDir dir;
    QFile source(Mdb("jackcess_testV1997.mdb"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray whole = source.readAll();
    // The fixed seed gives the same sequence in each run, so a round that fails can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        QByteArray bytes = whole;
        // Round 0 makes the known looping change; the others change 1 to 8 bytes, starting from
        // the whole file each time. A place can be drawn twice or get the value it already had, so
        // fewer bytes may really differ.
        if (round == 0)
            bytes[98373] = char(0x24);
        else
            for (int flips = int(random() % 8) + 1; flips > 0; --flips)
                bytes[qsizetype(random() % bytes.size())] = char(random());
        const QString path = dir.filePath(QStringLiteral("scrambled%1.mdb").arg(round));
        QFile scrambled(path);
        ASSERT_TRUE(scrambled.open(QIODevice::WriteOnly));
        scrambled.write(bytes);
        scrambled.close();
        // One number stands for all four tables: it is 0 only if each of them could be read.
        const long failure = FailureOf([&] {
            for (const char* table : {"Table1", "Table2", "Table3", "Table4"})
                Query(AccessConnectionText(path), QStringLiteral("select * from %1").arg(QString::fromLatin1(table)));
        });
        if (round == 0) {
            // Only this round has a certain outcome; what random bytes do depends on where they
            // fall, so the other rounds just have to end in one of the three known ways.
            EXPECT_EQ(failure, kErrGeneralFailure);
        }
        EXPECT_TRUE(failure == 0 || failure == kErrGeneralFailure || failure == kErrCommand) << failure;
    }
    platform::data::SetChildProcessTimeout(0);
}
