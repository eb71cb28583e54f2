/*
 * Builds and runs the window that shows a war base's reinforcements, either the player's own or
 * those of a chosen participant. Opening it sends requests and raises a wait counter; the reply
 * steps find the standing window, store the capacity and the donations, rebuild the rows and lower
 * the counter. Clicks on participants and remove buttons are ignored while the counter is above 0,
 * so one withdrawal at a time is pending. The donation maps are the source for the rows, and a
 * withdrawal changes them first and then redraws.
 */
#include "game/screens/clanwar/UnitSelectWindow.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/api/ServerApi.h"
#include "game/api/ServerApiBoard.h"
#include "game/models/ClanWarModel.h"
#include "game/core/LocalizedStringTable.h"
#include "game/models/ProgressRecord.h"
#include "game/models/UnitCountEntry.h"
#include "game/models/UnitStatsModel.h"
#include "game/net/messages/clan_war/ClanWarLineupChangeRequest.h"
#include "game/net/messages/clan_war/ClanWarLineupRequest.h"
#include "game/net/messages/clan_war/ClanWarLineupValuesRequest.h"
#include "game/platform/AccountSession.h"
#include "game/screens/clanwar/MatchResultWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7784;
constexpr const char* kGroupCellPath = "UI/Windows/UnitSelectGroupCell";
constexpr engine::Vector2 kGroupCellSize{440.0f, 100.0f};
constexpr const char* kOwnUnitCellPath = "UI/Windows/UnitSelectOwnUnitCell";
constexpr engine::Vector2 kOwnUnitCellSize{100.0f, 120.0f};
constexpr int32_t kHorizontal = 0;  // any direction but the vertical one

constexpr const char* kCommanderCellPath = "UI/Windows/UnitSelectCommanderCell";
constexpr engine::Vector2 kCommanderCellSize{120.0f, 150.0f};
constexpr const char* kMemberCellPath = "UI/Windows/UnitSelectMemberCell";
constexpr engine::Vector2 kMemberCellSize{300.0f, 70.0f};

// Children are named by the binders' constants because MemberRowBinder::Bind looks them up by
// name; a changed name would leave that part unfilled. Positions count from the cell's upper left
// corner with y going down as negative, so the 300 by 70 toggle centred at (150, -35) covers the
// whole cell.
engine::GameObject* BuildMemberCell(engine::Transform* parent) {
  PrefabBuilder b("MemberCell", parent);
  b.root()->transform()->SetLocalPosition({0, 0, -1});
  auto* cell = b.root()->AddComponent<ListItem2D>();
  cell->hitRect = {0, 0, kMemberCellSize.x, kMemberCellSize.y};
  b.Image(std::string(MatchFlowRowBinder::kPictureChild), {35, -35}, {56, 56});
  b.Label(std::string(MatchFlowRowBinder::kNameChild), {160, -20}, {180, 26});
  b.Bar(std::string(MemberRowBinder::kUnitsBarChild), {160, -45}, {180, 10});
  b.Bar(std::string(MemberRowBinder::kCommandersBarChild), {160, -60}, {180, 10});
  b.Toggle(std::string(MatchFlowRowBinder::kButtonChild), {150, -35}, {300, 70});
  return b.root();
}

// A commander's cell: its parts in the order the commander row reads them
// (picture, name, two marks, busy timer and bar, a mark, badge, two marks),
// then the row's toggle.
engine::GameObject* BuildCommanderCell(engine::Transform* parent) {
  PrefabBuilder b("CommanderCell", parent);
  b.root()->transform()->SetLocalPosition({0, 0, -1});
  auto* cell = b.root()->AddComponent<ListItem2D>();
  cell->hitRect = {0, 0, kCommanderCellSize.x, kCommanderCellSize.y};
  cell->parts.push_back(b.Image("Portrait", {60, -55}, {96, 96})->gameObject());
  cell->parts.push_back(b.Label("CommanderName", {60, -120}, {116, 24})->gameObject());
  cell->parts.push_back(b.Image("MarkA", {15, -15}, {20, 20})->gameObject());
  cell->parts.push_back(b.Image("MarkB", {105, -15}, {20, 20})->gameObject());
  cell->parts.push_back(b.Label("Timer", {60, -80}, {110, 22})->gameObject());
  cell->parts.push_back(b.Image("TimerBar", {60, -95}, {110, 8})->gameObject());
  cell->parts.push_back(b.Image("MarkC", {15, -100}, {20, 20})->gameObject());
  cell->parts.push_back(b.Image("Badge", {100, -30}, {28, 28})->gameObject());
  cell->parts.push_back(b.Image("MarkD", {15, -135}, {20, 20})->gameObject());
  cell->parts.push_back(b.Image("MarkE", {105, -135}, {20, 20})->gameObject());
  b.Toggle(std::string(MatchFlowRowBinder::kButtonChild), {60, -75}, {116, 146});
  return b.root();
}

// Picture, count and toggle carry the names UnitCountRowBinder::Bind searches for. The parts list
// is ordered as well, so a new part belongs at its end unless the readers of the list change with
// it.
engine::GameObject* BuildOwnUnitCell(engine::Transform* parent) {
  PrefabBuilder b("OwnUnitCell", parent);
  b.root()->transform()->SetLocalPosition({0, 0, -1});
  auto* cell = b.root()->AddComponent<ListItem2D>();
  cell->hitRect = {0, 0, kOwnUnitCellSize.x, kOwnUnitCellSize.y};
  auto picture = b.Image(std::string(UnitCountRowBinder::kIconChild), {50, -45}, {80, 80});
  auto count = b.Label(std::string(UnitCountRowBinder::kCountChild), {50, -100}, {90, 24});
  auto toggle = b.Toggle(std::string(UnitCountRowBinder::kButtonChild), {50, -60}, {96, 116});
  auto level = b.Label("Level", {50, -10}, {90, 20});
  auto mark = b.Image("Mark", {85, -15}, {20, 20});
  cell->parts = {picture->gameObject(), count->gameObject(), toggle->gameObject(), level->gameObject(),
                 mark->gameObject()};
  return b.root();
}

// An element that was not bound is skipped, so callers can switch optional parts without testing
// each one.
template <class T>
void Shown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

// The children are built inside the half between Into and Out. That lets both halves of a cell use
// the same child names, since each UnitGroupRowBinder is bound to one half and searches from
// there.
void BuildHalf(PrefabBuilder& b, std::string_view name, float x) {
  auto half = b.Image(std::string(name), {x, -50}, {210, 96});
  b.Into(half.get());
  b.Image(std::string(MatchFlowRowBinder::kPictureChild), {-60, 0}, {72, 72});
  b.Label(std::string(UnitGroupRowBinder::kCountChild), {40, 20}, {100, 30});
  b.Label(std::string(MatchFlowRowBinder::kLevelChild), {40, -20}, {100, 30});
  b.Button(std::string(MatchFlowRowBinder::kRemoveChild), {80, 30}, {36, 36}).Text("-");
  b.Image(std::string(UnitGroupRowBinder::kRemoveFrameChild), {80, 30}, {40, 40});
  b.Out();
}

// The halves are 210 wide and centred at 110 and 330, so they span 5 to 215 and 225 to 435 of the
// 440 wide cell. Their names must stay the ones FillUnitGroupRows searches for.
engine::GameObject* BuildGroupCell(engine::Transform* parent) {
  PrefabBuilder b("GroupCell", parent);
  b.root()->transform()->SetLocalPosition({0, 0, -1});
  auto* cell = b.root()->AddComponent<ListItem2D>();
  cell->hitRect = {0, 0, kGroupCellSize.x, kGroupCellSize.y};
  BuildHalf(b, UnitSelectWindow::kLeftHalf, 110);
  BuildHalf(b, UnitSelectWindow::kRightHalf, 330);
  return b.root();
}

// Writes used, separator and maximum into the label under the element. It also makes the element
// visible, which is how the capacities that Open hides come back once numbers are known. Without
// the label child the element is shown but its text stays as it was.
void SetCapacityText(const engine::Ref<Element2D>& element, int32_t used, int32_t max) {
  if (!element) return;
  element->SetVisible(true);
  engine::Transform* child = element->transform()->Find(std::string(UnitSelectWindow::kCapacityChild));
  if (auto* label = child != nullptr ? child->gameObject()->GetComponent<Label2D>() : nullptr) {
    label->SetText(std::to_string(used) + std::string(UnitSelectWindow::kCapacitySeparator) + std::to_string(max));
  }
}

}  // namespace

engine::GameObject* UnitSelectWindow::BuildPrefab(engine::Transform* parent) {
  // The lists below name their cells by path, so the cell prefabs are registered before any list
  // is built. The Contains test lets the window be built more than once without registering a path
  // twice.
  if (!engine::Prefabs::Contains(kGroupCellPath)) engine::Prefabs::Register(kGroupCellPath, &BuildGroupCell);
  if (!engine::Prefabs::Contains(kOwnUnitCellPath)) engine::Prefabs::Register(kOwnUnitCellPath, &BuildOwnUnitCell);
  if (!engine::Prefabs::Contains(kMemberCellPath)) engine::Prefabs::Register(kMemberCellPath, &BuildMemberCell);
  if (!engine::Prefabs::Contains(kCommanderCellPath)) {
    engine::Prefabs::Register(kCommanderCellPath, &BuildCommanderCell);
  }
  PrefabBuilder b("UnitSelect", parent);
  auto* w = b.Window<UnitSelectWindow>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  b.Label("Title", {0, 280}, {400, 40}).Bind(w->titleLabel);
  b.Button("Close", {500, 280}, {56, 56}).Text("X").Bind(w->closeButton);
  b.Image("OwnMode1", {-300, 230}, {300, 30}).Bind(w->ownModeElement1);
  b.Image("OwnMode2", {300, 230}, {300, 30}).Bind(w->ownModeElement2);
  b.Image("MemberMode1", {-300, 200}, {300, 30}).Bind(w->memberModeElement1);
  b.Image("MemberMode2", {300, 200}, {300, 30}).Bind(w->memberModeElement2);
  b.Label("Empty", {0, 0}, {400, 40}).TextKey("war_base_empty").Bind(w->emptyNotice);
  // Both capacity elements share one body; the first letter of the name picks the side and the
  // icon. "UnitCapacity" starts with U and goes to x -200, "CommanderCapacity" goes to x 200.
  for (auto [name, field] : {std::pair{"UnitCapacity", &w->unitCapacity}, std::pair{"CommanderCapacity", &w->commanderCapacity}}) {
    b.Image(name, {name[0] == 'U' ? -200.0f : 200.0f, 160}, {200, 30}).Bind(*field);
    b.Into(field->Get());
    // The space used of the army's, or the commander places, after their mark.
    b.LeadingIcon(b.Label(std::string(kCapacityChild), {0, 0}, {180, 30}), name[0] == 'U' ? Icon::Unit : Icon::Commanders);
    b.Out();
  }
  // Each list takes touches over its view: its cells' touch areas are
  // clipped to it.
  b.List("UnitGroups", {-220, 130}, {kGroupCellSize.x, kGroupCellSize.y * 3},
         {.viewSize = {kGroupCellSize.x, kGroupCellSize.y * 3}, .cellSize = kGroupCellSize,
          .cellPrefab = kGroupCellPath, .hitsInView = true}).Bind(w->unitGroupList);
  // Three rows above the send tabs (more scroll): five ran over the tabs.
  b.List("Members", {-560, 130}, {kMemberCellSize.x, kMemberCellSize.y * 3},
         {.viewSize = {kMemberCellSize.x, kMemberCellSize.y * 3}, .cellSize = kMemberCellSize,
          .cellPrefab = kMemberCellPath, .hitsInView = true}).Bind(w->memberList);
  // The two tabs of what the player sends: own units, own commanders.
  b.Toggle("UnitTab", engine::Vector2{-500, -100}, {160, 44})
      .Text("Units")
      .Bind(w->unitTabToggle);
  b.Toggle("CommanderTab", engine::Vector2{-320, -100}, {160, 44})
      .Text("Commanders")
      .Bind(w->commanderTabToggle);
  // Nine cells of 100 by 120 make a 900 by 120 panel. Children are placed from the panel's centre,
  // so the list's upper left corner is at (-450, 60).
  b.Image("UnitTabPanel", engine::Vector2{0, -180}, {kOwnUnitCellSize.x * 9, kOwnUnitCellSize.y})
      .Bind(w->unitTabPanel);
  b.Into(w->unitTabPanel.Get());
  // A list stands at its view's upper left corner: the panel's.
  b.List("OwnUnits", {-kOwnUnitCellSize.x * 9 / 2, kOwnUnitCellSize.y / 2}, {kOwnUnitCellSize.x * 9, kOwnUnitCellSize.y},
         {.viewSize = {kOwnUnitCellSize.x * 9, kOwnUnitCellSize.y}, .cellSize = kOwnUnitCellSize,
          .cellPrefab = kOwnUnitCellPath, .direction = kHorizontal, .hitsInView = true}).Bind(w->ownUnitList);
  b.Out();
  // Seven cells of 120 by 150 make an 840 by 150 panel, with the list's corner at (-420, 75). It
  // stands at the same position as the unit panel, so the two must not be visible together.
  b.Image("CommanderTabPanel", engine::Vector2{0, -180},
          {kCommanderCellSize.x * 7, kCommanderCellSize.y})
      .Bind(w->commanderTabPanel);
  b.Into(w->commanderTabPanel.Get());
  b.List("Commanders", {-kCommanderCellSize.x * 7 / 2, kCommanderCellSize.y / 2},
         {kCommanderCellSize.x * 7, kCommanderCellSize.y},
         {.viewSize = {kCommanderCellSize.x * 7, kCommanderCellSize.y}, .cellSize = kCommanderCellSize,
          .cellPrefab = kCommanderCellPath, .direction = kHorizontal, .hitsInView = true})
      .Bind(w->commanderList);
  b.Out();
  // The unit tab is the one the first show switches on, so the commander panel starts hidden.
  w->commanderTabPanel->SetVisible(false);
  b.Image("DonatedCommander", {330, -40}, {210, 96}).Bind(w->donatedCommanderHolder);
  b.Into(w->donatedCommanderHolder.Get());
  b.Image(std::string(MatchFlowRowBinder::kPictureChild), {-60, 0}, {72, 72});
  b.Label(std::string(MatchFlowRowBinder::kNameChild), {40, 20}, {120, 30});
  b.Label(std::string(MatchFlowRowBinder::kLevelChild), {40, -20}, {120, 30});
  b.Button(std::string(MatchFlowRowBinder::kRemoveChild), {80, 30}, {36, 36}).Text("-");
  b.Image(std::string(DonatedCommanderRowBinder::kHiddenChild), {-90, 30}, {20, 20});
  b.Out();
  return b.root();
}

namespace {
// The lineup replies land in the reinforcement window standing; a refusal
// or a drop still ends its wait.
void GiveReplySteps() {
  // The window is looked up when a reply arrives, not captured when the step is set, so a reply
  // that finds no window does nothing. The step is a plain function pointer, which means the
  // lambdas passed to give cannot capture anything.
  const auto give = [](std::string_view call, void (*step)(UnitSelectWindow&, ServerRequest&)) {
    ServerApi::SetScreenStep(call, "UnitSelectWindow", [step](ServerRequest& message) {
      if (auto* window = WindowManager::Instance().Get<UnitSelectWindow>()) step(*window, message);
    });
  };
  give("SetWarLineupEntry", [](UnitSelectWindow& window, ServerRequest& message) {
    // The cast is unchecked: it relies on this call name carrying this message type, as do the
    // other steps below. A changed message type has to be changed here too.
    const auto& m = static_cast<ClanWarLineupChangeRequest&>(message);
    window.OnReinforceResult(m.lineupValue1, m.lineupValue2, m.lineupValue3, m.lineupValue4, m.changeResult,
                             m.changeValueC, m.entryText, m.isCommander);
    // Only a commander send holds the window's wait.
    if (m.isCommander) window.EndWait();
    window.RefreshOwnUnitCounts();
  });
  // A commander send refused or lost: nothing changed, and its wait ends, or
  // every later opening would find the window still waiting.
  give("SetWarLineupEntry.Failed", [](UnitSelectWindow& window, ServerRequest& message) {
    if (static_cast<ClanWarLineupChangeRequest&>(message).isCommander) window.EndWait();
  });
  // The participants of the reply, in its order.
  give("RequestWarLineup", [](UnitSelectWindow& window, ServerRequest& message) {
    window.EndWait();
    std::vector<std::shared_ptr<ClanWarParticipant>> list;
    for (const ClanWarLineupValues& values : static_cast<ClanWarLineupValuesRequest&>(message).lineups) {
      // Lineups whose user the model does not know are left out, so the list can be shorter than
      // the reply but holds no null participant.
      if (auto participant = ClanWarModel::Instance().FindParticipant(values.userId)) list.push_back(participant);
    }
    window.ShowParticipants(list);
  });
  give("RequestWarLineup.Failed", [](UnitSelectWindow& window, ServerRequest&) { window.EndWait(); });
  // A war base's reinforcements.
  give("RequestWarLineupDetail", [](UnitSelectWindow& window, ServerRequest& message) {
    auto& m = static_cast<ClanWarLineupRequest&>(message);
    window.EndWait();
    window.SetCapacity(m.lineupValue1, m.lineupValue2, m.lineupValue3, m.lineupValue4);
    window.ShowReinforcements(m.unitEntries, m.commanderEntries);
  });
  give("RequestWarLineupDetail.Failed", [](UnitSelectWindow& window, ServerRequest&) { window.EndWait(); });
  // A withdrawal the server took.
  give("ClearWarLineupEntry", [](UnitSelectWindow& window, ServerRequest&) {
    // Runs before the wait ends, because it reads pendingWithdrawal, which a further withdrawal
    // click could replace once the counter is back at 0.
    window.OnWithdrawResult();
    window.EndWait();
  });
  // Refused or lost: no count changes; the war base is asked for again.
  give("ClearWarLineupEntry.Failed", [](UnitSelectWindow& window, ServerRequest&) {
    window.EndWait();
    // The player's own base is viewed in own mode, and is also the fallback when no participant is
    // selected; otherwise it is the selected participant's.
    const std::string viewed = window.ownMode || !window.selectedParticipant ? AccountSession::Instance().GetUserId()
                                                                            : window.selectedParticipant->userId;
    // Another request may still be open after this wait ended. The base is asked for again only
    // when none is, so the counter goes from 0 to 1 for this request alone.
    if (window.waitCounter == 0) {
      ServerApi::RequestWarLineupDetail(viewed);
      window.BeginWait();
    }
  });
}
}  // namespace

// The window row and the prefab builder are tied together by kPrefabPath, so both must be
// registered under the same path.
void UnitSelectWindow::RegisterWindow() {
  GiveReplySteps();
  WindowManager::Instance().AddRow<UnitSelectWindow>(kWindowRow, std::string(kPrefabPath),
                                                     WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &UnitSelectWindow::BuildPrefab);
}

// Wires the controls of the built window: the close button, the two tabs and the donated
// commander's row. That row is a member of the window and is bound here because its holder exists
// only after the prefab is built.
void UnitSelectWindow::Show() {
  Screen2DHandler::Show();
  GiveReplySteps();
  if (closeButton) {
    const UiEventHandler close = UiEventHandler::Bind(this, &UnitSelectWindow::OnCloseClick);
    BindClick(closeButton, close);
  }
  // The first show sets the toggles to the unit tab.
  const auto wireTab = [this](const engine::Ref<Toggle2D>& toggle, void (UnitSelectWindow::*handler)(const UiEvent&),
                              bool on) {
    if (!toggle) return;
    const UiEventHandler click = UiEventHandler::Bind(this, handler);
    toggle->SetOn(on);
    BindClick(toggle, click);
  };
  wireTab(commanderTabToggle, &UnitSelectWindow::OnCommanderTabClick, false);
  wireTab(unitTabToggle, &UnitSelectWindow::OnUnitTabClick, true);
  donatedCommanderRow.Bind(donatedCommanderHolder.Get());
  donatedCommanderRow.SetRemoveCallback([this](MatchFlowRowBinder& row) { OnWithdrawCommanderClick(row); });
}

// Brings the window back to a neutral state that OpenForMember and OpenOwn then build on, so they
// call it first and show their own elements afterwards. The capacities stay hidden until
// SetCapacity receives numbers.
void UnitSelectWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  donatedCommanderRow.SetVisible(false);
  Shown(memberList, false);
  Shown(memberModeElement2, false);
  Shown(ownModeElement1, false);
  Shown(unitCapacity, false);
  Shown(commanderCapacity, false);
  Shown(emptyNotice, false);
  Shown(donatedCommanderHolder, false);
  // Showing the window shows every element; the tab panels then follow the
  // tab again, so the two never stand over each other.
  Shown(commanderTabPanel, tab == kCommanderTab);
  Shown(unitTabPanel, tab == kUnitTab);
}

void UnitSelectWindow::OpenForMember(std::shared_ptr<ClanWarParticipant> participant) {
  Open();
  // Two requests go out, so the counter rises from 0 to 2 and the wait lasts until both have been
  // answered or have failed. While an earlier wait stands nothing is sent. A null participant
  // sends nothing either, though the window still opens.
  if (participant && waitCounter == 0) {
    ServerApi::RequestWarLineupDetail(participant->userId);
    BeginWait();
    ServerApi::RequestWarLineup();
    BeginWait();
  }
  participants.clear();
  // The move empties the parameter, so its userId has to be read for the request above before this
  // line. ShowParticipants later needs selectedParticipant to find the row to mark, and ignores a
  // list that comes without one.
  selectedParticipant = std::move(participant);
  ownMode = false;
  Shown(memberModeElement2, true);
  Shown(commanderTabPanel, false);
  Shown(memberList, true);
  if (titleLabel) titleLabel->SetText(LocalizedStringTable::Instance().GetText(kMemberTitleText));
  Shown(ownModeElement2, false);
  Shown(memberModeElement1, true);
  FillOwnUnits();
}

void UnitSelectWindow::OpenOwn() {
  Open();
  // Only the player's own lineup is requested, so a single wait is held. With an earlier wait
  // still standing, the window opens without a new request.
  if (waitCounter == 0) {
    ServerApi::RequestWarLineupDetail(AccountSession::Instance().GetUserId());
    BeginWait();
  }
  Shown(memberModeElement2, false);
  Shown(memberList, false);
  Shown(ownModeElement1, true);
  if (titleLabel) titleLabel->SetText(LocalizedStringTable::Instance().GetText(kOwnTitleText));
  Shown(ownModeElement2, true);
  Shown(memberModeElement1, false);
  // Read when the reply is shown: it decides whether the remove buttons appear, whether the
  // donated commander's level is visible and whether an empty base shows its notice.
  ownMode = true;
}

// The arguments come in pairs: units used and maximum, then commanders used and maximum. They are
// stored as well as drawn because OnWithdrawResult counts down from the stored values without
// asking the server again.
void UnitSelectWindow::SetCapacity(int32_t a, int32_t b, int32_t c, int32_t d) {
  unitsUsed = a;
  unitsMax = b;
  commandersUsed = c;
  commandersMax = d;
  SetCapacityText(commanderCapacity, c, d);
  SetCapacityText(unitCapacity, a, b);
}

// Groups are stored and looked up again under this key, so both sides must build it here. Type 12
// at level 3 becomes 12, the separator, then 3.
std::string UnitSelectWindow::MakeGroupKey(int32_t unitType, int32_t level) {
  return std::to_string(unitType) + std::string(kGroupSeparator) + std::to_string(level);
}

// Replaces all stored donations with those of the reply, then redraws. Units are held in two
// steps: type and level give the group, the donation id gives the item inside it. Donation A with
// 2 and donation B with 3 of the same type and level make one group of two items, which the list
// later shows as 5.
void UnitSelectWindow::ShowReinforcements(const std::vector<ClanWarLineupEntry>& units,
                                          const std::vector<ClanWarLineupEntry>& commanders) {
  Shown(emptyNotice, units.empty() && commanders.empty() && ownMode);
  unitGroups.clear();
  for (const ClanWarLineupEntry& unit : units) {
    // Entries without a unit id cannot be grouped and are passed over.
    if (!unit.unitId) continue;
    ReinforcementItem item;
    item.unitType = *unit.unitId;
    item.level = unit.level;
    item.count = unit.entryValue;
    item.donorUserId = unit.ownerId;
    item.donationId = unit.entryText;
    item.kind = 0;
    const std::string key = MakeGroupKey(item.unitType, item.level);
    if (!unitGroups.contains(key)) unitGroups.insert_or_assign(key, engine::OrderedMap<std::string, ReinforcementItem>());
    // A repeated donation id is the same reinforcement: counted once.
    engine::OrderedMap<std::string, ReinforcementItem>& group = unitGroups.at(key);
    if (!group.contains(item.donationId)) group.insert_or_assign(item.donationId, item);
  }
  donatedCommanders.clear();
  std::vector<RowEntry> shown;
  for (const ClanWarLineupEntry& entry : commanders) {
    if (!entry.commander) continue;
    ReinforcementItem item;
    item.commanderId = entry.commander->commanderId;
    // The record is built from the entry's own level, variant and skills, so the name and picture
    // taken from it below describe the donated commander.
    item.commander = std::make_shared<ProgressRecord>(item.commanderId);
    item.commander->level = entry.commander->level;
    item.commander->variant = entry.commander->variant;
    item.commander->skillLevels = entry.commander->skillLevels;
    item.level = entry.level;
    item.donorUserId = entry.ownerId;
    item.donationId = entry.entryText;
    item.kind = 1;
    // A repeated donation id skips the map and the row alike, so each shown row has one stored
    // item to be withdrawn by its key.
    if (donatedCommanders.contains(item.donationId)) continue;
    donatedCommanders.insert_or_assign(item.donationId, item);
    RowEntry row;
    row.level = item.level;
    row.id = item.commanderId;
    row.key = item.donationId;
    row.kindFlag = 1;
    // The commander in the variant the donor sent it in.
    row.name = item.commander->GetName();
    row.picture = item.commander->LoadVariantImage();
    shown.push_back(std::move(row));
  }
  FillUnitGroupRows(BuildUnitGroups());
  ShowDonatedCommander(shown);
  // The fill bars follow the participants' new counts.
  if (!ownMode) {
    // Each row is given its own participant again to redraw the bars. FillParticipant takes the
    // pointer by value, so the copy is made before the member is assigned.
    for (const auto& row : memberRows) row->FillParticipant(row->GetParticipant());
  }
}

// Adds up the donations of each group into one row entry. Level and type are the same for every
// item of a group, since the key is made from them, so overwriting them in the loop changes
// nothing. A type with no stats entry keeps an empty name and the default picture but is still
// counted.
std::vector<RowEntry> UnitSelectWindow::BuildUnitGroups() const {
  std::vector<RowEntry> entries;
  const UnitStatsModel& units = UnitStatsModel::Instance();
  for (const auto& [key, group] : unitGroups) {
    RowEntry entry;
    entry.key = key;
    entry.kindFlag = 0;
    for (const auto& [donation, item] : group) {
      entry.level = item.level;
      entry.id = item.unitType;
      entry.count += item.count;
      if (const UnitCountEntry* unit = units.FindEntry(TroopTypeOf(item.unitType))) {
        entry.name = unit->GetDisplayName();
        entry.picture = unit->LoadPortrait();
      }
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

void UnitSelectWindow::FillUnitGroupRows(const std::vector<RowEntry>& entries) {
  if (!unitGroupList) return;
  unitGroupList->Clear();
  unitGroupRows.clear();
  // Two groups a cell: floor(n × 0.5 + 0.5) cells, an odd last one alone.
  const int32_t cells = static_cast<int32_t>(static_cast<float>(entries.size()) * 0.5f + 0.5f);
  const std::vector<Element2D*> added = unitGroupList->AddItems(cells);
  for (size_t j = 0; j < added.size(); ++j) {
    for (size_t side = 0; side < 2; ++side) {
      engine::Transform* half = added[j]->transform()->Find(std::string(side == 0 ? kLeftHalf : kRightHalf));
      auto* holder = half != nullptr ? half->gameObject()->GetComponent<Element2D>() : nullptr;
      // Entries run left to right, then down: the right half of cell 1 is entry 3. With five
      // entries the right half of cell 2 would be entry 5, which does not exist, so that half is
      // hidden.
      const size_t i = 2 * j + side;
      if (i >= entries.size()) {
        if (holder != nullptr) holder->SetVisible(false);
        continue;
      }
      auto row = std::make_unique<UnitGroupRowBinder>();
      row->Bind(holder);
      // Only the player's own reinforcements can be withdrawn from here, so the button is hidden
      // when a participant's base is shown.
      row->SetRemoveVisible(ownMode);
      row->Fill(entries[i]);
      row->SetRemoveCallback([this](MatchFlowRowBinder& r) { OnWithdrawUnitClick(r); });
      row->SetLevelVisible(true);
      unitGroupRows.push_back(std::move(row));
    }
  }
}

// There is one holder for a donated commander, so only the first entry is drawn. Its key is the
// donation id that OnWithdrawCommanderClick looks up. No entries hides the row and leaves its old
// content in place.
void UnitSelectWindow::ShowDonatedCommander(const std::vector<RowEntry>& entries) {
  if (entries.empty()) {
    donatedCommanderRow.SetVisible(false);
    return;
  }
  donatedCommanderRow.Fill(entries.front());
  donatedCommanderRow.SetRemoveVisible(ownMode);
  donatedCommanderRow.SetVisible(true);
  donatedCommanderRow.SetLevelVisible(ownMode);
}

// Rebuilds the member list from the reply. An empty list, no selected participant or no list
// element leaves the rows as they are.
void UnitSelectWindow::ShowParticipants(const std::vector<std::shared_ptr<ClanWarParticipant>>& list) {
  if (list.empty() || !selectedParticipant || !memberList) return;
  participants = list;
  memberRows.clear();
  memberList->Clear();
  const std::vector<Element2D*> cells = memberList->AddItems(static_cast<int32_t>(participants.size()));
  int32_t selected = -1;
  for (size_t i = 0; i < cells.size() && i < participants.size(); ++i) {
    auto row = std::make_unique<MemberRowBinder>();
    row->Bind(cells[i]);
    row->FillParticipant(participants[i]);
    row->SetClickCallback([this](MatchFlowRowBinder& r) { OnParticipantClick(r); });
    memberRows.push_back(std::move(row));
    // Compared by user id, not by pointer, so the selection is found even when the reply yields
    // another object for the same participant.
    if (participants[i] && participants[i]->userId == selectedParticipant->userId) {
      selected = static_cast<int32_t>(i);
      memberList->SelectItem(selected);
    }
  }
  // A value of -1 means the selected participant is not in the list, and the scroll position is
  // left alone.
  if (selected >= 0) memberList->ScrollToItem(selected, true);
}

// The callback passes the base type, hence the cast. Clicks during a wait and on the participant
// already selected are ignored. The selection changes at once, before the reply, so a later
// refresh asks for the new participant.
void UnitSelectWindow::OnParticipantClick(MatchFlowRowBinder& row) {
  auto* member = dynamic_cast<MemberRowBinder*>(&row);
  if (member == nullptr || !member->GetParticipant() || waitCounter > 0) return;
  if (selectedParticipant && member->GetParticipant()->userId == selectedParticipant->userId) return;
  ServerApi::RequestWarLineupDetail(member->GetParticipant()->userId);
  selectedParticipant = member->GetParticipant();
  BeginWait();
}

// Waits are counted, so overlapping requests share one indicator. Two calls take the counter from
// 0 to 2 and only the first switches the waiting look on; two EndWait calls take it back and only
// the last switches it off.
void UnitSelectWindow::BeginWait() {
  if (++waitCounter == 1) SetWaiting(true);
}

void UnitSelectWindow::EndWait() {
  // A reply that comes with no wait open must not push the counter below 0. From -1 the next
  // BeginWait would reach 0, not 1, and the indicator would stay off.
  if (waitCounter <= 0) return;
  if (--waitCounter == 0) SetWaiting(false);
}

void UnitSelectWindow::SetWaiting(bool waiting) {
  if (waiting) {
    PopupManager::Instance().ShowWaitIndicator();
  } else {
    PopupManager::Instance().HideWaitIndicator();
  }
  for (const auto& row : commanderRows) row->SetWaiting(waiting);
  for (const auto& row : unitGroupRows) row->SetWaiting(waiting);
  // The other rows are told of the wait, while own unit rows only change their look. Member rows
  // are not touched here, as OnParticipantClick tests the counter itself.
  for (const auto& row : ownUnitRows) row->SetButtonLook(!waiting);
  donatedCommanderRow.SetWaiting(waiting);
  // The close button stays usable: a lost reply must not trap the player.
}

void UnitSelectWindow::OnWithdrawUnitClick(MatchFlowRowBinder& row) {
  // The row's key is the group key, looked up afresh because a reply may have rebuilt the groups
  // since the row was filled.
  const auto* group = unitGroups.find(row.GetEntry().key);
  if (group == nullptr || group->empty() || waitCounter > 0) return;
  // A group can hold several donations, and the first one is taken. The item is copied, so the
  // reply step still knows what was withdrawn if the maps are rebuilt meanwhile.
  pendingWithdrawal = group->begin()->second;
  ServerApi::ClearWarLineupEntry(kWithdrawUnit, pendingWithdrawal.donationId);
  BeginWait();
}

void UnitSelectWindow::OnWithdrawCommanderClick(MatchFlowRowBinder& row) {
  // For commanders the row's key is the donation id itself, so one lookup finds the item without a
  // group step.
  const ReinforcementItem* item = donatedCommanders.find(row.GetEntry().key);
  if (item == nullptr || waitCounter > 0) return;
  pendingWithdrawal = *item;
  ServerApi::ClearWarLineupEntry(kWithdrawCommander, pendingWithdrawal.donationId);
  BeginWait();
}

// Applies the withdrawal noted at the click to the stored donations, then redraws from them. With
// a count of 3, a space of 2 and 10 units used, one reply leaves a count of 2 and 8 used. An item
// no longer stored changes no number, but the rows are still rebuilt.
void UnitSelectWindow::OnWithdrawResult() {
  if (pendingWithdrawal.kind == 0) {
    const std::string key = MakeGroupKey(pendingWithdrawal.unitType, pendingWithdrawal.level);
    if (auto* group = unitGroups.find(key)) {
      if (ReinforcementItem* item = group->find(pendingWithdrawal.donationId); item != nullptr && item->count > 0) {
        // The last unit of a donation removes the item, and the last item removes its group;
        // otherwise BuildUnitGroups would still make a row with a count of 0.
        if (--item->count == 0) {
          group->erase(pendingWithdrawal.donationId);
          if (group->empty()) unitGroups.erase(key);
        }
        const UnitCountEntry* unit = UnitStatsModel::Instance().FindEntry(TroopTypeOf(pendingWithdrawal.unitType));
        // Capacity is measured in space, not in heads, so one unit frees the space its type takes.
        // A type without a stats entry frees nothing.
        unitsUsed -= unit != nullptr ? unit->GetSpace() : 0;
      }
    }
    FillUnitGroupRows(BuildUnitGroups());
  } else {
    donatedCommanderRow.SetVisible(false);
    donatedCommanders.erase(pendingWithdrawal.donationId);
    commandersUsed = 0;
  }
  // No test of ownMode is needed, since the remove buttons that lead here are shown only in own
  // mode.
  Shown(emptyNotice, commandersUsed == 0 && unitsUsed == 0);
  // Passing the stored values back in redraws both texts with the numbers just changed.
  SetCapacity(unitsUsed, unitsMax, commandersUsed, commandersMax);
}

void UnitSelectWindow::OnCloseClick(const UiEvent& /*event*/) {
  Close();
  // The overview hid its content when this window opened over it.
  if (MatchResultWindow* overview = WindowManager::Instance().Get<MatchResultWindow>()) {
    overview->SetScreenVisible(true);
  }
}

}  // namespace game
