#pragma once
// What an element hands its listeners: the kind of event and the element
// that raised it. Handlers learn which button was pressed from the sender.

#include <string>
#include <string_view>

#include "engine/object/Ref.h"

namespace game {

class EventDispatcher;

class UiEvent {
 public:
  UiEvent(std::string_view kind, EventDispatcher* sender);
  virtual ~UiEvent() = default;

  const std::string& GetKind() const { return kind_; }
  // The dispatcher that raised the event; null once it has been destroyed.
  EventDispatcher* GetSender() const { return sender_.Get(); }

 private:
  std::string kind_;
  engine::Ref<EventDispatcher> sender_;
};

// The event every kit element raises for its own notifications.
class ElementEvent : public UiEvent {
 public:
  ElementEvent(std::string_view kind, EventDispatcher* sender) : UiEvent(kind, sender) {}
};

}  // namespace game
