#pragma once
// The clan war overview: a war map of 60 numbered positions on which one
// clan's participants stand at a time, both clans' panels (stars, attacks,
// score, bonuses), the war's three phases with their countdowns and the
// 300-second result calculation, the outcome and the player's rewards with
// their claim, the two war upgrade tracks and the war option. The player
// enters it through a camera zoom from the base view and leaves it through
// the reverse zoom, which closes it. Destroyed on close: the zoomed-in flag
// is the one other screens clear (ClearPendingFlag) to make it leave.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class InteractiveElement2D;
class Label2D;
class ProgressBar2D;
class ScrollView2D;
class UiEvent;
struct ClanWarParticipant;
struct ClanWarRecord;
struct ClanWarSideSummary;
struct MatchPairRow;

// The comparison of the two clans (ClanWarModel::GetLeadingSide).
enum class WarOutcome : int32_t { Missing = -1, OwnAhead = 1, OpponentAhead = 2, Level = 3 };

class MatchResultWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/ClanWarOverview";
  static constexpr std::string_view kWarTabsName = "ClanWarOverviewTabs";
  static constexpr int32_t kSlotCount = 60;
  static constexpr std::string_view kSlotMarkerPrefix = "WarSlot";
  static constexpr std::string_view kParticipantPrefix = "WarParticipant";
  static constexpr std::string_view kParticipantPrefabPath = "UI/Windows/ClanWarParticipant";
  // The result calculation at the start of the last phase.
  static constexpr float kCalculationSeconds = 300.0f;
  // The claim closes this long before the last phase ends.
  static constexpr float kClaimClosingSeconds = 10.0f;
  // The leave's status request is sent while the last phase has less left.
  static constexpr float kLeaveStatusSeconds = 30.0f;
  static constexpr float kZoomInRate = -15.0f;
  static constexpr float kZoomOutRate = 3.0f;
  static constexpr float kMinZoomFactor = 0.01f;
  static constexpr int32_t kBadgeFrames = 21;
  static constexpr int32_t kTimerFrames = 4001;
  static constexpr int32_t kAttacksPerParticipant = 2;
  static constexpr int32_t kTrack1Key = 1;
  static constexpr int32_t kTrack1MaxLevel = 2;
  static constexpr int32_t kTrack2MaxLevel = 3;
  static constexpr int32_t kFirstOption = 6;
  static constexpr int32_t kLastOption = 8;
  // Text ids.
  static constexpr int32_t kTextPhaseCaption = 4652;
  static constexpr std::array<int32_t, 3> kTextPhases = {4527, 4528, 4529};
  static constexpr int32_t kTextClaimOpen = 4580;
  static constexpr int32_t kTextClaimed = 4807;
  static constexpr int32_t kTextScore = 5018;
  static constexpr int32_t kTextVictory = 4577;
  static constexpr int32_t kTextDefeat = 4578;
  static constexpr int32_t kTextLevel = 4579;
  static constexpr int32_t kTextBannerOpponentAhead = 4576;
  static constexpr int32_t kTextBannerOwnAhead = 4601;
  static constexpr int32_t kTextBannerLevel = 4603;
  static constexpr int32_t kTextTrack1Title = 4546;
  static constexpr int32_t kTextTrack2Title = 4547;
  static constexpr int32_t kTextTotalFirst = 4561;
  static constexpr int32_t kTextTotalSecond = 4562;
  static constexpr int32_t kTextOptionCaption = 4605;
  static constexpr int32_t kTextOptionTitle = 2000;
  static constexpr int32_t kTextOptionAsk = 2001;
  static constexpr int32_t kTextNoticeTitle = 2;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  // ---- window ----
  void Awake() override;
  void Show() override;
  using Screen2DHandler::Open;
  void Open(bool flag) override;
  void Update() override;

  void ClearPendingFlag() { pendingAction = false; }
  void SetScreenVisible(bool visible);
  void HideStatusHint();
  void RestoreMainCamera();
  void StepZoom(float dt);
  // The zoom camera on and the kit's off, or the reverse.
  void UseZoomCamera(bool zoom);
  void FinishLeave();
  void UpdateMenuBadge();
  static bool IsTimedGiftReady();
  void ClearHighlights();

  // ---- phases and countdowns ----
  void StartTimers();
  void StepTimers(float dt);
  void ShowPreparationPhase();
  void ShowBattlePhase();
  void ShowResultPhase();
  void ShowWarOver();
  void OnPhaseTimeUp();
  void UpdateResultCountdown();

  // ---- war map ----
  void CollectSlotMarkers();
  void ShowSide(bool ownSide);
  void SelectRow(int32_t slot);
  // The row of the participant the card steps to.
  void SelectParticipantRow(const ClanWarParticipant& participant);
  // The participant card closes when the selection moves or the overview goes.
  void CloseParticipantCard();
  // The card of the selected row's participant.
  void OpenSelectedParticipantCard();
  static std::string FindSuggestedTarget();
  void ShowParticipant(engine::GameObject* object, const std::shared_ptr<ClanWarParticipant>& participant);
  void StartSideAnimation();
  void CloseDetails();

  // ---- clan panels, outcome and rewards ----
  void ShowOwnSummary(const ClanWarSideSummary& summary);
  void ShowOpponentSummary(const ClanWarSideSummary& summary);
  void ShowRewards(std::shared_ptr<ClanWarRecord> record, bool final);
  void RefreshRewards(bool final);
  void SetBonusIcons();
  void SetHeaderIcon();

  // ---- actions and side tabs ----
  static void SetAnimationPlaying(Element2D* element, bool playing);
  void DeselectAllRows();
  void CloseLinkedWindow();
  void SetSquadBadgeVisible(bool visible);
  void ShowNotice(const std::string& text);
  void ShowAttackNotice(const std::string& attackerId, const std::string& defenderId, const std::string& text);
  void OnButtonPressed(const UiEvent& event);
  void OnOwnSideTabClicked(const UiEvent& event);
  void OnOpposingSideTabClicked(const UiEvent& event);
  void OnSideAnimationFinished(const UiEvent& event);
  void OnSideBannerPressed(const UiEvent& event);
  void OnParticipantClicked(const UiEvent& event);
  void OnDetailsDismissed(const UiEvent& event);
  void BeginClose(const UiEvent& event);
  void ShowInfoPanel(const UiEvent& event);
  void HideInfoPanel(const UiEvent& event);
  void ShowOutcomeBanner(const UiEvent& event);
  void HideOutcomeBanner(const UiEvent& event);
  void OpenWarTabs(const UiEvent& event);
  void OpenSecondaryWindow(const UiEvent& event);
  void OpenWarSquads(const UiEvent& event);
  void OpenModeFrame(const UiEvent& event);

  // ---- claim ----
  int32_t LookupOutcomeReward();
  void ClaimRewards(const UiEvent& event);
  void HideRewardPanel(const UiEvent& event);
  // The smaller clan id first, then the larger, joined by the separator.
  static std::string WarIdentifier(int32_t ownClanId, int32_t opponentClanId);

  // ---- upgrades ----
  void OpenUpgradePanel(const UiEvent& event);
  void ClearUpgradePanel();
  void CloseUpgradePanel(const UiEvent& event);
  void OnUpgradeLevels(int32_t level1, int32_t level2, int32_t percent);
  void FillUpgradePanel(int32_t level1, int32_t level2);
  void OnUpgradeButtonClicked(const UiEvent& event);
  void AskUpgrade(int32_t track, int32_t payment);
  void SendUpgrade(const UiEvent& event);
  void CancelUpgrade(const UiEvent& event);
  void OnUpgradeResult(int32_t trackKey, int32_t result, int32_t level1, int32_t level2);
  void ReportUpgrade();
  void RefreshCurrencyLabels();
  // The premium cost of a base at the price percentage, rounded up in
  // single precision.
  static int32_t PremiumCost(int32_t percent, int32_t base);

  // ---- option ----
  void SetCurrentOption(int32_t value);
  void SetOptionButtons(const std::vector<int32_t>& available, const std::vector<int32_t>& marked);
  void SelectOptionButton(int32_t value);
  void OpenOptionPanel(const UiEvent& event);
  void OnOptionClicked(const UiEvent& event);
  void OnConfirmOptionClicked(const UiEvent& event);
  void ChooseOption(int32_t value);
  void ConfirmOptionChoice(const UiEvent& event);
  void StartWithOption(const UiEvent& event);
  void CloseOptionPanel(const UiEvent& event);

  // ---- elements ----
  struct ClanPanel {
    engine::Ref<Label2D> name;
    engine::Ref<Label2D> emblem;
    engine::Ref<Label2D> stars;
    engine::Ref<ProgressBar2D> starsBar;
    engine::Ref<Label2D> attacks;
    engine::Ref<Label2D> bonus1;
    engine::Ref<Label2D> bonus2;
    engine::Ref<Label2D> scoreCaption;
    engine::Ref<Label2D> score;
  };
  struct UpgradeTrack {
    engine::Ref<Label2D> bonusA;
    engine::Ref<Label2D> bonusB;
    engine::Ref<Button2D> premiumButton;
    engine::Ref<Button2D> counterButton;
    engine::Ref<Element2D> maxedMarker;
  };
  // The window's visible part; the window's own object stays active.
  engine::Ref<Element2D> content;
  engine::Ref<Button2D> menuButton;
  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> claimButton;
  engine::Ref<Element2D> claimMarker;
  engine::Ref<Label2D> claimMarkerCaption;
  engine::Ref<Button2D> squadButton;
  engine::Ref<Element2D> squadPulse;
  engine::Ref<Button2D> summaryButton;
  engine::Ref<Element2D> squadBadge;
  engine::Ref<Element2D> ownBanner;
  engine::Ref<Element2D> opposingBanner;
  std::array<engine::Ref<Element2D>, 4> resultAreas;
  engine::Ref<Element2D> statusHint;
  engine::Ref<Button2D> tabsButton;
  engine::Ref<Element2D> menuBadge;
  engine::Ref<Element2D> opposingViewHint;
  engine::Ref<Button2D> ownSideTab;
  engine::Ref<Element2D> ownViewHint;
  engine::Ref<Button2D> opposingSideTab;
  ClanPanel ownPanel;
  ClanPanel opposingPanel;
  engine::Ref<Element2D> victoryBanner;
  engine::Ref<Element2D> defeatBanner;
  engine::Ref<Label2D> phaseCountdown;
  engine::Ref<Label2D> outcomeText;
  engine::Ref<Element2D> calculationDone;
  engine::Ref<Element2D> calculationMark1;
  engine::Ref<Element2D> calculationMark2;
  engine::Ref<Label2D> calculationCountdown;
  engine::Ref<Label2D> ownAttacksLeft;
  std::array<engine::Ref<Element2D>, 3> spareElements;
  engine::Ref<Element2D> upgradePulse;
  engine::Ref<Element2D> preparationMark;
  engine::Ref<Button2D> upgradeButton;
  engine::Ref<Element2D> outcomeBanner;
  engine::Ref<Button2D> outcomeClaimButton;
  engine::Ref<Button2D> outcomeCloseButton;
  engine::Ref<Label2D> headerIcon;
  engine::Ref<Label2D> outcomeCaption;
  std::array<engine::Ref<Label2D>, 6> rewardIcons;
  engine::Ref<Element2D> upgradePanel;
  engine::Ref<Button2D> upgradeCloseButton;
  engine::Ref<Label2D> bonusIcon;
  UpgradeTrack track1;
  UpgradeTrack track2;
  engine::Ref<Label2D> totalValueA;
  engine::Ref<Label2D> totalValueB;
  engine::Ref<Label2D> totalCaptionA;
  engine::Ref<Label2D> totalCaptionB;
  // Amounts 2 to 6, then the main amount's label.
  std::array<engine::Ref<Label2D>, 5> amountLabels;
  engine::Ref<Label2D> mainAmountLabel;
  engine::Ref<Element2D> rewardPanel;
  std::array<engine::Ref<Label2D>, 6> rewardPanelAmounts;
  engine::Ref<Element2D> noticeElement;
  // A touch on the shown panel takes it down.
  engine::Ref<InteractiveElement2D> infoPanel;
  engine::Ref<Button2D> infoButton;
  engine::Ref<Button2D> optionButton;
  engine::Ref<Element2D> optionPulse;
  engine::Ref<Element2D> optionPanel;
  engine::Ref<Label2D> optionCaption;
  engine::Ref<Button2D> optionConfirmButton;
  engine::Ref<Button2D> optionStartButton;
  engine::Ref<Element2D> optionConfirmPulse;
  engine::Ref<Element2D> optionStartPulse;
  // Options 6, 7 and 8.
  std::array<engine::Ref<Label2D>, 3> optionIcons;
  std::array<engine::Ref<Button2D>, 3> optionButtons;
  engine::Ref<ScrollView2D> warMap;
  engine::Ref<Element2D> secondNotice;
  engine::Ref<Element2D> noticePanel;
  engine::Ref<Label2D> noticeText;
  engine::Ref<Label2D> phaseCaption;
  engine::Ref<Label2D> phaseText;
  engine::Ref<Button2D> optionCloseButton;
  engine::Ref<Label2D> premiumLabel;
  engine::Ref<Label2D> counterPointsLabel;
  engine::Ref<Label2D> discountLabel;
  engine::Ref<engine::GameObject> warTabObject;

  // ---- state ----
  bool linkedWindowOpen = false;
  int32_t badgeFrames = 0;
  std::optional<engine::OrderedMap<int32_t, engine::Ref<Element2D>>> slotMarkers;
  std::optional<engine::OrderedMap<int32_t, engine::Ref<Button2D>>> rowsBySlot;
  bool timersRunning = false;
  bool sideAnimationDone = false;
  float phase1Time = -1.0f;
  float phase2Time = -1.0f;
  float phase3Time = -1.0f;
  bool phase1Over = false;
  bool phase2Over = false;
  bool phase3Over = false;
  bool ownSideShown = false;
  engine::OrderedMap<int32_t, std::shared_ptr<ClanWarParticipant>> participantsBySlot;
  engine::Ref<engine::GameObject> selectedObject;
  int32_t track1Level = 0;
  int32_t track2Level = 0;
  int32_t pricePercent = 100;
  int32_t pendingTrack = 0;
  int32_t pendingPayment = 0;
  int32_t premiumCost = 0;
  int32_t counterCost = 0;
  std::string suggestedTarget;
  float baseZoomSize = 0.0f;
  float zoomSize = 0.0f;
  engine::Vector3 kitCameraPosition{};
  engine::Ref<engine::Camera> zoomCamera;
  // The zoomed-in flag: set by the opening, cleared to leave.
  bool pendingAction = false;
  bool revealed = false;
  std::shared_ptr<ClanWarRecord> warRecord;
  std::shared_ptr<ClanWarRecord> scaledRecord;
  std::shared_ptr<ClanWarSideSummary> ownSummary;
  std::shared_ptr<ClanWarSideSummary> opponentSummary;
  std::shared_ptr<const MatchPairRow> outcomeRow;
  std::optional<engine::OrderedMap<std::string, engine::Ref<Element2D>>> highlights;
  bool highlightTimer = false;
  bool noticeTimer = false;
  int32_t highlightFrames = 0;
  int32_t noticeFrames = 0;
  std::string highlightedAttacker;
  std::string highlightedDefender;
  int32_t currentOption = 0;
  int32_t selectedOption = 0;
  int32_t askedOption = 0;
  bool requestInFlight = false;
  bool notParticipant = false;
  float calculationTime = -1.0f;
  bool calculationShown = false;

 private:
  void ShowSummary(ClanPanel& panel, const ClanWarSideSummary& summary, bool own);
  // New phase times restart the countdowns, from the window's making to its end.
  void OnDestroy() override;
  int64_t warListener_ = 0;
};

}  // namespace game
