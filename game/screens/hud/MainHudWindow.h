#pragma once
// The heads-up display over the home base, made once and kept. It holds
// the layout chosen by screen and device, the test whether anything covers
// it, the elements whose visibility the tutorial's progression rules set
// (any of them may be left empty by the prefab and is then skipped), the
// battle button that opens the wave-defence lobby, the wallet counters, and
// the full refresh with the player panel, rank, badges, notices, timed
// panels and the clan-war area.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Time.h"
#include "game/models/HudLink.h"
#include "game/screens/training/ResourceInfoPanel.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Texture;
class Transform;
enum class DeviceGeneration : int32_t;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class InteractiveElement2D;
class Label2D;
class MessageBoxPopup;
class PrefabBuilder;
class ProgressBar2D;
class ServerRequest;
class TextField2D;
class PrefabBuilder;
class Toggle2D;
class UiEvent;

class MainHudWindow : public Screen2DHandler, public HudLink {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/MainHud";
  // The display's elements, each bound to its field.
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();
  // What the main scene and the player's data do to the HUD, given when it
  // registers and when it shows.
  static void GiveSceneSteps();
  static void GiveTimedCallSteps();
  // The HUD registered and open; null otherwise.
  static MainHudWindow* GetOpen();
  // How far behind the windows (which stand at depth 0) the HUD stands.
  static constexpr float kBehindWindowsDepth = 5.0f;

  // The buttons at the screen's edges and corners, each badge, pointer
  // and timer placed from its button; the top bar lifted to the top edge.
  static void PlaceOnEdges(MainHudWindow* w);
  // The wallet's cells in two rows at the top right: resources 1 to 3, then
  // the premium currency (index 3).
  static constexpr float kWalletCellWidth = 124.0f;
  static constexpr float kWalletCellHeight = 28.0f;
  static engine::Vector2 WalletCell(size_t index);
  // The big actions' buttons in the bottom corners.
  static constexpr float kBigButtonWidth = 96.0f;
  static constexpr float kBigButtonHeight = 76.0f;

  // Every opening redraws the HUD as a whole (Refresh).
  using Screen2DHandler::Open;
  void Open() override;
  // The layout, the quality rule and the listeners (see the block at the end).
  void Show() override;
  // Incremented by every redraw.
  static inline int32_t refreshCount = 0;

  // The level-up panel or the intro overlay shows; the tutorial holds its
  // next step meanwhile.
  bool IsOverlayShown() const;

  // Class-wide: false while the HUD's buttons are locked; the action bar
  // ignores its default action meanwhile.
  static inline bool hudInputReady = true;
  // A HUD animation or request runs; the tutorial waits for it.
  bool busy = false;
  // The name entry is open for a paid rename; the tutorial leaves the menu
  // group hidden meanwhile.
  bool renamePaid = false;
  bool keyedListOpenPending = false;  // the item list is requested; its window opens on the reply

  // ---- the side menu's button (in mainGroupE) and the inbox button ----
  engine::Ref<Element2D> menuButton;
  engine::Ref<Element2D> inboxButton;

  // ---- the base's bookkeeping ----
  // "free/total" work slots; with the effect, the count's animation plays.
  void RefreshCountText(bool withEffect);
  // Shown when a production building's construction completes.
  void ShowProductionHint();
  // The two optional buttons go (the level-5 notice replaces them).
  void HideOptionalButtons();
  // The panels a tap shows (the player card, the name entry, the info
  // panels, the level-up reveal) and the hints go, as a refresh starts:
  // showing the HUD's screen again shows every element of it.
  void HideTapPanels();
  engine::Ref<Label2D> workSlotCountLabel;
  engine::Ref<Element2D> workSlotCountEffect;
  engine::Ref<Element2D> productionHintElement;
  engine::Ref<Element2D> optionalButtonA;
  engine::Ref<Element2D> optionalButtonB;

  // ---- markers and the player's avatar ----
  // The owned-items marker.
  void SetMarkerVisible(bool visible);
  engine::Ref<Element2D> hudMarker;
  // ---- store marks ----
  // The store button's badge (a premium pack or a timed offer is boosted);
  // showing it plays its clip.
  void SetStoreBadge(bool shown);
  engine::Ref<Element2D> storeBadge;
  bool storeBadgeShown = false;
  // ---- the player panel, the name entry and the rank countdown ----
  // The 120014 reply's rank countdown: -1 shows the rank intro; with the
  // reply's flag and a rank, the countdown element (and on the open player
  // card its clock, counting down a second a frame-second until it asks
  // again at 1 s); otherwise everything of it hidden.
  void RefreshRankTimer(int32_t seconds, bool active);
  // One frame of the countdown; it stops itself.
  void StepRankCountdown(float deltaSeconds);
  void StopRankCountdown() { rankCountdownRunning = false; }
  // "H:MM:SS", hours not limited to 24; with leadingZeros false "H:M:S".
  static std::string RankClock(int32_t seconds, bool leadingZeros);
  static constexpr int32_t kRankIntroTextId = 2026;
  bool rankCountdownRunning = false;
  int32_t rankRemaining = 0;
  float rankStepSeconds = 0.0f;  // until the next step
  engine::Ref<Element2D> playerCard;
  engine::Ref<Element2D> playerPanel;
  engine::Ref<Label2D> playerNameLabel;
  engine::Ref<Element2D> renamePanel;
  engine::Ref<TextField2D> renameField;

  // ---- badges and the base's flying models ----
  // The claimable-achievements count (more than nine as one text) and the
  // battle-list badge while the list holds a battle; nothing while another
  // player's base is shown.
  void RefreshAchievementBadges();
  // A flying model for every flying-model building (one per type).
  static void SpawnBuildingCompanions();
  static constexpr std::string_view kMoreThanNine = "9+";
  engine::Ref<Label2D> achievementBadge;
  engine::Ref<Element2D> friendBattleBadge;

  // ---- the side menu ----
  // Opens the mode frame on its chat page, unless the item window is open
  // or coming, or the side menu is open already.
  void OnMenuButton(const UiEvent&);
  // While the side menu is open: the mode frame closes (when registered)
  // and the flag clears.
  void CloseSideMenu();
  bool sideMenuOpen = false;
  // Hidden while the mode frame is open.
  engine::Ref<Element2D> mainGroupE;

  // ---- feature buttons ----
  // Opens the wave-defence lobby once the mode is unlocked; otherwise a
  // notice (text 4123) names the main building level it needs.
  void OnBattleButton(const UiEvent&);
  static constexpr int32_t kBattleLockedTextId = 4123;
  engine::Ref<Button2D> battleButton;

  // ---- a store purchase started from the HUD ----
  // Nothing when the device may not pay; otherwise the wait indicator goes
  // up and the store listener buys the product for the signed-in player
  // (the quantity is handed on, unused). The HUD's step then watches the
  // listener.
  void BuyProduct(const std::string& productId, int32_t quantity) override;
  // While a purchase waits: an answer (success or failure) takes the wait
  // indicator down, a failure with a box (title 1304, text 3908); after
  // 300 s without one the wait ends with a notice (text 4021).
  void StepPurchaseWait(float deltaSeconds);
  void Update() override;
  static constexpr float kPurchaseWaitLimit = 300.0f;
  bool purchaseWaitActive = false;
  float purchaseWaitSeconds = 0.0f;

  // ---- the wallet counters ----
  // Every wallet change ends here (the HUD listens to the main scene's
  // wallet notification): each count runs from what it shows to the new
  // amount within half a second, and an amount that grew restarts its gain
  // effect on the HUD and on the item window, once that window was made.
  void RefreshCurrencyCounters();
  // One counting step; the frame update repeats it while a count runs. The
  // first step settles every count at once.
  void StepCurrencyCounters();
  static constexpr float kCountSeconds = 0.5f;
  std::array<engine::Ref<Label2D>, 3> resourceLabels;  // resources 1 to 3
  engine::Ref<Label2D> premiumLabel;
  std::array<engine::Ref<ProgressBar2D>, 3> resourceBars;  // against the storage limits
  std::array<engine::Ref<Element2D>, 3> resourceGainEffects;
  engine::Ref<Element2D> premiumGainEffect;
  engine::Ref<Element2D> battleToggleMark;
  engine::Ref<Element2D> rankButton;
  // The four counts in the order resource 1, 2, 3, premium: the value each
  // starts from, the amount it runs to, and the time spent on its run.
  static constexpr size_t kCounters = 4;
  bool countersInitialised = false;
  bool countersAnimating = false;
  std::array<int32_t, kCounters> shownAmounts{};
  std::array<int32_t, kCounters> targetAmounts{};
  std::array<float, kCounters> elapsedSeconds{};
  std::array<int32_t, 3> shownCapacities{};
  // What a counting step last drew on each bar; the item window's bars show
  // the same fill.
  std::array<float, 3> barFractions{};

  // ---- the frame step, the input lock, the feature handlers and the production offer ----
  // The feature buttons and production buttons of the HUD, each bound to
  // its field.
  static void BuildFrameElements(PrefabBuilder& b, MainHudWindow* w);
  // Update, every frame while the HUD is active: the production offer, the
  // counters' run, the two periodic requests (every 302nd frame), the inbox
  // button, the slow steps (every 22nd frame, own base only), the campaign
  // window waiting for its data, the purchase wait, the HUD's timers and
  // the always-last refreshes.
  static constexpr int32_t kSlowTickPeriod = 20;     // old value above it: the 22nd frame
  static constexpr int32_t kRequestTickPeriod = 300;  // old value above it: the 302nd frame
  int32_t slowTickCounter = 0;
  int32_t requestTickCounter = 0;
  bool campaignWindowPending = false;
  // Plays or stops the fixed clip of the element's real-time animation.
  static void SetHighlight(Element2D* element, bool play);
  static void SetHighlight(const engine::Ref<Element2D>& element, bool play) { SetHighlight(element.Get(), play); }
  // The battle hub, once the campaign's progress is loaded; before that the
  // progress is asked for behind the wait indicator and the frame step opens
  // the hub when it arrives.
  void OpenCampaignWhenReady();
  void RefreshRankPoints();
  void RefreshClanWarBadge();
  engine::Ref<Label2D> rankPointsLabel;
  engine::Ref<Element2D> clanWarBadge;
  engine::Ref<Element2D> inboxFrame;
  engine::Ref<Element2D> inboxCountBadge;
  engine::Ref<Element2D> inboxHighlight;

  // The input lock: every registered button off for delay + 1.5 s and
  // hudInputReady false meanwhile. The frame step ends it; the first lock
  // to end enables everything again.
  void LockButtons(float delay);
  // Arms the end of a lock (delay + 1.5 s of game time).
  void UnlockButtonsLater(float delay);
  // Every button on again and hudInputReady true; a lock's end, and a HUD
  // shown again after it was hidden during a lock.
  void ReleaseButtonLock();
  // A hidden HUD steps no frame: a lock running then ends with it.
  void OnDisable() override;
  static constexpr float kLockSeconds = 1.5f;
  std::vector<engine::Ref<InteractiveElement2D>> buttonList;
  engine::Ref<InteractiveElement2D> extraLockedButton;
  // Seconds left of every running lock.
  std::vector<float> lockTimers;

  // The HUD's delayed steps: each runs once its game-time seconds have
  // passed on the frame step; a hidden HUD runs none of them.
  void StartTimer(float seconds, std::function<void()> action);
  void StepTimers(float deltaSeconds);
  struct FrameTimer {
    float remaining = 0.0f;
    std::function<void()> action;
  };
  std::vector<FrameTimer> timers;

  // A second after a board screen hands the base back, the buildings being
  // moved redraw their indicators.
  void StartDelayedRefresh();
  static constexpr float kDelayedRefreshSeconds = 1.0f;

  // The state flow machine waits 3 s.
  void HoldFlowBriefly() override;
  void ReleaseFlowHoldLater();
  static constexpr float kFlowHoldSeconds = 3.0f;

  // ---- feature handlers ----
  void OnCatalogueButton(const UiEvent&);
  void OnShopButton(const UiEvent&);
  void OnCampaignButton(const UiEvent&);
  void OnProductionButton(const UiEvent&);
  void OnCommanderButton(const UiEvent&);
  void OnBuffButton(const UiEvent&);
  // The buff group's list of the player's timed buffs.
  void OnBuffListButton(const UiEvent&);
  void OnPlayerRowsButton(const UiEvent&);
  void OnInboxButton(const UiEvent&);
  void OnResetNoticeButton(const UiEvent&);
  void OnMetaEventButton(const UiEvent&);
  void OnCatalogueTab5Button(const UiEvent&);
  void OnCatalogueTab6Button(const UiEvent&);
  void OnDebugFieldAConfirm(const UiEvent&);
  // The commander roster (180001, urgent, behind the wait indicator), then
  // the commander window.
  void RequestRoster();
  // The roster's reply: the wait indicator goes, the records are rebuilt
  // and the commander window opens.
  void OnRosterReply(ServerRequest& reply);
  void OpenCommanderWindow();
  // Tutorial step at which the campaign, shop and base-menu buttons do nothing.
  static constexpr int32_t kBlockedTutorialStep = 41;
  engine::Ref<Button2D> catalogueButton;
  engine::Ref<Button2D> campaignButton;
  engine::Ref<Button2D> shopButton;
  engine::Ref<Button2D> productionButton;
  engine::Ref<Button2D> commanderButton;
  engine::Ref<Button2D> buffButton;
  engine::Ref<Button2D> playerRowsButton;
  engine::Ref<Button2D> resetNoticeButton;
  engine::Ref<Button2D> metaEventButton;
  engine::Ref<Button2D> catalogueTab5Button;
  engine::Ref<TextField2D> debugField;
  engine::Ref<Button2D> debugFieldAButton;
  engine::Ref<Element2D> tutorialPointer;
  engine::Ref<Element2D> tutorialPointerAlt;
  engine::Ref<Element2D> resourceInfoPanel;
  engine::Ref<Element2D> commanderAnimElement;

  void OnRewardInboxButton(const UiEvent&);
  void OnCategoryTrackButton(const UiEvent&);
  void OnLevelRewardButton(const UiEvent&);
  void OnAchievementButton(const UiEvent&);
  static void OpenInfoSheet();
  // The info button of the own base: the game's info sheet.
  void OnInfoSheetButton(const UiEvent&);
  // The start button: the battle hub (back from a lobby battle the scene
  // presses it, and the hub enters the lobby again).
  void OnStartButton(const UiEvent&);
  // The own base's second button: the player's own battle statistics.
  void OnOwnStatisticsButton(const UiEvent&);
  // The rank button: the rank window.
  void OnRankButton(const UiEvent&);
  // The visitor's button: selects the building the reward visitor lands on.
  void OnVisitorButton(const UiEvent&);
  // The catalogue on its store tab with the special purchase's panel, or
  // with the timed list's offer.
  static void OpenSpecialPurchase();
  static void OpenTimedListOffer();
  // The HUD's countdown of the player's timer opens the special purchase,
  // that of the timed list its offer.
  void OnPlayerTimerTapped(const UiEvent&) { OpenSpecialPurchase(); }
  void OnTimedListTimerTapped(const UiEvent&) { OpenTimedListOffer(); }
  // Back to the boot scene at once: no fade, no switch request.
  static void RestartFromBoot();
  engine::Ref<Button2D> rewardInboxButton;
  engine::Ref<Button2D> categoryTrackButton;
  engine::Ref<Button2D> levelRewardButton;
  engine::Ref<Button2D> achievementButton;
  // The common press of the feature buttons: the pressed button's
  // animation plays its default clip and the side menu closes.
  void OnButtonPressed(const UiEvent& e);
  void OnButtonPressedB(const UiEvent& e) { OnButtonPressed(e); }
  void OnButtonPressedC(const UiEvent& e) { OnButtonPressed(e); }
  // The item list: its keyed lists are asked for (340001) and its window
  // opens on their reply; the input lock holds 2 s.
  void OnItemListButton(const UiEvent&);
  void OpenItemListWhenReady();
  void CloseObjectPlacementWindow();
  static constexpr float kItemListLockDelay = 0.5f;
  static constexpr float kMenuLockDelay = 1.0f;
  engine::Ref<Button2D> itemListButton;
  // The intro: once the overlay's first clip has finished, the next frame
  // plays its second clip, turns the main camera's effect off and hides
  // the overlay 1.5 s later.
  void OnIntroAnimationFinished(const UiEvent&);
  void StepIntroAnimation();
  void HideOverlayLater();
  static constexpr std::string_view kIntroClip = "intro";
  static constexpr std::string_view kIntroOutClip = "intro_out";
  static constexpr float kOverlayHideSeconds = 1.5f;
  engine::Ref<Element2D> overlayAnimatedElement;
  engine::Ref<Element2D> overlayHiddenElement;
  engine::Ref<Element2D> overlayPanel;
  bool overlayStepPending = false;

  // ---- production cost and the finish-all offer ----
  // The idle button while the outstanding cost holds resource 1, 2 or 3;
  // the timer button while only premium is owed and finishing costs some.
  void RefreshProductionButtons();
  void ShowProductionTimer();
  // The timer button's label: the longest remaining production as a clock.
  void RefreshProductionTimer();
  void OnProductionTimerButton(const UiEvent&);
  void OnProductionIdleButton(const UiEvent&);
  void PaySkipAllProduction();
  void PayProductionCost();
  // Every 2 s until the wallet covers the cost, then the payment.
  void WaitAndPaySkipAll();
  void WaitAndPayProductionCost();
  // After the seconds: the payment once the wallet covers it, else another
  // poll of 2 s.
  void PollSkipAllCost(float seconds);
  void PollProductionCost(float seconds);
  // 2 s later the production's cost and orders go to the server (150009).
  void DelayedProductionCostRequest();
  void ForgetSkipOffer();
  static constexpr float kPaymentPollSeconds = 2.0f;
  static constexpr float kCostRequestDelay = 2.0f;
  static constexpr int32_t kSkipOfferTitleId = 2416;
  static constexpr int32_t kSkipOfferTextId = 2417;
  engine::Ref<Button2D> productionIdleButton;
  engine::Ref<Button2D> productionTimerButton;
  engine::Ref<Label2D> productionTimerLabel;
  engine::Ref<MessageBoxPopup> skipOfferPopup;

  // ==== the full refresh, player panel, rank, badges, notices, timed panels
  // and the clan-war area ====
  // Puts every element into its starting state, rebuilds the rank-badge
  // lists, then fills the own base's panel, counters and badges and sends
  // its background requests, or, on a visited base, hides the own-base
  // features and shows the visited player; a common tail of requests ends it.
  void Refresh();
  // The elements of this block, bound to their fields.
  static void BuildRefreshElements(PrefabBuilder& b, MainHudWindow* w);
  static bool IsDebugFieldAShown() { return debugFieldAShown; }
  static bool IsDebugFieldBShown() { return debugFieldBShown; }
  void ShowDebugFieldA(bool shown);
  void ShowDebugFieldB(bool shown);
  // Shown while the server call parameters carry one of the bits 8, 16, 32.
  void RefreshFeatureFlagElement();
  // Asks for the clan war's state from its unlock level on; hides the area
  // before it.
  void RefreshClanWarEntry();
  // Achievement events 26.. for the work slots owned (2 to 5 slots).
  static void ReportWorkSlotAchievements();
  // The events of that many slots, in report order.
  static std::vector<int32_t> WorkSlotAchievementEvents(int32_t count);
  // Unless a visited base is shown, from the rank feature's level on, the
  // rank model asks for the player's rank.
  static void RequestRankIfUnlocked();
  static inline bool debugFieldAShown = false;
  static inline bool debugFieldBShown = false;
  static constexpr uint32_t kFeatureFlagMask = 8 | 16 | 32;
  static constexpr int32_t kRenameButtonText = 2330;

  // ---- player panel and rank ----
  void RefreshPlayerPanel();
  // The player whose base is shown, from that player's summary record.
  void RefreshShownPlayerPanel();
  void RefreshScoreLabels();
  void RefreshAvatarIcon();
  // The signed-in account's picture on both picture elements.
  void RefreshPlayerPicture() override;
  void RefreshRankRewardMark();
  // The tier badge, the rank countdown and, once per change, the rank-change
  // display.
  void RefreshRankPanel();
  void RefreshRankIntro();
  // Hides the rank flash after 3 s of game time.
  void HideRankFlashLater();
  // (experience - T(level - 1)) / (T(level) - T(level - 1)); 1 when the
  // thresholds do not rise (the top level).
  static float ExperienceFraction(int32_t experience, int32_t level);
  // The score change: green with a prefix above 0, red below, grey at 0.
  static void ShowColouredCount(Label2D& label, int32_t n);
  static constexpr int32_t kLevelText = 8;
  static constexpr int32_t kCounterText = 4419;
  static constexpr int32_t kRankUpText = 1747;
  static constexpr int32_t kRankDownText = 2118;
  static constexpr int32_t kRankIntroText = 2027;
  static constexpr std::string_view kGainPrefix = "+";
  static constexpr std::string_view kRankRewardMark = "!";
  static constexpr std::string_view kWorkSlotSeparator = "/";
  static constexpr std::string_view kDefaultAvatarId = "1";
  static constexpr float kRankFlashSeconds = 3.0f;
  static inline bool hasRank = false;
  bool rankChanged = false;
  // 18 entries each: every tier badge three times, entry rank - 1.
  std::vector<engine::Ref<Element2D>> cardRankBadges;
  std::vector<engine::Ref<Element2D>> panelRankBadges;
  std::array<engine::Ref<Element2D>, 6> cardRankBadgeTiers;
  std::array<engine::Ref<Element2D>, 6> panelRankBadgeTiers;
  std::array<engine::Ref<Element2D>, 6> rankTierImages;
  engine::Ref<Label2D> playerLevelLabel;
  engine::Ref<Label2D> playerLevelIcon;
  engine::Ref<Label2D> playerLevelIconAlt;
  engine::Ref<ProgressBar2D> experienceBar;
  engine::Ref<Label2D> playerCounterLabel;
  engine::Ref<Element2D> ownPlayerPanelExtra;
  engine::Ref<Label2D> scoreLabel;
  engine::Ref<Label2D> scoreChangeLabel;
  engine::Ref<Element2D> clanNameFrame;
  engine::Ref<Button2D> clanNameButton;
  engine::Ref<Label2D> playerAvatar;
  engine::Ref<Label2D> playerAvatarAlt;
  engine::Ref<Label2D> playerAvatarIcon;
  engine::Ref<Label2D> rankRewardMark;
  engine::Ref<Element2D> rankCountdownElement;
  engine::Ref<Label2D> rankIntroLabel;
  engine::Ref<Label2D> rankCountdownLabel;
  engine::Ref<Element2D> rankCountdownIdleElement;
  engine::Ref<Label2D> rankChangeTitleLabel;
  engine::Ref<Label2D> rankChangeNameLabel;

  // ---- badges, notices and timer panels ----
  void RefreshCatalogueBadge(bool compute);
  void RefreshRewardInboxBadge();
  // The mode-slot button's badge: the slot entry model's first counter in
  // 1..99 and one of its entries unlocked.
  void RefreshSlotEntryBadge();
  // The store offer badge (text 2331); showing it plays its clip.
  void SetStoreOfferBadge(bool shown);
  void HideForTutorialStep();
  void ShowLevel4Notice();
  void ShowLevel5Notice();
  // The clan-war entry, then the notice 4 s later.
  void ShowClanWarUnlockNotice();
  // The notice after the seconds of game time.
  void WaitThenShowNotice(float seconds);
  void ShowClanWarNotice();
  // Each bar against its storage limit; a limit of 0 draws an empty bar.
  void RefreshResourceBars();
  // A countdown of the timed list or of the player data's timer while
  // neither offer button shows.
  void RefreshTimerPanels();
  void RequestDeferredStep();
  // A click on the start button, as if the player tapped it.
  void ClickStartButton();
  static constexpr int32_t kStoreOfferText = 2331;
  static constexpr int32_t kLevel4NoticeText = 4515;
  static constexpr int32_t kLevel5NoticeText = 4514;
  static constexpr int32_t kClanWarNoticeText = 4516;
  static constexpr int32_t kClanWarNoticeSound = 108;
  static constexpr float kClanWarNoticeDelay = 4.0f;
  static constexpr std::string_view kSlotEntryBadgeName = "SlotEntryBadge";
  static constexpr std::string_view kCountdownLabelName = "Countdown";
  // The player countdown's words while no pass runs: what a tap sells.
  static constexpr std::string_view kPassCaptionKey = "hud_pass";
  // The panel's name for a player who has chosen none.
  static constexpr std::string_view kDefaultNameKey = "hud_player_name";
  // The player's name, or the content's default for one who has none.
  static std::string ShownName(const std::string& nickname);
  bool levelUpRevealPending = false;
  bool storeOfferBadgeShown = false;
  engine::Ref<Element2D> catalogueHighlight;
  engine::Ref<Label2D> catalogueCountBadge;
  engine::Ref<Label2D> storeOfferBadge;
  engine::Ref<Label2D> rewardInboxCountBadge;
  engine::Ref<Element2D> modeSlotButton;
  engine::Ref<Label2D> featureNoticeLabel;
  engine::Ref<Element2D> playerTimerPanel;
  engine::Ref<Element2D> timedListTimerPanel;
  engine::Ref<Button2D> startButton;
  engine::Ref<Element2D> ownBaseElementB;
  engine::Ref<Element2D> tutorialBubble;
  engine::Ref<Element2D> tutorialBubbleArrow;

  // ---- timed panels and the announcement ticker ----
  void RefreshEndTimeTimer(bool playEffect);
  void RefreshTimedRewardButton();
  void RefreshTimedRewardPanel();
  void RefreshStoreBonusButton();
  void RefreshStoreBonusPanel();
  void RefreshBoostTimer();
  // Every frame: the announcement runs left at 50 units a second and
  // re-enters on the right; its background fits the screen.
  void StepAnnouncementTicker();
  // The discounted price: price * (100 - percent) / 100, rounded up.
  static int32_t DiscountedPrice(double price, float percent);
  struct TickerBackground {
    float scaleX;
    float x;
    float shiftY;
  };
  static TickerBackground TickerBackgroundFor(int32_t width, int32_t height);
  static constexpr float kTickerSpeed = 50.0f;
  bool tickerBackgroundPlaced = false;
  bool tickerMaterialApplied = false;
  static constexpr std::string_view kTickerShaderName = "UI/Ticker";
  static constexpr std::string_view kTickerTextureProperty = "_MainTex";
  void ApplyTickerMaterial();
  float tickerBackgroundY = 0.0f;
  static constexpr int32_t kClaimText = 4416;
  static constexpr int32_t kHintText = 4417;
  static constexpr int32_t kTimeLeftText = 4410;
  static constexpr std::string_view kTickerBackgroundName = "Background";
  static constexpr std::string_view kTickerHiddenChildName = "Placeholder";
  static constexpr std::string_view kButtonBackgroundName = "Background";
  engine::Ref<Label2D> statusTimerLabel;
  engine::Ref<Element2D> statusOverElement;
  engine::Ref<Element2D> statusTimerEffect;
  engine::Ref<Element2D> timedRewardButton;
  engine::Ref<Label2D> timedRewardButtonLabel;
  engine::Ref<Element2D> timedRewardPanel;
  engine::Ref<Label2D> timedRewardTimerLabel;
  engine::Ref<Label2D> timedRewardValueLabelA;
  engine::Ref<Label2D> timedRewardValueLabelB;
  engine::Ref<Button2D> timedRewardHintButton;
  engine::Ref<Button2D> timedRewardClaimButton;
  engine::Ref<Element2D> storeBonusButton;
  engine::Ref<Label2D> storeBonusButtonLabel;
  engine::Ref<Element2D> storeBonusPanel;
  engine::Ref<Label2D> storeBonusTimerLabel;
  engine::Ref<Label2D> storeBonusCountLabel;
  engine::Ref<Button2D> storeBonusHintButton;
  engine::Ref<Button2D> storeBonusClaimButton;
  engine::Ref<Label2D> storeBonusPriceLabel;
  engine::Ref<Element2D> boostTimerPanel;
  engine::Ref<Label2D> boostTimerLabel;
  engine::Ref<Element2D> tickerPanel;
  engine::Ref<Label2D> tickerLabel;

  // ---- the clan-war area ----
  void ApplyClanWarState(int32_t seconds);
  void RefreshClanWarPhase();
  void RefreshClanWarTimer(int32_t seconds);
  void SetClanWarPhaseText(std::string_view text);
  void SetClanWarElementVisible(bool visible);
  void HideClanWarElement();
  void SetClanWarActionMark(bool visible);
  void HideClanWarTimer();
  // Rewires the clan-war button (one press and one click listener) and
  // lists it for the input lock again.
  void BindShortcutButton();
  void OnClanWarButton(const UiEvent&);
  void OnClanWarEntryButton(const UiEvent&);
  // What the war button asks for: the war's data while a war runs for the
  // clan, else the war room (the clan window's war section enters so too).
  static void EnterClanWar();
  // The phase of a timing record: the first positive of its three times; -1
  // for none.
  static int32_t ClanWarPhaseOf(int32_t r1, int32_t r2, int32_t r3);
  static constexpr int32_t kClanWarPhaseText = 4652;
  int32_t shownClanWarPhase = 0;
  engine::Ref<Element2D> clanWarElement;
  engine::Ref<Button2D> clanWarButton;
  engine::Ref<Label2D> clanWarTimerLabel;
  engine::Ref<Element2D> clanWarActionMark;
  engine::Ref<Label2D> clanWarPhaseLabel;

  // ---- elements the full refresh resets ----
  engine::Ref<Element2D> wideBuffPanel;
  engine::Ref<Element2D> standardBuffPanel;
  engine::Ref<Element2D> buffPanel;
  engine::Ref<Element2D> buffShopButton;
  engine::Ref<Element2D> buffActiveMark;
  engine::Ref<Element2D> debugFieldBButton;
  engine::Ref<Label2D> renamePriceLabel;
  engine::Ref<Button2D> renameButton;
  engine::Ref<Element2D> hudToggleElement;
  engine::Ref<Element2D> refreshHiddenButton;
  engine::Ref<Element2D> scoreInfoPanel;
  engine::Ref<Label2D> switchNoticeLabel;
  engine::Ref<Element2D> levelUpPanel;
  engine::Ref<Element2D> giftElement;
  engine::Ref<Element2D> giftReadyElement;
  engine::Ref<Label2D> giftTimerLabel;
  engine::Ref<Element2D> noticeBadge;
  engine::Ref<Element2D> linkOfferButton;
  engine::Ref<Element2D> linkRewardPanel;
  engine::Ref<Toggle2D> sideToggle;
  engine::Ref<Element2D> confirmationBadge;
  engine::Ref<Element2D> ownBasePanel;
  engine::Ref<Element2D> mainGroupA;
  engine::Ref<Element2D> mainGroupB;
  engine::Ref<Element2D> mainGroupC;
  engine::Ref<Element2D> mainGroupD;
  engine::Ref<Element2D> ownBaseElementA;
  engine::Ref<Element2D> ownBaseElementC;
  engine::Ref<Element2D> ownBaseElementD;
  engine::Ref<Element2D> ownBaseElementE;
  engine::Ref<Element2D> ownBaseElementG;
  engine::Ref<Element2D> ownBaseElementH;
  engine::Ref<Element2D> ownBaseButtonA;
  engine::Ref<Element2D> ownBaseButtonB;
  engine::Ref<Element2D> featureFlagElement;
  engine::Ref<Element2D> kind13Button;
  engine::Ref<Label2D> battleCounterLabel;
  engine::Ref<Label2D> battleTimerLabel;
  engine::Ref<Label2D> languageBanner;
  engine::Ref<engine::GameObject> refreshHiddenObject;
  static constexpr std::string_view kLanguageBannerSuffix = "_banner";
  static constexpr std::string_view kBuffIconName = "Icon";
  // The buff shop's pictogram: its own name, as the group's rule shows and
  // hides the child named kBuffIconName.
  static constexpr std::string_view kBuffShopFaceName = "Face";
  static constexpr std::string_view kDefaultLanguageBanner = "en_banner";

  // ==== layout, showing, the screen-on-top test and the quality rule ====
  // The elements of this block, bound to their fields.
  static void BuildLayoutElements(PrefabBuilder& b, MainHudWindow* w);
  // The window last shown.
  static inline engine::Ref<MainHudWindow> currentInstance;
  // Wide on a screen at most 999 pixels high and at least 1.5 times as wide
  // as high, except on the two phone generations (6 and 6S) at graphics
  // level 0; standard otherwise.
  static bool UsesWideLayout(int32_t width, int32_t height, engine::DeviceGeneration generation,
                             int32_t graphicsLevel);
  // The buff group in use is the chosen layout's; the other is left alone.
  void ChooseLayout();
  // From main building level 8 on, an old device drops to the lowest quality.
  static void ApplyQualityRule();
  static constexpr int32_t kQualityRuleLevel = 8;
  // The listeners of every element the prefab holds, in wiring order: the
  // common press handler, the element's own click handler, and the lock's
  // list. Adding a listener a second time changes nothing.
  void WireListeners();
  // Whether nothing covers the HUD: always during the first tutorial battle
  // and tutorial steps 41 to 60 (the side menu closes first); otherwise the
  // HUD alone, with the base action bar, or with the bar and the battle
  // entry window, and neither the level-up panel nor the intro overlay shows.
  static bool IsHudOnTop();
  bool IsOnTop() const override { return IsHudOnTop(); }
  // The settings' HUD toggle element follows the settings window's switch.
  void SetHudToggleVisible(bool visible);
  // After the level reward window closes: a rank change shown is cleared
  // with its mark, then the mark is drawn again.
  void ClearRankChange();
  // A second after the call, the ready indicator of every ready resource
  // building plays again.
  void ReplayReadyIndicators();
  // One second later the ready resource buildings' indicators play again;
  // board windows start it after a collection.
  void CreateReadyIndicatorReplay();
  static void ReplayReadyResourceIndicators();
  static constexpr float kReadyReplaySeconds = 1.0f;
  engine::Ref<Button2D> standardBuffButton;
  engine::Ref<Element2D> standardBuffLevelBadge;
  engine::Ref<Label2D> standardBuffTimerLabel;
  engine::Ref<Button2D> wideBuffButton;
  engine::Ref<Element2D> wideBuffLevelBadge;
  engine::Ref<Label2D> wideBuffTimerLabel;
  engine::Ref<Element2D> buffLevelBadge;
  engine::Ref<Label2D> buffTimerLabel;
  // Hidden with the other main groups while a new name is typed.
  engine::Ref<Element2D> mainGroupF;
  // Shown once the tutorial is done or has reached step 100.
  engine::Ref<Element2D> stepGatedElement;
  // The six main groups, which the tutorial hides and shows together.
  std::array<engine::Ref<Element2D>*, 6> MainGroups();
  engine::Ref<Element2D> sideToggleAnchor;
  engine::Ref<Button2D> modeSlotButtonB;
  engine::Ref<Element2D> exchangeReadyBadge;
  std::vector<engine::Ref<Label2D>> levelUpValueLabels;
  // The buttons of the clan-war entry and of the catalogue's store tab.
  engine::Ref<Button2D> clanWarEntryButton;
  engine::Ref<Button2D> catalogueTab6Button;
  // ---- the player card, its actions and renaming ----
  // The card's labels and buttons, the tap area over the player panel and
  // the name entry's buttons, each bound to its field; their listeners.
  static void BuildCardElements(PrefabBuilder& b, MainHudWindow* w);
  void WireCardListeners();
  // Fills and shows the card: the own values, or on a visited base the
  // shown player's summary with the own-only buttons hidden.
  void ShowPlayerCard(const UiEvent&);
  void OpenShownPlayerProfile(const UiEvent&);
  // The card goes and the statistics window opens.
  void OpenBattleStatsWindow();
  // The name entry panel and the keyboard on its field (at most 16
  // characters); the tutorial opens it for the first, free naming.
  void OpenRenamePanel();
  void OnCardAvatarButton(const UiEvent&);
  void OnCardPictureButton(const UiEvent&);
  void OnCardListPickerButton(const UiEvent&);
  void OnCardAccountButton(const UiEvent&);
  void OnCardCloseButton(const UiEvent&);
  void OnCardStatisticsButton(const UiEvent&);
  // A paid rename: after the premium check the name entry opens.
  void OnRenameButton(const UiEvent&);
  void OnRenameCancel(const UiEvent&);
  // Checks the typed name; a paid rename asks for confirmation, the first
  // naming goes to the account service. A failed check shows its text and
  // brings the keyboard back a second later.
  void SubmitName(const UiEvent&);
  void OnRenameFieldDone(TextField2D* field);
  void ConfirmRename(const UiEvent&);
  void CancelRenameConfirm(const UiEvent&);
  // The account service's answer to the first naming.
  void OnNameReply(const std::string& code);
  // The server refused the paid rename: the keyboard again, emptied.
  void RestartNameEntry();
  // The server renamed: the entry goes and the HUD's groups show again.
  void CloseNameEntry();
  void ReopenNameKeyboard();
  // `text` with every kStrippedNameSequence replaced; empty stays empty.
  static std::string StripName(const std::string& text, const std::string& replacement);
  // The text id of the first check the name fails, in the order empty, too
  // long, forbidden sequence, and (given the nickname) unchanged; 0 for none.
  static int32_t NameCheckText(const std::string& name, const std::string* currentNickname);
  static int32_t RenamePrice();
  static constexpr size_t kNameMaxLength = 16;  // UTF-16 units
  static constexpr std::string_view kStrippedNameSequence = " ";
  static constexpr std::string_view kForbiddenNameSequence = "|";
  static constexpr int32_t kEmptyNameText = 4361;
  static constexpr int32_t kLongNameText = 4362;
  static constexpr int32_t kForbiddenNameText = 4388;
  static constexpr int32_t kSameNameText = 2328;
  static constexpr int32_t kRenameConfirmTitle = 2330;
  static constexpr int32_t kRenameConfirmText = 2329;
  static constexpr int32_t kNameRefusedText = 4351;
  static constexpr int32_t kNameFailedText = 1230;
  static constexpr int32_t kCardNameText = 4346;
  static constexpr int32_t kTopLevelText = 87;
  static constexpr int32_t kNamedAction = 152;  // the tutorial waits for the first naming
  // The account service's answers to a naming: two successes, a refused
  // name (the keyboard comes back) and one answered with nothing.
  static constexpr std::string_view kNameAcceptedCode = "0";
  static constexpr std::string_view kNameRefusedCode = "invalid";
  static constexpr std::string_view kNameUnchangedCode = "unchanged";
  static constexpr std::string_view kExperienceSeparator = " / ";
  static constexpr std::string_view kCardEventName = "hud_player_card";
  static constexpr float kNameKeyboardDelay = 1.0f;
  engine::Ref<Button2D> playerPanelButton;
  engine::Ref<Label2D> cardLevelLabel;
  engine::Ref<Label2D> cardNameLabel;
  engine::Ref<Label2D> cardLevelTitleLabel;
  engine::Ref<Label2D> cardRankLabel;
  engine::Ref<Label2D> cardExperienceLabel;
  engine::Ref<Button2D> cardOwnButtonA;  // the avatar picker
  // The own picture on the card; a tap on it chooses another.
  engine::Ref<Label2D> cardPicture;
  engine::Ref<Button2D> cardPictureButton;  // the profile picture window
  engine::Ref<Button2D> cardOwnButtonB;  // the list picker
  engine::Ref<Button2D> cardOwnButtonC;  // the account window
  engine::Ref<Button2D> cardStatisticsButton;
  engine::Ref<Button2D> cardCloseButton;
  engine::Ref<Button2D> cardProfileButton;
  engine::Ref<Label2D> cardScoreLabel;
  engine::Ref<Label2D> cardScoreChangeLabel;
  engine::Ref<Button2D> renamePriceElement;
  engine::Ref<Button2D> renameConfirmButton;
  engine::Ref<Button2D> renameCancelButton;
  std::string pendingNameText;

  // ==== the info, offer and link panels, the commander badge and the
  // tutorial pointers ====
  // The panels' contents, bound to their fields, and their listeners.
  static void BuildInfoElements(PrefabBuilder& b, MainHudWindow* w);
  void WireInfoListeners();
  // The resource panel for resource 1, 2 or 3, behind a 0 s lock; a tap on
  // it closes it.
  void ShowResourceInfo1(const UiEvent&) { ShowResourceInfo(1); }
  void ShowResourceInfo2(const UiEvent&) { ShowResourceInfo(2); }
  void ShowResourceInfo3(const UiEvent&) { ShowResourceInfo(3); }
  void ShowResourceInfo(int32_t resource);
  void HideResourceInfo(const UiEvent&);
  // The score and its running change; nothing on a visited base.
  void ShowScoreInfo(const UiEvent&);
  void HideScoreInfo(const UiEvent&);
  // A tap on the premium counter: the whole wallet, four amounts.
  void OpenWalletBar(const UiEvent&);
  void OpenTimedRewardPanel(const UiEvent&);
  void CloseTimedRewardPanel(const UiEvent&);
  // The catalogue on its store tab.
  void OnTimedRewardShopButton(const UiEvent&);
  // Claimed here (state 3) and on the server (290002).
  void OnTimedRewardClaim(const UiEvent&);
  // Its store price is looked up again by the panel's next redraw.
  void OpenStoreBonusPanel(const UiEvent&);
  void CloseStoreBonusPanel(const UiEvent&);
  // The bonus's store product: bought at once on a linked account, through
  // the link prompt otherwise; nothing while a purchase runs.
  void OnStoreBonusBuy(const UiEvent&);
  // Claimed here (state 3) and on the server (290008).
  void OnStoreBonusClaim(const UiEvent&);
  // The link reward panel, unless the reward was granted: the claim button
  // on a linked account, the link button otherwise.
  void ShowLinkOffer(const UiEvent&);
  void OnLinkOfferLater(const UiEvent&);
  // The link page in the browser; the offer button stays away meanwhile.
  void OnLinkOfferOpenLink(const UiEvent&);
  // 290003 with the value 1.
  void OnLinkOfferClaim(const UiEvent&);
  void OnLinkOfferRefresh(const UiEvent&) { RefreshLinkOfferButton(); }
  // The ready badge takes the value; the button only ever appears here.
  void SetExchangeBadge(bool visible);
  // The badge, with its clip.
  void ShowCommanderBadge();
  // The stored server notice once (title 2476), while the HUD is on top;
  // its box's button puts the ticker up.
  void ShowServerNotice();
  void OnServerNoticeClosed(const UiEvent&);
  void ShowTickerPanel();
  // After the tutorial (or past step 2500) and until the link reward was
  // granted: the offer button; otherwise it goes.
  void RefreshLinkOfferButton();
  void ShowLinkOfferButton(std::string_view iconKey, int32_t titleId, int32_t textId);
  // The offer's icon, looked up in the bundles once and again only when the
  // key or the bundles' generation changed or the icon was unloaded: the
  // slow step shows the button every few frames, and a lookup of a bundle
  // not held opens (or looks for) its file.
  std::shared_ptr<engine::Texture> LinkOfferIcon(std::string_view iconKey);
  struct KeptIcon {
    bool looked = false;
    std::string key;
    uint64_t bundleGeneration = 0;
    std::shared_ptr<engine::Texture> texture;
  };
  KeptIcon linkOfferIconKept;
  // The account's linked platform id is neither empty nor "0".
  static bool IsAccountLinked();
  // Every frame once the tutorial is finished: a commander variant the
  // roster offers and the commander lacks, or a locked commander the
  // roster discounts.
  void RefreshCommanderBadge();
  // The tutorial's bubble, step marker, icon and two pointers on the HUD.
  void RefreshTutorialPointers();
  // The player took note of the tutorial's step.
  void OnTutorialStepButton(const UiEvent&);
  static constexpr int32_t kNoticeTitleId = 2476;
  static constexpr int32_t kLinkedStatusTextId = 4418;
  static constexpr int32_t kUnlinkedStatusTextId = 4412;
  static constexpr int32_t kLinkOfferTitleId = 4403;
  static constexpr int32_t kLinkOfferTextId = 4206;
  static constexpr int32_t kLinkOfferStep = 2500;
  static constexpr int32_t kDailyRewardsStep = 2100;
  static constexpr int32_t kNewStepSound = 119;
  static constexpr std::string_view kLinkOfferIconKey = "link_reward";
  // The step the player noted last; the step marker shows while the
  // tutorial's step differs.
  static inline int32_t notedTutorialStep = 0;
  ResourceInfoPanel resourceInfo;
  engine::Ref<Button2D> resourceInfoButton1;
  engine::Ref<Button2D> resourceInfoButton2;
  engine::Ref<Button2D> resourceInfoButton3;
  engine::Ref<Button2D> scoreInfoButton;
  engine::Ref<Button2D> walletBarButton;
  engine::Ref<Button2D> closeTimedRewardButton;
  engine::Ref<Button2D> closeStoreBonusButton;
  engine::Ref<Button2D> openLinkRewardButton;
  engine::Ref<Label2D> linkOfferTitleLabel;
  engine::Ref<Label2D> linkOfferTitleLabelAlt;
  engine::Ref<Element2D> linkOfferHiddenElement;
  engine::Ref<Label2D> linkOfferIcon;
  engine::Ref<Element2D> linkedAccountElement;
  engine::Ref<Label2D> linkRewardStatusLabel;
  engine::Ref<Label2D> linkRewardAmountLabel;
  engine::Ref<Button2D> closeLinkRewardButton;
  engine::Ref<Button2D> linkAccountButton;
  engine::Ref<Button2D> linkRewardClaimButton;
  engine::Ref<Element2D> commanderBadge;
  engine::Ref<Element2D> tutorialTargetMarker;
  engine::Ref<Button2D> tutorialIconButton;
  engine::Ref<Element2D> tutorialNewStepMarker;
  // ==== the base menu, mode slot, exchange and debug input B, the side
  // toggle's indicator, the refresh's achievement check and the timed gift ====
  // Their buttons and the side toggle's anchor with its indicator, bound to
  // their fields; their listeners, wired once by Show.
  static void BuildHandlerElements(PrefabBuilder& b, MainHudWindow* w);
  void WireHandlerListeners();
  // The side menu on the page it showed last: the main building is
  // selected and let go, the clan's member data is sent, five windows over
  // the base close and the player card goes.
  void OnBaseMenuButton(const UiEvent&);
  static constexpr float kBaseMenuLockDelay = 0.5f;
  // The layout slots' states (140033), whose reply opens the layout window.
  void OnModeSlotButton(const UiEvent&);
  // The exchange's state (370001), whose reply opens the exchange window.
  void OnExchangeButton(const UiEvent&);
  // The plain panel, opened as it is: it takes no set-up.
  void OpenPlainPanel(const UiEvent&);
  // The typed text becomes the flow's debug text; an empty one clears it
  // and closes the input.
  void OnDebugFieldBConfirm(const UiEvent&);
  // Class-wide: stores the debug input's flag and shows or hides it on the
  // HUD when there is one (the chat's debug commands call them).
  static void SetDebugFieldA(bool shown);
  static void SetDebugFieldB(bool shown);
  // The debug overlay: while a debug input is shown, a red label with its
  // value (the typed identity for A, the flow's debug text for B), A's above
  // B's.
  void OnGUI() override;
  static constexpr std::string_view kDebugStyleName = "debug";
  static constexpr std::string_view kDebugPrefixA = "identity: ";
  static constexpr std::string_view kDebugPrefixB = "debug: ";
  static constexpr int kDebugFontSize = 25;
  // After the tutorial the indicator beside the side toggle plays its open
  // or closed clip; before it the indicator stays hidden.
  void RefreshSideToggleIndicator();
  static constexpr std::string_view kSideIndicatorName = "SideToggleIndicator";
  static constexpr std::string_view kSideOpenClip = "side_open";
  static constexpr std::string_view kSideClosedClip = "side_closed";
  // The base's first clan building is reported once the given seconds of
  // game time have passed.
  void WaitThenCheckBuildingAchievement(float seconds);
  static constexpr float kBuildingAchievementDelay = 30.0f;
  // After the tutorial: the next gift of the chain counts down or shows it
  // is ready; the notice badge shows a ready gift, an unseen notice or a
  // buff notice.
  void RefreshTimedGift();
  engine::Ref<Button2D> baseMenuButton;
  engine::Ref<Button2D> exchangeButton;
  engine::Ref<Button2D> plainPanelButton;

  // ==== the work-slot purchase ====
  // At the work-slot table's last row a notice (text 152); otherwise the
  // next slot's premium price in a choice dialog (texts 1304 and 153) whose
  // confirmation buys it.
  void OnBuyWorkSlotButton(const UiEvent&);
  // After the premium check: the price spent, the server told (120005) and
  // the slot counted here at once; a failed check changes nothing (its own
  // box offers the shop).
  void BuyWorkSlot(const UiEvent&);
  static constexpr int32_t kWorkSlotsFullText = 152;
  static constexpr int32_t kBuyWorkSlotTitle = 1304;
  static constexpr int32_t kBuyWorkSlotText = 153;
  engine::Ref<Button2D> workSlotButton;

  // ==== the frame step's feature updaters ====
  // The mode-slot pair after the first battle (on any base) while the
  // model's clan switch is off; its badge shows finished work while a clan
  // war can be fought outside its battle phase.
  void RefreshModeSlotButton(bool battleFeatures);
  // After the first battle on the own base: the buff shop button with its
  // highlight, the buff panel, the running bonus's mark and the notice of
  // the six feature switches; otherwise the highlight, mark and panel go.
  void RefreshBuffGroup(bool openFeatures);
  // While the buff panel shows: the timed bonus's time left under its
  // caption (empty once it ran out) and the level badge.
  void RefreshBuffTimer();
  // The caption of a kind-1 bonus, and of every other kind.
  static constexpr int32_t kBuffTimerKind1Text = 3598;
  static constexpr int32_t kBuffTimerText = 3599;
  // The slow step's confirmation badge: beside a shown clan-war element
  // while the confirmation model's badge flag is set; hidden otherwise.
  void RefreshConfirmationBadge();
  static constexpr int32_t kBuffActiveState = 1;
  static constexpr int32_t kFeatureSwitchCount = 6;
  static constexpr std::string_view kSwitchNoticeText = "Bonus active";
  // The ready badge once the exchange's notice or finished job is there, or
  // its wait has run out with something to collect.
  void CheckExchangeReady();
  // The battle charges: their count, or while none is left the time to the
  // next one.
  void RefreshBattleCounter();
  // The newly unlocked commander's offer: at main building level 4 after
  // 4 s, otherwise at once.
  void PresentUnlockedCommander();
  void WaitThenShowCommander(float seconds);
  // The offer window on the pending commander's row; the pending id and the
  // intro's next step are cleared. No row: nothing.
  void ShowPendingCommander();
  // The new level on the reveal's labels and its panel for 5 s, with the
  // level label's clip and sound 107.
  void CreateLevelUpReveal();
  static constexpr int32_t kVisitorButtonLevel = 3;
  static constexpr int32_t kExchangeLevel = 5;
  static constexpr float kCommanderOfferDelay = 4.0f;
  static constexpr std::string_view kLevelUpClip = "level_up";
  static constexpr int32_t kLevelUpSound = 107;
  static constexpr float kLevelUpRevealSeconds = 5.0f;
  bool commanderOfferWaiting = false;
  engine::Ref<Element2D> modeSlotBadge;


 private:
  int64_t walletListener_ = 0;
  int64_t levelListener_ = 0;
  int64_t slotEntryListener_ = 0;
  void OnDestroy() override;
  // The models' notifications the HUD follows from its first showing to its
  // end (MainHudWindowModels.cpp).
  void ListenToModels();
  void LeaveModels();
  int64_t rankListener_ = 0;
  int64_t productionListener_ = 0;
  int64_t rewardInboxListener_ = 0;
  // The tutorial's steps on the HUD, given when the HUD registers, and its
  // progression rules applied to the HUD's buttons (MainHudWindowTutorial.cpp).
  static void GiveTutorialSteps();
  void ApplyTutorialProgress();
  int64_t workListListener_ = 0;
  int64_t clanWarListener_ = 0;
  int64_t closeUpListener_ = 0;
  int64_t baseListener_ = 0;
  // Refresh's steps, in its order.
  // Each tier badge three times over, all hidden.
  void ResetRankBadges();
  // The parts a refresh hides before it shows what the player's state asks.
  void HideUntilRefreshed();
  // Another player's base: its own parts hidden, the shown player's panel.
  void RefreshVisitView();
  // The own base: the panels, counters and badges, and their requests.
  void RefreshOwnBaseView();
};

}  // namespace game
