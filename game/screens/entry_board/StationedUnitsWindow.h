#pragma once
// The units stored in a kind-17 building (an entry of the current-entry
// manager): the action bar's default action on such a building opens it with
// no arguments. Its boost button follows the building's running boost every
// frame, and closing it sends the entry's net changes once.

#include <cstdint>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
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

 private:
  void OnClose(const UiEvent&) { Close(); }
  void OnBoost(const UiEvent&);
  static bool BoostBlocked();
};

}  // namespace game
