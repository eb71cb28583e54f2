#pragma once
// The window from which the player chooses a battle. One prefab holds three
// kinds of page: the main page with its four tiles (the opponent search, the
// campaign, the level-gated event feature and the feature lobby) and their
// timers, the campaign page with the chapters and the stages of the selected
// chapter, and the lobby pages. Created on first use (or early and parked by
// the scene load), destroyed when its close has run to its end; every open
// rebuilds the pages' state. Its per-frame step runs the search delay, the
// cooldown text, the 12-frame timer refresh, the chapter highlight delay and
// the two banners.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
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
class UiEvent;

class BattleHubWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/BattleHub";
  // The key of a button's integer tag (chapter index, lobby tile action).
  static constexpr std::string_view kTagKey = "tag";
  static constexpr int32_t kEventUnlockedText = 1733;
  static constexpr int32_t kEventLockedText = 1734;
  static constexpr int32_t kAttackTutorialText = 1735;
  static constexpr int32_t kLobbyLockedText = 2276;
  static constexpr int32_t kDailyFinishedText = 1400;
  static constexpr int32_t kDailyNoneText = 4386;
  static constexpr int32_t kEventStateText = 2002;
  static constexpr int32_t kChapterLaterText = 1422;
  static constexpr int32_t kStageTitleText = 591;
  static constexpr int32_t kNoTroopsText = 82;
  static constexpr int32_t kExpiryTitleText = 2294;
  static constexpr int32_t kExpiryText = 2289;
  // The search starts once more than this has passed since its confirmation.
  static constexpr float kSearchDelay = 1.5f;
  static constexpr float kTileLockSeconds = 5.0f;
  // Frames after the campaign page opens before its extra and highlight show.
  static constexpr int32_t kHighlightFrames = 61;
  // Degrees per second of the campaign page's decoration.
  static constexpr float kSpinDegrees = 4.0f;
  static constexpr int32_t kChapterCount = 6;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  using Screen2DHandler::Close;
  using Screen2DHandler::Open;
  void Show() override;
  // Every open: pages back to the main page, tiles and timers redrawn, the
  // missing records asked for.
  void Open() override;
  void Close(bool flag) override;
  void Update() override;

  // ---- main page ----
  void RefreshTileValues();
  void RefreshRematchCost();
  void OnAttackTile(const UiEvent&);
  void OnRematchButton(const UiEvent&);
  void ConfirmOpponentSearch();
  void ConfirmRematchSearch();
  void StartOpponentSearch();
  void OnEventTile(const UiEvent&);
  void OnLobbyTile(const UiEvent&);
  static void RequestLobbyEntry();
  void ClickLobbyTile();
  void ShowLobbyLocked(const std::string& text);
  void LeaveLobbyPages(const UiEvent&);
  void LockTilesBriefly();
  void RefreshDailyTimer();
  void RefreshEventTimer();
  void TickDailyTimer();
  void TickEventTimer();
  void OpenPlayerRows(const UiEvent&);
  void OnCloseLobbyClicked(const UiEvent&);
  void CloseWindow();

  // ---- campaign page ----
  void OpenCampaignPage(const UiEvent&);
  void FillChapters();
  void OnChapterClick(const UiEvent& event);
  void HighlightChapterButton(int32_t index);
  void ShowChapterStages();
  void FillStageList();
  void SelectStage(int32_t stage);
  void HighlightStageCell(int32_t stage);
  void ShowStageDetails();
  void UpdateStartButton();
  static bool IsStageLocked(int32_t stage);
  void UpdateNextStageMarker();
  void OnStageListSelect(const UiEvent&);
  void OnStageListScrollEnd(const UiEvent&);
  void OnStageListPressed(const UiEvent& event);
  void StartCampaignStage(const UiEvent&);
  void BackToMainPage(const UiEvent&);
  void ShowChapterList(const UiEvent&);
  void HideStartButton(const UiEvent&);

  // ---- timed routines ----
  engine::IEnumerator TileRestoreRoutine();
  engine::IEnumerator ExpiryCountdownRoutine();
  // Stops the running expiry countdown, then starts a new one over
  // expiryCountdownSeconds.
  void StartExpiryCountdown();

  // ---- main page elements ----
  engine::Ref<Element2D> mainPage;
  engine::Ref<Button2D> closeButton;
  engine::Ref<Element2D> searchOverlay;
  engine::Ref<Button2D> attackTileButton;
  engine::Ref<Button2D> attackButtonLook;
  engine::Ref<Label2D> scoreLabel;
  engine::Ref<Label2D> searchCostLabel;
  engine::Ref<Label2D> searchCostLabel2;
  engine::Ref<Element2D> searchPanel;
  engine::Ref<Element2D> searchPanel2;
  engine::Ref<Element2D> dailyGroup;
  engine::Ref<Label2D> dailyCountdownLabel;
  engine::Ref<Label2D> dailyStateLabel;
  engine::Ref<Label2D> dailyCountLabel;
  engine::Ref<Button2D> campaignTileButton;
  engine::Ref<Label2D> campaignStarsLabel;
  engine::Ref<Label2D> campaignStarsLabel2;
  engine::Ref<Button2D> eventTileLook;
  engine::Ref<Element2D> eventUnlockedGroup;
  engine::Ref<Button2D> eventTileButton;
  engine::Ref<Element2D> eventTimerGroup;
  engine::Ref<Label2D> eventCountdownLabel;
  engine::Ref<Label2D> eventStateLabel;
  engine::Ref<Label2D> eventCountLabel;
  engine::Ref<Label2D> eventLockedLabel;
  engine::Ref<Label2D> eventUnlockedLabel;
  // The lobby tile.
  engine::Ref<Button2D> lobbyTileLook;
  engine::Ref<Button2D> lobbyTileButton;
  engine::Ref<Label2D> lobbyInfoLabel;
  engine::Ref<Element2D> lobbyElementA;
  engine::Ref<Element2D> lobbyElementB;
  engine::Ref<Label2D> lobbyLabelC;
  engine::Ref<Label2D> lobbyLabelD;
  engine::Ref<Label2D> lobbyLockedLabel;
  engine::Ref<Element2D> lobbyElementE;
  engine::Ref<Element2D> lobbyElementF;
  // The second search button.
  engine::Ref<Button2D> rematchButton;
  engine::Ref<Button2D> rematchButtonLook;
  engine::Ref<Label2D> rematchCostLabel;
  engine::Ref<Label2D> rematchCostLabel2;
  engine::Ref<Button2D> playerRowsButton;
  // The early tutorial's looks.
  engine::Ref<Button2D> tutorialLockedLook;
  engine::Ref<Element2D> tutorialPointer;
  std::array<engine::Ref<Element2D>, 6> tutorialHiddenElements;
  engine::Ref<Element2D> tutorialOnlyElement;
  // The cooldown and the two banners.
  engine::Ref<Element2D> cooldownGroup;
  engine::Ref<Label2D> cooldownLabel;
  engine::Ref<Element2D> lobbyBanner;
  engine::Ref<Label2D> lobbyBannerCountdown;
  engine::Ref<Element2D> eventBanner;
  engine::Ref<Label2D> eventBannerCountdown;
  std::array<engine::Ref<Element2D>, 4> eventBannerIcons;
  std::array<engine::Ref<Element2D>, 4> lobbyBannerIcons;
  std::array<engine::Vector3, 4> eventIconSlots{};
  std::array<engine::Vector3, 4> lobbyIconSlots{};

  // ---- campaign page elements ----
  engine::Ref<Element2D> campaignPage;
  engine::Ref<Element2D> spinningModel;
  std::vector<engine::Ref<Element2D>> chapterCells;
  std::vector<engine::Ref<Button2D>> chapterButtons;
  engine::Ref<ListView2D> stageList;
  std::vector<engine::Ref<Element2D>> chapterHighlights;
  engine::Ref<Element2D> chapterPageExtra;
  engine::Ref<Label2D> chapterNameLabel;
  engine::Ref<Label2D> stageTitleLabel;
  engine::Ref<Label2D> stageRewardLabel1;
  engine::Ref<Label2D> stageRewardLabel2;
  engine::Ref<Button2D> campaignBackButton;
  engine::Ref<Button2D> campaignCloseButton;
  engine::Ref<Button2D> startStageButton;
  engine::Ref<Button2D> chapterListButton;
  engine::Ref<Element2D> chapterListPanel;
  engine::Ref<Element2D> chapterListCover;
  engine::Ref<Element2D> nextStageMarker;
  int32_t stageListLeadSpacers = 2;
  int32_t stageListTrailSpacers = 1;

  // ---- state ----
  bool searchPending = false;
  float searchElapsed = 0.0f;
  int32_t refreshFrameCounter = 0;
  int32_t expiryCountdownSeconds = -1;
  bool highlightPending = false;
  int32_t highlightFrames = 0;
  int32_t selectedChapterIndex = -1;
  // The running expiry countdown, stopped before the next starts.
  engine::Coroutine expiryCountdown;

 private:
  static void BuildMainPage(class PrefabBuilder& b, BattleHubWindow* w);
  static void BuildCampaignPage(class PrefabBuilder& b, BattleHubWindow* w);
  void WireMainPage();
  void WireCampaignPage();
  // The stage cell's children at the list position, empty when the cell or
  // its children are missing.
  std::vector<Element2D*> StageCellParts(int32_t position) const;
  void StepBanners();
};

}  // namespace game
