#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventHandler.h"

namespace zephyl {

// Subscriptions by event identifier, raised synchronously. A handler is held at most once per
// identifier; subscribing it again moves it to the end. The handler list is fixed when a raise
// begins, and a handler that throws ends the raise: the exception reaches the raiser and the
// handlers after it are not called.
template <class T>
class TEventDispatcher {
public:
    using Handler = EventHandler<T>;

    void AddListener(std::string_view eventID, Handler func) {
        auto entry = m_dicEvents.find(eventID);
        if (entry == m_dicEvents.end()) {
            m_dicEvents.emplace(std::string(eventID), std::vector<Handler>{std::move(func)});
            return;
        }
        RemoveLast(entry->second, func);
        entry->second.push_back(std::move(func));
    }

    void RemoveListener(std::string_view eventID, const Handler& func) {
        auto entry = m_dicEvents.find(eventID);
        if (entry == m_dicEvents.end()) return;
        RemoveLast(entry->second, func);
        if (entry->second.empty()) m_dicEvents.erase(entry);
    }

    void RaiseEvent(std::string_view eventID, T raiser, const EventArgs* targetEvent) {
        auto entry = m_dicEvents.find(eventID);
        if (entry == m_dicEvents.end()) return;
        std::erase_if(entry->second, [](const Handler& h) { return !h.Alive(); });
        const std::vector<Handler> handlers = entry->second;
        if (handlers.empty()) m_dicEvents.erase(entry);
        for (const Handler& handler : handlers) handler(raiser, targetEvent);
    }

    void Dispose() { m_dicEvents.clear(); }

    // Whether an entry exists for the identifier (it does while it holds a handler).
    bool HasEntry(std::string_view eventID) const { return m_dicEvents.contains(eventID); }

private:
    static void RemoveLast(std::vector<Handler>& handlers, const Handler& func) {
        auto last = std::find(handlers.rbegin(), handlers.rend(), func);
        if (last != handlers.rend()) handlers.erase(std::next(last).base());
    }

    std::map<std::string, std::vector<Handler>, std::less<>> m_dicEvents;
};

}  // namespace zephyl
