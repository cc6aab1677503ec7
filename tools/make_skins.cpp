// Draws the program's skin pictures: the button faces of every window, the
// start screen's top-bar buttons, the product banners, the tool palette's
// background and the canvas ruler's inch. Every picture is vector-drawn
// (tools/skins/), so the set stays consistent and can be redrawn at will.
//
//   make_skins <output folder> [<contact sheet .png>]
//
// writes one JPEG per picture into the folder and, when asked, a sheet with
// every picture as written and its name, for review.
//
// Which file is the resting and which the pressed look of a button is fixed
// by the windows that load them: many buttons rest on their "down" file and
// are pressed on their "norm" (or "up") file, so each file below is drawn
// for the role it plays, whatever its suffix says.
#include "skins/Banners.h"
#include "skins/Buttons.h"
#include "skins/Glyphs.h"
#include "skins/Ruler.h"
#include "skins/SourceIcons.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <utility>
#include <vector>

namespace {

using namespace skins;

struct Picture {
    QString name;
    std::function<QImage()> draw;
};

// One file per look of a button: {file name, look}.
struct Variant {
    const char* file;
    Look look;
};

void AddRound(std::vector<Picture>& out, const QColor& tone, const Glyph& glyph, std::initializer_list<Variant> files) {
    for (const Variant& v : files)
        out.push_back({QString::fromLatin1(v.file), [=] { return RoundButton(tone, v.look, glyph); }});
}

void AddTile(std::vector<Picture>& out, const TileLayout& layout, const QColor& tone, const Glyph& glyph,
             const QString& caption, std::initializer_list<Variant> files) {
    for (const Variant& v : files)
        out.push_back({QString::fromLatin1(v.file), [=] { return TileButton(layout, tone, v.look, glyph, caption); }});
}

void AddSource(std::vector<Picture>& out, const Icon& icon, const QString& name, const char* rest,
               const char* pressed) {
    out.push_back({QString::fromLatin1(rest), [=] { return SourceTile(Look::Rest, icon, name); }});
    out.push_back({QString::fromLatin1(pressed), [=] { return SourceTile(Look::Pressed, icon, name); }});
}

void AddTop(std::vector<Picture>& out, const QString& stem, const QColor& tone, const Glyph& glyph,
            const QString& caption) {
    out.push_back({stem, [=] { return TopButton(false, tone, glyph, caption); }});
    out.push_back({stem + QStringLiteral("sel"), [=] { return TopButton(true, tone, glyph, caption); }});
}

std::vector<Picture> Catalogue() {
    using L = Look;
    std::vector<Picture> all;

    // Round action buttons, 32 x 32 on the panel colour.
    AddRound(all, kGreen, DrawTick, {{"rightdown", L::Rest}, {"rightnorm", L::Pressed}});
    AddRound(all, kRed, DrawCross, {{"canceldown", L::Rest}, {"cancelnorm", L::Pressed}});
    AddRound(all, kRed, DrawCloseWindow, {{"closedown", L::Rest}, {"closenorm", L::Pressed}, {"closehover", L::Hover}});
    AddRound(all, kRed, DrawStop, {{"stopdown", L::Rest}, {"stopnorm", L::Pressed}, {"stopdis", L::Disabled}});
    AddRound(all, kGreen, DrawPlay, {{"playdown", L::Rest}, {"playnorm", L::Pressed}, {"playdis", L::Disabled}});
    AddRound(all, kBlue, Magnifier(true), {{"zoomindown", L::Rest}, {"zoominnorm", L::Pressed}});
    AddRound(all, kBlue, Magnifier(false), {{"zoomoutdown", L::Rest}, {"zoomoutnorm", L::Pressed}});
    AddRound(all, kBlue, DrawPrinter, {{"printerdown", L::Rest}, {"printerup", L::Pressed}});
    AddRound(all, kBlue, DrawFloppy, {{"savedown", L::Rest}, {"savenorm", L::Pressed}, {"savehover", L::Hover}});
    // The rest of the canvas button bar: resting and hover looks.
    AddRound(all, kBlue, DrawNewPage, {{"newdown", L::Rest}, {"newhover", L::Hover}});
    AddRound(all, kBlue, DrawFolderSolid, {{"opendown", L::Rest}, {"openhover", L::Hover}});
    AddRound(all, kBlue, DrawPreview, {{"previewdown", L::Rest}, {"previewhover", L::Hover}});
    AddRound(all, kBlue, DrawReport, {{"reportnorm", L::Rest}, {"reporthov", L::Hover}});
    AddRound(all, kBlue, DrawRestore, {{"clearnorm", L::Rest}, {"clearhover", L::Hover}});

    // Step buttons, list moves and grid edits.
    AddTile(all, kStepTile, kSlate, Arrow(false), QStringLiteral("Back"), {{"backnorm", L::Rest}, {"backdown", L::Pressed}});
    AddTile(all, kStepTile, kGreen, Arrow(true), QStringLiteral("Next"),
            {{"nextnorm", L::Rest}, {"nextdown", L::Pressed}, {"nextdis", L::Disabled}});
    AddTile(all, kPlotTile, kBlue, DrawBarChart, QStringLiteral("Plot"), {{"plotnorm", L::Rest}, {"plotdown", L::Pressed}});
    AddTile(all, kStepTile, kBlue, Arrow(true), QStringLiteral("Item"),
            {{"additemnorm", L::Rest}, {"additemdown", L::Pressed}, {"additemdis", L::Disabled}});
    AddTile(all, kStepTile, kBlue, Arrow(true), QStringLiteral("Value"),
            {{"addvalnorm", L::Rest}, {"addvaldown", L::Pressed}, {"addvaldis", L::Disabled}});
    AddTile(all, kStepTile, kSlate, Arrow(false), QStringLiteral("Item"),
            {{"remitemup", L::Rest}, {"remitemdown", L::Pressed}, {"remitemdis", L::Disabled}});
    AddTile(all, kStepTile, kSlate, Arrow(false), QStringLiteral("Value"),
            {{"revalnorm", L::Rest}, {"revaldown", L::Pressed}, {"remvaldis", L::Disabled}});
    AddTile(all, kStepTile, kBlue, GridEdit(true, true), QStringLiteral("Column"),
            {{"colsnorm", L::Rest}, {"colsdown", L::Pressed}});
    AddTile(all, kStepTile, kBlue, GridEdit(false, true), QStringLiteral("Row"),
            {{"rowsnorm", L::Rest}, {"rowsdown", L::Pressed}});
    AddTile(all, kStepTile, kSlate, GridEdit(true, false), QStringLiteral("Column"),
            {{"remcolsup", L::Rest}, {"remcolsdown", L::Pressed}});
    AddTile(all, kStepTile, kSlate, GridEdit(false, false), QStringLiteral("Row"),
            {{"remrowsup", L::Rest}, {"remrowsdown", L::Pressed}});

    // The start screen's data sources.
    AddSource(all, DrawServer, QStringLiteral("SQL Server"), "servernorm", "serverdown");
    AddSource(all, DrawDatabase, QStringLiteral("Oracle"), "oranorm", "oradown");
    AddSource(all, DrawDatabaseFile, QStringLiteral("MDB"), "importmdbnorm", "importmdbdown");
    AddSource(all, DrawSpreadsheet, QStringLiteral("XLS"), "importxlsnorm", "importxlsdown");
    AddSource(all, DrawDelimitedFile, QStringLiteral("CSV"), "importcsvup", "importcsvdown");
    AddSource(all, DrawHandGrid, QStringLiteral("Manual"), "manualnorm", "manualdown");

    // The start screen's top bar: a normal and a highlighted picture each.
    AddTop(all, QStringLiteral("topopen"), kBlue, DrawFolderLine, QStringLiteral("Open"));
    AddTop(all, QStringLiteral("toptutorial"), kBlue, DrawTutorial, QStringLiteral("Tutorial"));
    AddTop(all, QStringLiteral("topweb"), kBlue, DrawGlobe, QStringLiteral("Web"));
    AddTop(all, QStringLiteral("topmanual"), kBlue, DrawBook, QStringLiteral("Manual"));
    AddTop(all, QStringLiteral("topabout"), kBlue, RingedSign(QStringLiteral("i")), QStringLiteral("About"));
    AddTop(all, QStringLiteral("topexit"), kRed, DrawPower, QStringLiteral("Exit"));
    AddTop(all, QStringLiteral("tophelp"), kBlue, RingedSign(QStringLiteral("?")), QStringLiteral("Help"));

    // Banners and backgrounds.
    all.push_back({QStringLiteral("zentro"), [] {
                       return Brand({230, 93}, kStrip, 14, 54, 34, QStringLiteral("Presentation Graphs"));
                   }});
    all.push_back({QStringLiteral("logo"), [] {
                       return Brand({179, 77}, kWindow, 8, 44, 28, QStringLiteral("Graph Plotting and Editing"));
                   }});
    all.push_back({QStringLiteral("aboutico"), [] { return Brand({150, 60}, kWindow, 5, 42, 28, QString()); }});
    all.push_back({QStringLiteral("toolbackf"), ToolboxBackground});
    all.push_back({QStringLiteral("ruler"), RulerInch});
    return all;
}

bool WriteJpeg(const QImage& image, const QString& path) {
    return image.convertToFormat(QImage::Format_RGB888).save(path, "JPG", 95);
}

// Every picture with its name and size under it, in rows, for review.
QImage ContactSheet(const std::vector<std::pair<QString, QImage>>& pictures) {
    const int width = 1000, gap = 14, label = 26;
    int x = gap, y = gap, rowHeight = 0;
    std::vector<QPoint> places;
    for (const auto& [name, image] : pictures) {
        const int cell = std::max(image.width(), 84);
        if (x + cell > width - gap) {
            x = gap;
            y += rowHeight + label + gap;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += cell + gap;
        rowHeight = std::max(rowHeight, image.height());
    }
    QImage sheet = Blank(width, y + rowHeight + label + gap, kWindow);
    QPainter p(&sheet);
    Smooth(p);
    p.setFont(Font(9, false));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const auto& [name, image] = pictures[i];
        p.drawImage(places[i], image);
        p.setPen(QColor(0xDD, 0xDD, 0xDD));
        const QRect text(places[i].x() - 4, places[i].y() + image.height() + 2, std::max(image.width(), 84) + 8, label);
        p.drawText(text, Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("%1\n%2x%3").arg(name).arg(image.width()).arg(image.height()));
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: make_skins <output folder> [<contact sheet .png>]\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "make_skins: cannot create %s\n", argv[1]);
        return 1;
    }
    std::vector<std::pair<QString, QImage>> drawn;
    for (const Picture& picture : Catalogue()) {
        const QImage image = picture.draw();
        const QString path = folder.filePath(picture.name + QStringLiteral(".jpg"));
        if (!WriteJpeg(image, path)) {
            std::fprintf(stderr, "make_skins: cannot write %s\n", qPrintable(path));
            return 1;
        }
        drawn.emplace_back(picture.name, QImage(path));  // as written, artefacts and all
    }
    if (argc == 3 && !ContactSheet(drawn).save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "make_skins: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
