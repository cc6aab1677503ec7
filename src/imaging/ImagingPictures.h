#pragma once
#include <QCursor>
#include <QImage>
#include <QString>
#include <optional>

// The pictures the image library carries: the image view's three cursors
// and the save dialog's side-panel decoration. They are drawn here rather
// than read from files, so that nothing can go missing at run time.
namespace imaging {

// A cursor by its resource name: "CURSOR_HANDOVER" (an open hand, over a
// picture that can be dragged), "CURSOR_HANDCATCH" (a closed hand, while
// dragging it) and "CURSOR_PICKCOLOR" (a colour picker, hot spot at its
// tip). Nothing for any other name.
std::optional<QCursor> LoadResCursor(const QString& name);

// The drawing of a cursor (32 x 32, transparent around it) and its hot
// spot; a null image for an unknown name.
QImage CursorPicture(const QString& name, QPoint* hotSpot = nullptr);

// The side panel's decoration: a dark card of 93 x 230 pixels showing a
// picture and the five file types the export writes.
QImage DialogDecoration();

}  // namespace imaging
