#include "game/screens/rewards/LevelUpPopup.h"

#include <string>

#include "engine/assets/Prefabs.h"
#include "game/base/SoundPlayer.h"
#include "game/models/GameTime.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7301;

}  // namespace

engine::GameObject* LevelUpPopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("LevelUp", parent);
  auto* popup = b.Window<LevelUpPopup>();
  b.Image("Badge", {0, 0}, {360, 240});
  // The same level in five looks: shadow, outline, fill, shine and the small caption.
  constexpr std::array<float, kLevelLabelCount> kOffsets = {-4.0f, -2.0f, 0.0f, 2.0f, -80.0f};
  // Each look in its own colour, so the stack reads as one number.
  constexpr std::array<std::array<float, 3>, kLevelLabelCount> kLooks = {
      {{0.05f, 0.05f, 0.1f}, {0.35f, 0.2f, 0.05f}, {1.0f, 0.8f, 0.25f}, {1.0f, 0.95f, 0.7f}, {1.0f, 1.0f, 1.0f}}};
  for (size_t i = 0; i < kLevelLabelCount; ++i) {
    const auto& look = kLooks[i];
    b.Label("Level" + std::to_string(i), {0, kOffsets[i]}, {300, 60})
        .Bind(popup->levelLabels[i])
        ->SetTextColor(look[0], look[1], look[2], 1.0f);
  }
  return b.root();
}

void LevelUpPopup::RegisterWindow() {
  WindowManager::Instance().AddRow<LevelUpPopup>(kWindowRow, std::string(kPrefabPath), WindowLifetime::KeepForProcess);
  engine::Prefabs::Register(std::string(kPrefabPath), &LevelUpPopup::BuildPrefab);
}

void LevelUpPopup::Open() {
  Screen2DHandler::Open();
  timer_ = 0.0f;
  if (SoundPlayer* sounds = SceneRefs::soundPlayer.Get()) sounds->Play(kSound);
  const std::string level = std::to_string(MainSceneController::GetPlayerLevel());
  for (const engine::Ref<Label2D>& label : levelLabels) {
    if (label) label->SetText(level);
  }
}

void LevelUpPopup::Update() {
  if (state_ != kOpen) return;
  timer_ += GameTime::DeltaTime();
  if (timer_ > kLifeSeconds) Close();
}

void LevelUpPopup::Close() { Screen2DHandler::Close(false); }

}  // namespace game
