#pragma once
// The list picker of the heads-up display's player card: a titled panel the
// card's list button opens; its one control closes it.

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

class ListPickerWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/ListPicker";
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  void OnCloseClicked(const UiEvent&) { Close(); }

  engine::Ref<Button2D> closeButton;
};

}  // namespace game
