/*
 * Drives the running program for the designer's tests the way a user would, through its forms.
 * SetUp starts the program inside the sandbox; Plot then fills the column chooser and runs it, and
 * the designer it returns is what the other helpers act on. The store helpers read the settings
 * pairs back, while ReplayStyling writes pairs and applies them to the designer, so a test plots
 * first and replays afterwards.
 */
#include "DesignerFixture.h"

#include "graph/TemplateSteps.h"
#include "import/frmImportShow.h"
#include "platform/forms/FormRegistry.h"
#include "platform/picture/PictureBox.h"
#include "shell/Entry.h"
#include "state/ImportedTable.h"
#include "state/Settings.h"
#include "state/StepHost.h"

#include <QDir>
#include <QFile>

using platform::Load;

void DesignerFixture::SetUp() {
    ProgramSandbox::SetUp();
    shell::StartProgram(QString());
    main().resize(1280, 880);
}

// The forms are looked up on each call instead of being kept, because a test may unload the
// designer and plot again, which would leave a stored reference dangling.
shell::MDImain& DesignerFixture::main() { return Load<shell::MDImain>(false); }
graph::frmAcceptData& DesignerFixture::chooser() { return Load<graph::frmAcceptData>(false); }
graph::frmGraph& DesignerFixture::designer() { return Load<graph::frmGraph>(false); }
platform::chart::ChartModel& DesignerFixture::chart() { return designer().MSChart1->Chart(); }

graph::frmGraph& DesignerFixture::Plot(const state::RecordTable& table, const QString& item,
                                       const QStringList& values, platform::VbOptionButton* type) {
    state::Host().ShowImportedTable(table);
    graph::frmAcceptData& c = chooser();
    // Both lists are emptied first so that a second Plot in the same test doesn't add its columns
    // to the previous choice.
    c.lstItemLabel->Clear();
    c.lstValues->Clear();
    c.lstItemLabel->AddItem(item);
    for (const QString& v : values) c.lstValues->AddItem(v);
    (type ? type : c.opt2dBar)->SetValue(true);
    c.Plot();
    return designer();
}

graph::frmGraph& DesignerFixture::PlotSales(platform::VbOptionButton* type) {
    return Plot(MakeRecords({"Year", "North", "South", "East"}, {{"2001", "12", "30", "7"},
                                                                 {"2002", "18", "26", "9"},
                                                                 {"2003", "25", "21", "14"},
                                                                 {"2004", "31", "24", "16"},
                                                                 {"2005", "36", "28", "22"}}),
                QStringLiteral("Year"), {QStringLiteral("North"), QStringLiteral("South"), QStringLiteral("East")},
                type);
}

void DesignerFixture::InstallSkins() {
    const QDir source(QStringLiteral(ZV_SOURCE_DIR "/resources/Icons/img/images"));
    const QString target = ProgramFile(QStringLiteral("Icons/img/images"));
    // QFile::copy creates no directories, so the target path has to exist before the loop.
    QDir().mkpath(target);
    for (const QString& name : source.entryList({QStringLiteral("*.jpg")}, QDir::Files))
        QFile::copy(source.filePath(name), target + QLatin1Char('/') + name);
}

QStringList DesignerFixture::StorePairs() const {
    QStringList pairs;
    const state::SettingsStore& store = state::Store();
    // lstRef and lstVars run in parallel: index i holds a pair's key in one and its value in the
    // other.
    for (int i = 0; i < store.PairCount(); ++i) pairs << store.lstRef[i] + QLatin1Char(':') + store.lstVars[i];
    return pairs;
}

int DesignerFixture::PairsWithKey(const char* key) const {
    return static_cast<int>(state::Store().lstRef.count(QString::fromLatin1(key)));
}

void DesignerFixture::OpenSideBar(int position) {
    graph::frmGraph& d = designer();
    main().resize(1280, 880);
    // Animation goes off before the bar opens, so the layout is final when the call returns.
    d.vbeGraph->SetAnimated(false);
    platform::ExplorerBar& bar = *d.vbeGraph->Bars().Item(position);
    bar.SetExpanded(true);
    d.vbeGraph_BarClick(bar);
}

bool DesignerFixture::MenuEnabled(const char* item) { return main().Item(QString::fromLatin1(item))->isEnabled(); }

state::RecordTable MakeRecords(const QStringList& headers, const std::vector<QStringList>& rows) {
    state::RecordTable table;
    for (const QString& h : headers) table.AddColumn({h, QString()});
    for (const QStringList& row : rows) {
        // Field 0 goes in through AddRow, so the loop starts at 1: {"2001", "12", "30", "7"} adds
        // "2001" and sets fields 1 to 3. An empty row gives an empty item text.
        const qsizetype r = table.AddRow(row.value(0));
        for (int f = 1; f < row.size(); ++f) table.SetField(r, f, row[f]);
        table.SetChecked(r, true);
    }
    return table;
}

bool HoverPalette(graph::frmGraph& designer, const QColor& colour) {
    const QImage& palette = designer.picColor->Picture();
    const platform::PictureSurface& surface = designer.picColor->Surface();
    // Scans row by row from the top left; a null picture has height 0 and falls through to false.
    for (int y = 0; y < palette.height(); ++y)
        for (int x = 0; x < palette.width(); ++x)
            if (palette.pixelColor(x, y) == colour) {
                // The middle of the pixel, in the box's twips.
                designer.picColor->MouseMove(0, 0, surface.FromPixels(x + 0.5), surface.FromPixels(y + 0.5));
                return true;
            }
    return false;
}

QStringList DesignerFixture::ValuesOf(const char* key) const {
    QStringList values;
    const state::SettingsStore& store = state::Store();
    // Repeated keys each give a value: Bold, Italic, then Bold Italic on the values' font yields
    // 2, 3, 3 for ValsStyle.
    for (int i = 0; i < store.PairCount(); ++i)
        if (store.lstRef[i] == QLatin1String(key)) values << store.lstVars[i];
    return values;
}

void DesignerFixture::ReplayStyling(const QStringList& lines) {
    state::Store().lstImport = lines;
    for (const QString& line : lines) {
        // Only the first colon splits, so a value may contain more. A line without one gives -1,
        // making the whole line both key and value.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        state::AppendSetting(line.left(colon), line.mid(colon + 1));
    }
    graph::replay::ReplayStyling(designer(), graph::replay::ReadStoredFonts());
}
