/*
 * Runs the frame. Step takes components through their hooks, routines and the registered stages in
 * a fixed order, and destroys what was queued just before drawing. components_ and enabled_ are
 * parallel lists: a destroyed component leaves a null slot that only CompactComponents closes, so
 * indexes hold while hooks add components or elements are destroyed. Hooks, handlers and stages
 * are called through Contain, so that one that fails does not end the frame.
 */
#include "platform/engine/Engine.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/FreedMemory.h"
#include "platform/engine/OffLoop.h"

namespace zephyl::engine {

namespace {

// A first show may open what has a first show of its own; a chain longer than this waits for the
// next frame rather than holding this one.
constexpr int kLateFirstShowPasses = 8;

std::string TypeNameOf(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

Element* FindActiveByName(Element& root, std::string_view name) {
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        Element* child = root.Child(i);
        // The child's own flag is enough, as its ancestors below the starting root passed the same
        // test on the way down. An inactive child hides its whole subtree from the search.
        if (!child->ActiveSelf()) continue;
        if (child->Name() == name) return child;
        if (Element* found = FindActiveByName(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

std::string Engine::DescribeCall(const Component& component, const char* hook) {
    return std::string(hook) + " of " + TypeNameOf(component) + " on '" +
           component.GetElement().Name() + "'";
}

Engine::Engine(EngineLog* log) {
    if (!log) {
        ownLog_ = std::make_unique<EngineLog>();
        log = ownLog_.get();
    }
    log_ = log;
    scene_ = std::make_unique<Element>("");
    // Set by hand, as this element has no parent to enter the engine through. Roots created below
    // it take the engine from here.
    scene_->engine_ = this;
    // A zero-size origin: root elements place themselves (a canvas sizes its
    // root to the screen).
    scene_->rect_.anchorMin = scene_->rect_.anchorMax = {0, 0};
    scene_->rect_.sizeDelta = {0, 0};
}

Engine::~Engine() {
    tearingDown_ = true;
    // Elements are destroyed in the body, while the lists that DestroyNow writes to are still
    // alive. Those waiting for their slice have left the tree and would not be reached through the
    // scene. The loop below asks for the count anew each time, so a root made by an OnDestroy hook
    // goes too.
    while (!destroyedOverFrames_.empty()) {
        std::unique_ptr<Element> doomed = std::move(destroyedOverFrames_.front());
        destroyedOverFrames_.pop_front();
        DestroyNow(std::move(doomed));
    }
    while (scene_->ChildCount() > 0)
        DestroyNow(scene_->Child(scene_->ChildCount() - 1)->DetachFromParent());
}

Element& Engine::CreateRoot(std::string name) { return scene_->CreateChild(std::move(name)); }

std::uint64_t Engine::AddStage(Stage stage, std::function<void(float)> work) {
    stages_.push_back({nextStageId_, stage, std::move(work)});
    return nextStageId_++;
}

void Engine::RemoveStage(std::uint64_t id) {
    std::erase_if(stages_, [id](const StageWork& s) { return s.id == id; });
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    const std::size_t count = components_.size();
    // The slot is tested for null, as a destroyed component leaves one until the lists are
    // compacted. Components registered by these hooks lie beyond count and are not told.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->created_ && !c->destroyed_)
            Contain(*c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    }
}

void Engine::PostMessage(std::string target, std::string method, std::string text) {
    messages_.Post({std::move(target), std::move(method), std::move(text)});
}

void Engine::Register(Component& component) {
    component.registryIndex_ = components_.size();
    components_.push_back(&component);
    // Mirrors enabledState_ so that a pass can turn away idle components without touching them.
    // The entry of a null slot is false, which is why the passes must test enabled_[i] before they
    // use the pointer.
    enabled_.push_back(component.enabledState_);
}

void Engine::NoteEnabled(const Component& component) {
    const std::size_t i = component.registryIndex_;
    if (i < components_.size() && components_[i] == &component)
        enabled_[i] = component.enabledState_;
}

void Engine::QueueDestroy(Element& element) { destroyQueue_.emplace_back(&element); }

void Engine::DestroyOverFrames(std::vector<std::unique_ptr<Element>> doomed) {
    for (auto& element : doomed) destroyedOverFrames_.push_back(std::move(element));
}

void Engine::ReportFailure(std::string_view what, std::string_view message) noexcept {
    try {
        log_->Error(std::string(what) + " failed: " + std::string(message));
    } catch (...) {
        // Logging itself failed (out of memory): nothing better is left to do.
    }
}

void Engine::Step(float dt) {
    inFrame_ = true;
    // Reset before any work, so that what this frame asks for survives it. Waiting routines hand
    // in their wake times again in each frame.
    nextFrameRequested_ = false;
    nextWake_ = std::numeric_limits<double>::infinity();
    ++frame_;
    time_ += dt;
    RunStage(Stage::Pump, dt);
    DeliverMessages();
    RunStage(Stage::Input, dt);
    RunFirstShows();
    RunHook(&Component::OnFrame, dt, "OnFrame");
    ResumeRoutines(false);
    tweens_.Step(dt);
    RunHook(&Component::OnLateFrame, dt, "OnLateFrame");
    // What this frame created (a screen opened by a tap, say) is drawn in this frame, so its
    // first show comes now, before layout, and not a frame after it was seen.
    for (int pass = 0; pass < kLateFirstShowPasses && RunFirstShows(); ++pass) {
    }
    RunStage(Stage::Layout, dt);
    RunStage(Stage::Mesh, dt);
    atEndOfFrame_ = true;
    ResumeRoutines(true);
    atEndOfFrame_ = false;
    DestroyPending();
    // Only after the last pass over the list, as this moves components to new indexes.
    CompactComponents();
    if (changed_) {
        // Cleared before drawing, so that a change made by a draw stage brings a draw in the next
        // frame.
        changed_ = false;
        RunStage(Stage::Draw, dt);
    }
    inFrame_ = false;
}

void Engine::RunStage(Stage stage, float dt) {
    for (std::size_t i = 0; i < stages_.size(); ++i)
        if (stages_[i].stage == stage) Contain("engine stage", [&] { stages_[i].work(dt); });
}

void Engine::DeliverMessages() {
    for (MessageQueue::Message& message : messages_.TakeAll()) {
        Element* target = FindActiveByName(*scene_, message.target);
        if (!target) {
            log_->Warning("message " + message.method + ": no active element named '" +
                          message.target + "'");
            continue;
        }
        bool handled = false;
        // Handlers may add components or handlers; index loops keep that safe.
        for (std::size_t c = 0; c < target->Components().size(); ++c) {
            Component* component = target->Components()[c].get();
            for (std::size_t h = 0; h < component->messages_.size(); ++h) {
                if (component->messages_[h].method != message.method) continue;
                handled = true;
                // A copy, as the handler may register another one and so move the list that holds
                // it. The component's own switch is not asked: a disabled one on an active element
                // still hears the message.
                Component::MessageHandler handler = component->messages_[h].handler;
                Contain(*component, message.method.c_str(), [&] { handler(message.text); });
            }
        }
        if (!handled)
            log_->Warning("message " + message.method + ": '" + message.target +
                          "' has no handler");
    }
}

// The result tells Step whether another late pass is worthwhile. If a new screen's first show
// creates a second screen, and that one a third, three passes answer true and the fourth finds
// nothing and ends the loop. The flag is set before the call, so a hook that throws is not run
// again.
bool Engine::RunFirstShows() {
    bool ran = false;
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!enabled_[i] || c->firstShown_ || !c->IsActive()) continue;
        c->firstShown_ = true;
        ran = true;
        Contain(*c, "OnFirstShow", [c] { c->OnFirstShow(); });
    }
    return ran;
}

void Engine::RunHook(void (Component::*hook)(float), float dt, const char* what) {
    // Components created during this pass wait for their first show next frame.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!enabled_[i] || !c->firstShown_ || !c->IsActive()) continue;
        Contain(*c, what, [&] { (c->*hook)(dt); });
    }
}

namespace {
bool Ready(Routine::promise_type& p, const Engine& engine, bool endOfFrame) {
    using Wait = Routine::Wait;
    // A wait that began during frame 10 ends at the end of frame 10; one that began in the
    // end-of-frame pass itself ends in that of frame 11. Otherwise a routine that loops on this
    // wait could be resumed again in the same frame.
    if (p.wait == Wait::EndOfFrame)
        return endOfFrame && (engine.Frame() > p.suspendedFrame || !p.suspendedAtEndOfFrame);
    // The other waits end only in the ordinary pass and at least one frame later, so even a wait
    // of zero seconds begun in frame 10 lasts until frame 11. A predicate is thus asked at most
    // once a frame.
    if (endOfFrame || engine.Frame() <= p.suspendedFrame) return false;
    switch (p.wait) {
        case Wait::NextFrame:
            return true;
        case Wait::Seconds:
            return engine.Time() >= p.wakeTime;
        case Wait::Until:
            return p.predicate();
        default:
            return false;
    }
}
}  // namespace

void Engine::ResumeRoutines(bool endOfFrame) {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // Routines of an inactive component stand still and stay in its list. Wake times are
        // engine times, so a wait in seconds may be over as soon as the component is active again.
        if (!enabled_[i] || c->routines_.empty() || !c->IsActive()) continue;
        for (std::size_t r = 0; r < c->routines_.size(); ++r) {
            if (c->routines_[r].stopped) continue;
            Routine::Handle handle = c->routines_[r].routine.GetHandle();
            if (handle.done()) continue;
            // Lies in the coroutine's frame and not in the slot, so it stays valid when routines_
            // grows.
            auto& promise = handle.promise();
            bool ready = false;
            if (!Contain(*c, "routine wait", [&] { ready = Ready(promise, *this, endOfFrame); })) {
                c->routines_[r].stopped = true;
                continue;
            }
            if (!ready) {
                // The end-of-frame pass comes here as well, since Ready then answers false for
                // seconds. A wait begun after the ordinary pass looked at it still gets its wake
                // time noted.
                if (promise.wait == Routine::Wait::Seconds) RequestWakeAt(promise.wakeTime);
                continue;
            }
            handle.resume();  // may start routines: c->routines_ can grow here
            if (promise.error) {
                std::exception_ptr error = std::exchange(promise.error, nullptr);
                Contain(*c, "routine", [&] { std::rethrow_exception(error); });
            }
        }
        // Swept after the loop, when none of the routines it resumed is running any more and their
        // frames can be destroyed.
        std::erase_if(c->routines_, [](const Component::RoutineSlot& slot) {
            return slot.stopped || slot.routine.Done();
        });
    }
}

bool Engine::NextFrameRequested() const { return nextFrameRequested_ || OffLoopWorkRunning() > 0; }

void Engine::DestroyPending() {
    std::size_t destroyed = 0;
    // OnDestroy hooks may destroy further elements; they go in this frame too.
    while (!destroyQueue_.empty()) {
        // Taken out of the member first, so that a Destroy called from a hook fills a new queue
        // instead of growing the one being walked.
        std::vector<Weak<Element>> queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (Weak<Element>& handle : queue) {
            Element* element = handle.Get();
            // The handle is empty when the element went with an ancestor queued before it. An
            // element without a parent was taken out by DestroyChildrenOverFrames and waits among
            // the slices below.
            if (!element || !element->Parent()) continue;
            destroyed += DestroyNow(element->DetachFromParent());
            MarkChanged();
        }
    }
    // A long list or a screen gone: what it held goes back to the system, not only to the heap.
    if (destroyed >= kManyComponents) GiveBackFreedMemory();
    // Out of the tree already, so nothing shown changes.
    std::size_t sliced = 0;
    // The limit counts components and is checked between elements, so a subtree is never split and
    // one large element can exceed it. Elements without components add nothing to the count.
    while (!destroyedOverFrames_.empty() && sliced < kComponentsDestroyedPerFrame) {
        std::unique_ptr<Element> doomed = std::move(destroyedOverFrames_.front());
        destroyedOverFrames_.pop_front();
        sliced += DestroyNow(std::move(doomed));
    }
    // Added up over the frames, so that the memory is given back once, when the last slice is
    // gone, and judged by the whole amount. The exchange starts the count anew for the next list.
    destroyedOfThoseSoFar_ += sliced;
    if (!destroyedOverFrames_.empty())
        RequestNextFrame();
    else if (std::exchange(destroyedOfThoseSoFar_, 0) >= kManyComponents)
        GiveBackFreedMemory();
}

std::size_t Engine::DestroyNow(std::unique_ptr<Element> element) {
    if (!element) return 0;
    std::vector<Component*> doomed;
    auto gather = [&](auto&& self, Element& e) -> void {
        for (auto& c : e.components_) doomed.push_back(c.get());
        for (auto& child : e.children_) self(self, *child);
    };
    gather(gather, *element);
    // Every OnDisable comes before the first OnDestroy, and the memory goes after both, so each
    // hook still finds the whole subtree. Components already disabled, such as those of
    // DestroyChildrenOverFrames, are not told twice.
    for (Component* c : doomed) {
        if (c->enabledState_) {
            c->enabledState_ = false;
            NoteEnabled(*c);
            Contain(*c, "OnDisable", [c] { c->OnDisable(); });
        }
    }
    for (Component* c : doomed) {
        c->destroyed_ = true;
        if (c->created_) Contain(*c, "OnDestroy", [c] { c->OnDestroy(); });
        if (c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c) {
            // Emptied and not erased, as erasing would shift the indexes of all components behind
            // it.
            components_[c->registryIndex_] = nullptr;
            enabled_[c->registryIndex_] = false;
            holes_ = true;
        }
    }
    element.reset();
    return doomed.size();
}

void Engine::CompactComponents() {
    if (!std::exchange(holes_, false)) return;
    // Keeps the order, and with it the order of the hooks: [A, null, C] becomes [A, C], and C's
    // index goes from 2 to 1. The flags did not move along, so they are read again from the
    // components.
    std::erase(components_, nullptr);
    enabled_.resize(components_.size());
    for (std::size_t i = 0; i < components_.size(); ++i) {
        components_[i]->registryIndex_ = i;
        enabled_[i] = components_[i]->enabledState_;
    }
}

}  // namespace zephyl::engine
