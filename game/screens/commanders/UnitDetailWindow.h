#pragma once
// The commander window: a list of every commander (own ones, those not yet
// owned, the busy members of the first squad, and a closing teaser row) and
// a detail view of one commander with its pages, above a row of wallet
// counters. It owns no game state: it reads the roster, the squads, the
// items and the wallet, and every change goes through ServerApi, whose
// replies reach it through the entry points below while it is open. The
// window is kept for the process: the list is filled once, the squad set is
// asked for once, and every opening refreshes the rest.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/data/rows/CommanderVariantRow.h"
#include "game/screens/training/ResourceInfoPanel.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class BattleUnit;
class Button2D;
class Element2D;
class Element3D;
struct CommanderSlotLevelRow;
struct CommanderVariantRow;
struct LevelStatsRow;
struct RankBonusRow;
class Label2D;
class ListView2D;
class ProgressBar2D;
class ScrollView2D;
class ProgressRecord;
struct OwnedItem;
class TabView2D;
class UiEvent;

class UnitDetailWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/UnitDetail";
  static constexpr int32_t kPageCount = 5;
  static constexpr int32_t kRankUpSound = 120;
  // The voice line a row tap plays.
  static constexpr int32_t kSelectVoice = 2;
  // Item slot cells the prefab carries; the highest rank says how many show.
  static constexpr size_t kItemSlotCount = 10;
  // With a highest rank up to this, the item slot cells move down to kLowItemSlotY.
  static constexpr int32_t kFewRanks = 5;
  static constexpr float kLowItemSlotY = -40.0f;
  static constexpr float kLayoutCameraX = -1168.8f;
  // Fixed captions.
  static constexpr int32_t kCaptionTextA = 2082;
  static constexpr int32_t kCaptionTextB = 2106;
  static constexpr int32_t kCaptionTextC = 2105;
  static constexpr int32_t kRankCellText = 2520;
  static constexpr int32_t kRankCellLevelText = 1302;
  static constexpr std::string_view kRankCellSeparator = " 1/10";
  // The rank badge at the rank's last level.
  static constexpr std::string_view kTopRankLevelText = " MAX";
  static constexpr int32_t kTrainingLockedText = 4375;
  // The training needs the main building above this level.
  static constexpr int32_t kTrainingMainLevel = 5;
  // The catalogue tab the catalogue buttons open.
  static constexpr int32_t kCatalogueTab = 6;
  // The tutorial: the step in which the catalogue button waits, the action
  // expected while the counters are gated, and the one a close reports.
  static constexpr int32_t kTutorialListStep = 140;
  static constexpr int32_t kTutorialGateAction = 1403;
  static constexpr int32_t kTutorialCloseAction = 1404;
  // The information panel's line for the commanders that have one.
  struct InfoLine {
    int32_t commanderId;
    int32_t textId;
  };
  static constexpr std::array<InfoLine, 3> kInfoLines = {{{7, 4511}, {8, 4512}, {13, 4513}}};
  static constexpr std::string_view kLanguagePictureSuffix = "_unit_title";
  static constexpr std::string_view kDefaultLanguagePicture = "english_unit_title";
  // The child of an item slot cell that the window switches off.
  static constexpr std::string_view kItemSlotSpareChild = "Spare";

  // The further camera's orthographic size and y for a screen height.
  struct CameraBand {
    int32_t minHeight;
    float size;
    float y;
  };
  static constexpr std::array<CameraBand, 8> kCameraBands = {{{2048, 477.0f, -180.0f},
                                                              {1536, 355.0f, -55.0f},
                                                              {1080, 335.0f, -30.0f},
                                                              {900, 420.0f, -115.0f},
                                                              {800, 370.0f, -80.0f},
                                                              {768, 360.0f, -50.0f},
                                                              {720, 335.0f, -30.0f},
                                                              {0, 300.0f, 0.0f}}};
  static const CameraBand& CameraBandFor(int32_t screenHeight);

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // The window's part of its calls' replies (given when it registers and
  // again when it shows).
  static void GiveReplySteps();

  // ---- framework ----
  void Show() override;
  // Leaves the item list's notification.
  void OnDestroy() override;
  using Screen2DHandler::Open;
  // Every opening refreshes.
  void Open(bool flag) override;
  // The refresh entry of every opener: opens the window and resets its views.
  void Refresh();
  // The close without argument; a close with a flag skips the close steps.
  using Screen2DHandler::Close;
  void Close() override;
  void Start() override;
  void Update() override;
  // The preview's drag input, apart from the window's own step.
  void LateUpdate() override;
  // Fits the further camera to the screen height.
  void LayoutForScreen();

  // ---- shell ----
  void RefreshWallet();
  void ShowCommanderList();
  void InitPages();
  void FillRankList();
  void RefreshActionAreaForReply();
  // Kind-14 buildings whose commander had its variant changed show it anew.
  void RefreshChangedCommanderBuildings();
  // The five wallet counters that open the resource panel take touches.
  void SetCounterTouchable(bool touchable);

  // ---- entry points of the server replies and other windows ----
  // a above 0 and not the selected record's counter A: counter A becomes a;
  // the previous b above 0 and still the selected record's counter B:
  // counter B becomes b + 1. 0 stands for none.
  void SyncSelectedCounters(int32_t counterA, int32_t previousCounterB);
  // The commander-unlocked notice for the record's commander; needs no window.
  static void ShowUnlockNotice(const ProgressRecord& record);
  void ReloadSelectedRecord();
  void SelectCommander(int32_t commanderId);
  void RefreshSelectedCells();
  void RefreshCommanderCells();
  void RefreshDetailPages();
  void OnVariantPurchased(int32_t commanderId, int32_t variantId);
  void OnRankUpDone();
  void OnRankPointsRefreshed();
  void OnItemDismantled(int32_t itemId);
  // The two skill payment buttons take touches again, or not.
  void SetSkillPaymentInput(bool enabled);

  // ---- the commander list ----
  void FillCommanderList();
  // The busy members of the first squad on top of the list, last first.
  void InsertSquadRows(bool redraw);
  void OnCommanderSelected(const UiEvent&);
  // Hides the overview's two parts of a real commander.
  void HideStatusMarkers();
  void OpenSelectedCommander(const UiEvent&);

  void RefreshCommanderCell(Element2D* cell, ProgressRecord& record);
  void BindCommanderCell(Element2D* cell, ProgressRecord& record);
  // What a cell's busy parts pass on to the status area: the busy time, a
  // squad member's holder and (on the refresh) its squad number.
  void ShowCellBusyInStatus(const ProgressRecord& record, int32_t state, bool refresh);
  void BindTeaserCell(Element2D* cell);

  // ---- pages ----
  // Shows the page of PageMode with its tab selected; the first visit of
  // the rank page and of the item page in a run shows the guide.
  void ShowDetailPage();
  void ShowPageGuide();
  void CloseGuide(const UiEvent&);
  // The rank-up, rank-level-10 and grade-up markers of the tabs.
  void RefreshPageMarkers();
  // From the list to the detail view of SelectedRecord.
  void ShowDetailView();
  void ShowNavigationArrows();
  // The overview's look by the selected commander's lock state.
  void RefreshActionArea();
  // Sets the text; no text empties the label and hides it.
  static void SetLabelText(Label2D* label, const std::optional<std::string>& text);
  static constexpr std::string_view kGuidePicture = "unit_detail_guide";
  // The markers of the tabs, by position in tabMarkers.
  enum TabMarker : size_t { kRankUpMarkerA, kRankUpMarkerB, kRankTopMarker, kGradeUpMarker, kTabMarkerCount };
  // The selected own commander's rank and rank level; hidden for a locked
  // commander or a squad member. Redrawn every frame.
  void ShowRankBadge();
  void HideUpgradeRow();
  void HideNavigationArrows();

  // ---- the preview ----
  // The selected commander in its current variant; without a row for it
  // the previous model stays.
  void ShowCommanderModel();
  // Any variant row of the commander; null does nothing.
  void ShowVariantModel(const CommanderVariantRow* row);
  // The framing of the variants the main table leaves out.
  void FrameOtherVariant(int32_t variant);
  void UpdatePreviewInput();
  void BeginPreviewDrag();
  void RotatePreview();
  // The layer of the preview's touch target and the tag that marks it.
  static constexpr std::string_view kPreviewLayer = "UI";
  static constexpr std::string_view kPreviewTag = "UnitPreview";
  engine::Ref<Element3D> PreviewView;
  engine::Ref<engine::GameObject> PreviewTouchTarget;
  engine::Ref<engine::GameObject> PreviewBackdrop;
  engine::Ref<engine::GameObject> PreviewModel;
  engine::Ref<BattleUnit> PreviewUnit;
  engine::Touch PreviewTouch;
  bool PreviewMouseDrag = false;
  engine::Vector2 PreviewPointer;

  // ---- the skill page ----
  void SetSubTabs(Element2D* chosen);
  void ShowSubPage(int32_t page);
  void OnSubTabClick(const UiEvent& event);
  void ShowSkillPanel();
  void ShowDescriptionPanel();
  // Fills the three slots and selects slot 0.
  void FillSkillSlots();
  void SelectSkill(int32_t slot);
  void OnSkillSlotClick(const UiEvent& event);
  // The timed entries: for the selected skill slot, or all of them.
  void OnSkillEntriesClick(const UiEvent&);
  void OnAllEntriesClick(const UiEvent&);
  // Skills rise in slot order: a slot stays below the one before it.
  bool IsBelowPreviousSkill() const;
  bool HasCommanderLevelForSkill() const;
  // The selected skill's rows from its description's markers; a locked
  // slot shows no gains.
  void ShowSkillStatRows(bool locked);
  // The troop-summoning skill's two rows: stats of the unit its troop sends
  // at the skill's level.
  void ShowTroopSkillStatRows(bool locked);
  void ShowSkillUpgradeArea();
  void OnSkillUpgradeAreaClick(const UiEvent&);
  // The refusals in order; true when the selected skill may rise a level.
  bool CheckSkillUpgrade();
  void OnUpgradeWithPointsClick(const UiEvent&);
  void UpgradeSkillWithPoints();
  void OnUpgradeWithPremiumClick(const UiEvent&);
  void UpgradeSkillWithPremium();
  void ShowSkillUpgradeEffect();
  // Hides the effects after kEffectSeconds of game time.
  void HideEffectsLater();
  void HideEffects();
  static constexpr float kEffectSeconds = 3.3f;
  int32_t SelectedSkillSlot = 0;
  static constexpr size_t kSubTabCount = 5;
  std::array<engine::Ref<Button2D>, kSubTabCount> subTabs;
  engine::Ref<Element2D> skillPanel;
  engine::Ref<Element2D> descriptionPanel;
  engine::Ref<ScrollView2D> descriptionScroll;
  struct SkillSlot {
    engine::Ref<Element2D> container;
    engine::Ref<Button2D> button;
    engine::Ref<Label2D> icon;
    engine::Ref<Label2D> level;
    engine::Ref<Element2D> lockMarker;
  };
  std::array<SkillSlot, 3> skillSlots;
  engine::Ref<Label2D> skillTitleLabel;
  engine::Ref<Label2D> skillDescriptionLabel;
  engine::Ref<Element2D> skillExtraElement;
  engine::Ref<ScrollView2D> skillDetailScroll;
  struct SkillStatRow {
    engine::Ref<Element2D> root;
    engine::Ref<Label2D> name;
    engine::Ref<Label2D> value;
    engine::Ref<Element2D> spare;
    engine::Ref<Label2D> increase;
    engine::Ref<ProgressBar2D> valueBar;
    engine::Ref<ProgressBar2D> increaseBar;
  };
  static constexpr size_t kSkillStatRowCount = 11;
  static constexpr std::array<float, kSkillStatRowCount> kSkillStatRowY = {
      -20.0f, -60.0f, -100.0f, -140.0f, -180.0f, -220.0f, -260.0f, -300.0f, -340.0f, -380.0f, -420.0f};
  std::array<SkillStatRow, kSkillStatRowCount> skillStatRows;
  engine::Ref<Label2D> skillCaptionLabel;
  engine::Ref<Label2D> skillUpgradeIcon;
  std::array<engine::Ref<Element2D>, 2> paymentGroups;
  engine::Ref<Label2D> skillPointsPriceLabel;
  engine::Ref<Label2D> skillPremiumPriceLabel;
  struct RequirementRow {
    engine::Ref<Element2D> icon;
    engine::Ref<Label2D> first;
    engine::Ref<Label2D> second;
  };
  std::array<RequirementRow, 7> requirementRows;
  engine::Ref<Element2D> skillFurtherElement;
  std::array<engine::Ref<Label2D>, 2> skillEffectIcons;

  // ---- the rank page ----
  void RefreshRankPage();
  // The points still missing to the next rank level and their premium, and
  // the bonuses now (`current`) and at the next rank level (`next`).
  void ShowTrainingCosts(int32_t needed, int32_t bonusClass, const RankBonusRow* current, const LevelStatsRow* next);
  // Bonus i of a rank bonus row: the sum of its two parts.
  static int32_t RankBonus(const RankBonusRow& row, size_t i);
  void OpenTrainingPanel(int32_t mode);
  void CloseTrainingPanel(const UiEvent&);
  void OnTrainWithResourceClick(const UiEvent& event);
  void TrainWithResource();
  void OnTrainWithPremiumClick(const UiEvent& event);
  void TrainWithPremium();
  void OnRankUpClick(const UiEvent&);
  void ConfirmRankUp();
  void PlayRankUpEffect(int32_t rank);
  void PlayTrainingEffect(int32_t rank);
  int32_t PendingTrainingAmount = 0;
  engine::Ref<Button2D> rankUpButton;
  engine::Ref<Label2D> rankProgressLabel;
  engine::Ref<ProgressBar2D> rankProgressBar;
  engine::Ref<Button2D> trainingCloseButton;
  engine::Ref<Label2D> trainingNeededLabel;
  engine::Ref<Label2D> trainingNeededLabelB;
  engine::Ref<Button2D> trainingResourceButton;
  engine::Ref<Label2D> trainingPremiumLabel;
  engine::Ref<Button2D> trainingPremiumButton;
  std::array<engine::Ref<Label2D>, 2> rankUpEffectBadges;
  std::array<engine::Ref<Label2D>, 2> trainingEffectBadges;
  // Per rank bonus: on the page, and in the training panel.
  std::array<engine::Ref<Label2D>, 2> rankBonusTotalLabels;
  std::array<engine::Ref<Label2D>, 2> rankBonusCaptionLabels;
  std::array<engine::Ref<ProgressBar2D>, 2> rankBonusPartBars;
  std::array<engine::Ref<ProgressBar2D>, 2> rankBonusTotalBars;
  std::array<engine::Ref<Label2D>, 2> trainingBonusCaptionLabels;
  std::array<engine::Ref<Label2D>, 2> trainingBonusNowLabels;
  std::array<engine::Ref<Label2D>, 2> trainingBonusGainLabels;

  // ---- the banner and the preview's action ----
  // The banner's animation reached its waiting clip: a tap may close it.
  void OnIntroAnimationEvent(const UiEvent& event);
  void OnBannerTap(const UiEvent&);
  void HideBannerLater();
  // The model stops spinning, faces the camera and steps through its
  // poses: state 0 to 1, 1 to 5, 5 to 0.
  void OnPreviewActionClick(const UiEvent&);
  static constexpr std::string_view kBannerWaitClip = "banner_wait";
  static constexpr std::string_view kBannerCloseClip = "banner_close";
  static constexpr float kBannerCloseSeconds = 1.5f;
  bool BannerWaiting = false;
  bool EffectPlaying = false;
  engine::Ref<Element2D> bannerAnimation;
  engine::Ref<Element2D> bannerTapPart;
  engine::Ref<Button2D> previewActionButton;

  // ---- purchases of time, grade and the commander ----
  // The sender's commander; up to 10 s are skipped without asking.
  void OnSkipUpgradeClick(const UiEvent& event);
  void SkipUpgradeTime();
  void OnRaiseGradeClick(const UiEvent&);
  void RaiseGrade();
  void HideGradeEffectLater(float seconds);
  void OnUnlockWithPremiumClick(const UiEvent&);
  void UnlockWithPremium();
  void OnUnlockWithCounterPointsClick(const UiEvent&);
  void UnlockWithCounterPoints();
  engine::Ref<Label2D> gradeEffectIcon;

  // ---- the level-up panel ----
  // The refusals in order, else the panel with the next level's price and gains.
  void ShowLevelUpPanel();
  void ShowLevelUpPanel(const UiEvent&);
  void OnLevelUpWithResourceClick(const UiEvent&);
  void LevelUpWithResource();
  void OnLevelUpWithPremiumClick(const UiEvent&);
  void LevelUpWithPremium();
  void PlayLevelUpEffect();
  engine::Ref<Label2D> levelUpTitleLabel;
  std::array<engine::Ref<Label2D>, 2> levelUpPriceLabels;
  engine::Ref<Label2D> levelUpPremiumLabel;
  engine::Ref<Label2D> levelUpStatBLabel;
  engine::Ref<Label2D> levelUpStatBGain;
  engine::Ref<Label2D> levelUpStatALabel;
  engine::Ref<Label2D> levelUpStatAGain;
  engine::Ref<Element2D> levelUpNewSkillPart;
  engine::Ref<Label2D> levelUpNewSkillIcon;
  engine::Ref<Label2D> levelUpNewSkillName;
  engine::Ref<Button2D> levelUpResourceButton;
  engine::Ref<Button2D> levelUpPremiumButton;
  std::array<engine::Ref<Label2D>, 2> levelUpEffectPortraits;

  // ---- the overview page and its status area ----
  // Draws SelectedRecord's name, grade marks, level, statistic rows,
  // experience and status area; nothing without a selection.
  void RedrawCommander();
  // The statistic group of the selected commander's current variant (its
  // variant row's); 0 without a variant row.
  VariantStatGroup GetVariantStatKind() const;
  bool HasVariantStat() const {
    const VariantStatGroup kind = GetVariantStatKind();
    return kind == VariantStatGroup::First || kind == VariantStatGroup::Second;
  }
  // The variant statistic of a level entry and of the next one (null at the
  // top): caption, value, the next value and the kind's icons. The slot
  // level rows carry one statistic (a kind and a value), which both groups
  // show.
  void ShowVariantStat(const CommanderSlotLevelRow* current, const CommanderSlotLevelRow* next);
  engine::Ref<Label2D> variantCaptionLabel;
  engine::Ref<Label2D> variantCaptionLabelB;
  engine::Ref<Label2D> variantNextLabel;
  engine::Ref<Element2D> variantIconPart;
  engine::Ref<Label2D> variantIconHolderB;
  engine::Ref<Label2D> variantIconHolderC;
  engine::Ref<Label2D> variantValueLabel;
  engine::Ref<ProgressBar2D> variantBar;
  engine::Ref<Label2D> variantCurrentLabel;
  engine::Ref<Label2D> variantIncreaseLabel;
  engine::Ref<Label2D> levelUpVariantLabel;
  engine::Ref<Label2D> levelUpVariantGain;
  // The unlock condition of a commander of that unlock kind and value.
  static std::string UnlockConditionText(const ProgressRecord& record);
  // Gold for a squad member, orange while upgrade time runs, else white.
  static void PaintCommanderName(Label2D* label, const ProgressRecord& record, int32_t upgradeSeconds);
  // The selected commander's unlock condition; for a commander sold in the
  // store it also fills the price parts.
  std::string GetUnlockText();
  void ShowLockedPanel();
  void ShowUnlockedPanel();
  void ShowUpgradeRow();
  void ShowBusyRow();
  void ShowIdleRow();
  // The price of a commander on offer: (100 - discount) percent of the
  // price, truncated.
  static int32_t DiscountedPrice(int32_t price, int32_t discountPercent);
  static constexpr int32_t kSquadNameText = 4383;
  static constexpr int32_t kSquadHolderText = 534;  // "Held by {0}"
  static constexpr int32_t kSquadNumberText = 4027;
  static constexpr std::string_view kSquadNumberSeparator = " ";
  static constexpr int32_t kUnlockOfferText = 2121;
  static constexpr int32_t kFeaturedOfferText = 2150;
  static constexpr int32_t kDiscountText = 4940;
  static constexpr int32_t kBusyNameText = 2528;
  static constexpr int32_t kLevelCapText = 1721;
  static constexpr int32_t kTopLevelCapText = 4372;
  static constexpr int32_t kRankTrackDoneText = 4373;
  // The level button takes touches from this main-building level on.
  static constexpr int32_t kLevelUpMainLevel = 6;
  static constexpr std::string_view kLevelSeparator = " ";
  static constexpr std::string_view kBonusPrefix = "+";
  static constexpr std::string_view kStatSuffix = "%";

  // ---- buttons ----
  void OnBackToBoardClick(const UiEvent&);
  void OnBackToListClick(const UiEvent&);
  void OnCatalogueClick(const UiEvent&);
  void OnCatalogueShortcutClick(const UiEvent&);
  void OnConfirmationWindowClick(const UiEvent&);
  void OnTrainingClick(const UiEvent&);
  void OnInfoClick(const UiEvent&);
  void OnInfoCloseClick(const UiEvent&);
  void OnSkillUpgradePanelCloseClick(const UiEvent&);
  void OnLevelUpPanelCloseClick(const UiEvent&);
  void OnPageTabClick(const UiEvent& event);
  bool IsGuideActive() const;

  // ---- state ----
  std::shared_ptr<ProgressRecord> SelectedRecord;
  std::vector<std::shared_ptr<ProgressRecord>> ListRecords;
  engine::Ref<ListView2D> CommanderList;
  std::vector<std::shared_ptr<ProgressRecord>> SquadBusyRecords;
  std::shared_ptr<ProgressRecord> SelectedSquadRecord;
  int32_t PageMode = 0;
  engine::OrderedMap<int32_t, engine::Ref<Button2D>> PageTabs;
  engine::OrderedMap<int32_t, engine::Ref<Element2D>> Pages;
  engine::Ref<engine::GameObject> GuideOverlay;
  bool KeepSelection = false;
  std::set<int32_t> ChangedCommanderIds;
  bool SavedWorldStopped = false;
  bool ListFilled = false;
  bool SquadRowsInserted = false;
  bool FirstRefreshDone = false;
  int32_t CellRefreshCounter = 0;
  int32_t SelectedItemIndex = -1;
  int32_t TrainingPanelMode = -1;
  int32_t PreviewFingerId = -1;

  // ---- elements; any the prefab leaves empty is skipped ----
  engine::Ref<Element2D> ListView;
  engine::Ref<engine::Camera> layoutCamera;
  std::array<engine::Ref<Element2D>, 2> DetailView;
  std::array<engine::Ref<Button2D>, kPageCount> pageTabButtons;
  std::array<engine::Ref<Element2D>, kPageCount> pageRoots;
  engine::Ref<Button2D> previousArrow;
  engine::Ref<Button2D> nextArrow;
  engine::Ref<Element2D> OverviewPanel;
  // The overview's two parts of a real commander, and the teaser row's panel.
  std::array<engine::Ref<Element2D>, 2> commanderParts;
  engine::Ref<Element2D> teaserPanel;
  // A place on the page, drawn and pressed by nothing: the skill entries'
  // button under it takes the finger.
  engine::Ref<Element2D> openDetailsButton;
  engine::Ref<Element2D> detailSideElement;
  // Wallet counters: resource 1 to 3, premium, capped points, counter points.
  enum WalletCounter : size_t { kResource1, kResource2, kResource3, kPremium, kCapped, kCounter, kWalletCounters };
  std::array<engine::Ref<Label2D>, kWalletCounters> walletLabels;
  // The five that open the resource panel: the resources and the two points.
  std::array<engine::Ref<Button2D>, 5> counterButtons;
  engine::Ref<Element2D> battleToggleMark;
  std::array<engine::Ref<Label2D>, 4> languagePictures;
  std::array<engine::Ref<Label2D>, 5> captionLabels;
  engine::Ref<Element2D> listPointer;
  engine::Ref<Element2D> detailPointer;
  engine::Ref<Button2D> banner;
  engine::Ref<Label2D> guidePicture;
  engine::Ref<Element2D> levelUpPanel;
  engine::Ref<Element2D> trainingPanel;
  engine::Ref<Element2D> skillUpgradePanel;
  engine::Ref<Element2D> infoPanel;
  engine::Ref<Label2D> infoLineLabel;
  engine::Ref<Element2D> skillUpgradeEffect;
  engine::Ref<Element2D> levelUpEffect;
  engine::Ref<Element2D> rankUpEffect;
  engine::Ref<Element2D> trainingEffect;
  engine::Ref<Element2D> GradeEffect;
  engine::Ref<Element2D> rankBadge;
  engine::Ref<Label2D> rankBadgeIcon;
  engine::Ref<Label2D> rankBadgeLabel;
  engine::Ref<Element2D> statusElementA;
  engine::Ref<Element2D> statusElementB;
  std::array<engine::Ref<Element2D>, 2> upgradeRow;
  engine::Ref<Element2D> busyRow;
  engine::Ref<Label2D> busyRowNameLabel;
  std::array<engine::Ref<Element2D>, 3> otherHiddenElements;
  engine::Ref<Label2D> rankCurrencyLabel;
  engine::Ref<Label2D> grantedSkillsLabel;
  std::array<engine::Ref<Button2D>, 3> storeShortcuts;
  std::array<engine::Ref<Element2D>, kTabMarkerCount> tabMarkers;
  engine::Ref<Element2D> LockedPart;
  engine::Ref<Button2D> skillUpgradeButton;
  engine::Ref<Button2D> skillEntriesButton;
  engine::Ref<Button2D> allEntriesButton;
  engine::Ref<Label2D> descriptionLabel;
  engine::Ref<Button2D> guideCloseButton;
  engine::Ref<Element2D> rankCurrencyPanel;
  engine::Ref<Element2D> capacityPanel;
  engine::Ref<Element2D> dismantleNotice;
  engine::Ref<TabView2D> gradeTabs;
  engine::Ref<ListView2D> rankList;
  std::array<engine::Ref<Element2D>, kItemSlotCount> itemSlotCells;
  std::array<engine::Ref<Button2D>, 2> skillPaymentButtons;
  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> backButton;
  engine::Ref<Button2D> catalogueButton;
  engine::Ref<Button2D> catalogueShortcutButton;
  engine::Ref<Button2D> trainingButton;
  engine::Ref<Button2D> infoButton;
  engine::Ref<Button2D> infoCloseButton;
  std::array<engine::Ref<Button2D>, 2> skillUpgradeCloseButtons;
  engine::Ref<Button2D> levelUpCloseButton;
  engine::Ref<Button2D> openButton;

  // The overview page: ten statistic rows of a value, up to two extra labels
  // the page clears, an item bonus and a bar.
  struct StatRow {
    engine::Ref<Label2D> value;
    std::array<engine::Ref<Label2D>, 2> extra;
    engine::Ref<Label2D> bonus;
    engine::Ref<ProgressBar2D> bar;
  };
  static constexpr size_t kStatRowCount = 10;
  engine::Ref<Label2D> nameLabel;
  // Shown from grade 2, 3 and 4 on.
  std::array<engine::Ref<Element2D>, 3> gradeMarks;
  engine::Ref<Label2D> levelLabel;
  std::array<StatRow, kStatRowCount> statRows;
  engine::Ref<Element2D> experienceGroup;
  engine::Ref<Label2D> experienceLabel;
  engine::Ref<ProgressBar2D> experienceBar;
  // The status area under the preview.
  engine::Ref<Label2D> upgradeTimeLabel;
  engine::Ref<Label2D> skipCostLabel;
  engine::Ref<Button2D> skipButton;
  engine::Ref<Label2D> busyTimeLabel;
  engine::Ref<Element2D> idleRow;
  engine::Ref<Element2D> squadPart;
  engine::Ref<Label2D> squadHolderLabel;
  engine::Ref<Label2D> squadNumberLabel;
  engine::Ref<Button2D> gradeButton;
  engine::Ref<Element2D> gradeLockHint;
  engine::Ref<Element2D> gradeCapHint;
  engine::Ref<Button2D> levelButton;
  engine::Ref<Element2D> levelLockHint;
  engine::Ref<Element2D> levelCapPart;
  engine::Ref<Label2D> levelCapLabel;
  engine::Ref<Label2D> unlockLabel;
  engine::Ref<Element2D> priceGroup;
  engine::Ref<Button2D> premiumPriceButton;
  engine::Ref<Label2D> premiumPriceLabel;
  engine::Ref<Button2D> pointPriceButton;
  engine::Ref<Label2D> pointPriceLabel;
  engine::Ref<Label2D> discountLabel;
  engine::Ref<Label2D> discountedPriceLabel;
  engine::Ref<Element2D> discountPart;
  std::array<engine::Ref<Element2D>, 2> unlockedOnlyParts;
  engine::Ref<Element2D> lockedOnlyPart;

  // ---- the variant page ----
  void OpenVariantPage();
  void RefreshVariantPage();
  void RefreshVariantPageIfOpen();
  // Usable with the normal look, or not with the dimmed look; nothing when
  // it already is.
  static void SetInteractable(Element2D* element, bool on);
  // The offer end time is set and not passed.
  static bool IsVariantSaleActive();
  void OnVariantListTap(const UiEvent&);
  void OnVariantToggle(const UiEvent& event);
  void OnBuyVariantClick(const UiEvent& event);
  void ConfirmVariantPurchase();
  void CancelVariantPurchase();
  // 180011 failed or was dropped: buying is open again.
  void OnVariantPurchaseFailed();
  void OnUseVariantClick(const UiEvent& event);
  void OnCloseVariantPageClick(const UiEvent&);
  void OnPreviousCommanderClick(const UiEvent&);
  void OnNextCommanderClick(const UiEvent&);
  static constexpr int32_t kVariantTitleText = 4949;
  static constexpr int32_t kVariantClosedText = 1456;
  static constexpr int32_t kVariantInUseText = 4947;
  static constexpr int32_t kVariantOfferText = 3920;
  static constexpr int32_t kVariantRankText = 1139;
  static constexpr int32_t kVariantPurchaseText = 4059;
  static constexpr int32_t kVariantPurchaseTitleText = 4950;
  // A rank requirement of 1 asks for rank kVariantRankA, 2 for kVariantRankB.
  static constexpr int32_t kVariantRankA = 5;
  static constexpr int32_t kVariantRankB = 10;
  static constexpr std::string_view kVariantRankArgA = "5";
  static constexpr std::string_view kVariantRankArgB = "10";
  static constexpr std::string_view kVariantNotOwnedText = "Buy this look first.";
  static constexpr std::string_view kVariantLockedText = "Unlock the commander first.";
  static constexpr std::string_view kVariantSpareChild = "Spare";
  static constexpr std::string_view kVariantInUseChild = "InUse";
  engine::Ref<Element2D> VariantPage;
  engine::Ref<Label2D> VariantTitleLabel;
  engine::Ref<ListView2D> VariantList;
  engine::Ref<Element2D> VariantReturnView;
  engine::Ref<Button2D> variantCloseButton;
  int32_t PendingVariant = 0;
  int32_t PendingVariantPrice = 0;
  bool VariantPurchaseBusy = false;

  // ---- the item page ----
  void RefreshItemPage();
  void FillItemList();
  void ShowEmptyItemList();
  void FillItemSlots();
  void ShowItemEffects();
  void ShowItemCapacity(int32_t capacity);
  void UpdateSlotMarkers(int32_t capacity, int32_t used);
  void OnGradeTabChanged(const UiEvent&);
  void OnItemCellClick(const UiEvent& event);
  void OnItemSlotClick(const UiEvent& event);
  void EquipOrRemoveItem(const OwnedItem& item);
  void OnDismantleClick(const UiEvent& event);
  void DismantleItem();
  void ShowRankCurrencyPanel(const UiEvent&);
  void HideRankCurrencyPanel(const UiEvent&);
  void ShowCapacityPanel(const UiEvent&);
  void HideCapacityPanel(const UiEvent&);
  void GoToRankPage(const UiEvent&);
  // The item capacity of the shown commander's current rank level; 0 without its row.
  int32_t CurrentItemCapacity() const;
  // The data keys: an item list cell's or a slot's item, a dismantle button's.
  static constexpr std::string_view kItemKey = "value";
  static constexpr std::string_view kDismantleKey = "dismantle";
  static constexpr std::string_view kItemCountPrefix = "x";
  static constexpr std::string_view kCapacitySeparator = "/";
  static constexpr std::string_view kEmptySlotIcon = "item_slot_empty";
  static constexpr std::array<std::string_view, 4> kItemGradePrefixes = {"[b0b0b0]", "[40c040]", "[4080ff]", "[c060ff]"};
  static constexpr std::string_view kItemGradeSuffix = "[-]";
  static constexpr std::string_view kSameItemChild = "SameItem";
  static constexpr std::string_view kItemMainButtonChild = "Main";
  static constexpr std::string_view kEquipIndicatorChild = "Equip";
  static constexpr std::string_view kDismantleButtonChild = "Dismantle";
  static constexpr std::string_view kGaugeLockChild = "Lock";
  static constexpr float kGaugeDimShade = 0.4f;
  static constexpr std::string_view kDismantleNoticeChild = "Yield";
  static constexpr int32_t kWornByText = 2516;
  static constexpr int32_t kGrantedSkillsText = 2515;
  static constexpr int32_t kItemOfOtherCommanderText = 2507;
  static constexpr int32_t kSameItemWornText = 2512;
  static constexpr int32_t kCapacityShortText = 2523;
  static constexpr int32_t kDismantleTitleText = 1903;
  static constexpr int32_t kDismantleQuestionText = 1905;
  // The empty item list offers the store from this main-building level on.
  static constexpr int32_t kItemShortcutMainLevel = 4;
  int32_t UsedItemCapacity = 0;
  int32_t PendingDismantleItem = 0;
  int32_t PendingDismantleYield = 0;
  engine::Ref<ListView2D> itemList;
  engine::Ref<Label2D> itemCountLabel;
  engine::Ref<Element2D> itemListFurther;
  engine::Ref<Element2D> nothingWornPart;
  engine::Ref<Element2D> wornPart;
  struct EffectCell {
    engine::Ref<Element2D> root;
    engine::Ref<Label2D> name;
    engine::Ref<Label2D> baseValue;
    engine::Ref<Label2D> bonus;
    engine::Ref<ProgressBar2D> bar;
    engine::Ref<Element2D> spare;
  };
  std::array<EffectCell, 6> effectCells;
  engine::Ref<Label2D> capacityLabel;
  engine::Ref<Label2D> itemRankCurrencyLabel;
  // Lit (enabled) up to the worn weight; a gauge, which takes no finger.
  std::array<engine::Ref<Label2D>, kItemSlotCount> capacityGauge;
  engine::Ref<Label2D> capacityUsedLabel;
  engine::Ref<Label2D> capacityTotalLabel;
  engine::Ref<Button2D> rankCurrencyOpenButton;
  engine::Ref<Button2D> rankCurrencyCloseButton;
  engine::Ref<Button2D> capacityOpenButton;
  engine::Ref<Button2D> capacityCloseButton;
  engine::Ref<Button2D> rankPageButton;

  // ---- the resource information panel ----
  void ShowResourceInfo(int32_t resource);
  void ShowResource1Info(const UiEvent&) { ShowResourceInfo(1); }
  void ShowResource2Info(const UiEvent&) { ShowResourceInfo(2); }
  void ShowResource3Info(const UiEvent&) { ShowResourceInfo(3); }
  void ShowCappedPointsInfo(const UiEvent&);
  void ShowCounterPointsInfo(const UiEvent&);
  void CloseResourceInfo(const UiEvent&) { resourceInfo.CloseResourceInfo(); }
  void OnResourceInfoButtonClick(const UiEvent&) { resourceInfo.OnResourceInfoTapped(); }
  ResourceInfoPanel resourceInfo{ResourceInfoPanel::CounterLimit::Fixed,
                                 [this] { ResourceInfoPanel::OpenLadderOrExplain(*this); },
                                 [this] { ResourceInfoPanel::OpenCatalogueStore(*this); }, true};

 private:
  void FillVariantPage();
  void BindVariantCell(Element2D* cell, const CommanderVariantRow& row);
  // The running offer's percent on a variant the selected commander lacks; 0 for none.
  int32_t VariantOfferPercent(int32_t variant) const;
  void StepCommander(int32_t step);
  void SelectCurrentTab();
  // The notice, the panel's closing and the event after a training.
  void FinishTraining();
  // The premium unlock price, less the commander's offer.
  int32_t PremiumUnlockPrice() const;
  // Too little premium: the box that leads to the store.
  void ShowPremiumShortage();
  // 1 when an equipped item boosts the skill.
  int32_t SkillBoost(int32_t skillId) const;
  int32_t SkillUpgradePoints() const;
  void FinishSkillUpgrade(int32_t price, bool premium);
  void BuildPreviewModel(const CommanderVariantRow& row, bool currentVariant);
  bool HitsPreviewTarget(engine::Vector2 screenPoint) const;
  // The busy squad member behind a top row: the busy list's last is row 0.
  std::shared_ptr<ProgressRecord> SquadRecordOfRow(int32_t row) const;

  bool closing_ = false;
  int64_t itemsListener_ = 0;
};

}  // namespace game
