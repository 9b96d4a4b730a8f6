#pragma once

#include <string_view>

#include "core/ManagerInstance.h"
#include "core/TEventDispatcher.h"
#include "platform/engine/Component.h"

namespace zephyl {

// The raiser of a bus event: any object, or null. Every raiser in the app passes null and no
// handler reads it.
using EventSender = const void*;
using GameEventHandler = EventHandler<EventSender>;

// The app's one event bus, a manager on "managers/eventManager".
class GameEventManager final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "GameEventManager";
    static ManagerInstance<GameEventManager> instance;

    void AddEventListener(std::string_view strEventID, GameEventHandler function);
    void RemoveEventListener(std::string_view strEventID, const GameEventHandler& function);
    void DispatchEvent(std::string_view strEventID, EventSender dispatcher, const EventArgs* param);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    TEventDispatcher<EventSender> m_eventDispatcher;
};

}  // namespace zephyl
