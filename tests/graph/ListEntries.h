#pragma once
#include "platform/forms/Controls.h"

#include <QStringList>

// The texts of a list box, top to bottom.
inline QStringList Entries(const platform::VbListBox& list) {
    QStringList texts;
    for (int i = 0; i < list.ListCount(); ++i) texts << list.List(i);
    return texts;
}
