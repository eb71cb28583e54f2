#include "game/base/ClanWarState.h"

#include "game/api/ServerApi.h"
#include "game/core/GameClock.h"

namespace game {

ClanWarState& ClanWarState::Instance() {
  static ClanWarState state;
  return state;
}

void ClanWarState::SetOwnChoice(bool join) { ServerApi::SetClanWarAutoJoin(join); }

void ClanWarState::SetMemberChoice(bool yes, const std::string& memberId) {
  ServerApi::SetMemberWarFlag(memberId, yes);
}

void ClanWarState::TickSearchCountdown() {
  const int32_t remaining = searchSeconds - GameClock::SecondsSince(searchStampMs);
  if (remaining < -9) return;
  // No countdown view exists yet to show the remaining seconds.
}

void ClanWarState::TickPhaseCountdown() {
  const int32_t remaining = phaseSeconds - GameClock::SecondsSince(phaseStampMs);
  if (remaining < 0) return;
  // No countdown view exists yet to show the remaining seconds.
}

}  // namespace game
