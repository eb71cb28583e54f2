/*
 * Builds one fixed, valid report that the report tests serialize, alter and compare against. The
 * tests address its elements and records by position, so reordering them changes what those tests
 * exercise.
 */
#pragma once
// Test support only: a battle report with something in every element.

#include "game/battle/core/BattleReport.h"
#include "game/battle/core/BattleTestFixture_test.h"

namespace game {

// A report with something in every element.
inline BattleReport SampleReport() {
  BattleReport r;
  r.battleKind = 2;
  r.battleSeconds = 210;
  r.opponentAmounts = {1000, 2000, 30};
  r.seed = 4464;
  r.environmentPreset = 3;
  r.firstCounts = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  r.secondCounts = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  r.bonusStructurePercent = 10;
  r.bonusStructureType = 40;
  // The quotes, like the non-ASCII letter in the opponent's name, have to survive JSON escaping.
  r.playerName = "Ann \"the\" attacker";
  r.playerUserId = "u-1";
  r.opponentName = "Bø";
  r.opponentUserId = "77";
  r.commanderSlots = {{0, 5, 3, 1, {R(100), R(-2), R(0), R(0), R(0), R(9)}}, {2, 6, 1, 0, {}}};
  r.army = {{5, {{12, 1, 3}, {13, 1, 2}}}, {6, {}}};
  r.entries = {{7, {{12, 4, 3}}}};
  r.buildings = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, true}, {20, 0, 0, 8, 9, 0, 0, 0, 0, 0, false}};
  r.placedUnits = {{3, 11, 4, 5}};
  // Includes a negative delta and the 16-bit maximum; the flags below match its length of five.
  r.deltas = {64, 64, -1, 32767, 68};
  r.cameraFlags = {0, 1, 1, 0, 0};
  r.records = {{0, 3}, {1, 0, 5, 2, -2048, 4096, 3, 1, 0, 1, -1, 9, 11}, {2, 31, 1, -2, 0, 3}, {4, 42, 9}};
  return r;
}

}  // namespace game
