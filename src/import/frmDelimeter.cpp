/*
 * Asks for the delimiter of the chosen CSV file and starts the import with it. An event filter on
 * the text box passes Enter and Escape to txtDelimeter_KeyDown, which decides what comes next:
 * another try, the data view or the start screen. The source, step and settings it touches are
 * shared state that outlives the prompt. Meanwhile a timer blinks the frame until the text first
 * changes.
 */
#include "import/frmDelimeter.h"

#include "import/CsvImport.h"
#include "import/ImportGlobals.h"
#include "import/frmImportShow.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/SelectOnFocus.h"
#include "state/Globals.h"
#include "state/Settings.h"
#include "state/StepHost.h"
#include "state/StoreKeys.h"
#include "state/WindowLook.h"

#include <QKeyEvent>
#include <QLabel>

namespace import {

namespace look = state::look;

using look::Place;

frmDelimeter::frmDelimeter() {
    setObjectName(QStringLiteral("frmDelimeter"));
    SetCaption(QStringLiteral("Delimeter"));
    Move(0, 0, 2670, 1380);

    txtDelimeter = new QLineEdit(QStringLiteral(","), this);
    txtDelimeter->setAlignment(Qt::AlignCenter);
    txtDelimeter->setFont(look::Verdana(12, true));
    Place(txtDelimeter, 120, 120, 2415, 615);
    // The filter sees the keys before the box does, so Enter and Escape act on the prompt wherever
    // the cursor stands in the text.
    txtDelimeter->installEventFilter(this);
    // The first key typed replaces the preset ",", rather than adding to it.
    platform::SelectTextOnFocus(*txtDelimeter);
    // Connected after the preset text is in place, so only later changes count as typing.
    connect(txtDelimeter, &QLineEdit::textChanged, this, [this] { txtDelimeter_Change(); });

    Label1 = look::MakeLabel(
        QStringLiteral("Give Delimeter to Parse the CSV file and Press Enter or, Escape to return back.."), this,
        look::TextColor(), look::Verdana(8.25));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Kept inside the window (the frame's edge included), where it wraps.
    Place(Label1, 120, 720, 2430, 615);

    // The frame lies over the edges of the window, above everything.
    Shape1 = new QFrame(this);
    // The frame is raised above the text box and would otherwise take its mouse clicks.
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Shape1->setStyleSheet(QStringLiteral("QFrame { border: 3px solid white; background: transparent; }"));
    Place(Shape1, 15, 15, 2640, 1360);
    Shape1->raise();

    Timer1.setInterval(300);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void frmDelimeter::Form_Load() {
    ApplyThemeDelimeter();
    state::Host().ShowCentered(*this);
    Timer1.start();
    txtDelimeter->setFocus();
}

void frmDelimeter::ApplyThemeDelimeter() { look::SetBackColor(this, look::PanelColor()); }

void frmDelimeter::Timer1_Timer() { Shape1->setVisible(!Shape1->isVisible()); }

void frmDelimeter::txtDelimeter_Change() {
    // The timer may have stopped in the hidden half of a blink, so the frame is shown explicitly
    // afterwards.
    Timer1.stop();
    Shape1->setVisible(true);
}

void frmDelimeter::txtDelimeter_KeyDown(int keyCode) {
    if (keyCode == Qt::Key_Return || keyCode == Qt::Key_Enter) {
        const QString delimiter = txtDelimeter->text();
        const CsvReadStatus read = ImportCsvFile(gCsvFile, delimiter, ImportRun::Interactive);
        // These two outcomes keep the prompt loaded and record neither step nor delimiter, so
        // Enter can simply be pressed again.
        if (read == CsvReadStatus::NoDelimiter || read == CsvReadStatus::Cancelled) {
            // Another try at the delimiter (or the file), with the text as typed.
            state::Host().ShowCentered(*this);
            return;
        }
        if (read != CsvReadStatus::Ok) {
            // The user cannot go on with this file.
            platform::Unload<frmImportShow>();
            state::Host().ReturnToStartScreen();
            platform::Unload<frmDelimeter>();
            return;
        }
        // Reached only after a successful read, so the stored delimiter is one that has already
        // parsed the file. With the preset untouched, "," is stored.
        state::SetStep(state::Step::ImportShow);
        state::AppendSetting(state::keys::Delimiter, delimiter);
        state::Host().MaximiseMainWindow();
        // The view may be an earlier import's, laid out for its source.
        platform::Load<frmImportShow>().ShowForSource();
        // The prompt is unloaded last, once the data view is showing; nothing of this form is used
        // after it.
        platform::Unload<frmDelimeter>();
    } else if (keyCode == Qt::Key_Escape) {
        state::Host().ReturnToStartScreen();
        platform::Unload<frmDelimeter>();
        state::gSrcCsv = false;
    }
}

bool frmDelimeter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtDelimeter && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            txtDelimeter_KeyDown(key);
            // Returning true stops the key here; otherwise the box would handle it a second time.
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

}  // namespace import
