/*
 * Keeps a count per item key in one map and builds the list reply from it on request, so a stack
 * set between two requests shows in the next reply. The public methods that touch the map take the
 * mutex themselves and must not call one another while holding it.
 */
#include "tools/localserver/LocalItems.h"

#include <utility>

#include "game/net/ProtocolKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace localserver {

using game::FakeGameServer;
using game::JsonData;
using game::JsonList;
using game::JsonObject;
namespace K = game::ProtocolKeys;

void LocalItems::Serve(FakeGameServer& server) {
  server.SetReply(kListCommand,
                  [this](const FakeGameServer::Command&) { return FakeGameServer::Element(0, ListReply()); });
}

JsonData LocalItems::ListReply() const {
  std::lock_guard lock(mutex_);
  JsonList list;
  // The map is ordered by key text, so "10" is listed before "9".
  for (const auto& [key, count] : stacks_) {
    JsonObject element;
    element.insert_or_assign(std::string(K::kKind), JsonData(std::to_string(kOwnedKind)));
    element.insert_or_assign(std::string(K::kItemKey), JsonData(key));
    element.insert_or_assign(std::string(K::kCount), JsonData(std::to_string(count)));
    list.push_back(JsonData(std::move(element)));
  }
  return JsonData(std::move(list));
}

int32_t LocalItems::SetStackForSetup(const std::string& itemKey, int32_t count) {
  std::lock_guard lock(mutex_);
  const auto held = stacks_.find(itemKey);
  // The old count is read before the map changes, because erasing invalidates the iterator.
  const int32_t before = held != stacks_.end() ? held->second : 0;
  if (count > 0) {
    stacks_.insert_or_assign(itemKey, count);
  } else if (held != stacks_.end()) {
    // Erasing rather than storing 0 keeps empty stacks out of the list.
    stacks_.erase(held);
  }
  return before;
}

int32_t LocalItems::Stack(const std::string& itemKey) const {
  std::lock_guard lock(mutex_);
  const auto held = stacks_.find(itemKey);
  return held != stacks_.end() ? held->second : 0;
}

}  // namespace localserver
