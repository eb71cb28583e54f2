/*
 * Builds an event, copying the kind so the caller's view may end.
 */
#include "game/ui/kit/UiEvent.h"

namespace game {

UiEvent::UiEvent(std::string_view kind, engine::Object* sender) : kind_(kind), sender_(sender) {}

}  // namespace game
