/*
 * Builds, fills and drives the window that presents one building and starts its upgrade. While the
 * program loads, a step is handed to the map selection code; when called, it fetches the window,
 * opens it and passes the building in, which fills the model, the texts and the upgrade section
 * from the building's rows. The building stays in a reference that the upgrade click reads later.
 * That click passes a worker check and then a payment check, both of which hold DoUpgrade as their
 * retry; after them the window closes and the base view starts the work.
 */
#include "game/screens/upgrade/BuildingDetailWindow.h"

#include <memory>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/media/Camera.h"
#include "engine/object/Transform.h"
#include "game/base/BaseView.h"
#include "game/base/PlayerProfile.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/control/MapSelectionController.h"
#include "game/core/DeviceUtil.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/data/rows/BuildingTypeRow.h"
#include "game/flow/TutorialManager.h"
#include "game/models/SceneRefs.h"
#include "game/platform/AchievementService.h"
#include "game/scene/MainSceneController.h"
#include "game/base/presentation/ModelPresenter.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Element3D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7532;

}  // namespace

engine::GameObject* BuildingDetailWindow::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("BuildingDetail", parent);
  auto* w = b.Window<BuildingDetailWindow>();
  // A touch on the window's empty places stays with it, not the HUD or base behind.
  b.Modal(w->screen.Get());
  b.Image("Frame", {0, 0}, {520, 620});
  b.Button("Close", {230, 280}, {56, 56}).Text("X").Bind(w->closeButton);
  auto view = b.Element<Element3D>("Model", {0, 120}, {360, 300}).Bind(w->modelView);
  engine::GameObject* camera = engine::GameObject::Create("PreviewCamera", view->transform());
  view->previewCamera = camera->AddComponent<engine::Camera>();
  view->previewCamera->SetOrthographic(true);
  // FillModel later rewrites x and y by footprint width but carries z over, so the depth set here
  // lasts.
  camera->transform()->SetLocalPosition({3.5f, 8.0f, -10.0f});
  b.Label("Name", {0, 280}, {400, 40}).Bind(w->buildingNameLabel);
  b.Label("Description", {0, -80}, {460, 90}).Bind(w->descriptionLabel);
  auto section = b.Element<Element2D>("Upgrade", {0, -200}, {460, 120}).Bind(w->upgradeSection);
  // Into makes the section the parent of what follows, and the cost element nests once more inside
  // it; each needs its own Out, or the later parts would hang under the wrong element.
  b.Into(section);
  b.Button("UpgradeButton", {0, -30}, {220, 60}).TextKey("building_detail_upgrade").Bind(w->upgradeButton);
  auto cost = b.Element<Element2D>("Cost", {0, 30}, {200, 36}).Bind(w->costElement);
  b.Into(cost);
  // No field is bound to this label. FillUpgradeState finds it under the cost element by this
  // name, so both must keep using kCostLabelChild.
  b.LeadingIcon(b.Label(std::string(kCostLabelChild), {0, 0}, {200, 36}), Icon::Resource1);
  b.Out();
  // Lies at the same place as the cost element; FillUpgradeState shows one and hides the other.
  b.Label("Requirement", {0, 30}, {440, 36}).Bind(w->requirementLabel);
  b.Out();
  b.Image("Aux", {0, -280}, {460, 40}).Bind(w->auxPanel);
  return b.root();
}

void BuildingDetailWindow::RegisterWindow() {
  WindowManager::Instance().AddRow<BuildingDetailWindow>(kWindowRow, std::string(kPrefabPath),
                                                         WindowLifetime::KeepForProcess);
  // The builder is registered under the same path that the window row names; the shared path is
  // what ties the two together.
  engine::Prefabs::Register(std::string(kPrefabPath), &BuildingDetailWindow::BuildPrefab);
}

void BuildingDetailWindow::Awake() { Screen2DHandler::Awake(); }

void BuildingDetailWindow::Show() {
  Screen2DHandler::Show();
  if (closeButton) {
    closeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &BuildingDetailWindow::OnClose));
  }
  if (upgradeButton) {
    upgradeButton->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &BuildingDetailWindow::OnUpgrade));
  }
}

void BuildingDetailWindow::Close() { Screen2DHandler::Close(false); }

void BuildingDetailWindow::OnClose(const UiEvent&) { Close(); }

// Null drops the old building and stops there, so the buttons' later steps find nothing to act on
// while the drawn content is left alone.
void BuildingDetailWindow::SetBuilding(Building* shown) {
  building = shown;
  if (!building) return;
  FillTexts();
  FillUpgradeState();
  if (auxPanel) auxPanel->SetVisible(false);
}

void BuildingDetailWindow::FillTexts() {
  // The model comes first, so a building without a type row still gets one even though its texts
  // are skipped.
  FillModel();
  const auto& type = building->GetTypeRow();
  if (!type) return;
  if (buildingNameLabel) buildingNameLabel->SetText(type->GetName());
  if (descriptionLabel) descriptionLabel->SetText(type->GetDescription());
}

void BuildingDetailWindow::FillModel() {
  Element3D* view = modelView.Get();
  if (view == nullptr) return;
  const int32_t level = building->GetLevel();
  engine::GameObject* model = BaseView::SpawnBuildingModel(building->GetTypeId(), level);
  // With no model to show, the view keeps its current one and the camera is not moved.
  if (model == nullptr) return;
  view->SetModel(model);
  model->AddComponent<ModelPresenter>();
  // An unbuilt building has level 0, but its entity is given level 1; the spawn call above still
  // receives the real 0.
  if (auto* entity = model->GetComponent<CombatEntity>()) entity->SetLevel(level == 0 ? 1 : level);
  if (engine::Camera* camera = view->previewCamera.Get()) {
    const int32_t width = building->GetFootprintSize().x;
    engine::Transform* t = camera->transform();
    // Read before any move, so that z, and y for widths up to 3, can be written back unchanged. A
    // width of 7 ends in the last case: size 11, x 7.7, y 7.16.
    const engine::Vector3 at = t->localPosition();
    // A width of 5 keeps what the previous building set.
    if (width <= 2) {
      camera->SetOrthographicSize(5.0f);
      t->SetLocalPosition({3.5f, at.y, at.z});
    } else if (width == 3) {
      camera->SetOrthographicSize(6.0f);
      t->SetLocalPosition({4.1f, at.y, at.z});
    } else if (width == 4) {
      camera->SetOrthographicSize(8.5f);
      t->SetLocalPosition({6.0f, 6.5f, at.z});
    } else if (width >= 6) {
      camera->SetOrthographicSize(11.0f);
      t->SetLocalPosition({7.7f, 7.16f, at.z});
    }
  }
  // Must follow the size chosen above, because fitting starts from that size and adjusts it to the
  // screen.
  view->FitCameraToScreen();
}

void BuildingDetailWindow::FillUpgradeState() {
  const auto next = building->GetNextLevelRow();
  // Without a next level the section keeps what the previous building left.
  if (!next) return;
  upgradeSection->SetVisible(true);
  if (building->CanUpgrade()) {
    if (requirementLabel) requirementLabel->SetVisible(false);
    if (upgradeButton) upgradeButton->SetVisible(true);
    if (!costElement) return;
    costElement->SetVisible(true);
    const int32_t cost = next->cost.GetResource1();
    if (cost == 0) return;
    engine::Transform* child = costElement->transform()->Find(std::string(kCostLabelChild));
    if (auto* label = child ? child->GetComponent<Label2D>() : nullptr) {
      label->SetText(DeviceUtil::FormatCount(cost));
      // Highlighted when the wallet is short: with a cost of 100, holding 99 marks the label and
      // holding 100 does not.
      label->SetHighlighted(MainSceneController::GetWallet().GetResource1() < cost);
    }
    return;
  }
  if (costElement) costElement->SetVisible(false);
  if (upgradeButton) upgradeButton->SetVisible(false);
  if (requirementLabel) {
    requirementLabel->SetVisible(true);
    requirementLabel->SetText(SafeFormat::Format(LocalizedStringTable::Instance().GetText(kRequirementTextId),
                                                 building->GetNextLevelRequiredMainLevel()));
  }
}

void BuildingDetailWindow::OnUpgrade(const UiEvent&) {
  MainSceneController* scene = SceneRefs::sceneController.Get();
  // A true answer starts the upgrade at once; otherwise the callback handed over is the way it can
  // still start.
  if (scene != nullptr && scene->EnsureFreeWorker(this, [this] { DoUpgrade(); })) DoUpgrade();
}

void BuildingDetailWindow::DoUpgrade() {
  // Checked again here because a retry may arrive well after the click, when the building is gone
  // or the slot is taken.
  if (!building || !PlayerProfile::Instance().HasFreeWorkSlot()) return;
  MainSceneController* scene = SceneRefs::sceneController.Get();
  const ResourceBundle cost = building->GetUpgradeCost();
  // A retry enters DoUpgrade from the top, so the slot and the cost are read anew instead of being
  // carried over.
  if (scene == nullptr || !scene->RequestPayment(&cost, this, [this] { DoUpgrade(); })) return;
  Close();
  Building& upgraded = *building;
  BaseView::Instance().StartUpgrade(upgraded);
  // A visited base reports no achievements.
  if (upgraded.GetKind() == BuildingKind::Clan && TutorialManager::Instance().IsFinished() &&
      !MainSceneController::visitView) {
    AchievementService::Instance().ReportEvent(kClanUpgradeEvent, 0, 1);
  }
}

namespace {

// The logic reaches this window only through the steps it gives as the
// program loads; each finds the window as the window manager holds it.
[[maybe_unused]] const bool stepsGiven = [] {
  MapSelectionController::screenSteps.openBuildingDetail = [](Building* building) {
    if (auto* window = WindowManager::Instance().GetOrCreate<BuildingDetailWindow>()) {
      // The window is opened first and filled second, so the building's state is laid over
      // whatever opening shows.
      window->Open();
      window->SetBuilding(building);
    }
  };
  return true;
}();

}  // namespace

}  // namespace game
