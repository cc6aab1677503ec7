#pragma once
#include <QString>
#include <cstdint>

class QWidget;

namespace imaging {

class fDialogEx;

// The extended open or save dialog: the program's file dialog with the side
// panel (when given) along its right edge, kept in step with the chosen
// file type by a DialogState. The filter is "description|pattern|...";
// with filterIndex 0 and an initial name the dialog opens on the type of
// the name's extension, and filterIndex receives it. The dialog is modal
// over the panel owner's window (else over the active window). The chosen
// path, a bare name ending in the chosen type's extension; empty when
// cancelled. As it closes the panel's owner learns the chosen type.
QString ShowFileDialog(const QString& initialFileName, const QString& filter, int32_t& filterIndex,
                       const QString& title, bool open, fDialogEx* sidePanel);

}  // namespace imaging
