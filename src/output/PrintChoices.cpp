/*
 * Builds the quality and copies boxes, each starting with a usable default and coloured by
 * whiteBox.
 */
#include "output/PrintChoices.h"

#include "state/WindowLook.h"
#include "platform/drawing/Colors.h"

namespace output {

namespace {
void whiteBox(QWidget* box) {
    platform::SetBackColor(box, 0xFFFFFF);
    platform::SetForeColor(box, 0x000000);
}
}  // namespace

platform::VbComboBox* MakeQualityBox(QWidget* parent) {
    auto* box = new platform::VbComboBox(parent);
    box->setEditable(true);
    // NoInsert keeps a quality typed and confirmed with Enter from being added to the three listed
    // ones.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setFont(state::look::Verdana(8.25));
    for (const char* quality : {"Low", "Medium", "High"}) box->AddItem(QString::fromLatin1(quality));
    box->setEditText(QStringLiteral("Medium"));
    whiteBox(box);
    return box;
}

QLineEdit* MakeCopiesBox(QWidget* parent) {
    auto* box = new QLineEdit(QStringLiteral("1"), parent);
    whiteBox(box);
    return box;
}

}  // namespace output
