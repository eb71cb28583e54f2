// The player rows window against the attack value's reply from the fake
// game server (210006): only an open window takes it.

#include <gtest/gtest.h>

#include "game/api/AccountCallFixture_test.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiAccount.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/SquadSet.h"
#include "game/models/FriendBattleList.h"
#include "game/net/keys/ModelKeys.h"
#include "game/screens/battle_list/PlayerRowsWindow.h"

namespace game {
namespace {

class PlayerRowsCallTest : public AccountCallTest {};

TEST_F(PlayerRowsCallTest, TheAttackValueReachesOnlyAnOpenPlayerRowsWindow) {
  Reply(210006, JsonObject{{K(ProtocolKeys::kProfileValue), "-3"}});
  ServerApi::RequestAttackValue();
  Exchange();  // closed: nothing to change

  // The window's opening asks for the states of loaded lists (and nothing
  // else once the squads are in).
  FriendBattleList::Instance().active = true;
  SquadSet::Instance().ownSquadLoaded = true;
  Reply(210015, JsonList{});
  PlayerRowsWindow& rows = OpenTestWindow<PlayerRowsWindow>("UI/Test/PlayerRows", 91);
  ServerApi::RequestAttackValue();
  Exchange();
  EXPECT_TRUE(rows.attackValueReceived);
  EXPECT_EQ(rows.attackValue, -3);
  FriendBattleList::Instance().Reset();
  SquadSet::Instance().Reset();
}

}  // namespace
}  // namespace game
