#pragma once
#include <QString>

// What choosing a tool does to the option pane (frmToolOptions): its five
// bars by position (1 "Color", 2 "Pen", 3 "ERASER", 4 "FONTS", 5 "Size"),
// the eraser boxes, the text panel and the text typed there. The tools
// reach the pane only through these.
namespace canvas::optionpane {

void SetBarExpanded(int position, bool expanded);
bool BarExpanded(int position);
// Eraser box 1..5 chosen as a click on it chooses it: its size and cursor.
void ChooseEraserBox(int box);
// Eraser box 1 marked as the chosen one, without choosing it.
void MarkFirstEraserBox();
// The text panel (FontTools), which only the Draw Text tool enables.
void SetTextPanelEnabled(bool enabled);
bool TextPanelEnabled();
// The text typed in the pane, which Draw Text floats.
QString Text();
void SetText(const QString& text);
void Refresh();
// The pen size chosen in the Pen bar (its list CDr, 1..100); 1 when the
// list holds no number.
int PenSize();

}  // namespace canvas::optionpane
