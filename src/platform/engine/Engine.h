#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Element.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/MessageQueue.h"
#include "platform/engine/PlatformServices.h"
#include "platform/engine/Tween.h"

namespace zephyl::engine {

class Component;

// The frame loop and the owner of the view tree. One Step(dt) runs, in order:
//   pumps (host messages, HTTP completions) → input → pending OnFirstShow →
//   OnFrame → routines → tweens → OnLateFrame → OnFirstShow of what the frame
//   created → layout → mesh rebuild → end-of-frame routines → deferred
//   destroys → draw (only when changed).
// Every call into app code is contained: an exception is logged with its
// message and the loop goes on with the next call.
class Engine {
public:
    // Stages where other platform modules plug their per-frame work in, so the
    // engine needs to know nothing of HTTP, input, layout or drawing.
    enum class Stage { Pump, Input, Layout, Mesh, Draw };

    explicit Engine(EngineLog* log = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The invisible top of the tree: every root element is its child.
    Element& Scene() { return *scene_; }
    Element& CreateRoot(std::string name);

    void Step(float dt);
    double Time() const { return time_; }
    std::uint64_t Frame() const { return frame_; }
    bool InFrame() const { return inFrame_; }
    bool AtEndOfFrame() const { return atEndOfFrame_; }

    // Answers a number for RemoveStage, which work that may end before the
    // engine calls (not from inside a frame).
    std::uint64_t AddStage(Stage stage, std::function<void(float dt)> work);
    void RemoveStage(std::uint64_t id);

    // The shell reports the app leaving or reaching the foreground; components
    // hear it through OnApplicationPause. Repeating the current state does nothing.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return paused_; }

    // Thread-safe: delivered at the start of the next frame to the components
    // of the first active element with that name (depth-first from the
    // scene) that registered a handler for the method.
    void PostMessage(std::string target, std::string method, std::string text);

    // Per-engine state of another platform module (the UI toolkit's input and
    // layout, say), created on first use as T(Engine&) and destroyed with the
    // engine after the view tree, so components may still reach it while they
    // are torn down.
    template <class T>
    T& Extension() {
        auto it = extensions_.find(typeid(T));
        if (it == extensions_.end())
            it = extensions_.emplace(typeid(T), std::make_shared<T>(*this)).first;
        return *static_cast<T*>(it->second.get());
    }

    Tweens& GetTweens() { return tweens_; }
    EngineLog& Log() { return *log_; }
    PlatformServices& Services() { return services_; }

    // Something visible changed: the next Draw stage runs.
    void MarkChanged() { changed_ = true; }
    bool Changed() const { return changed_; }
    // Something is in motion (a fading tint): a shell that idles between events steps the next
    // frame at once instead of waiting. Asked again in every frame the motion goes on, so the
    // shell idles as soon as it ends.
    void RequestNextFrame() { nextFrameRequested_ = true; }
    // Work off the loop running counts too: what it brings is taken the frame it ends.
    bool NextFrameRequested() const;
    // Something is due at engine time `time` (a routine's timer, a host's delayed callback): a
    // shell that idles wakes then for a frame rather than at its next timer tick. Asked again in
    // every frame while it is still ahead; the earliest holds.
    void RequestWakeAt(double time) {
        if (time < nextWake_) nextWake_ = time;
    }
    // The earliest engine time asked for in the last frame; infinity when none was.
    double NextWake() const { return nextWake_; }

    // Runs app code, containing any exception: answers false when it threw.
    template <class F>
    bool Contain(std::string_view what, F&& call) noexcept {
        return ContainDescribed([what] { return std::string(what); }, std::forward<F>(call));
    }
    // The same for a hook of a component; the message names the component's
    // type and element, worked out only when the call fails.
    template <class F>
    bool Contain(const Component& component, const char* hook, F&& call) noexcept {
        return ContainDescribed([&] { return DescribeCall(component, hook); },
                                std::forward<F>(call));
    }

private:
    friend class Element;
    friend class Component;

    template <class Describe, class F>
    bool ContainDescribed(Describe&& describe, F&& call) noexcept {
        try {
            call();
            return true;
        } catch (const std::exception& e) {
            ReportFailure(describe, e.what());
        } catch (...) {
            ReportFailure(describe, "unknown exception");
        }
        return false;
    }
    template <class Describe>
    void ReportFailure(Describe& describe, std::string_view message) noexcept {
        try {
            ReportFailure(std::string_view(describe()), message);
        } catch (...) {
            // Describing the failure failed (out of memory): nothing better is left to do.
        }
    }
    static std::string DescribeCall(const Component& component, const char* hook);

    void Register(Component& component);
    // Called whenever a component's OnEnable comes into force or ends.
    void NoteEnabled(const Component& component);
    void QueueDestroy(Element& element);
    // Takes trees out of the view tree, inactive, and destroys them a slice a frame from the end
    // of this one (Element::DestroyChildrenOverFrames).
    void DestroyOverFrames(std::vector<std::unique_ptr<Element>> doomed);
    void ReportFailure(std::string_view what, std::string_view message) noexcept;
    void DeliverMessages();
    // Answers whether any ran.
    bool RunFirstShows();
    void RunHook(void (Component::*hook)(float), float dt, const char* what);
    void ResumeRoutines(bool endOfFrame);
    void DestroyPending();
    // Answers how many components went with the element.
    std::size_t DestroyNow(std::unique_ptr<Element> element);
    // Destroyed in one frame, this many components are a big part of the tree.
    static constexpr std::size_t kManyComponents = 2000;
    // Of the trees destroyed over frames, about a millisecond's worth a frame.
    static constexpr std::size_t kComponentsDestroyedPerFrame = 2000;
    void RunStage(Stage stage, float dt);
    void CompactComponents();

    std::unordered_map<std::type_index, std::shared_ptr<void>> extensions_;
    std::unique_ptr<EngineLog> ownLog_;
    EngineLog* log_;
    PlatformServices services_;
    std::unique_ptr<Element> scene_;
    std::vector<Component*> components_;  // creation order; nullptr once destroyed
    // Whether OnEnable is in force for the component at the same place in components_: the
    // per-frame passes skip the others without reaching into them, so a long list's hidden
    // items cost a frame next to nothing.
    std::vector<bool> enabled_;
    bool holes_ = false;  // destroyed components left in components_ until compacted
    std::vector<Weak<Element>> destroyQueue_;
    std::deque<std::unique_ptr<Element>> destroyedOverFrames_;
    std::size_t destroyedOfThoseSoFar_ = 0;  // components, since the last gave memory back
    struct StageWork {
        std::uint64_t id;
        Stage stage;
        std::function<void(float)> work;
    };
    // A deque: a stage may add stages while it runs without moving the running one.
    std::deque<StageWork> stages_;
    std::uint64_t nextStageId_ = 1;
    MessageQueue messages_;
    Tweens tweens_{*this};
    double time_ = 0;
    std::uint64_t frame_ = 0;
    bool inFrame_ = false;
    bool atEndOfFrame_ = false;
    bool changed_ = true;
    bool nextFrameRequested_ = false;
    double nextWake_ = std::numeric_limits<double>::infinity();
    bool tearingDown_ = false;
    bool paused_ = false;
};

}  // namespace zephyl::engine
