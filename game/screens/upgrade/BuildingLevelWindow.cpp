/*
 * Builds and runs the window that shows one building or a group of them, either as information or
 * as an upgrade offer with costs. A showing call stores its subject in shown, FillStats turns the
 * level rows into parallel arrays of statistics, and the draw methods read those arrays by index,
 * so filling must come first. The infoMode flag chooses between description panels and cost panel.
 * Upgrade clicks pass a worker check, then a payment or premium check; steps that may run later
 * work out costs and prices afresh. Update refreshes a producer's fill row and the squad list.
 */
#include "game/screens/upgrade/BuildingLevelWindow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/media/Camera.h"
#include "engine/object/Transform.h"
#include "game/data/MapObjectData.h"
#include "game/data/rows/BuildingKind.h"
#include "game/base/BaseView.h"
#include "game/models/SquadSet.h"
#include "game/base/PlayerProfile.h"
#include "game/base/SoundPlayer.h"
#include "game/base/UpgradeLaneBuilding.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/CombatEntity.h"
#include "game/core/AnalyticsBridge.h"
#include "game/core/DecimalText.h"
#include "game/core/DeviceUtil.h"
#include "game/core/DurationFormatter.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/rows/BuildingStatRow.h"
#include "game/data/ResourceLoader.h"
#include "game/data/rows/BuildingTypeRow.h"
#include "game/data/rows/CapacityLevelRow.h"
#include "game/data/rows/CombatLevelRow.h"
#include "game/data/rows/ExtraValuesLevelRow.h"
#include "game/data/rows/MainBuildingLevelRow.h"
#include "game/data/rows/MultiValueLevelRow.h"
#include "game/data/rows/ArmyCapacityLevelRow.h"
#include "game/base/BuildingCalls.h"
#include "game/api/ServerApiCalls.h"
#include "game/base/ResourceBuilding.h"
#include "game/flow/TutorialManager.h"
#include "game/models/BuffModel.h"
#include "game/platform/AccountSession.h"
#include "game/models/InventoryCounts.h"
#include "game/models/SceneRefs.h"
#include "game/models/StateFlowMachine.h"
#include "game/models/UnitCountEntry.h"
#include "game/models/UnitLevelIndex.h"
#include "game/models/UnitStatsModel.h"
#include "game/scene/BootstrapService.h"
#include "game/scene/MainSceneController.h"
#include "game/models/PlayerData.h"
#include "game/base/presentation/ModelPresenter.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Element3D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// The building types (the workshop, 61 and 11) whose statistic bars after
// the first take their values at once rather than at their next layout.
constexpr std::array<int32_t, 3> kBarsSetAtOnceTypes = {60, 61, 11};

// Type 27 also shows its second decimal value.
constexpr int32_t kTwoFigureType = 27;

// The first or second decimal value (columns 8 and 9) of a fighting
// building's level row: the combat rows and the multi-value rows (types 23
// and 25 to 28) both start their decimals there; truncated toward zero.
int32_t DecimalValue(const BuildingLevelRow& row, size_t which) {
  // The row's class decides where the decimals are read, and a row of neither class gives 0. The
  // index is used unchecked; the callers here pass 0 or 1.
  if (const auto* c = dynamic_cast<const CombatLevelRow*>(&row)) return static_cast<int32_t>(c->floats8to11[which]);
  if (const auto* m = dynamic_cast<const MultiValueLevelRow*>(&row)) return static_cast<int32_t>(m->floats[which]);
  return 0;
}

constexpr int32_t kWindowRow = 7531;

// One row of the footprint camera table.
struct CameraFrame {
  // When setsY is false, y is ignored and the camera keeps the height it has.
  float size, x;
  bool setsY;
  float y;
};

const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

template <class T>
T* Child(Element2D* parent, std::string_view name) {
  // A null parent, a missing child and a child without the wanted component all end in null, so
  // callers test a single pointer. The name must be the one the prefab builders gave the child.
  if (parent == nullptr) return nullptr;
  engine::Transform* child = parent->transform()->Find(std::string(name));
  return child == nullptr ? nullptr : child->GetComponent<T>();
}

template <class T>
void Shown(const engine::Ref<T>& element, bool visible) {
  // Serves the bound fields, which may be empty. A plain pointer cannot match the Ref parameter,
  // which is why a second overload takes the pointers that Child and ChoosePanel return.
  if (element) element->SetVisible(visible);
}
void Shown(Element2D* element, bool visible) {
  if (element != nullptr) element->SetVisible(visible);
}

float Fraction(int32_t value, int32_t maximum) {
  // A maximum of 0 (no commander, no capacity) shows an empty bar.
  if (maximum == 0) return 0.0f;
  // Converting both sides first avoids integer division: 50 of 200 gives 0.25 instead of 0. The
  // result is not clamped, so a value above its maximum gives more than 1.
  return static_cast<float>(value) / static_cast<float>(maximum);
}

// The inventory group of a statistic's bonus percentage; 0 for none.
int32_t BonusGroupOf(BuildingStatKind kind, BuildingKind buildingKind) {
  switch (kind) {
    case BuildingStatKind::Health:
      return BuildingLevelWindow::kHealthBonusGroup;
    case BuildingStatKind::Production1:
      return 21;
    case BuildingStatKind::Production2:
      return 22;
    case BuildingStatKind::Production3:
      return 23;
    case BuildingStatKind::Damage:
      // Damage is the one statistic whose group also depends on the building: 13 for a paid line,
      // 11 for a defence. A commander post lists damage too but gets 0, and so shows no bonus.
      if (buildingKind == BuildingKind::PaidLine) return 13;
      if (buildingKind == BuildingKind::Defence) return 11;
      return 0;
    default:
      return 0;
  }
}

BuildingStatKind Offset(BuildingStatKind first, int32_t resourceType) {
  // Relies on the three kinds of a family having consecutive codes. Resource 2 with Production1
  // gives Production2; a type outside 1 to 3 is pulled to the nearest end, so 0 counts as 1 and 7
  // as 3.
  return static_cast<BuildingStatKind>(Code(first) + std::clamp(resourceType, 1, 3) - 1);
}

void SetText(const engine::Ref<Label2D>& label, std::string_view text) {
  if (label) label->SetText(text);
}

void SetCost(const engine::Ref<Label2D>& label, int32_t cost, int32_t held) {
  if (!label) return;
  label->SetText(DeviceUtil::FormatCount(cost));
  // Holding exactly the cost is enough, so equality is not marked.
  label->SetHighlighted(held < cost);
}

}  // namespace

// Indexed by the statistic's code, 0 to 24, and the draw methods clamp to that range before
// reading. Apart from codes 0 and 2, whose entries are 0, the id is 5376 plus the code: code 17
// gives 5393. A new statistic needs a new entry here and a wider clamp.
const std::array<int32_t, 25> BuildingLevelWindow::StatCaptionIds = {
    0, 5377, 0, 5379, 5380, 5381, 5382, 5383, 5384, 5385, 5386, 5387, 5388,
    5389, 5390, 5391, 5392, 5393, 5394, 5395, 5396, 5397, 5398, 5399, 5400};

// Two sums are kept apart: the cost panel adds up into groupDisplayCost, while the upgrade steps
// use groupCost. Drawing the panel therefore does not disturb the amount a payment was asked for.
BuildingLevelWindow::BuildingLevelWindow() : groupCost(kGroupCostOwner), groupDisplayCost(kGroupCostOwner) {}

// ---- prefab ----

engine::GameObject* BuildingLevelWindow::BuildStatRowPrefab(engine::Transform* parent) {
  PrefabBuilder b("StatRow", parent);
  auto* row = b.root()->AddComponent<Element2D>();
  row->size = {520, 60};
  // The caption ends where its value begins: the two read as one line.
  b.Label(std::string(kCaptionChild), {-150, 12}, {220, 28}).AlignInBox(2);
  b.Label(std::string(kValueChild), {60, 12}, {160, 28}).AlignInBox(0);
  // The next level's increase after the rise mark: it reads as a gain.
  b.LeadingIcon(b.Label(std::string(kIncreaseChild), {180, 12}, {100, 28}).get(), Icon::Rise);
  b.Label(std::string(kBonusChild), {230, 12}, {80, 28});
  // All three bars lie in the same place. DrawStatRow shows the info bar alone in info mode, and
  // the current and next bars together in upgrade mode.
  for (const std::string_view name : {kInfoBarChild, kCurrentBarChild, kNextBarChild}) {
    b.Bar(std::string(name), {-200, -16}, {400, 12});
  }
  return b.root();
}

engine::GameObject* BuildingLevelWindow::BuildUnlockCellPrefab(engine::Transform* parent) {
  PrefabBuilder b("UnlockCell", parent);
  auto* cell = b.root()->AddComponent<ListItem2D>();
  // Matches the cell size of 90 by 110 that both lists of this window are built with.
  cell->hitRect = {0, 0, 90, 110};
  // The order of the parts is a contract: the fill methods address them by number, 0 for the
  // picture, 1 for the count or name, 2 for the corner mark. They skip a cell with fewer than
  // three parts.
  cell->parts.emplace_back(b.Image("Icon", {45, -40}, {72, 72})->gameObject());
  cell->parts.emplace_back(b.Label("Count", {45, -92}, {90, 24})->gameObject());
  cell->parts.emplace_back(b.Image("New", {75, -12}, {28, 20})->gameObject());
  return b.root();
}

engine::GameObject* BuildingLevelWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("BuildingLevel", parent);
  auto* w = b.Window<BuildingLevelWindow>();
  b.Modal(w->screen.Get());
  b.Image("Frame", {0, 0}, {1000, 640});
  b.Button("Close", {470, 290}, {60, 60}).Text("X").Bind(w->closeButton);
  // Along the frame's foot, inside the screen, where its caption reads.
  b.Button("Back", {0, -298}, {1000, 40}).TextKey("building_level_back").Bind(w->closeButton2);
  b.Label("Title", {0, 290}, {700, 44}).Bind(w->titleLabel);
  b.Image("InfoHeader", {-300, 240}, {260, 30}).Bind(w->infoHeader);
  // Both headers stand in one place, and ShowHeaders makes one of them visible according to the
  // mode.
  b.Image("UpgradeHeader", {-300, 240}, {260, 30}).Bind(w->upgradeHeader);
  auto view = b.Element<Element3D>("Model", {-300, 60}, {360, 320}).Bind(w->modelView);
  engine::GameObject* camera = engine::GameObject::Create("PreviewCamera", view->transform());
  view->previewCamera = camera->AddComponent<engine::Camera>();
  view->previewCamera->SetOrthographic(true);
  // FrameModel replaces x and the view size for each building and y for some of them; z stays as
  // set here.
  camera->transform()->SetLocalPosition({4.5f, 8.0f, -10.0f});
  auto toggle = b.Element<Element2D>("ModeToggle", {-300, -140}, {240, 50}).Bind(w->modeToggle);
  b.Into(toggle);
  b.Button("ModeButton", {0, 0}, {240, 50}).TextKey("building_level_mode").Bind(w->modeToggleButton);
  b.Out();
  // The number of rows comes from the size of statRows. Each row sits 70 below the one before it:
  // row 0 at y 200, row 2 at y 60.
  for (size_t i = 0; i < w->statRows.size(); ++i) {
    engine::GameObject* row = BuildStatRowPrefab(b.root()->transform());
    row->SetName("Stat" + std::to_string(i));
    row->transform()->SetLocalPosition({200.0f, 200.0f - 70.0f * static_cast<float>(i), 0.0f});
    w->statRows[i] = row->GetComponent<Element2D>();
  }
  // The three panels cover the same area, and ChoosePanel picks the one to use. Each gets a
  // description label of the same name, so ShowInfoPanel can fill whichever panel it is handed.
  const auto panel = [&b](const char* name, engine::Ref<Element2D>& field) {
    auto p = b.Element<Element2D>(name, {200, -120}, {520, 160}).Bind(field);
    b.Into(p);
    b.Label(std::string(kDescriptionChild), {0, 0}, {500, 140});
    b.Out();
  };
  panel("PanelA", w->panelA);
  // The helper has already left the panel, so it is entered again to put the list inside it;
  // hiding the panel then hides the list too.
  b.Into(w->panelA.Get());
  b.List("UnitList", {-250, -20}, {},
         {.viewSize = {500, 110}, .cellSize = {90, 110}, .cellPrefab = std::string(kUnlockCellPath),
          .hitsInView = true}).Bind(w->unitList);
  b.Out();
  panel("PanelB", w->panelB);
  b.Into(w->panelB.Get());
  BuildCombatLabels(b, w);
  b.Out();
  panel("PanelC", w->panelC);
  auto cost = b.Element<Element2D>("Cost", {200, -150}, {560, 220}).Bind(w->costRoot);
  b.Into(cost);
  auto costPanel = b.Element<Element2D>("CostPanel", {0, 40}, {520, 60}).Bind(w->costPanel);
  b.Into(costPanel);
  // Each amount after its resource's mark, the second and third sharing a
  // place (one of them shows).
  b.LeadingIcon(b.Label("Cost1", {-180, 0}, {140, 30}).Bind(w->cost1Label), Icon::Resource1);
  IconSheet::Show(b.Image("Icon2", {-88, 0}, {30, 30}).Bind(w->cost2Icon), Icon::Resource2);
  b.Label("Cost2", {0, 0}, {140, 30}).AlignInBox(0).Bind(w->cost2Label);
  IconSheet::Show(b.Image("Icon3", {-88, 0}, {30, 30}).Bind(w->cost3Icon), Icon::Resource3);
  b.Label("Cost3", {0, 0}, {140, 30}).AlignInBox(0).Bind(w->cost3Label);
  b.Label("BuildTime", {180, 0}, {140, 30}).Bind(w->buildTimeLabel);
  b.Out();
  // Shares its place with the cost panel. ShowCostPanel shows the requirement when the upgrade is
  // barred and the costs when it is open.
  b.Label("Requirement", {0, 40}, {520, 30}).Bind(w->requirementLabel);
  b.Label("GroupCount", {220, 80}, {100, 30}).Bind(w->groupCountLabel);
  b.Element<Element2D>("Standard", {0, 80}, {520, 30}).Bind(w->standardArea);
  auto unlock = b.Element<Element2D>("Unlock", {-260, 130}, {520, 120}).Bind(w->unlockArea);
  b.Into(unlock);
  b.List("UnlockList", {0, 0}, {},
         {.viewSize = {520, 110}, .cellSize = {90, 110}, .cellPrefab = std::string(kUnlockCellPath),
          .hitsInView = true}).Bind(w->unlockList);
  b.Out();
  b.Image("UnlockCompanion", {0, 130}, {520, 20}).Bind(w->unlockCompanion);
  b.Button("Upgrade", {-130, -60}, {220, 64}).TextKey("building_level_upgrade").Bind(w->upgradeButton);
  b.Button("Instant", {130, -60}, {220, 64}).Bind(w->instantButton);
  b.Into(w->instantButton.Get());
  // The finish-now price is paid in premium currency.
  IconSheet::Show(b.Image("InstantIcon", {-70, 0}, {36, 36}).Bind(w->instantPartA), Icon::Premium);
  // The price starts right after its mark.
  b.Label("InstantPrice", {10, 10}, {120, 28}).AlignInBox(0).Bind(w->instantPriceLabel);
  // A thin bar laid at the plain price's position, so that a discounted price reads as struck out
  // above its replacement.
  b.Image("DiscountMark", {10, 10}, {120, 4}).Bind(w->discountMark);
  b.Label("DiscountedPrice", {10, -14}, {120, 28}).AlignInBox(0).Bind(w->discountedPriceLabel);
  b.Label("DiscountBadge", {100, 30}, {60, 28}).Bind(w->discountBadge);
  b.Out();
  b.Image("InstantCaption", {130, -100}, {220, 24}).Bind(w->instantPartB);
  b.Out();
  b.Image("TutorialPointer", {-130, -20}, {60, 60}).Bind(w->tutorialPointer);
  BuildFeaturePanel(b, w);
  return b.root();
}

void BuildingLevelWindow::RegisterWindow() {
  // Both lists create their cells through this path, so the cell builder is registered along with
  // the window.
  engine::Prefabs::Register(std::string(kUnlockCellPath), &BuildingLevelWindow::BuildUnlockCellPrefab);
  WindowManager::Instance().AddRow<BuildingLevelWindow>(kWindowRow, std::string(kPrefabPath),
                                                        WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &BuildingLevelWindow::BuildPrefab);
  // The same step is also given while the program loads. Giving it again merely assigns the same
  // function once more.
  GiveBaseSteps();
}

void BuildingLevelWindow::GiveBaseSteps() {
  BaseView::screenSteps.showUpgradedGroup = [](const std::vector<engine::Ref<engine::GameObject>>& group) {
    // Get, not GetOrCreate: if the window does not exist yet, the upgraded group is simply not
    // shown. The false asks for upgrade mode, so the group's next cost appears.
    if (auto* window = WindowManager::Instance().Get<BuildingLevelWindow>()) window->ShowGroup(group, false);
  };
}

// ---- life cycle ----

void BuildingLevelWindow::Awake() { Screen2DHandler::Awake(); }

void BuildingLevelWindow::Show() {
  Screen2DHandler::Show();
  using Handler = void (BuildingLevelWindow::*)(const UiEvent&);
  const std::pair<engine::Ref<Button2D>*, Handler> wiring[] = {
      {&closeButton, &BuildingLevelWindow::OnCloseClick},
      {&closeButton2, &BuildingLevelWindow::OnCloseClick},
      {&upgradeButton, &BuildingLevelWindow::OnUpgradeClick},
      {&instantButton, &BuildingLevelWindow::OnInstantUpgradeClick},
      {&modeToggleButton, &BuildingLevelWindow::OnToggleModeClick}};
  // Both close buttons lead to one handler, and a button that was not bound is passed over.
  for (const auto& [button, handler] : wiring) {
    if (*button) (*button)->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, handler));
  }
}

// Clears what an earlier building may have left visible, since the showing methods mostly turn
// parts on. It therefore has to run before ShowBuilding or ShowGroup; run afterwards, it would
// hide the panels they had just filled.
void BuildingLevelWindow::Open(bool flag) {
  Screen2DHandler::Open(flag);
  Shown(panelA, false);
  Shown(panelB, false);
  Shown(panelC, false);
  Shown(costRoot, false);
  // Without this, Update would go on redrawing the fill row of the producer shown last time.
  periodicRowActive = false;
  // The mode switch is hidden for as long as the tutorial runs; otherwise its visibility is left
  // to the showing methods.
  if (!TutorialManager::Instance().IsFinished()) Shown(modeToggle, false);
  Shown(groupCountLabel, false);
  Shown(featureTop, false);
  // The main camera is off and the screen covered while the window stands. Close(bool) reverses
  // both, so the two methods must be changed together.
  SceneRefs::SetMainCameraEnabled(false);
  CoverScreen(true);
}

void BuildingLevelWindow::Close() { Close(false); }

void BuildingLevelWindow::Close(bool flag) {
  Screen2DHandler::Close(flag);
  SceneRefs::SetMainCameraEnabled(true);
  CoverScreen(false);
}

void BuildingLevelWindow::OnCloseClick(const UiEvent&) { Screen2DHandler::Close(); }

void BuildingLevelWindow::Update() {
  // The counter is not restarted by a request, so the first redraw comes
  // within the period.
  if (periodicRowActive && frameCounter++ > kPeriodicFrames) {
    frameCounter = 0;
    if (shown && periodicRowElement) DrawStatRow(periodicRowIndex, periodicRowElement.Get());
  }
  // Another building leaves the change for the clan building to draw.
  SquadSet& squads = SquadSet::Instance();
  if (squads.ownSquadChanged && shown && shown->GetTypeId() == kSquadBuildingType) {
    // Cleared before the list is filled, so one change leads to one refill instead of a refill in
    // each frame.
    squads.ownSquadChanged = false;
    FillSquadList();
  }
}

// ---- filling ----

void BuildingLevelWindow::ShowHeaders() {
  Shown(infoHeader, infoMode);
  Shown(upgradeHeader, !infoMode);
}

Element2D* BuildingLevelWindow::ChoosePanel(bool groupForm) const {
  const BuildingKind kind = shown ? shown->GetKind() : BuildingKind::None;
  // An army camp uses panel A in both forms, and a clan building uses it when shown alone.
  // Defences, paid lines and commander posts use panel B when shown alone. Everything else gets
  // panel C, including groups of kinds other than army camps.
  if (kind == BuildingKind::ArmyCamp || (!groupForm && kind == BuildingKind::Clan)) return panelA.Get();
  if (!groupForm && (kind == BuildingKind::Defence || kind == BuildingKind::PaidLine ||
                     kind == BuildingKind::CommanderPost)) {
    return panelB.Get();
  }
  return panelC.Get();
}

// Needs shown to be set, since the description comes from its type row. The cost area is hidden
// because it overlaps the panel; without a type row the old description stays.
void BuildingLevelWindow::ShowInfoPanel(Element2D* panel) {
  if (panel == nullptr) return;
  panel->SetVisible(true);
  Shown(costRoot, false);
  if (auto* description = Child<Label2D>(panel, kDescriptionChild)) {
    if (const auto& type = shown->GetTypeRow()) description->SetText(type->GetDescription());
  }
}

// The subject and the mode are stored before anything is drawn, because the methods called below
// take them from the fields and not as arguments. Any group is forgotten first. A null building
// stops after that, leaving the drawn content as it was.
void BuildingLevelWindow::ShowBuilding(Building* building, bool infoMode) {
  shown = building;
  groupShown = false;
  group.clear();
  this->infoMode = infoMode;
  if (building == nullptr) return;
  // The building has reached its top level, so there is no upgrade page to switch to.
  if (infoMode && !building->IsBelowMaxLevel()) Shown(modeToggle, false);
  // A building already being worked on offers no second upgrade, so the switch goes away in either
  // mode.
  if (PlayerProfile::Instance().IsInWorkList(*building)) Shown(modeToggle, false);
  // A damaged line waits for its repair, not for an upgrade.
  const std::shared_ptr<MapObjectData> record = building->record();
  if (building->GetKind() == BuildingKind::PaidLine && record && record->pending) Shown(modeToggle, false);
  ShowHeaders();
  FillStats(false);
  Element2D* panel = ChoosePanel(false);
  ShowTitleAndStats(false);
  if (building->GetKind() == BuildingKind::Visitor) ShowFeaturePanel(infoMode);
  if (!infoMode) {
    ShowCostPanel(false);
    // The cost area takes this panel's place in upgrade mode. This matters when the mode is
    // switched while the window is open, because the info panel is then still visible.
    Shown(panel, false);
  } else if (panel != nullptr) {
    ShowInfoPanel(panel);
    const BuildingKind kind = building->GetKind();
    if (kind == BuildingKind::ArmyCamp) {
      FillUnitCountList();
    } else if (kind == BuildingKind::Defence || kind == BuildingKind::ItemSlots) {
      ShowCombatInfo();
    } else if (kind == BuildingKind::CommanderPost) {
      ShowCommanderSlotInfo();
    } else if (kind == BuildingKind::Clan) {
      // The list is drawn by the frame step once the squad has come.
      ServerApi::RequestSquadData(AccountSession::Instance().GetUserId());
    } else if (kind == BuildingKind::PaidLine) {
      ShowCombatInfoForKind11();
      if (modeToggle) {
        const auto allowed = building->GetMaxLevelRow();
        // The switch needs a built line, with a level above 0 and below the row GetMaxLevelRow
        // gives, and a record whose class is not kClassBuilding. A missing record or row hides it.
        modeToggle->SetVisible(building->GetLevel() > 0 && record &&
                               record->objectClass != MapObjectData::kClassBuilding && allowed &&
                               building->GetLevel() < allowed->level);
      }
    } else if (kind == BuildingKind::Visitor && modeToggle) {
      const auto allowed = building->GetMaxLevelRow();
      // Besides a free level, the flow must stand in kVisitorReadyState; in other states the
      // building can be looked at but not switched to its upgrade page.
      modeToggle->SetVisible(StateFlowMachine::Instance().GetCurrentState() == kVisitorReadyState && allowed &&
                             building->GetLevel() < allowed->level);
    }
  }
  ShowTutorialPointer();
}

void BuildingLevelWindow::FillUnitCountList() {
  ListView2D* list = unitList.Get();
  if (list == nullptr) return;
  list->Clear();
  UnitStatsModel& units = UnitStatsModel::Instance();
  std::vector<TroopType> owned;
  // The owned types are collected first because the list wants the number of cells up front. Both
  // ends of the id range are included, and types with a count of 0 are left out.
  for (int32_t id = kFirstUnitType; id <= kLastUnitType; ++id) {
    if (units.GetUnitCount(TroopTypeOf(id)) > 0) owned.push_back(TroopTypeOf(id));
  }
  if (owned.empty()) return;
  const std::vector<Element2D*> cells = list->AddItems(static_cast<int32_t>(owned.size()));
  for (size_t i = 0; i < cells.size() && i < owned.size(); ++i) {
    auto* cell = dynamic_cast<ListItem2D*>(cells[i]);
    const UnitCountEntry* entry = units.FindEntry(owned[i]);
    // A cell without its parts or a type without an entry is skipped on its own; the remaining
    // cells still match their types by index.
    if (cell == nullptr || cell->parts.size() < 3 || entry == nullptr) continue;
    if (cell->parts[0]) {
      if (auto* image = cell->parts[0]->GetComponent<Label2D>()) IconSheet::ShowOr(image, entry->LoadPortrait(), Icon::Unit);
    }
    if (cell->parts[1]) {
      if (auto* label = cell->parts[1]->GetComponent<Label2D>()) label->SetText(std::to_string(entry->count));
    }
    // The mark is hidden for unit counts, while FillSquadList uses the same part of the same list
    // for a level text.
    if (cell->parts[2]) cell->parts[2]->SetActive(false);
  }
}

void BuildingLevelWindow::FillSquadList() {
  ListView2D* list = unitList.Get();
  if (list == nullptr) return;
  list->Clear();
  const Squad& squad = SquadSet::Instance().ownSquad;
  struct Summed {
    TroopType type;
    int32_t count;
    int32_t level;
  };
  std::vector<Summed> summed;
  for (const SquadUnitEntry& entry : squad.units) {
    // Entries of one unit type are merged into a single cell: counts of 3 and 4 show as 7. The
    // level is that of the first entry met, and the cells keep the order in which the types first
    // appear.
    auto same = std::find_if(summed.begin(), summed.end(), [&](const Summed& s) { return s.type == entry.unitId; });
    if (same != summed.end()) {
      same->count += entry.count;
    } else {
      summed.push_back({entry.unitId, entry.count, entry.GetLevel()});
    }
  }
  // Commanders and merged units share one list, so the cells are created together, commanders
  // first.
  const size_t total = squad.commanders.size() + summed.size();
  if (total == 0) return;
  const std::vector<Element2D*> cells = list->AddItems(static_cast<int32_t>(total));
  const std::string& levelText = Text(kLevelTextId);
  auto fill = [&](size_t i, std::shared_ptr<engine::Texture> image, const std::string& label, int32_t level,
                  bool green) {
    // A missing or incomplete cell is skipped, but the callers advance their index anyway, so
    // later entries stay in their own cells.
    auto* cell = i < cells.size() ? dynamic_cast<ListItem2D*>(cells[i]) : nullptr;
    if (cell == nullptr || cell->parts.size() < 3) return;
    if (cell->parts[0]) {
      if (auto* picture = cell->parts[0]->GetComponent<Label2D>()) picture->SetTexture(std::move(image));
    }
    if (cell->parts[1]) {
      if (auto* text = cell->parts[1]->GetComponent<Label2D>()) {
        text->SetText(label);
        if (green) text->SetTextColor(0.0f, 1.0f, 0.0f, 1.0f);
      }
    }
    if (cell->parts[2]) {
      cell->parts[2]->SetActive(true);
      if (auto* text = cell->parts[2]->GetComponent<Label2D>()) text->SetText(SafeFormat::Format(levelText, level));
    }
  };
  size_t i = 0;
  for (const SquadCommander& commander : squad.commanders) {
    fill(i++, commander.LoadVariantImage(), commander.GetName(), commander.level, true);
  }
  for (const Summed& s : summed) {
    // A temporary entry is enough to look up the portrait, which the merged record does not carry.
    UnitCountEntry entry;
    entry.unitId = s.type;
    entry.count = s.count;
    fill(i++, entry.LoadPortrait(), std::to_string(s.count), s.level, false);
  }
}

void BuildingLevelWindow::ShowGroup(const std::vector<engine::Ref<engine::GameObject>>& members, bool infoMode) {
  // The group is kept by reference to its game objects, and the buildings are looked up again on
  // each use, so members that vanish while the window is open drop out.
  group = members;
  groupShown = true;
  this->infoMode = infoMode;
  // The member furthest behind stands for the group: its rows supply the statistics. An empty
  // group, or one whose members are all gone, yields null and ends the call here.
  shown = FindLowestLevelMember();
  if (!shown) return;
  if (infoMode && !shown->IsBelowMaxLevel()) Shown(modeToggle, false);
  if (PlayerProfile::Instance().IsInWorkList(*shown)) Shown(modeToggle, false);
  ShowHeaders();
  FillStats(true);
  Element2D* panel = ChoosePanel(true);
  ShowTitleAndStats(true);
  if (infoMode) {
    ShowInfoPanel(panel);
  } else {
    // Runs after the statistics were filled and drawn from the lowest member, because it may move
    // shown to the first member that can be upgraded.
    ShowCostPanel(true);
    Shown(panel, false);
  }
  ShowTutorialPointer();
}

std::vector<Building*> BuildingLevelWindow::GroupBuildings() const {
  std::vector<Building*> out;
  for (const engine::Ref<engine::GameObject>& member : group) {
    // Destroyed members and objects without a Building are left out, and the rest keep the group's
    // order. The pointers are meant for immediate use; a later step should call this again rather
    // than keep them.
    if (!member) continue;
    if (auto* b = member->GetComponent<Building>()) out.push_back(b);
  }
  return out;
}

Building* BuildingLevelWindow::FindLowestLevelMember() const {
  Building* lowest = nullptr;
  for (Building* b : GroupBuildings()) {
    // The strict comparison keeps the earlier member on a tie: levels 4, 2, 2 give the second one.
    // No members gives null.
    if (lowest == nullptr || b->GetLevel() < lowest->GetLevel()) lowest = b;
  }
  return lowest;
}

Building* BuildingLevelWindow::FindFirstUpgradableMember() const {
  for (Building* b : GroupBuildings()) {
    if (b->CanUpgrade()) return b;
  }
  return nullptr;
}

bool BuildingLevelWindow::SelectFirstUpgradableMember() {
  Building* first = FindFirstUpgradableMember();
  if (first == nullptr) return false;
  // Changes shown as a side effect, so what follows acts on a member that can be upgraded. When
  // there is none, shown keeps its value and the caller gets false.
  shown = first;
  return true;
}

void BuildingLevelWindow::AddStat(BuildingStatKind kind, int32_t current, int32_t allowedMax, int32_t next) {
  // The four arrays are filled at one common index. A statistic beyond their size is dropped
  // without notice instead of writing past the end.
  if (statCount >= static_cast<int32_t>(statKinds.size())) return;
  const auto i = static_cast<size_t>(statCount++);
  statKinds[i] = kind;
  currentValues[i] = current;
  allowedMaxValues[i] = allowedMax;
  nextValues[i] = next;
}

// Needs shown and infoMode to be set already. It resets the count, so the lines of the previous
// building vanish, and adds one entry for each row to draw; the order of the additions is the
// order on screen.
void BuildingLevelWindow::FillStats(bool groupForm) {
  statCount = 0;
  const Building& b = *shown;
  const auto current = b.GetCurrentLevelRow();
  const auto allowed = b.GetMaxLevelRow();
  const auto next = b.GetNextLevelRow();
  // A value whose row is absent shows the current one.
  const auto values = [&](auto read) {
    // Without a current row the value is 0, and that 0 also stands in for an absent maximum or
    // next row. At the top level the next value equals the current one, so no increase is shown.
    const int32_t now = current ? read(*current) : 0;
    return std::array<int32_t, 3>{now, allowed ? read(*allowed) : now, next ? read(*next) : now};
  };
  const auto add = [&](BuildingStatKind kind, auto read) {
    const auto v = values(read);
    AddStat(kind, v[0], v[1], v[2]);
  };
  const auto health = [](const BuildingLevelRow& row) { return row.hitPoints; };
  // A statistic the level rows do not carry, from the building statistics
  // table at the row's level.
  const auto fromTable = [&b](BuildingStatKind stat) {
    // Type and code are copied into the returned reader, so it does not depend on this function's
    // parameter. A level missing from the table reads as 0.
    return [type = b.GetTypeId(), code = Code(stat)](const BuildingLevelRow& row) {
      const auto found = GameDataRegistry::Instance().GetBuildingStatRow(type, row.level);
      return found ? found->Value(code) : 0;
    };
  };
  const BuildingKind kind = b.GetKind();
  if (groupForm) {
    if (kind == BuildingKind::ArmyCamp) {
      if (infoMode) AddStat(BuildingStatKind::ArmyFill, 0, 0, 0);
      add(BuildingStatKind::ArmySpace, [](const BuildingLevelRow& row) {
        const auto* r = dynamic_cast<const ArmyCapacityLevelRow*>(&row);
        return r ? r->armyCapacity : 0;
      });
    }
    // Paid lines show no health in a group either, so a group of them has no rows at all.
    if (kind != BuildingKind::PaidLine) add(BuildingStatKind::Health, health);
    return;
  }
  switch (static_cast<BuildingKind>(kind)) {
    case BuildingKind::MainBuilding:
      // The two limits map onto Capacity1 and Capacity2 by adding the index to the code, which
      // needs these codes to be neighbours.
      for (int32_t r = 0; r < 2; ++r) {
        add(static_cast<BuildingStatKind>(Code(BuildingStatKind::Capacity1) + r), [r](const BuildingLevelRow& row) {
          const auto* m = dynamic_cast<const MainBuildingLevelRow*>(&row);
          return m ? m->resourceLimits[static_cast<size_t>(r)] : 0;
        });
      }
      add(BuildingStatKind::Stat17, fromTable(BuildingStatKind::Stat17));
      break;
    case BuildingKind::Resource: {
      const auto* producer = dynamic_cast<const ResourceBuilding::ProducerRow*>(current.get());
      // The first value of a producer's row names its resource and selects the kinds below; the
      // second is used as the production and the third as the capacity. Without a producer row,
      // resource 1 is assumed.
      const int32_t resource = producer ? producer->values[0] : 1;
      // The zeros only reserve the row. DrawStatRow reads the stored amount and the capacity
      // itself each time it draws this kind, because the amount changes while the window is open.
      if (infoMode) AddStat(BuildingStatKind::ProducerFill, 0, 0, 0);
      const auto column = [](size_t c) {
        return [c](const BuildingLevelRow& row) {
          const auto* p = dynamic_cast<const ResourceBuilding::ProducerRow*>(&row);
          return p ? p->values[c] : 0;
        };
      };
      add(Offset(BuildingStatKind::Capacity1, resource), column(2));
      add(Offset(BuildingStatKind::Production1, resource), column(1));
      break;
    }
    case BuildingKind::Storage: {
      const auto* storage = dynamic_cast<const CapacityLevelRow*>(current.get());
      const int32_t resource = storage ? storage->resourceType : 1;
      // Reserved with zeros like a producer's fill; the amount held is looked up when the row is
      // drawn. The resource chosen above selects the matching fill and capacity kinds.
      if (infoMode) AddStat(Offset(BuildingStatKind::StorageFill1, resource), 0, 0, 0);
      add(Offset(BuildingStatKind::Capacity1, resource), [](const BuildingLevelRow& row) {
        const auto* c = dynamic_cast<const CapacityLevelRow*>(&row);
        return c ? c->amount : 0;
      });
      break;
    }
    case BuildingKind::ArmyCamp:
      if (infoMode) AddStat(BuildingStatKind::ArmyFill, 0, 0, 0);
      add(BuildingStatKind::ArmySpace, [](const BuildingLevelRow& row) {
        const auto* r = dynamic_cast<const ArmyCapacityLevelRow*>(&row);
        return r ? r->armyCapacity : 0;
      });
      break;
    case BuildingKind::Defence:
      // This type gets a statistic kind of its own, which changes the caption, while the value is
      // read from the same decimal as for other defences.
      add(b.GetTypeId() == kWideCameraType ? BuildingStatKind::Kind69Damage : BuildingStatKind::Damage,
          [](const BuildingLevelRow& row) { return DecimalValue(row, 0); });
      break;
    case BuildingKind::PaidLine:
      add(BuildingStatKind::Damage, [](const BuildingLevelRow& row) { return DecimalValue(row, 0); });
      if (b.GetTypeId() == kTwoFigureType) {
        add(BuildingStatKind::SecondFigure, [](const BuildingLevelRow& row) { return DecimalValue(row, 1); });
      }
      return;  // no health row
    case BuildingKind::CommanderPost: {
      const int32_t value = GetCommanderValue();
      // One value in all three places means a full bar and no increase; a value of 0 leaves the
      // bar empty.
      AddStat(BuildingStatKind::Damage, value, value, value);
      add(BuildingStatKind::Stat18, fromTable(BuildingStatKind::Stat18));
      break;
    }
    case BuildingKind::ItemSlots: {
      add(BuildingStatKind::Stat20, fromTable(BuildingStatKind::Stat20));
      add(BuildingStatKind::Stat19, fromTable(BuildingStatKind::Stat19));
      // Every value moves by the distance of the standing garrison's health
      // from the current row, so the current value is the garrison's own.
      const auto v = values(health);
      // One shift is added to all three values, so their distances stay. With a row of 500, a
      // maximum of 900, a next value of 600 and a shift of -50, the line shows 450, 850 and 550,
      // and the gain is still 100.
      const int32_t shift = GetPresetShift(v[0]);
      AddStat(BuildingStatKind::Health, v[0] + shift, v[1] + shift, v[2] + shift);
      return;
    }
    case BuildingKind::Clan:
      add(BuildingStatKind::Stat12, fromTable(BuildingStatKind::Stat12));
      add(BuildingStatKind::Stat23, fromTable(BuildingStatKind::Stat23));
      break;
    case BuildingKind::SquadDrop:
      add(BuildingStatKind::Stat19, fromTable(BuildingStatKind::Stat19));
      add(BuildingStatKind::Stat24, fromTable(BuildingStatKind::Stat24));
      break;
    default:
      break;
  }
  // Shared last line of the kinds that break out of the switch; those that return above have no
  // health row or have added their own.
  add(BuildingStatKind::Health, health);
}

void BuildingLevelWindow::ShowTitleAndStats(bool groupForm) {
  FrameModel();
  // In a group the title goes to the member an upgrade would reach first, which need not be the
  // lowest one whose values are drawn.
  Building* titled = groupForm ? FindFirstUpgradableMember() : shown.Get();
  // A group with no upgradable member is titled by the member it shows.
  if (titled == nullptr) titled = shown.Get();
  if (titleLabel && titled != nullptr) {
    const auto& type = titled->GetTypeRow();
    std::string title = type ? type->GetName() : std::string();
    title += kTitleSeparator;
    if (infoMode) {
      title += SafeFormat::Format(Text(kLevelTextId), titled->GetLevel());
    } else {
      title += Text(kNextLevelTextId);
      title += kTitleSeparator;
      // The upgrade page names the level being bought: a building at level 4 is titled with 5.
      title += std::to_string(titled->GetLevel() + 1);
    }
    titleLabel->SetText(title);
  }
  // All rows are hidden first, because the previous building may have used more of them than this
  // one does.
  for (const auto& row : statRows) Shown(row, false);
  for (int32_t i = 0; i < statCount; ++i) {
    Element2D* row = statRows[static_cast<size_t>(i)].Get();
    if (row == nullptr) continue;
    if (groupForm) {
      DrawGroupStatRow(i, row);
    } else {
      DrawStatRow(i, row);
    }
  }
}

void BuildingLevelWindow::ShowDisplayState(CombatEntity& entity, int32_t type, int32_t level) {
  // Some types need an extra step to look right as a still model: types 4 and 14 are put into
  // states of their own, types 11, 12 and 61 get a stage fraction of one, and the wide-camera type
  // gets its attached part. Other types are shown as spawned.
  switch (type) {
    case 4:
      entity.ChangeState(kStateShownType4);
      break;
    case 14:
      entity.ChangeState(kStateShownType14);
      break;
    case 11:
    case 12:
    case 61:
      entity.SetStageFraction(Fixed::FromRaw(Fixed::kOneRaw));
      break;
    case kWideCameraType:
      // The weapon on top, still while the model turns.
      if (auto* armed = dynamic_cast<ArmedStructure*>(&entity)) {
        if (engine::GameObject* part = armed->GetOrCreateAttachedPart(level)) {
          part->AddComponent<ModelPresenter>()->StopTurning();
        }
      }
      break;
    default:
      break;
  }
}

void BuildingLevelWindow::FrameModel() {
  Element3D* view = modelView.Get();
  if (view == nullptr || !shown) return;
  const int32_t type = shown->GetTypeId();
  // The info page shows the building as it stands, the upgrade page as it will be: a level 3
  // building appears as level 4 there, and an unbuilt one as level 1.
  const int32_t level = shown->GetLevel() + (infoMode ? 0 : 1);
  engine::GameObject* model = BaseView::SpawnBuildingModel(type, level);
  // Without a model the view keeps the previous one, and the camera stays as it was.
  if (model == nullptr) return;
  view->SetModel(model);
  model->AddComponent<ModelPresenter>();
  if (auto* entity = model->GetComponent<CombatEntity>()) {
    // Level 0 can occur here only for an unbuilt building in info mode; its entity is given level
    // 1.
    entity->SetLevel(level == 0 ? 1 : level);
    ShowDisplayState(*entity, type, level);
  }
  engine::Camera* camera = view->previewCamera.Get();
  if (camera != nullptr) {
    const int32_t width = shown->GetFootprintSize().x;
    // The starting values serve widths of 5 and more; the cases below replace them for smaller
    // footprints. A width of 3 gives size 6 and x 5.22, and its height is set to 8.3 only for the
    // tall type from kTallCameraLevel on.
    CameraFrame frame{14.21f, 11.22f, true, 5.69f};
    if (width <= 2) {
      frame = type == kWideCameraType ? CameraFrame{5.0f, 4.22f, true, 8.6f} : CameraFrame{5.0f, 4.5f, false, 0.0f};
    } else if (width == 3) {
      frame = {6.0f, 5.22f, type == kTallCameraType && level >= kTallCameraLevel, 8.3f};
    } else if (width == 4) {
      frame = {9.33f, 7.6f, true, 7.06f};
    }
    engine::Transform* t = camera->transform();
    // The position is read first so that z, and y where the frame does not set it, are written
    // back unchanged.
    const engine::Vector3 at = t->localPosition();
    camera->SetOrthographicSize(frame.size);
    t->SetLocalPosition({frame.x, frame.setsY ? frame.y : at.y, at.z});
  }
  // Comes last because it works from the view size just set and from the model now in the view.
  view->FitCameraToScreen();
}

// Draws one entry of the arrays into one row, both when the window is filled and again from
// Update. The index must be below statCount, since the arrays are read unchecked.
void BuildingLevelWindow::DrawStatRow(int32_t i, Element2D* row) {
  if (row == nullptr || !shown) return;
  row->SetVisible(true);
  const auto index = static_cast<size_t>(i);
  const BuildingStatKind code = statKinds[index];
  const Building& b = *shown;
  std::string caption = Text(StatCaptionIds[static_cast<size_t>(std::clamp(Code(code), 0, 24))]);
  // Type 69's caption tells how far its shot reaches: its range and the
  // shot's area radius together.
  if (b.GetTypeId() == kWideCameraType) {
    if (const auto* combat = dynamic_cast<const CombatLevelRow*>(b.GetCurrentLevelRow().get())) {
      // The two figures are added into one: a range of 7 and a radius of 1.5 are told as 8.5.
      caption += std::string(kReachPrefix) + DecimalText::FormatDecimal(combat->floats8to11[0] + combat->floats8to11[2]) +
                 std::string(kReachSuffix);
    }
  }
  auto* captionLabel = Child<Label2D>(row, kCaptionChild);
  if (captionLabel != nullptr) {
    // Some captions may already end in the suffix, and those must not get it twice.
    if (!caption.ends_with(kCaptionSuffix)) caption += kCaptionSuffix;
    captionLabel->SetText(caption);
  }
  std::string valueText = std::to_string(currentValues[index]);
  std::string increaseText;
  auto* infoBar = Child<ProgressBar2D>(row, kInfoBarChild);
  auto* currentBar = Child<ProgressBar2D>(row, kCurrentBarChild);
  auto* nextBar = Child<ProgressBar2D>(row, kNextBarChild);
  float infoFraction = 1.0f;
  if (infoMode) {
    // The usual bar is the current value against the allowed maximum. The kinds below that read
    // live amounts overwrite this fraction, and some of them the text as well.
    infoFraction = Fraction(currentValues[index], allowedMaxValues[index]);
    if (code == BuildingStatKind::ProducerFill && b.GetKind() == BuildingKind::Resource) {
      // Notes this row for Update, which then redraws it at intervals. Each redraw passes through
      // here again and notes the same row, so the refresh goes on until Open clears the flag.
      periodicRowActive = true;
      periodicRowIndex = i;
      periodicRowElement = row;
      const auto* producer = dynamic_cast<const ResourceBuilding*>(&b);
      const int32_t stored = producer ? producer->storedAmount : 0;
      const auto* rowData = dynamic_cast<const ResourceBuilding::ProducerRow*>(b.GetCurrentLevelRow().get());
      const int32_t capacity = rowData ? rowData->values[2] : 0;
      infoFraction = Fraction(stored, capacity);
      valueText = std::to_string(stored) + std::string(kFractionSeparator) + std::to_string(capacity);
    } else if (code == BuildingStatKind::ArmySpace) {
      // The text comes from the units model instead of this building's level row, while the bar
      // still follows the row's value.
      valueText = std::to_string(UnitStatsModel::Instance().GetArmyCapacity());
    } else if (code == BuildingStatKind::ArmyFill) {
      const UnitStatsModel& units = UnitStatsModel::Instance();
      valueText = std::to_string(units.GetArmySize()) + std::string(kFractionSeparator) +
                  std::to_string(units.GetArmyCapacity());
      infoFraction = Fraction(units.GetArmySize(), units.GetArmyCapacity());
    } else if (code >= BuildingStatKind::StorageFill1 && code <= BuildingStatKind::StorageFill3 &&
               b.GetKind() == BuildingKind::Storage) {
      // Turns the statistic back into its resource number: StorageFill2 gives 2. This is the
      // reverse of what Offset did when the row was added.
      const int32_t resource = Code(code) - Code(BuildingStatKind::StorageFill1) + 1;
      MainSceneController* scene = SceneRefs::sceneController.Get();
      // Without a main scene the stored amount cannot be asked for, so the row shows 0.
      const int32_t held = scene ? scene->GetStoredAmountInOrder(b.GetDataId(), resource) : 0;
      const auto* rowData = dynamic_cast<const CapacityLevelRow*>(b.GetCurrentLevelRow().get());
      const int32_t capacity = rowData ? rowData->amount : 0;
      infoFraction = Fraction(held, capacity);
      valueText = std::to_string(held) + std::string(kFractionSeparator) + std::to_string(capacity);
    }
  } else if (nextValues[index] - currentValues[index] > 0) {
    // Only a real gain is written: 300 growing to 360 gives 60 after the prefix, while an
    // unchanged value leaves the text empty.
    increaseText = std::string(kIncreasePrefix) + std::to_string(nextValues[index] - currentValues[index]);
  }
  auto* bonusLabel = Child<Label2D>(row, kBonusChild);
  const int32_t group = BonusGroupOf(code, b.GetKind());
  // Group 0 means the statistic has no bonus, so the inventory is not asked. A percentage of 0 or
  // less hides the label.
  const int32_t percentage = group > 0 ? InventoryCounts::Instance().GetOwnValue(group) : 0;
  if (bonusLabel != nullptr) {
    if (percentage > 0) {
      bonusLabel->SetText(std::string(kIncreasePrefix) + std::to_string(BonusOf(percentage, currentValues[index])));
      bonusLabel->SetVisible(true);
    } else {
      bonusLabel->SetVisible(false);
    }
  }
  if (infoMode && code >= BuildingStatKind::Production1 && code <= BuildingStatKind::Production3 &&
      b.HasRunningTimer()) {
    // Production lines are marked in info mode while the building has a timer running.
    valueText += kRunningTimerSuffix;
  }
  if (auto* value = Child<Label2D>(row, kValueChild)) value->SetText(valueText);
  if (auto* increase = Child<Label2D>(row, kIncreaseChild)) {
    // At the top level there is no gain to show, not a negative one.
    increase->SetVisible(!infoMode && b.GetNextLevelRow() != nullptr);
    if (!infoMode) {
      increase->SetText(increaseText);
      // In upgrade mode the gain is what follows the value, so a bonus made visible above is
      // hidden again.
      Shown(bonusLabel, false);
    }
  }
  // Both bars are measured against the same allowed maximum, so their lengths can be compared: 300
  // now and 360 next with a maximum of 600 give 0.5 and 0.6.
  const float currentFraction = Fraction(currentValues[index], allowedMaxValues[index]);
  const float nextFraction = Fraction(nextValues[index], allowedMaxValues[index]);
  const int32_t type = b.GetTypeId();
  // Needs both a listed type and a row after the first; the first row of these types still waits
  // for its layout.
  const bool setNow = i >= 1 && std::find(kBarsSetAtOnceTypes.begin(), kBarsSetAtOnceTypes.end(), type) !=
                                     kBarsSetAtOnceTypes.end();
  const auto apply = [setNow](ProgressBar2D* bar, float f) {
    if (bar == nullptr) return;
    if (setNow) {
      bar->SetValue(f);
    } else {
      bar->value = f;  // applied when the bar lays itself out
    }
  };
  apply(infoBar, setNow ? currentFraction : infoFraction);
  apply(currentBar, currentFraction);
  apply(nextBar, nextFraction);
  Shown(infoBar, infoMode);
  Shown(currentBar, !infoMode);
  Shown(nextBar, !infoMode);
}

// The group form writes numbers only: the bars are not touched, and no live amounts are read. The
// values are those of the member that FillStats used, not a sum over the group.
void BuildingLevelWindow::DrawGroupStatRow(int32_t i, Element2D* row) {
  if (row == nullptr) return;
  row->SetVisible(true);
  const auto index = static_cast<size_t>(i);
  const BuildingStatKind code = statKinds[index];
  if (auto* caption = Child<Label2D>(row, kCaptionChild)) {
    caption->SetText(Text(StatCaptionIds[static_cast<size_t>(std::clamp(Code(code), 0, 24))]) +
                     std::string(kCaptionSuffix));
  }
  std::string increaseText;
  if (!infoMode && nextValues[index] - currentValues[index] > 0) {
    increaseText = std::string(kIncreasePrefix) + std::to_string(nextValues[index] - currentValues[index]);
  }
  if (auto* value = Child<Label2D>(row, kValueChild)) value->SetText(std::to_string(currentValues[index]));
  if (auto* increase = Child<Label2D>(row, kIncreaseChild)) {
    increase->SetVisible(!infoMode && shown && shown->GetNextLevelRow() != nullptr);
    if (!infoMode) increase->SetText(increaseText);
  }
  // Health is the one group statistic that can carry a bonus, so the rest of the method is for
  // that row alone.
  if (code != BuildingStatKind::Health) return;
  auto* bonusLabel = Child<Label2D>(row, kBonusChild);
  if (bonusLabel == nullptr) return;
  const int32_t percentage = InventoryCounts::Instance().GetOwnValue(kHealthBonusGroup);
  if (percentage > 0) {
    bonusLabel->SetText(std::string(kIncreasePrefix) + std::to_string(BonusOf(percentage, currentValues[index])));
    // The text is prepared in both modes but seen in info mode only, as in the single form.
    bonusLabel->SetVisible(infoMode);
  } else {
    bonusLabel->SetVisible(false);
  }
}

int32_t BuildingLevelWindow::BonusOf(int32_t percentage, int32_t value) {
  // Rounds up, so a small bonus does not vanish: 5 percent of 250 is 12.5 and shows as 13, and 1
  // percent of 10 shows as 1.
  return static_cast<int32_t>(std::ceil(static_cast<float>(percentage) / 100.0f * static_cast<float>(value)));
}

// ---- cost panel and prices ----

void BuildingLevelWindow::HideUpgradeParts() {
  Shown(costPanel, false);
  Shown(upgradeButton, false);
  Shown(instantButton, false);
  Shown(instantPartB, false);
}

void BuildingLevelWindow::ShowCostPanel(bool groupForm) {
  if (!shown) return;
  const auto nextRow = shown->GetNextLevelRow();
  // With no next level there is nothing to buy, and the cost area stays as it was.
  if (!nextRow) return;
  Shown(costRoot, true);
  Shown(cost3Icon, false);
  // The main building lists what its next level unlocks, and other types show the standard area in
  // that place. The choice is made on each call because the window is reused for both.
  if (shown->GetTypeId() == kMainBuildingType) {
    Shown(unlockArea, true);
    Shown(standardArea, false);
    FillUnlockList();
  } else {
    Shown(unlockArea, false);
    Shown(standardArea, true);
    Shown(unlockCompanion, false);
  }
  const ResourceBundle& wallet = MainSceneController::GetWallet();
  if (groupForm) {
    if (SelectFirstUpgradableMember()) {
      Shown(requirementLabel, false);
      // Also counts the members that can be upgraded, so it has to run before groupCount is
      // written to the label.
      SumGroupCost(groupDisplayCost);
      if (groupCountLabel) {
        groupCountLabel->SetVisible(true);
        groupCountLabel->SetText(std::string(kGroupCountPrefix) + std::to_string(groupCount));
      }
      Shown(costPanel, true);
      Shown(upgradeButton, true);
      Shown(instantButton, true);
      Shown(instantPartB, true);
      SetCost(cost1Label, groupDisplayCost.GetResource1(), wallet.GetResource1());
      SetCost(cost2Label, groupDisplayCost.GetResource2(), wallet.GetResource2());
      SetText(buildTimeLabel, DurationFormatter::Format(nextRow->durationSeconds));
      ShowInstantPrice(GetGroupInstantPrice());
    } else {
      HideUpgradeParts();
      if (requirementLabel) {
        requirementLabel->SetVisible(true);
        requirementLabel->SetText(SafeFormat::Format(Text(kMainLevelNeededId), shown->GetNextLevelRequiredMainLevel()));
      }
    }
    return;
  }
  if (!shown->CanUpgrade()) {
    HideUpgradeParts();
    if (!requirementLabel) return;
    requirementLabel->SetVisible(true);
    // The main building is held back by a different condition than the rest: its own next row
    // supplies the number, and another text explains it. If the row is of another class, the label
    // keeps its text.
    if (shown->GetTypeId() == kMainBuildingType) {
      if (const auto* main = dynamic_cast<const MainBuildingLevelRow*>(nextRow.get())) {
        requirementLabel->SetText(SafeFormat::Format(Text(kPlayerLevelNeededId), main->requiredMainLevel));
      }
    } else {
      requirementLabel->SetText(SafeFormat::Format(Text(kMainLevelNeededId), shown->GetNextLevelRequiredMainLevel()));
    }
    return;
  }
  Shown(requirementLabel, false);
  Shown(groupCountLabel, false);
  Shown(costPanel, true);
  Shown(upgradeButton, true);
  Shown(instantButton, true);
  Shown(instantPartB, true);
  const ResourceBundle& cost = nextRow->cost;
  SetCost(cost1Label, cost.GetResource1(), wallet.GetResource1());
  // The third cost replaces the second only when the second is 0. Costs of 100, 0, 50 show the
  // first and third; costs of 100, 0, 0 show the first and a second of 0.
  if (cost.GetResource2() == 0 && cost.GetResource3() > 0) {
    Shown(cost2Icon, false);
    Shown(cost2Label, false);
    Shown(cost3Icon, true);
    Shown(cost3Label, true);
    SetCost(cost3Label, cost.GetResource3(), wallet.GetResource3());
  } else {
    Shown(cost2Icon, true);
    Shown(cost2Label, true);
    Shown(cost3Icon, false);
    Shown(cost3Label, false);
    SetCost(cost2Label, cost.GetResource2(), wallet.GetResource2());
  }
  SetText(buildTimeLabel, DurationFormatter::Format(nextRow->durationSeconds));
  ShowInstantPrice(GetInstantPrice());
}

void BuildingLevelWindow::ShowInstantPrice(int32_t price) {
  const int32_t step = TutorialManager::Instance().GetStep();
  // Both ends of the step range count. Within it a fixed text stands in for the price, and the
  // discount marks stay off even if a discount is active.
  const bool tutorialPrice = step >= kTutorialPriceFirstStep && step <= kTutorialPriceLastStep;
  const int32_t percent = BuffModel::Instance().GetDiscountPercent();
  const bool discounted = !tutorialPrice && percent > 0;
  if (instantPriceLabel) {
    // White normally, red when the price is struck out; only the green and blue parts change.
    instantPriceLabel->SetTextColor(1.0f, discounted ? 0.0f : 1.0f, discounted ? 0.0f : 1.0f, 1.0f);
    instantPriceLabel->SetText(tutorialPrice ? Text(kTutorialPriceTextId) : DeviceUtil::FormatCount(price));
  }
  Shown(discountMark, discounted);
  Shown(discountedPriceLabel, discounted);
  Shown(discountBadge, discounted);
  // The discounted labels were hidden above, so their texts need no update without a discount.
  if (!discounted) return;
  SetText(discountedPriceLabel, DeviceUtil::FormatCount(BuffModel::Instance().ApplyDiscount(price)));
  SetText(discountBadge, SafeFormat::Format(Text(kDiscountBadgeTextId), percent));
}

int32_t BuildingLevelWindow::GetInstantPrice() const {
  if (!shown) return 0;
  int32_t price = BootstrapService::Instance().GetTimeSkipCost(shown->GetNextLevelDuration());
  const ResourceBundle cost = shown->GetUpgradeCost();
  // A premium cost replaces the resource part; the two are not added. If the time costs 30, a
  // premium cost of 100 makes 130, while resource shortfalls of 5, 0 and 2 make 37.
  if (cost.GetPremium() > 0) {
    price += cost.GetPremium();
  } else {
    price += MainSceneController::GetResource1ShortfallCost(cost.GetResource1()) +
             MainSceneController::GetResource2ShortfallCost(cost.GetResource2()) +
             MainSceneController::GetResource3ShortfallCost(cost.GetResource3());
  }
  return price;
}

int32_t BuildingLevelWindow::GetResourcePremiumPrice(int32_t resource1, int32_t resource2) {
  return MainSceneController::GetResource1ShortfallCost(resource1) +
         MainSceneController::GetResource2ShortfallCost(resource2);
}

int32_t BuildingLevelWindow::GetGroupInstantPrice() const {
  int32_t resource1 = 0;
  int32_t resource2 = 0;
  for (Building* b : GroupBuildings()) {
    // Only members that can be upgraded count, the same choice as in SumGroupCost. The resources
    // are added up first and priced once: three members at 100 each are priced as a need of 300,
    // not as three needs of 100.
    if (!b->CanUpgrade()) continue;
    const ResourceBundle cost = b->GetUpgradeCost();
    resource1 += cost.GetResource1();
    resource2 += cost.GetResource2();
  }
  return GetResourcePremiumPrice(resource1, resource2);
}

int32_t BuildingLevelWindow::DiscountedPrice(bool groupForm) const {
  // The upgrade steps take their price from here both when asking and when spending, so the rule
  // for the discount stays the same in both places.
  return BuffModel::Instance().ApplyDiscount(groupForm ? GetGroupInstantPrice() : GetInstantPrice());
}

void BuildingLevelWindow::SumGroupCost(ResourceBundle& bundle) {
  // Emptied first because the bundle is a field used again and again. Besides the sum, groupCount
  // is set anew, and the premium part is passed as 0, so only the three resources add up.
  bundle.SetAll(0, 0, 0, 0);
  groupCount = 0;
  for (Building* b : GroupBuildings()) {
    if (!b->CanUpgrade()) continue;
    ++groupCount;
    const ResourceBundle cost = b->GetUpgradeCost();
    bundle.AddBundle(ResourceBundle(cost.GetResource1(), cost.GetResource2(), cost.GetResource3(), 0));
  }
}

void BuildingLevelWindow::FillUnlockList() {
  ListView2D* list = unlockList.Get();
  if (list == nullptr) return;
  list->Clear();
  const int32_t level = PlayerProfile::Instance().GetValue(kMainBuildingType);
  struct Kept {
    std::shared_ptr<const BuildingTypeRow> type;
    int32_t increase;
  };
  std::vector<Kept> kept;
  for (int32_t id = kUnlockFirstType; id <= kUnlockLastType; ++id) {
    const auto type = GameDataRegistry::Instance().GetBuildingTypeRow(id);
    if (!type) continue;
    const auto& counts = type->allowedCounts;
    // A level of 0 reads no count of "now"; the count list starts at level 1.
    if (level < 1 || level >= static_cast<int32_t>(counts.size())) continue;
    // The entry for a level lies one place lower, so the current level as an index reads the next
    // level. At level 3 with counts 1, 1, 2, 3, now is 2 and next is 3, which lists the type with
    // 1.
    const int32_t next = counts[static_cast<size_t>(level)];
    const int32_t now = counts[static_cast<size_t>(level - 1)];
    if (now >= next) continue;
    // The sign carries the mark for a type not available before: going from 0 to 2 is kept as -2,
    // going from 2 to 3 as 1.
    kept.push_back({type, now == 0 ? -next : next - now});
  }
  if (kept.empty()) return;
  const std::vector<Element2D*> cells = list->AddItems(static_cast<int32_t>(kept.size()));
  for (size_t i = 0; i < cells.size() && i < kept.size(); ++i) {
    auto* cell = dynamic_cast<ListItem2D*>(cells[i]);
    if (cell == nullptr || cell->parts.size() < 3) continue;
    const int32_t increase = kept[i].increase;
    // The type's icon goes by its model name, as the other building lists name it.
    if (cell->parts[0]) {
      if (auto* icon = cell->parts[0]->GetComponent<Label2D>()) {
        icon->SetTexture(ResourceLoader::Instance().LoadCategory2Icon(kept[i].type->modelName));
      }
    }
    // A negative number switches the mark on, and the label below shows the amount without its
    // sign.
    if (cell->parts[2]) cell->parts[2]->SetActive(increase < 0);
    if (cell->parts[1]) {
      if (auto* label = cell->parts[1]->GetComponent<Label2D>()) label->SetText(std::to_string(std::abs(increase)));
    }
  }
}

void BuildingLevelWindow::ShowTutorialPointer() {
  // Hidden first, so each early return below leaves no pointer from an earlier building.
  Shown(tutorialPointer, false);
  const TutorialManager& tutorial = TutorialManager::Instance();
  const TutorialStepRow* row = tutorial.GetCurrentStepRow();
  // The pointer needs an active first gate and a step whose column3 names exactly this building's
  // type. The sound plays each time this succeeds, so also when the mode is switched.
  if (!tutorialPointer || !shown || !tutorial.IsFirstGateActive() || row == nullptr ||
      row->column3 != shown->GetTypeId()) {
    return;
  }
  if (SoundPlayer* sound = SceneRefs::soundPlayer.Get()) sound->PlayDefaultClip();
  tutorialPointer->SetVisible(true);
}

// ---- mode and upgrades ----

void BuildingLevelWindow::OnToggleModeClick(const UiEvent&) {
  // Flipping the flag is not enough: the whole window is shown again, since statistics, model
  // level, title and panels all depend on the mode.
  infoMode = !infoMode;
  if (!HasGroup()) {
    ShowBuilding(shown.Get(), infoMode);
  } else if (!GroupBuildings().empty()) {
    // Copied because ShowGroup assigns its argument to group; the argument should not be a
    // reference to that same vector.
    const auto members = group;
    ShowGroup(members, infoMode);
  }
}

void BuildingLevelWindow::OnUpgradeClick(const UiEvent&) {
  MainSceneController* scene = SceneRefs::sceneController.Get();
  if (scene == nullptr) return;
  if (HasGroup()) {
    if (GroupBuildings().empty()) return;
    // With a free worker the step runs at once; if not, the callback is what can start it later.
    // UpgradeGroup therefore chooses its member and sums its cost itself rather than relying on
    // this click.
    if (scene->EnsureFreeWorker(this, [this] { UpgradeGroup(); })) UpgradeGroup();
    return;
  }
  if (scene->EnsureFreeWorker(this, [this] { UpgradeBuilding(); })) UpgradeBuilding();
}

void BuildingLevelWindow::OnInstantUpgradeClick(const UiEvent&) {
  MainSceneController* scene = SceneRefs::sceneController.Get();
  if (scene == nullptr) return;
  if (HasGroup()) {
    if (GroupBuildings().empty()) return;
    // The same worker check as for a normal upgrade, but it leads to a confirmation first and not
    // straight to the spending.
    if (scene->EnsureFreeWorker(this, [this] { ConfirmGroupInstantUpgrade(); })) ConfirmGroupInstantUpgrade();
    return;
  }
  if (scene->EnsureFreeWorker(this, [this] { ConfirmInstantUpgrade(); })) ConfirmInstantUpgrade();
}

namespace {

void Notice(int32_t textId) {
  PopupManager::Instance().ShowMessageBoxOfType(MessageBoxStyle::Notice, std::string(), Text(textId));
}

bool LaneBusy(const Building& building) {
  const int32_t lane = UpgradeLaneBuilding::LaneOfType(building.GetTypeId());
  // A type without a lane cannot be blocked by one, and the index is asked only for a real lane.
  return lane != UpgradeLaneBuilding::kNoLane && UnitLevelIndex::Instance().IsLaneBusy(lane);
}

bool AboveStorage(const ResourceBundle& cost, bool withResource3) {
  // Compares the cost with what the storages can hold, not with what is in them. A cost equal to
  // the capacity passes, one above it does not. The third resource counts only when the caller
  // asks for it.
  return cost.GetResource1() > PlayerData::GetCapacity1() || cost.GetResource2() > PlayerData::GetCapacity2() ||
         (withResource3 && cost.GetResource3() > PlayerData::GetCapacity3());
}

// Spending on an upgrade, reported per resource with the building's type.
void ReportResourceSpend(const ResourceBundle& cost, int32_t typeId) {
  const std::string type = std::to_string(typeId);
  const std::pair<int32_t, std::string_view> spent[] = {{cost.GetResource1(), "resource1_"},
                                                        {cost.GetResource2(), "resource2_"}};
  for (const auto& [amount, prefix] : spent) {
    // A resource that was not part of the cost sends no events. For type 25 the details read
    // resource1_25 and resource2_25.
    if (amount <= 0) continue;
    const std::string detail = std::string(prefix) + type;
    AnalyticsBridge::TrackValueEvent("resource_spent", "building_upgrade", "resource", amount, detail);
    AnalyticsBridge::TrackValueEvent("building_upgrade", "resource", "upgrade", amount, detail);
  }
}

void ReportPremiumSpend(int32_t price, int32_t typeId) {
  const std::string detail = "building_" + std::to_string(typeId) + "_instant";
  AnalyticsBridge::TrackValueEvent("premium_spent", "building_instant", "premium", price, detail);
  AnalyticsBridge::TrackValueEvent("building_instant", "premium", "upgrade", price, detail);
  AnalyticsBridge::TrackEvent("premium_spent", "building_instant", "premium", price, detail);
}

void CollectFirst(Building& building) {
  auto* producer = dynamic_cast<ResourceBuilding*>(&building);
  // Collects only when the building is a producer by class and by kind and its storage check
  // agrees; other buildings pass through untouched.
  if (producer != nullptr && building.GetKind() == BuildingKind::Resource && producer->CheckStorage()) {
    producer->Collect();
  }
}

}  // namespace

void BuildingLevelWindow::UpgradeBuilding() {
  // Repeated for each attempt, because a retry can come after the building has gone or another
  // work has taken the slot.
  if (!shown || !PlayerProfile::Instance().HasFreeWorkSlot()) return;
  Building& b = *shown;
  // Units still in the queue block the upgrade of a production building; the player is told and
  // nothing is paid.
  if (b.GetKind() == BuildingKind::Production && b.GetQueuedUnitCount() > 0) {
    Notice(kQueueBusyTextId);
    return;
  }
  if (LaneBusy(b)) {
    Notice(kLaneBusyTextId);
    return;
  }
  MainSceneController* scene = SceneRefs::sceneController.Get();
  // Copied before anything changes, so the payment, the wallet change and the report at the end
  // all use the amounts of the level being bought, even after the work has begun.
  const ResourceBundle cost = b.GetUpgradeCost();
  // Nothing has been changed up to here. A retry runs all the checks above again and reads the
  // cost anew.
  if (scene == nullptr || !scene->RequestPayment(&cost, this, [this] { UpgradeBuilding(); })) return;
  Close();
  // The stored amount is collected before the cost is taken and the work starts, while the
  // building is still in its normal state.
  CollectFirst(b);
  MainSceneController::ApplyWalletChange(cost);
  ServerApi::StartBuildingWork(b);
  BaseView::Instance().StartWorkAndRefresh(b);
  // A tutorial step waiting for an upgrade of this type completes on it.
  TutorialManager::Instance().lastBuildingType = b.GetTypeId();
  ReportResourceSpend(cost, b.GetTypeId());
}

void BuildingLevelWindow::UpgradeGroup() {
  if (!SelectFirstUpgradableMember()) return;
  // Summed again on each attempt, as members may have changed since the panel was drawn. The field
  // is used because its address goes to the payment request.
  SumGroupCost(groupCost);
  MainSceneController* scene = SceneRefs::sceneController.Get();
  if (scene == nullptr || !scene->RequestPayment(&groupCost, this, [this] { UpgradeGroup(); })) return;
  Close();
  // One copy serves both the upgrade and the report, so the reported amounts are those handed over
  // whatever becomes of the field meanwhile.
  const ResourceBundle cost = groupCost;
  BaseView::Instance().UpgradeSelection(0, cost, false);
  if (shown) ReportResourceSpend(cost, shown->GetTypeId());
}

void BuildingLevelWindow::ConfirmInstantUpgrade() {
  if (!shown || !PlayerProfile::Instance().HasFreeWorkSlot()) return;
  if (LaneBusy(*shown)) {
    Notice(kLaneBusyTextId);
    return;
  }
  if (!shown->GetNextLevelRow()) return;
  const ResourceBundle cost = shown->GetUpgradeCost();
  const int32_t price = DiscountedPrice(false);
  // Checked before the premium amount, so a building whose cost exceeds the storages is refused
  // however much premium the player holds.
  if (AboveStorage(cost, true)) {
    Notice(kStorageFullTextId);
    return;
  }
  MainSceneController* scene = SceneRefs::sceneController.Get();
  if (scene == nullptr || !scene->CheckPremiumAmount(price, this)) return;
  // Nothing is spent yet. The box shows the price worked out now, and InstantUpgradeBuilding works
  // it out again once the player agrees.
  PopupManager::Instance().ShowMessageBoxWithOption(price, Text(kInstantConfirmTitleId), Text(kInstantConfirmTextId),
                                                    [this](const UiEvent&) { InstantUpgradeBuilding(); }, {});
}

void BuildingLevelWindow::InstantUpgradeBuilding() {
  if (!shown) return;
  const int32_t price = DiscountedPrice(false);
  // The wallet may have changed while the confirmation stood: spending
  // clamps at 0, so a short wallet would get the work for less.
  MainSceneController* scene = SceneRefs::sceneController.Get();
  if (scene == nullptr || !scene->CheckPremiumAmount(price, this)) return;
  Building& b = *shown;
  // Comes after the last check, so a refused purchase leaves the producer's store untouched.
  CollectFirst(b);
  Close();
  ResourceOps::SpendPremium(price);
  ServerApi::UpgradeBuildingInstantly(b, price);
  ReportPremiumSpend(price, b.GetTypeId());
  // Read before the work is finished, because the lane and tutorial steps below need the type and
  // should not have to go through the building again.
  const int32_t typeId = b.GetTypeId();
  BaseView::Instance().FinishBuildingWork(b);
  // The finished research building leaves its lane without a start time.
  const int32_t lane = UpgradeLaneBuilding::LaneOfType(typeId);
  // Lanes count from 1 and the array from 0, so lane 1 clears entry 0.
  if (lane != UpgradeLaneBuilding::kNoLane) UnitLevelIndex::Instance().LaneStartTime.at(static_cast<size_t>(lane - 1)) = 0;
  TutorialManager::Instance().lastBuildingType = typeId;
}

void BuildingLevelWindow::ConfirmGroupInstantUpgrade() {
  if (!SelectFirstUpgradableMember()) return;
  const int32_t price = DiscountedPrice(true);
  SumGroupCost(groupCost);
  // The third resource is left out, in line with the group's price, which is made from the first
  // two alone.
  if (AboveStorage(groupCost, false)) {
    Notice(kStorageFullTextId);
    return;
  }
  MainSceneController* scene = SceneRefs::sceneController.Get();
  if (scene == nullptr || !scene->CheckPremiumAmount(price, this)) return;
  PopupManager::Instance().ShowMessageBoxWithOption(price, Text(kInstantConfirmTitleId), Text(kInstantConfirmTextId),
                                                    [this](const UiEvent&) { InstantUpgradeGroup(); }, {});
}

void BuildingLevelWindow::InstantUpgradeGroup() {
  // Worked out again as in the single form: members and wallet may have changed while the
  // confirmation stood.
  const int32_t price = DiscountedPrice(true);
  MainSceneController* scene = SceneRefs::sceneController.Get();
  if (scene == nullptr || !scene->CheckPremiumAmount(price, this)) return;
  Close();
  ResourceOps::SpendPremium(price);
  // The premium price pays for everything, so the selection is upgraded with an empty cost;
  // otherwise the sum left by the confirmation would be passed along with the price.
  groupCost.SetAll(0, 0, 0, 0);
  BaseView::Instance().UpgradeSelection(price, groupCost, true);
}

namespace {

// The logic reaches this window only through the steps it gives as the
// program loads; each finds the window as the window manager holds it.
[[maybe_unused]] const bool stepsGiven = [] {
  BuildingLevelWindow::GiveBaseSteps();
  // The value itself is not read; giving the constant its first value is what runs the function.
  return true;
}();

}  // namespace

}  // namespace game
