#include "app/MainJobTourMilestone.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/io/PlayerPrefs.h"
#include "game/api/ServerApiStore.h"
#include "game/models/RewardSceneController.h"
#include "game/models/PlayerData.h"
#include "app/ServerSetup.h"

namespace app {
namespace {

constexpr int32_t kTier = 1;

// What the stage changed: the track's points and the tier's claim on the
// server, and the client's mark that the tier's reward scene was seen (its
// claim writes it), none when the client held no mark.
struct Before {
  int32_t points = 0;
  bool claimed = false;
  std::optional<int32_t> seenMark;
};
std::optional<Before>& Staged() {
  static std::optional<Before> before;
  return before;
}

std::string SeenKey() { return std::string(game::RewardSceneController::kFirstTimePrefix) + std::to_string(kTier); }

}  // namespace

void StageClaimableMilestone(ServerSetup& server, const std::string&) {
  Before before;
  before.points = server.SetTrackPoints(server.TrackThreshold(kTier));
  before.claimed = server.SetTrackClaimed(kTier, false);
  const std::string seen = SeenKey();
  if (engine::PlayerPrefs::HasKey(seen)) before.seenMark = engine::PlayerPrefs::GetInt(seen, 0);
  Staged() = before;
  // The buff window asks for the track as it opens; nothing to ask here.
}

void RestoreMilestone(ServerSetup& server, const std::string&) {
  const std::optional<Before> before = std::exchange(Staged(), std::nullopt);
  if (!before) return;
  server.SetTrackClaimed(kTier, before->claimed);
  server.SetTrackPoints(before->points);
  const std::string seen = SeenKey();
  if (before->seenMark) {
    engine::PlayerPrefs::SetInt(seen, *before->seenMark);
  } else {
    engine::PlayerPrefs::DeleteKey(seen);
  }
  // The client takes the track back as the buff window's opening asks for
  // it, and the wallet and points as the claim's reload does (the server
  // granted nothing, so the claim's grant goes again).
  game::ServerApi::RequestRewardTrack();
  game::PlayerData::RequestData();
}

}  // namespace app
