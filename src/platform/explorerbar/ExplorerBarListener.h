#pragma once

class QWidget;

namespace platform {

class ExplorerBar;

// What the bars and items tell the control that shows them.
class ExplorerBarListener {
public:
    virtual ~ExplorerBarListener() = default;
    // Bars or items were added or removed, or a text or look changed.
    virtual void ContentChanged() = 0;
    // A bar was expanded or collapsed.
    virtual void StateChanged(ExplorerBar& bar) = 0;
    // A panel of the window was given to an item, or taken back from it
    // (the item lost it or went away).
    virtual void PanelAttached(QWidget& panel) = 0;
    virtual void PanelDetached(QWidget& panel) = 0;
};

}  // namespace platform
