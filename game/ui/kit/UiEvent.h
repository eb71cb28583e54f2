#pragma once
// What an element hands its listeners: the kind of event and the object
// that raised it (an element, or a popup telling its caller it closed).
// Handlers learn which button was pressed from the sender.

#include <string>
#include <string_view>

#include "engine/object/Ref.h"

namespace game {

class UiEvent {
 public:
  UiEvent(std::string_view kind, engine::Object* sender);
  virtual ~UiEvent() = default;

  const std::string& GetKind() const { return kind_; }
  // The object that raised the event; null once it has been destroyed.
  engine::Object* GetSender() const { return sender_.Get(); }
  template <class T>
  T* GetSenderAs() const {
    return dynamic_cast<T*>(sender_.Get());
  }

 private:
  std::string kind_;
  engine::Ref<engine::Object> sender_;
};

// The event every kit element raises for its own notifications.
class ElementEvent : public UiEvent {
 public:
  ElementEvent(std::string_view kind, engine::Object* sender) : UiEvent(kind, sender) {}
};

}  // namespace game
