#pragma once
// The panel of one selected building of the home base: its model, name and
// description, and what its next level costs in resource 1 (or what blocks
// it), with a button that starts the upgrade after the main scene's worker
// and payment checks. Created once and reused for every selected building.

#include <cstdint>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/base/Building.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class Element3D;
class Label2D;
class UiEvent;

class BuildingDetailWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/BuildingDetail";
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  static constexpr int32_t kRequirementTextId = 16;
  // The achievement event of a clan building's upgrade.
  static constexpr int32_t kClanUpgradeEvent = 8;
  static constexpr std::string_view kCostLabelChild = "CostText";

  void Awake() override;
  void Show() override;
  using Screen2DHandler::Close;
  using Screen2DHandler::Open;
  void Close() override;

  // Shows the building: model, texts and upgrade state.
  void SetBuilding(Building* building);

  void OnClose(const UiEvent&);
  void OnUpgrade(const UiEvent&);
  // The upgrade after the worker check; also the retry of both checks.
  void DoUpgrade();

  engine::Ref<Button2D> closeButton;
  engine::Ref<Element3D> modelView;
  engine::Ref<Label2D> buildingNameLabel;
  engine::Ref<Label2D> descriptionLabel;
  engine::Ref<Element2D> upgradeSection;
  engine::Ref<Button2D> upgradeButton;
  engine::Ref<Element2D> costElement;
  engine::Ref<Label2D> requirementLabel;
  engine::Ref<Element2D> auxPanel;
  engine::Ref<Building> building;

 private:
  void FillTexts();
  void FillModel();
  void FillUpgradeState();
};

}  // namespace game
