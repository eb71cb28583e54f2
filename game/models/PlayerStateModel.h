#pragma once
// The player's own state switches that screens set before they tell the
// server. For now it holds the board sign-up switch (switches[1]) that the
// member choice popup writes for the player's own id, and the entry board's
// id and chat room that the board chat reads and writes.

#include <array>
#include <cstddef>
#include <cstdint>

namespace game {

class PlayerStateModel {
 public:
  static constexpr size_t kSwitchCount = 8;

  static PlayerStateModel& Instance();
  static void ResetForTesting();

  std::array<bool, kSwitchCount> switches{};
  int64_t boardChatRoomId = 0;  // the board chat's latest message id; 0 until known
  int32_t boardId = 0;
  bool chatRoomKnown = false;
  // The player-state reply asks for refreshes every few seconds instead of
  // minutes.
  bool fastRefresh = false;
  // The second switch of the player-state reply: the board's notice.
  bool stateFlagB = false;

 private:
  PlayerStateModel() = default;
};

}  // namespace game
