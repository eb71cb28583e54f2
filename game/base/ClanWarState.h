#pragma once
// The clan war as the client follows it. So far the player's own entry
// choice and the answer given for a clan member; the war's schedule, room
// and results join it with the clan war screens.

#include <string>

namespace game {

class ClanWarState {
 public:
  static ClanWarState& Instance();

  // Registers the player for the war (true) or withdraws (false): 320005.
  void SetOwnChoice(bool join);
  // The yes or no answer for a member (by user id): 410019.
  void SetMemberChoice(bool yes, const std::string& memberId);
};

}  // namespace game
