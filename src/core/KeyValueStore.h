#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zephyl {

// The store as the layers below it reach it: the transport keeps the credential here. DataManager
// is the one implementation; whoever builds a lower manager hands it the store, so the lower
// layer never names DataManager.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // Memory first; `savePlayerFab` also writes the preferences, `saveApp` also hands the pair to
    // the host. Always succeeds from the caller's view.
    virtual void SaveData(std::string key, std::string value, bool savePlayerFab, bool saveApp) = 0;
    // The persistent layer alone, for a value already in memory.
    virtual void PersistData(std::string_view key, std::string_view value) = 0;
    // What `writes` saves to the preferences is kept all together or not at all.
    virtual void SaveTogether(const std::function<void()>& writes) = 0;
    // Memory first, then the preferences; nothing when neither has it.
    virtual std::optional<std::string> GetData(std::string_view key) const = 0;

protected:
    KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = default;
    KeyValueStore& operator=(const KeyValueStore&) = default;
};

}  // namespace zephyl
