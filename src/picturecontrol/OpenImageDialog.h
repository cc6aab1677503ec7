#pragma once
#include "platform/component/ComponentAbi.h"

#include <QString>

class QWidget;

namespace lumivex {

// The control's own open dialog (CDlgPicture), for hosts that keep no
// dialogs: the chosen path, or empty when the user cancelled.
QString ShowOpenImageDialog(QWidget* parent, const component::FileDialogRequest& request);

}  // namespace lumivex
