/*
 * Shows a player's past battles in two tabs, with a panel for the army of the tapped row and
 * buttons to fight back, watch, visit or challenge. Opening the window asks the server for the
 * battle lists and then for their states. Replies only set flags, and the per-frame update reads
 * those flags and moves the window on. Filling a tab binds one cell per entry in list order, so
 * the index of the tapped row, together with the open tab, is enough to find its entry again. The
 * actions look the entry up anew at each click instead of keeping a pointer. The prefabs are built
 * here too, and the binding code reaches their children by index, name or nesting depth, so layout
 * and binding have to change together.
 */
#include "game/api/ServerApi.h"
#include "game/net/messages/battles/ProfileValueRequest.h"
#include "game/screens/battle_list/PlayerRowsWindow.h"

#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/log/Debug.h"
#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/api/ServerApiAccount.h"
#include "game/api/ServerApiCalls.h"
#include "game/models/ClanModel.h"
#include "game/base/PlayerProfile.h"
#include "game/models/SquadSet.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/core/AnalyticsBridge.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerRequest.h"
#include "game/platform/ClientSettings.h"
#include "game/core/DeviceUtil.h"
#include "game/core/GameClock.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/PlayerSummary.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/CommanderRow.h"
#include "game/data/rows/DataItemRow.h"
#include "game/data/rows/PlayerLevelRow.h"
#include "game/data/rows/TroopRow.h"
#include "game/models/FriendBattleList.h"
#include "game/flow/GameFlowController.h"
#include "game/core/PlayerBattleData.h"
#include "game/flow/ResultFollowUpState.h"
#include "game/models/FriendListService.h"
#include "game/battle/control/HomeScreenMode.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/models/SceneRefs.h"
#include "game/platform/AccountSession.h"
#include "game/models/PlayerData.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/scene/FrameGuard.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/ui/kit/ComplexComponent2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// The number this window is registered under in the window manager. The constants below it that
// end in Text are ids for the localized string table.
constexpr int32_t kWindowRow = 142;
constexpr int32_t kLevelText = 8;
constexpr int32_t kUnitLevelText = 1302;
constexpr int32_t kAgeText = 1563;
constexpr int32_t kSecondCommanderText = 4383;
constexpr int32_t kChallengeResultText = 4690;
// The main building level from which type-2 challenges open.
constexpr int32_t kTypeTwoMinimumLevel = 5;

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

// Takes null so that callers can pass optional parts and lookups that found nothing without
// testing them first.
void SetShown(Element2D* element, bool shown) {
  if (element != nullptr) element->SetVisible(shown);
}
template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  // The cast to the base pointer picks the plain overload above; without it the call could not
  // reach the null check there.
  SetShown(static_cast<Element2D*>(element.Get()), shown);
}

void SetButtonEnabled(Element2D* element, bool enabled) {
  if (element == nullptr) return;
  if (enabled) {
    element->Enable();
  } else {
    element->Disable();
  }
}

// The children of a row or army cell, by index.
std::vector<Element2D*> Children(Element2D* cell) {
  // A null cell, or one of another component type, gives an empty vector. Together with At and
  // SetText below, which ignore an index past the end or a child that is no label, a mismatched
  // cell is left unfilled instead of crashing.
  std::vector<Element2D*> out;
  if (auto* complex = dynamic_cast<ComplexComponent2D*>(cell)) {
    for (const engine::Ref<Element2D>& child : complex->GetChildren()) out.push_back(child.Get());
  }
  return out;
}
Element2D* At(const std::vector<Element2D*>& c, size_t i) { return i < c.size() ? c[i] : nullptr; }
void SetText(const std::vector<Element2D*>& c, size_t i, std::string_view text) {
  if (auto* label = dynamic_cast<Label2D*>(At(c, i))) label->SetText(text);
}

// An amount with its sign, or the zero text.
std::string SignedAmount(int32_t amount, std::string_view sign) {
  // The sign comes from the caller, not from the amount, so zero has to be caught first or it
  // would show as a signed zero. An amount of 1200 becomes the given sign followed by the
  // formatted count.
  if (amount == 0) return std::string(PlayerRowsWindow::kZeroText);
  return std::string(sign) + DeviceUtil::FormatCount(amount);
}

std::string LevelText(const engine::OrderedMap<int32_t, int32_t>& levels, int32_t id) {
  // An id with no entry in the map still gets the level caption, followed by the filler in place
  // of a number.
  const int32_t* level = levels.find(id);
  return Text(kUnitLevelText) + (level != nullptr ? std::to_string(*level) : std::string(PlayerRowsWindow::kLevelFiller));
}

// Child 0's level label and second element of an army cell.
Label2D* CellLevel(Element2D* child0) {
  return child0 != nullptr ? child0->GetChildComponent<Label2D>(PlayerRowsWindow::kLevelLabelName) : nullptr;
}

}  // namespace

// ---- prefabs ----

engine::GameObject* PlayerRowsWindow::BuildPrefab(engine::Transform* parent) {
  // Each Bind stores the new element in a field of the window component, which is how the handlers
  // below find their controls. Into makes the following elements children of the given one until
  // the matching Out.
  PrefabBuilder b("PlayerRows", parent);
  auto* w = b.Window<PlayerRowsWindow>();
  b.Modal(w->screen.Get());
  b.Image("Panel", {0, 0}, {1000, 640});
  b.Toggle("FirstTab", {-300, 280}, {220, 56}).Text("Attacks").Bind(w->firstTab);
  b.Toggle("SecondTab", {-60, 280}, {220, 56}).Text("Defences").Bind(w->secondTab);
  b.Button("Leave", {440, 280}, {64, 56}).Text("X").Bind(w->leaveButton);
  b.Button("Back", {-440, 280}, {64, 56}).Text("<").Bind(w->backButton);
  b.List("Rows", {-480, 240}, {},
         {.viewSize = {560, 500}, .cellSize = {560, 110}, .cellPrefab = std::string(kRowPrefabPath),
          .hitsInView = true}).Bind(w->rowList);
  auto army = b.Element<Element2D>("ArmyPanel", {250, 0}).Bind(w->armyPanel);
  b.Into(army);
  b.Image("ArmyBack", {0, 0}, {420, 520});
  b.Button("DetailClose", {180, 230}, {48, 48}).Text("X").Bind(w->detailCloseButton);
  // Both army lists use the same cell prefab, so a change to that cell shows in the commanders and
  // the units alike. They differ in name and height only: 200 for commanders, 90 for units, each
  // 90 high.
  const auto cells = [&b](std::string name, float y) {
    auto list = b.List(std::move(name), {-200, y}, {},
                       {.viewSize = {400, 90}, .cellSize = {80, 90}, .cellPrefab = std::string(kArmyCellPath),
                        .direction = ListView2D::kHorizontal, .hitsInView = true});
    return list;
  };
  cells("Commanders", 200).Bind(w->commanderList);
  cells("Units", 90).Bind(w->unitList);
  auto bar = b.Element<Element2D>("ActionBar", {0, -200});
  b.Into(bar);
  // The battle button must stay two levels below the bar, as ActionBar() finds the bar by climbing
  // from the button to Buttons and then to ActionBar. The three Out calls after the buttons close
  // Buttons, ActionBar and ArmyPanel in turn.
  auto inner = b.Element<Element2D>("Buttons", {0, 0});
  b.Into(inner);
  b.Button("Battle", {-150, 0}, {96, 56}).Text("Attack").Bind(w->battleButton);
  b.Button("Replay", {-50, 0}, {96, 56}).Text("Replay").Bind(w->replayButton);
  b.Button("Visit", {50, 0}, {96, 56}).Text("Visit").Bind(w->visitButton);
  b.Button("Challenge", {150, 0}, {96, 56}).Text("Challenge").Bind(w->challengeButton);
  b.Out();
  b.Out();
  b.Out();
  auto challenge = b.Element<Element2D>("ChallengePanel", {0, 0}).Bind(w->challengePanel);
  b.Into(challenge);
  b.Button("Backdrop", {0, 0}, {1000, 640}).Bind(w->backdropButton);
  // Behind the panel's own buttons, which take their touches first.
  if (w->backdropButton) {
    engine::Transform* backdrop = w->backdropButton->transform();
    const engine::Vector3 at = backdrop->localPosition();
    backdrop->SetLocalPosition({at.x, at.y, at.z + 1.0f});
  }
  b.Image("ChallengeBack", {0, 0}, {520, 320});
  // Each toggle gets a holder of its own with its label beside it. SetToggleEnabled goes from the
  // toggle to its parent and finds the label there by name, so with one shared holder it could
  // tint the wrong label.
  for (int i = 0; i < 2; ++i) {
    auto holder = b.Element<Element2D>(i == 0 ? "FirstType" : "SecondType", {i == 0 ? -120.0f : 120.0f, 40});
    b.Into(holder);
    b.Toggle("Toggle", {0, 0}, {180, 64}).Bind(i == 0 ? w->firstTypeToggle : w->secondTypeToggle);
    b.Label(std::string(kToggleLabelName), {0, -50}, {180, 30}).Text(i == 0 ? "Type 1" : "Type 2");
    b.Out();
  }
  b.Button("Confirm", {-100, -110}, {180, 64}).Text("OK").Bind(w->confirmButton);
  b.Button("Cancel", {100, -110}, {180, 64}).Text("Cancel").Bind(w->cancelButton);
  b.Out();
  return b.root();
}

// BindRow addresses the children by number, so their order is a contract: moving one here means
// changing its index there. The hit rectangle has the size of the list's cells, 560 by 110.
engine::GameObject* PlayerRowsWindow::BuildRowPrefab(engine::Transform* parent) {
  PrefabBuilder b("BattleRow", parent);
  engine::GameObject* root = b.root();
  root->transform()->SetLocalPosition({0, 0, -1});
  auto* cell = root->AddComponent<ComplexComponent2D>();
  cell->hitRect = {0, 0, 560, 110};
  // Children 0 to 33 in index order: images where the row shows a picture,
  // a marker or a star, labels for the texts. From the left: the picture
  // over its three stars; the name, level and score; the won or lost mark;
  // two columns of the points and result values (won, lost); the sub-value
  // and the percent; the age and the values a row of the second kind hides.
  // The entry text runs along the bottom.
  struct Place {
    float x, y, w, h;
  };
  // Some children share a place on purpose, because BindRow shows one of them at a time: 4 and 5
  // for won and lost, and the empty stars 21 to 23 under the full stars 24 to 26.
  static constexpr Place kPlaces[] = {
      {42, -45, 64, 64},   {160, -25, 160, 24}, {160, -52, 160, 20}, {160, -78, 160, 18}, {258, -25, 28, 28},
      {258, -25, 28, 28},  {310, -25, 70, 22},  {385, -25, 70, 22},  {310, -55, 70, 20},  {385, -55, 70, 20},
      {520, -55, 70, 18},  {520, -85, 70, 18},  {455, -104, 60, 12}, {310, -85, 70, 20},  {385, -85, 70, 20},
      {455, -85, 60, 20},  {500, -25, 120, 20}, {160, -100, 160, 16}, {160, -100, 160, 14}, {520, -104, 20, 12},
      {545, -104, 20, 12}, {20, -94, 16, 16},   {42, -94, 16, 16},   {64, -94, 16, 16},   {20, -94, 16, 16},
      {42, -94, 16, 16},   {64, -94, 16, 16},   {258, -94, 16, 16},  {276, -94, 16, 16},  {294, -94, 16, 16},
      {455, -55, 60, 40},  {470, -55, 30, 20},  {440, -55, 24, 24},  {258, -55, 24, 24},
  };
  // Stops the build when a place is added or removed without changing kRowChildren, which BindRow
  // also uses as its minimum child count.
  static_assert(std::size(kPlaces) == kRowChildren);
  const auto isImage = [](int i) {
    return i == 0 || i == 4 || i == 5 || i == 17 || i == 19 || i == 20 || (i >= 21 && i <= 30) || i == 32 || i == 33;
  };
  // The marks a player reads: won or lost, the replay, the battle back,
  // the stars (empty and full), the clan's emblem where it has none, and a
  // battle already fought back. Children 27 to 29 show nothing.
  const auto markOf = [](int i) -> std::optional<Icon> {
    if (i == 4) return Icon::Check;
    if (i == 5) return Icon::Close;
    if (i == 19) return Icon::Replay;
    if (i == 20) return Icon::Unit;
    if (i >= 21 && i <= 23) return Icon::StarEmpty;
    if (i >= 24 && i <= 26) return Icon::Star;
    if (i == 32) return Icon::Players;
    if (i == 33) return Icon::Lock;
    return std::nullopt;
  };
  // The amounts are the battle's take: resource 1 in the won and lost
  // columns, then resources 2 and 3 and the premium currency.
  const auto amountOf = [](int i) -> std::optional<Icon> {
    if (i == 8 || i == 9) return Icon::Resource1;
    if (i == 13) return Icon::Resource2;
    if (i == 14) return Icon::Resource3;
    if (i == 15) return Icon::Premium;
    return std::nullopt;
  };
  for (int i = 0; i < kRowChildren; ++i) {
    const Place& p = kPlaces[i];
    const std::string name = "C" + std::to_string(i);
    // The order of these tests matters, since isImage is also true for the marks and for 27 to 29.
    // By the time it is asked, only 0, 17 and 30 are left for it. Child 24 becomes a star, 27 a
    // hidden image, 0 a plain image, 8 a label with a resource icon and 1 a plain label.
    if (const std::optional<Icon> mark = markOf(i)) {
      b.Pictogram(name, {p.x, p.y}, {p.w, p.h}, *mark);
    } else if (i >= 27 && i <= 29) {
      b.Image(name, {p.x, p.y}, {p.w, p.h}).Hidden();
    } else if (isImage(i)) {
      b.Image(name, {p.x, p.y}, {p.w, p.h});
    } else if (const std::optional<Icon> amount = amountOf(i)) {
      b.LeadingIcon(b.Label(name, {p.x, p.y}, {p.w, p.h}).Fit(), *amount);
    } else {
      b.Label(name, {p.x, p.y}, {p.w, p.h}).Fit();
    }
  }
  return root;
}

engine::GameObject* PlayerRowsWindow::BuildArmyCellPrefab(engine::Transform* parent) {
  PrefabBuilder b("ArmyCell", parent);
  engine::GameObject* root = b.root();
  root->transform()->SetLocalPosition({0, 0, -1});
  auto* cell = root->AddComponent<ComplexComponent2D>();
  cell->hitRect = {0, 0, 80, 90};
  auto image = b.Image("Image", {40, -35}, {64, 64});
  // The level label and the second element hang under the image, not under the cell. The cell's
  // own children are therefore 0 the image, 1 the text and 2 the mark, as ShowDetail expects, and
  // the nested two are found by name through child 0.
  b.Into(image);
  b.Label(std::string(kLevelLabelName), {0, -26}, {64, 16});
  b.Image(std::string(kSecondElementName), {24, 24}, {16, 16});
  b.Out();
  b.Label("Text", {40, -75}, {80, 18});
  b.Label("Mark", {40, -88}, {80, 14});
  return root;
}

namespace {
// The window's part of its calls' replies: given when it registers and
// again when it shows, as a window made without its registration shows too.
void GiveReplySteps() {
  // The attack value's reply reaches the open list.
  ServerApi::SetScreenStep("RequestAttackValue", "PlayerRowsWindow", [](ServerRequest& message) {
    // The window is looked up when the reply arrives and not captured beforehand, so an answer
    // that comes after the window has closed is dropped.
    PlayerRowsWindow* window = WindowManager::Instance().Get<PlayerRowsWindow>();
    if (window == nullptr || !window->IsOpen()) return;
    // The value is stored before the flag that announces it. Nothing is decided here: Update acts
    // on the pair, and only while a battle click has left checkPending set.
    window->attackValue = static_cast<ProfileValueRequest&>(message).value;
    window->attackValueReceived = true;
  });
}
}  // namespace

void PlayerRowsWindow::RegisterWindow() {
  GiveReplySteps();
  // These two paths are the ones BuildPrefab names as cell prefabs of its lists, so they have to
  // be registered for the rows and army cells to be made.
  engine::Prefabs::Register(std::string(kRowPrefabPath), &PlayerRowsWindow::BuildRowPrefab);
  engine::Prefabs::Register(std::string(kArmyCellPath), &PlayerRowsWindow::BuildArmyCellPrefab);
  WindowManager::Instance().AddRow<PlayerRowsWindow>(kWindowRow, std::string(kPrefabPath),
                                                     WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &PlayerRowsWindow::BuildPrefab);
}

// ---- window ----

void PlayerRowsWindow::Show() {
  Screen2DHandler::Show();
  GiveReplySteps();
  const auto on = [this](Element2D* element, std::string_view kind, void (PlayerRowsWindow::*method)(const UiEvent&)) {
    if (element == nullptr) return;
    const UiEventHandler handler = UiEventHandler::Bind(this, method);
    // Show can run again on the same elements. Adding a handler only where none listens for that
    // kind keeps one click from running its method twice.
    if (element->GetListenerCount(kind) == 0) element->AddListener(kind, handler);
  };
  on(firstTab.Get(), UiEventKind::Click, &PlayerRowsWindow::OnFirstTabClick);
  on(secondTab.Get(), UiEventKind::Click, &PlayerRowsWindow::OnSecondTabClick);
  on(leaveButton.Get(), UiEventKind::Click, &PlayerRowsWindow::OnLeaveClick);
  on(backButton.Get(), UiEventKind::Click, &PlayerRowsWindow::OnBackClick);
  on(rowList.Get(), UiEventKind::Changed, &PlayerRowsWindow::OnRowSelected);
  on(detailCloseButton.Get(), UiEventKind::Click, &PlayerRowsWindow::OnDetailCloseClick);
  on(battleButton.Get(), UiEventKind::Click, &PlayerRowsWindow::OnBattleClick);
  on(replayButton.Get(), UiEventKind::Click, &PlayerRowsWindow::OnReplayClick);
  on(visitButton.Get(), UiEventKind::Click, &PlayerRowsWindow::OnVisitClick);
  on(challengeButton.Get(), UiEventKind::Click, &PlayerRowsWindow::OnChallengeClick);
  on(firstTypeToggle.Get(), UiEventKind::Click, &PlayerRowsWindow::OnFirstTypeClick);
  on(secondTypeToggle.Get(), UiEventKind::Click, &PlayerRowsWindow::OnSecondTypeClick);
  on(confirmButton.Get(), UiEventKind::Click, &PlayerRowsWindow::OnChallengeConfirmClick);
  on(cancelButton.Get(), UiEventKind::Click, &PlayerRowsWindow::OnChallengeCancelClick);
  // The backdrop shares the cancel handler, so a tap beside the challenge panel closes it just as
  // the button does.
  on(backdropButton.Get(), UiEventKind::Click, &PlayerRowsWindow::OnChallengeCancelClick);
}

void PlayerRowsWindow::Open() {
  Screen2DHandler::Open();
  SceneRefs::SetMainCameraEnabled(false);
  CoverScreen(true);
  SetShown(challengePanel, false);
  SetShown(armyPanel, false);
  PopupManager::Instance().ShowWaitIndicator();
  // Update sets active once lists and states have both arrived. From then on, opening the window
  // keeps the lists already held and asks for the states alone.
  if (FriendBattleList::Instance().active) {
    RequestStates();
  } else {
    RequestLists();
  }
  // Update does not fill the window until the own squad is loaded, so it has to be requested here
  // if that has not happened yet.
  if (!SquadSet::Instance().ownSquadLoaded) ServerApi::RequestSquadData(AccountSession::Instance().GetUserId());
  // Cleared on each opening, so code that wants Leave to switch the home screen to mode 3 has to
  // set this after Open has run.
  fromPopup = false;
}

void PlayerRowsWindow::RequestLists() {
  listsPending = true;
  // The states belong to lists that are still on their way. Clearing this keeps Update from
  // filling the window before they arrive; RequestStates sets it again.
  statesPending = false;
  ServerApi::RequestFriendBattles();
  WatchForDrop(true);
}

void PlayerRowsWindow::RequestStates() {
  statesPending = true;
  ServerApi::RequestFriendBattleStates();
  WatchForDrop(false);
}

void PlayerRowsWindow::WatchForDrop(bool lists) {
  // The request just queued is the last of the queue.
  const NetworkManager::CommandList& queued = NetworkManager::Instance().commands();
  if (queued.empty()) return;
  // This relies on being called straight after the request was made. Any request queued in between
  // would receive the callback instead.
  const std::shared_ptr<ServerRequest>& request = queued.back();
  if (request == nullptr) return;
  // The callback may run after the window has gone, so it holds a Ref and tests it. The wait
  // indicator is hidden before that test, because it belongs to the popup manager and would
  // otherwise stay up.
  engine::Ref<PlayerRowsWindow> self(this);
  request->failureCallback = std::make_shared<const ServerRequestCallback>([self, lists](ServerRequest&) {
    PopupManager::Instance().HideWaitIndicator();
    if (!self) return;
    if (lists) {
      // Dropping the pending flag ends the wait: Update will not fill the tab from this request
      // even if the loaded flags turn true later.
      self->listsPending = false;
    } else {
      self->statesPending = false;
    }
  });
}

void PlayerRowsWindow::Close() {
  Screen2DHandler::Close();
  SceneRefs::SetMainCameraEnabled(true);
  CoverScreen(false);
  // Reads the flag and clears it in one step, so each time it is set the map selection is told to
  // wait once, however often the window closes afterwards.
  if (std::exchange(resumeOnClose, false)) {
    if (MapSelectionController* selection = SceneRefs::selection.Get()) selection->WaitInSequence();
  }
}

void PlayerRowsWindow::Update() {
  FriendBattleList& list = FriendBattleList::Instance();
  // Both flags are needed: checkPending says a battle click is waiting and attackValueReceived
  // says the answer is in. A reply that nobody waits for starts nothing.
  if (checkPending && attackValueReceived) {
    PopupManager& popups = PopupManager::Instance();
    popups.HideWaitIndicator();
    switch (attackValue) {
      case 1:
        // Protection still running means the player has to confirm first. With an end at 1000 and
        // the clock at 940, 60 seconds remain and the question appears; at 1000 the rest is 0 and
        // the battle starts at once.
        if (PlayerData::GetInfo().protectionEndSeconds - GameClock::NowSeconds() <= 0) {
          StartSelectedBattle();
        } else {
          popups.ShowMessageBox(MessageBoxStyle::TwoButtons, Text(1554), Text(83),
                                UiEventHandler::Bind(this, &PlayerRowsWindow::OnStartConfirmed));
        }
        break;
      case 2:
        popups.ShowMessageBox(MessageBoxStyle::Notice, Text(2), Text(4507));
        break;
      case 3:
        popups.ShowMessageBox(MessageBoxStyle::Notice, Text(2), Text(84));
        break;
      case 4:
      case 5:
        popups.ShowMessageBox(MessageBoxStyle::Notice, Text(2), Text(86));
        break;
      // Any other answer just ends the wait: the indicator is already hidden and the check is
      // disarmed below.
      default:
        break;
    }
    // Disarmed after every answer, or the same value would be handled again in the next frame.
    checkPending = false;
  }
  // The states are requested only once the lists are there. RequestStates sets statesPending,
  // which hands over to the next step below.
  if (listsPending && list.listsLoaded) {
    listsPending = false;
    RequestStates();
  }
  if (statesPending && list.statesLoaded && SquadSet::Instance().ownSquadLoaded) {
    statesPending = false;
    PopupManager::Instance().HideWaitIndicator();
    list.active = true;
    // The age texts must be refreshed before the tab is filled, because BindRow writes each
    // entry's agoText into its row as it stands at that moment.
    list.RefreshAgoTexts();
    SelectTab(ClientSettings::Instance().GetBattleListTab() == 0);
  }
}

void PlayerRowsWindow::ShowChallengeResult(int32_t value) {
  // A text that is no format shows as the kit's error text, never throws.
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::OneButton, Text(3),
                                          SafeFormat::Format(Text(kChallengeResultText), value));
}

const PlayerBattleData* PlayerRowsWindow::GetSelectedEntry() const {
  // The index counts within the open tab, so the same number means another battle after a tab
  // change. With three entries, index 2 gives the last one and 3 gives null. The pointer leads
  // into the list's own vector and must not be kept past a change to that list.
  if (selectedIndex < 0) return nullptr;
  const FriendBattleList& list = FriendBattleList::Instance();
  const std::vector<PlayerBattleData>& entries = FirstTabOn() ? list.entriesA : list.entriesB;
  const size_t i = static_cast<size_t>(selectedIndex);
  return i < entries.size() ? &entries[i] : nullptr;
}

void PlayerRowsWindow::SelectTab(bool first) {
  // The toggles are set before the rows are filled, since BindRow asks FirstTabOn() for the signs
  // and marks and would otherwise use those of the tab being left.
  if (firstTab) firstTab->SetOn(first);
  if (secondTab) secondTab->SetOn(!first);
  if (first) {
    FillFirstList();
  } else {
    FillSecondList();
  }
  // With -1 GetSelectedEntry returns null until a row is tapped, so an index from the other tab
  // cannot pick a wrong battle here.
  selectedIndex = -1;
  ClientSettings::Instance().SetBattleListTab(first ? 0 : 1);
}

void PlayerRowsWindow::OnFirstTabClick(const UiEvent&) {
  if (!firstTab) return;
  // The toggle has already changed when the click arrives. Finding it on means the player just
  // opened this tab; finding it off means they tapped the open one, which is switched back on
  // without refilling the rows.
  if (firstTab->IsOn()) {
    SelectTab(true);
  } else {
    firstTab->SetOn(true);  // the open tab cannot be switched off
  }
}

void PlayerRowsWindow::OnSecondTabClick(const UiEvent&) {
  if (!secondTab) return;
  if (secondTab->IsOn()) {
    SelectTab(false);
  } else {
    secondTab->SetOn(true);
  }
}

void PlayerRowsWindow::OnRowSelected(const UiEvent&) {
  if (!rowList) return;
  selectedIndex = rowList->GetSelectedIndex();
  ShowDetail();
}

void PlayerRowsWindow::OnDetailCloseClick(const UiEvent&) { SetShown(armyPanel, false); }

void PlayerRowsWindow::SetOpponentProfile() {
  const PlayerBattleData* entry = GetSelectedEntry();
  if (entry == nullptr) return;
  PlayerSummary profile;
  profile.userId = entry->userId;
  profile.nickname = entry->name;
  profile.avatar = entry->avatar;
  profile.noteText = entry->note;
  profile.level = entry->level;
  // extraValue2 does double duty: above 0 it is the clan id, otherwise the player has no clan and
  // the clan fields of the summary keep their defaults.
  profile.inClan = entry->extraValue2 > 0;
  if (profile.inClan) {
    profile.clanId = entry->extraValue2;
    profile.clanBadge = entry->clanBadge;
    profile.clanName = entry->clanName;
  }
  FriendListService::Instance().SetSelectedPlayer(std::move(profile));
  // The summary tells who the opponent is, while this records which battle was chosen. The battle
  // and visit paths call this method before they leave the window.
  GameFlowController::Instance().ChooseFriendEntry(entry->battleId);
}

void PlayerRowsWindow::Leave() {
  SceneRefs::SetMainCameraEnabled(true);
  CoverScreen(false);
  // The tap that closes the list does not reach the base behind it.
  if (FrameGuard* guard = SceneRefs::frameGuard.Get()) guard->Engage();
  Close();
  if (MainHudWindow* hud = MainHudWindow::GetOpen()) hud->RefreshAchievementBadges();
  // Together with the frame guard above, this is what sets leaving apart from the back button,
  // which closes the list and refreshes the badges but never changes the home screen's mode.
  if (fromPopup) {
    if (HomeScreenMode* screenMode = SceneRefs::homeScreenMode.Get()) screenMode->SetMode3();
  }
}

void PlayerRowsWindow::OnBackClick(const UiEvent&) {
  Close();
  if (MainHudWindow* hud = MainHudWindow::GetOpen()) hud->RefreshAchievementBadges();
}

void PlayerRowsWindow::OnBattleClick(const UiEvent&) {
  // Tested first, so a player without troops gets the notice and neither the chosen opponent nor a
  // server request is touched.
  if (!GameFlowController::HasTroops()) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(82));
    return;
  }
  SetOpponentProfile();
  const PlayerBattleData* entry = GetSelectedEntry();
  // The entry is tested as well as the player, because SetOpponentProfile returns early when no
  // row is selected and leaves an earlier choice in place.
  if (FriendListService::Instance().GetSelectedPlayer() == nullptr || entry == nullptr) return;
  // This kind starts straight away. Kinds 1 and 3 below first ask the server, and Update carries
  // on from the answer.
  if (entry->entryKind == 2) {
    Leave();
    GameFlowController::Instance().StartMarkedPlayerBattle();
    return;
  }
  if (entry->entryKind == 1 || entry->entryKind == 3) {
    // Arming the check clears the previous answer.
    checkPending = true;
    attackValueReceived = false;
    ServerApi::RequestAttackValue();
    PopupManager::Instance().ShowWaitIndicator();
  }
}

void PlayerRowsWindow::StartSelectedBattle() {
  Leave();
  GameFlowController::Instance().StartFriendBattle();
}

void PlayerRowsWindow::OnVisitClick(const UiEvent&) {
  SetOpponentProfile();
  if (FriendListService::Instance().GetSelectedPlayer() == nullptr) return;
  Leave();
  ServerWaitWindow::OpenForVisit();
  if (unitList) {
    const engine::Vector3 p = unitList->GetLocalPosition();
    // Sets the unit list back from the depth of -20 that ShowDetail gives it; smaller values lie
    // nearer the front. The next ShowDetail raises it again.
    unitList->SetLocalPosition(p.x, p.y, -9.0f);
  }
}

void PlayerRowsWindow::OnReplayClick(const UiEvent&) {
  const PlayerBattleData* entry = GetSelectedEntry();
  if (entry == nullptr) return;
  // Names the battle to be replayed before the wait window is told to begin, so the id is in place
  // when the replay starts.
  BattleCommandLog::Instance().RequestedBattleId = entry->battleId;
  // Only a lost battle of kind 1 is marked for a follow-up, along with the tab it was watched
  // from.
  if (!entry->won && entry->entryKind == 1) ResultFollowUpState::Mark(FirstTabOn());
  if (auto* wait = WindowManager::Instance().GetOrCreate<ServerWaitWindow>()) {
    wait->Open();
    wait->BeginReplayByUser(true);
  }
  if (unitList) {
    const engine::Vector3 p = unitList->GetLocalPosition();
    unitList->SetLocalPosition(p.x, p.y, -9.0f);
  }
  // From here on OnChallengeClick does nothing, so the challenge panel cannot open over a replay
  // that is starting.
  replayStarting = true;
  engine::PlayerPrefs::SetInt(kReplayPointsKey, entry->pointsChange);
}

Element2D* PlayerRowsWindow::ActionBar() const {
  // Climbs two parents from the battle button, matching the nesting in BuildPrefab. A missing
  // button or parent gives null, which SetShown accepts.
  if (!battleButton) return nullptr;
  engine::Transform* parent = battleButton->transform()->parent();
  engine::Transform* bar = parent != nullptr ? parent->parent() : nullptr;
  return bar != nullptr ? bar->GetComponent<Element2D>() : nullptr;
}

void PlayerRowsWindow::OnChallengeClick(const UiEvent&) {
  if (replayStarting) return;
  SetShown(challengePanel, true);
  // Over the scrolled rows, which their own camera draws last: the panel's
  // buttons take the touch, not the row under them.
  if (challengePanel) RaisePart(*challengePanel->transform());
  SetShown(ActionBar(), false);
  // Each opening starts from type 1, whatever was chosen last time, and the toggles are set to
  // match challengeType.
  if (firstTypeToggle) firstTypeToggle->SetOn(true);
  if (secondTypeToggle) secondTypeToggle->SetOn(false);
  challengeType = 1;
  // At level 4 the second toggle is greyed out; at level 5 it is left as it is.
  if (PlayerProfile::Instance().GetValue(1) < kTypeTwoMinimumLevel) SetToggleEnabled(secondTypeToggle.Get(), false);
}

void PlayerRowsWindow::SetToggleEnabled(Toggle2D* toggle, bool enabled) {
  // Returns when the toggle is already in the wanted state, so repeated calls cost nothing. The
  // label is optional: without a holder or label the toggle still changes, only the tint is
  // skipped.
  if (toggle == nullptr || toggle->IsEnabled() == enabled) return;
  engine::Transform* holder = toggle->transform()->parent();
  Label2D* label = holder != nullptr ? holder->GetComponent<Element2D>() != nullptr
                                           ? holder->GetComponent<Element2D>()->GetChildComponent<Label2D>(kToggleLabelName)
                                           : nullptr
                                     : nullptr;
  if (enabled) {
    toggle->Enable();
    if (label != nullptr) label->SetTextColor(1.0f, 1.0f, 1.0f, 1.0f);
  } else {
    if (label != nullptr) label->SetTextColor(0.5f, 0.5f, 0.5f, 1.0f);
    toggle->Disable();
  }
}

void PlayerRowsWindow::OnFirstTypeClick(const UiEvent&) {
  if (secondTypeToggle) secondTypeToggle->SetOn(false);
  challengeType = 1;
}

void PlayerRowsWindow::OnSecondTypeClick(const UiEvent&) {
  // The level is checked here too and not just when the panel opens. On refusal challengeType
  // keeps its value, so a locked type 2 cannot be sent from this click.
  if (PlayerProfile::Instance().GetValue(1) < kTypeTwoMinimumLevel) {
    ShowTypeLocked();
    return;
  }
  if (firstTypeToggle) firstTypeToggle->SetOn(false);
  challengeType = 2;
}

void PlayerRowsWindow::ShowTypeLocked() {
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, Text(3), std::string(kTypeLockedText));
}

void PlayerRowsWindow::OnChallengeCancelClick(const UiEvent&) {
  // Undoes OnChallengeClick step by step: hide the panel, take back its raised depth, show the
  // action bar again. SendChallenge ends with the same three steps, so a change to one belongs in
  // both.
  SetShown(challengePanel, false);
  if (challengePanel) DropPart(*challengePanel->transform());
  SetShown(ActionBar(), true);
}

void PlayerRowsWindow::OnChallengeConfirmClick(const UiEvent&) {
  if (AccountSession::Instance().GetRemainingSeconds() > 0) {
    PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), Text(4392));
    return;
  }
  // The clan flag matters for type 1 alone. Type 2 is sent whether it is set or not, and type 1
  // without it is refused.
  if (ClanModel::Instance().challengeFlag || challengeType != 1) {
    SendChallenge();
  } else {
    ShowChallengeRefused();
  }
}

void PlayerRowsWindow::ShowChallengeRefused() {
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, Text(3), Text(4695));
}

void PlayerRowsWindow::SendChallenge() {
  const PlayerBattleData* entry = GetSelectedEntry();
  if (entry == nullptr) return;
  const std::string& own = AccountSession::Instance().GetNickname();
  const bool first = FirstTabOn();
  // A result above 0 is shown by the battle list while it is still open.
  ServerApi::SendBattleLogEntry(entry->battleId, first ? own : entry->name, first ? entry->name : own, challengeType,
                                [](int32_t result) {
                                  // The reply can come after the window has closed, so the window
                                  // is looked up again here and the result is dropped if it is no
                                  // longer open.
                                  PlayerRowsWindow* window = WindowManager::Instance().Get<PlayerRowsWindow>();
                                  if (window != nullptr && window->IsOpen()) window->ShowChallengeResult(result);
                                });
  AnalyticsBridge::TrackCustomEvent(kChallengeEvent, {{"type", challengeType == 1 ? "type_one" : "type_two"},
                                                      {"tab", first ? "first" : "second"},
                                                      {"name", entry->name},
                                                      {"stars", std::to_string(entry->stars)}});
  SetShown(challengePanel, false);
  if (challengePanel) DropPart(*challengePanel->transform());
  SetShown(ActionBar(), true);
}

// ---- rows and the army panel ----

void PlayerRowsWindow::FillFirstList() { FillList(0); }
void PlayerRowsWindow::FillSecondList() { FillList(1); }

void PlayerRowsWindow::FillList(int32_t listIndex) {
  if (!rowList) return;
  rowList->Clear();
  const FriendBattleList& list = FriendBattleList::Instance();
  const std::vector<PlayerBattleData>& entries = listIndex == 0 ? list.entriesA : list.entriesB;
  // One cell per entry, in the same order. GetSelectedEntry depends on this, as it uses the index
  // of the tapped cell as an index into the entries.
  const std::vector<Element2D*> cells = rowList->AddItems(static_cast<int32_t>(entries.size()));
  for (size_t i = 0; i < cells.size() && i < entries.size(); ++i) BindRow(cells[i], entries[i], listIndex);
}

void PlayerRowsWindow::BindRow(Element2D* cell, const PlayerBattleData& entry, int32_t listIndex) {
  const std::vector<Element2D*> c = Children(cell);
  // This check is what allows c[...] to be used without bounds tests in the rest of the method.
  if (c.size() < static_cast<size_t>(kRowChildren)) {
    engine::Debug::LogError("PlayerRowsWindow: a row needs 34 children");
    return;
  }
  // Hidden first and shown again by the last test if the battle qualifies, so the code in between
  // need not care about it.
  SetShown(c[33], false);
  if (auto* picture = dynamic_cast<Label2D*>(c[0])) ProfilePictureCache::Instance().ShowPicture(picture, entry.avatar);
  SetText(c, 1, entry.name);
  std::string level = SafeFormat::Format(Text(kLevelText), std::to_string(entry.level));
  if (auto row = GameDataRegistry::Instance().GetPlayerLevelRow(entry.level)) {
    level += std::string(kSignFirst) + row->GetTitle();
  }
  SetText(c, 2, level);
  SetText(c, 3, std::to_string(entry.extraValue));
  const std::string points = std::to_string(entry.pointsChange) + std::string(kPointsSuffix);
  const bool firstTab = FirstTabOn();
  // A won battle fills the left column, children 6 and 8, and a lost one the right, 7 and 9. The
  // sign of resultValue1 follows the outcome, while the three amounts after it take theirs from
  // the open tab.
  if (entry.entryKind == 1 || entry.entryKind == 3) {
    SetShown(c[4], entry.won);
    SetShown(c[5], !entry.won);
    if (entry.won) {
      SetText(c, 6, points);
      SetText(c, 8, SignedAmount(entry.resultValue1, kSignSecond));
    } else {
      SetText(c, 7, points);
      SetText(c, 9, SignedAmount(entry.resultValue1, kSignFirst));
    }
    const std::string_view sign = firstTab ? kSignFirst : kSignSecond;
    SetText(c, 13, SignedAmount(entry.resultValue2, sign));
    SetText(c, 14, SignedAmount(entry.resultValue3, sign));
    // Despite its name, resultPercent is written as an amount like the others, into the label that
    // carries the premium currency icon.
    SetText(c, 15, SignedAmount(entry.resultPercent, sign));
  } else if (entry.entryKind == 2) {
    SetShown(c[4], entry.won);
    SetShown(c[5], !entry.won);
    SetText(c, entry.won ? 6 : 7, points);
    // Hides children 8 to 12, which include both columns of resultValue1, as this kind fills none
    // of them.
    for (size_t i = 8; i <= 12; ++i) SetShown(c[i], false);
  } else {
    // An unknown kind is logged and the rest of the row is still filled: age, stars, entry text
    // and clan.
    engine::Debug::Log("PlayerRowsWindow: a row of kind " + std::to_string(entry.entryKind));
  }
  SetText(c, 16, SafeFormat::Format(Text(kAgeText), entry.agoText));
  if (entry.entryText.empty()) {
    SetShown(c[17], false);
  } else {
    SetText(c, 18, entry.entryText);
  }
  const int32_t age = GameClock::SecondsSince(entry.battleTime * 1000);
  SetShown(c[19], age < kReplayDays + 1);
  // Offers the battle back for kind 1 in the first tab while it has not been fought. Child 33 at
  // the end of the method marks the opposite case, so the two never show together.
  SetShown(c[20], entry.entryKind == 1 && firstTab && entry.state != kBattledState);
  for (int32_t i = 0; i < 3; ++i) {
    Element2D* empty = c[static_cast<size_t>(21 + i)];
    Element2D* full = c[static_cast<size_t>(24 + i)];
    // With 2 stars, positions 0 and 1 show the full star and position 2 the empty one, since 2 is
    // below 3. A negative count means no star result, and all six children are hidden.
    if (entry.stars < 0) {
      SetShown(empty, false);
      SetShown(full, false);
    } else if (entry.stars < i + 1) {
      SetShown(empty, true);
      SetShown(full, false);
    } else {
      SetShown(full, true);
      SetShown(empty, false);
    }
  }
  // The clan's level and emblem stand in its container: they go with it.
  for (const size_t part : {size_t{30}, size_t{31}, size_t{32}}) SetShown(c[part], false);
  // The clan shows only in the second tab and only where subValue1 is not 0. That value is also
  // the key of the emblem's data row, and subValue2 is the number printed in child 31.
  if (listIndex == 1 && entry.subValue1 != 0) {
    for (const size_t part : {size_t{30}, size_t{31}, size_t{32}}) SetShown(c[part], true);
    SetText(c, 31, std::to_string(entry.subValue2));
    if (auto* emblem = dynamic_cast<Label2D*>(c[32])) {
      if (auto row = GameDataRegistry::Instance().GetRowByKey(std::to_string(entry.subValue1))) {
        IconSheet::ShowOr(emblem, ResourceLoader::Instance().LoadCategory14Icon(row->iconName), Icon::Players);
      }
    }
  }
  if (listIndex == 0 && (entry.entryKind == 3 || (entry.entryKind == 1 && entry.state == kBattledState))) {
    SetShown(c[33], true);
  }
}

void PlayerRowsWindow::ShowDetail() {
  SetShown(armyPanel, true);
  const PlayerBattleData* entry = GetSelectedEntry();
  if (entry == nullptr) return;
  GameDataRegistry& data = GameDataRegistry::Instance();
  ResourceLoader& loader = ResourceLoader::Instance();
  if (unitList) {
    unitList->Clear();
    const std::vector<Element2D*> cells =
        unitList->AddItems(static_cast<int32_t>(entry->countsById.size() + entry->unitsUsed.size()));
    // The running index is shared by both passes below: units used fill the first cells and the
    // extra ones follow. With two used and one extra, cells 0 and 1 are plain and cell 2 is an
    // extra.
    size_t k = 0;
    const auto fill = [&](int32_t type, int32_t count, bool extra) {
      if (k >= cells.size()) return;
      const std::vector<Element2D*> c = Children(cells[k++]);
      if (auto* image = dynamic_cast<Label2D*>(At(c, 0))) {
        if (auto row = data.GetTroopRow(type)) IconSheet::ShowOr(image, loader.LoadCategory3Icon(row->iconName), IconSheet::ForTroop(row.get()));
      }
      SetText(c, 1, std::string(kCountPrefix) + std::to_string(count));
      SetShown(At(c, 2), extra);
      Label2D* level = CellLevel(At(c, 0));
      // Extras have no level in unitLevels to show, so the level label and the second element are
      // hidden and only the count and the mark remain.
      if (extra) {
        if (At(c, 0) != nullptr) SetShown(At(c, 0)->GetChildComponent<Element2D>(kSecondElementName), false);
        SetShown(level, false);
      } else if (level != nullptr) {
        level->SetText(LevelText(entry->unitLevels, type));
      }
    };
    for (const auto& [type, count] : entry->unitsUsed) fill(type, count, false);
    for (const auto& [type, count] : entry->countsById) fill(type, count, true);
    unitList->CenterContent();
    // The position is read after centering, so x and y are carried over as they are and only the
    // depth changes.
    const engine::Vector3 p = unitList->GetLocalPosition();
    unitList->SetLocalPosition(p.x, p.y, -20.0f);
  }
  if (commanderList) {
    commanderList->Clear();
    const std::vector<Element2D*> cells =
        commanderList->AddItems(static_cast<int32_t>(entry->commanderIds.size() + entry->squadIds.size()));
    size_t k = 0;
    // Each pass brings its own level map, because commanderIds and squadIds keep their levels
    // apart and the same id may stand in both.
    const auto fill = [&](int32_t id, const engine::OrderedMap<int32_t, int32_t>& levels, bool second) {
      if (k >= cells.size()) return;
      const std::vector<Element2D*> c = Children(cells[k++]);
      // The cell prefab is shared with the units, whose count stands in this child; commanders
      // have none, so it is emptied.
      SetText(c, 1, "");
      const std::shared_ptr<const CommanderRow> row = data.GetCommanderRow(id);
      if (auto* image = dynamic_cast<Label2D*>(At(c, 0)); image != nullptr && row) {
        image->SetTexture(loader.LoadCategory5Icon(row->imageName));
      }
      // An id without a data row leaves the name empty, but a second commander still gets its
      // suffix.
      SetText(c, 2, (row ? row->GetName() : std::string()) + (second ? Text(kSecondCommanderText) : std::string()));
      if (Label2D* level = CellLevel(At(c, 0))) level->SetText(LevelText(levels, id));
    };
    for (int32_t id : entry->commanderIds) fill(id, entry->commanderLevels, false);
    for (int32_t id : entry->squadIds) fill(id, entry->squadLevels, true);
    commanderList->CenterContent();
    const engine::Vector3 p = commanderList->GetLocalPosition();
    commanderList->SetLocalPosition(p.x, p.y, -9.1f);
  }
  const bool first = FirstTabOn();
  if (battleButton) {
    // Fighting back exists in the first tab only. There the button is enabled for kind 2, and for
    // kind 1 until the battle has been fought back; kind 3 leaves it disabled.
    battleButton->SetVisible(first);
    if (first) {
      SetButtonEnabled(battleButton.Get(),
                 (entry->entryKind == 1 && entry->state != kBattledState) || entry->entryKind == 2);
    }
  }
  if (replayButton) {
    const bool replayable = GameClock::SecondsSince(entry->battleTime * 1000) <= kReplayDays - 1 &&
                            entry->clientVersion == BattleCommandLog::GetClientVersion();
    // Visit follows the replay's condition: both buttons stay visible but are disabled when the
    // battle is too old or was recorded by another client version.
    for (Button2D* button : {replayButton.Get(), visitButton.Get()}) {
      SetShown(button, true);
      SetButtonEnabled(button, replayable);
    }
  }
}

}  // namespace game
