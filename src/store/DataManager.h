#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/KeyValueStore.h"
#include "core/ManagerInstance.h"
#include "platform/engine/Component.h"
#include "platform/json/JsonFwd.h"

namespace zephyl {

namespace prefs {
class Preferences;
class PreferencesError;
}  // namespace prefs

// The app's key-value store, a manager on "managers/dataManager". Three layers: memory for the
// run, the persistent preferences, and the host mirror (handed to the host, never read back).
// A value written to memory only hides the persisted one for the rest of the run; after a
// restart the persisted value is seen again. No key is ever deleted.
class DataManager final : public engine::Component, public KeyValueStore {
public:
    static constexpr std::string_view kTypeName = "DataManager";
    static ManagerInstance<DataManager> instance;

    explicit DataManager(prefs::Preferences& preferences);

    // True after a successful device sign-in in this run.
    bool has_login = false;

    // Always succeeds from the caller's view: memory is written first; a preferences write that
    // fails is reported to the engine log (without the value) and the mirror still goes out.
    void SaveData(std::string key, std::string value, bool savePlayerFab, bool saveApp) override;
    // The persistent layer alone, for a value already in memory that is kept with the writes of a
    // batch (see SaveTogether); a failure is reported as SaveData reports it.
    void PersistData(std::string_view key, std::string_view value) override;
    // Runs `writes`: what they save to the preferences is kept all together or not at all, even
    // when `writes` throws (the exception goes on to the caller) or the process is killed.
    void SaveTogether(const std::function<void()>& writes) override;
    // Memory first, then the preferences (not copied into memory); nothing when neither has it.
    std::optional<std::string> GetData(std::string_view key) const override;

    // The common sign-in body with this device's values (the OAID and the host's Android ID on
    // Android, the platform's device identifier elsewhere).
    json::Json GetLoginBaseInfo();
    // Sends the device sign-in; its answer arrives as HTTPEVENT_RECEIVE.
    void LoginByDevice();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    class Batch;

    // Failed preferences calls go to the engine log, without the value.
    void ReportFailure(const prefs::PreferencesError& e);

    prefs::Preferences& preferences_;
    std::map<std::string, std::string, std::less<>> mDataDic;
};

}  // namespace zephyl
