#pragma once
// A sheet whose whole content comes from its prefab: a title and a text of
// the string table; its one control closes it. Opened by the HUD.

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

class InfoSheetWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/InfoSheet";
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  void OnCloseClicked(const UiEvent&) { Close(); }

  engine::Ref<Button2D> closeButton;
};

}  // namespace game
