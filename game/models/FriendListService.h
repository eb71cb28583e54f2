#pragma once
// The player's friends lists. Only the fetch times are here yet; the lists
// and their requests join it later.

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

 private:
  FriendListService() = default;
};

}  // namespace game
