#pragma once
// An obstacle on the home base that the player can have cleared away. The
// clearing keeps a builder busy for the duration of the obstacle's level
// row; when it has run out the client asks the server to finish, and the
// reply pays out the gains (floating texts and sounds) and takes the
// obstacle off the base. States: 2 idle (can be cleared), 5 being cleared.

#include <cstdint>
#include <string_view>

#include "game/base/Building.h"

namespace game {

class ClearableObstacle : public Building {
 public:
  static constexpr int32_t kStateClearing = 5;
  static constexpr int32_t kIndicatorInterval = 11;
  static constexpr int32_t kFirstGainTextKind = 5;
  static constexpr int32_t kSecondGainTextKind = 4;
  static constexpr int32_t kFirstGainSound = 88;
  static constexpr int32_t kSecondGainSound = 89;
  static constexpr float kSecondGainDelay = 0.5f;
  static constexpr std::string_view kFirstGainPrefix = "+";
  static constexpr std::string_view kClearedEvent = "obstacle_cleared";
  static constexpr std::string_view kClearedEventLabel = "first_gain";

  bool IsIdle() const { return GetState() == kStateIdle; }
  // State 5, a builder busy, the timer started now; tells the server and
  // sends the obstacle's worker (a new one from the main building when it
  // has none).
  void StartClearing();
  // The per-frame step: progress, and the finish request once the time is up.
  void StepClearing();
  // Every 11th call shows the work indicator while clearing.
  void StepIndicator();

  bool IsFinishing() const { return Finishing; }
  // The finish request is going out (by the server API as it sends): its
  // cells leave the base layout.
  void MarkFinishing();
  // Releases the builder and sends the worker home.
  void FinishLocally();
  // The finish reply: the gains float up, then the obstacle leaves the base.
  void ShowClearResult(int32_t firstGain, int32_t secondGain);

  // The level row's clearing duration; 0 without a row.
  int32_t DurationSeconds() const;

  void Update() override {
    StepClearing();
    StepIndicator();
  }

  int32_t RemainingSeconds = 0;
  float Progress = 0.0f;
  int32_t IndicatorCounter = 0;
  int64_t ElapsedMilliseconds = 0;
  bool Finishing = false;

 private:
  void UpdateProgress();
};

}  // namespace game
