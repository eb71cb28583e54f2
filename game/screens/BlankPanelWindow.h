#pragma once
// A popup that presents its frame and two close buttons: its prefab carries
// content elements that nothing fills, and every opening hides them. Created
// once and kept; no screen of the game opens it, callers take it from the
// window manager.

#include <array>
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
class Element2D;
class UiEvent;

class BlankPanelWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/BlankPanel";
  static constexpr size_t kContentCount = 21;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  // Both close buttons wired.
  void Show() override;
  using Screen2DHandler::Open;
  // Every content element the prefab has is hidden.
  void Open() override;

  engine::Ref<Button2D> closeButton;
  engine::Ref<Button2D> closeButton2;
  std::array<engine::Ref<Element2D>, kContentCount> contentElements;

 private:
  void OnCloseClicked(const UiEvent&) { Close(); }
};

}  // namespace game
