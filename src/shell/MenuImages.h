#pragma once
#include <QIcon>
#include <QString>

namespace shell {

// The main window's image list: the small pictures drawn beside menu items,
// by key ("s_Key1" to "s_Key8", "lt"). An unknown key gives a null icon.
QIcon MenuImage(const QString& key);

// A menu caption of the form text "|#" key splits into its text and its
// image key; a caption without "|#" has no image.
struct ExtenderCaption {
    QString text;
    QString imageKey;
};
ExtenderCaption SplitExtenderCaption(const QString& caption);

}  // namespace shell
