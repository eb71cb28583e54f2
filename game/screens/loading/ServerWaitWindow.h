#pragma once
// The full-screen curtain of the game. It covers every departure from the
// home base (the opponent search, a battle's loading, a replay, the clan war
// opponent search) and every server step the home scene must wait for (a
// full data refresh, the entry board's sync, the wave-defence run's start).
// While it is up the home music stops, a random tip and a status text show,
// the base camera rises, one server step is started and then watched every
// frame, once a second has passed since the window opened; a finished step
// moves the game on. Finish opens the two curtain halves; when the right
// half's opening clip has run the window closes itself.
//
// Every caller opens the window (Open is its refresh) and then calls exactly
// one Begin operation. The window is made once and kept. Every element may
// be left empty by the prefab and is then skipped.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Element2D;
class ServerRequest;
class UiEvent;

// What the window waits for; only Idle (the per-frame step does nothing),
// CameraRise and WarSearch (the war search display may start) are read.
enum class ServerWaitState : int32_t {
  Idle = 0,
  CameraRise = 1,
  BattleLoad = 2,
  LobbyBattleLoad = 3,
  Replay = 4,
  WarSearch = 5,
  ResultSubmit = 6,
  FullRefresh = 7,
  BoardSync = 8,
  ShortWait = 9,
};

class ServerWaitWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/ServerWait";
  // The curtains' clips: the closing one plays whenever the window opens.
  // The window waits only for their ends; their motion is the drawing's, so
  // the prefab's clips take no time of their own and end on the second
  // step after they start, with or without a kit root's real-time clock.
  static constexpr std::string_view kCurtainCloseClip = "curtain_close";
  static constexpr std::string_view kCurtainOpenClip = "curtain_open";
  static constexpr float kCurtainSeconds = 0.0f;
  // The leader button's attention clip, looping while the button shows.
  static constexpr std::string_view kAttentionClip = "leader_attention";
  static constexpr float kAttentionSeconds = 0.8f;
  // The steps are tested only once this much engine time has passed since
  // the window opened, so the curtain is seen closed.
  static constexpr float kFirstTestSeconds = 1.0f;
  // The opponent reveal runs on the frame after this many counted frames.
  static constexpr int32_t kRevealFrames = 30;
  // Tips: 514 + v for v of 1 to 15, the last tip for v = 16.
  static constexpr int32_t kTipBase = 514;
  static constexpr int32_t kLastTipDraw = 16;
  static constexpr int32_t kLastTipText = 4030;
  static constexpr int32_t kAttackText = 1552;
  static constexpr int32_t kBoardSyncText = 1553;
  static constexpr int32_t kLoadText = 1555;
  static constexpr int32_t kReplayText = 1556;
  static constexpr int32_t kShortWaitText = 1754;
  static constexpr int32_t kReplayFailedText = 2475;
  static constexpr int32_t kOpenSound = 97;
  static constexpr std::string_view kWarSizeSeparator = " vs ";
  static constexpr std::string_view kPlaceholderOpponentName = "?";
  static constexpr std::string_view kPlaceholderEmblem = "0";
  // Where every set-up of the search panel puts the close element.
  static constexpr float kCloseX = 442.0f;
  static constexpr float kCloseY = -222.0f;
  static constexpr float kCloseZ = -0.02f;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // What the main scene does to this window, given when it registers
  // and when it shows.
  static void GiveSceneSteps();

  // ---- window overrides ----
  // Listeners on the close, leader and action buttons and the right
  // curtain's clip end, once.
  void Show() override;
  // The refresh on every opening: a new tip, the clock of the first test,
  // the home music stopped, the search display hidden, state Idle.
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  void Update() override;

  // ---- Begin operations (one right after the window was opened) ----
  void BeginCameraRise();
  void BeginBattleLoad();
  void BeginLobbyBattleLoad();
  // The replay of a battle: with send, the command log's battle by the user
  // (210012; the signed-in user when empty), by its id (450005) or by a
  // clan war replay key (320019).
  void BeginReplayByUser(bool send, const std::string& userId = {});
  void BeginReplayById(bool send, int32_t replayId);
  void BeginWarReplay(bool send, const std::string& replayKey);
  // The wave-defence run's start: its entry (280003) and the squad data
  // (220017) asked for, then its first stage (280004), then the main scene
  // rebuilt for the run once both replies are in.
  void BeginResultSubmit();
  // The player's data asked for again (mode 0 or 1 and a value), the home
  // scene rebuilt when every data set has arrived.
  void BeginFullRefresh(int32_t mode, int32_t value);
  // A visit's wait: the window opened over the base of the player the
  // friend service holds, loaded as a full refresh (mode 0, no value).
  static void OpenForVisit();
  // The entry board synchronised when a board battle's entry is current,
  // then the camera rise; the home scene is rebuilt when the sync is in.
  void BeginBoardSync();
  // Finished by the first test after the first second, unless the caller
  // clears shortWaitPending first.
  void BeginShortWait();

  // ---- other operations ----
  // Ends the wait: the curtains open; their end closes the window.
  void Finish();
  void HideCloseButton();
  void BeginCameraReturn();
  // The base camera's stored view, at once.
  void ResetCamera();
  void SetStatusText(const std::string& text);
  // Back to no wait: the per-frame step stops.
  void ResetWait() { state = ServerWaitState::Idle; }

  // ---- clan war search display (driven by the clan war state) ----
  void ShowWarSearch();
  void SetOpponent(const std::string& name, int32_t emblemId);
  void StartOpponentReveal();
  // The clan war's poll found a phase running: in the war search, the
  // search is answered once and its opponent revealed.
  void OnSearchAnswered();
  void UpdateSearchCountdown(int32_t seconds);
  void CancelWarSearchIfActive();
  void EndWarSearch();
  // A search request 5 s later, unless the action button shows.
  void ScheduleWarRequest(int32_t first, int32_t second);

  // ---- handlers ----
  void OnCurtainAnimationFinished(const UiEvent& event);
  void OnReturnClicked(const UiEvent& event);
  void OnClanClicked(const UiEvent& event);
  void CloseAndHideAll(const UiEvent& event);
  void ShowSearchEndedWithoutAction(const UiEvent& event);
  void ShowSearchEndedWithoutLeader(const UiEvent& event);

  // The text of a tip draw v (1 to 16).
  static int32_t TipTextId(int32_t draw);

  engine::Ref<Button2D> actionButton;
  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> leaderButton;
  engine::Ref<Label2D> leftCurtain;
  engine::Ref<Label2D> tipLabel;
  engine::Ref<Label2D> rightCurtain;
  engine::Ref<Label2D> statusLabel;
  engine::Ref<Element2D> statusPanel;
  engine::Ref<Element2D> introPanel;
  engine::Ref<Element2D> searchEndedPanel;
  engine::Ref<Element2D> ownSideFrameA;
  engine::Ref<Label2D> ownClanEmblem;
  engine::Ref<Label2D> ownClanNameLabel;
  engine::Ref<Element2D> ownSideFrameB;
  engine::Ref<Label2D> opponentEmblem;
  engine::Ref<Label2D> opponentNameLabel;
  engine::Ref<Element2D> ownSideFrameC;
  engine::Ref<Element2D> searchEndedDetail;
  engine::Ref<Element2D> searchPanel;
  engine::Ref<Label2D> warSizeLabel;
  engine::Ref<Element2D> extraPanel;
  engine::Ref<Label2D> countdownLabel;
  float shownAt = 0.0f;
  bool refreshPending = false;
  // The refresh loads another player's base: once in, the scene shows it as
  // a visit, not as the own base.
  bool visitPending = false;
  bool boardSyncPending = false;
  bool boardSyncStarted = false;
  bool shortWaitPending = false;
  bool replayPending = false;
  bool resultSubmitPending = false;
  bool cameraRising = false;
  bool cameraReturning = false;
  float cameraElapsed = 0.0f;
  bool warSearchActive = false;
  bool revealCountdownActive = false;
  int32_t revealFrames = 0;
  bool openWarWindowAfter = false;
  bool finished = false;
  bool closeEntryBoardAfter = false;
  bool countdownSuppressed = false;
  bool replayMode = false;
  ServerWaitState state = ServerWaitState::Idle;
  int64_t beganAtMs = 0;
  bool searchExpired = false;
  bool searchAnswered = false;
  // The status text last set, also without a label.
  std::string statusText;
  // The tip text id of the last opening.
  int32_t tipTextId = 0;

 private:
  // The wait's request was refused or dropped: the transport shows its
  // network box; the wait ends with it, so the curtain never stays up.
  static void EndWaitOnFailure(const std::shared_ptr<ServerRequest>& message);
  void EndFailedWait();
  // Every step a use left pending goes: none runs in a later use.
  void DropPendingSteps();
  void BeginReplay(bool send);
  void ShowWarSearchPanel();
  void ShowSearchEnded();
  void CancelWarSearch();
  void RevealOpponent();
  void HideSearchDisplay();
  void PlaceCloseButton();
  void PlayCurtains(std::string_view clip);
  engine::IEnumerator DelayedWarRequestRoutine(int32_t first, int32_t second);
};

}  // namespace game
