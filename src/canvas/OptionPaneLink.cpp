/*
 * Forwards each call to the option pane's form, which pane() looks up anew every time, so no
 * pointer to the form is kept here. Only PenSize adds a rule of its own, replacing unusable text
 * by a default.
 */
#include "canvas/OptionPaneLink.h"

#include "canvas/frmToolOptions.h"
#include "platform/forms/FormRegistry.h"

#include <QPlainTextEdit>

namespace canvas::optionpane {

namespace {

frmToolOptions& pane() { return platform::Load<frmToolOptions>(false); }

}  // namespace

void SetBarExpanded(int position, bool expanded) { pane().SetBarExpanded(position, expanded); }

bool BarExpanded(int position) { return pane().BarExpanded(position); }

void ChooseEraserBox(int box) { pane().Si_Click(box); }

void MarkFirstEraserBox() { pane().MarkEraserBox(1); }

void SetTextPanelEnabled(bool enabled) { pane().FontTools->setEnabled(enabled); }

// Its own state, whether the pane around it is enabled or not.
bool TextPanelEnabled() { return !pane().FontTools->testAttribute(Qt::WA_ForceDisabled); }

QString Text() { return pane().txt->toPlainText(); }

void SetText(const QString& text) { pane().txt->setPlainText(text); }

void Refresh() { pane().update(); }

// Spaces around the number are ignored: " 12 " gives 12, while "0", "-3", "abc" and an empty text
// give 1, so callers get a width of at least 1.
int PenSize() {
    bool number = false;
    const int size = pane().CDr->Text().trimmed().toInt(&number);
    return number && size > 0 ? size : 1;
}

}  // namespace canvas::optionpane
