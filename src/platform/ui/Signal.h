#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"

namespace zephyl::ui {

// The callback list of a component event (a button's click, a toggle's value
// change). Listeners run in the order they were added. A raise is one
// contained call into app code: a listener that throws is logged by the engine
// and ends that raise, so the listeners after it do not run for it.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::size_t;

    ListenerId AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [id](const Slot& slot) { return slot.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t ListenerCount() const { return listeners_.size(); }

    // Raises the event on behalf of `owner`, contained by the owner's engine.
    void Raise(const engine::Component& owner, const char* event, Args... args) const {
        if (listeners_.empty()) return;
        // Listeners may add or remove listeners; this raise calls those present when it began.
        const std::vector<Slot> current = listeners_;
        auto call = [&] {
            for (const Slot& slot : current) slot.listener(args...);
        };
        engine::Engine* engine = owner.GetElement().GetEngine();
        if (!engine) {
            call();
            return;
        }
        engine->Contain(std::string(event) + " on '" + owner.GetElement().Name() + "'", call);
    }

private:
    struct Slot {
        ListenerId id;
        Listener listener;
    };
    std::vector<Slot> listeners_;
    ListenerId lastId_ = 0;
};

}  // namespace zephyl::ui
