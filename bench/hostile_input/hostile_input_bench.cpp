// Times the program's answers to hostile input, each in a process of its
// own so that its peak memory is its own: the query guard on long texts,
// a query saved in a template and read back, huge and wide CSV files shown
// in the record list, files that are no table, picture files past the limits, and a message naming
// a column of a megabyte.
//
//   bench_hostile_input                      every case, one line each
//   bench_hostile_input [--prepare] CASE     one case (its files in
//                                            $ZV_BENCH_DIR, written first
//                                            by --prepare)
//
// Each line: the case, the time it took and the resident memory it added
// at its peak (VmHWM above the process before the case).
#include "import/CsvReader.h"
#include "import/QueryGuard.h"
#include "import/RecordListView.h"
#include "platform/picture/PictureReading.h"
#include "platform/widgets/ShownText.h"
#include "state/RecordListModel.h"
#include "state/TemplateLine.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QHeaderView>
#include <QImageWriter>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>

namespace {

// Reads the kernel's high-water mark of resident memory, which the status file gives in kB, hence
// the factor 1024. The mark never falls as memory is released, so a case's cost is the difference
// of two readings, and a case that stays under an earlier peak shows 0. Without the file or the
// entry the result is 0.
long long peakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long long kb = 0;
            status >> kb;
            return kb * 1024;
        }
        // Skips the rest of an entry of no interest, so that the next extraction starts at a key
        // and not at a value.
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// The files of the cases: written by one process, read by another.
QString folderPath(const QString& name) { return QString::fromLocal8Bit(qgetenv("ZV_BENCH_DIR")) + u'/' + name; }

// Creates or empties the file, lets the callback write into it and returns its path. The file is
// closed as the function returns, so a reader may open the path at once.
QString writeFile(const QString& name, const std::function<void(QFile&)>& fill) {
    const QString path = folderPath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    fill(file);
    return path;
}

// A CSV with one header line and one record, written in pieces.
QString csvFile(const QString& name, const QByteArray& header, qint64 fieldBytes) {
    return writeFile(name, [&](QFile& file) {
        file.write(header + "\nNorth,");
        const QByteArray block(1 << 20, 'v');
        // The last piece is cut to what is left: a field of 10 bytes is one write of 10, one of 1
        // GiB is 1024 full blocks, and the whole field is never held in memory.
        for (qint64 left = fieldBytes; left > 0; left -= block.size()) file.write(block.left(qMin<qint64>(left, block.size())));
        file.write("\n");
    });
}

// For 3 columns the file holds "c0,c1,c2" and "r,1,1". The count is part of the file name, by
// which the run step finds it again.
QString wideCsv(int columns) {
    return writeFile(QStringLiteral("wide%1.csv").arg(columns), [&](QFile& file) {
        QByteArray header = "c0", row = "r";
        for (int c = 1; c < columns; ++c) {
            header += ",c" + QByteArray::number(c);
            row += ",1";
        }
        file.write(header + "\n" + row + "\n");
    });
}

// The CSV read into the record list of a shown view, painted once.
void showCsv(const QString& path) {
    import::CsvReadResult read = import::ReadCsvFile(path, QStringLiteral(","));
    // A refusal is a valid outcome here: the status is printed and the case is still timed and
    // measured.
    if (read.status != import::CsvReadStatus::Ok) {
        std::printf("  (refused: status %d)\n", int(read.status));
        return;
    }
    state::RecordListModel model;
    import::RecordListView view(model);
    view.resize(900, 500);
    view.show();
    // The table is moved so that the model can take it over without a second copy adding to the
    // peak. After this line read.table must not be used.
    model.Assign(std::move(read.table));
    view.resizeColumnToContents(1);
    // Grabbing renders the view into a pixmap right away, so the painting falls within the
    // measured time without an event loop.
    view.grab();
}

// A progressive JPEG of a 1024 x 768 gradient with its last scan (a
// small refinement scan) repeated.
QString scanBomb(int repeats) {
    QImage picture(1024, 768, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 1024, 768);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(picture.rect(), gradient);
    painter.end();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // Progressive writing spreads the picture over several scans, which gives a short last one to
    // repeat.
    writer.setProgressiveScanWrite(true);
    writer.write(picture);
    const QByteArray jpeg = buffer.data();
    // FF DA opens a scan and FF D9 ends the picture. Compressed data follows an FF byte with 00,
    // so neither search can hit inside it, and the bytes from last up to end are exactly the final
    // scan.
    const qsizetype last = jpeg.lastIndexOf(QByteArray("\xFF\xDA", 2));
    const qsizetype end = jpeg.lastIndexOf(QByteArray("\xFF\xD9", 2));
    return writeFile(QStringLiteral("bomb%1.jpg").arg(repeats), [&](QFile& file) {
        // Everything before the end marker goes out once, then the extra copies of the scan, then
        // the marker, so the picture holds its own scans plus the given number of repeats.
        file.write(jpeg.left(end));
        for (int i = 0; i < repeats; ++i) file.write(jpeg.mid(last, end - last));
        file.write(jpeg.mid(end));
        std::printf("  (a JPEG of %lld KB)\n", (long long)(file.size() / 1024));
    });
}

void readPicture(const QString& path) {
    const platform::PictureRead read = platform::ReadPictureFile(path);
    std::printf("  (%s)\n", read.image.isNull() ? qPrintable(QStringLiteral("refused: ") + platform::PictureLimitText(read))
                                                : qPrintable(QStringLiteral("%1 x %2").arg(read.image.width()).arg(read.image.height())));
}

// One measured case. Steps in separate processes can share only files; where filesWritten is false
// both run in one process and pass their text through the variable query.
struct Case {
    std::function<void()> prepare;  // not timed; writes the case's files, or makes its text
    std::function<void()> run;
    bool filesWritten = true;  // prepared in a process of its own (else in the one that runs)
};

// Set by a prepare step and read by the run step after it. Each process handles one case, so it
// starts empty, which the loops that append up to a size rely on.
QString query;

std::map<std::string, Case> cases() {
    std::map<std::string, Case> all;
    all["guard-brackets-1MB"] = {[] { query = QStringLiteral("select ") + QString(1 << 20, u'['); },
                                 [] { import::QueryRefusal(query); }, false};
    // Grows "(0, 1, 2, ..." until the text has at least 10 * 2^20 characters, then closes the
    // list.
    all["guard-in-list-10MB"] = {[] {
                                     query = QStringLiteral("select * from sales where units in (0");
                                     for (int i = 1; query.size() < (10 << 20); ++i) query += QStringLiteral(", %1").arg(i);
                                     query += u')';
                                 },
                                 [] { import::QueryRefusal(query); }, false};
    all["template-query-10MB"] = {[] {
                                      while (query.size() < (10 << 20)) query += QStringLiteral("select 'North\nEast' -- \\n\r\n");
                                  },
                                  [] {
                                      const QString line = state::TemplateLine(QStringLiteral("SQL"), query);
                                      // Compares lengths only: the text read back must be four
                                      // characters longer than the query, or the process aborts
                                      // before its result line is printed. The repeated piece
                                      // mixes a bare line feed, a backslash followed by n, and a
                                      // carriage return with line feed.
                                      if (state::TemplateLineAsRead(line).size() != query.size() + 4) std::abort();
                                  },
                                  false};
    all["csv-field-1GB"] = {[] { csvFile(QStringLiteral("field.csv"), "Region,Value", qint64(1) << 30); },
                            [] { showCsv(folderPath(QStringLiteral("field.csv"))); }};
    // Files that are no table: refused holding no more than their own size.
    all["csv-nul-bytes-1GB"] = {[] { writeFile(QStringLiteral("nul.csv"), [](QFile& file) { file.resize(qint64(1) << 30); }); },
                                [] { showCsv(folderPath(QStringLiteral("nul.csv"))); }};
    // A single line of 256 MiB of E9 bytes. In UTF-8 that byte must be followed by two
    // continuation bytes, so the line is not valid UTF-8.
    all["csv-cp1252-line-256MB"] = {[] {
                                        writeFile(QStringLiteral("cp1252.csv"), [](QFile& file) {
                                            const QByteArray block(1 << 20, '\xE9');
                                            for (int i = 0; i < 256; ++i) file.write(block);
                                            file.write("\n1,2\n");
                                        });
                                    },
                                    [] { showCsv(folderPath(QStringLiteral("cp1252.csv"))); }};
    all["csv-header-100MB"] = {[] { csvFile(QStringLiteral("header.csv"), "Region," + QByteArray(100 << 20, 'n'), 10); },
                               [] { showCsv(folderPath(QStringLiteral("header.csv"))); }};
    // The count is captured by value because both steps run after this loop has ended.
    for (const int columns : {100000, 400000, 5000000})
        all["csv-" + std::to_string(columns) + "-columns"] = {[columns] { wideCsv(columns); }, [columns] {
                                                                  showCsv(folderPath(QStringLiteral("wide%1.csv").arg(columns)));
                                                              }};
    for (const int repeats : {1000, 20000})
        all["jpeg-" + std::to_string(repeats) + "-repeated-scans"] = {
            [repeats] { scanBomb(repeats); }, [repeats] { readPicture(folderPath(QStringLiteral("bomb%1.jpg").arg(repeats))); }};
    // The unpacked picture takes 12000 * 9000 * 4 bytes, 432 MB, in the preparing process, so
    // making it does not raise the measured peak.
    all["jpeg-12000x9000"] = {[] {
                                  QImage large(12000, 9000, QImage::Format_RGB32);
                                  large.fill(qRgb(40, 90, 160));
                                  large.save(folderPath(QStringLiteral("large.jpg")), "JPEG", 80);
                              },
                              [] { readPicture(folderPath(QStringLiteral("large.jpg"))); }};
    // An ordinary open for reading blocks until a writer appears, and no process here writes to
    // this pipe.
    all["fifo-picture"] = {[] { ::mkfifo(QFile::encodeName(folderPath(QStringLiteral("fifo.jpg"))).constData(), 0600); },
                           [] { readPicture(folderPath(QStringLiteral("fifo.jpg"))); }};
    all["message-1MB-column-name"] = {[] { query = QString(1 << 20, u'x'); },
                                      [] {
                                          QMessageBox box(QMessageBox::Critical, QStringLiteral("Import Error"),
                                                          QStringLiteral("Column \"%1\" (Item) is not in the Data, "
                                                                         "Can't Import")
                                                              .arg(platform::ShownText(query)));
                                          // Shown without exec(), which would wait for an answer;
                                          // processing the events once lets the box be laid out
                                          // and painted.
                                          box.show();
                                          QApplication::processEvents();
                                      },
                                      false};
    return all;
}

}  // namespace

// Without arguments the program starts itself again for each step of each case; with a case name
// it is that child and carries out one step.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::map<std::string, Case> all = cases();
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (!arguments.isEmpty()) {
        const bool prepareOnly = arguments.front() == QLatin1String("--prepare");
        const std::string name = arguments.back().toStdString();
        const auto found = all.find(name);
        if (found == all.end()) {
            std::fprintf(stderr, "no case %s\n", name.c_str());
            return 2;
        }
        const Case& c = found->second;
        // Text cases are prepared here, in the measuring process. A case with files expects them
        // in the folder already, from an earlier --prepare.
        if (prepareOnly || !c.filesWritten) c.prepare();
        if (prepareOnly) return 0;
        // Read after the preparation, so the application's start and the prepared text are not
        // counted as added memory.
        const long long before = peakResidentBytes();
        const auto start = std::chrono::steady_clock::now();
        c.run();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-30s %10.1f ms %10.1f MB peak added\n", name.c_str(), ms,
                    double(peakResidentBytes() - before) / (1 << 20));
        return 0;
    }
    QTemporaryDir dir;
    // The children inherit this variable and so share the folder, which is deleted with its files
    // when dir goes out of scope.
    qputenv("ZV_BENCH_DIR", QFile::encodeName(dir.path()));
    for (const auto& entry : all) {
        const QString name = QString::fromStdString(entry.first);
        for (const bool prepare : {true, false}) {
            if (prepare && !entry.second.filesWritten) continue;
            QProcess one;
            one.setProcessChannelMode(QProcess::ForwardedChannels);
            one.start(QCoreApplication::applicationFilePath(),
                      prepare ? QStringList{QStringLiteral("--prepare"), name} : QStringList{name});
            // Waits without a time limit, so the files are complete before the run step starts and
            // no two cases compete for memory or processor.
            one.waitForFinished(-1);
        }
    }
    return 0;
}
