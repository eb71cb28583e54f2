#pragma once
// The player's friends lists. Only the fetch times and the chat's block list
// are here yet; the lists and their requests join it later.

#include <string>

#include "engine/text/OrderedMap.h"
#include "game/models/PlayerRef.h"

namespace game {

class FriendListService {
 public:
  static constexpr float kStaleTime = -180.0f;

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

 private:
  FriendListService() = default;
};

}  // namespace game
