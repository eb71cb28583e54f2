#pragma once
// The player's friends lists. So far the fetch times, the selected other
// player (the opponent a search found, the player a profile shows) and the
// chat's block list; the lists and their requests join it later.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/models/PlayerRef.h"

#include "game/core/PlayerSummary.h"

namespace game {

class FriendListService {
 public:
  static constexpr float kStaleTime = -180.0f;
  // The signing suffix of the friends service's requests; the bootstrap's
  // endpoints reply may replace it. A secret.
  static inline std::string SigningSuffix;

  static FriendListService& Instance();
  static void ResetForTesting();

  // The lists are fetched again at the next opportunity.
  void MarkStale() {
    lastFetchA = kStaleTime;
    lastFetchB = kStaleTime;
  }

  float lastFetchA = 0.0f;  // engine real time of the last fetch of each list
  float lastFetchB = 0.0f;
  // Players the user has blocked, by user id.
  engine::OrderedMap<std::string, PlayerRef> blocked;

  // The player's friends as the friend service last listed them.
  std::vector<PlayerSummary> friends;
  // Whether the user id is in the friends list.
  bool Contains(std::string_view userId) const;

  // The other player the game selected; none until one is.
  const PlayerSummary* GetTargetProfile() const { return selectedPlayer ? &*selectedPlayer : nullptr; }
  std::optional<PlayerSummary> selectedPlayer;

 private:
  FriendListService() = default;
};

}  // namespace game
