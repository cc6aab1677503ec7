/*
 * Lets the user sort the imported table's columns into one item column and any number of value
 * columns, and pick the graph type. The constructor builds the widgets, Form_Load dresses them,
 * and FillAcceptDataColumns loads the column names. From then on moveSelected carries out each
 * move between the lists, while the click handlers around it switch the buttons to match what may
 * be done next. The graph type goes straight into the globals gIs3D and gIsPie. Plot goes on once
 * both lists are filled; Back and Close unload the form.
 */
#include "graph/frmAcceptData.h"

#include "graph/GraphGlobals.h"
#include "graph/frmGraph.h"
#include "platform/dialogs/DialogService.h"
#include "platform/forms/FormRegistry.h"
#include "state/Globals.h"
#include "state/ImportedTable.h"
#include "state/StepHost.h"

#include <QLabel>
#include <QTimer>

namespace graph {

using state::look::Place;
namespace look = state::look;

namespace {

// A borderless panel with a bold white heading at its top.
QWidget* headedPanel(QWidget* parent, const QString& heading, QLabel*& label) {
    // The label goes back through the reference parameter, since the caller has to place both the
    // panel and its heading. The heading is a child of the panel, so the two move together.
    auto* panel = new QWidget(parent);
    label = look::MakeLabel(heading, panel, look::TextColor(), look::Verdana(8.25, true));
    label->setWordWrap(true);
    return panel;
}

platform::VbListBox* listIn(QWidget* frame, int left, int top, int width, int height) {
    auto* list = new platform::VbListBox(frame);
    list->setFont(look::Verdana(8.25));
    Place(list, left, top, width, height);
    return list;
}

}  // namespace

frmAcceptData::frmAcceptData() {
    setObjectName(QStringLiteral("frmAcceptData"));
    SetCaption(QStringLiteral("Select Columns"));
    Move(0, 0, 9990, 5670);

    frmData = headedPanel(this, QStringLiteral("Select Columns to Draw Graph"), Label8);
    Place(frmData, 50, 60, 7170, 4455);
    Place(Label8, 240, 60, 6000, 255);

    Frame3 = headedPanel(frmData, QStringLiteral("Columns"), Label9);
    Place(Frame3, 240, 360, 1815, 3975);
    Place(Label9, 0, 180, 1815, 255);
    listCol = listIn(Frame3, 0, 480, 1815, 3345);

    Picture2 = new QWidget(frmData);
    Place(Picture2, 2160, 600, 1215, 3735);
    // Each row holds a reference to a member pointer, so the loop below fills in the members
    // themselves. The connect calls must stay after that loop, as the pointers are not set before
    // it.
    const struct {
        state::look::PictureButton*& button;
        const char* caption;
        const char* tip;
        int top;
    } moves[] = {
        {cmdAddItem, "Item \u25B6", "Use the column as the items (X axis)", 120},
        {cmdAddValue, "Value \u25B6", "Use the column as values (Y axis)", 960},
        {cmdRmItem, "\u25C0 Item", "Put the item column back", 2040},
        {cmdRmValue, "\u25C0 Value", "Put the value column back", 2880},
    };
    for (const auto& m : moves) {
        m.button = new look::PictureButton(QString::fromUtf8(m.caption), Picture2);
        m.button->setToolTip(QString::fromUtf8(m.tip));
        Place(m.button, 120, m.top, 915, 735);
    }
    connect(cmdAddItem, &QAbstractButton::clicked, this, [this] { cmdAddItem_Click(); });
    connect(cmdAddValue, &QAbstractButton::clicked, this, [this] { cmdAddValue_Click(); });
    connect(cmdRmItem, &QAbstractButton::clicked, this, [this] { cmdRmItem_Click(); });
    connect(cmdRmValue, &QAbstractButton::clicked, this, [this] { cmdRmValue_Click(); });

    Frame2 = headedPanel(frmData, QStringLiteral("Columns as Items(X-Axis)"), Label10);
    Place(Frame2, 3480, 360, 1700, 3855);
    Place(Label10, 15, 0, 1665, 465);
    Label10->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    lstItemLabel = listIn(Frame2, 15, 480, 1665, 3345);

    Frame4 = headedPanel(frmData, QStringLiteral("Columns As Values(Y-Axis)"), Label11);
    Place(Frame4, 5400, 360, 1695, 3975);
    Place(Label11, 0, 0, 1665, 465);
    Label11->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    lstValues = listIn(Frame4, 0, 480, 1665, 3345);

    Frame1 = headedPanel(this, QStringLiteral("Choose Graph Type"), Label1);
    Place(Frame1, 7320, 40, 2625, 5580);
    Place(Label1, 120, 60, 2400, 255);
    // As with the move buttons, the rows refer to the member pointers and the loop sets them. The
    // two flags are what a chosen type leaves in the globals: 2D Pies gives gIs3D false and gIsPie
    // true, 3D Bars the reverse.
    const struct {
        GraphTypeButton*& option;
        GraphPicture picture;
        const char* caption;
        int left;
        int top;
        bool is3D;
        bool isPie;
    } options[] = {
        {opt2dBar, GraphPicture::Bar2D, "2D Bars", 120, 360, false, false},
        {opt2dLine, GraphPicture::Line2D, "2D Lines", 120, 1680, false, false},
        {Opt2dPie, GraphPicture::Pie2D, "2D Pies", 120, 3000, false, true},
        {opt2dArea, GraphPicture::Area2D, "2D Area", 120, 4320, false, false},
        {opt3DArea, GraphPicture::Area3D, "3D Area", 1560, 360, true, false},
        {Opt3dBar, GraphPicture::Bar3D, "3D Bars", 1560, 1680, true, false},
        {opt3dSteps, GraphPicture::Steps3D, "3D Steps", 1560, 3000, true, false},
        {opt3dLine, GraphPicture::Line3D, "3D Line", 1560, 4320, true, false},
    };
    for (const auto& o : options) {
        o.option = new GraphTypeButton(o.picture, Frame1);
        o.option->setToolTip(QString::fromUtf8(o.caption));
        Place(o.option, o.left, o.top, 915, 915);
        // The row's fields are copied into locals because the handler outlives the options table,
        // which is gone when the constructor returns.
        GraphTypeButton* option = o.option;
        const bool is3D = o.is3D;
        const bool isPie = o.isPie;
        option->Click = [option, is3D, isPie] {
            // Only an option that is switched on may write the globals; otherwise one being
            // switched off could overwrite the choice.
            if (!option->Value()) return;
            gIs3D = is3D;
            gIsPie = isPie;
        };
        auto* caption = look::MakeLabel(QString::fromUtf8(o.caption), Frame1, look::TextColor(), look::Verdana(8.25, true));
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        Place(caption, o.left - 120, o.top + 945, 1155, 255);
    }

    Picture1 = new QWidget(this);
    Place(Picture1, 80, 4440, 7185, 1185);
    cmdClose = new look::PictureButton(QStringLiteral("\u2715"), Picture1);
    cmdClose->setToolTip(QStringLiteral("Close"));
    Place(cmdClose, 360, 360, 495, 495);
    cmdCancel = new look::PictureButton(QStringLiteral("Back"), Picture1);
    Place(cmdCancel, 5160, 240, 915, 735);
    cmdPlot = new look::PictureButton(QStringLiteral("Plot"), Picture1);
    Place(cmdPlot, 6120, 240, 915, 735);
    connect(cmdClose, &QAbstractButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdCancel, &QAbstractButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdPlot, &QAbstractButton::clicked, this, [this] { cmdPlot_Click(); });

    // A disabled strip that serves as the divider between the column panel and the graph types;
    // ApplyThemeAcceptData paints it white.
    Command1 = new QWidget(this);
    Command1->setEnabled(false);
    Place(Command1, 7200, 50, 105, 5600);

    new look::BorderLines(this, Qt::white, 3);
}

// The zero timer puts the preparation off until control is back in the event loop, so loading this
// form does not wait for it. With this form as the timer's context, the call is dropped if the
// form is destroyed first.
void frmAcceptData::Form_Load() {
    state::Host().Hide(state::StepWindow::DelimiterPrompt);
    LoadSkinAcceptData();
    ApplyThemeAcceptData();
    // The designer takes a while to build: it is made while the user
    // chooses the columns, so that Plot opens it at once.
    QTimer::singleShot(0, this, [] { platform::FormRegistry::Instance().Prepare<frmGraph>(); });
}

// The four move buttons take a third picture name because they are the ones this class disables;
// Close, Back and Plot stay enabled and take two.
void frmAcceptData::LoadSkinAcceptData() {
    cmdAddItem->SetSkin(QStringLiteral("additemnorm"), QStringLiteral("additemdown"), QStringLiteral("additemdis"));
    cmdAddValue->SetSkin(QStringLiteral("addvalnorm"), QStringLiteral("addvaldown"), QStringLiteral("addvaldis"));
    cmdRmItem->SetSkin(QStringLiteral("remitemup"), QStringLiteral("remitemdown"), QStringLiteral("remitemdis"));
    cmdRmValue->SetSkin(QStringLiteral("revalnorm"), QStringLiteral("revaldown"), QStringLiteral("remvaldis"));
    cmdClose->SetSkin(QStringLiteral("closedown"), QStringLiteral("closenorm"));
    cmdCancel->SetSkin(QStringLiteral("backnorm"), QStringLiteral("backdown"));
    cmdPlot->SetSkin(QStringLiteral("nextnorm"), QStringLiteral("nextdown"));
}

void frmAcceptData::ApplyThemeAcceptData() {
    // The cast gives the braced list a single element type; without it the form's own pointer type
    // would differ from the others and the loop would not compile.
    for (QWidget* w : {static_cast<QWidget*>(this), Frame2, Frame3, Frame4, frmData})
        look::SetBackColor(w, look::BackColor());
    look::SetBackColor(Frame1, look::PanelColor());
    look::SetBackColor(Command1, Qt::white);
    look::SetBackColor(Picture2, look::PanelColor());
    look::SetBackColor(Picture1, look::PanelColor());
}

// Columns enter listCol through here, at the first fill and on every move back, so that
// listColLatest_ can point at the newest entry. The index relies on a new entry landing at the end
// of the list.
void frmAcceptData::AddColumn(const QString& name) {
    listCol->AddItem(name);
    listColLatest_ = listCol->ListCount() - 1;
}

// Moves the selected entry of one list to the end of the other and selects it there. The caller
// makes sure that something is selected.
void frmAcceptData::moveSelected(platform::VbListBox* from, platform::VbListBox* to) {
    // Index and text are read first, because removing the entry changes what the list has
    // selected.
    const int a = from->ListIndex();
    const QString text = from->Text();
    if (to == listCol) {
        AddColumn(text);
    } else {
        to->AddItem(text);
    }
    from->RemoveItem(a);
    // A removal shifts the entries behind it, so the remembered index may no longer fit and is
    // forgotten.
    if (from == listCol) listColLatest_ = -1;
    to->SetListIndex(to->ListCount() - 1);
    if (from->ListCount() > 0) {
        // The selection stays at the same position, which is now the next column, so repeated
        // clicks work down the list. Taking index 3 out of four entries leaves three, and min(3,
        // 2) selects the new last one.
        from->SetListIndex(std::min(a, from->ListCount() - 1));
    } else {
        from->SetListIndex(-1);
    }
}

// Adds to listCol without clearing it, so it is meant to run once on a new form; a second call
// would list the columns twice. The two move-back buttons start disabled because nothing has been
// chosen yet.
void frmAcceptData::FillAcceptDataColumns() {
    const state::RecordListModel& table = state::ImportedTable();
    opt2dBar->SetValue(true);
    for (int c = 0; c < table.ColumnCount(); ++c) AddColumn(table.ColumnText(c));
    if (listCol->ListCount() > 0) listCol->SetListIndex(0);
    cmdRmItem->setEnabled(false);
    cmdRmValue->setEnabled(false);
}

// After a move back this selects the column just returned. When listColLatest_ is -1 it clears the
// selection, which the add handlers make up for by taking the first column.
void frmAcceptData::selectLatestColumn() { listCol->SetListIndex(listColLatest_); }

void frmAcceptData::cmdAddItem_Click() {
    cmdRmItem->setEnabled(true);
    if (listCol->ListCount() == 0) return;
    // With nothing selected (after a move back that moved nothing) the
    // first column is taken.
    if (listCol->ListIndex() < 0) listCol->SetListIndex(0);
    // With columns A, B and C and A selected, A becomes the item and B is selected next. The
    // button then goes off, which keeps the item list to a single column until cmdRmItem_Click
    // frees it.
    moveSelected(listCol, lstItemLabel);
    cmdAddItem->setEnabled(false);
}

void frmAcceptData::cmdAddValue_Click() {
    cmdRmValue->setEnabled(true);
    cmdPlot->setEnabled(true);
    // Unlike the item button, this one stays enabled after a move, since a graph may have several
    // value columns. It goes off only when clicked with no columns left.
    if (listCol->ListCount() == 0) {
        cmdAddValue->setEnabled(false);
        return;
    }
    if (listCol->ListIndex() < 0) listCol->SetListIndex(0);
    moveSelected(listCol, lstValues);
}

void frmAcceptData::cmdRmItem_Click() {
    if (lstItemLabel->ListCount() == 0) return;
    if (!lstItemLabel->Text().trimmed().isEmpty()) {
        moveSelected(lstItemLabel, listCol);
        cmdAddItem->setEnabled(true);
        // The returned column means listCol has something to offer again, so adding a value
        // becomes possible too.
        cmdAddValue->setEnabled(true);
        cmdRmItem->setEnabled(false);
    }
    selectLatestColumn();
}

void frmAcceptData::cmdRmValue_Click() {
    if (lstValues->ListCount() == 0) return;
    if (!lstValues->Text().trimmed().isEmpty()) {
        moveSelected(lstValues, listCol);
        // The item button is left alone here: its state depends on whether an item column is
        // chosen, not on the values.
        cmdAddValue->setEnabled(true);
    }
    selectLatestColumn();
    // Checked after the move, so the button stays on until the last value column has gone back.
    if (lstValues->ListCount() == 0) cmdRmValue->setEnabled(false);
}

void frmAcceptData::cmdPlot_Click() {
    // A graph needs both axes, so one empty list is enough to stop here; the form stays open with
    // the choices made so far.
    if (lstValues->ListCount() == 0 || lstItemLabel->ListCount() == 0) {
        platform::MsgBox(QStringLiteral("Select items form the list box"), platform::vbInformation,
                         QStringLiteral("Warning"));
        return;
    }
    Plot();
}

void frmAcceptData::cmdCancel_Click() {
    // The form is unloaded first, so nothing after this line may use its members; the remaining
    // calls go through the state namespace only.
    platform::Unload<frmAcceptData>();
    // The data view is the step again (so a resize of the main window
    // re-centres it, not a fresh, empty chooser).
    state::SetStep(state::Step::ImportShow);
    state::Host().ShowDataView();
}

// Leaves the import altogether: where Back returns to the data view, this closes that view as well
// and goes to the start screen. As there, no member is used after the unload.
void frmAcceptData::cmdClose_Click() {
    platform::Unload<frmAcceptData>();
    state::Host().Close(state::StepWindow::DataView);
    state::Host().ReturnToStartScreen();
}

}  // namespace graph
