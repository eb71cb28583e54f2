#pragma once
// Chooses the commander stationed in a commander post: a cell per
// commander with its picture and state (free, busy with its time left,
// locked: greyed under a lock, or stationed in another post: greyed with
// its word) and the chosen one's details. The
// choice is applied once, when the window closes, and only when it changed:
// the slot table takes it, the server is told (140025) and the post shows
// the new commander.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/base/CommanderPostBuilding.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class Label2D;
class ProgressBar2D;
class ProgressRecord;
class UiEvent;

class CommanderSlotWindow : public Screen2DHandler {
 public:
  // Cell k stands for commander k + 1; its object is named by that id.
  static constexpr size_t kCellCount = 16;
  static constexpr float kRedrawSeconds = 0.9f;
  static constexpr int32_t kElsewhereText = 1715;
  static constexpr std::string_view kGainPrefix = " +";
  // The grades whose marks show, from the second.
  static constexpr int32_t kFirstMarkedGrade = 2;
  static constexpr size_t kGradeMarkCount = 3;

  struct CommanderCell {
    engine::Ref<Button2D> cell;
    engine::Ref<Label2D> portrait;
    engine::Ref<Button2D> button;
    engine::Ref<Label2D> busyMark;
    engine::Ref<Label2D> statusLabel;
    engine::Ref<Label2D> lockMark;  // over a locked commander's greyed portrait
  };

  static constexpr std::string_view kPrefabPath = "UI/Windows/CommanderSlot";
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void SetBuilding(CommanderPostBuilding* post) { building = post; }
  void Show() override;
  using Screen2DHandler::Open;
  // Every opening refreshes.
  void Open(bool flag) override;
  void Refresh();
  void Update() override;
  // Closes quietly, applies the choice, and keeps the closing tap off the map.
  using Screen2DHandler::Close;
  void Close() override;
  void Close(bool flag) override;
  void CreateCells();
  void Redraw();
  void ApplyAssignment();
  void OnCloseClick(const UiEvent&);
  void OnCommanderClick(const UiEvent& event);
  void OnClearClick(const UiEvent&);

  engine::Ref<CommanderPostBuilding> building;
  std::shared_ptr<ProgressRecord> chosen;
  std::shared_ptr<ProgressRecord> assigned;
  std::array<CommanderCell, kCellCount> cells;
  float timer = 0.0f;

  engine::Ref<Label2D> chosenImage;
  engine::Ref<Element2D> detailsGroup;
  engine::Ref<Element2D> emptySlotGroup;
  engine::Ref<Label2D> nameLabel;
  engine::Ref<Label2D> levelLabel;
  engine::Ref<Label2D> experienceLabel;
  engine::Ref<ProgressBar2D> experienceBar;
  engine::Ref<Label2D> statLabelA;
  engine::Ref<Label2D> statLabelB;
  engine::Ref<Label2D> valueLabelA;
  engine::Ref<Label2D> valueLabelB;
  engine::Ref<Label2D> auxiliaryMark;
  std::array<engine::Ref<Label2D>, kGradeMarkCount> gradeReachedMarks;
  std::array<engine::Ref<Label2D>, kGradeMarkCount> gradeUnreachedMarks;
  engine::Ref<Button2D> clearButton;
  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> closeButtonB;

 private:
  int32_t SlotId() const;
  bool closing_ = false;
};

}  // namespace game
