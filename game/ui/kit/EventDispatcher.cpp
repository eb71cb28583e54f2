/*
 * Keeps one ordered handler list per event kind and a keyed value store, and walks a list by index
 * while its handlers run. Raise wraps a kind in an event and passes it to DispatchEvent, which
 * holds no iterator across a handler call, so the handlers are free to change the lists.
 */
#include "game/ui/kit/EventDispatcher.h"

#include <algorithm>
#include <memory>

namespace game {

void EventDispatcher::AddListener(std::string_view kind, const UiEventHandler& handler) {
  auto it = listeners_.find(kind);
  // The maps compare string views directly, so a std::string key is built only when a kind is
  // first seen.
  if (it == listeners_.end()) it = listeners_.emplace(std::string(kind), std::vector<UiEventHandler>{}).first;
  auto& list = it->second;
  if (std::find(list.begin(), list.end(), handler) != list.end()) return;
  list.push_back(handler);
}

bool EventDispatcher::RemoveListener(std::string_view kind, const UiEventHandler& handler) {
  auto it = listeners_.find(kind);
  if (it == listeners_.end()) return false;
  auto& list = it->second;
  auto found = std::find(list.begin(), list.end(), handler);
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

void EventDispatcher::RemoveAllListeners(std::string_view kind) {
  auto it = listeners_.find(kind);
  if (it != listeners_.end()) it->second.clear();
}

bool EventDispatcher::HasListeners(std::string_view kind) const {
  auto it = listeners_.find(kind);
  // Both tests are needed, as a kind whose handlers were all removed keeps its empty list.
  return it != listeners_.end() && !it->second.empty();
}

int32_t EventDispatcher::GetListenerCount(std::string_view kind) const {
  auto it = listeners_.find(kind);
  return it == listeners_.end() ? 0 : static_cast<int32_t>(it->second.size());
}

void EventDispatcher::DispatchEvent(const UiEvent& event) {
  // A handler may destroy this dispatcher at once; stop then rather than
  // reading its freed lists.
  const std::shared_ptr<engine::Lifeline> life = lifeline();
  for (size_t index = 0;; ++index) {
    // Comes before any use of listeners_, which is gone if the previous handler destroyed this
    // object. The local shared pointer keeps the lifeline itself readable.
    if (life->object == nullptr) return;
    auto it = listeners_.find(event.GetKind());
    // The size is read afresh each round, which ends the loop when the list has shrunk to the
    // index or below.
    if (it == listeners_.end() || index >= it->second.size()) return;
    // A copy: the handler may change the list it came from.
    const UiEventHandler handler = it->second[index];
    handler(event);
  }
}

void EventDispatcher::Raise(std::string_view kind) {
  // Skips building an event for a kind that never had a listener. An emptied list gets past this
  // and ends in DispatchEvent's first round.
  if (listeners_.find(kind) == listeners_.end()) return;
  DispatchEvent(ElementEvent(kind, this));
}

void EventDispatcher::SetData(std::string_view key, std::any value) {
  auto it = data_.find(key);
  if (it == data_.end()) {
    data_.emplace(std::string(key), std::move(value));
  } else {
    // Replaces the old value whatever its type, so later reads must ask for the new type.
    it->second = std::move(value);
  }
}

bool EventDispatcher::RemoveData(std::string_view key) {
  auto it = data_.find(key);
  if (it == data_.end()) return false;
  data_.erase(it);
  return true;
}

}  // namespace game
