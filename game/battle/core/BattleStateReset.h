#pragma once
// Every battle singleton back at its start, so that one battle leaves
// nothing for the next in the same process: the client when it leaves a
// battle, and the tests, start each battle with it.

namespace game {

// The abilities ended (their panels' flags with them), then the battle of
// this thread destroyed and made anew (Battle::Restart): the entities and
// the world with its grids, wall shapes, clock, random generator, settings,
// notifiers and parsed scripts; the command log and the replay's hooks; the
// projectile factory and the projectiles' shared values; path requests and
// path lines; the ability and combat data registries; the unit ids. Then
// the graphics settings. The client's models (the unit model's army) are
// the client's to reset.
void ResetBattleState();

}  // namespace game
