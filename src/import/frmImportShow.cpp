/*
 * Shows what an import brought in and lets a database user pick a table or write a query. For a
 * database, a click in the tree fills the query box, Run checks and runs the query, and only an
 * imported result opens Next. For a file the rows are already there, so the query controls are
 * hidden and Next is open at once. The source flags in the global state steer nearly every
 * handler, so they must be set before the window is loaded or arranged. Unloading the window
 * clears the imported table; hiding it does not.
 */
#include "import/frmImportShow.h"

#include "import/QueryGuard.h"
#include "import/SourceQuery.h"
#include "import/TableTree.h"
#include "import/frmDelimeter.h"
#include "import/frmManual.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/FormRegistry.h"
#include "state/Globals.h"
#include "state/ImportedTable.h"
#include "state/Settings.h"
#include "state/StepHost.h"
#include "state/StoreKeys.h"

#include <QCoreApplication>
#include <QLabel>

namespace import {

namespace look = state::look;

using look::Place;

frmImportShow::frmImportShow() {
    setObjectName(QStringLiteral("frmImportShow"));
    SetCaption(QStringLiteral("Data View"));
    Move(0, 0, 9615, 7365);

    Frame1 = new QWidget(this);
    Place(Frame1, 50, 0, 9540, 6400);

    Frame2 = new QWidget(Frame1);
    Place(Frame2, 60, 120, 1995, 7425);
    Label1 = look::MakeLabel(QStringLiteral("Tablename"), Frame2, look::TextColor(), look::Verdana(8.25, true));
    Place(Label1, 0, 615, 1905, 255);
    Shape1 = new QFrame(Frame2);
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setLineWidth(3);
    Shape1->setStyleSheet(QStringLiteral("QFrame { border: 3px solid #404040; }"));
    Place(Shape1, 15, 855, 1965, 5310);
    TView = new QTreeWidget(Frame2);
    TView->setHeaderHidden(true);
    TView->setToolTip(QStringLiteral("Select Table from the Tree to Proceed"));
    Place(TView, 45, 885, 1905, 5250);
    connect(TView, &QTreeWidget::itemClicked, this, [this] { TView_Click(); });

    Command1 = new QWidget(Frame1);
    // A bare widget serving as a divider, disabled because it takes no input.
    Command1->setEnabled(false);
    Place(Command1, 2040, 1000, 85, 5250);

    Frame3 = new QWidget(Frame1);
    Place(Frame3, 2160, 120, 7020, 6225);
    Label2 = look::MakeLabel(QStringLiteral("Database"), Frame3, look::TextColor(), look::Verdana(8.25, true));
    Place(Label2, 120, 600, 1200, 255);
    txtSql = new QPlainTextEdit(QStringLiteral("Use SQL Query with the tables"), Frame3);
    txtSql->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtSql->setStyleSheet(QStringLiteral("QPlainTextEdit { color: white; background: #404040; }"));
    Place(txtSql, 1320, 0, 5055, 735);
    // Connected after the hint text is set, so the hint does not reach txtSql_Change.
    connect(txtSql, &QPlainTextEdit::textChanged, this, [this] { txtSql_Change(); });
    cmdSQL = new look::PictureButton(QStringLiteral("Run"), Frame3);
    cmdSQL->setToolTip(QStringLiteral("Run the query"));
    Place(cmdSQL, 6480, 120, 495, 495);
    connect(cmdSQL, &QAbstractButton::clicked, this, [this] { cmdSQL_Click(); });
    DBTableView = new RecordListView(state::ImportedTable(), Frame3);
    Place(DBTableView, 120, 840, 6885, 5250);
    DBTableView->ColumnClick = [this](int column) { DBTableView_ColumnClick(column); };

    Picture1 = new QWidget(this);
    Place(Picture1, 40, 6400, 9540, 890);
    cmdCancel = new look::PictureButton(QStringLiteral("\u2715"), Picture1);
    cmdCancel->setToolTip(QStringLiteral("Cancel"));
    Place(cmdCancel, 240, 240, 495, 495);
    cmdCancel->hide();
    connect(cmdCancel, &QAbstractButton::clicked, this, [this] { cmdCancel_Click(); });
    cmdBack = new look::PictureButton(QStringLiteral("Back"), Picture1);
    Place(cmdBack, 7080, 45, 915, 735);
    connect(cmdBack, &QAbstractButton::clicked, this, [this] { cmdBack_Click(); });
    cmdNext = new look::PictureButton(QStringLiteral("Next"), Picture1);
    Place(cmdNext, 8160, 45, 915, 735);
    cmdNext->setEnabled(false);
    connect(cmdNext, &QAbstractButton::clicked, this, [this] { cmdNext_Click(); });

    new look::BorderLines(this, Qt::white, 3);
}

void frmImportShow::Form_Load() {
    // The delimiter prompt may still be open when a CSV import loads this window. The check comes
    // first because Load would otherwise create a prompt just to hide it.
    if (platform::IsLoaded<frmDelimeter>()) platform::Load<frmDelimeter>().Hide();
    state::Host().MaximiseMainWindow();
    LoadSkinImportShow();
    ApplyThemeImportShow();
    state::Host().ShowCentered(*this);
    // The constructor's layout is already the one for a database, with Next disabled, so only a
    // file source needs arranging here.
    if (IsFileSource()) ArrangeForSource();
}

void frmImportShow::ArrangeForSource() {
    const bool file = IsFileSource();
    // For a database this also closes Next again when the window is reused, until cmdSQL_Click has
    // imported a result.
    cmdNext->setEnabled(file);
    // Cancel belongs to a typed grid's rows only.
    if (!state::gSrcManual) cmdCancel->hide();
    for (QWidget* w : {static_cast<QWidget*>(txtSql), static_cast<QWidget*>(cmdSQL), Frame2, Command1, static_cast<QWidget*>(Label2)})
        w->setVisible(!file);
    look::Place(Frame3, file ? 1320 : 2160, 120, 7020, 6225);
    // A file shows its rows alone: the list takes the room of the query box
    // and its heading instead of leaving it empty above.
    if (file) {
        // The bottom edge is the same in both layouts: 120 + 5970 and 840 + 5250 both give 6090,
        // so only the top of the list moves.
        look::Place(DBTableView, 120, 120, 6885, 5970);
    } else {
        look::Place(DBTableView, 120, 840, 6885, 5250);
    }
}

void frmImportShow::ShowForSource() {
    ArrangeForSource();
    state::Host().ShowCentered(*this);
}

void frmImportShow::CallWaitBar() { state::Host().ShowPleaseWait(QStringLiteral("  Please Wait.. Fetching Records.")); }

void frmImportShow::Form_Unload(int&) {
    // The project's table goes with the view of it.
    state::ClearImportedTable();
}

bool frmImportShow::IsDatabaseSource() { return state::gSrcMdb || state::gSrcOracle || state::gSrcSqlServer; }
bool frmImportShow::IsFileSource() { return state::gSrcExcel || state::gSrcCsv || state::gSrcManual; }

void frmImportShow::LoadSkinImportShow() {
    cmdBack->SetSkin(QStringLiteral("backnorm"), QStringLiteral("backdown"));
    cmdNext->SetSkin(QStringLiteral("nextnorm"), QStringLiteral("nextdown"), QStringLiteral("nextdis"));
    cmdSQL->SetSkin(QStringLiteral("rightdown"), QStringLiteral("rightnorm"));
    cmdCancel->SetSkin(QStringLiteral("canceldown"), QStringLiteral("cancelnorm"));
}

void frmImportShow::ApplyThemeImportShow() {
    for (QWidget* w : {static_cast<QWidget*>(this), Frame1, Frame2, Frame3}) look::SetBackColor(w, look::BackColor());
    look::SetTextColor(Label1, Qt::white);
    look::SetTextColor(Label2, Qt::white);
    look::SetBackColor(Command1, Qt::white);
    look::SetBackColor(Picture1, look::PanelColor());
}

void frmImportShow::TView_Click() {
    if (!IsDatabaseSource()) return;
    Shape1->hide();
    QTreeWidgetItem* node = TView->currentItem();
    if (TView->topLevelItemCount() == 0 || !node) return;
    // The root is a heading, not a table, so clicking it leaves the query alone. For a table
    // "Order Details" the box gets select * from [Order Details], or the name in double quotes for
    // Oracle. Setting the text also triggers txtSql_Change, which enables Run.
    if (NodeKey(*node) != QLatin1String(kRootKey))
        txtSql->setPlainText(
            QStringLiteral("select * from ") +
            QuotedTableName(node->text(0), state::gSrcOracle ? NameQuotes::DoubleQuotes : NameQuotes::Brackets));
}

void frmImportShow::txtSql_Change() {
    // An empty box disables Run, so there is always some text when the button is clicked.
    if (IsDatabaseSource()) cmdSQL->setEnabled(!txtSql->toPlainText().isEmpty());
}

void frmImportShow::cmdSQL_Click() {
    const QString query = txtSql->toPlainText();
    // The refusal text doubles as the verdict: empty means the query may run, anything else is
    // shown to the user and nothing has been started yet.
    if (const QString refusal = QueryRefusal(query); !refusal.isEmpty()) {
        platform::MsgBox(refusal);
        return;
    }
    if (!IsDatabaseSource()) return;
    CallWaitBar();
    // Lets the wait window appear before RunSourceQuery, which holds this handler until it has an
    // outcome.
    QCoreApplication::processEvents();
    const QueryOutcome outcome = RunSourceQuery(query);
    // Closed before the outcome is looked at, so the wait window goes away after a failure too.
    state::Host().Close(state::StepWindow::PleaseWait);
    // A failed query has shown its own message; nothing of it is stored.
    if (outcome == QueryOutcome::Refused) txtSql->setFocus();
    if (outcome != QueryOutcome::Imported) return;
    // Settings are written only for an imported result. The user can run several queries before
    // pressing Next, so the entries are replaced rather than appended.
    state::ReplaceSetting(state::keys::IsSql, state::keys::Bool(true));
    if (state::gSrcOracle || state::gSrcSqlServer) state::ReplaceSetting(state::keys::IsPassword, state::keys::Bool(true));
    cmdNext->setEnabled(true);
    state::StoreSql(query);
}

// The view's column numbers are one ahead of the sort keys: a click on column 1 sorts by key 0.
void frmImportShow::DBTableView_ColumnClick(int column) { DBTableView->Records().SetSortKey(column - 1); }

void frmImportShow::cmdNext_Click() {
    state::SetStep(state::Step::AcceptData);
    // Hidden, not unloaded: Form_Unload would clear the imported table just as the user goes on to
    // choose its columns.
    Hide();
    state::Host().ShowColumnChooser();
}

void frmImportShow::cmdBack_Click() {
    state::SetStep(state::Step::Start);
    // A typed grid goes back to its own window, which ImportManualGrid only hid, so the values are
    // still there to be edited. The other sources return to the start screen.
    if (state::gSrcManual) {
        state::gSrcManual = false;
        platform::Unload<frmImportShow>();
        state::Host().ShowCentered(platform::Load<frmManual>(false));
        return;
    }
    if (state::gSrcExcel) state::gSrcExcel = false;
    if (state::gSrcCsv) state::gSrcCsv = false;
    platform::Unload<frmImportShow>();
    state::Host().ReturnToStartScreen();
}

void frmImportShow::cmdCancel_Click() {
    // Read before the unload, so the decision does not depend on what unloading does to the shared
    // flags.
    const bool manual = state::gSrcManual;
    platform::Unload<frmImportShow>();
    // The grid window is still loaded behind this one; leaving for the start screen drops it and
    // what was typed.
    if (manual) platform::Unload<frmManual>();
    state::Host().ReturnToStartScreen();
}

}  // namespace import
