/*
 * Plays the phone side of the bridge inside the process. Call records the request, checks it
 * against the method's contract and passes it to the answerer named in the behaviour table. An
 * answerer returns its value at once or queues an action with After; the Pump stage added by
 * Connect runs due actions through RunDue, and those queued by Answer post callback messages to
 * the app. Connect must therefore come before any call that queues work. Answers draw on state_,
 * which Set changes, while mirrored texts and the two keyboard settings also go to files.
 */
#include "host/SimulatedHost.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "bridge/HostMethods.h"
#include "platform/engine/Engine.h"
#include "platform/json/Json.h"
#include "platform/prefs/SetAside.h"

namespace zephyl::host {

namespace {

constexpr std::string_view kMirrorFileName = "simulated-host.json";
constexpr std::string_view kKeyboardFileName = "simulated-keyboard.json";
// Both names must be keys of state_, since SetKeyboard looks them up there without checking the
// result.
constexpr std::string_view kKeyboardSettings[] = {"keyboard_enabled", "keyboard_selected"};

bool IsKeyboardSetting(std::string_view name) {
    return std::find(std::begin(kKeyboardSettings), std::end(kKeyboardSettings), name) !=
           std::end(kKeyboardSettings);
}
constexpr std::string_view kCarrierTokenPrefix = "zephyl-dev-carrier:";

// Failure codes of the simulated answers; any non-zero code is a failure to the app.
constexpr int kSuccess = 0;
constexpr int kUnavailable = 1;
constexpr int kCancelled = 2;

// The result is a text even when it holds an object, so that object is serialised twice: number
// 123 gives {"code":0,"result":"{\"number\":\"123\"}"}.
std::string CallbackText(int code, std::string result) {
    json::Json answer = json::Json::object();
    answer["code"] = code;
    answer["result"] = std::move(result);
    return json::Serialize(answer);
}

std::string ObjectText(std::string_view member, std::string_view value) {
    json::Json object = json::Json::object();
    object[std::string(member)] = value;
    return json::Serialize(object);
}

// The whole text must be one number: "1.5" gives 1.5, while "1.5s" stops before the end and is
// refused. from_chars also reads "inf" and "nan", hence the finite check.
double ParseSeconds(std::string_view name, std::string_view text) {
    double seconds = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) ||
        seconds < 0)
        throw std::invalid_argument("host setting " + std::string(name) +
                                    ": expected seconds >= 0, got '" + std::string(text) + "'");
    return seconds;
}

// A file that lacks one of the names passes and leaves its default in force. Unknown names must
// not pass, because the constructor looks each one up with state_.at.
void CheckKeyboardFile(const MirrorFile& file, const MirrorFile::Values& values) {
    for (const auto& [name, value] : values)
        if (!IsKeyboardSetting(name) || (value != "0" && value != "1"))
            file.FailDamaged("expected keyboard_enabled and keyboard_selected, 1 or 0");
}

}  // namespace

// Recovers from damaged content only: the file is moved away, a notice kept in movedAside_ and an
// empty map returned. An unreadable file still ends the construction with its exception. The
// constructor calls this while initialising mirrored_, so movedAside_ must be declared before that
// member.
MirrorFile::Values SimulatedHost::LoadOrSetAside(const MirrorFile& file,
                                                 void (*check)(const MirrorFile&,
                                                               const MirrorFile::Values&)) {
    try {
        MirrorFile::Values values = file.Load();
        if (check) check(file, values);
        return values;
    } catch (const MirrorFile::DamagedError& e) {
        const std::filesystem::path aside = prefs::SetAsideFile(file.Path(), "damaged");
        movedAside_.push_back(std::string(e.what()) + "; moved aside to " + aside.string() +
                              ", starting without its values");
        return {};
    }
}

SimulatedHost::SimulatedHost(const std::filesystem::path& dataDir)
    : mirrorFile_(dataDir / kMirrorFileName),
      mirrored_(LoadOrSetAside(mirrorFile_, nullptr)),
      keyboardFile_(dataDir / kKeyboardFileName) {
    // These keys are the full list of settings that Set accepts besides the two delays; a new
    // setting needs its default here.
    state_ = {
        {"oaid", "simulated-oaid-0001"},
        {"android_id", "a1b2c3d4e5f60718"},
        {"sim_number", "13800138000"},
        {"auth", "ok"},
        {"keyboard_enabled", "0"},
        {"keyboard_selected", "0"},
        {"clipboard", ""},
    };
    for (const auto& [name, value] : LoadOrSetAside(keyboardFile_, CheckKeyboardFile))
        state_.at(name) = value;
}

SimulatedHost::~SimulatedHost() = default;

void SimulatedHost::Connect(engine::Engine& engine) {
    engine_ = &engine;
    // Queued times belong to the former engine's clock and mean nothing on the new one.
    pending_.clear();
    const std::uint64_t connection = ++connection_;
    std::weak_ptr<char> alive = alive_;
    engine.AddStage(engine::Engine::Stage::Pump, [this, alive, connection](float) {
        // The stage may outlive the host or this connection. `alive` is tested first because
        // connection_ is a member of the host. After a second Connect, a stage that captured 1
        // meets connection_ 2 and does nothing.
        if (alive.lock() && connection == connection_) RunDue();
    });
}

void SimulatedHost::Set(std::string_view name, std::string_view value) {
    // Delays are not in state_. A new delay applies to actions queued later, as After fixes the
    // due time when it queues.
    if (name == "settings_delay") {
        settingsDelay_ = ParseSeconds(name, value);
        return;
    }
    if (name == "callback_delay") {
        callbackDelay_ = ParseSeconds(name, value);
        return;
    }
    auto entry = state_.find(name);
    if (entry == state_.end())
        throw std::invalid_argument("no host setting named '" + std::string(name) + "'");
    if (name == "auth" && value != "ok" && value != "fail" && value != "cancel")
        throw std::invalid_argument("host setting auth: expected ok, fail or cancel, got '" +
                                    std::string(value) + "'");
    if (IsKeyboardSetting(name)) {
        if (value != "0" && value != "1")
            throw std::invalid_argument("host setting " + std::string(name) +
                                        ": expected 1 or 0, got '" + std::string(value) + "'");
        SetKeyboard(entry->first, value);
        return;
    }
    // Empty text is accepted too: an empty sim_number or oaid makes the matching answers fail.
    entry->second = std::string(value);
}

// Saves both settings with the one changed, and only then updates state_, so a save that throws
// leaves the old value in memory. Turning on keyboard_enabled while keyboard_selected is 0 writes
// 1 and 0.
void SimulatedHost::SetKeyboard(const std::string& setting, std::string_view value) {
    MirrorFile::Values kept;
    for (std::string_view name : kKeyboardSettings)
        kept.emplace(name, name == setting ? std::string(value) : state_.find(name)->second);
    keyboardFile_.Save(kept);
    state_.at(setting) = std::string(value);
}

std::optional<std::string> SimulatedHost::Mirrored(std::string_view key) const {
    auto it = mirrored_.find(key);
    if (it == mirrored_.end()) return std::nullopt;
    return it->second;
}

// One row of the table: `state` is the key of state_ that the answerer reads or changes, empty
// when it uses none.
struct SimulatedHost::Behaviour {
    std::string_view method;
    Answerer answer;
    std::string_view state;
};

const SimulatedHost::Behaviour& SimulatedHost::BehaviourOf(std::string_view method) {
    using M = HostMethod;
    static constexpr Behaviour kBehaviours[] = {
        {M::saveData, &SimulatedHost::SaveData, ""},
        {M::getPhoneInfo, &SimulatedHost::AskPhoneInfo, "sim_number"},
        {M::openLoginAuth, &SimulatedHost::RunCarrierAuthorisation, "auth"},
        {M::agreePrivateInfo, &SimulatedHost::AgreePrivateInfo, "oaid"},
        {M::getAndroidId, &SimulatedHost::ReadState, "android_id"},
        {M::isKeyboardEnabled, &SimulatedHost::ReadState, "keyboard_enabled"},
        {M::isKeyboardSelected, &SimulatedHost::ReadState, "keyboard_selected"},
        {M::enableKeyBoard, &SimulatedHost::TurnOnLater, "keyboard_enabled"},
        {M::selectKeyBoard, &SimulatedHost::TurnOnLater, "keyboard_selected"},
        {M::copyTextToClipboard, &SimulatedHost::CopyToClipboard, "clipboard"},
        {M::getTextToClipboard, &SimulatedHost::ReadState, "clipboard"},
        {M::wechatPayApp, &SimulatedHost::HandOffPayment, ""},
        {M::alipayV2, &SimulatedHost::HandOffPayment, ""},
        {M::alipayMiniApp, &SimulatedHost::HandOffPayment, ""},
    };
    for (const Behaviour& behaviour : kBehaviours)
        if (behaviour.method == method) return behaviour;
    // Reached for a method that has a contract but no row, so a method added to the contracts
    // needs a row above.
    throw std::logic_error("the simulated host does not play the host method " +
                           std::string(method));
}

std::optional<std::string> SimulatedHost::Call(std::string_view method,
                                               const std::vector<std::string>& args) {
    // Recorded before the checks, so calls_ also holds the refused calls.
    calls_.push_back({std::string(method), args});
    const HostMethodContract* contract = FindHostMethod(method);
    if (!contract)
        throw std::invalid_argument("the host has no method '" + std::string(method) + "'");
    if (args.size() != contract->arguments)
        throw std::invalid_argument("host method " + std::string(method) + " takes " +
                                    std::to_string(contract->arguments) + " argument(s), got " +
                                    std::to_string(args.size()));
    // The count check above is what lets answerers read args[0].
    const Behaviour& behaviour = BehaviourOf(method);
    return (this->*behaviour.answer)(behaviour, args);
}

std::optional<std::string> SimulatedHost::ReadState(const Behaviour& behaviour,
                                                    const std::vector<std::string>& /*args*/) {
    return state_.at(std::string(behaviour.state));
}

std::optional<std::string> SimulatedHost::TurnOnLater(const Behaviour& behaviour,
                                                      const std::vector<std::string>& /*args*/) {
    // The simulated user turns the setting on a while after being sent there.
    After(settingsDelay_,
          [this, setting = std::string(behaviour.state)] { SetKeyboard(setting, "1"); });
    return std::nullopt;
}

std::optional<std::string> SimulatedHost::CopyToClipboard(const Behaviour& behaviour,
                                                          const std::vector<std::string>& args) {
    // Stored before the hook runs, so a hook that reads the clipboard gets the new text.
    state_.at(std::string(behaviour.state)) = args[0];
    if (onClipboardCopied) onClipboardCopied(args[0]);
    return std::nullopt;
}

std::optional<std::string> SimulatedHost::HandOffPayment(const Behaviour& behaviour,
                                                         const std::vector<std::string>& args) {
    payments_.push_back({std::string(behaviour.method), args[0]});
    return std::nullopt;
}

std::optional<std::string> SimulatedHost::SaveData(const Behaviour& /*behaviour*/,
                                                   const std::vector<std::string>& args) {
    std::optional<json::Json> entry = json::Parse(args[0]);
    const json::Json* key = entry ? json::Member(*entry, "key") : nullptr;
    const json::Json* value = entry ? json::Member(*entry, "value") : nullptr;
    if (!key || !value || !key->is_string() || !value->is_string())
        throw std::invalid_argument(
            "host method saveData: expected an object with texts key and value");
    // The change is made on a copy and saved first, so a failed save leaves mirrored_ as it was.
    MirrorFile::Values updated = mirrored_;
    updated.insert_or_assign(key->get<std::string>(), value->get<std::string>());
    mirrorFile_.Save(updated);
    mirrored_ = std::move(updated);
    return std::nullopt;
}

std::optional<std::string> SimulatedHost::AgreePrivateInfo(
    const Behaviour& behaviour, const std::vector<std::string>& /*args*/) {
    const std::string& oaid = state_.at(std::string(behaviour.state));
    Answer(HostCallback::OnGetOaidCallBack, oaid.empty() ? kUnavailable : kSuccess, oaid);
    return std::nullopt;
}

std::optional<std::string> SimulatedHost::AskPhoneInfo(const Behaviour& behaviour,
                                                       const std::vector<std::string>& /*args*/) {
    const std::string& number = state_.at(std::string(behaviour.state));
    if (number.empty())
        Answer(HostCallback::OnGetPhoneInfoCallBack, kUnavailable, "");
    else
        Answer(HostCallback::OnGetPhoneInfoCallBack, kSuccess, ObjectText("number", number));
    return std::nullopt;
}

std::optional<std::string> SimulatedHost::RunCarrierAuthorisation(
    const Behaviour& behaviour, const std::vector<std::string>& /*args*/) {
    const std::string& auth = state_.at(std::string(behaviour.state));
    const std::string& number = state_.at("sim_number");
    // Cancelling is tested first: "cancel" gives code 2 even without a number, while "ok" without
    // one gives 1.
    if (auth == "cancel")
        Answer(HostCallback::OnOpenLoginAuthCallBack, kCancelled, "");
    else if (auth == "fail" || number.empty())
        Answer(HostCallback::OnOpenLoginAuthCallBack, kUnavailable, "");
    else
        Answer(HostCallback::OnOpenLoginAuthCallBack, kSuccess,
               ObjectText("token", std::string(kCarrierTokenPrefix) + number));
    return std::nullopt;
}

void SimulatedHost::Answer(std::string_view callback, int code, std::string result) {
    // The text is fixed now, so a later Set does not alter an answer on its way. `callback` is
    // kept as a view, so its characters must outlive the delay.
    std::string text = CallbackText(code, std::move(result));
    After(callbackDelay_, [this, callback, text = std::move(text)] {
        engine_->PostMessage(std::string(HostCallback::kTarget), std::string(callback), text);
    });
}

void SimulatedHost::After(double seconds, std::function<void()> action) {
    if (!engine_) throw std::logic_error("simulated host: not connected to an engine");
    // At time 10 with a delay of 2 the action is due at 12. With a delay of 0 it still waits for
    // the next RunDue pass, so no callback is posted inside the call that caused it.
    pending_.push_back({engine_->Time() + seconds, nextOrder_++, std::move(action)});
}

void SimulatedHost::RunDue() {
    const double now = engine_->Time();
    std::vector<Pending> due;
    // Due actions are taken out before any of them runs, because an action may call After and grow
    // pending_ meanwhile.
    std::erase_if(pending_, [&](Pending& p) {
        if (p.due > now) return false;
        due.push_back(std::move(p));
        return true;
    });
    // Equal times keep the order of queuing: orders 0, 1 and 2 due at 5, 5 and 3 run as 2, 0, 1.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Pending& p : due) p.action();
    // What is still to come wakes an idle window when it is due.
    for (const Pending& p : pending_) engine_->RequestWakeAt(p.due);
}

}  // namespace zephyl::host
