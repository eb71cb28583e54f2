#pragma once
// The player's four wallet amounts as count texts over the scene, with a
// button that closes the bar.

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
class Label2D;
class UiEvent;

class WalletBarWindow : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/WalletBar";
  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  using Screen2DHandler::Open;
  void Show() override;
  // The main camera off, the amounts filled.
  void Open(bool flag) override;
  // Only while the main scene's controller exists: resource 1, 2, 3 and the
  // premium currency, each on its label.
  void FillAmounts();
  // Closes quietly, the main camera on again, the one-frame input guard
  // engaged.
  void OnCloseQuiet(const UiEvent&);
  void OnClose(const UiEvent&);

  engine::Ref<Button2D> closeButton;
  engine::Ref<Label2D> resource1Label;
  engine::Ref<Label2D> resource2Label;
  engine::Ref<Label2D> resource3Label;
  engine::Ref<Label2D> premiumLabel;
};

}  // namespace game
