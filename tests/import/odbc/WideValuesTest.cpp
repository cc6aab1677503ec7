// Wide rows and long values from the real server: what the process holds
// while a result passes the memory budget, and what it gives back after.
#include "PostgresStandIn.h"
#include "platform/data/Connection.h"
#include "platform/data/DataErrors.h"
#include "platform/data/DataTestSupport.h"
#include "platform/data/MemoryBudget.h"
#include "platform/data/Recordset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>

using namespace platform::data;
using namespace odbc_test;
using data_test::FailureFrom;

namespace {

constexpr qint64 kMegabyte = qint64(1) << 20;
// The case a child run of a measuring test measures (see below): the
// budget in megabytes, a bar, the query.
const char* const kChildCase = "ZV_WIDE_VALUES_CHILD";

// A figure of /proc/self/status ("VmRSS", "VmHWM"), in bytes; -1 when missing.
qint64 StatusBytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const QRegularExpression line(QStringLiteral("^%1:\\s*(\\d+) kB$").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    const auto match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() * 1024 : -1;
}

// Sets the process's peak resident memory back to what it holds now, where
// the kernel allows it (a child started for the measurement has held
// little more before the query anyway).
bool ResetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// The child's side: runs the query under the budget and prints how it
// failed, how far its resident memory rose above what it held just before
// the query, and what it still held above that after it and a small query
// on the same connection.
void MeasureQuery(const QString& childCase) {
    const qint64 budget = childCase.section(u'|', 0, 0).toLongLong() * kMegabyte;
    const QString query = childCase.section(u'|', 1);
    Connection connection;
    connection.Open(StandInConnectionText());
    SetMemoryBudget(budget);
    const qint64 before = StatusBytes("VmRSS");
    const bool reset = ResetPeak();
    const auto failure = FailureFrom([&] {
        Recordset records;
        records.Open(query, connection);
    });
    const qint64 peak = StatusBytes("VmHWM");
    SetMemoryBudget(0);
    const QString next = FirstValue(connection, QStringLiteral("select 1"));
    const qint64 after = StatusBytes("VmRSS");
    std::printf("\nmeasured failure=%ld reset=%d rise=%lld kept=%lld next=%s message=%s\n", failure.Number(),
                int(reset), static_cast<long long>(peak - before), static_cast<long long>(after - before),
                next.toStdString().c_str(), failure.Description().toStdString().c_str());
    std::fflush(stdout);
}

struct ChildReport {
    long failure = 0;
    qint64 rise = -1;
    qint64 kept = -1;
    QString next;
    QString message;
    QByteArray output;
};

// Runs this test again in a process of its own for one case, so that the
// peak it reads is the query's alone. Under the address sanitizer its
// quarantine of freed memory (256 MB unless told) would count as held.
ChildReport RunChild(int budgetMegabytes, const QString& query) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildCase), QStringLiteral("%1|%2").arg(budgetMegabytes).arg(query));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":quarantine_size_mb=0"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(QLatin1String(test->test_suite_name()),
                                                           QLatin1String(test->name()))});
    ChildReport report;
    if (!child.waitForFinished(300'000)) {
        child.kill();
        child.waitForFinished();
    }
    report.output = child.readAll();
    const auto match =
        QRegularExpression(QStringLiteral("measured failure=(-?\\d+) reset=\\d rise=(-?\\d+) kept=(-?\\d+) "
                                          "next=([^ ]*) message=([^\\n]*)"))
            .match(QString::fromUtf8(report.output));
    if (match.hasMatch()) {
        report.failure = match.captured(1).toLong();
        report.rise = match.captured(2).toLongLong();
        report.kept = match.captured(3).toLongLong();
        report.next = match.captured(4);
        report.message = match.captured(5);
    }
    return report;
}

// A measuring test's child measures its case and ends the test there.
#define ZV_MEASURE_IN_CHILD()                                                   \
    if (const QByteArray childCase = qgetenv(kChildCase); !childCase.isEmpty()) { \
        MeasureQuery(QString::fromUtf8(childCase));                             \
        return;                                                                 \
    }

const QString kOverBudget = QStringLiteral("The data takes more than the 256 MB of memory set aside for it.");

}  // namespace

using WideValues = StandInTest;

TEST_F(WideValues, RowsOfAMegabyteStopAtTheBudgetHoldingUnderTwiceIt) {
    ZV_MEASURE_IN_CHILD();
    // The driver fetched a thousand rows a block whatever their width, and
    // each block was held twice over while it came in, before the first of
    // its rows was counted: a thousand rows of a megabyte took the process
    // past 1.2 GB under a 256 MB budget. Now each row is counted as it comes.
    for (const int rows : {1000, 300}) {
        SCOPED_TRACE(testing::Message() << rows << " rows");
        const ChildReport report = RunChild(
            256, QStringLiteral("select n, repeat('x', 1048576) as wide from generate_series(1, %1) as n").arg(rows));
        ASSERT_GE(report.rise, 0) << report.output.toStdString();
        EXPECT_EQ(report.failure, platform::kErrOutOfMemory);
        EXPECT_EQ(report.message, kOverBudget);
        EXPECT_LT(report.rise, 2 * 256 * kMegabyte) << report.rise / kMegabyte << " MB";
    }
}

TEST_F(WideValues, RowsThatWidenAfterManyNarrowOnesStopAtTheBudget) {
    ZV_MEASURE_IN_CHILD();
    // Blocks of rows were sized by the rows read so far: after 1,100 rows
    // of one character a block held a thousand rows, and rows of 50 MB
    // then came a whole block at a time before the first was counted
    // (1,376 MB for 20 of them, 3,381 MB for 60, under a 256 MB budget).
    // Now every row is counted before it is kept, so the peak stays near
    // the budget whatever follows, and the memory comes back.
    qint64 peaks[2] = {};
    int round = 0;
    for (const int wide : {20, 60}) {
        SCOPED_TRACE(testing::Message() << wide << " wide rows");
        const ChildReport report = RunChild(
            256, QStringLiteral("select n, case when n > 1100 then repeat('y', 50 * 1048576) else 'x' end as v "
                                "from generate_series(1, %1) as n")
                     .arg(1100 + wide));
        ASSERT_GE(report.rise, 0) << report.output.toStdString();
        EXPECT_EQ(report.failure, platform::kErrOutOfMemory);
        EXPECT_EQ(report.message, kOverBudget);
        EXPECT_LT(report.rise, 1024 * kMegabyte) << report.rise / kMegabyte << " MB";
        EXPECT_LT(report.kept, 64 * kMegabyte) << report.kept / kMegabyte << " MB";
        EXPECT_EQ(report.next, QStringLiteral("1"));
        peaks[round++] = report.rise;
        std::printf("peak %lld MB with %d wide rows\n", static_cast<long long>(report.rise / kMegabyte), wide);
    }
    // Three times the wide rows: the same peak, give or take a row's room.
    EXPECT_LT(peaks[1], peaks[0] + 64 * kMegabyte) << peaks[1] / kMegabyte << " MB against " << peaks[0] / kMegabyte;
}

TEST_F(WideValues, HowTheTextIsWrittenDoesNotLoosenTheBound) {
    ZV_MEASURE_IN_CHILD();
    // The driver fetched in blocks only a text whose first word it took
    // for SELECT or WITH, and not one holding "for" or "into": a comment
    // before the text, or "substring(... for ...)", had it take the whole
    // result before the first row was counted (2 GB and 1.3 GB here).
    const QString wide = QStringLiteral("repeat('x', 1048576) as v from generate_series(1, 1000)");
    const ChildReport plain = RunChild(256, QStringLiteral("select ") + wide);
    ASSERT_GE(plain.rise, 0) << plain.output.toStdString();
    EXPECT_EQ(plain.message, kOverBudget);
    for (const QString& text : {QStringLiteral("/**/select ") + wide,
                                QStringLiteral("select substring(repeat('x', 1048576) for 1048576) as v "
                                               "from generate_series(1, 1000)"),
                                QStringLiteral("-- the rows\n(select ") + wide + QStringLiteral(")")}) {
        SCOPED_TRACE(text.toStdString());
        const ChildReport report = RunChild(256, text);
        ASSERT_GE(report.rise, 0) << report.output.toStdString();
        EXPECT_EQ(report.failure, platform::kErrOutOfMemory);
        EXPECT_EQ(report.message, kOverBudget);
        EXPECT_LT(report.rise, plain.rise + 100 * kMegabyte)
            << report.rise / kMegabyte << " MB against " << plain.rise / kMegabyte << " MB";
    }
}

TEST_F(WideValues, AValuePastTheBudgetGivesItsMemoryBack) {
    ZV_MEASURE_IN_CHILD();
    // The driver's buffers grew to the widest row it took in and kept that
    // size while the session lived: after a refused 300 MB value the next
    // small queries held over 300 MB. A refusal now ends the session, and
    // the next query opens another.
    for (const char* value : {"repeat('x', 300 * 1048576)", "convert_to(repeat('x', 150 * 1048576), 'UTF8')"}) {
        SCOPED_TRACE(value);
        const ChildReport report = RunChild(256, QStringLiteral("select %1 as v").arg(QLatin1String(value)));
        ASSERT_GE(report.rise, 0) << report.output.toStdString();
        EXPECT_EQ(report.failure, platform::kErrOutOfMemory);
        EXPECT_EQ(report.message, kOverBudget);
        EXPECT_EQ(report.next, QStringLiteral("1"));
        EXPECT_LT(report.kept, 64 * kMegabyte) << report.kept / kMegabyte << " MB";
        std::printf("peak %lld MB for %s\n", static_cast<long long>(report.rise / kMegabyte), value);
    }
}

TEST_F(WideValues, ALongValueIsReadWhole) {
    // Read in pieces of 4,096 characters, 500 MB took a minute and a half.
    // A value now comes whole in its row.
    constexpr qint64 kCharacters = 64 * kMegabyte;
    Connection connection;
    connection.Open(StandInConnectionText());
    QElapsedTimer timer;
    timer.start();
    Recordset records;
    records.Open(QStringLiteral("select repeat('0123456789abcdef', %1) || 'end' as long").arg(kCharacters / 16),
                 connection);
    const qint64 elapsed = timer.elapsed();
    const QString value = records.Fields()[0].Value().ToText();
    ASSERT_EQ(value.size(), kCharacters + 3);
    EXPECT_TRUE(value.startsWith(QStringLiteral("0123456789abcdef0123")));
    EXPECT_TRUE(value.endsWith(QStringLiteral("cdef0123456789abcdefend")));
    EXPECT_EQ(value.mid(kCharacters / 2, 16), QStringLiteral("0123456789abcdef"));
    // Generous for a loaded machine and the sanitizers: most of the time is
    // the server's making the value.
    EXPECT_LT(elapsed, 90'000) << elapsed << " ms";
}
