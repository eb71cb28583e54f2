#pragma once
// The screen from which the player enters the competitive modes: tiles side
// by side, each with its live state and countdown. The clan war tile shows
// the war search, a running war, its result or the idle panel; the board
// tile the entry board's nine states with sign-up, option and standings; the
// confirmation tile the requests' remaining time; the feature tile leads to
// the material slots. Buttons lead to the clan window, and the close button
// back to the base. Created once and kept for the process.
//
// Opened by the replies of 320004 and 320006 and by the confirmation
// window's close; the replies of the board and clan war requests redraw its
// tiles while it is open. A tap on a lockable tile disables every lockable
// tile for 1.5 s, so a second tap in that time reaches none.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"

namespace engine {
class Transform;
}

namespace game {

class UiEvent;
struct ClanWarSideSummary;

class BattleModeLauncherWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/BattleModeLauncher";
  // Preferences keys: the feature tile was used, and the two one-time
  // notices were seen (states 3 and 4 share the standings notice).
  static constexpr std::string_view kFeatureSeenKey = "launcher_feature_seen";
  static constexpr std::string_view kBoardExtraNoticeKey = "launcher_board_extra_notice";
  static constexpr std::string_view kBoardStandingsNoticeKey = "launcher_board_standings_notice";
  // The lock of the tiles after a tap, and the result notice's time.
  static constexpr float kLockSeconds = 1.5f;
  static constexpr float kNoticeSeconds = 4.0f;
  // The board clocks blink from this many seconds left.
  static constexpr float kBlinkSeconds = 600.0f;
  // A board countdown whose seconds hold this has run out and asked anew.
  static constexpr int32_t kExpiredMarker = 1048575;
  static constexpr int32_t kRows = 6;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // The launcher when it stands and is open; null otherwise.
  static BattleModeLauncherWindow* GetOpen();
  // Gets or creates the launcher and opens it.
  static void OpenLauncher();

  void Update() override;

  // ---- frame (BattleModeLauncherWindow.cpp) ----
  void Show() override;
  // The enable hook: the base's check, then both tiles drawn.
  void CheckDisabled() override;
  // The refresh: opens the window, closes the main menu panel, resets the
  // badges, the result notice and the search fill counter.
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  // Every closing of the launcher: the quiet close.
  using Screen2DHandler::Close;
  void Close() override { Screen2DHandler::Close(false); }
  void ShowResultNotice();
  void LockTiles();
  void UnlockTilesLater();
  // Stores 1 under the key and saves the preferences: the callback of every
  // one-time notice.
  static void MarkSeen(const std::string& key);

  void OnCloseButton(const UiEvent&);
  void OnFeatureTile(const UiEvent&);
  void OpenRotatingShopWindow(const UiEvent&);
  void OpenClanWindow(const UiEvent&);
  void OpenBoardWithIntro(const UiEvent&);
  void OpenBoardWaiting(const UiEvent&);
  void OnWithdrawButton(const UiEvent&);
  void OnSignUpButton(const UiEvent&);
  void OpenWarRoom(const UiEvent&);
  void OpenWarWindow(const UiEvent&);
  // Opt-in button A closes and opens the popup; B also shows the main menu
  // panel again.
  void OpenOptInPopup(const UiEvent&);
  void OpenOptInPopupAndReshow(const UiEvent&);

  // ---- clan war tile (BattleModeLauncherClanWar.cpp) ----
  void RefreshClanWarTile();
  void ShowClanWarSearch(bool waiting);
  void ShowClanWarRunning();
  void ShowClanWarResult();
  void ShowClanWarIdle();
  void ShowClanWarNoClan();
  void OnStartWarButton(const UiEvent&);
  void StartWarSearch(const UiEvent&);
  // The clan war part of the per-frame step.
  void UpdateClanWar(float dt);

  // ---- board tile (BattleModeLauncherBoard.cpp) ----
  void RefreshBoardTile();
  void ShowBoardNoClan();
  void ShowBoardOpen(bool closed, bool secondText, bool thirdText);
  void ShowBoardPreparation();
  void ShowBoardStandings();
  void ShowBoardStandingsTwo();
  void OnOptionToggle(const UiEvent&);
  void ConfirmOptionOn(const UiEvent&);
  void ConfirmOptionOff(const UiEvent&);
  void RevertOptionToggle(const UiEvent&);
  // The board part of the per-frame step.
  void UpdateBoard();

  // ---- board tile fields ----
  engine::Ref<engine::GameObject> boardOpenPanel;
  engine::Ref<engine::GameObject> boardStagePanel;
  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> withdrawButton;
  engine::Ref<Button2D> signUpButton;
  engine::Ref<Button2D> boardEntryButton1;
  engine::Ref<Button2D> noClanButton;
  engine::Ref<Button2D> boardExtraButton;
  engine::Ref<engine::GameObject> noClanGroup;
  engine::Ref<engine::GameObject> clanGroup;
  engine::Ref<Label2D> optionCaption;
  engine::Ref<Label2D> openClockLabel;
  engine::Ref<TimescaleIndependentAnimation> openClockAnimation;
  engine::Ref<Toggle2D> optionToggle;
  engine::Ref<Element2D> optionRow;
  engine::Ref<Element2D> optionOnMarker;
  engine::Ref<Element2D> optionOffMarker;
  engine::Ref<Label2D> boardStatusLabel;
  engine::Ref<Element2D> stageSpareElement;
  engine::Ref<Button2D> stageButton1;
  engine::Ref<Button2D> tileButton;  // the confirmation tile's button
  std::array<engine::Ref<Label2D>, 5> openIcons;
  std::vector<engine::Ref<Element2D>> openBonusMarkers;
  engine::Ref<engine::GameObject> preparationGroup;
  std::array<engine::Ref<Label2D>, 5> preparationIcons;
  std::vector<engine::Ref<Element2D>> stageBonusMarkers;
  std::array<engine::Ref<Element2D>, 3> stageHiddenElements;
  engine::Ref<Label2D> stageClockLabel;
  engine::Ref<TimescaleIndependentAnimation> stageClockAnimation;
  engine::Ref<Label2D> stageStatusLabel;
  engine::Ref<engine::GameObject> standingsGroup;
  std::array<engine::Ref<Label2D>, kRows> standingsEmblems;
  std::array<engine::Ref<Label2D>, kRows> standingsNames;
  std::array<engine::Ref<Label2D>, kRows> standingsValues;
  // Row j's six rank markers; the grid is filled on first show.
  std::array<std::array<engine::Ref<Element2D>, kRows>, kRows> rankMarkerRows;
  std::vector<std::array<engine::Ref<Element2D>, kRows>*> rankMarkerGrid;
  engine::Ref<Button2D> stageButton2;
  std::array<engine::Ref<engine::GameObject>, 2> stageExtraObjects;
  engine::Ref<engine::GameObject> bonusAGroup;
  engine::Ref<Label2D> bonusALabel;
  engine::Ref<engine::GameObject> bonusBGroup;
  engine::Ref<Label2D> bonusBLabel;
  engine::Ref<Element2D> boardClanHint;
  engine::Ref<Button2D> boardEntryButton2;
  engine::Ref<Button2D> boardEntryButton3;

  // ---- clan war tile fields ----
  engine::Ref<engine::GameObject> warIdlePanel;
  engine::Ref<engine::GameObject> warRunningPanel;
  engine::Ref<engine::GameObject> warResultPanel;
  engine::Ref<engine::GameObject> warSearchPanel;
  engine::Ref<Button2D> clanWarButton1;
  engine::Ref<Button2D> optInButtonA;
  engine::Ref<Button2D> optInButtonB;
  engine::Ref<Button2D> startButton;
  engine::Ref<Button2D> runningWarButton;
  engine::Ref<Button2D> clanWarButton2;
  engine::Ref<Button2D> searchPanelButton;
  std::array<engine::Ref<Label2D>, 6> idleIcons;
  engine::Ref<engine::GameObject> nonManagerInfo;
  engine::Ref<engine::GameObject> idleClanObject;
  engine::Ref<Label2D> noClanText;
  engine::Ref<Element2D> clanWarClanHint;
  // One clan's figures on the running or the result panel.
  struct SideFigures {
    engine::Ref<Label2D> name;
    engine::Ref<Label2D> emblem;
    engine::Ref<Label2D> attacks;
    engine::Ref<ProgressBar2D> starsBar;
    engine::Ref<Label2D> stars;
    engine::Ref<Label2D> score;  // result panel only
  };
  SideFigures runningOwn;
  SideFigures runningOpponent;
  engine::Ref<Label2D> figureALabel;
  engine::Ref<Label2D> figureBLabel;
  engine::Ref<Label2D> phaseNameLabel;
  engine::Ref<Label2D> phaseClockLabel;
  engine::Ref<Label2D> ownAttacksLeftLabel;
  engine::Ref<Element2D> ownAttacksLeftGroup;
  SideFigures resultOwn;
  SideFigures resultOpponent;
  engine::Ref<Label2D> victoryBanner;
  engine::Ref<Label2D> defeatBanner;
  std::array<engine::Ref<Label2D>, 5> rewardLabels;
  engine::Ref<Label2D> personalRewardLabel;
  engine::Ref<Label2D> drawLabel;
  engine::Ref<Label2D> searchClanName;
  engine::Ref<Label2D> searchClanEmblem;
  engine::Ref<Label2D> searchFixedText;
  engine::Ref<Label2D> searchFixedIcon;
  engine::Ref<Label2D> searchClock;
  engine::Ref<Label2D> tierLabel;
  engine::Ref<engine::GameObject> searchCountdownGroup;
  std::array<engine::Ref<engine::GameObject>, 2> searchWaitingGroups;
  engine::Ref<ListView2D> memberList;

  // ---- confirmation, feature and shared fields ----
  engine::Ref<Label2D> confirmationClockLabel;
  engine::Ref<Element2D> confirmationBadge;
  engine::Ref<engine::GameObject> featureBadge;
  engine::Ref<Button2D> featureButton;
  engine::Ref<Element2D> resultNotice;

  // ---- state ----
  // The clan war's phase counters, seconds.
  float phase1Remaining = -1.0f;
  float phase2Remaining = -1.0f;
  float phase3Remaining = -1.0f;
  // Set once the search panel was shown waiting; cleared on first show.
  bool searchShown = false;
  // The buttons the tile lock disables, rebuilt on first show.
  std::vector<engine::Ref<InteractiveElement2D>> lockableTiles;
  // Search panel fills since the last reset to -1.
  int32_t searchFillCounter = -1;

 private:
  // The war's phase times and search answers redraw its tile while open;
  // followed from the first showing to the window's end.
  void OnDestroy() override;
  int64_t warListener_ = 0;
  // The tiles' element switches; each skips an element the prefab lacks.
  template <class T>
  static void SetShown(const engine::Ref<T>& element, bool shown) {
    if (element) element->SetVisible(shown);
  }
  static void Activate(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
  }
  static void SetLabel(const engine::Ref<Label2D>& label, const std::string& text) {
    if (label) label->SetText(text);
  }

  void WireButtons();
  void OpenOptIn(bool reshow);
  void ShowOneTimeNotice(std::string_view key, int32_t textId);
  void FillSide(const SideFigures& figures, const ClanWarSideSummary& summary);
  void SetOption(bool on);
  void FillStandings(bool larger);
  void ShowStageBonuses();
  void ShowOpenBonusMarkers();
  void UpdateConfirmation();

  // The confirmation countdown that ran out and was asked about, by its
  // stamp in the model.
  bool confirmationAsked_ = false;
  float confirmationAskedStamp_ = 0.0f;
};

}  // namespace game
