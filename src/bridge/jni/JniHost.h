#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/HostBridge.h"
#include "platform/engine/MessageQueue.h"

namespace zephyl::engine {
class Engine;
class EngineLog;
}  // namespace zephyl::engine

namespace zephyl::jni {

class AccessibilityShare;

// The Android host through JNI: each call is a call of the static method of that name on
// org.zephylime.zephylime.hostBridge, declared with as many String parameters as there are
// arguments (zero to two) and a String result; a null result is no answer. A Java exception, a
// method the class does not have, or a thread the VM cannot attach is no answer too, with one
// warning in the log naming the method and, for an exception, its class. Any thread may call;
// one the VM does not know is attached for the call and detached when it ends.
//
// The host's callbacks come through the native entry hostBridge.sendMessage(target, method, text)
// on any Java thread. They wait in this host's inbox, and every frame of the connected engine
// hands them to it, in the order they were sent, for delivery on the main loop; each wakes the
// loop (the engine's LoopWake) so that it is taken at once. A message sent while no JniHost
// exists is dropped.
//
// The host's accessibility provider (for TalkBack) reads the tree of what the connected engine
// shows through the native hostBridge.accessibilityTree(), one JSON text (ui::AccessTreeJson),
// from any thread, and asks a node for an action with hostBridge.performAccessibilityAction(id,
// action), taken in the next frame. In a frame whose tree changed the host hears it once, through
// its static method onAccessibilityTreeChanged().
//
// Needs the library loaded by the VM (JNI_OnLoad); only one JniHost exists at a time.
class JniHost final : public HostBridge {
public:
    // Throws std::runtime_error when no VM has loaded the library, std::logic_error when another
    // JniHost exists. `log` must outlive the host.
    explicit JniHost(engine::EngineLog& log);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    // The engine that receives the host's messages from its next frame on. An app started again
    // connects its new engine; messages not yet handed over go to the new one.
    void Connect(engine::Engine& engine);

    // Throws std::invalid_argument for a method of the host's contract (kHostContract) called with
    // another number of arguments than it takes, and for more than two arguments.
    std::optional<std::string> Call(std::string_view method,
                                    const std::vector<std::string>& args) override;

private:
    void HandOver(engine::Engine& engine);

    engine::EngineLog& log_;
    engine::MessageQueue inbox_;
    std::unique_ptr<AccessibilityShare> access_;
    std::uint64_t connection_ = 0;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace zephyl::jni
