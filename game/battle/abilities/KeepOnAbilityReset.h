#pragma once
// Marker component: an ability whose object carries it outlives the
// registry's end-of-battle reset (it still leaves the active list).

#include "engine/object/Component.h"

namespace game {

class KeepOnAbilityReset : public engine::Component {};

}  // namespace game
