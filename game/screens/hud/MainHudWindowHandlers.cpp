// The HUD's buttons that open a window of their own, its shared press
// handler, the item list's two-step opening, the intro overlay's second
// half, the base menu, the mode slot, the exchange, the plain panel, debug
// input B and the side toggle's indicator, and the work-slot purchase.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/media/Animation.h"
#include "engine/media/GUI.h"
#include "engine/media/GUILayout.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/SceneManager.h"
#include "engine/text/Ascii.h"
#include "game/api/ServerApiCalls.h"
#include "game/api/ServerApiLobby.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/models/BattleStatsModel.h"
#include "game/models/ClanModel.h"
#include "game/base/PlayerDataLoader.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceLoader.h"
#include "game/flow/GameFlowController.h"
#include "game/flow/TutorialManager.h"
#include "game/models/ExchangeModel.h"
#include "game/platform/AccountSession.h"
#include "game/platform/ClientSettings.h"
#include "game/api/ServerApiStore.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/screens/base_layout/MapLabelWindow.h"
#include "game/screens/entry_board/StationedUnitsWindow.h"
#include "game/screens/clanwar/IconSlotGridWindow.h"
#include "game/screens/clanwar/MatchRoomWindow.h"
#include "game/screens/side_menu/ModeFrameWindow.h"
#include "game/screens/upgrade/CommanderSlotWindow.h"
#include "game/screens/upgrade/GarrisonWindow.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/platform/AnalyticsListener.h"
#include "game/screens/inbox/RewardInboxWindow.h"
#include "game/screens/ranking/CategoryTrackWindow.h"
#include "game/screens/ranking/RankWindow.h"
#include "game/screens/profile/AchievementWindow.h"
#include "game/screens/hud/InfoSheetWindow.h"
#include "game/models/SceneRefs.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/screens/launcher/PlainPanelWindow.h"
#include "game/screens/items/ObjectPlacementWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/SceneSwitcher.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/WindowManager.h"
#include "game/ui/windows/WindowBackdrop.h"

namespace game {
namespace {

// A null element and an element without the component both give null, so callers need a single
// test before playing a clip.
TimescaleIndependentAnimation* AnimationOf(Element2D* element) {
  return element != nullptr ? element->gameObject()->GetComponent<TimescaleIndependentAnimation>() : nullptr;
}

constexpr std::string_view kCategoryTrackScope = "category_track";
constexpr std::string_view kBaseMenuEvent = "hud_base_menu";
constexpr std::string_view kModeSlotEvent = "hud_mode_slot";
constexpr int32_t kMainBuildingType = 1;
// Both indicator clips share this length, so unfolding and folding take the same 0.3 seconds.
constexpr float kSideClipSeconds = 0.3f;
constexpr std::string_view kAchievementScope = "achievements";
constexpr std::string_view kLevelRewardEvent = "hud_level_rewards";
constexpr int32_t kBootScene = 0;
// Used twice: as the name of the event tracked on each press of the purchase button, and as an
// argument of the event for a completed purchase, which ties the two together.
constexpr std::string_view kWorkSlotEvent = "hud_work_slot";
constexpr std::string_view kWorkSlotBoughtEvent = "work_slot_bought";
constexpr std::string_view kWorkSlotCategory = "premium";

// Creates the window if the manager has none yet, then opens it. The result is null when no window
// could be had, and OnLevelRewardButton relies on that.
template <class W>
W* OpenWindow() {
  W* window = WindowManager::Instance().GetOrCreate<W>();
  if (window != nullptr) window->Open();
  return window;
}

// The side toggle goes off and its indicator follows.
void Collapse(MainHudWindow& hud) {
  // The toggle has to change first, because RefreshSideToggleIndicator reads IsOn() to pick its
  // clip. In the reverse order the indicator would play the clip for the old state.
  if (hud.sideToggle) hud.sideToggle->SetOn(false);
  hud.RefreshSideToggleIndicator();
}

// Looks the window up with Get rather than GetOrCreate, since closing is no reason to build one. A
// missing or already closed window is left alone.
template <class W>
void CloseIfOpen() {
  if (W* window = WindowManager::Instance().Get<W>(); window != nullptr && window->IsOpen()) window->Close();
}

// A window the manager does not hold counts as not open.
template <class W>
bool IsWindowOpen() {
  W* window = WindowManager::Instance().Get<W>();
  return window != nullptr && window->IsOpen();
}

}  // namespace

void MainHudWindow::OnRewardInboxButton(const UiEvent&) {
  LockButtons(0.0f);
  OpenWindow<RewardInboxWindow>();
}

// The side toggle folds in after these three.
void MainHudWindow::OnCategoryTrackButton(const UiEvent&) {
  LockButtons(0.0f);
  OpenWindow<CategoryTrackWindow>();
  Collapse(*this);
  AnalyticsBridge::TrackEventName(kCategoryTrackScope);
  // The milestone goes out under the same name as the tracked event. OnAchievementButton does
  // likewise, while OnLevelRewardButton tracks its event only.
  AnalyticsListener::RecordMilestone(kCategoryTrackScope);
}

// Opens the same window as OnRankButton, but also reveals the rank button once that window was
// obtained, folds the side toggle and tracks the press.
void MainHudWindow::OnLevelRewardButton(const UiEvent&) {
  LockButtons(0.0f);
  // The rank button is a fixed part of the layout.
  if (OpenWindow<RankWindow>() != nullptr) rankButton->SetVisible(true);
  Collapse(*this);
  AnalyticsBridge::TrackEventName(kLevelRewardEvent);
}

void MainHudWindow::OnAchievementButton(const UiEvent&) {
  LockButtons(0.0f);
  OpenWindow<AchievementWindow>();
  Collapse(*this);
  AnalyticsBridge::TrackEventName(kAchievementScope);
  AnalyticsListener::RecordMilestone(kAchievementScope);
}

void MainHudWindow::OpenInfoSheet() { OpenWindow<InfoSheetWindow>(); }

void MainHudWindow::OnInfoSheetButton(const UiEvent&) {
  LockButtons(0.0f);
  OpenInfoSheet();
}

void MainHudWindow::OnOwnStatisticsButton(const UiEvent&) {
  LockButtons(0.0f);
  // Statistics already held by the model are shown at once, without another request to the server.
  if (BattleStatsModel::Instance().loaded) {
    OpenBattleStatsWindow();
  } else {
    // Its reply opens the window.
    ServerApi::RequestBattleStats();
  }
}

void MainHudWindow::OnRankButton(const UiEvent&) {
  LockButtons(0.0f);
  OpenWindow<RankWindow>();
}

void MainHudWindow::OnVisitorButton(const UiEvent&) {
  LockButtons(0.0f);
  const std::vector<Building*> landings = BaseView::Instance().GetBuildingsOfKind(BuildingKind::Visitor);
  MapSelectionController* selection = SceneRefs::selection.Get();
  // With no such building or no selection controller the press ends here. With several buildings,
  // the first in the list is the one selected.
  if (landings.empty() || selection == nullptr) return;
  selection->Select(landings.front()->gameObject(), true);
}

void MainHudWindow::RestartFromBoot() {
  // The current scene index is set to 0 before the load. The load itself needs a scene name for
  // that index and is skipped without one.
  SceneSwitcher::Instance().SetCurrentScene(kBootScene);
  if (std::optional<std::string> name = SceneSwitcher::GetSceneName(kBootScene)) engine::SceneManager::LoadScene(*name);
}

// Bound to the press event of each button in WireHandlerListeners, whereas a button's own action
// is bound to its click. The animation is optional, but the side menu is closed either way.
void MainHudWindow::OnButtonPressed(const UiEvent& e) {
  if (auto* animation = AnimationOf(e.GetSenderAs<Element2D>())) animation->PlayDefault();
  CloseSideMenu();
}

void MainHudWindow::OnItemListButton(const UiEvent&) {
  // First of two steps: the flag records that the player asked for the list, and
  // OpenItemListWhenReady acts on it later. It is raised before the request so that the answer
  // finds it set. OnBaseMenuButton also refuses to act while it is up.
  keyedListOpenPending = true;
  LockButtons(kItemListLockDelay);
  PlayerDataLoader::Instance().RequestKeyedLists();
}

// Second step of the item list. Without a pending press nothing opens, so a call made for another
// reason does not bring up the window. The flag drops in each case, so one press opens the window
// at most once.
void MainHudWindow::OpenItemListWhenReady() {
  if (keyedListOpenPending) {
    if (auto* window = WindowManager::Instance().GetOrCreate<ObjectPlacementWindow>()) window->Open();
  }
  keyedListOpenPending = false;
}

void MainHudWindow::CloseObjectPlacementWindow() {
  ObjectPlacementWindow* window = WindowManager::Instance().Get<ObjectPlacementWindow>();
  if (window != nullptr && window->IsOpen()) window->Close();
}

void MainHudWindow::OnIntroAnimationFinished(const UiEvent&) {
  TimescaleIndependentAnimation* animation = AnimationOf(overlayAnimatedElement.Get());
  // The clip name is compared so that the end of another clip on the same element does not start
  // the step. Only a flag is raised here; StepIntroAnimation does the work.
  if (animation != nullptr && animation->GetCurrentClipName() == kIntroClip) overlayStepPending = true;
}

void MainHudWindow::StepIntroAnimation() {
  if (!overlayStepPending) return;
  // Cleared before the work, so that repeated calls carry out the step once for each finished
  // intro clip.
  overlayStepPending = false;
  // The overlay's elements are fixed parts of the layout: an empty one
  // stops the step (the runtime reports it).
  overlayHiddenElement->SetVisible(false);
  if (auto* animation = AnimationOf(overlayAnimatedElement.Get())) animation->Play(std::string(kIntroOutClip));
  SceneRefs::DisableCameraComponent(SceneRefs::mainCamera.Get());
  HideOverlayLater();
}

// The panel stays visible for kOverlayHideSeconds after the closing clip was started, because
// hiding it at once would cut that clip off.
void MainHudWindow::HideOverlayLater() {
  StartTimer(kOverlayHideSeconds, [this] { overlayPanel->SetVisible(false); });
}

// ---- the base menu, the mode slot, the exchange, debug input B ----

void MainHudWindow::BuildHandlerElements(PrefabBuilder& b, MainHudWindow* w) {
  // The buttons and their companions built at the origin stand where
  // PlaceOnEdges puts them.
  b.Button("BaseMenu", {0, 0}, {80, 60}).Bind(w->baseMenuButton);
  // Beside its ready badge, off the reset notice's place.
  b.Button("Exchange", {0, 0}, {80, 60}).Hidden().Bind(w->exchangeButton);
  // Beside the work-slot count it adds to.
  WindowBackdrop::FillUnder(*b.Element<Element2D>("BuyWorkSlotChip", {80, 220}, {40, 30}).get());
  // The button becomes the parent for the icon that follows, so the icon's position is relative to
  // it. The matching Out() is needed, or the plain panel button and the indicator would be built
  // inside this button too.
  b.Into(b.Button("BuyWorkSlot", {80, 220}, {40, 30}).Bind(w->workSlotButton).get());
  b.Pictogram("Icon", {0, 0}, {24, 24}, Icon::Add);
  b.Out();
  b.Button("PlainPanel", {0, 0}, {80, 60}).Bind(w->plainPanelButton);
  // The indicator is found beside the anchor, under the anchor's parent.
  auto indicator = b.Image(std::string(kSideIndicatorName), {480, 50}, {30, 20});
  // The open clip comes with the attached component, and the closed clip is added to the engine
  // animation below. RefreshSideToggleIndicator plays either one by name, so the names here and
  // there must stay the same.
  TimescaleIndependentAnimation::AttachOneShot(indicator->gameObject(), std::string(kSideOpenClip), kSideClipSeconds);
  if (auto* animation = indicator->gameObject()->GetComponent<engine::Animation>()) {
    animation->AddClip(std::string(kSideClosedClip), kSideClipSeconds);
  }
}

// Gives each button the shared press handler and its own click handler, then enters it in
// buttonList. A further button of this kind needs a row in the table below.
void MainHudWindow::WireHandlerListeners() {
  using Handler = void (MainHudWindow::*)(const UiEvent&);
  const std::pair<Button2D*, Handler> buttons[] = {
      {baseMenuButton.Get(), &MainHudWindow::OnBaseMenuButton},
      {dynamic_cast<Button2D*>(modeSlotButton.Get()), &MainHudWindow::OnModeSlotButton},
      {exchangeButton.Get(), &MainHudWindow::OnExchangeButton},
      {plainPanelButton.Get(), &MainHudWindow::OpenPlainPanel},
      {workSlotButton.Get(), &MainHudWindow::OnBuyWorkSlotButton},
      {dynamic_cast<Button2D*>(debugFieldBButton.Get()), &MainHudWindow::OnDebugFieldBConfirm},
  };
  for (const auto& [button, handler] : buttons) {
    // An element that was not built, or one that the dynamic_cast finds is no Button2D, arrives as
    // null and is skipped without affecting the other rows.
    if (button == nullptr) continue;
    BindEvent(button, UiEventKind::Press, this, &MainHudWindow::OnButtonPressed);
    BindClick(button, this, handler);
    // Showing again lists no button twice.
    const bool listed = std::any_of(buttonList.begin(), buttonList.end(),
                                    [button](const engine::Ref<InteractiveElement2D>& b) { return b.Get() == button; });
    if (!listed) buttonList.emplace_back(button);
  }
}

void MainHudWindow::OnBaseMenuButton(const UiEvent&) {
  const TutorialManager& tutorial = TutorialManager::Instance();
  // The refusals come before the lock and before anything is changed, so a refused press leaves
  // the buttons, the selection and the open windows as they were.
  if (!tutorial.IsDone() && tutorial.GetStep() == kBlockedTutorialStep) return;
  const MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>();
  // The base menu gives way to the item list, both while its window is open and while its data is
  // still awaited.
  if (ObjectPlacementWindow::GetOpen() != nullptr || (hud != nullptr && hud->keyedListOpenPending)) return;
  LockButtons(kBaseMenuLockDelay);
  MapSelectionController* selection = SceneRefs::selection.Get();
  // The main building is selected and the selection is then set to null straight away. If either
  // the building or the controller is missing, both calls are skipped and the menu still opens.
  if (Building* main = BaseView::Instance().FindBuildingOfType(kMainBuildingType); main != nullptr && selection != nullptr) {
    selection->Select(main->gameObject(), true);
    selection->Select(nullptr, false);
  }
  sideMenuOpen = true;
  // Only a clan id above zero leads to a request; with id 0 the menu opens without one.
  if (ClanModel::Instance().GetClanId() > 0) ServerApi::SendClanMemberData("");
  OpenWindow<ModeFrameWindow>();
  // The windows over the base go, in this order.
  CloseIfOpen<MatchRoomWindow>();
  CloseIfOpen<StationedUnitsWindow>();
  CloseIfOpen<IconSlotGridWindow>();
  CloseIfOpen<GarrisonWindow>();
  CloseIfOpen<CommanderSlotWindow>();
  if (playerCard) {
    playerCard->SetVisible(false);
    // The countdown belongs to the card, so it is stopped along with hiding it.
    StopRankCountdown();
  }
  if (selection != nullptr && IsWindowOpen<MapLabelWindow>()) selection->Deselect();
  AnalyticsBridge::TrackEventName(kBaseMenuEvent);
}

void MainHudWindow::OnModeSlotButton(const UiEvent&) {
  LockButtons(0.0f);
  // While input is locked no request is sent, the highlight stays on and the press is not tracked.
  if (ClientSettings::Instance().IsInputLocked()) return;
  ServerApi::RequestLayoutSlotStates(true);
  SetHighlight(modeSlotButton, false);
  AnalyticsBridge::TrackEventName(kModeSlotEvent);
}

void MainHudWindow::OnExchangeButton(const UiEvent&) {
  LockButtons(0.0f);
  // No window is opened here; the handler only asks the model for its state.
  ExchangeModel::Instance().RequestState();
}

void MainHudWindow::OpenPlainPanel(const UiEvent&) {
  LockButtons(0.0f);
  // The shared press handler closes the side menu as well. Closing it here covers callers that
  // reach this method without a button press.
  CloseSideMenu();
  OpenWindow<PlainPanelWindow>();
}

void MainHudWindow::SetDebugFieldA(bool shown) {
  // The state is stored even when there is no HUD window to update. OnGUI reads it to decide
  // whether to draw the label.
  debugFieldAShown = shown;
  if (MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>()) hud->ShowDebugFieldA(shown);
}

void MainHudWindow::SetDebugFieldB(bool shown) {
  debugFieldBShown = shown;
  if (MainHudWindow* hud = WindowManager::Instance().Get<MainHudWindow>()) hud->ShowDebugFieldB(shown);
}

// The trimmed text is stored first, whatever it is. Text with content leaves the field open; empty
// text clears the stored value and closes the field. An entry of two spaces, for example, trims to
// nothing and closes it.
void MainHudWindow::OnDebugFieldBConfirm(const UiEvent&) {
  // A missing input field counts as empty text.
  const std::string text(debugField ? engine::AsciiTrim(debugField->GetText()) : std::string_view());
  GameFlowController::Instance().SetDebugText(text);
  if (!text.empty()) return;
  ShowDebugFieldB(false);
  // Besides hiding the field, the stored state must go to false, or OnGUI would keep drawing the
  // label.
  SetDebugFieldB(false);
}

void MainHudWindow::OnGUI() {
  const auto label = [](std::string_view prefix, const std::string& value) {
    // The style is taken by reference, so the size and colour set below change the skin's own
    // entry, not a copy. Both labels use this one style and can be shown together.
    engine::GUIStyle& style = engine::GUI::skin()->GetStyle(std::string(kDebugStyleName));
    style.fontSize = kDebugFontSize;
    style.normal.textColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    style.active.textColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    engine::GUILayout::Label(std::string(prefix) + value, style);
  };
  if (debugFieldAShown) label(kDebugPrefixA, AccountSession::Instance().GetDeviceIdentity());
  if (debugFieldBShown) label(kDebugPrefixB, GameFlowController::Instance().GetDebugText());
}

// Brings the indicator in line with the toggle once the tutorial is finished, and hides it before
// that. After Collapse, for example, IsOn() is false and the closed clip plays.
void MainHudWindow::RefreshSideToggleIndicator() {
  if (!sideToggle || !sideToggleAnchor) return;
  const bool on = sideToggle->IsOn();
  engine::Transform* parent = sideToggleAnchor->transform()->parent();
  engine::Transform* indicator = parent != nullptr ? parent->Find(std::string(kSideIndicatorName)) : nullptr;
  // The indicator is looked up by name on each call, so an anchor without a parent or a renamed
  // indicator ends the refresh quietly.
  if (indicator == nullptr) return;
  if (TutorialManager::Instance().IsFinished()) {
    if (auto* animation = indicator->gameObject()->GetComponent<TimescaleIndependentAnimation>()) {
      animation->Play(std::string(on ? kSideOpenClip : kSideClosedClip));
    }
  } else if (auto* element = indicator->gameObject()->GetComponent<Element2D>()) {
    element->SetVisible(false);
  }
}

// ---- the work-slot purchase ----

void MainHudWindow::OnBuyWorkSlotButton(const UiEvent&) {
  CloseSideMenu();
  LockButtons(0.0f);
  GameDataRegistry& data = GameDataRegistry::Instance();
  const LocalizedStringTable& texts = LocalizedStringTable::Instance();
  const int32_t owned = PlayerData::GetInfo().workerCount;
  // Rows are asked for by slot number, starting from the count owned plus one. With five rows, a
  // player owning four is offered row 5, while one owning five gets the notice that no more can be
  // bought.
  if (owned >= data.GetWorkSlotRowCount()) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), texts.GetText(kWorkSlotsFullText));
  } else if (const auto row = data.GetWorkSlotRow(owned + 1)) {
    // Nothing is charged yet: the dialog shows the price and icon of the next slot, and
    // BuyWorkSlot, bound here, does the purchase. If the row is missing, no dialog appears.
    PopupManager::Instance().ShowChoiceDialog(row->premiumPrice, texts.GetText(kBuyWorkSlotTitle),
                                              texts.GetText(kBuyWorkSlotText),
                                              ResourceLoader::Instance().LoadCategory24Icon(row->iconName), true,
                                              UiEventHandler::Bind(this, &MainHudWindow::BuyWorkSlot), {}, true);
  }
  // Tracks the press, not a purchase, so it is also sent when all slots are owned.
  AnalyticsBridge::TrackEventName(kWorkSlotEvent);
}

// Reads the count and the row again instead of taking them from the dialog, so the price charged
// belongs to the slot that is next at the moment of buying.
void MainHudWindow::BuyWorkSlot(const UiEvent&) {
  PlayerData::Info& info = PlayerData::GetInfo();
  const int32_t next = info.workerCount + 1;
  const auto row = GameDataRegistry::Instance().GetWorkSlotRow(next);
  MainSceneController* scene = SceneRefs::sceneController.Get();
  // The row is tested first because the price check reads it. Each failure leaves before premium
  // is spent, the server is called or the count changes.
  if (!row || scene == nullptr || !scene->CheckPremiumAmount(row->premiumPrice, this)) return;
  // The spending and the new count are applied locally without waiting for the server's reply.
  // Going from two slots to three, row 3 sets the price, 3 is sent to the server and 3 becomes the
  // stored count.
  ResourceOps::SpendPremium(row->premiumPrice);
  ServerApi::BuyWorkSlot(next);
  // info is a reference, so this changes the player data itself. It has to come before
  // RefreshCountText for the new number to be there when the text is refreshed.
  info.workerCount = next;
  RefreshCountText(true);
  // Two events share one name: this one carries the new slot count, the next one the category and
  // the price paid.
  AnalyticsBridge::TrackCustomEvent(kWorkSlotBoughtEvent, {{"count", std::to_string(next)}});
  AnalyticsBridge::TrackEvent(kWorkSlotBoughtEvent, kWorkSlotEvent, kWorkSlotCategory, row->premiumPrice, {});
}

}  // namespace game
