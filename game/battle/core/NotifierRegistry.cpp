/*
 * Keeps one listener per key for the current battle and hands it the messages sent to that key;
 * the first Register makes the table, and until then lookups and removals do nothing.
 */
#include "game/battle/core/NotifierRegistry.h"

#include "game/battle/core/Battle.h"

namespace game {

NotifierRegistry& NotifierRegistry::Instance() { return Battle::Current().notifiers(); }

void NotifierRegistry::Register(const std::string& key, NotificationReceiver* listener) {
  if (!table_) table_.emplace();
  (*table_)[key] = listener;
}

void NotifierRegistry::Unregister(const std::string& key) {
  if (table_) table_->erase(key);
}

void NotifierRegistry::Unregister(const std::string& key, const NotificationReceiver* listener) {
  if (!table_) return;
  const auto it = table_->find(key);
  if (it != table_->end() && it->second == listener) table_->erase(it);
}

bool NotifierRegistry::IsRegistered(const std::string& key, const NotificationReceiver* listener) const {
  if (!table_) return false;
  const auto it = table_->find(key);
  return it != table_->end() && it->second == listener;
}

void NotifierRegistry::Notify(const std::string& key, const std::string& message) {
  if (!table_) return;
  const auto it = table_->find(key);
  // A message for an unknown key or a null listener is dropped. The iterator is not used after the
  // call, so a listener may unregister itself inside OnNotify.
  if (it != table_->end() && it->second != nullptr) it->second->OnNotify(message);
}

std::string NotifierRegistry::CommanderKey(bool seeker, bool guest, int32_t commanderId) {
  // A seeker that is also a guest, with id 42, gets cmd-dg-42; with neither flag it gets cmd-a-42.
  const char* prefix = seeker ? (guest ? "cmd-dg-" : "cmd-d-") : (guest ? "cmd-ag-" : "cmd-a-");
  return prefix + std::to_string(commanderId);
}

}  // namespace game
