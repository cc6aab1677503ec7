#pragma once
#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// An ordered list of owned elements, found by position (1 = first) or by
// key. Keys are compared exactly; an empty key is no key, so any number of
// elements may go without one. Pointers to elements stay valid until the
// element is removed.
template <typename T>
class KeyedList {
public:
    int Count() const { return static_cast<int>(items_.size()); }

    T* At(int position) const {
        return position >= 1 && position <= Count() ? items_[position - 1].get() : nullptr;
    }

    T* Find(const QString& key) const {
        if (key.isEmpty()) return nullptr;
        for (const auto& item : items_)
            if (item->Key() == key) return item.get();
        return nullptr;
    }

    // 1-based position of `item`, 0 when it is not in the list.
    int PositionOf(const T* item) const {
        for (int i = 0; i < Count(); ++i)
            if (items_[i].get() == item) return i + 1;
        return 0;
    }

    bool KeyTaken(const QString& key) const { return Find(key) != nullptr; }

    T* Append(std::unique_ptr<T> item) {
        items_.push_back(std::move(item));
        return items_.back().get();
    }

    std::unique_ptr<T> Take(int position) {
        if (!At(position)) return nullptr;
        auto item = std::move(items_[position - 1]);
        items_.erase(items_.begin() + (position - 1));
        return item;
    }

    std::vector<std::unique_ptr<T>> TakeAll() { return std::exchange(items_, {}); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::unique_ptr<T>> items_;
};

}  // namespace platform
