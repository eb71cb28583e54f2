#pragma once
// Stations army units in a garrison building: the player moves units one at
// a time from the army into the building's slots and back. Each move
// changes the client's models at once (the army's counts, the building's
// composition, its battle structure's range and health); the garrison goes
// to the server once, when the window closes after any attempt. A side
// panel shows a unit type's values, a boost button the building's running
// boost or the window that sells one. Destroyed on close: each opening is a
// fresh window for one building.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Texture;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class Label2D;
class ListView2D;
class UiEvent;

class GarrisonWindow : public Screen2DHandler {
 public:
  static constexpr size_t kRowCount = 6;
  static constexpr size_t kSlotCount = 8;
  // The unit types offered, in row order.
  static constexpr std::array<int32_t, kRowCount> kOfferedTypes = {1, 2, 3, 4, 5, 17};
  static constexpr int32_t kGarrisonType = 19;
  static constexpr int32_t kLevelText = 1302;
  static constexpr int32_t kNoSpaceText = 4734;
  static constexpr int32_t kArmyFullText = 4736;
  static constexpr int32_t kBoostText = 2191;
  // The inventory group of the garrison's health bonus.
  static constexpr int32_t kHealthBonusGroup = 14;
  // A troop kind's caption is this text id plus the kind.
  static constexpr int32_t kKindTextBase = 36;
  static constexpr float kInfoPanelY = -80.0f;
  static constexpr float kInfoPanelOffset = 740.0f;
  static constexpr float kInfoPanelMaxX = -210.0f;
  static constexpr std::string_view kGainPrefix = "+";
  static constexpr std::string_view kBonusPrefix = "+ ";
  static constexpr std::string_view kSpaceSeparator = "/";
  // Around a capacity the stored garrison already exceeds.
  static constexpr std::string_view kOverPrefix = "[";
  static constexpr std::string_view kOverSuffix = "]";

  // One row of the unit list; the count is kept here, the label only shows it.
  struct UnitRow {
    engine::Ref<Element2D> root;
    engine::Ref<Button2D> addButton;
    engine::Ref<Button2D> infoButton;
    engine::Ref<Label2D> levelLabel;
    engine::Ref<Label2D> countLabel;
    engine::Ref<Label2D> unitIcon;
    engine::Ref<Label2D> badgeIcon;
    int32_t count = 0;
  };
  struct GarrisonSlot {
    engine::Ref<Button2D> button;
    engine::Ref<Label2D> unitIcon;
    engine::Ref<Label2D> lockCover;
    engine::Ref<Label2D> lockLevelLabel;
  };

  static constexpr std::string_view kPrefabPath = "UI/Windows/Garrison";
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  // Arms the fill for the building (its data id and level).
  void SetBuilding(int32_t buildingId, int32_t level);
  void Show() override;
  using Screen2DHandler::Open;
  // Every opening refreshes.
  void Open(bool flag) override;
  void Refresh();
  void Update() override;
  // Closes quietly, then sends the garrison when anything was tried.
  using Screen2DHandler::Close;
  void Close() override;
  void Close(bool flag) override;

  void Fill();
  void CreateUnitRows();
  void FillUnitRows();
  void ShowSlots();
  void ShowSpace();
  void RefreshRangeView();
  void ShowHealth();
  void AddUnit(Button2D& button);
  void RemoveUnit(Button2D& button);
  void UpdateListVisibility();
  void ShowUnitInfo(Button2D& button);
  void HideUnitInfo();
  void UpdateBoostButton();
  static int32_t GetSlotUnlockLevel(int32_t slot);
  static std::shared_ptr<engine::Texture> LoadUnitBadge(int32_t unitType);
  // Rows 1 to 6 and slots 1 to 8; null for other numbers.
  UnitRow* GetRow(int32_t n);
  GarrisonSlot* GetSlot(int32_t n);

  void OnAddClick(const UiEvent& event);
  void OnInfoClick(const UiEvent& event);
  void OnSlotClick(const UiEvent& event);
  void OnCloseClick(const UiEvent& event);
  void OnBoostClick(const UiEvent& event);
  void OnBackgroundPress(const UiEvent& event);

  int32_t buildingId = 0;
  int32_t buildingLevel = 0;
  bool pending = false;
  bool filled = false;
  bool changed = false;
  int32_t slotCount = 0;
  int32_t capacity = 0;
  int32_t entryCount = 0;
  engine::OrderedMap<int32_t, UnitRow*> rowByType;
  std::vector<GarrisonSlot*> slotList;

  engine::Ref<ListView2D> unitList;
  std::array<UnitRow, kRowCount> rows;
  std::array<GarrisonSlot, kSlotCount> slots;
  engine::Ref<Element2D> contentGroup;
  engine::Ref<Label2D> noUnitsHint;
  engine::Ref<Label2D> spaceLabel;
  engine::Ref<Label2D> healthLabel;
  engine::Ref<Label2D> healthMark;
  engine::Ref<Label2D> healthBonusLabel;
  engine::Ref<Element2D> infoPanel;
  engine::Ref<Label2D> infoStatLabel;
  engine::Ref<Label2D> infoBoostLabel;
  engine::Ref<Label2D> infoBonusLabel;
  engine::Ref<Label2D> infoReachLabel;
  engine::Ref<Label2D> infoReachBonusLabel;
  engine::Ref<Label2D> infoCombinedLabel;
  engine::Ref<Label2D> infoKindLabel;
  engine::Ref<Button2D> boostButton;
  engine::Ref<Button2D> backgroundArea;
  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> closeButtonB;

  // The unit type a slot's or a row's button stands for, or 0.
  static int32_t TagOf(const Button2D& button);

 private:
  // The boost list redraws the open window's boost button.
  void OnDestroy() override;
  int64_t boostListener_ = 0;
  static void SetTag(Button2D& button, int32_t unitType);
  void ShowRow(UnitRow& row, int32_t unitType, int32_t count);
  static void HideRow(UnitRow& row);
  UnitRow* FindFreeRow();
  bool closing_ = false;
};

}  // namespace game
