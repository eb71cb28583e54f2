#pragma once
// The entry board window: the detail view of one entry (its name, rate,
// holder, effect and level), the board objects that stand on the entries
// (owner, busy, level and alert models, name labels) shown or hidden by the
// board camera's height, the phase countdown with its urgent animation, and
// the view it shows again when the player comes back from another window.
// Any element the prefab leaves empty is skipped.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/core/BoardEntry.h"
#include "game/core/BoardListEntry.h"
#include "game/models/PlayerStateModel.h"
#include "game/screens/chat/ChatSenderCard.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/TabView2D.h"
#include "game/ui/windows/Screen2DHandler.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"

namespace engine {
class TextMesh;
class Texture;
class Transform;
}  // namespace engine

namespace game {

class CameraMover;
class ListView2D;
class TouchCameraController;
class PrefabBuilder;
class TextField2D;
class TTView2D;
struct ChatMessage;
struct EntryLevelRow;

class EntryBoardWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/EntryBoard";

  // Detail texts.
  static constexpr int32_t kHoldingSideText = 2612;  // "{0}": the holder
  static constexpr int32_t kRateText = 2614;         // "{0}": whole rate
  static constexpr int32_t kHourlyText = 2617;       // "{0}": hours
  static constexpr int32_t kFreeEntryText = 2618;
  static constexpr int32_t kBattleCountdownText = 2627;
  static constexpr int32_t kSidesCountdownText = 2628;
  static constexpr int32_t kEffectGroupText = 2675;
  static constexpr int32_t kOwnEffectGroupText = 2676;
  static constexpr int32_t kBaseLevelGroupText = 2677;
  static constexpr int32_t kBaseLevelNameText = 2684;
  // The countdown below which the phase animation plays.
  static constexpr int32_t kUrgentSeconds = 600;
  // The board camera height at which both the board objects and the entry
  // name labels show; above it only the labels, below it only the objects.
  static constexpr float kLabelHeight = 5.0f;
  // The commander tab of mainTabs.
  static constexpr int32_t kCommanderTab = 2;
  // The chat tab of mainTabs.
  static constexpr int32_t kChatTab = 0;
  // Header, step and notice texts.
  static constexpr int32_t kHoldTimerText = 2619;     // "{0}": clock
  static constexpr int32_t kHoldingText = 2621;       // "{0}": clock
  static constexpr int32_t kHoldLostText = 2622;
  static constexpr int32_t kNoticeCountText = 2623;   // "{0}": count
  static constexpr int32_t kNoticeFreeText = 2624;
  static constexpr int32_t kNoticeGainText = 2625;    // "{0}": gained value
  static constexpr int32_t kNoticeHeldText = 2604;    // "{0}" entry, "{1}" other
  static constexpr int32_t kNoticeSingleFreeText = 3258;
  static constexpr int32_t kNoticeSingleHeldText = 3261;  // as kNoticeHeldText
  static constexpr int32_t kAreaTimerText = 3346;     // "{0}": duration
  static constexpr int32_t kBoardEndedText = 5317;
  // The enter action's boxes.
  static constexpr int32_t kEnterAlertTitle = 1511;
  static constexpr int32_t kEnterAlertText = 2630;
  static constexpr int32_t kEnterTitle = 3221;
  static constexpr int32_t kEnterNoSlotsText = 3266;
  static constexpr int32_t kEnterNoCommanderText = 3228;
  static constexpr int32_t kEnterConfirmTitle = 3255;
  static constexpr int32_t kEnterConfirmText = 3263;  // "{0}" cost, "{1}" constant
  // The data key under which the enter button carries its entry id.
  static constexpr std::string_view kEntryIdKey = "entry_id";
  // The board actions' boxes.
  static constexpr int32_t kCooldownText = 3222;        // "{0}": duration
  static constexpr int32_t kFewCommandersTitle = 2714;
  static constexpr int32_t kFewCommandersText = 2715;   // "{0}" slots, "{1}" free
  static constexpr int32_t kGarrisonSizeText = 3229;
  static constexpr int32_t kNoLeaderText = 3230;
  static constexpr int32_t kAttackRefusedText = 3268;
  static constexpr int32_t kArmyWarningTitle = 3326;
  static constexpr int32_t kNoArmyText = 3327;
  static constexpr int32_t kUnaffordableText = 3328;
  static constexpr int32_t kPercentText = 5318;         // "{0}": a percentage
  // Data keys of the commander rows and the attack button.
  static constexpr std::string_view kCommanderIdKey = "commander_id";
  static constexpr std::string_view kAmountAKey = "amount_a";
  static constexpr std::string_view kAmountBKey = "amount_b";
  // Music track of the board, and the place the base camera waits at while
  // the board covers the base.
  static constexpr int32_t kBoardMusicTrack = 3;
  static constexpr engine::Vector3 kParkedCameraPosition{3000.0f, 0.0f, 0.0f};
  // Across the board from the left edge, where the chosen entry's view stands.
  static constexpr float kDetailPlaceX = 190.0f;
  // The step shows the next notice and recomputes the totals every this
  // many frames of the battle phase.
  static constexpr int32_t kNoticeFrames = 31;
  // The notice's commander slots in the prefab.
  static constexpr int32_t kNoticeSlots = 4;
  // Seconds between the board's contested-entry requests.
  static constexpr float kRefreshSeconds = 10.0f;

  engine::Ref<engine::GameObject> detailRoot;
  engine::Ref<Label2D> entryNameLabel;
  engine::Ref<Label2D> entryLevelLabel;
  engine::Ref<Label2D> holderLabel;
  // The holder line (free, or held for a side) and the side's name.
  engine::Ref<Label2D> ownerLineLabel;
  engine::Ref<Label2D> holderSideLabel;
  engine::Ref<Label2D> rateLabel;
  engine::Ref<Label2D> detailRateLabel;
  engine::Ref<Label2D> commanderCountLabel;
  engine::Ref<Label2D> timerLabel;
  engine::Ref<engine::GameObject> effectPanel;
  engine::Ref<Label2D> effectNameLabel;
  engine::Ref<Label2D> effectGroupLabel;
  engine::Ref<Element2D> effectFlagElement;
  engine::Ref<Label2D> boardStatusLabel;
  engine::Ref<TimescaleIndependentAnimation> phaseUrgentAnim;
  engine::Ref<TabView2D> mainTabs;
  engine::Ref<engine::GameObject> commanderPanelList;

  // The entry the detail view shows; -1 for none.
  int32_t shownEntryId = -1;
  // Set when the window was opened on the way back from a board battle.
  bool returnedFromBattle = false;
  // Set while a detail that leads into a battle line-up is shown.
  bool battleHandOver = false;
  // Set when the board opens another window; the view to show again when
  // that window closes is the one of the restore flag set (at most one).
  bool restorePending = false;
  bool restorePendingDetail = false;
  bool restoreChosenDetail = false;
  bool restoreOwnDetail = false;

  // The objects standing on the board, by entry id. Owner, busy, level and
  // alert models follow boardObjectsVisible; the name labels do not.
  std::map<int32_t, engine::Ref<engine::GameObject>> ownerFlags;
  std::map<int32_t, engine::Ref<engine::GameObject>> busyMarkers;
  std::map<int32_t, engine::Ref<engine::GameObject>> levelModels;
  std::map<int32_t, engine::Ref<engine::GameObject>> alertMarkers;
  std::map<int32_t, engine::Ref<engine::GameObject>> entryNameLabels;
  bool boardObjectsVisible = true;
  // Which side's owner model stands on each entry of ownerFlags.
  std::map<int32_t, int32_t> ownerFlagSides;
  // The entries' board objects and ground renderers, by entry id.
  std::map<int32_t, engine::Ref<engine::GameObject>> entryAnchors;
  std::map<int32_t, engine::Ref<engine::Renderer>> entryRenderers;
  // Per side 0..5: the look of an entry in an area its owner holds.
  std::vector<engine::Ref<engine::Renderer>> sideHighlightRenderers;
  std::shared_ptr<engine::Material> selectedMaterial;
  engine::Ref<engine::GameObject> alertMarkerPrefab;
  // The highlighted entry (-1 none) and the material it had before.
  int32_t selectedEntryId = -1;
  std::shared_ptr<engine::Material> selectedEntryMaterial;
  // The camera height seen last; none before the first frame.
  std::optional<float> lastCameraHeight;

  // The holder of the board's own camera, when the prefab has one.
  engine::Ref<engine::GameObject> boardCameraRig;
  // The board camera's touch control: pans the board and takes taps on its
  // entries; off while the camera intro glides in.
  engine::Ref<TouchCameraController> boardCameraControl;
  // Where the board camera starts before the player first moves it.
  static constexpr engine::Vector3 kDefaultBoardCameraPosition{7.2f, 13.0f, -0.05f};
  // The board camera's local position, kept for the process so that the
  // board reopens where it was left.
  static inline engine::Vector3 savedBoardCameraPosition = kDefaultBoardCameraPosition;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // The board's part of the board calls' replies (given when it registers
  // and again when it shows).
  static void GiveReplySteps();

  // The effect's name text for effect codes 1..33 and 101..133; 0 for any
  // other code (no name shown).
  static int32_t EffectTextId(int32_t code);
  // The prefab path of a side's owner model from the side code the server
  // sends: one or two letters or digits, a single one padded to two. Any
  // other code gives none, so server text never walks the asset tree.
  static std::optional<std::string> OwnerModelPath(std::string_view sideCode);

  // The detail view of shownEntryId: hidden when the board holds no such
  // entry, or left as it is while an operation on an entry is under way;
  // otherwise the entry's name, level, rate, holder, effect and the
  // commanders on it, and the seconds it still fills.
  void FillEntryDetail();
  // The detail of that entry (a tap on its board object).
  void FillEntryDetail(int32_t entryId);
  // A battle started from the open board: the window closes and the board
  // camera's place is kept; the base camera is not touched.
  void CloseForBattle();

  void HideBoardObjects();
  void ShowBoardObjects();
  void ShowEntryNameLabels();
  void HideEntryNameLabels();
  // The board objects and labels for that camera height, applied when it
  // differs from the last one seen.
  void ApplyCameraHeight(float height);
  // The phase countdown and its urgent animation for the time left.
  void ShowPhaseCountdown(int32_t textId, float secondsLeft);

  // The detail of an entry; the view restored after a visit elsewhere.
  void ShowEntryDetail(int32_t entryId);
  // The detail of the player's own entry.
  void ShowOwnEntry();
  // The detail of the chosen entry whose battle is pending; arms the battle
  // hand-over.
  void ShowPendingEntryDetail();
  // The garrison choice of the pending garrison entry: its detail with free
  // slots and the confirm button, beside the commander list whose rows pick
  // the commanders.
  void ShowGarrisonView();
  // The commander tab.
  void ShowCommanderList();
  void ArmBattleHandOver() { battleHandOver = true; }
  // Shows again the view the board had when it opened another window; does
  // nothing unless such a visit is pending.
  void RestoreView();

  // Moves the selection highlight to the entry, giving the previously
  // selected entry its own material back.
  void SelectEntry(int32_t entryId);
  // Puts the side's owner model on the entry, replacing another side's; an
  // entry without a board object, or a side code that names no model, gets
  // none.
  void PlaceOwnerModel(int32_t entryId, int32_t side);
  void AddAlertMarker(int32_t entryId);
  void RemoveAlertMarker(int32_t entryId);
  // The contested entries of the server's list get markers and their alert
  // flag, in list order; every other entry loses both.
  void ApplyAlertList(const std::vector<int32_t>& entryIds);

  void Update() override;

  // Window spine and board build.
  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> scoreButton;
  engine::Ref<engine::GameObject> detailBackdrop;
  engine::Ref<engine::GameObject> overviewBackdrop;
  engine::Ref<engine::GameObject> finishedObject;
  engine::Ref<engine::GameObject> noticePanel;
  engine::Ref<Label2D> clanNameLabel;
  engine::Ref<Label2D> ownSideTotalLabel;
  // The totals of the five other sides, in side order.
  std::vector<engine::Ref<Label2D>> sideTotalLabels;
  engine::Ref<Label2D> holdTimerLabel;
  engine::Ref<Label2D> holdStatusLabel;
  // The hold's further line: off in the chosen entry's view.
  engine::Ref<Label2D> detailLineC;
  engine::Ref<Element2D> productionIconIdle;
  engine::Ref<Element2D> productionIconReady;
  engine::Ref<Element2D> productionIconSkip;
  engine::Ref<Label2D> productionTimeLabel;
  // The board's frame and model go under these; the frame and the model of
  // the last build are kept to be replaced by the next.
  engine::Ref<engine::GameObject> boardParent;
  engine::Ref<engine::GameObject> boardModelParent;
  engine::Ref<engine::GameObject> boardFrame;
  engine::Ref<engine::GameObject> boardModel;
  engine::Ref<CameraMover> cameraMover;
  engine::Ref<engine::GameObject> busyMarkerPrefab;
  engine::Ref<engine::GameObject> entryNameLabelPrefab;
  engine::Ref<engine::GameObject> areaLabelPrefab;
  // One prefab per commander slot count, from one slot up.
  std::vector<engine::Ref<engine::GameObject>> levelModelPrefabs;
  // Per side 0..5; cloned with the board's texture by each build.
  std::vector<std::shared_ptr<engine::Material>> sideMaterials;
  std::shared_ptr<engine::Material> neutralMaterial;
  // Per area of the board kind, in row order.
  std::vector<engine::Ref<engine::GameObject>> areaEffectObjects;
  std::vector<engine::Ref<engine::GameObject>> areaLabelObjects;
  std::vector<engine::Ref<engine::TextMesh>> areaLabelTexts;
  // The result notice.
  engine::Ref<Label2D> noticeTitleLabel;
  engine::Ref<Label2D> noticeCountLabel;
  engine::Ref<Label2D> noticeResultLabel;
  engine::Ref<Button2D> noticeOkButton;
  std::vector<engine::Ref<engine::GameObject>> noticeSlotObjects;
  std::vector<engine::Ref<Label2D>> noticeSlotPictures;
  std::vector<engine::Ref<Label2D>> noticeSlotRankIcons;
  std::vector<engine::Ref<Label2D>> noticeSlotValueLabels;
  std::vector<engine::Ref<engine::GameObject>> noticeSlotGrowthMarks;
  std::vector<engine::Ref<engine::GameObject>> noticeSlotMaxMarks;

  // The entry whose timers the step counts down in the detail view; -1 none.
  int32_t detailEntryId = -1;
  int32_t mainTabIndex = kCommanderTab;
  int32_t frameCounter = 0;
  float lastRefreshTime = 0.0f;
  // The base camera's local position while the board covers the base.
  engine::Vector3 savedCameraPosition;
  bool routineStarted = false;

  // The board model's look for a board kind.
  static int32_t LookIndex(int32_t boardKind);
  // The base scene is taken over on the first opening unless the
  // assignment window covers it already.
  void Show() override;
  // Leaves the tapped-entry notification.
  void OnDestroy() override;
  // The enable hook: the base's check, the HUD set aside under the board
  // and every world-space label hidden (they would stand over the board);
  // the base's return shows them again.
  void CheckDisabled() override;
  // The icon child of each side total.
  static constexpr std::string_view kSideIconChild = "SideIcon";
  // The board's refresh: the board built again (unless a battle line-up is
  // being handed over) and the header filled.
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  // Gives the base back unless the assignment window still covers it.
  using Screen2DHandler::Close;
  void Close(bool flag) override;
  // The board scene's music stops, the holder's overlay shows and the base
  // camera comes back, the window staying open.
  void RestoreBaseCamera();
  // The board built from the model's board kind; the objects of an earlier
  // build are destroyed first.
  void BuildBoard();
  // The clan name and the six sides' totals, the own side first.
  void FillHeader(bool accumulate);
  // A busy marker on a held entry whose second timer runs while its area
  // has none; any other entry loses its marker.
  void UpdateBusyMarker(int32_t entryId);
  void UpdateAreaTimers();
  // Takes the first queued result notice into the notice panel; false when
  // the panel or a detail is open, an entry operation runs or none is queued.
  bool ShowNextNotice();
  // Redraws every entry from the model and refills the open detail.
  void RefreshBoard();
  // After the board reply: the ended (states 3 and 5) and the running
  // (state 4) board.
  void RefreshBoardEnded();
  void RefreshBoardRunning();
  void PlaceLevelModel(int32_t entryId);
  void RemoveLevelModel(int32_t entryId);
  // Moves the board camera over the entry; ids without a board object are
  // ignored.
  void FocusEntry(int32_t entryId);
  engine::Ref<TimescaleIndependentAnimation> boardAnimation;
  int32_t confirmEntryId = 0;
  int32_t confirmCost = 0;
  // After the replies that end an operation on the own or the chosen
  // entry: the detail closes and the board is asked for again, or, while a
  // battle is handed over, the window gives way to the assignment window.
  void LeaveOwnEntry();
  void LeaveChosenEntry();
  // Nothing while a chosen entry is set.
  void PlayCloseAnimation();
  // The detail's opening and closing clips of the board animation; each has
  // a form for the device generation that draws the board wider.
  static constexpr std::array<std::string_view, 2> kDetailOpenClips = {"BoardDetailOpenWide", "BoardDetailOpen"};
  static constexpr std::array<std::string_view, 2> kDetailCloseClips = {"BoardDetailCloseWide", "BoardDetailClose"};
  static std::string DetailClip(const std::array<std::string_view, 2>& clips);
  // The skip form when finishing the production costs premium, else the
  // ready form when the production model holds amounts.
  void UpdateProductionIndicator();
  // The enter action: refused for a contested entry, an entry without
  // commanders and when no commander is free, in that order; then the
  // premium check and the confirmation box. True when the box is shown.
  void OnEnterClicked(const UiEvent& event);
  bool TryEnterEntry(int32_t entryId);
  void OnEnterConfirmed(const UiEvent& event);
  // The reply that stored a new own entry.
  void OnOwnEntryChanged();

  // Board actions.
  // A battle request held back while its warning is on screen.
  struct PendingBattle {
    int32_t entryId = 0;
    float amountA = 0.0f;
    float amountB = 0.0f;
    std::vector<int32_t> defenders;
  };
  // The commanders chosen for the chosen entry's group or the own entry.
  std::vector<int32_t> chosenCommanders;
  PendingBattle pendingBattle;
  engine::Ref<engine::GameObject> infoPanel;
  engine::Ref<Button2D> previousEntryButton;
  engine::Ref<Button2D> nextEntryButton;
  engine::Ref<Button2D> closeDetailButton;
  engine::Ref<Label2D> bonusLabelA;
  engine::Ref<Label2D> bonusLabelB;
  engine::Ref<Label2D> growthLabelA;
  engine::Ref<Label2D> growthLabelB;
  // Commanders are being chosen for the chosen or the own entry.
  static bool IsChoosing();
  // Toggle a commander: the own entry takes one, the chosen entry as many
  // as its level row's slots; locked commanders and choices past the limit
  // change nothing (false).
  bool ToggleLeader(int32_t commanderId);
  bool ToggleGarrison(int32_t commanderId);
  void OnLeaderCommanderRow(const UiEvent& event);
  void OnGarrisonCommanderRow(const UiEvent& event);
  void OnConfirmLeader(const UiEvent& event);
  void OnConfirmGarrison(const UiEvent& event);
  // The growth bonus of one commander, and the total of a proposed group.
  void ShowCommanderPanel(int32_t commanderId);
  void ShowSlotCommanders(const std::vector<int32_t>& commanderIds, int32_t entryId);
  // Refused, in this order, while the held entry's cooldown or its area
  // timer runs, with too few free commanders and for a contested entry;
  // held back behind a warning without an army or without a commander the
  // wallet can deploy; otherwise sent (true).
  void OnAttackEntry(const UiEvent& event);
  bool TryAttackEntry(int32_t entryId, float amountA, float amountB);
  void OnConfirmAttackWarning(const UiEvent& event);
  // The entry before or after one, wrapping between 1 and the board size.
  static int32_t NeighbourEntry(int32_t entryId, int32_t step);
  void StepEntry(int32_t step);
  void OnPreviousEntry(const UiEvent& event);
  void OnNextEntry(const UiEvent& event);
  void OnFocusEntry(const UiEvent& event);
  // Nothing while commanders are being chosen.
  void OnCloseDetail(const UiEvent& event);
  void OnToggleInfo(const UiEvent& event);
  static void ShowAttackRefused();

  // Chat, log and commander tabs.
  // The tabs of mainTabs.
  static constexpr int32_t kLogTab = 1;
  // Fetch results of the two board channels: channel 1 is the model's
  // board A (8 full, 9 newer, 10 older, 12 own send), channel 0 its board B
  // (13, 14, 15, 16).
  static constexpr int32_t kChatAFull = 8;
  static constexpr int32_t kChatANewer = 9;
  static constexpr int32_t kChatAOlder = 10;
  static constexpr int32_t kChatASent = 12;
  static constexpr int32_t kChatBFull = 13;
  static constexpr int32_t kChatBNewer = 14;
  static constexpr int32_t kChatBOlder = 15;
  static constexpr int32_t kChatBSent = 16;
  static constexpr int32_t kChatAgeText = 1563;  // "{0}": the message's age
  static constexpr int32_t kChatMinRowHeight = 100;
  static constexpr int32_t kChatRowMargin = 40;
  // The name colour of each side's players, and the highlight of channel 1.
  static constexpr std::array<std::string_view, PlayerStateModel::kSlotCount> kSideColours = {
      "[c0]", "[c1]", "[c2]", "[c3]", "[c4]", "[c5]"};
  static constexpr std::string_view kChatHighlightOpen = "[hl]";
  static constexpr std::string_view kChatLevelHighlightOpen = "[hv]";
  static constexpr std::string_view kChatMarkupClose = "[/]";
  static constexpr std::string_view kChatLevelSeparator = " ";
  // The chat's hidden commands, honoured only in development builds.
  static constexpr std::string_view kChatCommandWord = "#boardcmd";
  static constexpr std::string_view kChatCommandPrefix = "#boardscene:";
  static_assert(kChatCommandPrefix.size() == 12);
  // Log texts and data keys of the rows.
  static constexpr int32_t kLogAgeText = 2613;       // "{0}": the age
  static constexpr int32_t kGrowthLineAText = 2542;  // "{0}": percent
  static constexpr int32_t kGrowthLineBText = 2543;
  static constexpr std::string_view kGrowthSuffix = "%";
  static constexpr std::string_view kRowIndexKey = "row_index";
  // The parts of a log row and of a commander row.
  enum LogPart : size_t { kLogButton = 0, kLogIcon = 1, kLogAge = 2, kLogBody = 3, kLogTitle = 4, kLogPartCount = 5 };
  enum CommanderPart : size_t {
    kCmdName = 0,
    kCmdEntryName = 1,
    kCmdPicture = 2,
    kCmdFree = 3,
    kCmdUnlock = 4,
    kCmdLock = 5,
    kCmdFrame = 6,
    kCmdRank = 7,
    kCmdEntryButton = 8,
    kCmdShown = 9,
    kCmdHiddenA = 10,
    kCmdAssign = 11,
    kCmdAssignB = 12,
    kCmdHiddenB = 13,
    kCmdHiddenC = 15,
    kCmdTime = 17,
    kCmdArea = 18,
    kCmdGrowthA = 19,
    kCmdGrowthB = 20,
    kCmdPartCount = 21,
  };
  // Title and bodies of a log kind; 0 where the kind has none.
  struct LogTexts {
    int32_t title = 0;
    int32_t body = 0;
    int32_t detailed = 0;
  };
  static LogTexts LogTextsOf(int32_t kind);
  // A row cell's part at the index, when the cell and the part exist.
  static void SetCellText(Element2D* cell, size_t index, const std::string& text);
  static void ShowCell(Element2D* cell, size_t index, bool shown);
  // The three tab panels, their tabs and lists, and the sender card.
  static void BuildTabPanels(PrefabBuilder& b, EntryBoardWindow* w);
  // The window's frame, its margin, and the two bands along its top (the
  // title band and the sides' totals) the tab panels stand under.
  static constexpr engine::Vector2 kBoardWindowSize{900.0f, 600.0f};
  static constexpr float kBoardInset = 12.0f;
  static constexpr float kTitleBandHeight = 64.0f;
  static constexpr float kSideTotalsHeight = 32.0f;

  engine::Ref<engine::GameObject> chatPanel;
  engine::Ref<engine::GameObject> logPanel;
  engine::Ref<engine::GameObject> logExtraObject;
  engine::Ref<TabView2D> chatChannelTabs;
  engine::Ref<TabView2D> logFilterTabs;
  engine::Ref<engine::GameObject> chatExtraObject;
  engine::Ref<Element2D> chatExtraElement;
  engine::Ref<TTView2D> chatView;
  engine::Ref<engine::GameObject> chatInputObject;
  engine::Ref<Element2D> chatScroll;
  engine::Ref<TextField2D> chatInputField;
  engine::Ref<Button2D> chatSendButton;
  engine::Ref<ChatSenderCard> senderCard;
  engine::Ref<ListView2D> logList;
  // The title of the log list the filter shows.
  engine::Ref<Label2D> logTitleLabel;
  engine::Ref<ListView2D> commanderList;
  int32_t chatChannelIndex = 0;
  float chatPollCountdown = 0.0f;
  int32_t chatQuietCount = 0;
  bool chatShowOwnAppends = false;
  bool chatBusyFlag = false;
  // Set by a send, cleared when its reply is in and by the chat's reset.
  bool chatSendLock = false;
  ChatSendLimiter chatSendTimes;
  // The log filter the reply of the log request fills with (1..3).
  int32_t logFilter = 1;

  void ShowChatTab();
  void SelectChatChannel(int32_t index);
  // One message into one row; its height, 0 for no row.
  int32_t BuildChatRow(Element2D* cell, ChatMessage* message);
  void ApplyChatUpdate();
  void AppendChatMessages(int32_t code);
  // Resets the chat on every opening: no fetch waiting, an empty table.
  void ResetChat();
  // The send of the chat field's text to the shown channel: three in ten
  // seconds, refused with a notice past that.
  void OnSendChat(const UiEvent& event);
  void SendChat();
  // The send's reply is in, sent or failed.
  void OnChatSent();
  void OnSenderName(const UiEvent& event);
  void OnMainTab(const UiEvent& event);
  void OnChatChannelTab(const UiEvent& event);
  void OnLogFilterTab(const UiEvent& event);
  void ShowLogTab();
  void FillLogList(int32_t filter);
  // Shows the log list of a filter (1..3) under its title, the info panel
  // put away; other filters change nothing.
  void ShowLogList(int32_t filter);
  static constexpr int32_t kLogTitleTexts[] = {1404, 2572, 2573};
  void OnCommanderRowClicked(const UiEvent& event);
  void OnAssignedEntryClicked(const UiEvent& event);
  void OnLogRowClicked(const UiEvent& event);
  // Newest first; equal times keep the server's order.
  static bool LogBefore(const BoardListEntry& a, const BoardListEntry& b);

  // Flows, camera intro and side buttons.
  static constexpr float kBattleDelaySeconds = 1.5f;
  static constexpr float kEffectRestartSeconds = 1.5f;
  static constexpr float kFillArmyDelaySeconds = 0.5f;
  static constexpr float kIntroWaitSeconds = 0.5f;
  static constexpr float kIntroRate = 0.7f;
  static constexpr float kIntroHintProgress = 0.38f;
  static constexpr float kIntroEffectsSeconds = 1.3f;
  static constexpr float kIntroHintSeconds = 2.0f;
  static constexpr engine::Vector3 kIntroStart{0.0f, 30.0f, -9.0f};
  static constexpr int32_t kSidesHintText = 1658;
  static constexpr int32_t kBattleHintText = 1659;
  static constexpr std::string_view kSidesHintKey = "board_hint_sides";
  static constexpr std::string_view kBattleHintKey = "board_hint_battle";
  static constexpr int32_t kSkipTitle = 2416;
  static constexpr int32_t kSkipText = 2417;
  std::vector<engine::Ref<Element2D>> effectList;
  engine::Ref<Element2D> mainEffect;
  engine::Ref<engine::GameObject> battleHintObject;
  engine::Ref<engine::GameObject> sidesHintObject;
  // Played in a group of three, then of four, as the intro ends.
  std::array<engine::Ref<TimescaleIndependentAnimation>, 7> effectAnimations;
  engine::Ref<engine::GameObject> sidePanelOpen;
  engine::Ref<engine::GameObject> sidePanelClosed;
  engine::Ref<TimescaleIndependentAnimation> sidePanelAnimation;
  engine::Ref<engine::GameObject> newsMarkerOpen;
  engine::Ref<engine::GameObject> newsMarkerClosed;
  engine::Ref<Button2D> sidePanelButton;
  engine::Ref<Button2D> sidePanelCloseButton;
  engine::Ref<Button2D> productionButton;
  engine::Ref<Button2D> resetNoticeButton;
  engine::Ref<Button2D> fillArmyButton;
  engine::Ref<Button2D> skipButton;
  engine::Ref<Element2D> fillArmyElement;
  engine::Ref<Element2D> skipElementA;
  engine::Ref<Element2D> skipElementB;
  // The top tab the side panel opens on (0 chat, 1 log, 2 or more
  // commanders), and when it was last opened (game time).
  int32_t rememberedTopTab = 0;
  float sidePanelOpenedAt = 0.0f;
  // Whether the side panel stands open: an opening of the window shows
  // both of its state objects, and puts the one of this state back.
  bool sidePanelShown = false;
  bool introRunning = false;
  bool introHintShown = false;
  // Set by the launcher when the board's hints are due; the first intro
  // that reaches them clears it.
  static inline bool introHintFlag = false;
  static void SetIntroFlag(bool on) { introHintFlag = on; }

  // The camera intro once per opening run: the rig glides in from above,
  // the effects play and the phase's hint shows when due.
  void StartBoardRoutine();
  // After the growth reply: the wait window, then the board battle.
  void BeginEntryBattle();
  // The direct battle of an entry: the base camera back, then the battle.
  void BeginDirectBattle();
  // The detail's second battle button: a contested entry is refused,
  // otherwise the battle starts without a request.
  void OnEnterEntry(const UiEvent& event);
  // The board's leave routine (a visit from a clan profile leaves by it):
  // back to the HUD unless a garrison choice is due in the timed phases.
  void Leave();
  void RestartEffects(float delay);
  void SetNewsMarker(bool shown);
  void PlayEffectsA();
  void PlayEffectsB();
  void OnOpenSidePanel(const UiEvent& event);
  void OnCloseSidePanel(const UiEvent& event);
  void ShowSidePanelState(bool open);
  void OnOpenProduction(const UiEvent& event);
  void OnResetNotice(const UiEvent& event);
  void OnFillArmy(const UiEvent& event);
  void OnSkipProduction(const UiEvent& event);
  void OnConfirmSkip(const UiEvent& event);
  void OnPlayElementAnimation(const UiEvent& event);
  static int32_t CompareDescending(int32_t a, int32_t b) { return b - a; }

  // The detail's commander slots (one item per slot in each list) and the
  // commander panel's picture and rank.
  static constexpr int32_t kDetailSlots = 6;
  static constexpr std::string_view kEmptySlotPicture = "board_slot_empty";
  std::vector<engine::Ref<engine::GameObject>> slotObjects;
  std::vector<engine::Ref<Label2D>> slotPictures;
  std::vector<engine::Ref<Element2D>> slotElementA;
  std::vector<engine::Ref<Element2D>> slotElementB;
  std::vector<engine::Ref<Label2D>> slotRankIcons;
  std::vector<engine::Ref<Element2D>> slotElementC;
  std::vector<engine::Ref<Element2D>> slotElementD;
  std::vector<engine::Ref<Element2D>> slotElementE;
  engine::Ref<engine::GameObject> detailElementG;
  engine::Ref<Label2D> commanderPicture;
  engine::Ref<Label2D> commanderRankIcon;
  // The commander panel: the defender of another side's entry, or, on an
  // own side's entry, the offer to take the holder's place for premium.
  static constexpr int32_t kHintText = 3256;          // "{0}": the board constant
  static constexpr int32_t kDefenderHintText = 3273;  // "{0}": the defender
  static constexpr int32_t kEntryInfoText = 3262;
  static constexpr std::string_view kPlaceholderText = "-";
  static constexpr std::string_view kGrowthPrefix = "+";
  engine::Ref<engine::GameObject> commanderPanel;
  engine::Ref<engine::GameObject> commanderPanelAlt;
  engine::Ref<engine::GameObject> commanderEmptyIcon;
  engine::Ref<Button2D> commanderActionButton;
  // Confirms the commanders chosen for the pending garrison entry.
  engine::Ref<Button2D> confirmGarrisonButton;
  engine::Ref<Button2D> commanderFrame;
  engine::Ref<Label2D> commanderCostLabel;
  engine::Ref<Label2D> hintLabel;
  engine::Ref<Label2D> premiumAmountLabel;
  engine::Ref<Element2D> commanderRankFrame;
  engine::Ref<Element2D> commanderPlaceholder;
  engine::Ref<Element2D> commanderExtra;
  // The detail's two battle buttons: the attack (a battle after the
  // server's growth reply) and the direct battle; both carry the entry id
  // and two amounts.
  engine::Ref<Button2D> detailElementD;
  engine::Ref<Button2D> detailElementF;
  // The board constant texts 3256 and 3263 show.
  static int32_t BoardShownConstant();
  // The ended board's battle buttons: the attack is refused.
  void OnEndedBoardClicked(const UiEvent& event);
  // The own side's entry held by the player: what holding it means.
  void OnHeldEntryClicked(const UiEvent& event);
  static void ShowEntryInfoMessage();
  // One taken slot: whose picture in which variant, and the rank shown.
  struct SlotCommander {
    int32_t commanderId = 0;
    int32_t variant = 0;
    int32_t rank = 0;
  };
  // The commanders in the first slots, then empty slots up to the slot
  // count (marked free when `freeMark`), the rest switched off.
  void FillSlots(const std::vector<SlotCommander>& commanders, int32_t slotCount, bool freeMark);
  // The defender's picture and rank on the commander panel; none gives the
  // empty picture without a rank.
  void ShowPanelCommander(const std::optional<SlotCommander>& commander);
  // The commander's picture in its variant, else the empty slot's.
  static std::shared_ptr<engine::Texture> PictureOf(const SlotCommander* commander);
  // The entry's defender on the panel and its stationed commanders in the
  // slots.
  void FillDetailCommanders(const BoardEntry& entry, int32_t slotCount);
  // The commander panel for the entry: empty for a free entry or one
  // without a defender, the defender with its growth for another side's,
  // and for the own side's the offer of its cost and the player's premium.
  void FillCommanderPanel(const BoardEntry& entry, const EntryLevelRow* row);
  // The two battle buttons by the board's state and the entry's side; the
  // sums are the stationed commanders' growth bonuses.
  void FillDetailActions(const BoardEntry& entry, float firstSum, float secondSum);

  // The status poll while the board or a detail is shown.
  static constexpr float kPollIntervalSeconds = 5.0f;
  float lastPollTime = 0.0f;
  float pollInterval = kPollIntervalSeconds;

 private:
  void StepChat(float deltaTime);
  bool RunChatCommand(const std::string& text);
  // The tab's panel shown, the other two hidden, the tab selected.
  void SwitchTab(int32_t tab);
  // Set while the window selects a tab itself, so that the tab's own
  // selection event does not run the same view twice.
  bool selectingTab_ = false;
  // What both board replies do first: no board battle pending, the detail
  // closed and every entry's ground neutral.
  void ClearForBoardReply();
  void SendAttack(const PendingBattle& battle);
  void SetBoardObjectsActive(bool active);
  void TakeOverBase();
  void GiveBackBase();
  // The holder's overlay shown, the base camera back where it was and on.
  void ShowBaseAgain();
  void StepBattlePhase(float now);
  void StepSidesPhase(float now);
  void StepProductionMarks();
  void StepDetailTimers(float now);
  void DrawEntry(int32_t entryId, const BoardEntry& entry);
  void OnNoticeOk(const UiEvent& event);
  void OnCloseClicked(const UiEvent& event);
  void ClearBoardObjects();
  int64_t entryTapListener_ = 0;
  // The prefab's parts beside the tab panels, in the order it builds them.
  // The board's camera on its rig, with its touch control.
  static void BuildBoardCamera(PrefabBuilder& b, EntryBoardWindow* w);
  // The notice of a finished board, with its slots.
  static void BuildNotice(PrefabBuilder& b, EntryBoardWindow* w);
  // The detail's commander panel and its offer.
  static void BuildCommanderPanel(PrefabBuilder& b, EntryBoardWindow* w);
  // The chosen entry's detail: its clips, lines, buttons, commander and slots.
  static void BuildDetail(PrefabBuilder& b, EntryBoardWindow* w);
};

}  // namespace game
