#include "graph/frmAcceptData.h"

namespace graph {

frmAcceptData::frmAcceptData() {
    setObjectName(QStringLiteral("frmAcceptData"));
    SetCaption(QStringLiteral("Select Columns"));
    lstItemLabel = new platform::VbListBox(this);
    lstValues = new platform::VbListBox(this);
}

}  // namespace graph
