#pragma once
#include "platform/explorerbar/ExplorerBar.h"

namespace platform {

// The bars of an explorer-bar control, top to bottom.
class ExplorerBars {
public:
    explicit ExplorerBars(ExplorerBarListener* listener = nullptr) : listener_(listener) {}
    ~ExplorerBars();
    ExplorerBars(const ExplorerBars&) = delete;
    ExplorerBars& operator=(const ExplorerBars&) = delete;

    // Adds a bar at the bottom. Returns nullptr, adding nothing, when
    // another bar has the same (non-empty) key.
    ExplorerBar* Add(const QString& key, const QString& title);
    // nullptr when there is no such bar.
    ExplorerBar* Item(int position) const { return list_.At(position); }
    ExplorerBar* Item(const QString& key) const { return list_.Find(key); }
    int Count() const { return list_.Count(); }
    int PositionOf(const ExplorerBar* bar) const { return list_.PositionOf(bar); }
    bool Remove(int position);
    bool Remove(const QString& key) { return Remove(list_.PositionOf(list_.Find(key))); }
    void Clear();

    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

    ExplorerBarListener* Listener() const { return listener_; }
    void SetListener(ExplorerBarListener* listener) { listener_ = listener; }

private:
    ExplorerBarListener* listener_;
    KeyedList<ExplorerBar> list_;
};

}  // namespace platform
