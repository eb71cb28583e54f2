#pragma once
// The report of what happened to the player's base while the player was
// away (the friendly-battle record's report count, amounts and points). So
// far what the home popup sequence opens: the window with its count label.

#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Label2D;

class DefenseReportWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/DefenseReport";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  // The report count into its label.
  void ShowReport();

  engine::Ref<Label2D> countLabel;
};

}  // namespace game
