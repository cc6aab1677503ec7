/*
 * Keeps the bars of one control and the items of each bar, and reports changes to the one listener
 * held by the ExplorerBars collection. An item list reports through its bar, and the bar asks its
 * owner for the listener; with none set, the change is made silently. New content is reported as
 * ContentChanged once the data has changed, while opening and closing is reported as StateChanged
 * with the bar.
 */
#include "platform/explorerbar/ExplorerBar.h"

#include "platform/explorerbar/ExplorerBarListener.h"
#include "platform/explorerbar/ExplorerBars.h"

namespace platform {

ExplorerBarItems::~ExplorerBarItems() { list_.TakeAll(); }

ExplorerBarItem* ExplorerBarItems::Add(const QString& key, const QString& text, ExplorerItemKind kind) {
    // A refused duplicate changes nothing, so the listener is not told.
    if (list_.KeyTaken(key)) return nullptr;
    ExplorerBarItem* item = list_.Append(std::make_unique<ExplorerBarItem>(bar_, key, text, kind));
    bar_.NotifyContentChanged();
    return item;
}

bool ExplorerBarItems::Remove(int position) {
    if (!list_.Take(position)) return false;
    bar_.NotifyContentChanged();
    return true;
}

void ExplorerBarItems::Clear() {
    if (list_.Count() == 0) return;
    list_.TakeAll();
    bar_.NotifyContentChanged();
}

ExplorerBar::ExplorerBar(ExplorerBars& owner, const QString& key, const QString& title)
    : owner_(owner), key_(key), title_(title), items_(*this) {}

int ExplorerBar::Index() const { return owner_.PositionOf(this); }

ExplorerBarListener* ExplorerBar::Listener() const { return owner_.Listener(); }

void ExplorerBar::NotifyContentChanged() const {
    if (Listener()) Listener()->ContentChanged();
}

void ExplorerBar::SetTitle(const QString& title) {
    title_ = title;
    NotifyContentChanged();
}

void ExplorerBar::SetExpanded(bool expanded) {
    // A repeated value must stop here: the listener takes StateChanged as a real flip and starts a
    // bar it has no record of at the opposite end.
    if (expanded == expanded_) return;
    expanded_ = expanded;
    if (Listener()) Listener()->StateChanged(*this);
}

void ExplorerBar::SetColors(ColorValue titleFore, ColorValue titleBack, ColorValue bodyBack, ColorValue border) {
    colors_ = ExplorerBarColors{titleFore, titleBack, bodyBack, border};
    NotifyContentChanged();
}

void ExplorerBar::SetHeaderFilled(bool filled) {
    headerFilled_ = filled;
    NotifyContentChanged();
}

void ExplorerBar::SetPicture(const QPixmap& picture) {
    picture_ = picture;
    NotifyContentChanged();
}

ExplorerBars::~ExplorerBars() { list_.TakeAll(); }

ExplorerBar* ExplorerBars::Add(const QString& key, const QString& title) {
    if (list_.KeyTaken(key)) return nullptr;
    ExplorerBar* bar = list_.Append(std::make_unique<ExplorerBar>(*this, key, title));
    if (listener_) listener_->ContentChanged();
    return bar;
}

bool ExplorerBars::Remove(int position) {
    if (!list_.Take(position)) return false;
    // Told after the bar has left the list, so that the listener's PositionOf check finds it gone
    // and drops what it kept for it.
    if (listener_) listener_->ContentChanged();
    return true;
}

void ExplorerBars::Clear() {
    if (list_.Count() == 0) return;
    list_.TakeAll();
    if (listener_) listener_->ContentChanged();
}

}  // namespace platform
