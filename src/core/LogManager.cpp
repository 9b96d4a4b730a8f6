/*
 * Registers the manager in its instance slot and drops every line given to Log.
 */
#include "core/LogManager.h"

namespace zephyl {

ManagerInstance<LogManager> LogManager::instance;

void LogManager::OnCreate() { instance = this; }

void LogManager::OnDestroy() { instance.Release(this); }

void LogManager::Log(std::string_view /*param*/) {}

}  // namespace zephyl
