#pragma once
// The units stored in a kind-17 building (an entry of the current-entry
// manager): the action bar's default action on such a building opens it with
// no arguments. Its boost button follows the building's running boost every
// frame, and closing it sends the entry's net changes once.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class UiEvent;

class StationedUnitsWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/StationedUnits";
  static constexpr int32_t kBoostText = 2191;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  void Close() override;
  void Update() override;

  // The boost button: disabled with the boost text while a boost purchase
  // is pending, disabled with the time left while the building's boost
  // runs, enabled with the boost text otherwise.
  void RefreshBoostButton();

  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> boostButton;

  // The rows of the army's units (upper) and of the building's (lower).
  static constexpr size_t kRowCount = 12;
  static constexpr int32_t kLevelText = 1302;      // followed by the level
  static constexpr int32_t kBuildingFullText = 4732;
  static constexpr int32_t kArmyFullText = 4733;
  struct Row {
    engine::Ref<engine::GameObject> row;
    engine::Ref<Button2D> move;
    engine::Ref<Button2D> info;  // army rows only
    engine::Ref<Label2D> level, count, icon;
  };
  std::array<Row, kRowCount> armyRows;
  std::array<Row, kRowCount> buildingRows;
  engine::Ref<Label2D> capacityLabel;
  // The unit stat tooltip (shared with the garrison window's panel): its
  // hidden element stays hidden.
  static constexpr float kInfoPanelY = -40.0f;
  static constexpr float kInfoPanelOffset = 750.0f;
  static constexpr float kInfoPanelMaxX = -210.0f;
  engine::Ref<Element2D> infoPanel;
  engine::Ref<Label2D> infoStatLabel, infoBoostLabel, infoBonusLabel, infoThirdLabel, infoHiddenElement, infoSumLabel,
      infoKindLabel;
  engine::Ref<engine::GameObject> emptyArmyElement;
  engine::Ref<engine::GameObject> armyListElement;
  // The row showing each unit type, by type.
  std::map<int32_t, size_t> armyRowsByType;
  std::map<int32_t, size_t> buildingRowsByType;
  // The data key under which a row's buttons carry their unit type.
  static constexpr std::string_view kUnitTypeKey = "unit_type";

  using Screen2DHandler::Open;
  void Open(bool flag) override;
  // The building selected on the map becomes the edited entry, which takes
  // the capacity of the building's level.
  void TakeSelectedBuilding();
  // Both lists from the models: the army's unit types 6 to 16 and 18 with
  // units, and the building's records of type 6 and above that the army
  // knows, each up to twelve rows; the capacity line.
  void FillRows();
  // One unit across, within the building's and the army's room (else box
  // 4732 or 4733); the counts come from the models, not from the labels.
  bool MoveToBuilding(int32_t unitType);
  bool MoveToArmy(int32_t unitType);
  // A number with at most two decimals, trailing zeros dropped.
  static std::string FormatNumber(float value);
  // The tooltip of the info button's unit type, beside its row.
  void OnUnitInfo(const UiEvent& event);
  void HideUnitInfo();

 private:
  // The boost list redraws the open window's boost button.
  void OnDestroy() override;
  int64_t boostListener_ = 0;
  void OnMoveToBuilding(const UiEvent& event);
  void OnMoveToArmy(const UiEvent& event);
  void UpdateCapacity(int32_t used);
  void OnClose(const UiEvent&) { Close(); }
  void OnBoost(const UiEvent&);
  static bool BoostBlocked();
};

}  // namespace game
