#include "game/base/ClanWarState.h"

#include "game/api/ServerApi.h"

namespace game {

ClanWarState& ClanWarState::Instance() {
  static ClanWarState state;
  return state;
}

void ClanWarState::SetOwnChoice(bool join) { ServerApi::SetClanWarAutoJoin(join); }

void ClanWarState::SetMemberChoice(bool yes, const std::string& memberId) {
  ServerApi::SetMemberWarFlag(memberId, yes);
}

}  // namespace game
