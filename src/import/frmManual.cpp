/*
 * Lets the user type a table by hand and passes it on as an import. Values are typed in the text
 * box, not in the cells: Enter hands the text to grid_, which holds the data and the current cell,
 * and showGrid then brings the table view in line with it. In the other direction, a move in the
 * view updates grid_'s current cell and loads that cell's text into the box. Next writes the grid
 * to a temporary file, then ImportManualGrid copies it into the imported table and swaps this
 * window for the data view.
 */
#include "import/frmManual.h"

#include "import/ManualGridFiles.h"
#include "import/frmImportShow.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/SelectOnFocus.h"
#include "state/Globals.h"
#include "state/StepHost.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>

namespace import {

namespace look = state::look;

using look::Place;

namespace {
// Set by Form_Load and compared in txtVals_Click, which tells the hint from a typed value by this
// exact text.
const QString kPlaceholder = QStringLiteral("Insert Values ans Press Enter");
}

frmManual::frmManual() {
    setObjectName(QStringLiteral("frmManual"));
    SetCaption(QStringLiteral("Manual Data"));
    Move(0, 0, 10230, 7335);

    Label1 = look::MakeLabel(QString(), this, look::TextColor(), look::Verdana(9));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setContentsMargins(8, 6, 0, 0);
    Place(Label1, 0, 0, 9015, 1575);

    txtVals = new QLineEdit(this);
    Place(txtVals, 120, 1080, 3975, 375);
    txtVals->installEventFilter(this);
    // The first value typed replaces the hint (or a cell's text the box
    // holds), rather than adding to it.
    platform::SelectTextOnFocus(*txtVals);

    grid = new QTableView(this);
    grid->setModel(&model_);
    // Cells are not edited in place, so typed values come in through txtVals and meet its comma
    // check.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->horizontalHeader()->setDefaultSectionSize(96);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->verticalHeader()->setHighlightSections(false);
    grid->verticalHeader()->setDefaultSectionSize(24);
    grid->verticalHeader()->setFixedWidth(18);
    grid->horizontalHeader()->setFixedHeight(18);
    // Grey headers and, around the cells, the grey of an unused grid area.
    grid->setStyleSheet(QStringLiteral("QHeaderView { background: #333333; }"
                                       "QHeaderView::section { background: #333333; border: 1px solid #555555; }"
                                       "QTableCornerButton::section { background: #333333; border: 1px solid #555555; }"
                                       "QTableView { background: #808080; }"));
    Place(grid, 120, 1560, 8775, 5655);
    connect(grid, &QTableView::clicked, this, [this] { grid_Click(); });
    // grid_ counts cells from 1 and the view's model from 0, so index (0, 0) is cell (1, 1). An
    // invalid index means that the view has no current cell, and grid_ then keeps its own.
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (!current.isValid()) return;
        grid_.SetCurrent(current.row() + 1, current.column() + 1);
        grid_EnterCell();
    });

    Picture1 = new QWidget(this);
    Place(Picture1, 8880, 0, 1335, 7335);
    cmdSave = new look::PictureButton(QStringLiteral("Save"), Picture1);
    Place(cmdSave, 480, 360, 495, 500);
    Label2 = look::MakeLabel(QStringLiteral("Save Data"), Picture1, look::TextColor(), look::Verdana(8.25));
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Place(Label2, 120, 900, 1215, 255);
    // Each entry holds a reference to the button's member, so the loop below fills the members
    // themselves. It has to run before the first use of these buttons, such as disabling Next or
    // connecting the clicks.
    const struct {
        look::PictureButton*& button;
        const char* caption;
        const char* tip;
        int top;
    } buttons[] = {
        {cmdAddCol, "+ Col", "Add Columns", 1560},   {cmdAddRow, "+ Row", "Add Rows", 2400},
        {cmdRemCol, "- Col", "Remove Columns", 3600}, {cmdRemRows, "- Row", "Remove Rows", 4440},
        {cmdBack, "Back", "Back to Main Screen", 5640}, {cmdNext, "Next", "Choose Axes", 6480},
    };
    for (const auto& b : buttons) {
        b.button = new look::PictureButton(QString::fromUtf8(b.caption), Picture1);
        b.button->setToolTip(QString::fromUtf8(b.tip));
        Place(b.button, 240, b.top, 915, 705);
    }
    auto* line1 = new QWidget(Picture1);
    look::SetBackColor(line1, Qt::white);
    Place(line1, 240, 3360, 960, 15);
    cmdNext->setEnabled(false);

    connect(cmdSave, &QAbstractButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdAddCol, &QAbstractButton::clicked, this, [this] { cmdAddCol_Click(); });
    connect(cmdAddRow, &QAbstractButton::clicked, this, [this] { cmdAddRow_Click(); });
    connect(cmdRemCol, &QAbstractButton::clicked, this, [this] { cmdRemCol_Click(); });
    connect(cmdRemRows, &QAbstractButton::clicked, this, [this] { cmdRemRows_Click(); });
    connect(cmdBack, &QAbstractButton::clicked, this, [this] { cmdBack_Click(); });
    connect(cmdNext, &QAbstractButton::clicked, this, [this] { cmdNext_Click(); });

    CD.Filter = QStringLiteral("CSV|*.csv");
    CD.CancelError = true;
    // Comes after the connections, so making the first cell current already runs through
    // currentChanged. The text this puts in the box gives way to the hint in Form_Load.
    showGrid();
}

void frmManual::Form_Load() {
    LoadSkinManual();
    state::Host().Hide(state::StepWindow::ColumnChooser);
    ApplyThemeManual();
    Label1->setText(QStringLiteral("1. Insert Value and Press Enter\r\n2.Click the Add Column Button to add Columns\r\n"
                                   "3.Click Add Row Button to add more rows\r\n4.Click next button when you are done"));
    txtVals->setText(kPlaceholder);
}

void frmManual::LoadSkinManual() {
    cmdSave->SetSkin(QStringLiteral("savedown"), QStringLiteral("savenorm"));
    cmdAddCol->SetSkin(QStringLiteral("colsnorm"), QStringLiteral("colsdown"));
    cmdAddRow->SetSkin(QStringLiteral("rowsnorm"), QStringLiteral("rowsdown"));
    cmdRemCol->SetSkin(QStringLiteral("remcolsup"), QStringLiteral("remcolsdown"));
    cmdRemRows->SetSkin(QStringLiteral("remrowsup"), QStringLiteral("remrowsdown"));
    cmdBack->SetSkin(QStringLiteral("backnorm"), QStringLiteral("backdown"));
    cmdNext->SetSkin(QStringLiteral("nextnorm"), QStringLiteral("nextdown"), QStringLiteral("nextdis"));
}

void frmManual::ApplyThemeManual() {
    look::SetBackColor(this, look::PanelColor());
    look::SetBackColor(Picture1, look::PanelColor());
}

void frmManual::showGrid() {
    // Refreshing the view may move its own current cell: put the grid's back.
    const int row = grid_.Row();
    const int col = grid_.Col();
    model_.Refresh();
    grid->setCurrentIndex(model_.index(row - 1, col - 1));
}

void frmManual::txtVals_Click() {
    // Only the hint is cleared by a click; a value that the box holds stays for editing.
    if (txtVals->text() == kPlaceholder) txtVals->clear();
}

void frmManual::txtVals_KeyPress(int keyAscii) {
    // The event filter passes both Enter keys as a carriage return; any other code is ignored.
    if (keyAscii != '\r') return;
    const QString text = txtVals->text();
    if (text.contains(QLatin1Char(','))) {
        // The grid is kept as comma-separated text: a comma would split the cell.
        platform::MsgBox(QStringLiteral("A value cannot contain a comma (,)"), platform::vbInformation,
                         QStringLiteral("Manual Data"));
        txtVals->setFocus();
        return;
    }
    // The view is redrawn only when Enter reports true. The focus goes back to the box either way,
    // so values can be typed one after another.
    if (grid_.Enter(text)) showGrid();
    txtVals->setFocus();
    // Column 1 has no say over Next. In a later column, Next follows whether that column is
    // complete, so it can be switched off again as well as on. The column is read after Enter, so
    // it is the one current by then.
    if (grid_.Col() == 1) return;
    cmdNext->setEnabled(grid_.ColumnComplete(grid_.Col()));
}

void frmManual::grid_Click() {
    // A click on the cell that is already current raises no currentChanged, so the box is filled
    // here as well. Selecting the text lets the next key replace it.
    txtVals->setText(grid_.Text(grid_.Row(), grid_.Col()));
    txtVals->selectAll();
    txtVals->setFocus();
}

// Runs when the current cell moves, by keyboard or through showGrid as well as by mouse, and so
// leaves the focus where it is.
void frmManual::grid_EnterCell() { txtVals->setText(grid_.Text(grid_.Row(), grid_.Col())); }

void frmManual::cmdAddCol_Click() {
    grid_.SetCols(grid_.Cols() + 1);
    showGrid();
}

void frmManual::cmdAddRow_Click() {
    grid_.SetRows(grid_.Rows() + 1);
    showGrid();
}

void frmManual::cmdRemCol_Click() {
    // Removal stops at two columns: three become two, while two stay as they are.
    if (grid_.Cols() < 3) return;
    grid_.SetCols(grid_.Cols() - 1);
    showGrid();
}

void frmManual::cmdRemRows_Click() {
    // The same floor as for columns: the grid keeps two rows.
    if (grid_.Rows() < 3) return;
    grid_.SetRows(grid_.Rows() - 1);
    showGrid();
}

void frmManual::cmdSave_Click() { SaveManualGridAsCsv(grid_, CD); }

void frmManual::cmdBack_Click() {
    // Anything but OK, closing the box included, keeps the window and its values.
    if (platform::MsgBox(QStringLiteral("You will loose your data, if any.."), platform::vbInformation | platform::vbOKCancel,
                         QStringLiteral("Information")) != platform::vbOK)
        return;
    platform::Unload<frmManual>();
    state::Host().ReturnToStartScreen();
}

void frmManual::cmdNext_Click() {
    // A failed save ends it here: the grid stays open and no import is started.
    if (!SaveManualGridToTemp(grid_)) return;
    ImportManualGrid();
}

bool frmManual::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtVals) {
        // The press is not consumed: once the hint is cleared it still reaches the box, which
        // places the cursor.
        if (event->type() == QEvent::MouseButtonPress) txtVals_Click();
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                txtVals_KeyPress('\r');
                return true;
            }
        }
    }
    return Form::eventFilter(watched, event);
}

void ImportManualGrid() {
    // Set before the data view is loaded, because its Form_Load reads the source flags to choose
    // the layout.
    state::SetSource(state::Source::Manual);
    auto& view = platform::Load<frmImportShow>();
    auto& manual = platform::Load<frmManual>(false);
    std::optional<state::RecordTable> table = manual.Grid().ToRecordTable();
    // A grid that cannot be copied leaves no rows of an earlier import.
    state::Host().ShowImportedTable(table ? std::move(*table) : state::RecordTable());
    if (!table) {
        platform::MsgBox(QStringLiteral("Error Reading Manual Data"), platform::vbInformation,
                         QStringLiteral("Manual Data Read Error"));
        // On failure the user lands back in the grid with the values as typed, and the data view
        // is only hidden.
        state::Host().ShowCentered(manual);
        view.Hide();
        return;
    }
    // Kept loaded so that Back in the data view can show the same grid again.
    manual.Hide();
    view.ShowForSource();
    // Shown here because arranging the view never does so by itself.
    view.cmdCancel->show();
}

}  // namespace import
