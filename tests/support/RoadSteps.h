#pragma once
// Steps of the program's main road driven as a user takes them, for the
// tests that walk the whole road.
#include <QString>

class QWidget;

namespace testing_support {

// Enter pressed in `widget`, as a user ends what they typed.
void PressEnter(QWidget* widget);

// In the column chooser (loaded): `item` as the items and `value` as the
// values, a 2D bar, then Plot. A name missing from the list fails the test.
void PlotBarOf(const QString& item, const QString& value);

}  // namespace testing_support
