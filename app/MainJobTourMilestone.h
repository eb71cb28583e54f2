// The buff track's first milestone, staged on the local server for the
// tour: the points at its threshold and the milestone unclaimed, as a real
// server presents a track whose tier waits. The buff window's Milestone1
// then claims it, and the claim's reply opens the milestone's reward scene.
// Put back, the milestone and the points are as the demo had them, and the
// client asks for the track and the player data again.
#pragma once

#include <string>

namespace app {
class ServerSetup;
}

namespace app {

void StageClaimableMilestone(ServerSetup& server, const std::string& userId);
void RestoreMilestone(ServerSetup& server, const std::string& userId);

}  // namespace app
