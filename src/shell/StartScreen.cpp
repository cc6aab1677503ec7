/*
 * Builds the parts the start screens share and carries their clicks to the work behind them. The
 * constructor creates the panes, panel and bar and connects their callbacks; pictures and project
 * entries come later, from LoadSourceSkins and BuildRecentBar. The file and hand-entry buttons run
 * an import command at once, while the Oracle and SQL Server buttons replace the panel with a
 * login pane, whose OK runs the command and whose Cancel brings the panel back. A recent project
 * is looked up again in the list, read and checked before it is replayed.
 */
#include "shell/StartScreen.h"

#include "import/DatabaseCommands.h"
#include "import/PaneCommands.h"
#include "import/SourceCommands.h"
#include "platform/dialogs/DialogService.h"
#include "platform/drawing/Colors.h"
#include "platform/files/TextFile.h"
#include "platform/forms/FormRegistry.h"
#include "platform/geometry/Units.h"
#include "shell/ProjectOpening.h"
#include "shell/TemplateFile.h"
#include "shell/WindowRoutines.h"
#include "state/Globals.h"
#include "state/Settings.h"
#include "state/Skins.h"
#include "state/Theme.h"

namespace shell {

using platform::units::TwipsToPixels;

namespace {

void placeTwips(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// The strip belongs to its parent widget, and the label to the strip, so Qt deletes them with the
// panel.
QWidget* strip(QWidget* parent, int left, int top, int width, int height, const QString& caption) {
    auto* s = new QWidget(parent);
    placeTwips(s, left, top, width, height);
    platform::SetBackColor(s, 0x333333);
    auto* label = new QLabel(caption, s);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(8.25);
    label->setFont(f);
    platform::SetForeColor(label, 0xFFFFFF);
    // The width leaves 240 twips on the left and 120 on the right. The label ends at 1300 + 260 =
    // 1560, just inside the shorter strips of 1575.
    label->setGeometry(TwipsToPixels(240), TwipsToPixels(1300), TwipsToPixels(width - 360), TwipsToPixels(260));
    return s;
}

platform::PictureButton* sourceButton(QWidget* strip, int left, const QString& tip) {
    auto* b = new platform::PictureButton(strip);
    // The button ends at 45 + 1155 = 1200, above the strip's caption at 1300. Buttons 1560 apart
    // and 1215 wide leave a gap of 345.
    placeTwips(b, left, 45, 1215, 1155);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(tip);
    return b;
}

}  // namespace

StartScreen::StartScreen() : ora(this), sql(this) {
    picOra = ora.picOra;
    picSql = sql.picSql;
    buildSourcePanel();
    Image1 = new platform::ImageControl(this);
    picLogo = new platform::ImageControl(this);
    vbeExist = new platform::ExplorerBarControl(this);
    vbeExist->SetBackColorStart(0x333333);
    vbeExist->SetBackColorEnd(0x333333);
    // OnItemClick is virtual, so a derived screen can take over the bar's clicks without
    // connecting them again.
    vbeExist->ItemClick = [this](platform::ExplorerBarItem& item) { OnItemClick(item); };
    ora.cmdOraOk->Click = [this] { cmdOraOk_Click(); };
    ora.cmdOraCancel->Click = [this] { cmdOraCancel_Click(); };
    sql.cmdSqlOk->Click = [this] { cmdSqlOk_Click(); };
    sql.cmdSqlCancel->Click = [this] { cmdSqlCancel_Click(); };
}

void StartScreen::buildSourcePanel() {
    frmOpt = new QWidget(this);
    placeTwips(frmOpt, 100, 1680, 6495, 5415);
    platform::SetBackColor(frmOpt, 0x3F3F3F);
    picDB = strip(frmOpt, 120, 0, 6255, 1695, QStringLiteral("Import Data from any of the Database Providers."));
    // Strips are 105 twips apart: the first ends at 1695 and this one starts at 1800, ending at
    // 3375 before the next at 3480.
    picExtra = strip(frmOpt, 120, 1800, 6255, 1575,
                     QStringLiteral("Import Microsoft Excel File or, Delimated File Content"));
    picManual = strip(frmOpt, 120, 3480, 6255, 1575, QStringLiteral("Create graph by manually entering values"));
    cmdMSSQL = sourceButton(picDB, 240, QStringLiteral("SQL Server"));
    cmdOra = sourceButton(picDB, 1800, QStringLiteral("Oracle"));
    cmdMdb = sourceButton(picDB, 3360, QStringLiteral("Access database (.mdb)"));
    cmdXls = sourceButton(picExtra, 240, QStringLiteral("Excel workbook (.xls)"));
    cmdCsv = sourceButton(picExtra, 1800, QStringLiteral("Delimited text file (.csv)"));
    cmdManual = sourceButton(picManual, 240, QStringLiteral("Type the figures by hand"));
    cmdMdb->Click = [this] { cmdMdb_Click(); };
    cmdXls->Click = [this] { cmdXls_Click(); };
    cmdCsv->Click = [this] { cmdCsv_Click(); };
    cmdManual->Click = [this] { cmdManual_Click(); };
    cmdOra->Click = [this] { cmdOra_Click(); };
    cmdMSSQL->Click = [this] { cmdMSSQL_Click(); };
}

// Needs the buttons, panes and picture to exist, so it can run only once the constructor has built
// them.
void StartScreen::LoadSourceSkins() {
    state::ApplySkin(cmdXls, "importxlsnorm", "importxlsdown");
    state::ApplySkin(cmdCsv, "importcsvup", "importcsvdown");
    state::ApplySkin(cmdManual, "manualnorm", "manualdown");
    state::ApplySkin(cmdMdb, "importmdbnorm", "importmdbdown");
    state::ApplySkin(cmdOra, "oranorm", "oradown");
    state::ApplySkin(cmdMSSQL, "servernorm", "serverdown");
    state::ApplySkin(Image1, "zentro");
    state::ApplySkin(sql.cmdSqlOk, "rightdown", "rightnorm");
    state::ApplySkin(sql.cmdSqlCancel, "canceldown", "cancelnorm");
    state::ApplySkin(ora.cmdOraOk, "rightdown", "rightnorm");
    state::ApplySkin(ora.cmdOraCancel, "canceldown", "cancelnorm");
}

void StartScreen::ResetSharedState() {
    state::ClearSources();
    state::SetStep(state::Step::Start);
}

void StartScreen::BuildRecentBar() {
    vbeExist->SetUseSystemColors(false);
    // Clearing first lets the bar be rebuilt without doubling its entries.
    vbeExist->Bars().Clear();
    platform::ExplorerBar* bar = vbeExist->Bars().Add(QStringLiteral("Existing Projects"), QStringLiteral("Existing Projects"));
    if (!bar) return;
    bar->SetHeaderFilled(true);
    QStringList kept;
    for (const QString& line : ReadRecentProjects(RecentProjectsPath()).lines) {
        if (line.isEmpty()) continue;
        // Empty lines are skipped before this test, so they don't use up the limit; lines past it
        // are not shown.
        if (kept.size() == kRecentProjectsMax) break;
        kept << line;
    }
    // Entries are added from the last kept line to the first, so the end of the list comes out on
    // top.
    for (qsizetype i = kept.size() - 1; i >= 0; --i) {
        // Only the first colon divides name from path, so a drive letter's colon stays in the
        // path: "Sales:C:\a" gives "Sales" and "C:\a". A line without a colon is all name.
        const qsizetype colon = kept[i].indexOf(QLatin1Char(':'));
        const QString name = colon < 0 ? kept[i] : kept[i].left(colon);
        const QString path = colon < 0 ? QString() : kept[i].mid(colon + 1);
        if (platform::ExplorerBarItem* item = bar->Items().Add(name + QString::number(i + 1), name))
            item->SetToolTipText(path);
    }
    if (platform::ExplorerBarItem* more = bar->Items().Add(QStringLiteral("L-0001"), QStringLiteral("Browse More.....")))
        more->SetToolTipText(QStringLiteral("Click to browse more Projects"));
    bar->SetColors(state::gExplorerBarColor1, state::gExplorerBarColor2, state::gExplorerBarColor3, state::gExplorerBarColor4);
}

void StartScreen::OnItemClick(platform::ExplorerBarItem& item) {
    const QString key = item.Key();
    if (key == QLatin1String("L-0001")) {
        OpenProjectDialog(CDO);
    } else if (key == QLatin1String("L-0002")) {
        OpenUserGuide();
    } else if (key == QLatin1String("L-0003") || key == QLatin1String("L-0004")) {
        OpenProductPage();
    } else {
        // The lookup goes by the item's text, because its key carries the added number.
        ListFileName(item.Text());
    }
}

void StartScreen::ListFileName(const QString& sFile) {
    QString chosen;
    // The loop runs to the end without a break, which is how a later line of the same name
    // replaces an earlier one.
    for (const QString& line : ReadRecentProjects(RecentProjectsPath()).lines) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon >= 0 && line.left(colon) == sFile) chosen = line.mid(colon + 1);
    }
    // An unknown name, or one with no path, stops here, before the settings store is cleared by
    // the read.
    if (chosen.isEmpty()) return;
    if (!ReadProjectTemplate(chosen)) return;
    if (!state::CheckDataFile()) {
        platform::MsgBox(QStringLiteral("Database File Not Found"), platform::vbInformation,
                         QStringLiteral("Import Error"));
        return;
    }
    // The screen is hidden only after the read and the data file check have passed, so a failure
    // leaves the user where they were. The replay comes last, as it drops the project held so far.
    HideForOpenedProject();
    ReplayTemplate();
}

void StartScreen::ShowSourcePanel() {
    frmOpt->show();
    vbeExist->show();
    Image1->show();
    picOra->hide();
    picSql->hide();
}

// Does not hide the other login pane: it counts on being called from the source panel, where
// ShowSourcePanel has hidden both.
void StartScreen::ShowPane(QWidget* pane) {
    frmOpt->hide();
    vbeExist->hide();
    Image1->hide();
    pane->show();
    pane->raise();
}

// The three file sources share ComDialog; CDO is kept for opening projects.
void StartScreen::cmdMdb_Click() { import::AccessCommand(ComDialog); }
void StartScreen::cmdXls_Click() { import::ExcelCommand(ComDialog); }
void StartScreen::cmdCsv_Click() { import::CsvCommand(ComDialog); }
void StartScreen::cmdManual_Click() { import::ManualCommand(); }

// The panes set no source: their OK does, once the login has worked.
void StartScreen::cmdOra_Click() {
    // The Cancel handler undoes this with ShowStartButtons and ShowSourcePanel, so a change to
    // what is hidden here needs its match there.
    HideStartButtons();
    ShowPane(picOra);
    CenterPicture(*picOra, this);
}

void StartScreen::cmdMSSQL_Click() {
    HideStartButtons();
    ShowPane(picSql);
    CenterPicture(*picSql, this);
}

void StartScreen::cmdOraOk_Click() {
    import::OracleOkCommand(ora.txtService->text(), ora.txtUser->text(), ora.txtPass->text());
}

void StartScreen::cmdOraCancel_Click() {
    ShowStartButtons();
    // The Oracle boxes go back to their prompt words, so a typed password doesn't stay in the pane
    // after Cancel.
    ora.txtService->setText(QStringLiteral("Service Name"));
    ora.txtUser->setText(QStringLiteral("Username"));
    ora.txtPass->setText(QStringLiteral("Password"));
    ShowSourcePanel();
}

// The SQL Server boxes keep what was typed, for the next time.
void StartScreen::cmdSqlOk_Click() {
    import::SqlServerOkCommand(sql.txtServer->text(), sql.txtCatalog->text(), sql.txtSqlUser->text(),
                               sql.txtSqlPass->text());
}

void StartScreen::cmdSqlCancel_Click() {
    ShowStartButtons();
    ShowSourcePanel();
}

}  // namespace shell
