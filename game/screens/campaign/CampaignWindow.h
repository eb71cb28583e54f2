#pragma once
// The home base's battle menu. Its chapter page lists the campaign chapters
// with their star progress; an open chapter leads to its stage page, a
// scrolling list of the chapter's stages with stars, locks and three stage
// values, from which the selected stage starts as a campaign battle. The
// same window starts an attack on another player's base for the search
// cost, and shows the daily run's panel from the server's state. The rules
// it shares with the battle hub (stage lock, stars, the attack's payment
// chain, the 12-frame clock) are BattleHubPages'.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "game/net/messages/RunState.h"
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
class UiEvent;

class CampaignWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/Campaign";
  static constexpr std::string_view kIndexKey = "index";
  static constexpr int32_t kChapterCount = 6;
  static constexpr int32_t kStageTitleText = 591;
  static constexpr float kAttackDelay = 1.0f;

  // The daily run as the panel shows it (the action finishes a running run,
  // a finished one counts down to the next).
  struct TimedPanelState {
    RunState state = RunState::None;
    int32_t count = 0;
    int32_t duration = 0;
    float startedAt = 0.0f;
  };

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  using Screen2DHandler::Open;
  void Show() override;
  void Open() override;
  void Update() override;

  void OnCloseQuiet(const UiEvent&);
  void OnClose(const UiEvent&);
  void OnChapterClicked(const UiEvent& event);
  void OnBackToChapters(const UiEvent&);
  void OnStartStage(const UiEvent&);
  void OnAttack(const UiEvent&);
  void OnAttackPaid();
  void OnAttackConfirmed();
  void OnOpenOtherWindow(const UiEvent&);
  void OnStageSelected(const UiEvent&);
  void OnStageScrolled(const UiEvent&);
  void OnToggleClicked(const UiEvent& event);
  void HideStartButton(const UiEvent&);
  void OnTimedAction(const UiEvent&);

  void FillChapters();
  void RefreshAttackCost();
  void FillStagePage();
  void FillStageList();
  void SelectStage(int32_t stage);
  void HighlightStageRow(int32_t stage);
  void ShowStageValues();
  void UpdateStartButton();
  void UpdateTutorialHints();
  static bool IsStageLocked(int32_t stage);

  void RequestTimedState();
  // The daily run's status reply (210021): a new panel state from it.
  void OnTimedState();
  void ShowTimedPanel();
  void StepTimedClock();
  void RequestTimedAction();
  // The finish reply (210022): the run now runs for its seconds.
  void OnTimedActionDone(int32_t seconds);

  engine::Ref<Element2D> chapterPage;
  engine::Ref<Button2D> closeButton;
  std::vector<engine::Ref<Button2D>> chapterButtons;
  std::vector<engine::Ref<Element2D>> chapterEntries;
  engine::Ref<Label2D> totalStarsLabel;
  std::vector<engine::Ref<Label2D>> scoreLabels;
  std::vector<engine::Ref<Element2D>> chapterMarkers;
  engine::Ref<Button2D> attackButton;
  engine::Ref<Label2D> attackCostLabel;
  engine::Ref<Label2D> attackCostLabel2;
  engine::Ref<Button2D> extraButton;
  engine::Ref<Element2D> stagePage;
  engine::Ref<ListView2D> stageList;
  engine::Ref<Label2D> chapterStarsLabel;
  engine::Ref<Label2D> chapterNameLabel;
  engine::Ref<Label2D> stageValueLabel1;
  engine::Ref<Label2D> stageValueLabel2;
  engine::Ref<Label2D> stageValueLabel3;
  engine::Ref<Button2D> startStageButton;
  engine::Ref<Button2D> backButton;
  engine::Ref<Element2D> attackPanel;
  engine::Ref<Element2D> tutorialHintA;
  engine::Ref<Element2D> tutorialChapterHint;
  engine::Ref<Element2D> tutorialStartHint;
  engine::Ref<Element2D> timedPanel;
  engine::Ref<Element2D> timedIdlePart;
  engine::Ref<Element2D> timedRunningPart;
  engine::Ref<Element2D> timedStatusPart;
  engine::Ref<Button2D> timedActionButton;
  engine::Ref<Label2D> timedCountLabel;
  engine::Ref<Element2D> timedHiddenPart;
  engine::Ref<Element2D> timedClockPart;
  engine::Ref<Label2D> timedClockLabel;
  engine::Ref<Element2D> loadingOverlay;
  bool attackStarting = false;
  float attackElapsed = 0.0f;
  int32_t leadRows = 2;
  int32_t trailRows = 1;
  bool battleStarting = false;
  std::unique_ptr<TimedPanelState> timedPanelState;
  int32_t timerFrames = 0;

 private:
  // The row's children at the list position; empty when it lacks them.
  std::vector<Element2D*> RowParts(int32_t position) const;
  int32_t StageCount() const;
};

}  // namespace game
