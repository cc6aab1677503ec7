#include "support/RoadSteps.h"

#include "graph/frmAcceptData.h"
#include "platform/forms/FormRegistry.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace testing_support {

namespace {

void select(platform::VbListBox* list, const QString& text) {
    for (int i = 0; i < list->ListCount(); ++i)
        if (list->List(i) == text) return list->SetListIndex(i);
    FAIL() << "no entry " << text.toStdString();
}

}  // namespace

void PressEnter(QWidget* widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

void PlotBarOf(const QString& item, const QString& value) {
    auto& chooser = platform::Load<graph::frmAcceptData>(false);
    select(chooser.listCol, item);
    chooser.cmdAddItem->click();
    select(chooser.listCol, value);
    chooser.cmdAddValue->click();
    chooser.opt2dBar->SetValue(true);
    chooser.cmdPlot->click();
}

}  // namespace testing_support
