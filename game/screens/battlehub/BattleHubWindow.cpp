/*
 * Drives the battle hub, a window of tiles for attack, campaign, event and lobby, from prefab to
 * per-frame redraw. The build methods bind each element to a window field, Show wires the clicks
 * and the lobby listener, and Open sets the tiles from the models and asks the server for runs not
 * yet held. Replies come back through named screen steps that look the window up again. Update
 * then runs the search delay, the countdowns and the banners.
 */
#include "game/api/ServerApi.h"
#include "game/scene/MainSceneScreens.h"
#include "game/screens/battlehub/BattleHubWindow.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/math/Convert.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/api/ServerApiBattle.h"
#include "game/net/keys/ItemKeys.h"
#include "game/net/keys/LobbyKeys.h"
#include "game/net/messages/lobby/LobbyKindEntriesRequest.h"
#include "game/net/messages/lobby/LobbyKindListRequest.h"
#include "game/net/messages/lobby/LobbySelectionUpdateRequest.h"
#include "game/net/messages/lobby/LobbySummaryRequest.h"
#include "game/models/ClanWarModel.h"
#include "game/models/FeatureLobbyModel.h"
#include "game/models/BattleState.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/TutorialStepRow.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/models/SceneRefs.h"
#include "game/screens/battlehub/BattleHubPages.h"
#include "game/scene/FrameGuard.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/Quad2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7320;
// From this tutorial step the early tutorial's looks are gone.
constexpr int32_t kTutorialLooksStep = 2399;
// Tutorial steps up to this one point at their campaign chapter.
constexpr int32_t kTutorialPointerStep = 139;
// The banners' children the per-frame step switches off.
constexpr std::array<std::string_view, 3> kBannerHiddenChildren = {"Glow", "Spark", "Frame"};
// The prefab gives every banner icon a child of this name and ShowCountIcon looks it up by the
// same name, so both use this constant.
constexpr std::string_view kBannerNumberChild = "Number";
constexpr std::string_view kBannerNumberSuffix = "x";

// Skips a Ref that is empty, as a prefab may leave elements out.
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

void HideBannerChildren(Element2D& banner) {
  for (std::string_view name : kBannerHiddenChildren) {
    // The whole child object is switched off, not just its drawing; a banner without such a child
    // is passed over.
    if (engine::Transform* child = banner.transform()->Find(std::string(name))) child->gameObject()->SetActive(false);
  }
}

// The visible icons keep their order and take the last slots.
void PackIcons(const std::array<engine::Ref<Element2D>, 4>& icons, const std::array<engine::Vector3, 4>& slots) {
  // Works from the back on a copy of the slots. With slots at x -75, -25, 25 and 75 and only the
  // first and third icons visible, the third takes 75 and the first 25, so the row closes up to
  // the right without changing order.
  std::vector<engine::Vector3> free(slots.begin(), slots.end());
  for (size_t i = icons.size(); i-- > 0;) {
    Element2D* icon = icons[i].Get();
    // A hidden icon uses up no slot, so visibility has to be set before the packing.
    if (icon == nullptr || !icon->IsVisible() || free.empty()) continue;
    icon->transform()->SetLocalPosition(free.back());
    free.pop_back();
  }
}

// A count below 1 hides the icon and leaves its old number unwritten; a count of 3 reads "3x".
void ShowCountIcon(const engine::Ref<Element2D>& icon, int32_t count) {
  if (!icon) return;
  icon->SetVisible(count >= 1);
  if (count < 1) return;
  if (Label2D* number = icon->GetChildComponent<Label2D>(kBannerNumberChild)) {
    number->SetText(std::to_string(count) + std::string(kBannerNumberSuffix));
  }
}

// A look button: its disabled image stands in for its image while the
// window shows the look disabled. It lies over its tile and takes no touch:
// without a picture of the tile's look both images draw nothing, not an
// empty frame over the tile.
void AddDisabledImage(PrefabBuilder& b, Button2D* look, engine::Vector2 size) {
  Quad2D* disabled = b.Quad("Disabled", look->transform(), size, -0.1f);
  disabled->gameObject()->AddComponent<BlankImage>();
  BlankImage::Follow(*disabled);
  look->disabledImage = disabled;
  BlankImage::Apply(look);
  look->SetPassThrough(true);
}

}  // namespace

// ---- prefab ----

engine::GameObject* BattleHubWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("BattleHub", parent);
  // The window component comes first because the build methods below bind their elements straight
  // into its fields.
  auto* w = b.Window<BattleHubWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {1100, 660});
  BuildMainPage(b, w);
  BuildCampaignPage(b, w);
  BuildLobbyElements(b, w);
  return b.root();
}

void BattleHubWindow::BuildMainPage(PrefabBuilder& b, BattleHubWindow* w) {
  auto page = b.Element<Element2D>("MainPage", {0, 0}).Bind(w->mainPage);
  // Elements built from here on are children of the main page until the matching Out near the end,
  // so hiding the page hides them too. Each nested Into needs its own Out, or later tiles would
  // land in the wrong group.
  b.Into(page);
  b.Button("Close", {510, 290}, {60, 60}).Text("X").Bind(w->closeButton);
  // The attack tile: score, cost, the daily record.
  b.Button("AttackTile", {-390, 60}, {240, 340}).Text("Attack").Bind(w->attackTileButton);
  AddDisabledImage(b, b.Button("AttackLook", {-390, 190}, {200, 50}).Bind(w->attackButtonLook), {200, 50});
  // The score after its rank mark, as the HUD shows it; the search is paid
  // in resource 2.
  b.LeadingIcon(b.Label("Score", {-390, 140}, {110, 30}).Bind(w->scoreLabel), Icon::Rank);
  // Each value's second label is its look in the game's art (a shadow
  // under the first); drawn without it, it only wrote the value again a
  // line below: it stays hidden, written as the first.
  b.LeadingIcon(b.Label("SearchCost", {-390, -60}, {110, 30}).Bind(w->searchCostLabel), Icon::Resource2);
  b.LeadingIcon(b.Label("SearchCost2", {-390, -90}, {110, 30}).Hidden().Bind(w->searchCostLabel2), Icon::Resource2);
  auto daily = b.Element<Element2D>("Daily", {-390, -180}).Bind(w->dailyGroup);
  b.Into(daily);
  b.Label("DailyState", {0, 20}, {220, 26}).Bind(w->dailyStateLabel);
  b.Label("DailyCountdown", {0, -10}, {220, 26}).Bind(w->dailyCountdownLabel);
  b.Label("DailyCount", {0, -40}, {220, 26}).Bind(w->dailyCountLabel);
  b.Out();
  b.Button("Rematch", {-390, -250}, {200, 50}).Text("Again").Bind(w->rematchButton);
  // The look is a second button at the same place as the real one. It only shows the enabled or
  // disabled picture, while the click belongs to rematchButton.
  AddDisabledImage(b, b.Button("RematchLook", {-390, -250}, {200, 50}).Bind(w->rematchButtonLook), {200, 50});
  b.LeadingIcon(b.Label("RematchCost", {-330, -250}, {80, 24}).Bind(w->rematchCostLabel), Icon::Resource2);
  b.LeadingIcon(b.Label("RematchCost2", {-330, -275}, {80, 24}).Hidden().Bind(w->rematchCostLabel2), Icon::Resource2);
  // The campaign tile.
  b.Button("CampaignTile", {-130, 60}, {240, 340}).Text("Campaign").Bind(w->campaignTileButton);
  // The stars won, each under the tile's middle behind its star.
  b.LeadingIcon(b.Label("CampaignStars", {-130, -60}, {110, 30}).Bind(w->campaignStarsLabel), Icon::Star);
  b.LeadingIcon(b.Label("CampaignStars2", {-130, -90}, {110, 30}).Hidden().Bind(w->campaignStarsLabel2), Icon::Star);
  // The event tile.
  b.Button("EventTile", {130, 60}, {240, 340}).Text("Event").Bind(w->eventTileButton);
  AddDisabledImage(b, b.Button("EventLook", {130, 190}, {200, 50}).Bind(w->eventTileLook), {200, 50});
  // Open shows either this group or the locked label at the same spot, never both, depending on
  // whether the level has unlocked the event.
  auto unlocked = b.Element<Element2D>("EventUnlocked", {130, 0}).Bind(w->eventUnlockedGroup);
  b.Into(unlocked);
  b.Label("EventUnlockedText", {0, 0}, {220, 26}).Bind(w->eventUnlockedLabel);
  b.Out();
  b.Label("EventLockedText", {130, 0}, {220, 26}).Bind(w->eventLockedLabel);
  // Between the tile's foot and the banner's countdown.
  auto eventTimer = b.Element<Element2D>("EventTimer", {130, -160}).Bind(w->eventTimerGroup);
  b.Into(eventTimer);
  b.Label("EventState", {0, 20}, {220, 26}).Bind(w->eventStateLabel);
  b.Label("EventCountdown", {0, -10}, {220, 26}).Bind(w->eventCountdownLabel);
  b.LeadingIcon(b.Label("EventCount", {0, -40}, {80, 26}).Bind(w->eventCountLabel), Icon::Event);
  b.Out();
  // The lobby tile.
  b.Button("LobbyTile", {390, 60}, {240, 340}).Text("Lobby").Bind(w->lobbyTileButton);
  AddDisabledImage(b, b.Button("LobbyLook", {390, 190}, {200, 50}).Bind(w->lobbyTileLook), {200, 50});
  b.Label("LobbyInfo", {390, 20}, {220, 26}).Bind(w->lobbyInfoLabel);
  // The lobby's state pictures: nothing to draw without their art.
  BlankImage::Apply(b.Image("LobbyA", {390, -20}, {200, 30}).Bind(w->lobbyElementA));
  BlankImage::Apply(b.Image("LobbyB", {390, -50}, {200, 30}).Bind(w->lobbyElementB));
  b.Label("LobbyC", {390, -80}, {220, 26}).Bind(w->lobbyLabelC);
  b.Label("LobbyD", {390, -110}, {220, 26}).Bind(w->lobbyLabelD);
  b.Label("LobbyLocked", {390, 0}, {220, 26}).Bind(w->lobbyLockedLabel);
  BlankImage::Apply(b.Image("LobbyE", {390, -140}, {200, 30}).Bind(w->lobbyElementE));
  BlankImage::Apply(b.Image("LobbyF", {390, -170}, {200, 30}).Bind(w->lobbyElementF));
  // The early tutorial's looks.
  AddDisabledImage(b, b.Button("TutorialLook", {-390, 60}, {240, 340}).Bind(w->tutorialLockedLook), {240, 340});
  b.Image("TutorialPointer", {-130, 240}, {60, 60}).Bind(w->tutorialPointer);
  // The count comes from the window's array, so the prefab follows it when the array grows; the
  // pictures stand 60 units apart, starting at x -500.
  for (size_t i = 0; i < w->tutorialHiddenElements.size(); ++i) {
    b.Image("TutorialHidden" + std::to_string(i), {-500.0f + 60.0f * static_cast<float>(i), -300}, {40, 40})
        .Bind(w->tutorialHiddenElements[i]);
  }
  b.Image("TutorialOnly", {0, -300}, {300, 40}).Bind(w->tutorialOnlyElement);
  b.Button("PlayerRows", {-510, 290}, {60, 60}).Text("Log").Bind(w->playerRowsButton);
  // The cooldown and the two banners.
  auto cooldown = b.Element<Element2D>("Cooldown", {0, 250}).Bind(w->cooldownGroup);
  b.Into(cooldown);
  b.Label("CooldownText", {0, 0}, {200, 30}).Bind(w->cooldownLabel);
  b.Out();
  // Both banners are built by one helper, so their child names and icon places stay alike, which
  // HideBannerChildren and PackIcons rely on.
  const auto banner = [&b](std::string name, float x, engine::Ref<Element2D>& field, engine::Ref<Label2D>& countdown,
                           std::array<engine::Ref<Element2D>, 4>& icons) {
    auto root = b.Element<Element2D>(name, {x, -250}).Bind(field);
    b.Into(root);
    // Effects the banner's art would carry: nothing to draw without it.
    for (std::string_view child : kBannerHiddenChildren) BlankImage::Apply(b.Image(std::string(child), {0, 0}, {200, 60}));
    // The clock says the number is the time left.
    b.LeadingIcon(b.Label(name + "Countdown", {0, 20}, {200, 26}).Bind(countdown), Icon::Clock);
    for (size_t i = 0; i < icons.size(); ++i) {
      // The four icons stand at x -75, -25, 25 and 75 within the banner, numbered from 1 in their
      // names.
      auto icon = b.Image(name + "Icon" + std::to_string(i + 1), {-75.0f + 50.0f * static_cast<float>(i), -20},
                          {40, 40});
      icon.Bind(icons[i]);
      b.Into(icon);
      b.Label(std::string(kBannerNumberChild), {0, -15}, {40, 16});
      b.Out();
    }
    b.Out();
  };
  banner("LobbyBanner", 390, w->lobbyBanner, w->lobbyBannerCountdown, w->lobbyBannerIcons);
  banner("EventBanner", 130, w->eventBanner, w->eventBannerCountdown, w->eventBannerIcons);
  auto search = b.Element<Element2D>("SearchPanel", {0, 0}).Bind(w->searchPanel);
  b.Into(search);
  b.Image("SearchBack", {0, 0}, {600, 200});
  b.Out();
  b.Image("SearchPanel2", {0, 0}, {600, 200}).Bind(w->searchPanel2);
  b.Out();
  // Built after the page's Out, so it is the page's sibling and its visibility does not depend on
  // the page's.
  b.Image("SearchOverlay", {0, 0}, {1100, 660}).Bind(w->searchOverlay);
}

namespace {
// The window's part of its calls' replies: given when it registers and
// again when it shows, as a window made without its registration shows too.
void GiveReplySteps() {
  // The daily and timed run replies restart the window's timers.
  ServerApi::SetScreenStep("RequestDailyRun", "BattleHubWindow", [](ServerRequest&) {
    // The window is looked up when the reply arrives instead of being captured at registration,
    // since it may have been closed or destroyed in between; without one the reply has nothing to
    // redraw.
    if (auto* window = WindowManager::Instance().Get<BattleHubWindow>()) window->RefreshDailyTimer();
  });
  ServerApi::SetScreenStep("RequestTimedRun", "BattleHubWindow", [](ServerRequest&) {
    if (auto* window = WindowManager::Instance().Get<BattleHubWindow>()) window->RefreshEventTimer();
  });
  // The lobby replies redraw the hub's lobby pages.
  const auto give = [](std::string_view call, void (*step)(BattleHubWindow&, ServerRequest&)) {
    // The step is a plain function pointer copied into the handler, so it stays valid after this
    // function returns. The lambdas passed to give must therefore capture nothing.
    ServerApi::SetScreenStep(call, "BattleHubWindow", [step](ServerRequest& message) {
      if (auto* hub = WindowManager::Instance().Get<BattleHubWindow>()) step(*hub, message);
    });
  };
  give("RequestLobbySchedule", [](BattleHubWindow& hub, ServerRequest& message) {
    // The cast is unchecked: the call name and the request type have to be kept in step here and
    // in the other replies that read their message.
    hub.ShowLobbyOpen(static_cast<LobbySummaryRequest&>(message).first);
    // The schedule's time left runs the lobby's expiry countdown; a
    // schedule with none left stops a running one.
    const float left = FeatureLobbyModel::Instance().countdownSeconds;
    // The time is cut to whole seconds and then held at 0 or above, so -3.2 becomes 0 and the
    // countdown is never started with a negative time.
    hub.RestartExpiryCountdown(std::max(engine::SaturateToInt32(left), 0));
  });
  give("RerollLobbyPool", [](BattleHubWindow& hub, ServerRequest& message) {
    // The request carries its kind as a yes or no text: yes stands for the units, and anything
    // else is taken as the commanders.
    const bool troops = static_cast<LobbyKindListRequest&>(message).kindText == ProtocolKeys::kYesText;
    hub.OnCandidatesRefreshed(troops ? ProtocolKeys::kLobbyUnitKind : ProtocolKeys::kLobbyCommanderKind);
  });
  give("PickLobbyEntry", [](BattleHubWindow& hub, ServerRequest& message) {
    const auto& picked = static_cast<LobbyKindEntriesRequest&>(message);
    hub.OnMemberAdded(picked.kind, picked.selectText);
  });
  give("UpdateLobbyEntry", [](BattleHubWindow& hub, ServerRequest& message) {
    hub.OnMemberRemoved(static_cast<LobbySelectionUpdateRequest&>(message).kind);
  });
  give("ConfirmLobbyLineup", [](BattleHubWindow& hub, ServerRequest&) { hub.OnLineupConfirmed(); });
  // A refusal arrives under a name of its own, so the confirmed and the refused lineup need one
  // step each.
  give("ConfirmLobbyLineup.Refused", [](BattleHubWindow& hub, ServerRequest&) { hub.OnLineupConfirmFailed(); });
  give("StartLobbyStage", [](BattleHubWindow& hub, ServerRequest&) { hub.OnStageEntryBought(); });
}
}  // namespace

// The hub is made ahead of its first opening and parked: registered,
// inactive, and not found by the replies that redraw it.
void BattleHubWindow::GiveSceneSteps() {
  MainSceneScreens::parkBattleHub = [] {
    WindowManager& windows = WindowManager::Instance();
    // A hub that can be found is left alone, so parking cannot release a window that is in use.
    if (windows.Get<BattleHubWindow>() != nullptr) return;
    BattleHubWindow* hub = windows.GetOrCreate<BattleHubWindow>();
    // Release is called only when creating the hub has not already left it in the released state.
    if (hub != nullptr && hub->state() != Screen2DHandler::kReleased) hub->Release();
  };
}

// The steps, the cell and the lobby prefabs are in place before the window's own row, so the first
// hub created finds all it needs.
void BattleHubWindow::RegisterWindow() {
  GiveSceneSteps();
  GiveReplySteps();
  BattleHubPages::RegisterStageCell();
  RegisterLobbyPrefabs();
  WindowManager::Instance().AddRow<BattleHubWindow>(kWindowRow, std::string(kPrefabPath));
  // The window row and the prefab builder must share this path, as the path is what links the row
  // to the builder.
  engine::Prefabs::Register(std::string(kPrefabPath), &BattleHubWindow::BuildPrefab);
}

// ---- life cycle ----

void BattleHubWindow::OnDestroy() {
  // The listener captures this window, so it has to come off the model before the window is gone.
  // Zero means none is registered, and setting it back keeps a second call from removing it twice.
  if (lobbyListener_ != 0) FeatureLobbyModel::RemoveListener(lobbyListener_);
  lobbyListener_ = 0;
  Screen2DHandler::OnDestroy();
}

void BattleHubWindow::Show() {
  Screen2DHandler::Show();
  GiveReplySteps();
  GiveSceneSteps();
  // The lobby's replies page the window; a closed lobby closes it.
  if (lobbyListener_ == 0) {
    // Show can run more than once, but the id check lets only the first run add a listener;
    // otherwise each lobby change would page the window several times.
    lobbyListener_ = FeatureLobbyModel::AddListener([this](FeatureLobbyModel::LobbyView view) {
      switch (view) {
        case FeatureLobbyModel::LobbyView::Closed:
          Close();
          break;
        case FeatureLobbyModel::LobbyView::Confirmed:
          // True opens the lobby in its confirmed state, false in its intro; editing the lineup
          // has a page of its own.
          ShowLobbyState(true);
          break;
        case FeatureLobbyModel::LobbyView::LineupEditing:
          ShowLineupEditing();
          break;
        case FeatureLobbyModel::LobbyView::Intro:
          ShowLobbyState(false);
          break;
      }
    });
  }
  WireMainPage();
  WireCampaignPage();
  WireLobbyListeners();
}

void BattleHubWindow::WireMainPage() {
  // The close button goes through the lobby's close handler and not straight to Close.
  BindClick(closeButton, this, &BattleHubWindow::OnCloseLobbyClicked);
  BindClick(attackTileButton, this, &BattleHubWindow::OnAttackTile);
  BindClick(campaignTileButton, this, &BattleHubWindow::OpenCampaignPage);
  BindClick(eventTileButton, this, &BattleHubWindow::OnEventTile);
  BindClick(lobbyTileButton, this, &BattleHubWindow::OnLobbyTile);
  BindClick(rematchButton, this, &BattleHubWindow::OnRematchButton);
  BindClick(playerRowsButton, this, &BattleHubWindow::OpenPlayerRows);
}

void BattleHubWindow::Open() {
  Screen2DHandler::Open();
  ClanWarModel::Instance().SetNoticePending(false);
  // Close turns the camera on again and lifts the cover, so these two calls must stay paired with
  // the ones there.
  SceneRefs::SetMainCameraEnabled(false);
  CoverScreen(true);
  for (size_t i = 0; i < eventBannerIcons.size(); ++i) {
    if (eventBannerIcons[i]) eventIconSlots[i] = eventBannerIcons[i]->transform()->localPosition();
  }
  for (size_t i = 0; i < lobbyBannerIcons.size(); ++i) {
    if (lobbyBannerIcons[i]) lobbyIconSlots[i] = lobbyBannerIcons[i]->transform()->localPosition();
  }
  // The window object is reused, so each opening returns to the main page whatever page or search
  // panel the last one ended on.
  SetShown(mainPage, true);
  SetShown(searchPanel, false);
  SetShown(searchPanel2, false);
  SetShown(searchOverlay, false);
  SetShown(campaignPage, false);
  RefreshLobbyOnOpen();
  const LocalizedStringTable& texts = LocalizedStringTable::Instance();
  RefreshTileValues();
  // Only a missing run is asked for. The group stays hidden meanwhile, and the reply reaches
  // RefreshDailyTimer through the step set in GiveReplySteps.
  if (GameFlowController::Instance().GetDailyRun() == nullptr) {
    SetShown(dailyGroup, false);
    ServerApi::RequestDailyRun();
  }
  BattleState& battle = BattleState::Instance();
  SetShown(eventTileButton, true);
  // The event tile has three states: locked with the level it needs, unlocked with a run whose
  // timer is drawn now, and unlocked without one, where the timer waits for the server's reply.
  if (BattleState::IsLevelFeatureUnlocked()) {
    if (eventTileButton) eventTileButton->Enable();
    SetShown(eventUnlockedGroup, true);
    if (eventUnlockedLabel) {
      eventUnlockedLabel->SetVisible(true);
      eventUnlockedLabel->SetTextById(kEventUnlockedText);
    }
    SetShown(eventLockedLabel, false);
    if (battle.timedRun) {
      RefreshEventTimer();
    } else {
      SetShown(eventTimerGroup, false);
      ServerApi::RequestTimedRun();
    }
    if (eventTileLook) eventTileLook->SetDisabledLook(false);
  } else {
    SetShown(eventUnlockedGroup, false);
    if (eventLockedLabel) {
      eventLockedLabel->SetVisible(true);
      // The unlock level fills the placeholder of the localized text, so the number follows the
      // game's rule and not the translation.
      eventLockedLabel->SetText(SafeFormat::Format(texts.GetText(kEventLockedText), BattleState::GetUnlockLevel()));
    }
    SetShown(eventUnlockedLabel, false);
    SetShown(eventTimerGroup, false);
    if (eventTileLook) eventTileLook->SetDisabledLook(true);
  }
  // Hidden first, so that a pointer from an earlier opening does not stay; the tutorial part below
  // is the one place in Open that shows it again.
  SetShown(tutorialPointer, false);
  const TutorialManager& tutorial = TutorialManager::Instance();
  if (tutorial.IsDone()) {
    SetShown(tutorialOnlyElement, false);
  } else {
    const int32_t step = tutorial.GetStep();
    // Has to come after the event part, since it hides the unlocked group which that part may just
    // have shown.
    if (step < kTutorialLooksStep) {
      if (tutorialLockedLook) tutorialLockedLook->SetDisabledLook(true);
      for (const engine::Ref<Element2D>& hidden : tutorialHiddenElements) SetShown(hidden, false);
      SetShown(eventUnlockedGroup, false);
      SetShown(lobbyElementF, false);
      SetShown(tutorialOnlyElement, true);
    } else {
      SetShown(tutorialOnlyElement, false);
    }
    const auto row = GameDataRegistry::Instance().GetTutorialStepRow(step);
    // Step 139 can still point at the campaign and step 140 cannot. A step without a row, or whose
    // row names no chapter, shows no pointer.
    if (row != nullptr && step <= kTutorialPointerStep && row->chapterId != 0) SetShown(tutorialPointer, true);
  }
  SetShown(chapterPageExtra, false);
  // After a lobby battle the hub goes straight on into the lobby, unless
  // that was suppressed once.
  FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  // Runs after the page and tiles are set up, as it leads on from the main page and the resets
  // above would undo it.
  if (lobby.battleEnded && !lobby.autoEntrySuppressed) ClickLobbyTile();
  // Cleared on every opening, used or not, so a suppression holds for one opening only.
  lobby.autoEntrySuppressed = false;
  // The cooldown and both banners start hidden; the next Update shows those that have time left.
  SetShown(cooldownGroup, false);
  SetShown(lobbyBanner, false);
  SetShown(eventBanner, false);
}

void BattleHubWindow::Close(bool flag) {
  Screen2DHandler::Close(flag);
  SceneRefs::SetMainCameraEnabled(true);
  CoverScreen(false);
  // The guard is optional, so a scene without one closes the window just the same.
  if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
}

void BattleHubWindow::Update() {
  const float dt = engine::Time::deltaTime();
  if (searchPending) {
    searchElapsed += dt;
    if (searchElapsed > kSearchDelay) {
      // Cleared before the mode starts, so the attack is started once even if StartMode leads back
      // into this window.
      searchPending = false;
      GameFlowController::Instance().StartMode(GameMode::Attack);
    }
  }
  // Turns the model in place around its own z axis, only while the campaign page shows. Scaling by
  // the frame time keeps the speed the same at any frame rate.
  if (campaignPage && campaignPage->IsVisible() && spinningModel) {
    engine::Transform* spin = spinningModel->transform();
    spin->RotateAround(spin->position(), {0.0f, 0.0f, 1.0f}, kSpinDegrees * dt);
  }
  // Asked anew on each frame, so the group appears and goes with the cooldown without any event;
  // anything below 1 counts as over.
  const int32_t cooldown = GameFlowController::Instance().GetCooldownRemaining();
  if (cooldown < 1) {
    SetShown(cooldownGroup, false);
  } else {
    SetShown(cooldownGroup, true);
    if (cooldownLabel) cooldownLabel->SetText(DurationFormatter::FormatClock(cooldown));
  }
  // One counter serves both timers, so they redraw on the same frame; counting them apart would
  // need a second counter.
  if (BattleHubPages::CountRefreshFrame(refreshFrameCounter)) {
    TickDailyTimer();
    TickEventTimer();
  }
  if (highlightPending) {
    // The test uses the count before it is raised: with a limit of 2, frames 0 and 1 only count
    // and the third update shows the highlight. The counter is then set back for the next request.
    const int32_t frames = highlightFrames++;
    if (frames >= kHighlightFrames) {
      highlightPending = false;
      highlightFrames = 0;
      SetShown(chapterPageExtra, true);
      for (size_t k = 0; k < chapterHighlights.size(); ++k) {
        // At most the one matching highlight stays visible; an index outside the array hides them
        // all.
        SetShown(chapterHighlights[k], static_cast<int32_t>(k) == selectedChapterIndex);
      }
    }
  }
  StepBanners();
}

void BattleHubWindow::StepBanners() {
  const float now = engine::Time::realtimeSinceStartup();
  const FeatureLobbyModel& lobby = FeatureLobbyModel::Instance();
  // countdownSeconds is the time left as of countdownStamp and is not reduced here. With none, the
  // icons are hidden along with the banner.
  if (lobby.countdownSeconds <= 0.0f) {
    SetShown(lobbyBanner, false);
    for (const auto& icon : lobbyBannerIcons) SetShown(icon, false);
  } else if (lobbyBanner) {
    lobbyBanner->SetVisible(true);
    HideBannerChildren(*lobbyBanner);
    if (lobbyBannerCountdown) {
      // Worked out from real time on each frame and not counted down, so skipped frames cause no
      // drift: 90 s stamped at 1000 leaves 59.5 at 1030.5, drawn as 59 s.
      const float left = lobby.countdownSeconds - (now - lobby.countdownStamp);
      lobbyBannerCountdown->SetText(DurationFormatter::FormatClock(engine::SaturateToInt32(left)));
    }
    SetShown(lobbyBannerIcons[0], lobby.scheduleFlagA);
    SetShown(lobbyBannerIcons[1], lobby.scheduleFlagB);
    ShowCountIcon(lobbyBannerIcons[2], lobby.scheduleValueB);
    ShowCountIcon(lobbyBannerIcons[3], lobby.scheduleValueC);
    // Must follow the four lines above, since packing goes by the visibility they have just set.
    PackIcons(lobbyBannerIcons, lobbyIconSlots);
  }
  const TimedRunRecord* run = BattleState::Instance().timedRun.get();
  // Covers both no run held and a run whose time was already used up when it was received.
  if (run == nullptr || run->remainingSeconds <= 0.0f) {
    SetShown(eventBanner, false);
    for (const auto& icon : eventBannerIcons) SetShown(icon, false);
  } else if (eventBanner) {
    eventBanner->SetVisible(true);
    HideBannerChildren(*eventBanner);
    if (eventBannerCountdown) {
      const float left = run->remainingSeconds - (now - run->countdownStart);
      eventBannerCountdown->SetText(DurationFormatter::FormatClock(engine::SaturateToInt32(left)));
    }
    const std::array<bool, 4> flags = {run->flag1, run->flag2, run->flag3, run->flag4};
    // Unlike the lobby's last two icons, all four here are plain flags and show no number.
    for (size_t k = 0; k < flags.size(); ++k) SetShown(eventBannerIcons[k], flags[k]);
    PackIcons(eventBannerIcons, eventIconSlots);
  }
}

}  // namespace game
