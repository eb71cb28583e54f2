#pragma once
// The player's new level, shown in five styled labels with a sound; the
// popup closes itself once more than 5 s (scaled time) have passed since it
// was last opened. Kept for the process: each opening restarts the timer.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class LevelUpPopup : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Popups/LevelUp";
  static constexpr float kLifeSeconds = 5.0f;
  static constexpr int32_t kSound = 107;
  static constexpr size_t kLevelLabelCount = 5;
  static constexpr std::string_view kTitleKey = "levelup_title";

  // Each shows the same level text in its own style; any may be missing.
  std::array<engine::Ref<Label2D>, kLevelLabelCount> levelLabels;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  using Screen2DHandler::Open;
  void Open() override;
  void Update() override;
  using Screen2DHandler::Close;
  void Close() override;

  float timer() const { return timer_; }

 private:
  float timer_ = 0.0f;
};

}  // namespace game
