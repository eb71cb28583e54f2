#pragma once
// The clan window. So far only what opening it needs; its prefab comes with
// the clan screens.

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class ClanWindow : public Screen2DHandler {};

}  // namespace game
