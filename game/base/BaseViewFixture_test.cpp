// The base view's part of the fixtures: its start and stop, which reach the
// player's data and the scene's flags, so that a test including the fixture
// compiles without them.

#include "game/base/BaseViewFixture_test.h"

#include "engine/runtime/WallClock.h"
#include "game/base/Building.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/core/ClientSession.h"
#include "game/data/GameDataRegistry.h"
#include "game/models/PlayerData.h"
#include "game/models/SceneFlags.h"

namespace game::testing {

void BaseViewPart::StartBaseView(TransportPart& transport) {
  baseTransport_ = &transport;
  ResetTables();
  engine::WallClock::SetFixedUtcMillis(kStartMs);
  ResetBattleState();  // no entity of an earlier battle or base is listed
  Building::ResetStaggerSlots();
  GameDataRegistry::DropLevelTables();
  WriteTables();
  PlayerData::SetCapacity1(100000);
  PlayerData::SetCapacity2(100000);
  PlayerData::SetCapacity3(100000);
}

void BaseViewPart::StopBaseView() {
  SceneFlags::visitView = false;
  SceneFlags::baseView = true;
  ClientSession::Restart();
  GameDataRegistry::DropLevelTables();
  ResetBattleState();
  engine::WallClock::Reset();
}

}  // namespace game::testing
