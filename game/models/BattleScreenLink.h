#pragma once
// What the battle's state, its input and its items ask of the battle screen.
// The screen gives the step that finds it as the program loads, so the logic
// holds no window: it asks through this door, which answers while the window
// manager holds the screen, open or not.

#include <cstdint>

namespace game {

class BattleScreenLink {
 public:
  // The screen while the window manager holds it, else none.
  static BattleScreenLink* Made() { return madeStep != nullptr ? madeStep() : nullptr; }
  using MadeStep = BattleScreenLink* (*)();
  static inline MadeStep madeStep = nullptr;
  // Makes the screen if need be and opens it on the battle's start with
  // the base's destruction.
  using OpenStep = void (*)(int32_t destructionPercent);
  static inline OpenStep openStep = nullptr;

  virtual void Close() = 0;
  // The run's phases: its start, its end either way, the base's health.
  virtual void ShowBattleStart() = 0;
  virtual void ShowVictory() = 0;
  virtual void ShowDefeat() = 0;
  virtual void ShowBaseHealth(int32_t destructionPercent) = 0;
  // The leave button shows: the player may leave the loadout.
  virtual bool IsLeaveShown() const = 0;
  virtual void RefreshResourceBar() = 0;
  virtual void ShowBattleControls() = 0;
  virtual void RefreshPoints() = 0;
  virtual void PlayPointsGainEffect() = 0;
  // An ability's targeting ends (or only its choice is cancelled).
  virtual void EndAbilityTargeting(int32_t abilityType, bool cancelOnly) = 0;
  virtual void SetGameSpeed(float speed) = 0;
  virtual void EnterPickMode() = 0;
  // The next wave's countdown; 0 for the last wave's banner alone.
  virtual void ShowWaveCountdown(float seconds) = 0;

 protected:
  ~BattleScreenLink() = default;
};

}  // namespace game
