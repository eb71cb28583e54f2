#pragma once
// The bar over a replayed battle: speed in three steps, pause and resume,
// leave or play again, and what the replay has reached by now (destruction,
// stars, loot taken and left per resource, the share of loot left, the
// battle time left) with a short notice at each recorded ability cast. The
// command log runs the replay; the bar sets its speed and pause and is fed
// by the game flow and the log.
//
// A stop percentage the battle lists store before a replay caps the shown
// destruction and, with the time left, decides when a replay whose frames
// are used up ends.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class Label2D;
class ProgressBar2D;
class TimescaleIndependentAnimation;
class UiEvent;

class ReplayControlWindow : public Screen2DHandler {
 public:
  static constexpr int32_t kStarCount = 3;
  static constexpr int32_t kSpeedText = 513;
  static constexpr int32_t kLootLeftText = 1415;
  static constexpr int32_t kAbilityNoticeText = 1720;
  static constexpr float kNoticeSeconds = 3.0f;
  // The preferences entry the battle lists write before a replay.
  static constexpr std::string_view kStopPercentKey = "replay_stop_percent";
  static constexpr std::string_view kStarClip = "replay_star";

  static constexpr std::string_view kPrefabPath = "UI/Windows/ReplayControl";
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // The window registered and open; null otherwise.
  static ReplayControlWindow* GetOpen();

  using Screen2DHandler::Open;
  void Show() override;
  // Every opening: the bar reset, no notice, the four extras only for a
  // replay not fetched as a challenge.
  void Open(bool flag) override;
  // The time left, and the notice counted down on the scaled frame time.
  void Update() override;

  // ---- fed by the game flow and the log during a replay ----
  // The bar of a replay about to play: speed 1, nothing reached yet, the
  // loot on offer from the flow, the playing icons, the stored stop.
  void ResetForReplay();
  // Capped at the stop percentage when there is one.
  void SetDestructionPercent(int32_t percent);
  // Star i shows when i < count; the flow's second value is not shown.
  void ShowStars(int32_t count, int32_t extra = 0);
  // Resource index 0 to 2: taken, and left of what was on offer.
  void SetLootRow(int32_t index, int32_t available, int32_t taken);
  void SetLootLeftShare(float share);
  // Ended: the end panel instead of the playing controls.
  void SetEndState(bool ended);
  // The shown destruction has reached the stop percentage (always, without
  // one).
  bool IsStopReached() const { return destructionPercent >= stopPercent; }
  // A recorded cast reached: the attacker's name and the ability's, for
  // three seconds of replay time.
  void ShowAbilityNotice(int32_t combatDataId);
  void SetStopPercent(int32_t percent) { stopPercent = percent; }
  void SetTimeText(int32_t seconds);

  // ---- handlers ----
  void OnLeaveClicked(const UiEvent&);
  void OnReplayAgainClicked(const UiEvent&);
  void OnSpeedClicked(const UiEvent&);
  void OnPauseClicked(const UiEvent&);
  void OnStarEffectFinished(const UiEvent&);

  engine::Ref<Button2D> leaveButton;
  engine::Ref<Element2D> endPanel;
  engine::Ref<Button2D> replayAgainButton;
  engine::Ref<Element2D> playPanel;
  engine::Ref<Button2D> speedButton;
  engine::Ref<Label2D> speedLabel;
  engine::Ref<Label2D> destructionLabel;
  engine::Ref<Label2D> timeLabel;
  std::array<engine::Ref<Element2D>, kStarCount> animatedStars;
  std::array<engine::Ref<TimescaleIndependentAnimation>, kStarCount> animatedStarClips;
  engine::Ref<Element2D> starEffect;
  engine::Ref<Element2D> runningExtra;
  engine::Ref<Button2D> pauseButton;
  engine::Ref<Element2D> pauseIcon;
  engine::Ref<Element2D> playIcon;
  engine::Ref<Label2D> firstNameLabel;
  engine::Ref<Label2D> secondNameLabel;
  std::array<engine::Ref<Element2D>, kStarCount> stars;
  std::array<engine::Ref<Label2D>, 3> lootLeftLabels;
  std::array<engine::Ref<Label2D>, 3> lootTakenLabels;
  engine::Ref<Label2D> lootLeftPercentLabel;
  engine::Ref<ProgressBar2D> lootLeftBar;
  engine::Ref<Element2D> noticePanel;
  engine::Ref<Label2D> noticeLabel;
  std::array<engine::Ref<Element2D>, 4> ordinaryReplayExtras;
  float noticeTimer = -1.0f;
  int32_t stopPercent = 0;
  bool pendingStarEffect = false;
  int32_t pendingStarCount = 0;
  int32_t destructionPercent = 0;

 private:
  void ShowAnimatedStars(int32_t count);
  void ShowSpeedFactor(int32_t factor);
};

}  // namespace game
