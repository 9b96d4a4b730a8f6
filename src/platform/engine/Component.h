#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/Weak.h"

namespace zephyl::engine {

class Element;
class Engine;
class PropertyIO;

// Behaviour attached to one element. The engine calls the hooks; every call is
// contained, so a hook that throws is logged and the frame goes on.
//
// Order for one instance: OnCreate (once, when it first becomes active in the
// hierarchy after being attached) → OnEnable → OnFirstShow (once, at the start
// of the next frame it is active) → OnFrame / OnLateFrame every frame while
// active. OnDisable whenever it stops being active, OnDestroy at the end of the
// frame in which its element was destroyed.
class Component : public Lifetime {
public:
    virtual ~Component();

    Element& GetElement() const { return *element_; }
    Engine& GetEngine() const;

    // The component's own switch; it is active when enabled and its element is
    // active in the hierarchy.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActive() const;

    // Properties and references of stored views. One function serves loading,
    // saving and cloning: call io.Field / io.Ref for every stored member.
    virtual void Describe(PropertyIO& io);

    // Starts a routine; it runs at once up to its first wait.
    void StartRoutine(Routine routine);
    void StopAllRoutines();
    bool HasRoutines() const { return !routines_.empty(); }

    // Named messages (Engine::PostMessage) addressed to this component's
    // element reach the handlers registered here.
    using MessageHandler = std::function<void(std::string_view text)>;
    void OnMessage(std::string method, MessageHandler handler);

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstShow() {}
    virtual void OnFrame(float /*dt*/) {}
    virtual void OnLateFrame(float /*dt*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The app went to the background (true) or came back (false); every
    // created component hears it, active or not.
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class Element;
    friend class Engine;

    struct RoutineSlot {
        Routine routine;
        bool stopped = false;
    };
    struct MessageSlot {
        std::string method;
        MessageHandler handler;
    };

    void UpdateActivity();

    Element* element_ = nullptr;
    std::size_t registryIndex_ = 0;  // position in the engine's component list
    bool enabled_ = true;
    bool created_ = false;
    bool enabledState_ = false;  // whether OnEnable is in force
    bool firstShown_ = false;
    bool destroyed_ = false;
    std::vector<RoutineSlot> routines_;
    std::vector<MessageSlot> messages_;
};

}  // namespace zephyl::engine
