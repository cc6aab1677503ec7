#pragma once
#include <optional>
#include <vector>

// The links between the outline items (bookmarks) of a document, worked out
// from the items' levels in the order they were set: an item at level L
// belongs to the last item seen at level L - 1, top-level items to the root.
namespace output::pdf {

struct OutlineLinks {
    int parent = 0;  // an item index; the root is the item count
    std::optional<int> first;
    std::optional<int> last;
    std::optional<int> next;
    std::optional<int> previous;
};

// True when an item at `level` may follow items at `levels`: the first item
// is at level 0, every later one at most one level below the one before it.
bool CanFollow(const std::vector<int>& levels, int level);

struct OutlineTree {
    std::vector<OutlineLinks> items;
    int lastTopLevel = 0;  // the root's last child
};

// Links every item; `levels` must be a sequence CanFollow allows.
OutlineTree LinkOutlineItems(const std::vector<int>& levels);

}  // namespace output::pdf
