#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace zephyl::ui {

// The enabled components of one kind, as the UI stages visit them. Removal
// only clears a slot, so a stage may keep iterating while app code called from
// it disables components; Compact() closes the gaps between stages.
template <class T>
class ComponentList {
public:
    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(const T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it != items_.end()) *it = nullptr;
    }
    void Compact() { std::erase(items_, nullptr); }

    // Slots may be nullptr; iterate by index and skip them.
    std::size_t Size() const { return items_.size(); }
    T* At(std::size_t index) const { return items_[index]; }
    std::vector<T*>& Items() { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace zephyl::ui
