#pragma once
// The timed clan event: the clan's points reach the levels of the event
// level table, each player works on up to ten event tasks and is ranked
// among the members by score. Two pages (tasks, ranking) share a level
// panel; in the claim phase a player with a score claims the reward of the
// level the clan reached, once. Everything shown comes from the event state
// reply, which opens the window; while open it asks again when the
// countdown ends and 20 s after the last drawn state. New completions fly
// copies of the points icon from their tasks and count the points and the
// score up over two seconds. Created once and kept for the run.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class Label2D;
class ListView2D;
class MetaEventStateRequest;
class ProgressBar2D;
class Toggle2D;
class UiEvent;

// One event task of the player.
struct EventTaskState {
  int32_t taskId = 0;  // key of the event task table
  int32_t current = 0;
  int32_t target = 0;
  int32_t value = 0;
  int32_t multiplier = 1;
};

// One clan member in the event's ranking.
struct EventRankEntry {
  std::string userId;
  std::string name;
  int32_t rank = 0;  // clan rank code
  int32_t score = 0;
  int32_t position = 0;  // shown as is
};

class MetaEventWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/MetaEvent";
  static constexpr std::string_view kCellPath = "UI/Windows/MetaEvent/Rank";
  static constexpr size_t kTaskRows = 10;
  static constexpr int32_t kPhaseRunning = 1;
  static constexpr int32_t kPhaseClaim = 2;
  static constexpr float kStateRequestSeconds = 20.0f;
  static constexpr float kGainSeconds = 2.0f;
  static constexpr int32_t kCopiesPerTask = 10;
  static constexpr float kCopyIntervalSeconds = 0.1f;
  static constexpr float kCopyFlightSeconds = 0.5f;
  static constexpr int32_t kCopyEase = 18;
  static constexpr int32_t kFlightSound = 123;
  static constexpr std::string_view kSeparator = "/";
  static constexpr std::string_view kNoAmount = "-";
  static constexpr std::string_view kCountdownEnded = "0";
  static constexpr std::string_view kRewardCaption = "?";
  static constexpr std::string_view kTaskIndexKey = "event_task";
  static constexpr std::string_view kDestroyCopyMessage = "DestroyFlyingCopy";
  // The ranking cell's elements, in the cell's part order.
  enum CellPart : size_t {
    kPosition, kName, kRank, kScore, kOffline, kOnline, kMedal1, kMedal2, kMedal3, kRewardIcon, kRewardAmount,
    kCellPartCount
  };

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // a + (b - a)(1 - √(1 - t²)).
  static float EaseIn(float a, float b, float t);

  void Show() override;
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  void Update() override;

  // The 460001 reply's state, stamped with the real time now.
  void SetEventData(const MetaEventStateRequest& reply);
  void ShowTaskPage();
  void ShowRankingPage();
  void ShowLevelPanel();
  void ShowAnimatedLevel();
  void SelectTask(int32_t index);
  void StartGainAnimation();
  void ShowRewardInfo();
  void HideRewardInfo();
  void OnClaimClicked();
  void OnTaskActionClicked();
  // A drawn state: re-arms both state requests and redraws the page shown.
  void RefreshCurrentPage();
  void OnPresenceChanged();

  // ---- event state (from the 460001 reply) ----
  std::vector<EventTaskState> tasks;
  int32_t score = 0;
  bool claimed = false;
  int32_t points = 0;
  int32_t phase = 0;
  int32_t countdown = 0;
  float countdownReceived = 0.0f;
  std::vector<EventRankEntry> ranking;
  int32_t gain = 0;
  std::optional<std::vector<int32_t>> completedTasks;
  int32_t taskActionCooldown = 0;

  // ---- window state ----
  int32_t selectedTask = 0;
  bool stateRequestSent = false;
  float lastStateTime = 0.0f;
  float taskActionCooldownStart = 0.0f;
  bool taskActionLive = true;
  float startPoints = 0.0f;
  float currentPoints = 0.0f;
  float startScore = 0.0f;
  float currentScore = 0.0f;
  bool animating = false;
  float animationStart = 0.0f;
  std::vector<float> iconScales;

  // ---- elements ----
  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> companionButton;
  engine::Ref<Label2D> countdownLabel;
  engine::Ref<Toggle2D> taskTab;
  engine::Ref<Toggle2D> rankingTab;
  engine::Ref<Element2D> taskPage;
  engine::Ref<Element2D> rankingPage;
  engine::Ref<Element2D> levelPanel;
  engine::Ref<Label2D> pointsLabel;
  engine::Ref<Label2D> levelLabel;
  engine::Ref<Label2D> scoreLabel;
  engine::Ref<Button2D> levelIconButton;
  engine::Ref<Label2D> levelIcon;
  engine::Ref<Element2D> claimedMarker;
  engine::Ref<Element2D> claimableEffect;
  engine::Ref<ProgressBar2D> levelBar;
  engine::Ref<Button2D> infoButton;
  engine::Ref<Label2D> pointsIcon;
  engine::Ref<Button2D> rewardInfoPopup;
  std::array<engine::Ref<Label2D>, 3> rewardAmountLabels;
  engine::Ref<Label2D> rewardCaptionLabel;
  std::array<engine::Ref<ProgressBar2D>, kTaskRows> taskBars;
  std::array<engine::Ref<Label2D>, kTaskRows> taskTypeIcons;
  std::array<engine::Ref<Element2D>, kTaskRows> completionEffects;
  std::array<engine::Ref<Element2D>, kTaskRows> completionAnimations;
  std::array<engine::Ref<Label2D>, kTaskRows> taskProgressLabels;
  std::array<engine::Ref<Toggle2D>, kTaskRows> taskTabs;
  std::array<engine::Ref<Element2D>, kTaskRows> badges;
  std::array<engine::Ref<Label2D>, kTaskRows> badgeLabels;
  engine::Ref<Label2D> taskNameLabel;
  engine::Ref<Label2D> taskDescriptionLabel;
  engine::Ref<Label2D> perUnitValueLabel;
  engine::Ref<Label2D> shownValueLabel;
  std::array<engine::Ref<Label2D>, 2> multiplierLabels;
  engine::Ref<Button2D> taskActionButton;
  engine::Ref<Label2D> cooldownLabel;
  engine::Ref<ListView2D> rankingList;

  // When each flying copy set off (engine time), in start order.
  std::vector<float> copyStartTimes;

 private:
  void OnCloseClicked(const UiEvent&);
  void OnCompanionClicked(const UiEvent&);
  void OnClaimEvent(const UiEvent&) { OnClaimClicked(); }
  void OnInfoEvent(const UiEvent&) { ShowRewardInfo(); }
  void OnPopupEvent(const UiEvent&) { HideRewardInfo(); }
  void OnTaskTabClicked(const UiEvent&) { ShowTaskPage(); }
  void OnRankingTabClicked(const UiEvent&) { ShowRankingPage(); }
  void OnTaskActionEvent(const UiEvent&) { OnTaskActionClicked(); }
  void OnTaskSelected(const UiEvent& event);
  void UpdateTaskAction(float now);
  void ShowLevelOf(int32_t shownPoints, int32_t shownScore);
  void ShowClaimState(int32_t level);
  engine::IEnumerator FlightCoroutine(engine::Ref<engine::GameObject> source, int32_t copyCount);

  int32_t seenPresenceReplies_ = 0;
};

}  // namespace game
