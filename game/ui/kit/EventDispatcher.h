#pragma once
// Every kit element is an event dispatcher: listeners per event kind, called
// in registration order, and a small keyed store of values that the code
// filling a row or a button attaches (typically the id of what it shows) and
// the click handler reads back from the event's sender.
//
// Dispatch looks the kind's list up again before every call, so a handler
// may add or remove handlers while it runs: one appended runs in the same
// dispatch; removing one at or before the current position shifts the rest,
// so the handler after it is skipped this time; emptying the list ends the
// dispatch. A handler that throws ends the dispatch; the exception goes on.
// Events never bubble to parent elements.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {

class EventDispatcher : public engine::MonoBehaviour {
 public:
  // A handler already in the kind's list is not added twice.
  virtual void AddListener(std::string_view kind, const UiEventHandler& handler);
  // Removes the first equal handler; false when there was none.
  virtual bool RemoveListener(std::string_view kind, const UiEventHandler& handler);
  // Empties the kind's list (the empty list stays).
  virtual void RemoveAllListeners(std::string_view kind);
  bool HasListeners(std::string_view kind) const;
  int32_t GetListenerCount(std::string_view kind) const;

  void DispatchEvent(const UiEvent& event);
  // Builds an ElementEvent of the kind with this dispatcher as sender and
  // dispatches it: how every element raises its events.
  void Raise(std::string_view kind);

  void SetData(std::string_view key, std::any value);
  // The stored value as a T, or T's default when the key is absent; a value
  // stored as another type throws std::bad_any_cast.
  template <class T>
  T GetData(std::string_view key) const {
    auto it = data_.find(key);
    if (it == data_.end()) return T{};
    return std::any_cast<T>(it->second);
  }
  bool HasData(std::string_view key) const { return data_.find(key) != data_.end(); }
  bool RemoveData(std::string_view key);

 private:
  std::map<std::string, std::vector<UiEventHandler>, std::less<>> listeners_;
  std::map<std::string, std::any, std::less<>> data_;
};

}  // namespace game
