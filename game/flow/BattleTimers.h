#pragma once
// The game flow's clocks and limits of one battle: the deployment
// countdown, the battle's time limit (as it runs and as the report carries
// it), the phase timer of the waiting states, the real time a state was
// entered, and the battle modifier.

#include <cstdint>

#include "game/core/Fixed.h"

namespace game {

struct BattleTimers {
  // The battle's time limit as the report carries it.
  int32_t recordedTimeLimit = 210;
  // The running battle's countdown in seconds; 0 switches it off.
  int32_t battleTimeLimit = 0;
  int32_t deploySeconds = 30;
  int32_t countdownFrameCounter = 0;
  Fixed battleStartTime;
  Fixed countdownElapsed;
  int32_t secondsLeft = 0;
  Fixed phaseTimer;
  // Real time at which the current state was entered.
  float waitStartedAt = 0.0f;
  // Two battle modifier values no code reads; their role does not show.
  int32_t modifierParamA = 1;
  int32_t modifierParamB = 1;
  // The battle modifier row that scales the unit statistics of this battle.
  int32_t battleModifierId = 1;

  // A battle's start: the countdown and the phase timer from zero.
  void ResetForBattle() {
    countdownElapsed = Fixed();
    phaseTimer = Fixed();
  }
  // The opponent's time limit, run and reported alike.
  void SetTimeLimit(int32_t seconds) {
    recordedTimeLimit = seconds;
    battleTimeLimit = seconds;
  }
  // A battle report's figures, replayed as they were recorded.
  void AdoptRecordedFigures(int32_t modifierId, int32_t timeLimit) {
    battleModifierId = modifierId;
    recordedTimeLimit = timeLimit;
  }
};

}  // namespace game
