#pragma once
// Everything about one troop type: name and level, two kind texts, army
// space, training cost in one or two resources, training time, description,
// a column of stat rows with bars and bonus marks, a time row, six sub-unit
// rows for type 16, and the troop's model in a preview. Two pages: the
// player's current level with the player's bonuses (a troop cell's info
// button) and a given level with base values only (the battle hub's lineup).
// Created once and kept; every opening refills the whole page.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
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
struct TroopRow;

class TroopInfoWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/TroopInfo";
  static constexpr int32_t kLevelTextId = 7;
  static constexpr int32_t kKindBTextBase = 22;
  static constexpr int32_t kKindBType8TextId = 28;
  static constexpr int32_t kKindATextBase = 36;
  static constexpr int32_t kTimeCaptionId = 1575;
  static constexpr std::array<int32_t, 4> kType8Captions = {4379, 4380, 4381, 4381};  // rows 2, 3, 4, 6
  static constexpr int32_t kSubUnitCaptionBase = 2458;                              // 2458 to 2463
  static constexpr std::string_view kSeparator = " ";
  static constexpr std::string_view kIncreasePrefix = "+";
  static constexpr std::string_view kReductionPrefix = "-";
  // The troop bringing three sub-unit types, whose level follows its own.
  static constexpr int32_t kSubUnitTroop = 16;
  static constexpr std::array<int32_t, 3> kSubUnits = {400, 401, 402};
  // Named children of a row's value container and of the two panel rows.
  static constexpr std::string_view kMainBar = "MainBar";
  static constexpr std::string_view kSecondBar = "SecondBar";
  static constexpr std::string_view kThirdBar = "ThirdBar";
  static constexpr std::string_view kBonusMark = "BonusMark";
  static constexpr std::string_view kExtraText = "ExtraText";
  static constexpr std::string_view kExtraHeading = "ExtraHeading";
  static constexpr std::string_view kRow7Caption = "Caption7";
  static constexpr std::string_view kPanelValue = "Value";
  static constexpr std::string_view kPanelCaption = "Caption";
  static constexpr std::string_view kPanelAux1 = "Aux1";
  static constexpr std::string_view kPanelAux2 = "Aux2";
  static constexpr std::string_view kPanelDifference = "Difference";
  // The cost area's named children.
  static constexpr std::string_view kCost23Panel = "Cost23";
  static constexpr std::array<std::string_view, 3> kCostIcons = {"Icon1", "Icon2", "Icon3"};
  static constexpr std::array<std::string_view, 3> kCostAmounts = {"Amount1", "Amount2", "Amount3"};
  // The preview's camera, first for every type, then by type.
  struct Framing {
    int32_t troopType = 0;
    float turn = 0.0f;  // degrees about the model's up axis, after the first turn
    float size = 1.5f;
    float x = 1.4f;
    float y = 8.55f;
  };
  static constexpr float kFirstTurn = -90.0f;
  static constexpr Framing kFirstFraming{0, 0.0f, 1.5f, 1.4f, 8.55f};
  static constexpr std::array<Framing, 12> kFramings = {{{6, 0.0f, 1.5f, 1.4f, 10.4f},
                                                         {7, 30.0f, 1.5f, 1.41f, 8.3f},
                                                         {8, 30.0f, 2.5f, 2.25f, 9.8f},
                                                         {9, 30.0f, 2.5f, 2.34f, 8.5f},
                                                         {10, 30.0f, 4.0f, 3.7f, 8.8f},
                                                         {11, 330.0f, 2.0f, 1.85f, 8.6f},
                                                         {12, 30.0f, 2.6f, 2.37f, 8.6f},
                                                         {13, 30.0f, 5.0f, 4.45f, 13.0f},
                                                         {14, 30.0f, 4.2f, 3.95f, 8.6f},
                                                         {15, 30.0f, 3.5f, 3.2f, 8.24f},
                                                         {16, 30.0f, 3.5f, 3.2f, 8.72f},
                                                         {18, 30.0f, 5.0f, 4.6f, 11.6f}}};
  static const Framing& FramingOf(int32_t troopType);

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;

  // The current-level page (a troop cell's info button).
  void ShowTroop(int32_t troopType);
  // The given-level page (the battle hub's lineup).
  void ShowTroopAtLevel(int32_t troopType, int32_t level);
  void OnCloseAndResumeClicked(const UiEvent&);
  void OnCloseClicked(const UiEvent&);

  void FillCurrentLevelPage();
  void FillLevelPage();
  void ShowModel();
  void ShowModelAtLevel();

  // Sets the label's text when it exists; a null text also hides it (a
  // text never shows a hidden label).
  static void SetLabel(Label2D* label, const std::optional<std::string>& text);

  // One stat row's fields: caption (rows 5 and 7 have none), value, two
  // auxiliary labels, and a bonus label on rows 1 and 2.
  struct StatRow {
    engine::Ref<Label2D> caption;
    engine::Ref<Label2D> value;
    engine::Ref<Label2D> aux1;
    engine::Ref<Label2D> aux2;
    engine::Ref<Label2D> bonus;
  };

  engine::Ref<Button2D> firstCloseButton;
  engine::Ref<Button2D> secondCloseButton;
  engine::Ref<Label2D> titleLabel;
  engine::Ref<Label2D> kindLabelB;
  engine::Ref<Label2D> kindLabelA;
  engine::Ref<Label2D> armySpaceLabel;
  engine::Ref<Element2D> twoCostPanel;
  engine::Ref<Label2D> secondCostLabel;
  engine::Ref<Element2D> oneCostPanel;
  engine::Ref<Label2D> trainingTimeLabel;
  engine::Ref<Label2D> timeSavingLabel;
  engine::Ref<Element2D> costGroupElement;
  engine::Ref<Element2D> singleCostMarker;
  engine::Ref<Element2D> panel1;
  engine::Ref<Element2D> panel2;
  engine::Ref<Element2D> timePanel;
  engine::Ref<Element2D> subUnitPanel;
  std::array<StatRow, 7> rows;
  std::vector<engine::Ref<Element2D>> optionalElements;
  engine::Ref<Label2D> descriptionLabel;
  engine::Ref<Element3D> preview;
  engine::Ref<Element2D> hiddenElementA;
  engine::Ref<Element2D> hiddenElementB;
  engine::Ref<Button2D> thirdCloseButton;
  int32_t troopType = 0;
  int32_t pageLevel = 0;

 private:
  // Both pages: the level and whether the player's bonuses count.
  void FillPage(int32_t level, bool withBonuses);
  void FillCosts(int32_t r1, int32_t a1, int32_t r2, int32_t a2);
  void FillSubUnitRows(const TroopRow& row, int32_t level, bool withBonuses);
  void BuildModel(int32_t level);
};

}  // namespace game
