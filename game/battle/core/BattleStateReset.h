#pragma once
// Every battle singleton back at its start, so that one battle leaves
// nothing for the next in the same process: the tests, the benchmarks and
// the client's replay of its demo battle start each battle with it.

namespace game {

// The entities and the world with its grids, wall shapes, clock, random
// generator, settings, notifiers and parsed scripts; the command log (with
// the replay's hooks) and the battle services' hooks; the graphics
// settings; the projectile factory and the projectiles' shared state; path
// requests and path lines; the squad walker's hook; the ability registry
// and the abilities' hooks; and the combat data registry. The client's
// models (the unit model's army and unit ids) are the client's to reset.
void ResetBattleState();

}  // namespace game
