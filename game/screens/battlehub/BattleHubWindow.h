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
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "engine/text/OrderedMap.h"
#include "game/data/rows/TroopType.h"
#include "game/net/messages/lobby/LobbySelectionUpdateRequest.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

enum class VariantStatGroup : int32_t;

class Button2D;
class Element2D;
class InteractiveElement2D;
class Label2D;
class ListView2D;
class PrefabBuilder;
class ProgressBar2D;
class ProgressRecord;
class ScrollView2D;
class UiEvent;
class UiEventHandler;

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
  // What the main scene does to this window, given when it registers
  // and when it shows.
  static void GiveSceneSteps();

  using Screen2DHandler::Close;
  using Screen2DHandler::Open;
  void Show() override;
  // Leaves the lobby model's notification.
  void OnDestroy() override;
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
  // The campaign page's way to the base's battle menu (CampaignWindow).
  void OpenCampaignMenu(const UiEvent&);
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
  // The stage list and the chapter cells hidden (a lobby battle starts).
  void HideCampaignStages();

  // ---- timed routines ----
  engine::IEnumerator CreateTileRestoreRoutine();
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
  engine::Ref<Button2D> campaignMenuButton;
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

  // Lobby pages
  // The lobby of game mode 6: its tile on the main page, the stage page with
  // the stage list and countdown, the line-up page with its four tabs, the
  // commander preview and its skill panel. Every change is a server command
  // of family 41; the pages redraw from FeatureLobbyModel when the replies
  // call the entries below.
  static constexpr int32_t kLobbyWindowTag = -1;  // the tag a dispatched tile click carries
  static constexpr float kAddClickInterval = 0.8f;
  static constexpr int32_t kTopSkillLevel = 12;
  static constexpr size_t kLineupRowCount = 8;
  static constexpr size_t kCandidateRowCount = 6;
  static constexpr size_t kSkillSlotCount = 3;
  static constexpr size_t kAttributeRowCount = 11;
  static constexpr std::string_view kStageCellPath = "UI/Windows/BattleHubLobbyStageCell";
  static constexpr std::string_view kStageCellPrefix = "LobbyStage";
  static constexpr std::string_view kFirstVisitKey = "lobby_first_visit";
  static constexpr std::string_view kCountdownSeparator = ":";
  static constexpr std::string_view kCountSeparator = "/";
  // Lobby texts.
  static constexpr int32_t kOpenTileText = 2274;
  static constexpr int32_t kIntroShownText = 2303;
  static constexpr int32_t kNoLineupText = 2304;
  static constexpr int32_t kWaitTitleText = 1332;
  static constexpr int32_t kWaitHoursText = 2300;
  static constexpr int32_t kDuplicateCommanderText = 2278;
  static constexpr int32_t kLineupFullText = 1545;
  static constexpr int32_t kLineupShortText = 2290;
  static constexpr int32_t kRemoveTitleText = 1173;
  static constexpr int32_t kRemoveAskText = 2291;
  static constexpr int32_t kNoRefreshText = 2302;
  static constexpr int32_t kShopTitleText = 574;
  static constexpr int32_t kShopAskText = 94;
  static constexpr int32_t kRefreshTitleText = 1342;
  static constexpr int32_t kRefreshPriceText = 2277;
  static constexpr int32_t kLevelText = 1302;
  static constexpr int32_t kPreviewLevelText = 7;
  static constexpr int32_t kClaimedText = 1582;
  static constexpr int32_t kPaidEntryText = 2297;
  static constexpr int32_t kPaidEntryAskText = 2298;
  static constexpr int32_t kPaidEntryClaimedText = 2305;
  static constexpr int32_t kShopTab = 6;
  static constexpr std::array<int32_t, 4> kClaimSounds = {86, 87, 117, 88};
  // The tag of a paid-entry button on a claimed stage, and on a used-up one.
  static constexpr int32_t kEntryTagClaimed = -1;
  static constexpr int32_t kEntryTagUsedUp = -2;
  enum class MemberKind : int32_t { Troop = 1, Commander = 2 };

  // A commander or troop candidate as the line-up page reads it.
  struct LobbyCandidate {
    int32_t id = 0;  // commander or troop id
    int32_t level = 0;
    int32_t count = 0;  // troops only
    int32_t key = 0;
    int32_t unavailable = 0;
  };

  // The stage page.
  engine::Ref<Element2D> lobbyStagePage;
  engine::Ref<ListView2D> lobbyStageList;
  engine::Ref<Button2D> lobbyEntryButton;
  engine::Ref<Label2D> lobbyCountdownLabel;
  engine::Ref<Element2D> lobbyCountdownGroup;
  engine::Ref<Element2D> lobbyReadyMark;
  engine::Ref<Button2D> lobbyFightButton;
  engine::Ref<Element2D> emptyLineupPanel;
  engine::Ref<Element2D> lobbyExtraElement;
  engine::Ref<Button2D> lobbyCloseButton;
  engine::Ref<Button2D> lobbyButtonA;  // the waiting-time box
  engine::Ref<Button2D> lobbyButtonB;  // back to the stage list from the extra element
  engine::Ref<Button2D> lobbyButtonC;  // back to the stage page from the line-up page
  engine::Ref<Button2D> lobbyExtraButton;
  // The line-up page.
  engine::Ref<Element2D> lobbyLineupPage;
  engine::Ref<Button2D> lineupTabButton1;
  engine::Ref<Button2D> lineupTabButton2;
  engine::Ref<Button2D> lineupTabButton3;
  engine::Ref<Button2D> lineupTabButton4;
  engine::Ref<Button2D> lineupConfirmButton;
  engine::Ref<Element2D> confirmReadyMark;
  engine::Ref<Button2D> paidRefreshButton;
  engine::Ref<Label2D> refreshPriceLabel;
  engine::Ref<Label2D> refreshCountLabel;
  engine::Ref<Label2D> lineupCountLabel;
  engine::Ref<Element2D> commanderReminderMark;
  engine::Ref<Element2D> troopReminderMark;
  engine::Ref<Element2D> lineupViewPanel;
  engine::Ref<Button2D> lineupCloseButton;
  std::vector<engine::Ref<Element2D>> commanderViewRows;
  std::vector<engine::Ref<Element2D>> troopViewRows;
  std::vector<engine::Ref<Element2D>> commanderCandidateRows;
  std::vector<engine::Ref<Element2D>> commanderLineupRows;
  std::vector<engine::Ref<Element2D>> troopCandidateRows;
  std::vector<engine::Ref<Element2D>> troopLineupRows;
  // The commander preview and its skill panel.
  engine::Ref<Element2D> commanderPreviewPanel;
  engine::Ref<Button2D> previewCloseButton;
  engine::Ref<Label2D> previewNameLabel;
  engine::Ref<Element2D> previewStatPanel1;
  engine::Ref<Element2D> previewStatPanel2;
  engine::Ref<Element2D> previewSlotValuePanel;
  std::array<engine::Ref<Element2D>, kSkillSlotCount> skillSlotElements;
  std::array<engine::Ref<Button2D>, kSkillSlotCount> skillSlotButtons;
  std::array<engine::Ref<Label2D>, kSkillSlotCount> skillIconLabels;
  std::array<engine::Ref<Label2D>, kSkillSlotCount> skillLevelLabels;
  std::array<engine::Ref<Element2D>, kSkillSlotCount> skillLockMarks;
  engine::Ref<Element2D> skillPanel;
  engine::Ref<Button2D> skillPanelCloseButton;
  engine::Ref<Label2D> skillIconLabel;
  engine::Ref<Label2D> skillNameLabel;
  engine::Ref<Label2D> skillDescriptionLabel;
  engine::Ref<ScrollView2D> skillDescriptionScroll;
  std::vector<engine::Ref<Element2D>> skillAttributeRows;
  // Child names of the rows and panels.
  static constexpr std::string_view kRowCount = "Count";
  static constexpr std::string_view kRowLevel = "Level";
  static constexpr std::string_view kRowIcon = "Icon";
  static constexpr std::string_view kRowValue = "Value";
  static constexpr std::string_view kRowAdd = "Add";
  static constexpr std::string_view kRowInfo = "Info";
  static constexpr std::string_view kRowRemove = "Remove";
  static constexpr std::string_view kPanelValue = "Value";
  static constexpr std::string_view kPanelBar = "Bar";
  static constexpr std::string_view kAttributeName = "Name";
  static constexpr std::string_view kAttributeValue = "Value";
  static constexpr std::string_view kAttributeBar = "Bar";
  static constexpr std::string_view kAttributeExtra = "Extra";
  static constexpr std::string_view kAttributeNote = "Note";
  static constexpr std::string_view kAttributeMarker = "*";

  // State of the lobby pages.
  float lastAddClickTime = 0.0f;
  int32_t currentLineupTab = 1;
  int32_t removedMemberKey = 0;
  MemberKind removedMemberKind = MemberKind::Troop;
  int32_t currentLobbyStageId = -1;
  int32_t lobbyCountdownSeconds = 0;
  int32_t pendingEntryStageId = 0;
  std::vector<int32_t> commanderLineupKeys;
  engine::OrderedMap<int32_t, int32_t> commanderIdByKey;
  std::vector<int32_t> troopLineupKeys;
  engine::OrderedMap<int32_t, TroopType> troopIdByKey;
  std::vector<LobbyCandidate> shownCommanderCandidates;
  engine::OrderedMap<int32_t, LobbyCandidate> commanderCandidateByKey;
  engine::OrderedMap<int32_t, LobbyCandidate> troopCandidateByKey;
  std::map<int32_t, engine::Ref<engine::GameObject>> stageCellById;
  std::shared_ptr<ProgressRecord> previewRecord;
  std::map<int32_t, int32_t> shownSkillLevels;
  int32_t selectedSkillSlot = 0;
  engine::Coroutine lobbyCountdown;

  // The lobby's elements in the window's prefab, and the stage cell's prefab
  // (registered with the window).
  static void BuildLobbyElements(PrefabBuilder& b, BattleHubWindow* window);
  static engine::GameObject* BuildStageCellPrefab(engine::Transform* parent);
  static void RegisterLobbyPrefabs();
  // The listeners of the lobby's buttons, wired on the window's first show,
  // and what every open resets and asks of the lobby.
  void WireLobbyListeners();
  void RefreshLobbyOnOpen();

  // The lobby's open state on the tile (410001).
  void ShowLobbyOpen(int32_t value);
  // Battle start and page switches.
  void StartLobbyBattle(const UiEvent& event);
  void HideLobbyStageList();
  void ShowLobbyWaitInfo(const UiEvent& event);
  void ResetLobbyLineups(const UiEvent& event);
  void ShowLobbyExtra();
  void HideLobbyExtra(const UiEvent& event);
  void ShowLobbyStagePage(const UiEvent& event);
  // The line-up page.
  void ShowLineupPage(const UiEvent& event);
  void SetLineupTab(int32_t tab);
  void OnLineupTabClicked(const UiEvent& event);
  void RefreshConfirmButton();
  void OnConfirmLineupClicked(const UiEvent& event);
  void OnAddCandidateClicked(const UiEvent& event);
  void OnRemoveMemberClicked(const UiEvent& event);
  void OnRemoveMemberConfirmed(const UiEvent& event);
  void OnTroopInfoClicked(const UiEvent& event);
  void OnPaidRefreshClicked(const UiEvent& event);
  void OnPaidRefreshConfirmed(const UiEvent& event);
  void OnOpenShopConfirmed(const UiEvent& event);
  // The tab contents.
  void HideLineupRows();
  void SelectLineupTabButton(int32_t tab);
  void FillLineupRows(int32_t tab);
  void RefreshPaidRefreshButton(int32_t tab);
  void RefreshLineupCountText(int32_t tab);
  void RefreshReminderMarks(int32_t tab);
  // The commander preview and its skill panel.
  void OnCommanderInfoClicked(const UiEvent& event);
  static VariantStatGroup GetCommanderVariantKind(int32_t commanderId);
  void OnSkillSlotClicked(const UiEvent& event);
  void SelectSkillSlot(int32_t slot);
  void ResetSkillPanel();
  void FillSkillAttributeRows();
  static void SetOptionalText(Label2D* label, const std::string* text);
  void HideCommanderPreview(const UiEvent& event);
  void HideSkillPanel(const UiEvent& event);
  // The stage list.
  void BuildStageList();
  void OnClaimStageRewardClicked(const UiEvent& event);
  void OnStageButtonClicked(const UiEvent& event);
  void OnPaidEntryClicked(const UiEvent& event);
  void OnPaidEntryConfirmed(const UiEvent& event);
  void RestartExpiryCountdown(int32_t seconds);
  engine::IEnumerator LobbyCountdownRoutine();
  // The entries the lobby replies call.
  void ShowLobbyState(bool locked);
  void ShowLineupEditing();
  void ResetLineupView();
  void OnLineupConfirmed();
  // A 410006 reply other than 1, or none: the touch routing the confirm
  // click switched off comes back and the confirm button takes taps again.
  void OnLineupConfirmFailed();
  void OnMemberAdded(std::string_view kind, std::string_view keyText);
  void OnMemberRemoved(std::string_view kind);
  void OnCandidatesRefreshed(std::string_view kind);
  void OnStageEntryBought();
  // Steps the entries share.
  void ApplyFightButtonRule();
  void FillCommanderCandidateRow(size_t row, const LobbyCandidate& entry, bool rename);
  void FillTroopCandidateRow(size_t row, const LobbyCandidate& entry);
  void WireCandidateButtons(const engine::Ref<Element2D>& row, const LobbyCandidate& entry,
                            const UiEventHandler& info);
  void EnableEntryButton();

 private:
  static void BuildMainPage(class PrefabBuilder& b, BattleHubWindow* w);
  static void BuildCampaignPage(class PrefabBuilder& b, BattleHubWindow* w);
  void WireMainPage();
  void WireCampaignPage();
  // The stage cell's children at the list position, empty when the cell or
  // its children are missing.
  std::vector<Element2D*> StageCellParts(int32_t position) const;
  void StepBanners();
  int64_t lobbyListener_ = 0;
};

}  // namespace game
