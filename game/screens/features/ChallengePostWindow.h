#pragma once
// The window in which the player posts a challenge to the clan chat; it shows
// the challenge marks of ChatModel. Only the window itself stands yet, which
// the marks reply opens; its elements come with
// pending(ChallengePostWindow::BuildPrefab).

#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class ChallengePostWindow : public Screen2DHandler {};

}  // namespace game
