// Renders the user guide (HTML) into the PDF the program's Help opens.
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

// Lays out the HTML named by the first argument as a rich text document and prints it to the PDF
// named by the second. Exit code 2 means a wrong argument count, 1 a source that could not be
// opened.
int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform while it is built; no
    // display is needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) return 2;
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) return 1;
    QTextDocument document;
    document.setHtml(QString::fromUtf8(source.readAll()));
    QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
    writer.setTitle(QStringLiteral("Zentrova User Guide"));
    writer.setCreator(QStringLiteral("Zentrova"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                     QPageLayout::Millimeter));
    document.print(&writer);
    return 0;
}
