/*
 * Keeps a component's hooks in step with its element. A change of its own switch or of the
 * element's activity ends in UpdateActivity, which compares the wanted state with the recorded one
 * and calls the hooks that close the gap; without an engine it does nothing. Routines run here up
 * to their first wait, and the engine resumes and sweeps them afterwards.
 */
#include "platform/engine/Component.h"

#include <stdexcept>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PropertyIO.h"

namespace zephyl::engine {

Component::~Component() = default;

Engine& Component::GetEngine() const {
    if (!element_ || !element_->GetEngine())
        throw std::logic_error("component is not in the view tree");
    return *element_->GetEngine();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    UpdateActivity();
    if (element_) element_->MarkChanged();
}

bool Component::IsActive() const {
    return enabled_ && !destroyed_ && element_ && element_->ActiveInHierarchy();
}

void Component::Describe(PropertyIO& /*io*/) {}

void Component::UpdateActivity() {
    Engine* engine = element_ ? element_->GetEngine() : nullptr;
    if (!engine || destroyed_) return;
    const bool elementActive = element_->ActiveInHierarchy();
    // Only the element's activity counts here, so a disabled component still gets OnCreate. The
    // flag is set first, so a hook that changes activity and comes back here cannot create it
    // twice.
    if (elementActive && !created_) {
        created_ = true;
        engine->Contain(*this, "OnCreate", [this] { OnCreate(); });
    }
    // Asked after OnCreate, which may have switched the component off.
    const bool active = IsActive();
    if (active && !enabledState_) {
        enabledState_ = true;
        engine->NoteEnabled(*this);
        engine->Contain(*this, "OnEnable", [this] { OnEnable(); });
    } else if (!active && enabledState_) {
        enabledState_ = false;
        engine->NoteEnabled(*this);
        engine->Contain(*this, "OnDisable", [this] { OnDisable(); });
    }
}

void Component::StartRoutine(Routine routine) {
    Engine& engine = GetEngine();
    Routine::Handle handle = routine.GetHandle();
    if (!handle) return;
    handle.promise().engine = &engine;
    // Stored before the first resume, so that StopAllRoutines called from inside the routine finds
    // it.
    routines_.push_back({std::move(routine), false});
    handle.resume();
    if (handle.promise().error) {
        engine.Contain(*this, "routine", [&] { std::rethrow_exception(handle.promise().error); });
        handle.promise().error = nullptr;
    }
}

void Component::StopAllRoutines() {
    // Only marked here: the routine that calls this may be the one running, and
    // its frame must not be destroyed under it. The engine sweeps them.
    for (auto& slot : routines_) slot.stopped = true;
}

void Component::OnMessage(std::string method, MessageHandler handler) {
    messages_.push_back({std::move(method), std::move(handler)});
}

}  // namespace zephyl::engine
