// The option pane's text: its font, size and style, applied at once to the
// pane's own text box and to the text floating on the page.
#include "canvas/CanvasPage.h"
#include "canvas/TextTool.h"
#include "canvas/frmToolOptions.h"

#include <QFontDatabase>
#include <QLabel>
#include <algorithm>
#include <initializer_list>

namespace canvas {

namespace {

// Both the pane's text box and the floating text take the change.
template <typename Change>
void applyFont(QPlainTextEdit& box, Change change) {
    for (QWidget* w : std::initializer_list<QWidget*>{&box, &PageWindow().FloatingText()}) {
        QFont font = w->font();
        change(font);
        w->setFont(font);
    }
    PageWindow().FitFloatingText();
}

}  // namespace

void frmToolOptions::ListFonts() {
    // Every screen font but the last, sorted.
    QStringList families = QFontDatabase::families();
    if (!families.isEmpty()) families.removeLast();
    std::sort(families.begin(), families.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    cmbFont->Clear();
    for (const QString& family : families) cmbFont->AddItem(family);
    cmbFont->SetListIndex(0);
}

void frmToolOptions::cmbFont_Click() {
    const QString family = cmbFont->Text();
    applyFont(*txt, [&family](QFont& font) { font.setFamily(family); });
}

void frmToolOptions::cmbSize_Click() {
    bool ok = false;
    const int points = cmbSize->Text().toInt(&ok);
    if (!ok || points <= 0) return;
    applyFont(*txt, [points](QFont& font) { font.setPointSize(points); });
}

void frmToolOptions::cmbStyl_Click() {
    switch (cmbStyl->ListIndex()) {
    case 0: applyFont(*txt, [](QFont& font) { font.setBold(false); font.setItalic(false); }); break;
    case 1: applyFont(*txt, [](QFont& font) { font.setBold(true); }); break;
    case 2: applyFont(*txt, [](QFont& font) { font.setItalic(true); }); break;
    case 3: applyFont(*txt, [](QFont& font) { font.setBold(true); font.setItalic(true); }); break;
    default: break;
    }
}

void frmToolOptions::txt_Change() {
    CanvasPage& canvas = PageWindow();
    canvas.FloatingText().setText(FloatingTextOf(txt->toPlainText()));
    canvas.FitFloatingText();
}

}  // namespace canvas
