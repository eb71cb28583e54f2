// The HUD's full refresh and the fillers it runs: the player panel and rank
// display, the badges and notices, and the clan-war area.
#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Coroutine.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiAccount.h"
#include "game/api/ServerApiBoard.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiCommander.h"
#include "game/api/ServerApiLobby.h"
#include "game/api/ServerApiStore.h"
#include "game/base/BaseView.h"
#include "game/base/BattleSetup.h"
#include "game/models/BattleState.h"
#include "game/models/ClanModel.h"
#include "game/models/ClanWarState.h"
#include "game/models/CampaignProgressModel.h"
#include "game/base/PlayerProfile.h"
#include "game/models/TimedList.h"
#include "game/core/BuildConfig.h"
#include "game/core/EnumCode.h"
#include "game/models/TimedRewardModel.h"
#include "game/models/TimedRewardState.h"
#include "game/data/ResourceBundle.h"
#include "engine/runtime/Time.h"
#include "game/data/rows/BuildingTypeRow.h"
#include "game/base/SoundPlayer.h"
#include "game/base/SquadPresets.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DeviceUtil.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/BuildingKind.h"
#include "game/data/rows/PlayerLevelRow.h"
#include "game/models/BattleStatsModel.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/RewardInboxModel.h"
#include "game/flow/TutorialManager.h"
#include "game/models/CurrentEntryManager.h"
#include "game/data/rows/TimedGiftRow.h"
#include "game/core/GameClock.h"
#include "game/models/NoticeModel.h"
#include "game/models/BuffModel.h"
#include "game/models/FriendListService.h"
#include "game/models/KeyedListRegistry.h"
#include "game/models/ModeSlotModel.h"
#include "game/models/RankModel.h"
#include "game/models/SceneRefs.h"
#include "game/models/UnitSlotTable.h"
#include "game/models/ChatModel.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/net/ServerCallParams.h"
#include "game/platform/AccountSession.h"
#include "game/platform/AchievementService.h"
#include "game/platform/ClientSettings.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/models/SlotEntryModel.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/Mask2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/TextContrast.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowBackdrop.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"

namespace game {
namespace {

// Builds the HUD's refreshed elements and brings them up to date each time the HUD opens. Open
// runs Refresh, which first puts the elements into a starting state, mostly hidden, then fills
// either the visited player's view or the player's own, and sends the server requests. The fillers
// read shared models such as PlayerData, RankModel and ClanWarState, and can be called again later
// on their own. Order matters: the rank badge lists are rebuilt before a filler looks a rank up in
// them, and the starting state comes before the view that shows things again. The rank countdown
// is the part that runs on over time, moved on by StepRankCountdown.
constexpr int32_t kMainBuildingKind = 1;
// The mark a coloured count stands after: its rise, fall or none.
constexpr std::string_view kCountMarkChild = "CountMark";

// Elements may be missing, so the helpers here accept an empty reference and do nothing; callers
// need no check of their own.
template <class T>
void Hide(const engine::Ref<T>& element) {
  if (element) element->SetVisible(false);
}

template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

// An element without the animation component is left as it is, so a clip is optional for whoever
// calls this.
template <class T>
void PlayDefaultClip(const engine::Ref<T>& element) {
  if (!element) return;
  if (auto* animation = element->gameObject()->template GetComponent<TimescaleIndependentAnimation>()) {
    animation->PlayDefault();
  }
}

// Switches the whole game object rather than the element's visible flag. The rank badges are
// handled this way throughout, so showing one with SetVisible would not undo an inactive object.
void SetObjectActive(const engine::Ref<Element2D>& element, bool active) {
  if (element) element->gameObject()->SetActive(active);
}

// The ticker's band under the top bar.
constexpr float kTickerY = 174.0f;
// The strip and the background that clips its text both take this height, so they stay equal when
// it changes.
constexpr float kTickerHeight = 26.0f;

// The result can be null, and the callers then use 0 in place of the constant: a price reads 0 and
// a level gate stands at 0.
const GameConstants* Constants() { return GameDataRegistry::Instance().GetGameConstants(); }

// The reference is taken by value because the coroutine outlives the call, and it is checked again
// after the wait since the element may be gone by then.
engine::IEnumerator HideAfter(engine::Ref<Element2D> element, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (element) element->SetVisible(false);
}

// Holds a reference to the window instead of a bare pointer, so a HUD destroyed during the wait
// simply gets no notice.
engine::IEnumerator ShowClanWarNoticeAfter(engine::Ref<MainHudWindow> hud, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (hud) hud->ShowClanWarNotice();
}

}  // namespace

// ---- the elements ----

void MainHudWindow::BuildRefreshElements(PrefabBuilder& b, MainHudWindow* w) {
  // The player panel: level, experience, counter, score and the pictures.
  auto level = b.Label("PlayerLevel", {-330, 250}, {80, 24}).Bind(w->playerLevelLabel);
  // The level-up reveal's clip.
  TimescaleIndependentAnimation::AttachOneShot(level->gameObject(), std::string(kLevelUpClip), 0.5f);
  BlankImage::Apply(b.Image("PlayerLevelIcon", {-480, 250}, {30, 30}).Bind(w->playerLevelIcon));
  BlankImage::Apply(b.Image("PlayerLevelIconAlt", {-440, 250}, {30, 30}).Bind(w->playerLevelIconAlt));
  // Along the panel's foot, under the name.
  b.Bar("Experience", {-400, 188}, {180, 8}).Bind(w->experienceBar);
  // The counter under the work slots and the score (on its tap area) under
  // the wallet's left end: clear of the own base's buttons and of the icon
  // grid below.
  b.Label("PlayerCounter", {-40, 190}, {120, 24}).Fit().Bind(w->playerCounterLabel);
  // Right of the level text, clear of it.
  b.Image("OwnPanelExtra", {-268, 252}, {40, 24}).Bind(w->ownPlayerPanelExtra);
  b.LeadingIcon(b.Label("Score", {130, 182}, {56, 24}).Fit().Bind(w->scoreLabel), Icon::Rank);
  // The change after its mark: up, down or kept.
  b.Into(b.Label("ScoreChange", {192, 182}, {32, 24}).Fit().Bind(w->scoreChangeLabel));
  // The mark on a chip from the score's end to the change's start: the
  // world's own labels never show between them as a figure of the score.
  WindowBackdrop::FillUnder(*b.Element<Element2D>("MarkChip", {-25, 0}, {18, 24}).get());
  // ShowColouredCount finds this mark by its name and changes its icon with the sign of the count;
  // the steady icon it starts with is the one for zero.
  b.Pictogram(std::string(kCountMarkChild), {-26, 0}, {14, 14}, Icon::Steady);
  // Into makes an element the parent of what follows until Out, so the two must stay paired;
  // without this Out the clan name and the pictures would be built inside the score change.
  b.Out();
  b.Image("ClanNameFrame", {-400, 80}, {180, 24}).Bind(w->clanNameFrame);
  b.Button("ClanName", {-400, 80}, {160, 24}).Hidden().Bind(w->clanNameButton);
  BlankImage::Apply(b.Image("Picture", {-470, 170}, {50, 50}).Bind(w->playerAvatar));
  BlankImage::Apply(b.Image("PictureAlt", {0, 60}, {50, 50}).Bind(w->playerAvatarAlt));
  // The rank: reward mark, countdown, intro, change display and tier badges.
  // At the rank button's top right corner, clear of its pictogram.
  b.Label("RankReward", {-227, 246}, {20, 20}).Hidden().Bind(w->rankRewardMark);
  b.Image("RankCountdown", {-300, 168}, {80, 24}).Bind(w->rankCountdownElement);
  b.Label("RankIntro", {-300, 150}, {160, 24}).Bind(w->rankIntroLabel);
  b.Label("RankCountdownText", {-300, 168}, {80, 24}).Bind(w->rankCountdownLabel);
  b.Image("RankCountdownIdle", {-300, 168}, {80, 24}).Bind(w->rankCountdownIdleElement);
  b.Label("RankChangeTitle", {0, 120}, {300, 30}).Hidden().Bind(w->rankChangeTitleLabel);
  b.Label("RankChangeName", {0, 90}, {300, 30}).Hidden().Bind(w->rankChangeNameLabel);
  // One panel badge, one card badge and one large image for each of six tiers. The badges step 12
  // units from -330 to -270 while being 40 wide, so they overlap, and the large images share one
  // spot: each set is meant to have a single one showing.
  for (size_t i = 0; i < 6; ++i) {
    const std::string n = std::to_string(i + 1);
    const float x = -330.0f + 12.0f * static_cast<float>(i);
    b.Image("PanelRankBadge" + n, {x, 210}, {40, 40}).Bind(w->panelRankBadgeTiers[i]);
    b.Image("CardRankBadge" + n, {x, 20}, {40, 40}).Bind(w->cardRankBadgeTiers[i]);
    b.Image("RankTierImage" + n, {0, 150}, {60, 60}).Bind(w->rankTierImages[i]);
  }
  // Badges, notices and the fallback countdowns; those built at the origin
  // stand beside their buttons (PlaceOnEdges).
  BlankImage::Apply(b.Image("CatalogueHighlight", {0, 0}, {90, 70}).Bind(w->catalogueHighlight));
  b.Label("CatalogueCount", {0, 0}, {30, 20}).Bind(w->catalogueCountBadge);
  b.Label("RewardInboxCount", {0, 0}, {30, 20}).Bind(w->rewardInboxCountBadge);
  auto modeSlot = b.Button("ModeSlot", {0, 0}, {60, 60}).Bind(w->modeSlotButton);
  // Not bound to a field: RefreshSlotEntryBadge and RefreshOwnBaseView look it up under the button
  // by this name. It is a different element from the ModeSlotBadge built next.
  b.Into(modeSlot).Image(std::string(kSlotEntryBadgeName), {20, 20}, {20, 20}).Hidden();
  b.Out();
  b.Image("ModeSlotBadge", {0, 0}, {20, 20}).Hidden().Bind(w->modeSlotBadge);
  b.Label("FeatureNotice", {0, 0}, {200, 40}).Bind(w->featureNoticeLabel);
  // The two countdowns open what they count down to: the special purchase
  // and the timed offer.
  // Each reads as a clock and the time left; the player's, with no time
  // left, names the pass it sells.
  for (engine::Ref<Element2D>* panel : {&w->playerTimerPanel, &w->timedListTimerPanel}) {
    // The loop tells its two panels apart by the address of the field it is filling.
    const bool player = panel == &w->playerTimerPanel;
    auto timer = b.Button(player ? "PlayerTimer" : "TimedListTimer", {240, 60}, {120, 30}).Bind(*panel);
    // RefreshTimerPanels finds this label by the same name constant in both panels, so the child
    // needs the same name in each.
    Label2D* countdown = b.Into(timer).Label(std::string(kCountdownLabelName), {0, 0}, {110, 24}).get();
    // On a chip as the display's other texts over the world.
    WindowBackdrop::FillUnder(*b.LeadingIcon(countdown, Icon::Clock));
    b.Out();
  }
  b.Button("Start", {0, 0}, {80, 60}).Bind(w->startButton);
  b.Image("OwnBaseB", {40, -130}, {60, 60}).Bind(w->ownBaseElementB);
  b.Image("TutorialBubble", {0, 0}, {300, 80}).Hidden().Bind(w->tutorialBubble);
  b.Image("TutorialBubbleArrow", {0, -50}, {30, 30}).Bind(w->tutorialBubbleArrow);
  // The timed panels: status end time, timed reward, store bonus, boost.
  b.Label("StatusTimer", {0, 250}, {120, 24}).Bind(w->statusTimerLabel);
  BlankImage::Apply(b.Image("StatusOver", {0, 250}, {120, 24}).Bind(w->statusOverElement));
  {
    auto effect = b.Image("StatusTimerEffect", {0, 250}, {120, 24}).Bind(w->statusTimerEffect);
    BlankImage::Apply(effect);
    TimescaleIndependentAnimation::AttachOneShot(effect->gameObject(), "status", 0.5f);
  }
  auto timedRewardImage = b.Image("TimedReward", {240, 100}, {120, 40}).Bind(w->timedRewardButton);
  // The button is a child of the image, so hiding the image takes the offer and its tap area away
  // together. The store bonus below is built in the same way.
  b.Into(timedRewardImage).Button("TimedRewardLabel", {0, 0}, {110, 30}).Bind(w->timedRewardButtonLabel);
  b.Out();
  // The panels hold their contents; they only show when an offer runs.
  auto rewardPanel = b.Image("TimedRewardPanel", {0, 0}, {400, 260}).Hidden().Bind(w->timedRewardPanel);
  b.Into(rewardPanel);
  b.Label("TimedRewardTimer", {0, 60}, {300, 30}).Bind(w->timedRewardTimerLabel);
  b.Label("TimedRewardValueA", {-80, 0}, {120, 30}).Bind(w->timedRewardValueLabelA);
  b.Label("TimedRewardValueB", {80, 0}, {120, 30}).Bind(w->timedRewardValueLabelB);
  b.Button("TimedRewardHint", {0, -80}, {160, 50}).Bind(w->timedRewardHintButton);
  b.Button("TimedRewardClaim", {0, -80}, {160, 50}).Bind(w->timedRewardClaimButton);
  b.Out();
  auto storeBonusImage = b.Image("StoreBonus", {240, 140}, {120, 40}).Bind(w->storeBonusButton);
  b.Into(storeBonusImage).Button("StoreBonusLabel", {0, 0}, {110, 30}).Bind(w->storeBonusButtonLabel);
  b.Out();
  auto bonusPanel = b.Image("StoreBonusPanel", {0, 0}, {400, 260}).Hidden().Bind(w->storeBonusPanel);
  b.Into(bonusPanel);
  b.Label("StoreBonusTimer", {0, 60}, {300, 30}).Bind(w->storeBonusTimerLabel);
  b.Label("StoreBonusCount", {0, 0}, {120, 30}).Bind(w->storeBonusCountLabel);
  b.Button("StoreBonusHint", {0, -80}, {160, 50}).Bind(w->storeBonusHintButton);
  b.Button("StoreBonusClaim", {0, -80}, {160, 50}).Bind(w->storeBonusClaimButton);
  b.Label("StoreBonusPrice", {0, -30}, {160, 30}).Bind(w->storeBonusPriceLabel);
  b.Out();
  b.Image("BoostTimer", {240, 20}, {120, 30}).Bind(w->boostTimerPanel);
  b.LeadingIcon(b.Label("BoostTimerText", {240, 20}, {110, 24}).Bind(w->boostTimerLabel), Icon::Clock);
  // The ticker runs from the screen's left side, placed from there, in the
  // band under the top bar: below the rank's caption, above the store
  // bonus, left of the right-hand columns.
  auto ticker = b.Image("Ticker", {-480, kTickerY}, {2, kTickerHeight}).Anchor(ScreenAnchor::Left).Bind(w->tickerPanel);
  b.Into(ticker);
  // Placed from the strip's own start at the screen's left: centred at 400 and 700 wide, the text
  // spans 50 to 750 from there.
  b.Label("TickerText", {400, 0}, {700, 24}).Bind(w->tickerLabel);
  // The scrolling line shows only inside the strip, as its shader clips it.
  Mask2D::Clip(*w->tickerLabel, *b.Image(std::string(kTickerBackgroundName), {0, 0}, {1, kTickerHeight}).get());
  b.Image(std::string(kTickerHiddenChildName), {0, 0}, {700, 24});
  b.Out();
  // The clan-war area, beside the big actions (PlaceOnEdges).
  b.Image("ClanWar", {0, 0}, {80, 60}).Bind(w->clanWarElement);
  // Separate from the ClanWar image, which PlaceOnEdges lays over it. Its listeners are attached
  // by BindShortcutButton, which ApplyClanWarState calls.
  b.Button("ClanWarButton", {0, 0}, {80, 60}).Bind(w->clanWarButton);
  b.Label("ClanWarTimer", {0, 0}, {100, 24}).Bind(w->clanWarTimerLabel);
  b.Image("ClanWarAction", {0, 0}, {20, 20}).Bind(w->clanWarActionMark);
  {
    auto caption = b.Label("ClanWarPhase", {0, 0}, {140, 24}).Bind(w->clanWarPhaseLabel);
    // RefreshClanWarPhase plays this clip when it shows the caption, and HideUntilRefreshed stops
    // it.
    TimescaleIndependentAnimation::AttachOneShot(caption->gameObject(), "phase", 0.5f);
  }
  // What the refresh puts into its starting state.
  b.Image("WideBuffPanel", {200, 180}, {120, 60}).Bind(w->wideBuffPanel);
  b.Image("StandardBuffPanel", {200, 180}, {120, 60}).Bind(w->standardBuffPanel);
  b.Button("BuffShop", {0, 0}, {80, 60}).Bind(w->buffShopButton);
  // The active-buff mark stands in a holder of its own, which the buff
  // group's rule shows. Shown as the mark's parent, the window's root would
  // show every element it holds each frame, hidden ones among them.
  b.Into(b.Element<Label2D>("BuffActiveHolder", {0, 0}, {20, 20}).get());
  b.Image("BuffActive", {0, 0}, {20, 20}).Bind(w->buffActiveMark);
  b.Out();
  b.Button("DebugB", {250, -60}, {60, 40}).Hidden().Bind(w->debugFieldBButton);
  b.Image("HudToggle", {-200, 250}, {30, 30}).Bind(w->hudToggleElement);
  b.Button("RefreshHidden", {-240, 250}, {30, 30}).Bind(w->refreshHiddenButton);
  b.Button("ScoreInfo", {-300, 60}, {300, 160}).Hidden().Bind(w->scoreInfoPanel);
  b.Label("SwitchNotice", {0, 160}, {300, 24}).Bind(w->switchNoticeLabel);
  b.Image("LevelUp", {0, 0}, {400, 300}).Hidden().Bind(w->levelUpPanel);
  b.Image("Gift", {0, 0}, {60, 60}).Bind(w->giftElement);
  b.Image("GiftReady", {0, 0}, {20, 20}).Bind(w->giftReadyElement);
  b.Label("GiftTimer", {0, 0}, {80, 20}).Bind(w->giftTimerLabel);
  b.Image("NoticeBadge", {0, 0}, {20, 20}).Bind(w->noticeBadge);
  b.Image("LinkOffer", {0, 0}, {60, 60}).Bind(w->linkOfferButton);
  b.Image("LinkRewardPanel", {0, 0}, {400, 260}).Hidden().Bind(w->linkRewardPanel);
  b.Toggle("SideToggle", {480, 0}, {40, 80}).Bind(w->sideToggle);
  b.Image("ConfirmationBadge", {0, 0}, {20, 20}).Bind(w->confirmationBadge);
  // PlaceOnEdges blanks this panel and the main groups, since their pictures would cover the base.
  // The elements themselves are kept because the views still show and hide them.
  b.Image("OwnBasePanel", {0, -240}, {1000, 40}).Bind(w->ownBasePanel);
  b.Image("MainGroupA", {-300, -240}, {100, 30}).Bind(w->mainGroupA);
  b.Image("MainGroupB", {-100, -240}, {100, 30}).Bind(w->mainGroupB);
  b.Image("MainGroupC", {100, -240}, {100, 30}).Bind(w->mainGroupC);
  b.Image("MainGroupD", {300, -240}, {100, 30}).Bind(w->mainGroupD);
  b.Image("OwnBaseA", {-40, -130}, {60, 60}).Bind(w->ownBaseElementA);
  b.Image("OwnBaseC", {-140, -130}, {60, 60}).Bind(w->ownBaseElementC);
  BlankImage::Apply(b.Image("OwnBaseD", {-440, 190}, {60, 60}).Bind(w->ownBaseElementD));
  b.Image("OwnBaseE", {-440, 270}, {60, 60}).Bind(w->ownBaseElementE);
  b.Image("OwnBaseG", {340, -130}, {60, 60}).Bind(w->ownBaseElementG);
  b.Image("OwnBaseH", {440, 270}, {60, 60}).Bind(w->ownBaseElementH);
  // It opens the info sheet: the info mark on its face, on a chip of its
  // own (a caption's chip goes with its text, and it has none).
  WindowBackdrop::FillUnder(*b.Element<Element2D>("OwnBaseButtonAChip", {-205, 190}, {60, 60}).get());
  // The chip is a sibling of the button and not its child. PlaceOnEdges finds it by name and
  // shifts it by the same step, so renaming it there or here would leave it behind.
  b.Into(b.Button("OwnBaseButtonA", {-205, 190}, {60, 60}).Bind(w->ownBaseButtonA).get());
  b.Pictogram("Icon", {0, 0}, {36, 36}, Icon::Info);
  b.Out();
  b.Button("OwnBaseButtonB", {-140, 190}, {60, 60}).Bind(w->ownBaseButtonB);
  b.Image("FeatureFlag", {-40, 190}, {60, 60}).Bind(w->featureFlagElement);
  // Off the work-slot button beside the count, under the tips.
  b.Button("Kind13", {0, 0}, {60, 60}).Bind(w->kind13Button);
  // One of the two shows at a time, on the bottom panel between its first
  // two groups.
  b.Label("BattleCounter", {0, 0}, {30, 20}).Bind(w->battleCounterLabel);
  b.Label("BattleTimer", {0, 0}, {80, 20}).Bind(w->battleTimerLabel);
  // The language's banner picture, when the content has one.
  BlankImage::Apply(b.Image("LanguageBanner", {0, 270}, {200, 40}).Bind(w->languageBanner).get());
  // This one is kept as a game object, because Refresh switches it with SetActive.
  w->refreshHiddenObject = engine::Ref<engine::GameObject>(b.Image("RefreshHiddenObject", {0, 0}, {10, 10})->gameObject());
}

// ---- the full refresh ----

void MainHudWindow::Open() {
  // The base shows a window once; the HUD shows itself again at every opening.
  if (shownOnce()) Show();
  // Read before the base class opens the window, since afterwards it can no longer be told whether
  // this was a fresh opening.
  const bool wasOpen = IsOpen();
  Screen2DHandler::Open();
  // A box put up on the way home (the prompt after a lost attack) stays in
  // front of the HUD that opens again under it, and takes the touches.
  if (!wasOpen) RaisePopupsOver(*this);
  // Runs also when the HUD was open already, so calling Open again is a way to bring everything up
  // to date.
  Refresh();
}

// Closes the panels that a tap brings up. As HideUntilRefreshed calls it, every refresh closes the
// player card too, and RefreshRankTimer then shows no more than the countdown's marker until the
// card is open.
void MainHudWindow::HideTapPanels() {
  for (const auto* e : {&refreshHiddenButton, &tutorialBubbleArrow, &resourceInfoPanel, &playerCard, &scoreInfoPanel,
                        &renamePanel, &ownBaseElementB, &levelUpPanel}) {
    Hide(*e);
  }
}

// Fills both lists with 18 entries, three for each of six tiers. Rank 4 looks up entry 3, the
// first one of the second tier; rank 18 looks up entry 17, the last. Clearing first keeps repeated
// refreshes from making the lists longer.
void MainHudWindow::ResetRankBadges() {
  // Each tier badge stands three times, so a rank looks up its entry rank - 1.
  cardRankBadges.clear();
  panelRankBadges.clear();
  for (size_t tier = 0; tier < 6; ++tier) {
    for (int i = 0; i < 3; ++i) {
      cardRankBadges.push_back(cardRankBadgeTiers[tier]);
      panelRankBadges.push_back(panelRankBadgeTiers[tier]);
    }
  }
  // Each badge is met three times here, which does no harm, and all are switched off so that the
  // view filled next turns on just the one it needs.
  for (const auto& badge : panelRankBadges) SetObjectActive(badge, false);
  for (const auto& badge : cardRankBadges) SetObjectActive(badge, false);
}

// Sets the starting state shared by both views. Whatever should be seen afterwards must be shown
// by the view or by a later filler, so this has to run before them.
void MainHudWindow::HideUntilRefreshed() {
  Hide(rankCountdownElement);
  Hide(optionalButtonA);
  if (renamePriceLabel) {
    const GameConstants* constants = Constants();
    renamePriceLabel->SetText(std::to_string(constants != nullptr ? constants->PremiumPriceA : 0));
  }
  if (renameButton) renameButton->SetText(LocalizedStringTable::Instance().GetText(kRenameButtonText));
  for (const auto* e : {&optionalButtonB, &rankButton, &tutorialPointer, &tutorialPointerAlt, &tutorialBubble}) Hide(*e);
  // Follows the player's stored setting, unlike the elements around it that are simply hidden.
  SetShown(hudToggleElement, ClientSettings::Instance().GetHudToggle());
  HideTapPanels();
  Hide(switchNoticeLabel);
  if (BaseView::Instance().CountBuildingsOfKind(BuildingKind::Production) == 0) {
    Hide(productionHintElement);
    Hide(productionIdleButton);
    Hide(productionTimerButton);
  }
  Hide(overlayPanel);
  Hide(ownBaseElementG);
  // The gift waits for the end of the tutorial and goes away once the index reaches 5.
  // RefreshTimedGift later fills in its timer or ready mark.
  SetShown(giftElement, TutorialManager::Instance().IsFinished() && PlayerData::giftIndex < 5);
  Hide(giftReadyElement);
  Hide(giftTimerLabel);
  Hide(noticeBadge);
  // The registry remembers whether the marker is due, so a refresh restores it instead of clearing
  // it.
  SetMarkerVisible(KeyedListRegistry::Instance().IsHudMarkerShown());
  for (const auto* e : {&linkOfferButton, &linkRewardPanel, &timedRewardButton, &timedRewardPanel, &storeBonusButton,
                        &storeBonusPanel, &playerTimerPanel, &timedListTimerPanel, &storeBadge}) {
    Hide(*e);
  }
  if (sideToggle) sideToggle->SetOn(false);
  // The indicator is refreshed after the toggle is set back, so that it reflects the new state.
  RefreshSideToggleIndicator();
  Hide(clanWarTimerLabel);
  if (clanWarPhaseLabel) {
    clanWarPhaseLabel->SetVisible(false);
    // Shown again by the phase caption only, which plays the clip itself.
    if (auto* animation = clanWarPhaseLabel->gameObject()->GetComponent<TimescaleIndependentAnimation>()) {
      animation->Stop();
    }
  }
  Hide(clanWarActionMark);
  Hide(buffPanel);
  for (const auto* holder : {&buffShopButton, &buffActiveMark}) {
    // The icon is looked up by name under its holder. When there is none the reference is empty
    // and Hide skips it.
    if (*holder) Hide(engine::Ref<Element2D>((*holder)->GetChildComponent<Element2D>(kBuffIconName)));
  }
  Hide(confirmationBadge);
  Hide(tickerPanel);
}

// Another player's base: the controls and rank displays of the own base are hidden, then the panel
// is filled from the profile being viewed. Nothing here touches the rank countdown's running
// state.
void MainHudWindow::RefreshVisitView() {
  for (const engine::Ref<Element2D>* e : {&rankCountdownElement, &rankCountdownIdleElement, &ownBasePanel, &mainGroupC, &mainGroupD,
                        &mainGroupA, &mainGroupB, &mainGroupE, &modeSlotButton, &featureFlagElement,
                        &ownBaseElementC, &ownBaseButtonA, &ownBaseElementA, &kind13Button,
                        &rankButton, &ownBaseButtonB, &ownBaseElementD, &ownBaseElementE, &clanWarElement}) {
    Hide(*e);
  }
  SetShown(rewardInboxButton, false);
  Hide(rankCountdownLabel);
  Hide(rankIntroLabel);
  Hide(achievementBadge);
  Hide(rankRewardMark);
  // Marks the other player's statistics as not loaded, so figures from an earlier visit do not
  // count as this player's.
  BattleStatsModel::Instance().otherLoaded = false;
  RefreshShownPlayerPanel();
}

// The player's own base: fills the panels from the data already held, then asks the server for
// what is missing. It relies on HideUntilRefreshed having run, since several lines here show again
// what that hid.
void MainHudWindow::RefreshOwnBaseView() {
  // The ticker was hidden a moment ago by HideUntilRefreshed; it returns if the player has it
  // switched on.
  if (PlayerData::tickerOn && tickerPanel) tickerPanel->SetVisible(true);
  BattleSetup::Instance().Reset();
  if (ownBasePanel) ownBasePanel->SetVisible(true);
  RefreshRankRewardMark();
  RefreshPlayerPanel();
  RefreshCurrencyCounters();
  RefreshScoreLabels();
  BaseView::Instance().RefreshWorkList();
  // Passing false writes the numbers without the clip, so an opening HUD does not look as if a
  // slot had just changed.
  RefreshCountText(false);
  RefreshEndTimeTimer(true);
  RefreshAchievementBadges();
  // With false the count is cleared and not worked out; a call with true is what fills it.
  RefreshCatalogueBadge(false);
  RefreshRewardInboxBadge();
  RefreshTutorialPointers();
  RefreshLinkOfferButton();
  SpawnBuildingCompanions();
  SquadPresets::Instance().Reload();
  // Hidden until the entries are known: RefreshSlotEntryBadge decides from SlotEntryModel whether
  // the badge is due.
  if (modeSlotButton) Hide(engine::Ref<Element2D>(modeSlotButton->GetChildComponent<Element2D>(kSlotEntryBadgeName)));
  // The reply merges what the server holds into the statistics, so a
  // battle counted meanwhile on the client is kept.
  if (!BattleStatsModel::Instance().loaded) ServerApi::RefreshBattleStats();
  // Before the tutorial is done the mode button is hidden and neither of its requests is sent.
  if (TutorialManager::Instance().IsDone()) {
    ModeSlotModel::Instance().RequestSlotStates();
    SlotEntryModel::RequestEntries();
  } else {
    Hide(modeSlotButton);
  }
  Hide(clanNameFrame);
  Hide(battleCounterLabel);
  Hide(battleTimerLabel);
  RefreshFeatureFlagElement();
  // One request opens the campaign once.
  if (CampaignProgressModel& campaign = CampaignProgressModel::Instance(); campaign.IsEntryPending()) {
    campaign.entryPending = false;
    OpenCampaignWhenReady();
  }
  // The language's banner, or the default one.
  ResourceLoader& loader = ResourceLoader::Instance();
  const std::string language(ClientSettings::LanguageName(ClientSettings::Instance().GetLanguageIndex()));
  std::shared_ptr<engine::Texture> banner = loader.LoadScaledPrefab(language + std::string(kLanguageBannerSuffix));
  // When the language has no banner of its own the default one is tried. If that fails too, the
  // element keeps the texture it had.
  if (!banner) banner = loader.LoadScaledPrefab(kDefaultLanguageBanner);
  if (banner && languageBanner) languageBanner->SetTexture(banner);
  AssetBundleManager::Instance().UnloadBundle(3, false);
  // Without a rank the panel is left as the starting state made it. With one, RefreshRankPanel
  // needs the badge list that ResetRankBadges rebuilt earlier in the same refresh.
  if (RankModel::Instance().Rank > 0) RefreshRankPanel();
  ServerApi::RequestStoreBonuses();
}

// The whole refresh in its fixed order: the badge lists, the starting state, the view, then the
// requests and the last elements to hide. It can run any number of times.
void MainHudWindow::Refresh() {
  Hide(wideBuffPanel);
  Hide(standardBuffPanel);
  ++refreshCount;
  UnitSlotTable::Instance().SetBattleFlag(0);
  ShowDebugFieldA(debugFieldAShown);
  ShowDebugFieldB(debugFieldBShown);
  ServerApi::RequestStorageAmounts();

  // Must come before the view: both views can index panelRankBadges by rank, and a badge left
  // active from the last view would show beside the new one.
  ResetRankBadges();

  HideUntilRefreshed();

  // Exactly one of the two views is filled. What follows the branch runs for both, so helpers that
  // concern just the own base check visitView themselves, as RequestRankIfUnlocked does.
  if (MainSceneController::visitView) {
    RefreshVisitView();
  } else {
    RefreshOwnBaseView();
  }

  if (GameFlowController::Instance().TakeRankRequest()) RequestRankIfUnlocked();
  Hide(productionTimerButton);
  for (const auto& image : rankTierImages) Hide(image);
  if (TutorialManager::Instance().IsFinished()) {
    BattleState::Instance().ReportStageAchievements();
    CurrentEntryManager::Instance().ApplyBuildingBonus();
    // Checked after a delay and not at once; the flag on BaseView says that there is something to
    // report.
    if (BaseView::Instance().achievementPending) WaitThenCheckBuildingAchievement(kBuildingAchievementDelay);
  }
  ChatModel::Instance().RequestPoll();
  ReportWorkSlotAchievements();
  RefreshClanWarEntry();
  ServerApi::RequestEntries();
  ServerApi::RequestCostPercent();
  ServerApi::RequestFlowAmountPercent();
  ServerApi::RequestBuffState(0, 0);
  ServerApi::RequestInboxCounts();
  ServerApi::RequestBuffList();
  ClanModel& clan = ClanModel::Instance();
  // The squads are asked for while the own clan is not loaded yet, so later refreshes skip the
  // request.
  if (!clan.ownClanLoaded) ServerApi::RequestClanSquads(false);
  ChatModel::Instance().RequestClanPoll(true);
  // A clan id of 0 or less means no clan, and then no member data is sent.
  if (clan.GetClanId() > 0) ServerApi::SendClanMemberData("");
  // The elements from here to the end are hidden whatever the view did above, so code that wants
  // one of them shown has to do it after Refresh.
  Hide(productionIdleButton);
  Hide(ownBaseElementH);
  if (refreshHiddenObject) refreshHiddenObject->SetActive(false);
  Hide(buffActiveMark);
}

void MainHudWindow::WaitThenCheckBuildingAchievement(float seconds) {
  // The callback captures nothing and works on the BaseView singleton, so it does not depend on
  // this window's fields.
  StartTimer(seconds, [] { BaseView::Instance().ReportFirstKind10Building(); });
}

void MainHudWindow::ShowDebugFieldA(bool shown) {
  SetShown(debugField, shown);
  SetShown(debugFieldAButton, shown);
}

void MainHudWindow::ShowDebugFieldB(bool shown) {
  SetShown(debugField, shown);
  SetShown(debugFieldBButton, shown);
}

void MainHudWindow::RefreshFeatureFlagElement() {
  // On a visit the element stays hidden as RefreshVisitView left it; the status flag belongs to
  // the player and not to the base being viewed.
  if (MainSceneController::visitView || !featureFlagElement) return;
  featureFlagElement->SetVisible(ServerCallParams::Instance().HasStatusFlag(static_cast<int32_t>(kFeatureFlagMask)));
}

// The area needs both the main building's level and the build switch. When they are met, this
// sends a request and leaves the area's visibility as it is; otherwise it hides the area.
void MainHudWindow::RefreshClanWarEntry() {
  const GameConstants* constants = Constants();
  // Without constants the gate is 0, so any main building level from 0 up passes it.
  const int32_t unlock = constants != nullptr ? constants->ClanFeatureMainLevel : 0;
  if (PlayerProfile::Instance().GetValue(kMainBuildingKind) >= unlock && BuildConfig::ClanWarEnabled) {
    // Whether the war is open to the player; its reply asks for the status.
    ClanWarState::RequestFeatureState();
    return;
  }
  Hide(clanWarElement);
}

std::vector<int32_t> MainHudWindow::WorkSlotAchievementEvents(int32_t count) {
  // Events 26 to 29 stand for two to five owned slots.
  constexpr int32_t kFirstSlotEvent = 26;
  std::vector<int32_t> events;
  // One slot, or a count outside the table, gives an empty list and so no report.
  if (count < 2 || count > 5) return events;
  // One event for each slot beyond the first: three slots give 26 and 27, five give 26 to 29.
  for (int32_t event = kFirstSlotEvent; event < kFirstSlotEvent + count - 1; ++event) events.push_back(event);
  return events;
}

// Sends every event up to the current count at each refresh, not just the newest one, so a slot
// gained earlier is still reported if its first report was missed.
void MainHudWindow::ReportWorkSlotAchievements() {
  const int32_t count = PlayerData::GetInfo().workerCount;
  for (const int32_t event : WorkSlotAchievementEvents(count)) AchievementService::Instance().ReportEvent(event, 0, count);
}

// Asks for the rank status on the own base once the main building has reached the rank gate;
// missing constants put that gate at 0.
void MainHudWindow::RequestRankIfUnlocked() {
  if (MainSceneController::visitView) return;
  const GameConstants* constants = Constants();
  if (PlayerProfile::Instance().GetValue(kMainBuildingKind) >= (constants != nullptr ? constants->RankGate : 0)) {
    RankModel::RequestStatus();
  }
}

// ---- player panel and rank ----

float MainHudWindow::ExperienceFraction(int32_t experience, int32_t level) {
  // The level's span runs from the previous level's threshold to its own. With thresholds 100 and
  // 300, an experience of 150 gives 50 / 200 = 0.25.
  const int32_t lower = PlayerData::GetNextLevelExperience(level - 1);
  const int32_t upper = PlayerData::GetNextLevelExperience(level);
  // Thresholds that do not rise, as could happen past the last level, give a full bar; this also
  // keeps the division below away from zero.
  if (lower >= upper) return 1.0f;
  return static_cast<float>(experience - lower) / static_cast<float>(upper - lower);
}

// Shows a count with its sign in colour: above zero green with a prefix, below zero red, zero
// grey. A maintainer adding a label can leave out the mark; the text and colour work without it.
void MainHudWindow::ShowColouredCount(Label2D& label, int32_t n) {
  std::string text = DeviceUtil::FormatCount(n);
  // Green, red and grey, each lightened just enough to read on the chip
  // the count stands on.
  engine::Color colour{0.5f, 0.5f, 0.5f, 1.0f};
  if (n > 0) {
    colour = {0.0f, 1.0f, 0.0f, 1.0f};
    // The prefix is added for gains alone; a negative count goes out just as FormatCount wrote it.
    text = std::string(kGainPrefix) + text;
  } else if (n < 0) {
    colour = {1.0f, 0.0f, 0.0f, 1.0f};
  }
  // The adjustment comes after the colour is chosen, so it covers all three cases against the same
  // window fill.
  colour = TextContrast::ReadableOn(colour, VeskerUI::kWindowFill);
  label.SetTextColor(colour.r, colour.g, colour.b, colour.a);
  label.SetText(text);
  // The mark is an optional child, present on the score change label that BuildRefreshElements
  // makes.
  if (auto* mark = label.GetChildComponent<Label2D>(kCountMarkChild)) {
    IconSheet::Show(mark, n > 0 ? Icon::Rise : n < 0 ? Icon::Fall : Icon::Steady);
  }
}

namespace {

void ShowLevelIcons(const engine::Ref<Label2D>& icon, const engine::Ref<Label2D>& iconAlt, int32_t level) {
  // With neither icon to fill, the row lookup and the loading of the texture are spared.
  if (!icon && !iconAlt) return;
  std::shared_ptr<const PlayerLevelRow> row = GameDataRegistry::Instance().GetPlayerLevelRow(level);
  // A level without a row keeps the icons that are already shown.
  if (!row) return;
  std::shared_ptr<engine::Texture> texture = row->LoadIcon();
  if (icon) icon->SetTexture(texture);
  if (iconAlt) iconAlt->SetTexture(texture);
}

std::string LevelText(int32_t level) {
  return SafeFormat::Format(LocalizedStringTable::Instance().GetText(MainHudWindow::kLevelText), level);
}

std::string CounterText(int32_t counter) {
  return SafeFormat::Format(LocalizedStringTable::Instance().GetText(MainHudWindow::kCounterText),
                            std::to_string(counter));
}

}  // namespace

// A name made up of blanks would leave the label looking empty, so it is replaced by the default
// name. Any other name is returned unchanged, with blanks around it kept.
std::string MainHudWindow::ShownName(const std::string& nickname) {
  if (nickname.find_first_not_of(" \t\r\n") != std::string::npos) return nickname;
  return LocalizedStringTable::Instance().GetTextByKey(kDefaultNameKey);
}

// Fills the panel for the player's own account from the session, the scene controller and
// PlayerData. RefreshShownPlayerPanel is its counterpart for a visited player and writes to the
// same elements.
void MainHudWindow::RefreshPlayerPanel() {
  if (playerNameLabel) playerNameLabel->SetText(ShownName(AccountSession::Instance().GetNickname()));
  const int32_t level = MainSceneController::GetPlayerLevel();
  if (playerLevelLabel) playerLevelLabel->SetText(LevelText(level));
  ShowLevelIcons(playerLevelIcon, playerLevelIconAlt, level);
  if (experienceBar) experienceBar->SetValue(ExperienceFraction(MainSceneController::GetExperience(), level));
  if (playerCounterLabel) playerCounterLabel->SetText(CounterText(PlayerData::GetCounterPoints()));
  RefreshPlayerPicture();
  RefreshAvatarIcon();
}

// Fills the same panel from the summary of the player being visited. Without a summary it returns
// at once and the panel keeps its former contents.
void MainHudWindow::RefreshShownPlayerPanel() {
  const PlayerSummary* shown = FriendListService::Instance().GetShownProfile();
  if (shown == nullptr) return;
  // The summary carries points and no rank, so the rank is worked out from them. A rank of 0, or
  // one beyond the badge list, lights no badge.
  const int32_t rank = RankModel::RankForPoints(shown->rankPoints);
  if (rank > 0 && static_cast<size_t>(rank) <= panelRankBadges.size()) SetObjectActive(panelRankBadges[rank - 1], true);
  if (playerNameLabel) playerNameLabel->SetText(ShownName(shown->nickname));
  if (playerAvatar) ProfilePictureCache::Instance().ShowPicture(playerAvatar.Get(), shown->avatar);
  if (playerAvatarAlt) ProfilePictureCache::Instance().ShowPictureEx(playerAvatarAlt.Get(), shown->avatar, true);
  if (playerAvatarIcon) {
    // A summary without an avatar id falls back to the default picture.
    const std::string avatarId = shown->avatarId.value_or(std::string(kDefaultAvatarId));
    playerAvatarIcon->SetTexture(ResourceLoader::Instance().LoadAvatarIcon(avatarId, true));
  }
  if (playerLevelLabel) playerLevelLabel->SetText(LevelText(shown->level));
  Hide(ownPlayerPanelExtra);
  ShowLevelIcons(playerLevelIcon, playerLevelIconAlt, shown->level);
  if (scoreChangeLabel) ShowColouredCount(*scoreChangeLabel, shown->scoreChange);
  if (shown->inClan) {
    if (clanNameButton) {
      // A missing clan name becomes an empty text, while a missing badge leaves the button's
      // texture alone.
      clanNameButton->SetText(shown->clanName.value_or(std::string()));
      if (shown->clanBadge) clanNameButton->SetTexture(ResourceLoader::Instance().LoadPrefixedIcon(*shown->clanBadge));
    }
  } else {
    Hide(clanNameFrame);
  }
  if (playerCounterLabel) playerCounterLabel->SetText(CounterText(shown->counter));
  if (experienceBar) experienceBar->SetValue(ExperienceFraction(shown->experience, shown->level));
}

void MainHudWindow::RefreshScoreLabels() {
  if (scoreLabel) scoreLabel->SetText(DeviceUtil::FormatCount(PlayerData::GetScore()));
  if (scoreChangeLabel) ShowColouredCount(*scoreChangeLabel, PlayerData::GetScoreChange());
}

// Writes free slots, a separator and the total. The clip is a choice of the caller, to draw the
// eye when the numbers change while the HUD is open.
void MainHudWindow::RefreshCountText(bool withEffect) {
  if (Label2D* label = workSlotCountLabel.Get()) {
    const int32_t total = PlayerData::GetInfo().workerCount;
    label->SetText(std::to_string(PlayerProfile::Instance().GetFreeWorkSlots()) + std::string(kWorkSlotSeparator) +
                   std::to_string(total));
  }
  if (withEffect) PlayDefaultClip(workSlotCountEffect);
}

// Separate from the panel's filler, so a newly chosen avatar can be shown without redoing the
// rest.
void MainHudWindow::RefreshAvatarIcon() {
  if (!playerAvatarIcon) return;
  playerAvatarIcon->SetTexture(
      ResourceLoader::Instance().LoadAvatarIcon(std::to_string(PlayerData::avatarId), true));
}

void MainHudWindow::RefreshPlayerPicture() {
  const std::string& avatar = AccountSession::Instance().GetAvatarId();
  if (playerAvatar) ProfilePictureCache::Instance().ShowPictureEx(playerAvatar.Get(), avatar, false);
  if (playerAvatarAlt) ProfilePictureCache::Instance().ShowPictureEx(playerAvatarAlt.Get(), avatar, false);
}

// The mark calls for the player when a season has ended with something to collect. Reward amounts
// of 0, 0 and 5 with no seconds left show it; the same amounts with time remaining do not.
void MainHudWindow::RefreshRankRewardMark() {
  if (!rankRewardMark) return;
  const RankModel& rank = RankModel::Instance();
  const bool anyReward = std::any_of(rank.RewardAmounts.begin(), rank.RewardAmounts.end(),
                                     [](int32_t amount) { return amount > 0; });
  if (rank.SeasonSecondsLeft > 0.0f || !anyReward) {
    rankRewardMark->SetVisible(false);
    rankRewardMark->SetText("");
  } else {
    rankRewardMark->SetVisible(true);
    rankRewardMark->SetText(kRankRewardMark);
  }
  // A change of rank overrides the rule above, so the mark stays on through later refreshes for as
  // long as rankChanged is set.
  if (rankChanged) {
    rankRewardMark->SetVisible(true);
    rankRewardMark->SetText(kRankRewardMark);
  }
}

// Shows the player's rank badge and, if the rank differs from the one last seen, announces the
// change. hasRank is worked out anew here and is what the timer and the intro go by.
void MainHudWindow::RefreshRankPanel() {
  for (const auto& badge : panelRankBadges) SetObjectActive(badge, false);
  hasRank = false;
  if (MainSceneController::visitView) return;
  RankModel& model = RankModel::Instance();
  const int32_t index = model.Rank;
  if (index > 0) {
    // Set before the intro is refreshed below, because RefreshRankIntro shows its label according
    // to this flag.
    hasRank = true;
    // Ranks count from 1 and the list from 0, so rank 7 takes entry 6. A rank above 18 has no
    // entry and shows no badge.
    if (static_cast<size_t>(index) <= panelRankBadges.size()) SetObjectActive(panelRankBadges[index - 1], true);
    if (rankCountdownElement) {
      // The board value -1 stands for the intro, 0 for no countdown, and anything else for a
      // countdown whose marker is shown.
      if (PlayerData::GetBoardValue() == -1) {
        RefreshRankIntro();
      } else {
        rankCountdownElement->SetVisible(PlayerData::GetBoardValue() != 0);
      }
    }
  }
  // An unchanged rank ends here. The rest is the announcement, which must happen once for each
  // change and not at every refresh.
  if (model.PreviousRank == index) return;
  rankChanged = true;
  if (rankRewardMark) {
    rankRewardMark->SetVisible(true);
    rankRewardMark->SetText(kRankRewardMark);
  }
  if (optionalButtonA) {
    optionalButtonA->SetVisible(true);
    HideRankFlashLater();
    for (const auto& image : rankTierImages) Hide(image);
    if (index > 0) {
      // Tier images of ranks 1-3, 4-6, ..., 16 and above.
      const size_t tier = std::min<size_t>(static_cast<size_t>((index - 1) / 3), rankTierImages.size() - 1);
      // Rank 7 gives (7 - 1) / 3 = 2, the third image; rank 20 would give 6 and is held at 5, the
      // last one.
      SetShown(rankTierImages[tier], true);
    }
  }
  if (rankChangeTitleLabel) rankChangeTitleLabel->SetTextById(index > model.PreviousRank ? kRankUpText : kRankDownText);
  if (rankChangeNameLabel) {
    // Falling to no rank at all still shows the title, but there is no name to put under it.
    rankChangeNameLabel->SetVisible(index > 0);
    rankChangeNameLabel->SetText(RankModel::GetRankName(index));
  }
  // Worked out before the next line overwrites PreviousRank, since the tracked event needs the
  // direction of the change.
  const bool promoted = index > model.PreviousRank;
  // Storing the rank is what makes the next call return early, so the announcement is not
  // repeated.
  model.PreviousRank = index;
  AnalyticsBridge::TrackEvent(promoted ? "rank_promotion" : "rank_demotion", RankModel::GetRankName(index), "rank",
                              index, std::to_string(model.Points));
}

// Puts the intro in the place of all countdown elements. Without a rank the intro is hidden as
// well, leaving the spot empty.
void MainHudWindow::RefreshRankIntro() {
  Hide(rankCountdownElement);
  Hide(rankCountdownLabel);
  Hide(rankCountdownIdleElement);
  if (!rankIntroLabel) return;
  rankIntroLabel->SetVisible(hasRank);
  if (hasRank) rankIntroLabel->SetTextById(kRankIntroText);
}

// Writes hours, minutes and seconds: 3725 seconds read 1:2:5, or 1:02:05 with leading zeros. Hours
// are not padded and run past a day, so 90060 reads 25:01:00. A negative value keeps its sign in
// the parts that are not zero.
std::string MainHudWindow::RankClock(int32_t seconds, bool leadingZeros) {
  const int32_t hours = seconds / 3600;
  const int32_t minutes = seconds / 60 % 60;
  const int32_t rest = seconds % 60;
  const auto part = [leadingZeros](int32_t value) {
    return (leadingZeros && value < 10 ? "0" : "") + std::to_string(value);
  };
  return std::to_string(hours) + ":" + part(minutes) + ":" + part(rest);
}

// Decides what the rank spot shows. The argument only selects the case; the clock's text and the
// count come from PlayerData's board value, which the caller must store first. The value -1 is
// handled ahead of the active flag.
void MainHudWindow::RefreshRankTimer(int32_t seconds, bool active) {
  if (seconds == -1) {
    RefreshRankIntro();
    return;
  }
  if (!active || !hasRank) {
    // The countdown is stopped as well as hidden, or it would go on counting unseen and send its
    // request at the end.
    StopRankCountdown();
    Hide(rankCountdownElement);
    Hide(rankCountdownLabel);
    Hide(rankCountdownIdleElement);
    Hide(rankIntroLabel);
    return;
  }
  // A closed card shows only the countdown's marker: its label and the
  // intro wait for the card.
  const bool cardShown = playerCard && playerCard->IsVisible();
  if (seconds != 0) {
    SetShown(rankCountdownElement, true);
    // Leaves before the count is set up, so with a closed card nothing runs; opening the card
    // needs another call to start it.
    if (!cardShown) return;
    if (Label2D* label = rankCountdownLabel.Get()) {
      label->SetVisible(true);
      label->SetText(RankClock(PlayerData::GetBoardValue(), false));
      // Its first step runs at once and replaces that text.
      rankCountdownRunning = true;
      // Counts from the stored value, with the step time at 0 so the call below steps immediately:
      // 300 is shown as 0:04:59 from the start.
      rankRemaining = PlayerData::GetBoardValue();
      rankStepSeconds = 0.0f;
      StepRankCountdown(0.0f);
    }
    Hide(rankCountdownIdleElement);
  } else {
    // Stopped before the card is looked at, so a zero ends a running countdown even when the card
    // is closed.
    StopRankCountdown();
    Hide(rankCountdownElement);
    if (!cardShown) return;
    Hide(rankCountdownLabel);
    SetShown(rankCountdownIdleElement, true);
  }
  // Reached with an open card alone, for a running countdown and for the idle mark alike.
  if (Label2D* intro = rankIntroLabel.Get()) {
    intro->SetVisible(true);
    intro->SetTextById(kRankIntroTextId);
  }
}

// Takes the time since the last call and moves the clock by at most one second. A long frame
// leaves rankStepSeconds below zero, and the following calls catch up one step at a time.
void MainHudWindow::StepRankCountdown(float deltaSeconds) {
  if (!rankCountdownRunning) return;
  rankStepSeconds -= deltaSeconds;
  if (rankStepSeconds > 0.0f) return;
  // A negative start value is not a countdown that ran out, so it ends without asking the server.
  if (rankRemaining < 0) {
    StopRankCountdown();
    return;
  }
  const int32_t before = rankRemaining;
  rankRemaining = before - 1;
  if (before <= 1) {
    // The countdown ran out: the next value is asked for once.
    StopRankCountdown();
    // Sent after the countdown is stopped, so later frames return at the top and the request goes
    // out once.
    ServerApi::RequestBoardValue(1);
    return;
  }
  if (Label2D* label = rankCountdownLabel.Get()) label->SetText(RankClock(rankRemaining, true));
  // Added and not set, to carry the overshoot over: with 0.1 left and a frame of 0.25 the rest is
  // -0.15, and the next step comes after 0.85.
  rankStepSeconds += 1.0f;
}

// Ends the announcement that RefreshRankPanel shows in optionalButtonA, without anyone having to
// tap it away.
void MainHudWindow::HideRankFlashLater() { StartCoroutine(HideAfter(optionalButtonA, kRankFlashSeconds)); }

// ---- badges, notices and timer panels ----

void MainHudWindow::RefreshCatalogueBadge(bool compute) {
  // This form clears the count and the highlight without walking the building types.
  if (!compute) {
    Hide(catalogueCountBadge);
    SetHighlight(catalogueHighlight, false);
    return;
  }
  if (!catalogueCountBadge) return;
  int32_t sum = 0;
  GameDataRegistry& registry = GameDataRegistry::Instance();
  for (const int32_t category : {3, 1, 2}) {
    for (const auto& type : registry.GetBuildingTypesOfCategory(category)) {
      // Adds up how many more buildings of each type may still be placed: allowances of 2, 0 and 1
      // show 3. The order of the categories makes no difference to the sum.
      if (type) sum += BaseView::Instance().GetRemainingAllowance(type->id);
    }
  }
  catalogueCountBadge->SetVisible(sum > 0);
  if (sum > 0) catalogueCountBadge->SetText(std::to_string(sum));
}

void MainHudWindow::RefreshRewardInboxBadge() {
  const RewardInboxModel& inbox = RewardInboxModel::Instance();
  // An empty inbox hides the whole button, which comes back here once there are entries.
  if (!inbox.HasEntries()) {
    Hide(rewardInboxButton);
    return;
  }
  SetShown(rewardInboxButton, true);
  const int32_t unseen = inbox.CountPending();
  // Entries with nothing pending keep the button but hide the number.
  SetShown(rewardInboxCountBadge, unseen > 0);
  if (unseen > 0 && rewardInboxCountBadge) rewardInboxCountBadge->SetText(std::to_string(unseen));
}

void MainHudWindow::RefreshSlotEntryBadge() {
  if (!modeSlotButton) return;
  Element2D* badge = modeSlotButton->GetChildComponent<Element2D>(kSlotEntryBadgeName);
  if (badge == nullptr) return;
  const SlotEntryModel& model = SlotEntryModel::Instance();
  // Shown for a percentage from 1 to 99, so 0 and 100 both hide it, and also when no entry is
  // unlocked.
  badge->SetVisible(model.pricePercent >= 1 && model.pricePercent <= 99 && !model.HasNoUnlockedEntry());
}

void MainHudWindow::SetStoreOfferBadge(bool shown) {
  // The wish is stored before the element is checked, so the state is kept even while there is no
  // badge to show it on. SetStoreBadge does the same.
  storeOfferBadgeShown = shown;
  if (!storeOfferBadge) return;
  storeOfferBadge->SetVisible(shown);
  if (!shown) return;
  storeOfferBadge->SetTextById(kStoreOfferText);
  PlayDefaultClip(storeOfferBadge);
}

void MainHudWindow::SetStoreBadge(bool shown) {
  storeBadgeShown = shown;
  if (!storeBadge) return;
  storeBadge->SetVisible(shown);
  if (shown) PlayDefaultClip(storeBadge);
}

void MainHudWindow::HideForTutorialStep() {
  for (const auto* e : {&ownBaseElementB, &tutorialPointer, &tutorialPointerAlt, &tutorialBubble, &tutorialBubbleArrow}) {
    Hide(*e);
  }
}

namespace {

// Shared by the level notices: the text goes to a label that stands apart from the bubble, so both
// have to be set.
void ShowNotice(const engine::Ref<Element2D>& bubble, const engine::Ref<Label2D>& label, int32_t textId) {
  SetShown(bubble, true);
  if (label) label->SetTextById(textId);
}

}  // namespace

void MainHudWindow::ShowLevel4Notice() { ShowNotice(optionalButtonB, featureNoticeLabel, kLevel4NoticeText); }

void MainHudWindow::ShowLevel5Notice() { ShowNotice(optionalButtonB, featureNoticeLabel, kLevel5NoticeText); }

void MainHudWindow::ShowClanWarUnlockNotice() {
  // The entry is refreshed first, so its request is on the way while the notice still waits out
  // its delay.
  RefreshClanWarEntry();
  WaitThenShowNotice(kClanWarNoticeDelay);
}

void MainHudWindow::WaitThenShowNotice(float seconds) {
  StartCoroutine(ShowClanWarNoticeAfter(engine::Ref<MainHudWindow>(this), seconds));
}

void MainHudWindow::ShowClanWarNotice() {
  SetShown(optionalButtonB, true);
  if (SoundPlayer* sound = SceneRefs::soundPlayer.Get()) sound->Play(kClanWarNoticeSound);
  if (featureNoticeLabel) featureNoticeLabel->SetTextById(kClanWarNoticeText);
}

// Chooses which of the two countdowns shows. An offer button on screen hides both, a running timed
// offer comes next, and the player's own timer is what remains.
void MainHudWindow::RefreshTimerPanels() {
  if (!playerTimerPanel || !timedListTimerPanel) return;
  const bool buttonShown = (timedRewardButton && timedRewardButton->IsVisible()) ||
                           (storeBonusButton && storeBonusButton->IsVisible());
  // The comparison relies on the order of the enum's values: every state listed before Claimed
  // keeps both panels away.
  if (buttonShown || TimedRewardModel::Instance().state < TimedRewardState::Claimed) {
    playerTimerPanel->SetVisible(false);
    timedListTimerPanel->SetVisible(false);
    return;
  }
  const float now = engine::Time::realtimeSinceStartup();
  const TimedList& list = TimedList::Instance();
  // The server's figure is as old as its arrival, so the time since then is taken off: 600 seconds
  // received at 100 leave 540 at 160.
  const float remaining = static_cast<float>(list.offerSecondsLeft) - (now - list.offerSecondsLeftReceivedAt);
  if (!list.offerClaimed && remaining > 0.0f && !list.entries.empty()) {
    playerTimerPanel->SetVisible(false);
    timedListTimerPanel->SetVisible(true);
    if (auto* label = timedListTimerPanel->GetChildComponent<Label2D>(kCountdownLabelName)) {
      label->SetText(DurationFormatter::Format(static_cast<int32_t>(remaining)));
    }
    return;
  }
  playerTimerPanel->SetVisible(true);
  timedListTimerPanel->SetVisible(false);
  const int32_t r = PlayerData::BoostSecondsLeft(now);
  if (auto* label = playerTimerPanel->GetChildComponent<Label2D>(kCountdownLabelName)) {
    // Under one second the label names the pass instead of showing a clock at zero.
    label->SetText(r < 1 ? LocalizedStringTable::Instance().GetTextByKey(kPassCaptionKey) : DurationFormatter::Format(r));
  }
}

// Works out whether the next gift can be taken, then sets the gift's timer and ready mark and the
// shared notice badge. Before the tutorial is finished it changes nothing.
void MainHudWindow::RefreshTimedGift() {
  if (!TutorialManager::Instance().IsFinished()) return;
  const int32_t claimed = PlayerData::lastClaimedGift;
  // A player who has claimed no gift yet gets the first one without waiting.
  bool ready = claimed == 0;
  if (!ready) {
    // Gifts form a chain by number: after gift 2 the waiting time of row 3 applies.
    const std::shared_ptr<const TimedGiftRow> next = GameDataRegistry::Instance().GetTimedGiftRow(claimed + 1);
    if (next == nullptr) {
      // The chain has ended: the inbox takes the gift's place.
      Hide(giftElement);
      // The frame is moved when it is visible, taking over the spot that the hidden gift has just
      // left.
      if (inboxFrame && inboxFrame->IsVisible() && giftElement) {
        inboxFrame->transform()->SetLocalPosition(giftElement->transform()->localPosition());
      }
    } else if (const int32_t waited = GameClock::SecondsSince(PlayerData::lastClaimedGiftAt); waited < next->waitSeconds) {
      if (giftTimerLabel) {
        giftTimerLabel->SetVisible(true);
        // A wait of 600 seconds with 200 already gone shows the clock for 400.
        giftTimerLabel->SetText(DurationFormatter::FormatClock(next->waitSeconds - waited));
      }
      Hide(giftReadyElement);
    } else {
      ready = true;
    }
  }
  if (ready) {
    Hide(giftTimerLabel);
    SetShown(giftReadyElement, true);
  }
  if (!noticeBadge) return;
  NoticeModel& notices = NoticeModel::Instance();
  const BuffModel& buffs = BuffModel::Instance();
  // One badge speaks for several sources: a ready gift, an unseen notice or either of the two buff
  // markers. Notices count once they are loaded.
  noticeBadge->SetVisible(ready || (notices.loaded && notices.HasUnseenNotice()) || buffs.markerA > 0 ||
                          buffs.markerB > 0);
  // Asked for at every call until the notices are loaded, after the badge has been set from what
  // is known now.
  if (!notices.loaded) notices.RequestLatestId();
}

void MainHudWindow::RequestDeferredStep() { levelUpRevealPending = true; }

void MainHudWindow::ClickStartButton() {
  if (!startButton) return;
  // Sends the event through the button itself, so its own click listeners run as they would for a
  // tap. No press event goes with it.
  UiEvent click(UiEventKind::Click, startButton.Get());
  startButton->DispatchEvent(click);
}

// ---- the clan-war area ----

int32_t MainHudWindow::ClanWarPhaseOf(int32_t r1, int32_t r2, int32_t r3) {
  // The first of the three times still above zero names the phase: 0, 40 and 90 give phase 2. When
  // none is left the result is -1, which hides the caption.
  if (r1 > 0) return 1;
  if (r2 > 0) return 2;
  if (r3 > 0) return 3;
  return -1;
}

void MainHudWindow::BindShortcutButton() {
  if (!clanWarButton) return;
  // ApplyClanWarState can bind the button again and again. Without the removal one tap would run
  // the handlers once for every binding.
  clanWarButton->RemoveAllListeners(UiEventKind::Press);
  clanWarButton->RemoveAllListeners(UiEventKind::Click);
  clanWarButton->AddListener(UiEventKind::Press, UiEventHandler::Bind(this, &MainHudWindow::OnButtonPressed));
  clanWarButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &MainHudWindow::OnClanWarButton));
  buttonList.push_back(engine::Ref<InteractiveElement2D>(clanWarButton.Get()));
}

void MainHudWindow::ApplyClanWarState(int32_t seconds) {
  PlayerData::RequestData();
  BindShortcutButton();
  // The label is not shown here, just left alone when time remains and the player cannot manage
  // the war; in every other case it is hidden.
  if (!(seconds >= 1 && !ClanWarState::CanManageWar())) Hide(clanWarTimerLabel);
}

void MainHudWindow::RefreshClanWarPhase() {
  const ClanWarTiming* timing = ClanWarState::Instance().GetTiming();
  if (timing == nullptr) return;
  const int32_t phase = ClanWarPhaseOf(timing->phase1Seconds, timing->phase2Seconds, timing->phase3Seconds);
  // The text is written when the phase changes and shownClanWarPhase remembers it, so repeated
  // calls within a phase neither rewrite the caption nor play its clip again.
  if (phase > 0 && phase != shownClanWarPhase && clanWarPhaseLabel) {
    clanWarPhaseLabel->SetText(LocalizedStringTable::Instance().GetText(kClanWarPhaseText) +
                               std::string(DurationFormatter::kSpacer) + std::to_string(phase));
    shownClanWarPhase = phase;
    // The clip accompanies the caption's appearing, so a caption that is already visible just gets
    // the new number.
    if (!clanWarPhaseLabel->IsVisible() && timing->pollSeconds > 0) {
      clanWarPhaseLabel->SetVisible(true);
      PlayDefaultClip(clanWarPhaseLabel);
    }
  }
  if (phase < 0) Hide(clanWarPhaseLabel);
}

// Writes the clock first and then hides what the state does not allow. The later checks win over
// the earlier ones, so their order is part of the result.
void MainHudWindow::RefreshClanWarTimer(int32_t seconds) {
  ClanWarState& state = ClanWarState::Instance();
  // A third phase of -1 means there is no time left to show, whatever number the caller passed.
  if (const ClanWarTiming* timing = state.GetTiming(); timing != nullptr && timing->phase3Seconds == -1) seconds = 0;
  if (clanWarTimerLabel) {
    // At 1 the label is already hidden, although its text is still written below.
    if (state.IsFlagSet() || state.IsPhaseStarted()) clanWarTimerLabel->SetVisible(seconds > 1);
    clanWarTimerLabel->SetText(DurationFormatter::FormatClock(seconds));
    if (seconds <= 0 && clanWarPhaseLabel && clanWarPhaseLabel->IsVisible()) clanWarPhaseLabel->SetVisible(false);
  }
  if (!state.IsPhaseStarted()) Hide(clanWarPhaseLabel);
  // While the flag is set, players who cannot manage the war see neither the clock nor the phase.
  if (state.IsFlagSet() && !ClanWarState::CanManageWar()) {
    Hide(clanWarPhaseLabel);
    Hide(clanWarTimerLabel);
  }
  if (!state.IsFlagSet() && !state.IsPhaseStarted()) {
    Hide(clanWarTimerLabel);
    Hide(clanWarPhaseLabel);
  }
}

// Leaves shownClanWarPhase alone, so a text set here stays until RefreshClanWarPhase meets a
// different phase.
void MainHudWindow::SetClanWarPhaseText(std::string_view text) {
  if (clanWarPhaseLabel) clanWarPhaseLabel->SetText(text);
}

void MainHudWindow::SetClanWarElementVisible(bool visible) { SetShown(clanWarElement, visible); }

void MainHudWindow::HideClanWarElement() { Hide(clanWarElement); }

void MainHudWindow::SetClanWarActionMark(bool visible) { SetShown(clanWarActionMark, visible); }

void MainHudWindow::HideClanWarTimer() {
  Hide(clanWarTimerLabel);
  Hide(clanWarActionMark);
}

namespace {

// In a clan, no search running and a phase scheduled: the war's data only.
bool ClanWarRunsForClan() {
  const ClanWarState& state = ClanWarState::Instance();
  return ClanModel::Instance().GetClanId() > 0 && !state.IsFlagSet() && state.IsWarScheduled();
}

}  // namespace

void MainHudWindow::OnClanWarButton(const UiEvent&) {
  // Tapping the button answers the mark, so it is cleared before the war is entered.
  SetClanWarActionMark(false);
  EnterClanWar();
}

// With a war under way for the clan just its overview is asked for. Otherwise the room is opened,
// with a wait indicator put up first. The board state is requested on both paths.
void MainHudWindow::EnterClanWar() {
  if (ClanWarRunsForClan()) {
    ServerApi::RequestClanWarOverview();
    ServerApi::RequestBoardStateForLauncher();
    return;
  }
  PopupManager::Instance().ShowWaitIndicator();
  ServerApi::OpenClanWarRoom();
  ServerApi::RequestBoardStateForLauncher();
}

void MainHudWindow::OnClanWarEntryButton(const UiEvent&) {
  // Locks the buttons before the requests go out, so a second tap does not send them again.
  LockButtons(0);
  SetClanWarActionMark(false);
  if (ClanWarRunsForClan()) {
    ServerApi::RequestClanWarOverview();
    // Unlike EnterClanWar, this way in also asks for the entry board on both paths, and for the
    // room during a running war.
    ServerApi::RequestEntryBoardOnce(false);
    ServerApi::RequestClanWarRoom();
    ServerApi::RequestBoardStateForLauncher();
    return;
  }
  PopupManager::Instance().ShowWaitIndicator();
  ServerApi::RequestEntryBoardOnce(false);
  ServerApi::OpenClanWarRoom();
  ServerApi::RequestBoardStateForLauncher();
}

}  // namespace game
