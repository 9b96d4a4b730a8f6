#pragma once

#include <stdexcept>
#include <string>

namespace zephyl {

// The static `instance` slot of a manager. Code reaches a manager as `DataManager::instance->...`;
// reaching through an empty slot (a manager not created yet, or already gone) throws instead of
// dereferencing null, so the engine contains it like any other failure of app code.
template <class Manager>
class ManagerInstance {
public:
    ManagerInstance& operator=(Manager* manager) {
        manager_ = manager;
        return *this;
    }

    Manager* Get() const { return manager_; }
    explicit operator bool() const { return manager_ != nullptr; }

    Manager* operator->() const {
        if (!manager_) throw std::logic_error(std::string(Manager::kTypeName) + " is not created");
        return manager_;
    }
    Manager& operator*() const { return *operator->(); }

    // A manager going away clears the slot only if it is the one registered there.
    void Release(const Manager* manager) {
        if (manager_ == manager) manager_ = nullptr;
    }

private:
    Manager* manager_ = nullptr;
};

}  // namespace zephyl
