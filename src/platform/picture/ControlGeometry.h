#pragma once
#include <optional>

class QWidget;

// Where a control stands, in the unit of its container at the moment:
// the scale mode of a picture box container, twips in any other container
// (a window, a frame). Positions are kept exactly as set (200 twips stays
// 200, although the control stands on whole pixels) until the control is
// moved by other means.
namespace platform {

double ControlLeft(const QWidget& control);
double ControlTop(const QWidget& control);
double ControlWidth(const QWidget& control);
double ControlHeight(const QWidget& control);

void MoveControl(QWidget& control, double left, double top, std::optional<double> width = {},
                 std::optional<double> height = {});
void SetControlLeft(QWidget& control, double left);
void SetControlTop(QWidget& control, double top);
void SetControlWidth(QWidget& control, double width);
void SetControlHeight(QWidget& control, double height);

}  // namespace platform
