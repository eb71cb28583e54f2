#pragma once
// The screen of the wave-defence battle: the stage header and intro, the
// resource bar and player panel, the battle points and three ability slots,
// the ability collection in which the loadout is chosen, the wave countdown
// and banner, the speed and pause controls, and after each stage the results
// with rewards, unlocks, a next-stage countdown and a restart offer.
// BattleState drives it; the window writes back only the game speed, the
// targeted ability, the loadout and the stage advance.
//
// BattleScreenWindow.cpp holds the frame, the display operations and the
// slots; BattleScreenWindowResults.cpp the stage's end;
// BattleScreenWindowControls.cpp speed, pause, timers and the stage flow;
// BattleScreenWindowLoadout.cpp the collection, its handlers and the info
// panel.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/battle/units/AimingStep.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class Label2D;
class ListItem2D;
class ListView2D;
class PrefabBuilder;
class ProgressBar2D;
class ScrollView2D;
class TimescaleIndependentAnimation;
class UiEvent;
struct BattleFlowRow;

// A timer of the window's frame: it fires once, in the first frame whose
// accumulated (scaled) time is strictly past its duration.
struct DelayTimer {
  bool running = false;
  float elapsed = 0.0f;
  float duration = 0.0f;
  void Start(float seconds) {
    running = true;
    elapsed = 0.0f;
    duration = seconds;
  }
  // True in the frame it fires; it stops then.
  bool Step(float delta) {
    if (!running) return false;
    elapsed += delta;
    if (elapsed <= duration) return false;
    running = false;
    return true;
  }
};

class BattleScreenWindow : public Screen2DHandler {
 public:
  static constexpr int32_t kWindowRow = 207;
  static constexpr std::string_view kPrefabPath = "UI/Windows/BattleScreen";
  static constexpr std::string_view kCellPrefabPath = "UI/Windows/BattleScreenAbilityCell";
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  // A cell of the ability collection: its ten parts in the collection's order.
  static engine::GameObject* BuildCellPrefab(engine::Transform* parent);
  // The prefabs and the window's row, kept for the process.
  static void RegisterWindow();

  BattleScreenWindow();

  static constexpr size_t kSlotCount = 3;
  // The parts of a collection cell, by index in the cell's parts.
  enum class CellPart : size_t {
    Select = 0,
    Name = 1,
    Frame = 2,
    Shine = 3,
    Condition = 4,
    Buy = 5,
    Icon = 6,
    Info = 7,
    Marker = 8,
    Locked = 9,
  };
  static constexpr size_t kInfoRowCount = 7;
  // The roll entry: a slot holding it draws an ability when clicked.
  static constexpr int32_t kRollAbilityType = 139;
  // The row id of the roll that slots 1 and 2 replace by a draw of 1 to 10.
  static constexpr int32_t kRerollRowId = 12;
  // Depths of a slot's cover and a cell's selection marker.
  static constexpr float kHiddenDepth = -1000.0f;
  static constexpr float kEmptySlotDepth = -2.3f;
  static constexpr float kSelectedDepth = -0.72f;
  static constexpr float kCellButtonDepth = -1.0f;
  static constexpr float kResultsCountdownSeconds = 10.0f;
  static constexpr std::string_view kStageIntroClip = "StageIntro";
  static constexpr float kStageIntroSeconds = 2.0f;
  static constexpr float kNextStageDelay = 2.1f;
  static constexpr float kCollectionDebounce = 0.8f;
  // Frames of the step that look neither at the next-stage countdown nor at
  // the loadout's expiry.
  static constexpr int32_t kSettleFrames = 11;

  // ---- texts and sounds ----
  static constexpr int32_t kLevelText = 8;
  static constexpr int32_t kLeaveTitleText = 3;
  static constexpr int32_t kSpeedText = 513;
  static constexpr int32_t kPremiumShortText = 592;
  static constexpr int32_t kSummaryTitleText = 2048;
  static constexpr int32_t kSummarySubtitleText = 2049;
  static constexpr int32_t kLoadoutExpiredText = 2122;
  static constexpr int32_t kSelectText = 2288;
  static constexpr int32_t kLoadoutExpiredTitle = 2294;
  static constexpr int32_t kLockedText = 2334;
  static constexpr int32_t kNoFreeSlotText = 2335;
  static constexpr int32_t kPurchaseText = 2336;
  static constexpr int32_t kLoadoutIncompleteText = 2338;
  static constexpr int32_t kNoPointsText = 2339;
  static constexpr int32_t kWaveCountdownText = 2340;
  static constexpr int32_t kFinalWaveCountdownText = 2341;
  static constexpr int32_t kFinalWaveText = 2342;
  static constexpr int32_t kSelectedText = 2409;
  static constexpr int32_t kPurchaseTitle = 4070;
  static constexpr int32_t kRestartTitle = 4075;
  static constexpr int32_t kPickHintTexts[3] = {4091, 4092, 4093};
  static constexpr int32_t kNextStageNotice = 4098;
  static constexpr int32_t kCheckpointNotice = 4099;
  static constexpr int32_t kFinalStageNotice = 4100;
  static constexpr int32_t kDefeatText = 4101;
  static constexpr int32_t kRestartText = 4102;
  static constexpr int32_t kNextStageButtonText = 4103;
  static constexpr int32_t kLeaveText = 4122;
  static constexpr int32_t kVictorySound = 105;
  static constexpr int32_t kDefeatSound = 106;
  static constexpr int32_t kBonusSound = 107;
  static constexpr int32_t kBonusSecondSound = 88;
  static constexpr int32_t kNoticeSound = 108;
  static constexpr int32_t kFinalWaveSound = 133;
  static constexpr const char* kHealthSuffix = "%";
  static constexpr const char* kPointsSeparator = "/";
  // The speed label's value for speeds 1, 2 and 4.
  static constexpr const char* kSpeedLiterals[3] = {"x1", "x2", "x4"};

  // ---- framework ----
  void Awake() override;
  // Wires the listeners; each run adds them again.
  void Show() override;
  using Screen2DHandler::Open;
  // Opening redraws the window (Refresh).
  void Open(bool flag) override;
  void Refresh();
  // The panels the window shows and hides by the run's phase (Refresh hides
  // them all).
  std::array<engine::Ref<Element2D>*, 11> PhasePanels();
  void Update() override;
  // The frame's steps of `delta` seconds of scaled time: the reward
  // counters, the six timers and the wave countdown.
  void StepFrame(float delta);

  // ---- display operations the battle state calls ----
  void RefreshResourceBar();
  void RefreshPlayerPanel();
  // The speed back to 1, then the window closed.
  void CloseWindow();
  void ResetGameSpeed();
  // The base's health left: 100 below 1 % destruction, else 100 minus it.
  void ShowBaseHealth(int32_t destructionPercent);
  void PlayPointsGainEffect();
  void RefreshStageHeader();
  void ShowBattleStart();
  // The loadout reply: the loadout's end time is watched while it has one.
  void OnLoadoutReceived();
  // The rebuild item's pick: its hint shows.
  void EnterPickMode();
  void RefreshPickHint();
  // The fight's controls over the stage overlay, then the pick hint.
  void ShowBattleControls();
  void SetSlotMarkersShown(bool shown);

  // ---- the stage's end ----
  void ShowVictory();
  void ShowDefeat();
  void ShowResults();
  void StepNextStageCountdown(float delta);

  // ---- ability slots, battle points and targeting ----
  void RefreshAbilitySlots();
  // "points/maximum" and the bar, then the slot states.
  void RefreshPoints();
  // Each slot's icon enabled when the points cover the cost its label shows.
  void RefreshAbilityButtonStates();
  // The one highlight of the slot shows; none for a slot outside 0 to 2.
  void BeginAbilityTargeting(AimingStep shape, int32_t slot);
  // Ends the ability targeting: no item selected, no ability waiting for a
  // tap, no slot highlighted. Unless cancelOnly, the use is charged and the
  // targeted slot shows the next use's cost.
  void EndAbilityTargeting(int32_t abilityType, bool cancelOnly);
  // Charges one use of a selected ability; the cost of the next use, 0 for
  // an ability not in the slots, -1 when the points do not cover a first
  // use. A use never raises the cost past the points maximum.
  int32_t ChargeAbility(int32_t abilityType);
  // An ability gave the window back: the points redrawn and what targeting
  // left shown (slot highlights, pick hint, unlock panel) hidden. Showing
  // the whole screen again activated every panel, so the panels the window
  // shows and hides by phase take their own shown state back: a hidden
  // loadout must not take the touches meant for the map.
  void RefreshAfterAbility();
  bool IsTargeting() const { return targeting; }
  AimingStep GetTargetingShape() const { return targetingShape; }

  // ---- slot handlers ----
  void OnSlotClicked(const UiEvent& event);
  void OnSlot1Clicked(const UiEvent& event);
  void OnSlot2Clicked(const UiEvent& event);
  void OnSlotCancelled(const UiEvent& event);
  // The row id a roll slot draws: one of the rows whose ability is neither
  // in the loadout nor the roll entry, the last of them never (the engine's
  // draw of 0 to count - 2); 0 without one.
  static int32_t PickRollAbilityRow();

  // ---- the collection, purchases and info ----
  void FillAbilityCollection();
  void OnCollectionCellClicked(const UiEvent& event);
  void OfferAbilityPurchase(const UiEvent& event);
  void OnPurchaseConfirmed(const UiEvent& event);
  void OnAbilityInfoClicked(const UiEvent& event);
  void HideAbilityInfo(const UiEvent& event);
  // The server's replies: an ability bought, and one taken out of the
  // loadout (after the slots were redrawn from the server's list).
  void OnAbilityPurchased(int32_t abilityType);
  void OnAbilityDeselected(int32_t abilityType);
  void ShowAbilityInfoText(int32_t abilityType, int32_t level);
  void ResetAbilityInfo(int32_t abilityType);
  void FillAbilityInfoRows();
  // Sets the text of a live label; no text also hides it.
  static void SetLabelTextOrHide(Label2D* label, std::optional<std::string> text);

  // ---- speed, pause, timers and the stage flow ----
  void ToggleGameSpeed(const UiEvent& event);
  // Nothing while the results show; otherwise the battle state's speed and
  // the engine's time scale.
  void SetGameSpeed(float speed);
  void TogglePause(const UiEvent& event);
  void StartBonusTimer(float seconds);
  void StartLoadoutReturnTimer(float seconds);
  void StartRollNoticeTimer(float seconds);
  void StartUnlockNoticeTimer(float seconds);
  void StartWaveBannerTimer(float seconds);
  void StartNextStageTimer(float seconds);
  void OnStageIntroFinished(const UiEvent& event);
  void ShowStageSummary();
  // The seconds to the next wave, counted down by the window's step; 0 when
  // the final wave begins: its banner for a few seconds of game time.
  void ShowWaveCountdown(float seconds);
  void HideWaveBanner();
  void StartFight(const UiEvent& event);
  void ReturnToLoadout(const UiEvent& event);
  void OnNextStageClicked(const UiEvent& event);
  void OfferRestart(const UiEvent& event);
  void OfferRestartFromResults(const UiEvent& event);
  void OnRestartConfirmed(const UiEvent& event);
  void OnRestartCancelled(const UiEvent& event);
  void ConfirmLeave(const UiEvent& event);
  void LeaveRun(const UiEvent& event);
  void LeaveRunFromPrompt(const UiEvent& event);
  // The unlock panel's button: the panel goes.
  void HideUnlockPanel(const UiEvent& event);

  // ---- what the battle's server replies call ----
  // Hides the action items and shows the code's message.
  void ShowScreenCode(int32_t code);

  // ---- elements of the prefab; each may be empty ----
  engine::Ref<Element2D> battleControlsPanel;
  engine::Ref<Element2D> resultPanel;
  engine::Ref<Label2D> baseHealthLabel;
  engine::Ref<Button2D> intermissionButton;
  engine::Ref<Label2D> resource1Label;
  engine::Ref<ProgressBar2D> resource1Bar;
  engine::Ref<Label2D> resource2Label;
  engine::Ref<ProgressBar2D> resource2Bar;
  engine::Ref<Label2D> premiumLabel;
  engine::Ref<Label2D> counterPointsLabel;
  engine::Ref<Label2D> pointsLabel;
  engine::Ref<ProgressBar2D> pointsBar;
  engine::Ref<TimescaleIndependentAnimation> pointsGainEffect;
  engine::Ref<Element2D> playerPanel;
  engine::Ref<Label2D> nicknameLabel;
  engine::Ref<Label2D> levelLabel;
  engine::Ref<Label2D> avatarLabel;
  engine::Ref<Label2D> stageLabel;
  engine::Ref<Element2D> stageHeaderMarker;
  engine::Ref<Element2D> stageIntroPanel;
  engine::Ref<Label2D> stageIntroLabel;
  engine::Ref<Label2D> stageIntroSubLabel;
  engine::Ref<Element2D> waveBanner;
  engine::Ref<Element2D> bonusBanner;
  engine::Ref<Label2D> bonusAmountLabel;
  engine::Ref<Element2D> summaryPanel;
  engine::Ref<Label2D> summaryTitleLabel;
  engine::Ref<Label2D> summarySubtitleLabel;
  engine::Ref<Element2D> summaryThirdRow;
  engine::Ref<Element2D> summaryFourthRow;
  engine::Ref<Label2D> summaryFirstLabel;
  engine::Ref<Label2D> summarySecondLabel;
  engine::Ref<Label2D> summaryThirdLabel;
  engine::Ref<Label2D> summaryFourthLabel;
  engine::Ref<Label2D> pickHintLabel;
  // The three slots, by slot index.
  std::array<engine::Ref<Element2D>, kSlotCount> slotPanels;
  std::array<engine::Ref<Button2D>, kSlotCount> slotButtons;
  std::array<engine::Ref<Label2D>, kSlotCount> slotNameLabels;
  // Icon buttons that let touches through to the slot button.
  std::array<engine::Ref<Button2D>, kSlotCount> slotIcons;
  std::array<engine::Ref<Label2D>, kSlotCount> slotCostLabels;
  engine::Ref<Element2D> fightPanel;
  engine::Ref<Button2D> speedButton;
  engine::Ref<Label2D> speedLabel;
  engine::Ref<Button2D> leaveButton;
  engine::Ref<Button2D> restartButton;
  engine::Ref<Label2D> restartPriceLabel;
  engine::Ref<Button2D> nextStageButton;
  engine::Ref<Button2D> resultRestartButton;
  engine::Ref<Label2D> resultRestartPriceLabel;
  engine::Ref<Element2D> checkpointMarker;
  engine::Ref<Button2D> homeButton;
  engine::Ref<Element2D> unlockPanel;
  engine::Ref<Label2D> unlockIcon;
  engine::Ref<Button2D> unlockPanelButton;
  static constexpr std::string_view kUnlockNameChild = "UnlockName";
  static constexpr std::string_view kUnlockCostChild = "UnlockCost";
  engine::Ref<Element2D> twoRewardRows;
  engine::Ref<Label2D> reward1Icon;
  engine::Ref<Label2D> reward1Label;
  engine::Ref<Label2D> reward2Icon;
  engine::Ref<Label2D> reward2Label;
  engine::Ref<Element2D> threeRewardRows;
  engine::Ref<Label2D> reward1IconWide;
  engine::Ref<Label2D> reward1LabelWide;
  engine::Ref<Label2D> reward2IconWide;
  engine::Ref<Label2D> reward2LabelWide;
  engine::Ref<Label2D> reward3Icon;
  engine::Ref<Label2D> reward3Label;
  engine::Ref<Label2D> reward4Label;
  engine::Ref<Element2D> victoryPanel;
  engine::Ref<ListView2D> droppedItemsList;
  std::vector<engine::Ref<Element2D>> slotButtonArray;
  std::array<engine::Ref<Element2D>, kSlotCount> slotMarkers;
  std::array<engine::Ref<Element2D>, kSlotCount> slotHighlights;
  std::array<engine::Ref<Element2D>, kSlotCount> slotCovers;
  engine::Ref<Element2D> hudToggleElement;
  engine::Ref<Label2D> languageImageA;
  engine::Ref<Label2D> languageImageB;
  engine::Ref<Element2D> unlockNotice;
  engine::Ref<Label2D> unlockNoticeIcon;
  engine::Ref<Element2D> rollNotice;
  engine::Ref<Label2D> rollNoticeIcon;
  engine::Ref<Element2D> loadoutPanel;
  engine::Ref<ListView2D> collectionList;
  engine::Ref<Button2D> loadoutFirstButton;
  engine::Ref<Button2D> loadoutSecondButton;
  engine::Ref<Label2D> infoTextLabel;
  engine::Ref<ScrollView2D> infoScrollView;
  engine::Ref<Element2D> infoPanel;
  std::vector<engine::Ref<Element2D>> infoLines;
  engine::Ref<Button2D> infoCloseButton;
  engine::Ref<Label2D> infoNameLabel;
  engine::Ref<Label2D> infoIcon;
  struct InfoRow {
    engine::Ref<Element2D> row;
    engine::Ref<Label2D> first;
    engine::Ref<Label2D> second;
  };
  std::array<InfoRow, kInfoRowCount> infoRows;
  engine::Ref<Element2D> infoRowsEnd;
  // The stat texts of the ability last described (names, values,
  // increments, maximums); none where it has no such stat.
  static constexpr size_t kStatCount = 11;
  std::array<std::optional<std::string>, kStatCount> infoStatNames;
  std::array<std::optional<std::string>, kStatCount> infoStatValues;
  std::array<std::optional<std::string>, kStatCount> infoStatIncrements;
  std::array<std::optional<std::string>, kStatCount> infoStatMaximums;
  // The four stat lines of the description just built, from the
  // configuration data; none when nothing was built.
  void TakeStatSlots(bool built);
  // The parts of an info line, found by name.
  static constexpr std::string_view kInfoNameChild = "Name";
  static constexpr std::string_view kInfoValueChild = "Value";
  static constexpr std::string_view kInfoIncrementChild = "Increment";
  static constexpr std::string_view kInfoNoteChild = "Note";
  static constexpr std::string_view kInfoBarChild = "Bar";
  static constexpr std::string_view kInfoExtraChild = "Extra";
  engine::Ref<Element2D> wavePanel;
  engine::Ref<Label2D> waveCountdownLabel;
  engine::Ref<Element2D> waveElementA;
  engine::Ref<Element2D> waveElementB;
  engine::Ref<Element2D> waveElementC;
  engine::Ref<Element2D> stageOverlay;
  engine::Ref<Button2D> pauseButton;
  engine::Ref<Element2D> pauseOverlay;
  engine::Ref<Button2D> resumeButton;

  // ---- plain state ----
  int32_t frameCount = 0;
  bool battleEnded = false;
  bool battleWon = false;
  bool finalStageReached = false;
  bool restartOfferOpen = false;
  bool stageRestarted = false;
  float nextStageCountdown = 0.0f;
  bool countdownStopped = false;
  bool reward1Counting = false;
  bool reward2Counting = false;
  int32_t reward1Shown = 0;
  int32_t reward2Shown = 0;
  int32_t reward1Target = 0;
  int32_t reward2Target = 0;
  engine::Ref<Label2D> reward1CountLabel;
  engine::Ref<Label2D> reward2CountLabel;
  DelayTimer bonusTimer;
  DelayTimer loadoutReturnTimer;
  DelayTimer rollNoticeTimer;
  DelayTimer unlockNoticeTimer;
  DelayTimer waveBannerTimer;
  DelayTimer nextStageTimer;
  // Scaled engine time of the last accepted collection click.
  float lastCollectionClickTime = 0.0f;
  std::shared_ptr<const BattleFlowRow> pendingPurchaseRow;
  engine::OrderedMap<int32_t, engine::Ref<ListItem2D>> collectionCellsByType;
  bool targeting = false;
  AimingStep targetingShape = AimingStep::None;
  int32_t targetingSlot = -1;
  // The cost of the next use of each ability used in this stage.
  engine::OrderedMap<int32_t, int32_t> abilityCostByType;
  int32_t rollSlotIndex = -1;
  float waveCountdown = 0.0f;
  bool loadoutTimerActive = false;
  std::string loadoutRemainingText;
  bool pauseToggled = false;

  // What the replies last showed.
  int32_t shownScreenCode = 0;
  bool actionItemsShown = true;

 private:
  // The flags, controls, speed and abilities of a stage's end, its results
  // and its sound.
  void EndStage(bool won);
  void ClickSlot(size_t slot, const UiEvent& event);
  void RewireSlot(size_t slot, bool listen);
  void SetRestartOffer(Button2D* button, Label2D* priceLabel);

  // The prefab's parts, in the order it builds them.
  // The two lists' cells, wherever the window's own prefab is registered.
  static void RegisterCellPrefabs();
  // The header and the band under it; gives the band's centre height, where the waves stand.
  static float AddHeaderBand(PrefabBuilder& b, BattleScreenWindow* w);
  static void AddSlots(PrefabBuilder& b, BattleScreenWindow* w);
  // The fight's controls and the pause overlay.
  static void AddFightControls(PrefabBuilder& b, BattleScreenWindow* w);
  static void AddWaves(PrefabBuilder& b, BattleScreenWindow* w, float waveY);
  // The stage intro, summary and bonus.
  static void AddStagePanels(PrefabBuilder& b, BattleScreenWindow* w);
  static void AddResultPanel(PrefabBuilder& b, BattleScreenWindow* w);
  // The unlock panel and the notices of an unlock and a roll.
  static void AddUnlockNotices(PrefabBuilder& b, BattleScreenWindow* w);
  static void AddLoadout(PrefabBuilder& b, BattleScreenWindow* w);
  // The loadout's info panel.
  static void AddInfoPanel(PrefabBuilder& b, BattleScreenWindow* w);
};

}  // namespace game
