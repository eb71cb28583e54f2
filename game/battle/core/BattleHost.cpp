#include "game/battle/core/BattleHost.h"

#include "game/battle/core/PlainBattleHost.h"

namespace game {

namespace {
// Per thread, as the battle is: a battle on another thread keeps its host.
thread_local BattleHost* installed = nullptr;
}  // namespace

BattleHost& BattleHost::Current() { return installed != nullptr ? *installed : PlainBattleHost::Instance(); }

void BattleHost::Install(BattleHost* host) { installed = host; }

}  // namespace game
