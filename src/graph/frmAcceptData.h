#pragma once
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

namespace graph {

// The column chooser: the item column, the value columns and the graph type.
class frmAcceptData : public platform::Form {
    Q_OBJECT
public:
    frmAcceptData();

    platform::VbListBox* lstItemLabel = nullptr;
    platform::VbListBox* lstValues = nullptr;
};

}  // namespace graph
