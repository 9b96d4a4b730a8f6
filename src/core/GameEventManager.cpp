/*
 * Puts the event bus behind a static instance slot: the slot is filled on creation, and listener
 * and raise calls are forwarded to the dispatcher the component owns. On destruction the
 * dispatcher is disposed of first, then the slot is released.
 */
#include "core/GameEventManager.h"

namespace zephyl {

ManagerInstance<GameEventManager> GameEventManager::instance;

void GameEventManager::OnCreate() { instance = this; }

void GameEventManager::OnDestroy() {
    m_eventDispatcher.Dispose();
    instance.Release(this);
}

void GameEventManager::AddEventListener(std::string_view strEventID, GameEventHandler function) {
    m_eventDispatcher.AddListener(strEventID, std::move(function));
}

void GameEventManager::RemoveEventListener(std::string_view strEventID,
                                           const GameEventHandler& function) {
    m_eventDispatcher.RemoveListener(strEventID, function);
}

void GameEventManager::DispatchEvent(std::string_view strEventID, EventSender dispatcher,
                                     const EventArgs* param) {
    m_eventDispatcher.RaiseEvent(strEventID, dispatcher, param);
}

}  // namespace zephyl
