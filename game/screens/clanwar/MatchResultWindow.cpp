/*
 * Builds and runs the full-screen clan war overview: a scrolling map between two clan panels, with
 * upgrade, option, reward and notice panels on top. RegisterWindow ties the prefab builder to the
 * window manager, and GiveWarSteps hands the war poller, the war model and the server replies
 * callbacks that look the window up and push data into it. Open resets what is shown and starts a
 * camera zoom; Update then steps timers, frame counters and that zoom. The flag pendingAction
 * steers the zoom: while set, the view zooms in and reveals the content, and once cleared it zooms
 * out, gives the cameras back and closes the window.
 */
#include "game/screens/clanwar/MatchResultWindow.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/flow/FlowScreens.h"
#include "game/api/ServerApi.h"
#include "game/net/messages/clan_war/ClanWarBoostPurchaseRequest.h"
#include "game/net/messages/clan_war/ClanWarBoostStatusRequest.h"
#include "game/models/ClanWarPoller.h"
#include "game/models/ClanWarModel.h"
#include "game/models/ClanWarState.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/flow/TutorialManager.h"
#include "game/models/NoticeModel.h"
#include "game/models/SceneObjects.h"
#include "game/platform/AchievementService.h"
#include "game/models/ChatModel.h"
#include "game/models/PlayerData.h"
#include "game/screens/clanwar/MatchTabWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/side_menu/ModeFrameWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/ScrollView2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7952;
constexpr std::string_view kDefaultOptionIcon = "war_option_default";
// The achievement event of every opening of the overview.
constexpr int32_t kOpenAchievementEvent = 22;
// The map must hold 15 columns of four markers, 120 apart. Their centres run from x = -860 to 820
// and from y = 220 down to -200, so a change to the marker spacing in BuildPrefab has to be
// matched here.
constexpr float kMapWidth = 1800.0f;
constexpr float kMapHeight = 600.0f;

// Skips an empty reference, so callers can hide or show optional parts without testing each one
// first.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

using Handler = void (MatchResultWindow::*)(const UiEvent&);

// A pulsing mark over a button: an element with a looping clip.
engine::Ref<Element2D> Pulse(PrefabBuilder& b, const std::string& name, engine::Vector2 at) {
  // The mark is a sibling of its button, not a child, so its position repeats the button's plus an
  // offset: the squad button stands at (450, 160) and its mark at (480, 180). Whoever moves a
  // button has to move its mark as well.
  engine::Ref<Element2D> pulse;
  b.Element<Element2D>(name, at, {40, 40}).Bind(pulse);
  return pulse;
}

// Both clans share this layout. The prefix in side keeps the element names apart and x is the
// panel's centre line, -300 for the own clan and 300 for the opposing one; every offset is
// relative to it.
void BuildClanPanel(PrefabBuilder& b, MatchResultWindow::ClanPanel& p, const std::string& side, float x) {
  b.Label(side + "Name", {x, 250}, {300, 30}).Bind(p.name);
  b.Image(side + "Emblem", {x - 180, 250}, {48, 48}).Bind(p.emblem);
  b.LeadingIcon(b.Label(side + "Stars", {x, 215}, {160, 26}).Bind(p.stars), Icon::Star);
  b.Bar(side + "StarsBar", {x, 190}, {240, 16}).Bind(p.starsBar);
  b.LeadingIcon(b.Label(side + "Attacks", {x, 165}, {160, 26}).Bind(p.attacks), Icon::Unit);
  b.Label(side + "Bonus1", {x - 80, 135}, {120, 26}).Bind(p.bonus1);
  b.Label(side + "Bonus2", {x + 80, 135}, {120, 26}).Bind(p.bonus2);
  b.Label(side + "ScoreCaption", {x - 60, 105}, {120, 26}).Bind(p.scoreCaption);
  b.Label(side + "Score", {x + 60, 105}, {120, 26}).Bind(p.score);
}

// Lays out one upgrade row at height y. The maxed marker spans x = 80 to 280 and so lies across
// both buttons, which reach from 60 to 180 and from 190 to 310.
void BuildTrack(PrefabBuilder& b, MatchResultWindow::UpgradeTrack& t, const std::string& name, float y) {
  b.Label(name + "BonusA", {-200, y}, {140, 28}).Bind(t.bonusA);
  b.Label(name + "BonusB", {-40, y}, {140, 28}).Bind(t.bonusB);
  b.Button(name + "Premium", {120, y}, {120, 44}).Bind(t.premiumButton);
  b.Button(name + "Counter", {250, y}, {120, 44}).Bind(t.counterButton);
  b.Element<Element2D>(name + "Maxed", {180, y}, {200, 40}).Bind(t.maxedMarker);
}

// A participant on the war map: its labels, stars, marks and its button.
engine::GameObject* BuildParticipant(engine::Transform* parent) {
  PrefabBuilder b("Participant", parent);
  // No field is bound here, unlike in BuildPrefab. The child names are what tells the parts apart,
  // so renaming one can break code that looks it up.
  b.Label("Name", {0, 40}, {160, 24});
  b.Label("OwnLevel", {-50, 0}, {40, 24});
  b.Label("OpposingLevel", {50, 0}, {40, 24});
  b.Image("Picture", {0, 0}, {56, 56});
  auto stars = b.Element<Element2D>("Stars", {0, -36}, {120, 24});
  b.Into(stars.get());
  for (int32_t i = 1; i <= 3; ++i) {
    // The three places are x = -40, 0 and 40 inside the Stars element. Each place holds an own, an
    // opposing and an empty star on top of each other, so whoever fills the participant has to
    // choose which of them to show.
    const float x = -40.0f + 40.0f * static_cast<float>(i - 1);
    b.Image("OwnStar" + std::to_string(i), {x, 0}, {24, 24});
    b.Image("OpposingStar" + std::to_string(i), {x, 0}, {24, 24});
    b.Image("EmptyStar" + std::to_string(i), {x, 0}, {24, 24});
  }
  b.Out();
  b.Image("Highlight", {0, 0}, {80, 80}).Hidden();
  b.Image("Target", {0, 60}, {32, 32}).Hidden();
  b.Button("Button", {0, 0}, {90, 90});
  return b.root();
}

}  // namespace

// Creates the window component first and then binds each element into its fields. Every Into makes
// an element the parent of what follows and needs its matching Out, or later elements land under
// the wrong parent with shifted positions.
engine::GameObject* MatchResultWindow::BuildPrefab(engine::Transform* parent) {
  // The overview can be built more than once, while the participant prefab needs registering just
  // once, so a later build finds it present and skips this.
  if (!engine::Prefabs::Contains(std::string(kParticipantPrefabPath))) {
    engine::Prefabs::Register(std::string(kParticipantPrefabPath), &BuildParticipant);
  }
  PrefabBuilder b("ClanWarOverview", parent);
  auto* w = b.Window<MatchResultWindow>();
  // The war overview takes the whole screen: a backdrop past every edge,
  // whose fill hides the base and its display under the map.
  b.Image("Backdrop", {0, 0}, {2048, 2048});
  // Everything the player sees, so that hiding it leaves the window's own
  // object (and its frame steps) running.
  b.Element<Element2D>("Content", {0, 0}, {960, 640}).Bind(w->content);
  // Content stays the parent down to the last Out before the return, so hiding this one element
  // hides the whole interface.
  b.Into(w->content.Get());
  // The war map with its 60 numbered positions.
  b.Element<ScrollView2D>("WarMap", {0, -40}, {960, 420}).Bind(w->warMap);
  // The view shows 960 by 420 of an 1800 by 600 map, so the player can scroll in both directions.
  w->warMap->viewSize = {960.0f, 420.0f};
  w->warMap->SetContentSize(kMapWidth, kMapHeight);
  b.Into(w->warMap.Get());
  for (int32_t n = 1; n <= kSlotCount; ++n) {
    // Numbers run down a column of four before moving to the next one; the integer division gives
    // the column and the remainder the row. For n = 6 that is column 1, row 1, so x = -740 and y =
    // 80.
    const float x = -860.0f + 120.0f * static_cast<float>((n - 1) / 4);
    const float y = 220.0f - 140.0f * static_cast<float>((n - 1) % 4);
    // Pads to two digits, so 7 becomes "07" and 12 stays "12". Code that finds markers by name has
    // to build the number the same way.
    const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
    auto marker = b.Element<Element2D>(std::string(kSlotMarkerPrefix) + number, {x, y}, {100, 120});
    b.Into(marker.get());
    b.Element<Element2D>("Anchor", {0, 0}, {1, 1});
    b.Out();
  }
  b.Out();
  BuildClanPanel(b, w->ownPanel, "Own", -300);
  BuildClanPanel(b, w->opposingPanel, "Opposing", 300);
  b.LeadingIcon(b.Label("OwnAttacksLeft", {-300, 75}, {160, 26}).Bind(w->ownAttacksLeft), Icon::Unit);
  b.Image("Header", {0, 300}, {400, 50}).Bind(w->headerIcon);
  b.Label("PhaseCaption", {0, 270}, {300, 26}).Bind(w->phaseCaption);
  b.Label("PhaseText", {0, 245}, {300, 26}).Bind(w->phaseText);
  b.Label("PhaseCountdown", {0, 220}, {200, 26}).Bind(w->phaseCountdown);
  b.Element<Element2D>("OwnBanner", {-120, 180}, {200, 40}).Bind(w->ownBanner);
  b.Element<Element2D>("OpposingBanner", {120, 180}, {200, 40}).Bind(w->opposingBanner);
  // Between the two clans' panels: their side bonuses stand beside the tabs.
  b.Button("OwnSideTab", {-80, 140}, {140, 44}).TextKey("war_side_own").Fit().Bind(w->ownSideTab);
  b.Button("OpposingSideTab", {80, 140}, {140, 44}).TextKey("war_side_opposing").Fit().Bind(w->opposingSideTab);
  b.Element<Element2D>("OwnViewHint", {-120, 110}, {120, 20}).Bind(w->ownViewHint);
  b.Element<Element2D>("OpposingViewHint", {120, 110}, {120, 20}).Bind(w->opposingViewHint);
  b.Element<Element2D>("StatusHint", {0, 90}, {300, 24}).Bind(w->statusHint);
  // The result areas share one position and would cover each other if shown together; Open starts
  // with them hidden.
  for (size_t i = 0; i < w->resultAreas.size(); ++i) {
    b.Element<Element2D>("ResultArea" + std::to_string(i + 1), {0, -260}, {600, 60}).Bind(w->resultAreas[i]);
  }
  b.Element<Element2D>("Victory", {0, 60}, {300, 60}).Bind(w->victoryBanner);
  b.Element<Element2D>("Defeat", {0, 60}, {300, 60}).Bind(w->defeatBanner);
  b.Label("OutcomeText", {0, 30}, {300, 30}).Bind(w->outcomeText);
  b.Element<Element2D>("CalculationDone", {0, -200}, {60, 60}).Bind(w->calculationDone);
  b.Element<Element2D>("CalculationMark1", {-40, -200}, {40, 40}).Bind(w->calculationMark1);
  b.Element<Element2D>("CalculationMark2", {40, -200}, {40, 40}).Bind(w->calculationMark2);
  b.Label("CalculationCountdown", {0, -230}, {200, 26}).Bind(w->calculationCountdown);
  // The record's amounts 1 to 6: the premium, the wallet's three, the two points.
  constexpr Icon kAmountIcons[] = {Icon::Premium,   Icon::Resource1,    Icon::Resource2,
                                   Icon::Resource3, Icon::CappedPoints, Icon::CounterPoints};
  // Amount 1 has its own label, mainAmountLabel, so this array starts at amount 2: index 0 is
  // named "Amount2" and takes kAmountIcons[1]. Both offsets must move together, and the array may
  // hold at most five labels or the icon lookup runs past its end.
  for (size_t i = 0; i < w->amountLabels.size(); ++i) {
    b.LeadingIcon(b.Label("Amount" + std::to_string(i + 2), {-200.0f + 90.0f * static_cast<float>(i), -280}, {80, 26})
                      .Bind(w->amountLabels[i]),
                  kAmountIcons[i + 1]);
  }
  b.LeadingIcon(b.Label("MainAmount", {280, -280}, {100, 26}).Bind(w->mainAmountLabel), Icon::Premium);
  for (size_t i = 0; i < w->rewardIcons.size(); ++i) {
    b.Image("RewardIcon" + std::to_string(i + 1), {-250.0f + 90.0f * static_cast<float>(i), -250}, {48, 48})
        .Bind(w->rewardIcons[i]);
  }
  b.Image("BonusIcon", {-420, -250}, {48, 48}).Bind(w->bonusIcon);
  for (size_t i = 0; i < w->spareElements.size(); ++i) {
    b.Element<Element2D>("Spare" + std::to_string(i + 1), {0, 0}, {10, 10}).Bind(w->spareElements[i]);
  }
  // The buttons along the edges.
  b.Button("Close", {450, 300}, {56, 56}).Text("X").Bind(w->closeButton);
  b.Button("Menu", {-450, 300}, {80, 56}).TextKey("war_menu").Bind(w->menuButton);
  b.Element<Element2D>("MenuBadge", {-420, 320}, {24, 24}).Bind(w->menuBadge);
  b.Button("Tabs", {-450, 230}, {80, 56}).Text("?").Bind(w->tabsButton);
  b.Button("Summary", {450, 230}, {120, 56}).TextKey("war_summary").Bind(w->summaryButton);
  b.Button("Squad", {450, 160}, {120, 56}).TextKey("war_squad").Bind(w->squadButton);
  w->squadPulse = Pulse(b, "SquadPulse", {480, 180});
  b.Element<Element2D>("SquadBadge", {500, 180}, {24, 24}).Bind(w->squadBadge);
  b.Button("Upgrade", {450, 90}, {120, 56}).TextKey("war_upgrade").Bind(w->upgradeButton);
  w->upgradePulse = Pulse(b, "UpgradePulse", {480, 110});
  // Shares the upgrade button with upgradePulse but sits to its left, at x = 420 instead of 480,
  // so both marks can show at once.
  w->preparationMark = Pulse(b, "PreparationMark", {420, 110});
  b.Button("Option", {450, 20}, {120, 56}).TextKey("war_options").Bind(w->optionButton);
  w->optionPulse = Pulse(b, "OptionPulse", {480, 40});
  b.Button("Claim", {450, -50}, {120, 56}).TextKey("war_claim").Bind(w->claimButton);
  b.Element<Element2D>("ClaimMarker", {450, -100}, {160, 30}).Bind(w->claimMarker);
  b.Into(w->claimMarker.Get());
  b.Label("Caption", {0, 0}, {160, 26}).Bind(w->claimMarkerCaption);
  b.Out();
  b.Button("Info", {-450, 160}, {80, 56}).Text("i").Bind(w->infoButton);
  constexpr engine::Vector2 kInfoSize = {600, 400};
  b.Element<InteractiveElement2D>("Info", {0, 0}, kInfoSize).Bind(w->infoPanel);
  // The rectangle is given as a corner and a size, so half the size is subtracted to centre it:
  // (-300, -200) with 600 by 400. The whole panel therefore takes the click that Show binds to
  // HideInfoPanel.
  w->infoPanel->hitRect = {-kInfoSize.x / 2.0f, -kInfoSize.y / 2.0f, kInfoSize.x, kInfoSize.y};
  b.Element<Element2D>("Notice", {0, 200}, {500, 40}).Bind(w->noticeElement);
  b.Element<Element2D>("SecondNotice", {0, 200}, {500, 40}).Bind(w->secondNotice);
  b.Element<Element2D>("NoticePanel", {0, 200}, {500, 40}).Bind(w->noticePanel);
  b.Into(w->noticePanel.Get());
  b.Label("Text", {0, 0}, {480, 30}).Bind(w->noticeText);
  b.Out();
  // The outcome banner with the claim.
  b.Element<Element2D>("OutcomeBanner", {0, 0}, {600, 300}).Bind(w->outcomeBanner);
  b.Into(w->outcomeBanner.Get());
  b.Label("Caption", {0, 100}, {560, 30}).Bind(w->outcomeCaption);
  // Claiming takes two clicks. The claim button at the screen's edge is bound to
  // ShowOutcomeBanner, and this one, inside the banner, is bound to ClaimRewards.
  b.Button("Claim", {-100, -100}, {160, 56}).TextKey("war_claim").Bind(w->outcomeClaimButton);
  b.Button("Close", {100, -100}, {160, 56}).Text("X").Bind(w->outcomeCloseButton);
  b.Out();
  b.Element<Element2D>("RewardPanel", {0, 0}, {600, 200}).Bind(w->rewardPanel);
  b.Into(w->rewardPanel.Get());
  // Unlike amountLabels, this row starts at amount 1, so names and icons use the index without the
  // extra offset. It may hold at most six labels, the length of kAmountIcons.
  for (size_t i = 0; i < w->rewardPanelAmounts.size(); ++i) {
    b.LeadingIcon(b.Label("Amount" + std::to_string(i + 1), {-250.0f + 100.0f * static_cast<float>(i), 0}, {90, 26})
                      .Bind(w->rewardPanelAmounts[i]),
                  kAmountIcons[i]);
  }
  b.Out();
  // The upgrade panel.
  b.Element<Element2D>("UpgradePanel", {0, 0}, {700, 400}).Bind(w->upgradePanel);
  b.Into(w->upgradePanel.Get());
  BuildTrack(b, w->track1, "Track1", 100);
  BuildTrack(b, w->track2, "Track2", 20);
  // The totals stand in the same two columns as the tracks' bonus labels, x = -200 and -40, so
  // that each column reads downwards as a sum.
  b.Label("TotalA", {-200, -60}, {140, 28}).Bind(w->totalValueA);
  b.Label("TotalB", {-40, -60}, {140, 28}).Bind(w->totalValueB);
  b.Label("TotalCaptionA", {-200, -100}, {300, 28}).Bind(w->totalCaptionA);
  b.Label("TotalCaptionB", {150, -100}, {300, 28}).Bind(w->totalCaptionB);
  b.Label("Discount", {250, 160}, {120, 28}).Bind(w->discountLabel);
  b.LeadingIcon(b.Label("Premium", {-250, 160}, {160, 28}).Bind(w->premiumLabel), Icon::Premium);
  b.LeadingIcon(b.Label("CounterPoints", {-60, 160}, {160, 28}).Bind(w->counterPointsLabel), Icon::CounterPoints);
  b.Button("Close", {330, 180}, {56, 56}).Text("X").Bind(w->upgradeCloseButton);
  b.Out();
  // The option panel.
  b.Element<Element2D>("OptionPanel", {0, 0}, {600, 360}).Bind(w->optionPanel);
  b.Into(w->optionPanel.Get());
  b.Label("Caption", {0, 140}, {500, 30}).Bind(w->optionCaption);
  // Options are numbered from kFirstOption while the arrays start at 0, so index i stands for
  // option kFirstOption + i. The buttons are centred at x = -180, 0 and 180, and the icon lies
  // over the button's number at the same spot.
  for (size_t i = 0; i < w->optionButtons.size(); ++i) {
    const float x = -180.0f + 180.0f * static_cast<float>(i);
    b.Button("Option" + std::to_string(kFirstOption + static_cast<int32_t>(i)), {x, 40}, {150, 120})
        .Text(std::to_string(kFirstOption + static_cast<int32_t>(i)))
        .Bind(w->optionButtons[i]);
    b.Image("OptionIcon" + std::to_string(kFirstOption + static_cast<int32_t>(i)), {x, 40}, {100, 80})
        .Bind(w->optionIcons[i]);
  }
  b.Button("Confirm", {-120, -120}, {180, 56}).TextKey("war_option_confirm").Bind(w->optionConfirmButton);
  w->optionConfirmPulse = Pulse(b, "ConfirmPulse", {-60, -100});
  b.Button("Start", {120, -120}, {180, 56}).TextKey("war_option_start").Bind(w->optionStartButton);
  w->optionStartPulse = Pulse(b, "StartPulse", {180, -100});
  b.Button("Close", {280, 160}, {56, 56}).Text("X").Bind(w->optionCloseButton);
  b.Out();
  // Open finds this child again by kWarTabsName directly under content, so both the name and the
  // parent have to stay as they are.
  MatchTabWindow::Build(w->content->transform(), std::string(kWarTabsName), true);
  b.Out();
  return b.root();
}

namespace {
// The overview's part of the war poll: given when it registers and again
// when it shows, as a window made without its registration shows too.
void GiveWarSteps() {
  // No callback keeps a window pointer: each asks the window manager when it runs and does nothing
  // if the overview is gone. A reply that arrives after the window closed is therefore dropped and
  // never touches a destroyed object.
  ClanWarPoller::ScreenSteps& steps = ClanWarPoller::screenSteps;
  steps.overviewNotice = [](bool badge, const std::optional<std::string>& notice) {
    MatchResultWindow* overview = WindowManager::Instance().Get<MatchResultWindow>();
    if (overview == nullptr) return;
    // This step can only turn the squad badge on; a false flag leaves it as it is. The notice is
    // independent of the badge and is shown whenever there is one.
    if (badge) overview->SetSquadBadgeVisible(true);
    if (notice) overview->ShowNotice(*notice);
  };
  steps.attackNotice = [](const std::string& attackerId, const std::string& defenderId, const std::string& text) {
    if (auto* overview = WindowManager::Instance().Get<MatchResultWindow>()) {
      overview->ShowAttackNotice(attackerId, defenderId, text);
    }
  };
  steps.leaveOverview = [] {
    if (auto* overview = WindowManager::Instance().Get<MatchResultWindow>()) overview->ClearPendingFlag();
  };

  ClanWarModel::OverviewSteps& model = ClanWarModel::overviewSteps;
  model.record = [](const std::shared_ptr<ClanWarRecord>& record) {
    if (auto* overview = WindowManager::Instance().Get<MatchResultWindow>()) overview->ShowRewards(record, false);
  };
  // Makes one callback per side from a member function pointer. Rewards are refreshed after the
  // summary is stored and shown, so that they can draw on the new figures.
  const auto summaryStep = [](void (MatchResultWindow::*show)(const ClanWarSideSummary&)) {
    return [show](const ClanWarSideSummary& summary) {
      MatchResultWindow* overview = WindowManager::Instance().Get<MatchResultWindow>();
      if (overview == nullptr) return;
      (overview->*show)(summary);
      overview->RefreshRewards(false);
    };
  };
  model.ownSummary = summaryStep(&MatchResultWindow::ShowOwnSummary);
  model.opponentSummary = summaryStep(&MatchResultWindow::ShowOpponentSummary);
  model.value = [](int32_t value) {
    if (auto* overview = WindowManager::Instance().Get<MatchResultWindow>()) overview->SetCurrentOption(value);
  };
  model.lists = [](const std::vector<int32_t>& available, const std::vector<int32_t>& marked) {
    if (auto* overview = WindowManager::Instance().Get<MatchResultWindow>()) {
      overview->SetOptionButtons(available, marked);
    }
  };
  model.side = [](bool ownSide) {
    if (auto* overview = WindowManager::Instance().Get<MatchResultWindow>()) overview->ShowSide(ownSide);
  };
  // The war upgrades' claim and levels.
  ServerApi::SetScreenStep("ClaimClanWarReward", "MatchResultWindow", [](ServerRequest& message) {
    // The cast is unchecked, so this step must stay under the name of the request whose message
    // really has this type. The same holds for the status request below.
    const auto& m = static_cast<ClanWarBoostPurchaseRequest&>(message);
    if (auto* overview = WindowManager::Instance().Get<MatchResultWindow>()) {
      overview->OnUpgradeResult(m.kind, m.result, m.boostCount, m.secondBoostCount);
    }
  });
  ServerApi::SetScreenStep("RequestClanWarScores", "MatchResultWindow", [](ServerRequest& message) {
    const auto& m = static_cast<ClanWarBoostStatusRequest&>(message);
    if (auto* overview = WindowManager::Instance().Get<MatchResultWindow>()) {
      overview->OnUpgradeLevels(m.boostCount, m.secondBoostCount, m.rewardPercent);
    }
  });
  // No war: the overview leaves.
  ServerApi::SetScreenStep("RefreshClanWarOverview.NoWar", "MatchResultWindow", [](ServerRequest&) {
    if (auto* overview = WindowManager::Instance().Get<MatchResultWindow>()) overview->ClearPendingFlag();
  });
  // An accepted challenge's battle starts: the overview forgets the
  // challenge it held.
  ServerApi::SetScreenStep("AcceptChallenge", "MatchResultWindow", [](ServerRequest&) {
    if (auto* result = WindowManager::Instance().Get<MatchResultWindow>()) result->ClearPendingFlag();
  });
}
}  // namespace

// The window row and the prefab are joined only by kPrefabPath, so both calls have to use the same
// path. The flow screens get their own hook for clearing a pending overview, again through a
// lookup at call time.
void MatchResultWindow::RegisterWindow() {
  GiveWarSteps();
  WindowManager::Instance().AddRow<MatchResultWindow>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &MatchResultWindow::BuildPrefab);
  FlowScreens::steps.clearMatchResultPending = [] {
    if (auto* result = WindowManager::Instance().Get<MatchResultWindow>()) result->ClearPendingFlag();
  };
}

void MatchResultWindow::Awake() {
  Screen2DHandler::Awake();
  // Zero means that no listener is held, which keeps a repeated Awake from adding a second one.
  if (warListener_ == 0) {
    warListener_ = ClanWarState::AddListener([this](ClanWarState::Change change) {
      // The listener outlives a single opening, so it checks that this object is still the window
      // the manager knows before restarting the timers. Other kinds of change are ignored.
      if (change == ClanWarState::Change::Timing && WindowManager::Instance().Get<MatchResultWindow>() == this) {
        StartTimers();
      }
    });
  }
  const VeskerUI* kit = VeskerUI::Instance();
  if (kit != nullptr && kit->interfaceCamera) {
    // This size is both the start of the zoom-in and the end of the zoom-out, so it has to be read
    // while the kit's camera is at its normal size.
    baseZoomSize = kit->interfaceCamera->orthographicSize();
    kitCameraPosition = kit->interfaceCamera->transform()->localPosition();
  }
}

void MatchResultWindow::OnDestroy() {
  // The listener captured this object, so it has to be removed before the object goes; otherwise
  // the next war state change would call into freed memory.
  if (warListener_ != 0) ClanWarState::RemoveListener(warListener_);
  warListener_ = 0;
  Screen2DHandler::OnDestroy();
}

void MatchResultWindow::Show() {
  Screen2DHandler::Show();
  // The callbacks are in place before the buttons are bound, so a request sent by a click already
  // finds its reply step.
  GiveWarSteps();
  using K = UiEventKind;
  BindEvent(menuButton, K::Press, this, &MatchResultWindow::OnButtonPressed);
  BindEvent(menuButton, K::Click, this, &MatchResultWindow::OpenModeFrame);
  BindEvent(closeButton, K::Click, this, &MatchResultWindow::BeginClose);
  BindEvent(infoButton, K::Click, this, &MatchResultWindow::ShowInfoPanel);
  BindEvent(infoPanel, K::Click, this, &MatchResultWindow::HideInfoPanel);
  BindEvent(claimButton, K::Click, this, &MatchResultWindow::ShowOutcomeBanner);
  BindEvent(squadButton, K::Press, this, &MatchResultWindow::OnButtonPressed);
  BindEvent(squadButton, K::Click, this, &MatchResultWindow::OpenWarSquads);
  BindEvent(summaryButton, K::Press, this, &MatchResultWindow::OnButtonPressed);
  BindEvent(summaryButton, K::Click, this, &MatchResultWindow::OpenSecondaryWindow);
  BindEvent(tabsButton, K::Click, this, &MatchResultWindow::OpenWarTabs);
  BindEvent(ownSideTab, K::Press, this, &MatchResultWindow::OnButtonPressed);
  BindEvent(ownSideTab, K::Click, this, &MatchResultWindow::OnOwnSideTabClicked);
  BindEvent(opposingSideTab, K::Press, this, &MatchResultWindow::OnButtonPressed);
  BindEvent(opposingSideTab, K::Click, this, &MatchResultWindow::OnOpposingSideTabClicked);
  BindEvent(upgradeButton, K::Press, this, &MatchResultWindow::OnButtonPressed);
  BindEvent(upgradeButton, K::Click, this, &MatchResultWindow::OpenUpgradePanel);
  BindEvent(upgradeCloseButton, K::Click, this, &MatchResultWindow::CloseUpgradePanel);
  BindEvent(outcomeClaimButton, K::Click, this, &MatchResultWindow::ClaimRewards);
  BindEvent(outcomeCloseButton, K::Click, this, &MatchResultWindow::HideOutcomeBanner);
  // The reward panel has no close button: the end of its animation hides it.
  BindEvent(rewardPanel, K::AnimationEnd, this, &MatchResultWindow::HideRewardPanel);
  for (const auto* banner : {&ownBanner, &opposingBanner}) {
    BindEvent(*banner, K::Press, this, &MatchResultWindow::OnSideBannerPressed);
    BindEvent(*banner, K::AnimationEnd, this, &MatchResultWindow::OnSideAnimationFinished);
  }
  // An absent player can't use these upgrade buttons. Both branches are needed, because the window
  // may be shown again after the player's state changed, and the buttons must then come back to
  // life.
  const bool absent = ClanWarModel::Instance().IsOwnPlayerAbsent();
  for (const auto* button : {&track1.premiumButton, &track1.counterButton}) {
    BindEvent(*button, K::Click, this, &MatchResultWindow::OnUpgradeButtonClicked);
    if (!*button) continue;
    (*button)->SetDisabledLook(absent);
    if (absent) {
      (*button)->Disable();
    } else {
      (*button)->Enable();
    }
  }
  BindEvent(track2.premiumButton, K::Click, this, &MatchResultWindow::OnUpgradeButtonClicked);
  BindEvent(track2.counterButton, K::Click, this, &MatchResultWindow::OnUpgradeButtonClicked);
  BindEvent(optionButton, K::Press, this, &MatchResultWindow::OnButtonPressed);
  BindEvent(optionButton, K::Click, this, &MatchResultWindow::OpenOptionPanel);
  BindEvent(optionCloseButton, K::Click, this, &MatchResultWindow::CloseOptionPanel);
  BindEvent(optionConfirmButton, K::Press, this, &MatchResultWindow::OnButtonPressed);
  BindEvent(optionConfirmButton, K::Click, this, &MatchResultWindow::OnConfirmOptionClicked);
  BindEvent(optionStartButton, K::Press, this, &MatchResultWindow::OnButtonPressed);
  BindEvent(optionStartButton, K::Click, this, &MatchResultWindow::StartWithOption);
}

void MatchResultWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  ClanWarModel& model = ClanWarModel::Instance();
  model.SetNoticePending(false);
  CollectSlotMarkers();
  // The list in such a loop needs elements of one reference type, so labels and panels of other
  // types are hidden by separate calls. Everything here may still be visible from the previous
  // opening.
  for (const auto* element :
       {&menuBadge, &outcomeBanner, &victoryBanner, &defeatBanner, &calculationDone, &calculationMark1,
        &calculationMark2}) {
    SetShown(*element, false);
  }
  SetShown(outcomeText, false);
  SetShown(claimMarker, false);
  SetShown(spareElements[0], false);
  SetShown(upgradePanel, false);
  SetShown(rewardPanel, false);
  SetShown(noticeElement, false);
  SetShown(infoPanel, false);
  for (const auto* element : {&secondNotice, &noticePanel, &upgradePulse,
                              &preparationMark, &optionPulse, &optionPanel, &opposingViewHint, &ownViewHint,
                              &squadPulse, &squadBadge}) {
    SetShown(*element, false);
  }
  for (size_t i : {0u, 1u, 3u, 2u}) SetShown(resultAreas[i], false);
  SetShown(calculationCountdown, false);
  SetShown(spareElements[1], false);
  SetShown(spareElements[2], false);
  const std::string& score = LocalizedStringTable::Instance().GetText(kTextScore);
  if (ownPanel.score) ownPanel.score->SetText(score);
  SetShown(ownPanel.score, false);
  SetShown(ownPanel.scoreCaption, false);
  SetShown(opposingPanel.score, false);
  if (opposingPanel.scoreCaption) opposingPanel.scoreCaption->SetText(score);
  SetShown(opposingPanel.scoreCaption, false);

  if (content) {
    // The tabs are looked up by name and then switched off as a whole object, so they start closed
    // on every opening.
    if (engine::Transform* tabs = content->transform()->Find(std::string(kWarTabsName))) {
      warTabObject = tabs->gameObject();
    }
  }
  SetShown(ownAttacksLeft, false);
  if (warTabObject) warTabObject->SetActive(false);

  SetBonusIcons();
  SetHeaderIcon();
  StartSideAnimation();
  SetShown(ownBanner, true);
  SetShown(opposingBanner, false);
  for (const auto* banner : {&ownBanner, &opposingBanner}) {
    if (!*banner) continue;
    if (auto* animation = (*banner)->gameObject()->GetComponent<TimescaleIndependentAnimation>()) {
      animation->SetPlaying(false);
    }
  }
  ClanWarState::RequestStatus();
  ClanWarModel::RequestWarInfo();
  const auto icon = ResourceLoader::Instance().LoadCategory12Icon(kDefaultOptionIcon);
  // All options begin with the same default picture, so none still shows an icon from an earlier
  // opening.
  for (const auto& label : optionIcons) {
    if (label) label->SetTexture(icon);
  }
  AchievementService::Instance().ReportEvent(kOpenAchievementEvent, 0, 1);
  SetScreenVisible(false);

  // The zoom-in: a camera like the kit's takes over while the view zooms.
  // An opening of the open overview starts it again on the camera it has
  // and reveals the content again at its end.
  pendingAction = true;
  // Starting over from the full size and clearing revealed makes StepZoom run the whole zoom
  // again, even if the overview was already open.
  zoomSize = baseZoomSize;
  revealed = false;
  // The clone from the previous opening is still there, so it is switched on again; making another
  // would leave two zoom cameras.
  if (zoomCamera) {
    UseZoomCamera(true);
    return;
  }
  VeskerUI* kit = VeskerUI::Instance();
  if (kit == nullptr || !kit->interfaceCamera) return;
  engine::Camera* source = kit->interfaceCamera.Get();
  engine::Transform* sourceTransform = source->transform();
  engine::GameObject* clone = engine::GameObject::Create("ClanWarZoomCamera");
  clone->transform()->SetPosition(sourceTransform->position());
  clone->transform()->SetRotation(sourceTransform->rotation());
  clone->transform()->SetParent(sourceTransform->parent(), true);
  auto* camera = clone->AddComponent<engine::Camera>();
  // Copying projection, size, culling mask, clear flags and depth makes the first frame of the
  // clone look like the kit's own, so the switch between the two cameras doesn't show.
  camera->SetOrthographic(source->orthographic());
  camera->SetOrthographicSize(source->orthographicSize());
  camera->SetCullingMask(source->cullingMask());
  camera->SetClearFlags(source->clearFlags());
  camera->SetDepth(source->depth());
  source->SetEnabled(false);
  camera->SetEnabled(true);
  zoomCamera = camera;
}

void MatchResultWindow::Update() {
  const float dt = engine::Time::deltaTime();
  StepTimers(dt);
  if (timersRunning) {
    // The counter is compared before it is raised, so the badge is refreshed on the call after
    // kBadgeFrames others. With a value of 3, the counter reads 0, 1, 2, 3 and the fourth update
    // does the work. The wait is in frames, not seconds.
    if (badgeFrames++ >= kBadgeFrames) {
      badgeFrames = 0;
      UpdateMenuBadge();
    }
  }
  // The flag is tested first, so frames are counted only while a highlight is on. The marks are
  // hidden before the two ids are cleared, and the counter returns to 0 for the next attack
  // notice.
  if (highlightTimer && highlightFrames++ >= kTimerFrames) {
    highlightTimer = false;
    highlightFrames = 0;
    ClearHighlights();
    highlightedAttacker.clear();
    highlightedDefender.clear();
  }
  if (noticeTimer && noticeFrames++ >= kTimerFrames) {
    noticeTimer = false;
    noticeFrames = 0;
    SetShown(noticePanel, false);
  }
  // This step can end in FinishLeave and Close, so anything added after it must cope with a window
  // that has just closed.
  StepZoom(dt);
}

void MatchResultWindow::SetScreenVisible(bool visible) {
  if (content) content->SetVisible(visible);
}

void MatchResultWindow::HideStatusHint() { SetShown(statusHint, false); }

// Besides giving the base its camera back, this clears pendingAction, so if a zoom camera exists
// the next update begins the zoom-out.
void MatchResultWindow::RestoreMainCamera() {
  SceneObjects::SetMainCameraEnabled(true);
  CoverScreen(false);
  pendingAction = false;
}

// Moves the zoom camera's size between baseZoomSize and 1, one step per update. A smaller
// orthographic size shows less of the scene, so shrinking it zooms in. Without a zoom camera there
// is nothing to do.
void MatchResultWindow::StepZoom(float dt) {
  if (!zoomCamera) return;
  float s = zoomSize;
  const float b = baseZoomSize;
  if (pendingAction) {
    // The reveal comes one update after the size reached 1. The revealed flag makes it happen once
    // per opening; later updates return here.
    if (s <= 1.0f) {
      if (revealed) return;
      SceneObjects::SetMainCameraEnabled(false);
      CoverScreen(true);
      SetScreenVisible(true);
      revealed = true;
      return;
    }
    // The speed grows as the size falls: with b = 320, s = 320 gives 0 and s = 80 gives 0.75. The
    // lower limit is needed because a factor of 0 at the start would leave the size unchanged
    // forever.
    const float f = std::max(1.0f - s / b, kMinZoomFactor);
    // The size has to fall from b to 1 here, so kZoomInRate must be negative; kZoomOutRate below
    // must be positive.
    s = s + dt * b * kZoomInRate * f;
    if (s <= 1.0f) {
      // A long frame can overshoot, even below zero, so the size is held at 1. The kit's camera
      // then takes over drawing, and the zoom camera is kept, switched off, for the way out.
      s = 1.0f;
      UseZoomCamera(false);
      VeskerUI::SetTouchEnabled(true);
    }
    zoomSize = s;
    zoomCamera->SetOrthographicSize(s);
    return;
  }
  // These calls repeat on each update of the zoom-out and set the same state every time. The
  // content is hidden first, so the base is what the player sees while the view widens.
  SceneObjects::SetMainCameraEnabled(true);
  CoverScreen(false);
  SetScreenVisible(false);
  UseZoomCamera(true);
  if (s >= b) return;
  // The way out has no easing: with b = 320, a rate of 2 and dt = 0.05, each update adds 32.
  s = s + dt * b * kZoomOutRate;
  zoomSize = s;
  // FinishLeave destroys the zoom camera and empties the reference, so the return must come before
  // the line that sets its size.
  if (s >= b) {
    FinishLeave();
    Close(false);
    return;
  }
  zoomCamera->SetOrthographicSize(s);
}

void MatchResultWindow::UseZoomCamera(bool zoom) {
  // One of the two draws the interface: with neither on, the revealed
  // overview and every window over it would show black.
  if (zoomCamera) zoomCamera->SetEnabled(zoom);
  if (VeskerUI* kit = VeskerUI::Instance(); kit != nullptr && kit->interfaceCamera) {
    kit->interfaceCamera->SetEnabled(!zoom);
  }
}

void MatchResultWindow::FinishLeave() {
  if (zoomCamera) {
    engine::GameObject* object = zoomCamera->gameObject();
    zoomCamera->SetEnabled(false);
    object->transform()->SetParent(nullptr, true);
    engine::Object::Destroy(object);
    // The empty reference stops StepZoom and tells the next Open to make a new clone.
    zoomCamera = nullptr;
  }
  if (VeskerUI* kit = VeskerUI::Instance(); kit != nullptr && kit->interfaceCamera) kit->interfaceCamera->SetEnabled(true);
  // The main display may be missing, so the pointer is tested at both uses.
  MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>();
  if (hud != nullptr) hud->BindShortcutButton();
  if (phase3Time < kLeaveStatusSeconds) ClanWarState::RequestStatus();
  CloseDetails();
  if (hud != nullptr) hud->SetClanWarElementVisible(false);
  ClanWarModel::Instance().SetScreenOpen(false);
}

// The first gift of the chain is ready at once; a later one once its wait
// has passed since the last claim (an index without a row never is).
bool MatchResultWindow::IsTimedGiftReady() {
  const int32_t index = PlayerData::giftIndex;
  if (index == 1) return true;
  const std::shared_ptr<const TimedGiftRow> row = GameDataRegistry::Instance().GetTimedGiftRow(index);
  // A missing row is ruled out before its wait is read. The limit itself counts as ready: with a
  // wait of 600 seconds, 599 is too early and 600 is enough.
  return row != nullptr && GameClock::SecondsSince(PlayerData::lastClaimedGiftAt) >= row->waitSeconds;
}

void MatchResultWindow::UpdateMenuBadge() {
  if (!TutorialManager::Instance().IsFinished()) return;
  const bool giftReady = IsTimedGiftReady();
  const bool chatUnread = !ChatModel::Instance().GetClanUnreadText().empty();
  NoticeModel& notices = NoticeModel::Instance();
  bool unseen = false;
  // An id of 0 means that the latest notice isn't known yet. It is requested and counts as seen
  // for now; a later refresh picks up the answer.
  if (notices.noticeId > 0) {
    unseen = notices.HasUnseenNotice();
  } else {
    notices.RequestLatestId();
  }
  // While the linked window is open the badge keeps its last state. The test comes after the id
  // request, so that still goes out.
  if (linkedWindowOpen) return;
  SetShown(menuBadge, giftReady || chatUnread || unseen);
}

void MatchResultWindow::ClearHighlights() {
  if (!highlights) return;
  // Only hides the marks; the map keeps its entries, so the same participants can be highlighted
  // again.
  for (const auto& [userId, element] : *highlights) SetShown(element, false);
}

void MatchResultWindow::CloseLinkedWindow() {
  // The flag guards the frame: without it, this would also close a mode frame that isn't linked to
  // this window. Clearing it afterwards lets UpdateMenuBadge change the badge again, even if the
  // frame was already gone.
  if (!linkedWindowOpen) return;
  if (ModeFrameWindow* frame = WindowManager::Instance().Get<ModeFrameWindow>()) frame->Close();
  linkedWindowOpen = false;
}

}  // namespace game
