#pragma once
#include "platform/explorerbar/ExplorerBarItem.h"
#include "platform/explorerbar/KeyedList.h"
#include "platform/widgets/ColorValue.h"

#include <QPixmap>
#include <optional>

namespace platform {

class ExplorerBar;
class ExplorerBars;
class ExplorerBarListener;

// The items of one bar, top to bottom.
class ExplorerBarItems {
public:
    explicit ExplorerBarItems(ExplorerBar& bar) : bar_(bar) {}
    ~ExplorerBarItems();

    // Adds an item at the bottom. Returns nullptr, adding nothing, when
    // another item of the bar has the same (non-empty) key.
    ExplorerBarItem* Add(const QString& key, const QString& text = QString(),
                         ExplorerItemKind kind = ExplorerItemKind::Link);
    // nullptr when there is no such item.
    ExplorerBarItem* Item(int position) const { return list_.At(position); }
    ExplorerBarItem* Item(const QString& key) const { return list_.Find(key); }
    int Count() const { return list_.Count(); }
    int PositionOf(const ExplorerBarItem* item) const { return list_.PositionOf(item); }
    bool Remove(int position);
    bool Remove(const QString& key) { return Remove(list_.PositionOf(list_.Find(key))); }
    void Clear();

    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

private:
    ExplorerBar& bar_;
    KeyedList<ExplorerBarItem> list_;
};

// A bar's four colours, in the order the windows give them.
struct ExplorerBarColors {
    ColorValue titleFore;  // header text, chevron and link text
    ColorValue titleBack;  // header face
    ColorValue bodyBack;   // face of the items' area
    ColorValue border;     // outline of header and items' area
};

inline constexpr int kBarCollapsed = 0;
inline constexpr int kBarExpanded = 1;

// One titled bar of the control: a header the user clicks to expand or
// collapse it, and its items below the header while it is expanded.
// A new bar is expanded.
class ExplorerBar {
public:
    ExplorerBar(ExplorerBars& owner, const QString& key, const QString& title);
    ExplorerBar(const ExplorerBar&) = delete;
    ExplorerBar& operator=(const ExplorerBar&) = delete;

    const QString& Key() const { return key_; }
    int Index() const;  // position in the control, 1 = top

    QString Title() const { return title_; }
    void SetTitle(const QString& title);

    // kBarExpanded (1) or kBarCollapsed (0); any other value counts as
    // expanded.
    int State() const { return expanded_ ? kBarExpanded : kBarCollapsed; }
    void SetState(int state) { SetExpanded(state != kBarCollapsed); }
    bool Expanded() const { return expanded_; }
    void SetExpanded(bool expanded);

    ExplorerBarItems& Items() { return items_; }
    const ExplorerBarItems& Items() const { return items_; }

    // Without colours of its own the bar takes the control's default look.
    std::optional<ExplorerBarColors> Colors() const { return colors_; }
    void SetColors(ColorValue titleFore, ColorValue titleBack, ColorValue bodyBack, ColorValue border);

    // The bar's display switch: a filled, rounded header face (the
    // default), or a flat header of title and chevron over a rule.
    bool HeaderFilled() const { return headerFilled_; }
    void SetHeaderFilled(bool filled);

    // A picture at the left of the header.
    QPixmap Picture() const { return picture_; }
    void SetPicture(const QPixmap& picture);

    ExplorerBarListener* Listener() const;
    void NotifyContentChanged() const;

private:
    ExplorerBars& owner_;
    QString key_;
    QString title_;
    bool expanded_ = true;
    bool headerFilled_ = true;
    std::optional<ExplorerBarColors> colors_;
    QPixmap picture_;
    ExplorerBarItems items_;
};

}  // namespace platform
