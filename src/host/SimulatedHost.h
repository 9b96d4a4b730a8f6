#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/HostBridge.h"
#include "host/MirrorFile.h"

namespace zephyl::engine {
class Engine;
}

namespace zephyl::host {

// The Android host on the desktop and in tests. It keeps the host's contract: identifiers,
// the phone information, the carrier authorisation, the keyboard state (the simulated user turns
// a setting on `settings_delay` seconds after being sent there), the clipboard, the mirrored
// values (kept in a private file of the data directory) and the payment hand-offs. Like a phone,
// it keeps the keyboard's two settings across starts (in a second private file beside the
// mirrored values); the rest of its state starts afresh.
//
// Slow answers come back as named messages to "NativeBridgeManager" `callback_delay` seconds of
// engine time after the call. Every call is recorded.
//
// Its state is set by name (Set), as flows do:
//   oaid               the OAID; empty makes the OAID answer a failure
//   android_id         the Android ID
//   sim_number         the SIM's number; empty makes the phone information a failure
//   auth               the carrier authorisation's outcome: ok, fail or cancel; its token is
//                      "zephyl-dev-carrier:" + the number, which the development server maps back
//   keyboard_enabled   1 or 0
//   keyboard_selected  1 or 0
//   settings_delay     seconds, default 1
//   callback_delay     seconds, default 0.2
//   clipboard          the clipboard's text
class SimulatedHost final : public HostBridge {
public:
    struct CallRecord {
        std::string method;
        std::vector<std::string> args;
    };
    struct PaymentHandOff {
        std::string method;
        std::string argument;
    };

    // Reads the mirror file and the keyboard's settings in `dataDir` when they are there. A file
    // that reads but is damaged is moved aside to "<name>.damaged-N" and its values are lost, as
    // a phone's would be, rather than stopping every start (MovedAside says so); throws
    // std::runtime_error with one line when one cannot be read or moved.
    explicit SimulatedHost(const std::filesystem::path& dataDir);
    ~SimulatedHost() override;

    // The engine whose clock paces the answers and to which they are posted. An app started
    // again connects its new engine; answers still waiting for the old one are dropped, the state
    // stays.
    void Connect(engine::Engine& engine);

    // Throws std::invalid_argument for a method the host's contract (kHostContract) does not have
    // or a wrong argument count.
    std::optional<std::string> Call(std::string_view method,
                                    const std::vector<std::string>& args) override;

    // Throws std::invalid_argument with one line for an unknown name or a value it cannot take.
    void Set(std::string_view name, std::string_view value);

    // Called with the text whenever the app copies to the clipboard ("copyTextToClipboard"), so
    // that a desktop shell can put it on the desktop's clipboard at once; none by default.
    std::function<void(const std::string& text)> onClipboardCopied;

    const std::vector<CallRecord>& Calls() const { return calls_; }
    const std::vector<PaymentHandOff>& PaymentHandOffs() const { return payments_; }
    // The value the app last mirrored under the key.
    std::optional<std::string> Mirrored(std::string_view key) const;
    // One line for each damaged file the constructor moved aside, naming it, the damage and
    // where it now is.
    const std::vector<std::string>& MovedAside() const { return movedAside_; }

private:
    struct Pending {
        double due;
        std::uint64_t order;  // keeps answers due at the same time in call order
        std::function<void()> action;
    };

    MirrorFile::Values LoadOrSetAside(const MirrorFile& file,
                                      void (*check)(const MirrorFile&, const MirrorFile::Values&));
    void After(double seconds, std::function<void()> action);
    void Answer(std::string_view callback, int code, std::string result);
    void RunDue();

    // How this host plays one method of the contract (SimulatedHost.cpp holds the table).
    struct Behaviour;
    static const Behaviour& BehaviourOf(std::string_view method);

    // The methods' answers. `state` names the piece of state the method reads or sets, where it
    // has one; `args` are as many as the contract says.
    using Answerer = std::optional<std::string> (SimulatedHost::*)(
        const Behaviour& behaviour, const std::vector<std::string>& args);
    std::optional<std::string> ReadState(const Behaviour& behaviour,
                                         const std::vector<std::string>& args);
    std::optional<std::string> TurnOnLater(const Behaviour& behaviour,
                                           const std::vector<std::string>& args);
    std::optional<std::string> SaveData(const Behaviour& behaviour,
                                        const std::vector<std::string>& args);
    std::optional<std::string> AskPhoneInfo(const Behaviour& behaviour,
                                            const std::vector<std::string>& args);
    std::optional<std::string> RunCarrierAuthorisation(const Behaviour& behaviour,
                                                       const std::vector<std::string>& args);
    std::optional<std::string> AgreePrivateInfo(const Behaviour& behaviour,
                                                const std::vector<std::string>& args);
    std::optional<std::string> CopyToClipboard(const Behaviour& behaviour,
                                               const std::vector<std::string>& args);
    std::optional<std::string> HandOffPayment(const Behaviour& behaviour,
                                              const std::vector<std::string>& args);
    // keyboard_enabled or keyboard_selected, kept in the keyboard file.
    void SetKeyboard(const std::string& setting, std::string_view value);

    // Filled by the loads of the two files below, so declared before them.
    std::vector<std::string> movedAside_;
    MirrorFile mirrorFile_;
    MirrorFile::Values mirrored_;
    MirrorFile keyboardFile_;
    std::map<std::string, std::string, std::less<>> state_;
    double settingsDelay_ = 1.0;
    double callbackDelay_ = 0.2;

    engine::Engine* engine_ = nullptr;
    std::uint64_t connection_ = 0;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    std::vector<Pending> pending_;
    std::uint64_t nextOrder_ = 0;

    std::vector<CallRecord> calls_;
    std::vector<PaymentHandOff> payments_;
};

}  // namespace zephyl::host
