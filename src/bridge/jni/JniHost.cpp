/*
 * Carries calls from the app to static Java methods, and messages and accessibility requests back.
 * Call runs on the caller's thread and reduces a host failure to a warning and no answer. In the
 * other direction the native entries fill inbox_ and access_ from Java threads, and HandOver
 * empties both in the connected engine's Pump stage. The constructor opens the two routes and the
 * destructor closes them.
 */
#include "bridge/jni/JniHost.h"

#include <stdexcept>

#include "bridge/HostMethods.h"
#include "bridge/jni/internal/AccessibilityRoute.h"
#include "bridge/jni/internal/HostMessageRoute.h"
#include "bridge/jni/internal/JniSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/PlatformServices.h"
#include "platform/ui/AccessibilityJson.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::jni {

namespace {

constexpr std::size_t kMaxArguments = 2;

const char* SignatureFor(std::size_t arguments) {
    switch (arguments) {
        case 0:
            return "()Ljava/lang/String;";
        case 1:
            return "(Ljava/lang/String;)Ljava/lang/String;";
        default:
            return "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";
    }
}

}  // namespace

JniHost::JniHost(engine::EngineLog& log)
    : log_(log), access_(std::make_unique<AccessibilityShare>()) {
    if (!BoundVm())
        throw std::runtime_error("JNI host: the library was not loaded by a Java VM (JNI_OnLoad)");
    // This route goes first because it throws when another host is live; RouteAccessibilityTo has
    // no such check and would replace that host's share.
    RouteHostMessagesTo(&inbox_);
    RouteAccessibilityTo(access_.get());
}

// Each route function takes the mutex the native entries hold while using the pointer, so once
// both return no Java thread can still reach inbox_ or access_.
JniHost::~JniHost() {
    RouteAccessibilityTo(nullptr);
    RouteHostMessagesTo(nullptr);
}

void JniHost::Connect(engine::Engine& engine) {
    // Callbacks given to an earlier engine are not removed, so each keeps its number: after a
    // second Connect the first engine's stage compares 1 with 2 and does nothing.
    const std::uint64_t connection = ++connection_;
    // A message from a Java thread wakes the loop, which takes it in the frame that follows.
    inbox_.SetOnPost([wake = engine.Services().LoopWaker()] { wake->Wake(); });
    // Lets the callbacks find out that this host is gone before they read any of its members.
    std::weak_ptr<char> alive = alive_;
    engine.AddStage(engine::Engine::Stage::Pump, [this, alive, connection, &engine](float) {
        if (alive.lock() && connection == connection_) HandOver(engine);
    });
    ui::KeyboardFocus& focus = ui::UiSystem::Of(engine).Focus();
    auto publish = [this, &focus, &engine] {
        access_->SetTree(ui::AccessTreeJson(focus.Tree(), engine.Services().ScreenSize().y));
    };
    publish();
    focus.SetOnTreeChanged([this, alive, connection, publish] {
        if (!alive.lock() || connection != connection_) return;
        // The new tree is stored, and its lock released, before the host is told, so a host that
        // reads the tree during the call gets the new one.
        publish();
        Call(HostMethod::onAccessibilityTreeChanged, {});
    });
}

void JniHost::HandOver(engine::Engine& engine) {
    for (engine::MessageQueue::Message& message : inbox_.TakeAll())
        engine.PostMessage(std::move(message.target), std::move(message.method),
                           std::move(message.text));
    ui::KeyboardFocus& focus = ui::UiSystem::Of(engine).Focus();
    // TakeAsked empties the list before the first action runs, so a request posted meanwhile waits
    // for the next hand-over.
    for (const auto& [id, action] : access_->TakeAsked())
        engine.Contain("accessibility action", [&] { focus.Perform(id, action); });
}

std::optional<std::string> JniHost::Call(std::string_view method,
                                         const std::vector<std::string>& args) {
    // A method of the contract is called with its own count; any other (a test host's own) with
    // at most two.
    const HostMethodContract* contract = FindHostMethod(method);
    if (contract && args.size() != contract->arguments)
        throw std::invalid_argument("host method " + std::string(method) + " takes " +
                                    std::to_string(contract->arguments) + " argument(s), got " +
                                    std::to_string(args.size()));
    if (args.size() > kMaxArguments)
        throw std::invalid_argument("host method " + std::string(method) +
                                    ": at most two arguments");
    const std::string name(method);
    JNIEnv* env = CurrentThreadEnv();
    if (!env) {
        log_.Warning("host method " + name + ": this thread cannot be attached to the Java VM");
        return std::nullopt;
    }
    // Room for three references: two argument strings and the result, whose text is copied out
    // before the frame ends.
    LocalFrame frame(env, static_cast<jint>(kMaxArguments + 1));
    if (!frame.Pushed()) {
        TakeException(env);
        log_.Warning("host method " + name + ": the Java VM is out of memory");
        return std::nullopt;
    }
    jmethodID id = env->GetStaticMethodID(HostClass(), name.c_str(), SignatureFor(args.size()));
    if (!id) {
        // A failed lookup leaves a Java exception pending, which has to be cleared before further
        // JNI calls.
        TakeException(env);
        log_.Warning("host method " + name + ": the host has no such method with " +
                     std::to_string(args.size()) + " String argument(s) and a String result");
        return std::nullopt;
    }
    jvalue values[kMaxArguments] = {};
    for (std::size_t i = 0; i < args.size(); ++i) {
        values[i].l = NewJavaString(env, args[i]);
        if (!values[i].l) {
            TakeException(env);
            log_.Warning("host method " + name + ": the Java VM is out of memory");
            return std::nullopt;
        }
    }
    jobject result = env->CallStaticObjectMethodA(HostClass(), id, values);
    // Checked before the result, which has no meaning while an exception is pending.
    if (std::optional<std::string> thrown = TakeException(env)) {
        log_.Warning("host method " + name + " threw " + *thrown);
        return std::nullopt;
    }
    if (!result) return std::nullopt;
    return StringFromJava(env, static_cast<jstring>(result));
}

}  // namespace zephyl::jni
