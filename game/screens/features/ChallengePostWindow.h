#pragma once
// The window in which the player posts a challenge to the clan chat; it
// shows the challenge marks of ChatModel. So far only the window itself,
// which the marks reply opens; its elements come with its prefab.

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class ChallengePostWindow : public Screen2DHandler {};

}  // namespace game
