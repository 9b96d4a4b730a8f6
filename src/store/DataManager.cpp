#include "store/DataManager.h"

#include "bridge/HostMethods.h"
#include "bridge/NativeBridgeManager.h"
#include "core/DataKeys.h"
#include "core/LogManager.h"
#include "net/AccountBodies.h"
#include "net/HttpManager.h"
#include "net/ServerPaths.h"
#include "platform/engine/Engine.h"
#include "platform/json/Json.h"
#include "platform/prefs/Preferences.h"

namespace zephyl {

ManagerInstance<DataManager> DataManager::instance;

DataManager::DataManager(prefs::Preferences& preferences) : preferences_(preferences) {}

void DataManager::OnCreate() { instance = this; }

void DataManager::OnDestroy() { instance.Release(this); }

// One batch of the preferences for the time it lives. A batch that cannot be begun or kept is
// reported like a failed write: the writes then go through (or fail) one by one.
class DataManager::Batch {
public:
    explicit Batch(DataManager& store) : store_(store) {
        try {
            store_.preferences_.BeginBatch();
            begun_ = true;
        } catch (const prefs::PreferencesError& e) {
            store_.ReportFailure(e);
        }
    }
    ~Batch() {
        if (!begun_) return;
        try {
            store_.preferences_.EndBatch();
        } catch (const prefs::PreferencesError& e) {
            store_.ReportFailure(e);
        }
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    DataManager& store_;
    bool begun_ = false;
};

void DataManager::ReportFailure(const prefs::PreferencesError& e) {
    GetEngine().Log().Error(std::string("DataManager: ") + e.what());
}

void DataManager::SaveData(std::string key, std::string value, bool savePlayerFab, bool saveApp) {
    mDataDic.insert_or_assign(key, value);
    LogManager::instance->Log("SaveData:" + key);
    if (savePlayerFab) PersistData(key, value);
    if (saveApp) {
        json::Json mirrored = json::Json::object();
        mirrored["key"] = std::move(key);
        mirrored["value"] = std::move(value);
        NativeBridgeManager::instance->NativeCallArgs1(HostMethod::saveData,
                                                       json::Serialize(mirrored));
    }
}

void DataManager::PersistData(std::string_view key, std::string_view value) {
    try {
        preferences_.Set(key, value);
    } catch (const prefs::PreferencesError& e) {
        ReportFailure(e);
    }
}

void DataManager::SaveTogether(const std::function<void()>& writes) {
    // Ended on the way out, an exception included: what was written before it is kept.
    const Batch batch(*this);
    writes();
}

std::optional<std::string> DataManager::GetData(std::string_view key) const {
    if (auto it = mDataDic.find(key); it != mDataDic.end()) return it->second;
    return preferences_.Get(key);
}

json::Json DataManager::GetLoginBaseInfo() {
    const engine::PlatformServices& platform = GetEngine().Services();
    LoginDevice device{platform.DeviceModel(), "", platform.DeviceIdentifier(),
                       platform.OperatingSystem(), platform.AppVersion()};
    if (platform.Platform() == engine::RuntimePlatform::Android) {
        if (std::optional<std::string> oaid = GetData(DataKey::DATAKEY_OAID))
            device.gaid = std::move(*oaid);
        // A host that answers nothing leaves the member an empty text rather than null.
        device.android_id =
            NativeBridgeManager::instance->NativeCallNoArgs(HostMethod::getAndroidId).value_or("");
    }
    return LoginBaseInfo(device);
}

void DataManager::LoginByDevice() {
    // Its failures are delivered too: the sign-in flow offers to try again.
    HttpManager::instance->HttpPostToServer(ServerPath::loginDevice, GetLoginBaseInfo(), true,
                                            HttpManager::FailedExchange::Delivered);
}

}  // namespace zephyl
