#pragma once
// A window that shows one text: whoever opens it writes the text into its
// first element. The inbox's link, the chat windows and the clan window use
// it; created once and kept.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Label2D;
class UiEvent;

class TextDisplayWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/TextDisplay";
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  // Opens the window with the text in its first element.
  void OpenWithText(const std::string& text);
  void OnCloseClicked(const UiEvent& event);

  engine::Ref<Label2D> textLabel;  // the first element
  engine::Ref<Button2D> closeButton;
};

}  // namespace game
