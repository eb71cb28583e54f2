/*
 * Declares a window whose link buttons share one click handler, with the position in linkButtons
 * selecting the address in kLinks.
 */
#pragma once
// Four buttons that open the game's fixed web pages, and a close button.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class UiEvent;

class ExternalLinksWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/ExternalLinks";
  static constexpr std::array<std::string_view, 4> kLinks = {
      "https://www.vesker.example/community", "https://www.vesker.example/news",
      "https://www.vesker.example/guide", "https://www.vesker.example/support"};

  // BuildPrefab loops over this array's size and takes one caption for each entry from a list of
  // four, so a larger size needs more captions there and more addresses in kLinks.
  std::array<engine::Ref<Button2D>, 4> linkButtons;
  engine::Ref<Button2D> closeButton;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;

 private:
  void OnLink(const UiEvent& event);
  void OnClose(const UiEvent&) { Close(); }
};

}  // namespace game
