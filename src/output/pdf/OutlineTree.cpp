/*
 * Turns a flat run of bookmark levels into parent, child and sibling links in one pass.
 * lastAtLevel holds the newest item index on each open level.
 */
#include "output/pdf/OutlineTree.h"

namespace output::pdf {

bool CanFollow(const std::vector<int>& levels, int level) {
    if (levels.empty()) return level == 0;
    return level >= 0 && level <= levels.back() + 1;
}

OutlineTree LinkOutlineItems(const std::vector<int>& levels) {
    OutlineTree tree;
    const int count = static_cast<int>(levels.size());
    tree.items.resize(levels.size());
    std::vector<int> lastAtLevel;
    int previousLevel = 0;
    for (int i = 0; i < count; ++i) {
        const int level = levels[i];
        OutlineLinks& item = tree.items[i];
        if (level == 0) {
            item.parent = count;
        } else {
            item.parent = lastAtLevel[level - 1];
            tree.items[item.parent].last = i;
            if (level > previousLevel) tree.items[item.parent].first = i;
        }
        // Going level or back up means an earlier sibling exists: for levels 0, 1, 2, 1 item 3
        // links back to item 1.
        if (level <= previousLevel && i > 0) {
            const int sibling = lastAtLevel[level];
            tree.items[sibling].next = i;
            item.previous = sibling;
        }
        // Cutting to level + 1 entries drops deeper items, whose branch has ended.
        lastAtLevel.resize(level + 1);
        lastAtLevel[level] = i;
        previousLevel = level;
    }
    if (!lastAtLevel.empty()) tree.lastTopLevel = lastAtLevel[0];
    return tree;
}

}  // namespace output::pdf
