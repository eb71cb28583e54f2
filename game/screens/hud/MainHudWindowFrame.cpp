// The HUD's frame step and timers, its input lock, the feature buttons'
// handlers and the production offer.
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/models/TimedList.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiAccount.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiCommander.h"
#include "game/api/ServerApiLobby.h"
#include "game/api/ServerApiStore.h"
#include "game/api/ServerApiTimed.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/PlayerProfile.h"
#include "game/models/CampaignProgressModel.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarState.h"
#include "game/base/SoundPlayer.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/BuildConfig.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/NumberFormatter.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/BuffTypeRow.h"
#include "game/data/ResourceBundle.h"
#include "game/data/rows/CommanderRow.h"
#include "game/models/BattleStatsModel.h"
#include "game/data/rows/BuildingKind.h"
#include "game/flow/TutorialManager.h"
#include "game/models/BuffModel.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/models/ExchangeModel.h"
#include "game/models/InboxModel.h"
#include "game/models/ModeSlotModel.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/RankModel.h"
#include "game/models/SceneRefs.h"
#include "game/models/StateFlowMachine.h"
#include "game/models/UnitProductionModel.h"
#include "game/net/NetworkManager.h"
#include "game/net/messages/commanders/RosterDataRequest.h"
#include "game/platform/AccountSession.h"
#include "game/platform/AnalyticsListener.h"
#include "game/platform/ClientSettings.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/models/TimedGiftModel.h"
#include "game/screens/battle_list/PlayerRowsWindow.h"
#include "game/screens/battlehub/BattleHubWindow.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/models/BattleState.h"
#include "game/screens/store/HubScreen.h"
#include "game/screens/buffs/BuffDetailWindow.h"
#include "game/screens/buffs/BuffListWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/commanders/CommanderPortraitWindow.h"
#include "game/screens/training/UnitProductionWindow.h"
#include "game/screens/commanders/UnitDetailWindow.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "engine/media/AnimationClip.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// AttachHighlight registers the clip under this name and SetHighlight plays it by the same name,
// so both must go on using this one constant.
constexpr std::string_view kHighlightClip = "highlight";

// The looping highlight clip SetHighlight plays and stops on an element.
void AttachHighlight(Element2D* element) {
  // Accepts a null element, so a builder may pass on whatever Bind left in the reference.
  if (element == nullptr) return;
  engine::GameObject* object = element->gameObject();
  auto* animation = object->GetComponent<engine::Animation>();
  // An Animation already on the object is reused, so the highlight clip joins the clips it has
  // instead of going to a second component.
  if (animation == nullptr) animation = object->AddComponent<engine::Animation>();
  // Without this the loop could start as soon as the element appears; the highlight has to wait
  // for SetHighlight.
  animation->SetPlayAutomatically(false);
  const std::string name(kHighlightClip);
  animation->AddClip(engine::AnimationClip::Create(name, 1.0f, engine::WrapMode::Loop), name);
  // SetHighlight looks for this component and does nothing on an element that lacks it, so
  // attaching the clip alone would not be enough.
  object->AddComponent<TimescaleIndependentAnimation>();
}
constexpr std::string_view kSkipAllOwner = "#skip_all";
constexpr std::string_view kProductionScope = "production";
constexpr std::string_view kPlayerRowsScope = "player_rows";
constexpr std::string_view kCampaignScope = "campaign";
constexpr std::string_view kCatalogueEvent = "hud_catalogue";
constexpr std::string_view kCampaignEvent = "hud_campaign";
constexpr std::string_view kCommanderEvent = "hud_commanders";
constexpr std::string_view kTab5Event = "hud_effect_offers";
constexpr std::string_view kTab6Event = "hud_store";
// Indexed in step with the parts array in PayProductionCost: entry 0 goes with resource 1, entry 2
// with resource 3. Reordering one means reordering the other.
constexpr std::array<std::string_view, 3> kCostPaidEvents = {"production_cost_r1", "production_cost_r2",
                                                             "production_cost_r3"};
// The key under which PlayerProfile::GetValue gives the main building's level; Update and
// PresentUnlockedCommander both read the level through it.
constexpr int32_t kMainBuildingKind = 1;
// Used in two ways: Update opens the battle features from this level upwards, while
// PresentUnlockedCommander delays its offer at exactly this level.
constexpr int32_t kOpenFeatureLevel = 4;
constexpr int32_t kStoreTab = 6;
constexpr int32_t kEffectOfferTab = 5;

// A missing element counts as hidden, so callers need no null test of their own before asking.
bool Shown(const Element2D* element) { return element != nullptr && element->IsVisible(); }

// Sets the visibility through a reference that may be empty; an element this HUD was built without
// is skipped. The frame step leans on this for nearly all its optional parts.
template <class E>
void SetShown(const engine::Ref<E>& element, bool shown) {
  if (E* e = element.Get()) e->SetVisible(shown);
}

bool TutorialDone() { return TutorialManager::Instance().IsDone(); }

// Step 41 of a tutorial not yet done holds the campaign, shop and base-menu buttons.
bool AtBlockedStep() {
  return !TutorialDone() && TutorialManager::Instance().GetStep() == MainHudWindow::kBlockedTutorialStep;
}

// The client-wide lock, separate from the short button lock of LockButtons: that one disables the
// HUD's own buttons, while this one makes a handler return early even if its button took the
// touch.
bool InputLocked() { return ClientSettings::Instance().IsInputLocked(); }

// Opens the window before returning it, so a caller fills it in while it is already open. The
// result is null when the manager has no such window to give, and callers that go on to use it
// must test for that.
template <class W>
W* OpenWindow() {
  W* window = WindowManager::Instance().GetOrCreate<W>();
  if (window != nullptr) window->Open();
  return window;
}

// The same as OpenWindow, but the catalogue is opened on a given tab. Callers that want a panel
// inside the tab ask for it afterwards, on the returned screen.
HubScreen* OpenCatalogue(int32_t tab) {
  HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>();
  if (hub != nullptr) hub->Open(tab);
  return hub;
}

// What finishing all production costs, as a payment.
ResourceBundle SkipAllBundle() {
  // Built anew for each use, because the skip price falls as production runs on; a bundle kept
  // from earlier would carry an outdated price.
  ResourceBundle bundle{std::string(kSkipAllOwner)};
  bundle.SetPremium(UnitProductionModel::GetSkipAllCost());
  return bundle;
}

// Without white space at either end.
std::string Trimmed(const std::string& text) {
  // Trims by position: for two spaces, "ab" and one space, first is 2 and the last kept position
  // is 3, so 3 - 2 + 1 = 2 characters are copied.
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(kSpace);
  // Text of nothing but white space ends here. Past this test at least one character is kept, so
  // the search from the end cannot fail.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Leaves premium out on purpose of the question: RefreshProductionButtons treats a cost in premium
// alone as a separate case.
bool OwesResources(const ResourceBundle& cost) {
  return cost.GetResource1() > 0 || cost.GetResource2() > 0 || cost.GetResource3() > 0;
}

}  // namespace

// ---- elements and listeners ----

void MainHudWindow::BuildFrameElements(PrefabBuilder& b, MainHudWindow* w) {
  // The buttons and their companions built at the origin stand where
  // PlaceOnEdges puts them.
  b.Button("Catalogue", {0, 0}, {kBigButtonWidth, kBigButtonHeight}).Bind(w->catalogueButton);
  b.Button("Campaign", {0, 0}, {kBigButtonWidth, kBigButtonHeight}).Bind(w->campaignButton);
  b.Button("Shop", {0, 0}, {kBigButtonWidth, kBigButtonHeight}).Bind(w->shopButton);
  b.Button("Production", {0, 0}, {kBigButtonWidth, kBigButtonHeight}).Bind(w->productionButton);
  b.Button("Commanders", {0, 0}, {80, 60}).Bind(w->commanderButton);
  b.Button("PlayerRows", {0, 0}, {80, 60}).Bind(w->playerRowsButton);
  b.Button("ResetNotice", {0, 0}, {80, 60}).Bind(w->resetNoticeButton);
  b.Button("MetaEvent", {0, 0}, {80, 60}).Bind(w->metaEventButton);
  b.Button("EffectOffers", {0, 0}, {80, 60}).Bind(w->catalogueTab5Button);
  // Both production buttons start hidden and share the duty of one offer; Update picks which of
  // them shows, so nothing flashes up before the first frame step.
  b.Button("ProductionCost", {0, 0}, {80, 60}).Hidden().Bind(w->productionIdleButton);
  b.Button("ProductionTimer", {0, 0}, {80, 60}).Hidden().Bind(w->productionTimerButton);
  // The time label is built inside the timer button, so it moves and disappears with it. Its
  // position is therefore relative to the button, not to the HUD.
  b.Into(w->productionTimerButton.Get());
  b.Label("ProductionTime", {0, -20}, {80, 24}).Hidden().Bind(w->productionTimerLabel);
  b.Out();
  b.Label("RankPoints", {-300, 168}, {80, 24}).Bind(w->rankPointsLabel);
  b.Image("ClanWarBadge", {0, 0}, {20, 20}).Hidden().Bind(w->clanWarBadge);
  b.Image("InboxFrame", {0, 0}, {90, 70}).Hidden().Bind(w->inboxFrame);
  b.Image("InboxCount", {0, 0}, {20, 20}).Hidden().Bind(w->inboxCountBadge);
  b.Image("InboxHighlight", {0, 0}, {90, 70}).Hidden().Bind(w->inboxHighlight);
  b.Image("TutorialPointer", {0, 0}, {40, 40}).Hidden().Bind(w->tutorialPointer);
  b.Image("TutorialPointerAlt", {0, 0}, {40, 40}).Hidden().Bind(w->tutorialPointerAlt);
  BlankImage::Apply(b.Image("CommanderAnim", {0, 0}, {90, 70}).Bind(w->commanderAnimElement));
  // The slow step and OpenCommanderWindow call SetHighlight on this element; without the attached
  // clip those calls would have no effect.
  AttachHighlight(w->commanderAnimElement.Get());
  // The field and its buttons stay hidden until something else shows them; OnDebugFieldAConfirm
  // reads the text and hides the field again when it is empty.
  b.TextField("DebugField", {0, 260}, {300, 40}).Hidden().Bind(w->debugField);
  b.Button("DebugFieldA", {180, 260}, {60, 40}).Hidden().Bind(w->debugFieldAButton);
  b.Button("ItemList", {0, 0}, {80, 60}).Bind(w->itemListButton);
  b.Button("RewardInbox", {0, 0}, {80, 60}).Bind(w->rewardInboxButton);
  b.Button("CategoryTrack", {0, 0}, {80, 60}).Bind(w->categoryTrackButton);
  b.Button("LevelRewards", {0, 0}, {80, 60}).Bind(w->levelRewardButton);
  b.Button("Achievements", {0, 0}, {80, 60}).Bind(w->achievementButton);
  b.Image("IntroOverlay", {0, 0}, {960, 640}).Hidden().Bind(w->overlayPanel);
  b.Image("IntroHidden", {0, 0}, {960, 640}).Hidden().Bind(w->overlayHiddenElement);
  b.Image("IntroAnimated", {0, 0}, {960, 640}).Hidden().Bind(w->overlayAnimatedElement);
  // The rank button is the one button the lock reaches outside the list.
  w->extraLockedButton = dynamic_cast<InteractiveElement2D*>(w->rankButton.Get());
}

// ---- the frame step ----

void MainHudWindow::Update() {
  // Read once and handed to the purchase wait, the timers and the rank countdown, so all three
  // advance by the same time in a frame.
  const float delta = engine::Time::deltaTime();
  StepIntroAnimation();
  TutorialManager& tutorial = TutorialManager::Instance();
  const bool ownBase = !MainSceneController::visitView;
  const int32_t mainLevel = PlayerProfile::Instance().GetValue(kMainBuildingKind);
  // The features that open after the first battle, also on a visited base.
  const bool battleFeatures = tutorial.IsDone() && mainLevel >= kOpenFeatureLevel &&
                              BattleStatsModel::Instance().GetValue(BattleStatsModel::kBattlesKey) >= 1;
  // The stricter gate, for the production offer and the buff group. The mode slot takes
  // battleFeatures instead and so also shows on a visited base.
  const bool openFeatures = battleFeatures && ownBase;

  // The production offer.
  if (openFeatures && BaseView::Instance().CountBuiltOfKind(BuildingKind::Production) > 0) {
    // The timer button and the idle button exclude each other, and each branch sets both. Setting
    // just one could leave two buttons taking touches at the same spot.
    if (UnitProductionModel::GetRemainingProductionSeconds() > 0) {
      SetShown(productionTimerButton, true);
      SetShown(productionIdleButton, false);
      RefreshProductionTimer();
    } else {
      // Production has ended, so there is nothing left to skip. The popup is closed and the
      // reference dropped here, before the price update further down would reach it.
      if (MessageBoxPopup* offer = skipOfferPopup.Get()) {
        offer->Close();
        skipOfferPopup = nullptr;
      }
      SetShown(productionIdleButton, true);
      SetShown(productionTimerButton, false);
    }
  } else {
    SetShown(productionIdleButton, false);
    SetShown(productionTimerButton, false);
  }
  // The open offer follows the falling price.
  if (MessageBoxPopup* offer = skipOfferPopup.Get()) offer->ShowOptionValue(UnitProductionModel::GetSkipAllCost());

  // Costs nothing while the wallet is at rest: the flag is up during a count and down again once
  // the counters have reached their amounts.
  if (countersAnimating) StepCurrencyCounters();

  // Once shown, the visitor's button stays.
  if (Element2D* visitor = kind13Button.Get(); visitor != nullptr && !visitor->IsVisible()) {
    // The cheap visibility test comes first, so the base is searched for a visitor building just
    // while the button is still hidden.
    if (tutorial.IsDone() && !BaseView::Instance().GetBuildingsOfKind(BuildingKind::Visitor).empty() &&
        mainLevel >= kVisitorButtonLevel && ownBase) {
      visitor->SetVisible(true);
    }
  }
  RefreshCommanderBadge();
  RefreshModeSlotButton(battleFeatures);

  // Counts frames, not seconds. The old value is compared and then raised, so with a period of N
  // the branch runs once in N + 2 frames: the values 0 to N pass by, and N + 1 triggers it.
  if (requestTickCounter++ > kRequestTickPeriod) {
    requestTickCounter = 0;
    ServerApi::RequestBuffState(0, 0);
    ServerApi::RequestInboxCounts();
  }

  // The inbox button.
  if (ownBase && tutorial.IsDone()) {
    SetShown(inboxButton, true);
    if (!Shown(inboxFrame.Get())) SetShown(inboxFrame, true);
    const InboxModel& inbox = InboxModel::Instance();
    if (inbox.NewCount >= 1) {
      SetShown(inboxCountBadge, true);
    } else {
      SetShown(inboxCountBadge, false);
      // The highlight goes once neither count has anything to show. With NewCount at 0 and
      // SecondCount at 1 the count badge is hidden but the highlight is left as it is. This step
      // does not switch the highlight on.
      if (inbox.SecondCount < 1) SetShown(inboxHighlight, false);
    }
  } else {
    SetShown(inboxFrame, false);
  }

  // Runs before RefreshBuffGroup, which may show the panel for the first time. A newly shown panel
  // therefore gets its timer text one frame later.
  if (Shown(buffPanel.Get())) RefreshBuffTimer();
  RefreshBuffGroup(openFeatures);

  // Cleared on each frame and set again below when there is a reason. CheckExchangeReady relies on
  // this: it can turn the badge on but has no branch to turn it off.
  SetShown(exchangeReadyBadge, false);
  // The level and the player's own base decide; unlike the other features, the exchange does not
  // wait for the tutorial to be done.
  if (mainLevel >= kExchangeLevel && ownBase) {
    if (!Shown(exchangeButton.Get())) SetShown(exchangeButton, true);
    CheckExchangeReady();
  } else {
    SetShown(exchangeButton, false);
  }

  TimedGiftModel::Instance().Poll();

  // The same counting as the request tick above: with a period of 20 the slow work runs on one
  // frame in 22. On a visited base the counter still starts over, but the work inside is left out.
  if (slowTickCounter++ > kSlowTickPeriod) {
    slowTickCounter = 0;
    if (ownBase) {
      RefreshEndTimeTimer(false);
      RefreshTimedGift();
      RefreshConfirmationBadge();
      // The bubble's highlight, asked for by the tutorial.
      if (tutorial.resumeEnded) SetHighlight(tutorialBubble, true);
      RefreshTutorialPointers();
      RefreshBattleCounter();
      // Asked again on each slow step while the flag is up. OpenCommanderWindow ends it by
      // lowering the flag and stopping the clip.
      if (ProgressRecordManager::Instance().AnimationFlag()) SetHighlight(commanderAnimElement, true);
      // With another window on top nothing is lost: lastAddedId stays set, and a later slow step
      // makes the offer once the HUD is in front again.
      if (ProgressRecordManager::Instance().lastAddedId > 0 && IsHudOnTop()) PresentUnlockedCommander();
      if (levelUpRevealPending && IsHudOnTop()) {
        CreateLevelUpReveal();
        // Lowered only after the reveal was made, so a reveal held back by a covering window stays
        // pending, and one that was shown is not repeated.
        levelUpRevealPending = false;
      }
      RefreshTimedRewardButton();
      RefreshTimedRewardPanel();
      RefreshStoreBonusButton();
      RefreshStoreBonusPanel();
      if (!MainSceneController::linkOfferAnswered && !Shown(linkRewardPanel.Get()) && !renamePaid) {
        RefreshLinkOfferButton();
      }
    }
  }

  // The battle hub waited for the campaign's progress.
  if (campaignWindowPending && CampaignProgressModel::Instance().isLoaded) {
    // The second half of OpenCampaignWhenReady's waiting path. The flag goes down first so that
    // the hub opens once, and the wait indicator put up there is taken down here.
    campaignWindowPending = false;
    PopupManager::Instance().HideWaitIndicator();
    OpenWindow<BattleHubWindow>();
  }

  StepPurchaseWait(delta);
  // Comes after the slow step, so a timer started there already loses this frame's time. Timers
  // are advanced nowhere else.
  StepTimers(delta);
  StepRankCountdown(delta);
  RefreshBoostTimer();
  StepAnnouncementTicker();
  RefreshRankPoints();
  RefreshClanWarBadge();
}

void MainHudWindow::SetHighlight(Element2D* element, bool play) {
  if (element == nullptr) return;
  auto* animation = element->gameObject()->GetComponent<TimescaleIndependentAnimation>();
  // An element that never went through AttachHighlight, or has no such component from elsewhere,
  // is passed over silently.
  if (animation == nullptr) return;
  if (play) {
    animation->Play(std::string(kHighlightClip));
  } else {
    animation->Stop();
  }
}

// Takes the gate without the own-base condition, so the slot button also shows while visiting. The
// clan switch overrides the gate and hides it.
void MainHudWindow::RefreshModeSlotButton(bool battleFeatures) {
  const ModeSlotModel& slots = ModeSlotModel::Instance();
  if (!battleFeatures || slots.clanSwitch) {
    SetShown(modeSlotButton, false);
    return;
  }
  SetShown(modeSlotButton, true);
  SetShown(modeSlotButtonB, true);
  // The finished-work notice shows only while a war can be fought outside
  // its battle phase.
  SetShown(modeSlotBadge, slots.workFinishedBadge);
  // Overrides the badge set just above: finished work is announced only with the clan feature
  // active and the war outside its battle phase.
  if (!ClanModel::IsClanFeatureActive() || ClanWarState::Instance().IsBattlePhase()) {
    SetShown(modeSlotBadge, false);
  }
}

void MainHudWindow::RefreshBuffGroup(bool openFeatures) {
  Element2D* shop = buffShopButton.Get();
  Element2D* shopHighlight = shop != nullptr ? shop->GetChildComponent<Element2D>(kBuffIconName) : nullptr;
  if (!openFeatures) {
    // With the features closed only the highlight inside the shop button is hidden; the button and
    // its picture stay where they are.
    if (shopHighlight != nullptr) shopHighlight->SetVisible(false);
    SetShown(buffActiveMark, false);
    SetShown(buffPanel, false);
    return;
  }
  if (shop != nullptr && !shop->IsVisible()) {
    shop->SetVisible(true);
    if (shopHighlight != nullptr) shopHighlight->SetVisible(true);
  }
  if (!Shown(buffPanel.Get())) SetShown(buffPanel, true);
  if (Element2D* mark = buffActiveMark.Get()) {
    // The state is compared with one particular value rather than with zero, so another non-zero
    // state does not light the mark.
    const bool active = BuffModel::Instance().timedBonusActive == kBuffActiveState;
    if (mark->IsVisible() != active) mark->SetVisible(active);
    engine::Transform* parent = mark->transform()->parent();
    // The mark cannot be seen inside a hidden holder, so the holder is shown on each frame the
    // group is open. The mark must therefore have a small holder of its own: were its parent the
    // HUD itself, this call would wake the HUD's hidden elements, and they would take touches.
    if (Element2D* holder = parent != nullptr ? parent->gameObject()->GetComponent<Element2D>() : nullptr) {
      holder->SetVisible(true);
    }
  }
  if (Label2D* notice = switchNoticeLabel.Get()) {
    bool anyOn = false;
    // Switches are numbered from 1, and the last number is included. One that is on is enough for
    // the notice.
    for (int32_t number = 1; number <= kFeatureSwitchCount; ++number) anyOn = anyOn || PlayerData::GetFeatureSwitch(number);
    notice->SetVisible(anyOn);
    if (anyOn) notice->SetText(std::string(kSwitchNoticeText));
  }
}

void MainHudWindow::RefreshBuffTimer() {
  const BuffModel& buff = BuffModel::Instance();
  if (Label2D* timer = buffTimerLabel.Get()) {
    // A bonus of kind 1 has its own caption; the other kinds, and a bonus whose row is not found,
    // use the common one.
    const int32_t caption = buff.TimedBonusKind() == 1 ? kBuffTimerKind1Text : kBuffTimerText;
    // Duration minus the time since the stamp, both on the real-time clock: 90 s stamped at 100
    // leave 60 at 130. The stamp must come from that same clock.
    const float left = static_cast<float>(buff.timedBonusSeconds) -
                       (engine::Time::realtimeSinceStartup() - buff.timedBonusStamp);
    // A bonus of 90 s received 91 s ago gives -1, which is raised to 0; zero then gives an empty
    // text rather than a caption with no time in it.
    const int32_t seconds = std::max(0, engine::SaturateToInt32(left));
    timer->SetText(seconds == 0 ? std::string()
                                : SafeFormat::Format(LocalizedStringTable::Instance().GetText(caption), DurationFormatter::Format(seconds)));
  }
  // The level badge marks a bonus above level 1 while no badge count is up.
  bool levelShown = false;
  if (buff.pendingCount < 1) {
    const auto row = GameDataRegistry::Instance().GetBuffTypeRow(buff.timedBonusRowId);
    // A bonus without a row gets no badge, and neither does level 1; level 2 is the first to show
    // it.
    levelShown = row != nullptr && row->levelValue > 1;
  }
  SetShown(buffLevelBadge, levelShown);
}

void MainHudWindow::RefreshConfirmationBadge() {
  Element2D* badge = confirmationBadge.Get();
  if (badge == nullptr) return;
  // The badge marks a draw or entry action still on its way to the server:
  // the confirmation model's pending flag.
  const bool flagSet = ConfirmationRequestModel::Instance().Pending;
  // Taking the badge away depends on the flag alone, while showing it also needs the war element
  // on screen. A badge already up stays up as long as the request is pending.
  if (!flagSet) {
    badge->SetVisible(false);
  } else if (Shown(clanWarElement.Get()) && !badge->IsVisible()) {
    badge->SetVisible(true);
  }
}

void MainHudWindow::CheckExchangeReady() {
  const ExchangeModel& exchange = ExchangeModel::Instance();
  bool ready = exchange.NoticeFlag || exchange.JobFinished;
  if (!ready) {
    const float left = static_cast<float>(exchange.JobSeconds) -
                       (engine::Time::realtimeSinceStartup() - exchange.JobStartTime);
    // Covers a job whose time ran out here before it was marked finished: 3600 s started 3600 s
    // ago leave 0, which is ready. The JobValue test keeps an exchange with no job, whose
    // remaining time is also zero or less, from counting as ready.
    ready = engine::SaturateToInt32(left) <= 0 && exchange.JobValue > 0;
  }
  // Only turns the badge on; Update has hidden it just before this call.
  if (ready) SetExchangeBadge(true);
}

void MainHudWindow::RefreshBattleCounter() {
  BattleState& state = BattleState::Instance();
  // Read once, before the time is asked for, so both labels follow the same number and exactly one
  // of them shows.
  const int32_t charges = state.GetChargeCount();
  if (Label2D* counter = battleCounterLabel.Get()) {
    SetShown(battleCounterLabel, charges != 0);
    counter->SetText(std::to_string(charges));
  }
  if (Label2D* timer = battleTimerLabel.Get()) {
    SetShown(battleTimerLabel, charges == 0);
    // Asking for the time can itself credit a charge that has come due. The labels of this step
    // were chosen from the earlier count, so that charge appears on the next slow step.
    timer->SetText(DurationFormatter::FormatClock(state.GetSecondsToNextCharge()));
  }
}

void MainHudWindow::PresentUnlockedCommander() {
  // At exactly the level where the battle features open the offer waits a few seconds; at other
  // levels it comes at once.
  if (PlayerProfile::Instance().GetValue(kMainBuildingKind) == kOpenFeatureLevel) {
    WaitThenShowCommander(kCommanderOfferDelay);
  } else {
    ShowPendingCommander();
  }
}

void MainHudWindow::WaitThenShowCommander(float seconds) {
  // The slow step asks again while the offer waits: one wait is enough.
  if (commanderOfferWaiting) return;
  // Marks the wait because lastAddedId stays set meanwhile, and each slow step calls in here
  // again. Without the flag those calls would pile up timers.
  commanderOfferWaiting = true;
  StartTimer(seconds, [this] {
    // Lowered before the offer, so that an id left pending can start a new wait. The id is read
    // when the timer ends, not when it starts.
    commanderOfferWaiting = false;
    ShowPendingCommander();
  });
}

void MainHudWindow::ShowPendingCommander() {
  ProgressRecordManager& roster = ProgressRecordManager::Instance();
  const std::shared_ptr<const CommanderRow> row = GameDataRegistry::Instance().GetCommanderRow(roster.lastAddedId);
  // Leaves before lastAddedId is cleared: a commander without a row stays pending and is looked up
  // again on later slow steps.
  if (!row) return;
  if (auto* portrait = WindowManager::Instance().GetOrCreate<CommanderPortraitWindow>()) {
    portrait->OpenWithCommanderRow(*row);
  }
  // Zero means nothing is pending; this is what stops the slow step from making the same offer
  // again.
  roster.lastAddedId = 0;
  overlayStepPending = false;
}

void MainHudWindow::CreateLevelUpReveal() {
  const std::string level = std::to_string(PlayerData::GetLevel());
  for (const engine::Ref<Label2D>& label : levelUpValueLabels) {
    if (Label2D* l = label.Get()) l->SetText(level);
  }
  SetShown(levelUpPanel, true);
  Label2D* levelLabel = playerLevelLabel.Get();
  auto* animation =
      levelLabel != nullptr ? levelLabel->gameObject()->GetComponent<TimescaleIndependentAnimation>() : nullptr;
  if (animation == nullptr) return;  // the panel stays
  animation->Play(std::string(kLevelUpClip));
  SoundPlayer* sound = SceneRefs::soundPlayer.Get();
  if (sound == nullptr) return;
  sound->Play(kLevelUpSound);
  // StepTimers still runs in the frame that starts this, so that frame counts too. With frames of
  // 0.25 s the panel survives 18 more and goes on the 19th: 20 x 0.25 = 5 s.
  StartTimer(kLevelUpRevealSeconds, [this] { SetShown(levelUpPanel, false); });
}

void MainHudWindow::RefreshRankPoints() {
  if (Label2D* label = rankPointsLabel.Get()) label->SetText(NumberFormatter::Grouped(RankModel::Instance().Points));
}

void MainHudWindow::RefreshClanWarBadge() {
  Element2D* badge = clanWarBadge.Get();
  if (badge == nullptr) return;
  // Without a timing the badge is hidden, the same as when phase 2 has no seconds left.
  const ClanWarTiming* timing = ClanWarState::Instance().GetTiming();
  const bool shown = timing != nullptr && timing->phase2Seconds > 0;
  if (badge->IsVisible() != shown) badge->SetVisible(shown);
}

void MainHudWindow::OpenCampaignWhenReady() {
  CampaignProgressModel& campaign = CampaignProgressModel::Instance();
  // Two ways to the hub: with the progress loaded it opens at once; otherwise the flag is raised,
  // the request sent, and Update opens the hub when isLoaded turns true.
  if (!campaign.isLoaded) {
    campaignWindowPending = true;
    ServerApi::RequestCampaignProgress();
    PopupManager::Instance().ShowWaitIndicator();
    return;
  }
  // Has to come before the window opens, so that the hub starts from the model's up-to-date open
  // stage.
  campaign.FindNextOpenStage();
  BattleHubWindow* hub = OpenWindow<BattleHubWindow>();
  // Back from a lobby battle the hub's tiles wait a moment.
  if (hub != nullptr && FeatureLobbyModel::Instance().battleEnded) hub->LockTilesBriefly();
  if (campaign.flag) campaign.flag = false;
}

// ---- timers and the input lock ----

void MainHudWindow::StartTimer(float seconds, std::function<void()> action) {
  // Timers advance only in Update, so they stand still while the HUD is hidden and go on
  // afterwards. Being held by the HUD itself, they end with it, which is why actions may capture
  // this.
  timers.push_back({seconds, std::move(action)});
}

void MainHudWindow::StartDelayedRefresh() {
  StartTimer(kDelayedRefreshSeconds, [] {
    // The buildings are looked up when the timer ends, so ones added or gone in the meantime are
    // handled, and only those moving at that moment are refreshed.
    for (const auto& building : BaseView::Instance().GetBuildings()) {
      if (building && building->GetState() == Building::kStateMoving) building->RefreshIndicators();
    }
  });
}

void MainHudWindow::StepTimers(float deltaSeconds) {
  bool unlock = false;
  for (float& remaining : lockTimers) {
    remaining -= deltaSeconds;
    // One expired entry is enough for a release, and several expiring in the same frame still
    // release once.
    if (remaining <= 0.0f) unlock = true;
  }
  std::erase_if(lockTimers, [](float remaining) { return remaining <= 0.0f; });
  if (unlock) ReleaseButtonLock();
  // An action may start a timer: walk by index against the live size and
  // take each due action out before it runs.
  for (size_t i = 0; i < timers.size();) {
    // The size is read again on each round, so a timer started by an action is reached in this
    // same walk. With a frame of 0.1 s, a new timer of 0.5 s leaves it with 0.4 s.
    timers[i].remaining -= deltaSeconds;
    if (timers[i].remaining > 0.0f) {
      ++i;
      continue;
    }
    std::function<void()> action = std::move(timers[i].action);
    // The next timer slides into slot i, so i is not raised here; raising it would skip that timer
    // for the frame.
    timers.erase(timers.begin() + static_cast<std::ptrdiff_t>(i));
    // Calling an empty std::function throws, so a timer without an action simply runs out.
    if (action) action();
  }
}

void MainHudWindow::LockButtons(float delay) {
  // Lowered together with the buttons, for code that asks about the HUD rather than one button.
  // ReleaseButtonLock raises it after they are enabled again.
  hudInputReady = false;
  for (const engine::Ref<InteractiveElement2D>& button : buttonList) {
    if (InteractiveElement2D* b = button.Get()) b->Disable();
  }
  if (InteractiveElement2D* extra = extraLockedButton.Get()) extra->Disable();
  UnlockButtonsLater(delay);
}

// The delay comes on top of the basic lock time, so handlers passing 0 still lock for
// kLockSeconds.
void MainHudWindow::UnlockButtonsLater(float delay) { lockTimers.push_back(delay + kLockSeconds); }

// The mirror of LockButtons: it must cover the same list and the same extra button, or a button
// would stay disabled after the lock.
void MainHudWindow::ReleaseButtonLock() {
  for (const engine::Ref<InteractiveElement2D>& button : buttonList) {
    if (InteractiveElement2D* b = button.Get()) b->Enable();
  }
  if (InteractiveElement2D* extra = extraLockedButton.Get()) extra->Enable();
  hudInputReady = true;
}

void MainHudWindow::OnDisable() {
  // A hidden HUD steps no frame: its lock ends here, or nothing would end it.
  if (!lockTimers.empty()) {
    lockTimers.clear();
    // The entries are dropped first, so none of them is left to release the buttons a second time
    // once the HUD is back.
    ReleaseButtonLock();
  }
  Screen2DHandler::OnDisable();
}

void MainHudWindow::HoldFlowBriefly() {
  StateFlowMachine::Instance().ContentCooldown = true;
  ReleaseFlowHoldLater();
}

void MainHudWindow::ReleaseFlowHoldLater() {
  // The hold is lifted by a HUD timer, so its length is counted in frames the HUD steps, not in
  // time spent hidden.
  StartTimer(kFlowHoldSeconds, [] { StateFlowMachine::Instance().ContentCooldown = false; });
}

// ---- feature handlers ----

void MainHudWindow::OnCatalogueButton(const UiEvent&) {
  // Tested before the button lock, so a refused touch changes nothing and starts no lock.
  if (InputLocked()) return;
  ClientSettings::Instance().SetCatalogueTab(0);
  LockButtons(0.0f);
  if (TutorialDone()) {
    // The store entries' reply opens the catalogue.
    TimedList::Instance().catalogueOpenPending = true;
    // The pending flag is raised before the requests go out, so a reply finds it set however soon
    // it arrives.
    ServerApi::RequestEntryBoardOnce(false);
    ServerApi::RequestStoreEntries(false);
  } else {
    // During the tutorial the catalogue opens straight away, without waiting for the server.
    OpenWindow<HubScreen>();
  }
  if (Shown(tutorialPointer.Get())) tutorialPointer->SetVisible(false);
  RefreshCatalogueBadge(false);
  AnalyticsBridge::TrackEventName(kCatalogueEvent);
}

void MainHudWindow::OnShopButton(const UiEvent&) {
  CloseSideMenu();
  // Comes after the side menu is closed: at the blocked step the touch still closes the menu but
  // opens no shop.
  if (AtBlockedStep()) return;
  SetShown(resourceInfoPanel, false);
  OpenCatalogue(kStoreTab);
}

void MainHudWindow::OnCampaignButton(const UiEvent&) {
  // Tested before LockButtons, so a touch at the blocked step leaves the other buttons usable.
  if (AtBlockedStep()) return;
  LockButtons(0.0f);
  SceneRefs::DisableCameraComponent(SceneRefs::mainCamera.Get());
  if (Shown(tutorialPointerAlt.Get())) tutorialPointerAlt->SetVisible(false);
  // The battle hub asks for the event run afresh on every opening from here.
  BattleState::Instance().timedRun.reset();
  OpenCampaignWhenReady();
  AnalyticsBridge::TrackEventName(kCampaignEvent);
  AnalyticsListener::RecordMilestone(kCampaignScope);
}

void MainHudWindow::OnStartButton(const UiEvent&) {
  // Shares OpenCampaignWhenReady with the campaign button, but leaves the camera, the pointer and
  // the timed run as they are.
  if (AtBlockedStep()) return;
  LockButtons(0.0f);
  OpenCampaignWhenReady();
}

void MainHudWindow::OnProductionButton(const UiEvent&) {
  if (MapSelectionController* selection = SceneRefs::selection.Get()) selection->Select(nullptr);
  LockButtons(0.0f);
  const std::vector<Building*> buildings = BaseView::Instance().GetDisplayOrder();
  // ShowBuilding gets the list with a start index of 0, which needs at least one entry; with an
  // empty list no window opens, though the milestone is still recorded.
  if (!buildings.empty()) {
    if (UnitProductionWindow* window = OpenWindow<UnitProductionWindow>()) window->ShowBuilding(buildings, 0);
  }
  AnalyticsListener::RecordMilestone(kProductionScope);
}

void MainHudWindow::OnCommanderButton(const UiEvent&) {
  LockButtons(0.0f);
  RequestRoster();
}

void MainHudWindow::RequestRoster() {
  PopupManager::Instance().ShowWaitIndicator();
  // The reply may come after the HUD is gone. The reference then reads as null, where a captured
  // this would dangle.
  engine::Ref<MainHudWindow> self(this);
  auto request = std::make_shared<RosterDataRequest>(
      std::make_shared<const ServerRequestCallback>([self](ServerRequest& reply) {
        if (MainHudWindow* hud = self.Get()) {
          hud->OnRosterReply(reply);
        } else {
          // With no HUD left to handle the reply, the wait indicator still has to go, or it would
          // stay over the next screen.
          PopupManager::Instance().HideWaitIndicator();
        }
      }));
  NetworkManager::Instance().Enqueue(request, true);
}

void MainHudWindow::OnRosterReply(ServerRequest& reply) {
  // Taken down before the type test, so a reply that is not a roster also ends the wait; it then
  // leaves the records alone and opens nothing.
  PopupManager::Instance().HideWaitIndicator();
  auto* roster = dynamic_cast<RosterDataRequest*>(&reply);
  if (roster == nullptr) return;
  // The records are built before the window opens, so it shows the roster that has just arrived.
  ProgressRecordManager::Instance().BuildRecords(roster->records);
  OpenCommanderWindow();
}

void MainHudWindow::OpenCommanderWindow() {
  if (InputLocked()) return;
  OpenWindow<UnitDetailWindow>();
  // Lowers the flag behind AnimationFlag. Stopping the clip alone would not last, since the next
  // slow step would play it again.
  ProgressRecordManager::Instance().unlockHappened = false;
  SetHighlight(commanderAnimElement, false);
  AnalyticsBridge::TrackEventName(kCommanderEvent);
  AnalyticsListener::RecordMilestone(kCommanderEvent);
}

void MainHudWindow::OnBuffButton(const UiEvent&) {
  LockButtons(0.0f);
  OpenWindow<BuffDetailWindow>();
}

void MainHudWindow::OnBuffListButton(const UiEvent&) {
  LockButtons(0.0f);
  OpenWindow<BuffListWindow>();
}

void MainHudWindow::OnPlayerRowsButton(const UiEvent&) {
  LockButtons(0.0f);
  OpenWindow<PlayerRowsWindow>();
  AnalyticsListener::RecordMilestone(kPlayerRowsScope);
}

void MainHudWindow::OnInboxButton(const UiEvent&) {
  LockButtons(0.0f);
  ServerApi::RequestInbox();
}

void MainHudWindow::OnResetNoticeButton(const UiEvent&) {
  LockButtons(0.0f);
  ServerApi::RequestResetNotice();
}

void MainHudWindow::OnMetaEventButton(const UiEvent&) {
  LockButtons(0.0f);
  ServerApi::RequestMetaEvent();
}

void MainHudWindow::OpenSpecialPurchase() {
  // The panel belongs to the store tab, so the hub is opened there first and asked for the panel
  // afterwards.
  if (HubScreen* hub = OpenCatalogue(kStoreTab)) hub->ShowSpecialPurchasePanel();
}

void MainHudWindow::OpenTimedListOffer() {
  if (HubScreen* hub = OpenCatalogue(kStoreTab)) hub->ShowTimedListPanel();
}

void MainHudWindow::OnCatalogueTab5Button(const UiEvent&) {
  LockButtons(0.0f);
  CloseSideMenu();
  OpenCatalogue(kEffectOfferTab);
  AnalyticsBridge::TrackEventName(kTab5Event);
}

void MainHudWindow::OnCatalogueTab6Button(const UiEvent&) {
  CloseSideMenu();
  LockButtons(0.0f);
  OpenCatalogue(kStoreTab);
  AnalyticsBridge::TrackEventName(kTab6Event);
}

void MainHudWindow::OnDebugFieldAConfirm(const UiEvent&) {
  // A development aid: a release build never takes a typed identity.
  if (!BuildConfig::DevelopmentAids) return;
  const std::string text = debugField ? Trimmed(debugField->GetText()) : std::string();
  // A missing field and one holding only white space both count as empty: the touch then closes
  // the field instead of applying an identity.
  if (text.empty()) {
    SetShown(debugField, false);
    SetShown(debugFieldAButton, false);
    return;
  }
  AccountSession::Instance().ApplyTypedIdentity(text);
}

// ---- production cost and the finish-all offer ----

void MainHudWindow::RefreshProductionButtons() {
  // Both are hidden first, so at most one comes out shown. Update sets the two again on its next
  // frame from the running production, so the choice made here lasts until then.
  SetShown(productionIdleButton, false);
  SetShown(productionTimerButton, false);
  const ResourceBundle& cost = UnitProductionModel::Instance().retrainCost;
  // A debt in ordinary resources comes first; premium is looked at only when none of the three is
  // owed.
  if (OwesResources(cost)) {
    SetShown(productionIdleButton, true);
    return;
  }
  if (cost.GetPremium() > 0 && UnitProductionModel::GetSkipAllCost() > 0) {
    SetShown(productionTimerButton, true);
    RefreshProductionTimer();
  }
}

void MainHudWindow::ShowProductionTimer() {
  SetShown(productionIdleButton, false);
  SetShown(productionTimerButton, true);
  // Must follow the showing of the button, because RefreshProductionTimer hides the time while the
  // button is hidden.
  RefreshProductionTimer();
}

void MainHudWindow::RefreshProductionTimer() {
  Label2D* label = productionTimerLabel.Get();
  if (label == nullptr) return;
  const bool running = Shown(productionTimerButton.Get()) && UnitProductionModel::GetRemainingProductionSeconds() > 0;
  label->SetVisible(running);
  if (running) label->SetText(DurationFormatter::FormatClock(UnitProductionModel::GetLongestProductionSeconds()));
}

void MainHudWindow::OnProductionTimerButton(const UiEvent&) {
  LockButtons(0.0f);
  const LocalizedStringTable& texts = LocalizedStringTable::Instance();
  // The popup is kept so that Update can lower its price each frame and close it when production
  // ends. Both answers drop the reference: paying once the payment went through, declining at
  // once.
  skipOfferPopup = PopupManager::Instance().CreateMessageBoxWithOption(
      UnitProductionModel::GetSkipAllCost(), texts.GetText(kSkipOfferTitleId), texts.GetText(kSkipOfferTextId),
      UiEventHandler([this](const UiEvent&) { PaySkipAllProduction(); }),
      UiEventHandler([this](const UiEvent&) { ForgetSkipOffer(); }));
}

void MainHudWindow::OnProductionIdleButton(const UiEvent&) {
  LockButtons(0.0f);
  PayProductionCost();
}

void MainHudWindow::PaySkipAllProduction() {
  // Priced at the moment of paying, not from the figure the popup opened with.
  const ResourceBundle price = SkipAllBundle();
  MainSceneController* scene = SceneRefs::sceneController.Get();
  // When the payment does not go through now, nothing is finished and the method leaves. The
  // callback handed over starts the polling, which comes back here once the wallet covers the
  // price.
  if (scene == nullptr || !scene->RequestPayment(&price, this, [this] { WaitAndPaySkipAll(); })) return;
  UnitProductionModel::Instance().FinishAllProduction();
  SetShown(productionIdleButton, false);
  SetShown(productionTimerButton, false);
  // The offer has been answered, so Update must stop passing prices to it.
  skipOfferPopup = nullptr;
}

void MainHudWindow::PayProductionCost() {
  UnitProductionModel& model = UnitProductionModel::Instance();
  // A copy, so the amounts reported below are the ones that were charged, whatever happens to the
  // model's cost during the payment.
  const ResourceBundle cost = model.retrainCost;
  MainSceneController* scene = SceneRefs::sceneController.Get();
  if (scene == nullptr || !scene->RequestPaymentAllResources(&cost, this, [this] { WaitAndPayProductionCost(); })) {
    return;
  }
  const std::array<int32_t, 3> parts = {cost.GetResource1(), cost.GetResource2(), cost.GetResource3()};
  for (size_t i = 0; i < parts.size(); ++i) {
    // One event for each resource really paid: a cost of 500, 0 and 20 sends the first and the
    // third, with 500 and 20.
    if (parts[i] > 0) AnalyticsBridge::TrackEvent(kCostPaidEvents[i], kProductionScope, AnalyticsBridge::kCategoryNumber, parts[i], {});
  }
  SetShown(productionIdleButton, false);
  model.RevalidateOrders();
  DelayedProductionCostRequest();
}

void MainHudWindow::DelayedProductionCostRequest() {
  // The server hears of the paid cost a little later, once the wallet has
  // settled on the client.
  StartTimer(kCostRequestDelay, [] { ServerApi::RequestProductionState(); });
}

void MainHudWindow::WaitAndPaySkipAll() { PollSkipAllCost(kPaymentPollSeconds); }

void MainHudWindow::PollSkipAllCost(float seconds) {
  // The first look at the wallet comes after a full interval, and each miss starts one new timer,
  // so a single chain is running per wait.
  StartTimer(seconds, [this] {
    // The price is taken again on each round, so the wait can end without new income: a wallet of
    // 30 covers a price that has fallen from 40 to 25.
    const ResourceBundle price = SkipAllBundle();
    if (MainSceneController::CanAfford(&price)) {
      PaySkipAllProduction();
    } else {
      PollSkipAllCost(kPaymentPollSeconds);
    }
  });
}

void MainHudWindow::WaitAndPayProductionCost() { PollProductionCost(kPaymentPollSeconds); }

void MainHudWindow::PollProductionCost(float seconds) {
  StartTimer(seconds, [this] {
    // Compares with the model's present cost on each round rather than the cost at the time of the
    // touch; PayProductionCost then reads it once more.
    if (MainSceneController::CanAfford(&UnitProductionModel::Instance().retrainCost)) {
      PayProductionCost();
    } else {
      PollProductionCost(kPaymentPollSeconds);
    }
  });
}

// Lets go of the popup without closing it; from then on Update neither reprices nor closes it.
void MainHudWindow::ForgetSkipOffer() { skipOfferPopup = nullptr; }

}  // namespace game
