#include "game/ui/kit/UiEvent.h"

#include "game/ui/kit/EventDispatcher.h"

namespace game {

UiEvent::UiEvent(std::string_view kind, EventDispatcher* sender) : kind_(kind), sender_(sender) {}

}  // namespace game
