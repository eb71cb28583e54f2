#pragma once
// One button that ends the close-up view of the base's special model, once
// the view has settled (a tap in its first 0.15 s does nothing).

#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class SpawnModeExitPopup : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Windows/SpawnModeExit";

  engine::Ref<Button2D> exitButton;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  void Exit();

 private:
  void OnExit(const UiEvent&) { Exit(); }
};

}  // namespace game
