#include "game/screens/rewards/LevelUpPopup.h"

#include <array>
#include <string>

#include "engine/assets/Prefabs.h"
#include "game/base/SoundPlayer.h"
#include "game/models/GameTime.h"
#include "game/models/SceneRefs.h"
#include "game/scene/MainSceneController.h"
#include "engine/object/Transform.h"
#include "game/ui/kit/ButtonLook.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowBackdrop.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7301;

}  // namespace

engine::GameObject* LevelUpPopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("LevelUp", parent);
  auto* popup = b.Window<LevelUpPopup>();
  // Modal as the other popups are: dimmed, the HUD under it takes no touch
  // while it stands.
  b.Modal(popup->screen.Get());
  // Its badge stands over the HUD's buttons and cuts some in half: a light
  // rim tells its edge from theirs.
  constexpr float kRimWidth = 3.0f;
  WindowBackdrop::RimAround(*b.Image("Badge", {0, 0}, {360, 240}).get(), ButtonLook::kLight, kRimWidth);
  // The same level in five looks: shadow, outline, fill, shine and the
  // small caption after the title. The four stacked looks are drawn three
  // times the font's size, each a few pixels below the next, so the shine
  // and fill make the figure and the dark looks only edge it: at the font's
  // own size the edges were most of the ink, and the number read dark on
  // the badge.
  constexpr float kFigureScale = 3.0f;
  constexpr float kCaptionX = 40.0f;
  constexpr std::array<float, kLevelLabelCount> kOffsets = {-4.0f, -2.0f, 0.0f, 2.0f, 80.0f};
  // Each look in its own colour, so the stack reads as one number.
  constexpr std::array<std::array<float, 3>, kLevelLabelCount> kLooks = {
      {{0.05f, 0.05f, 0.1f}, {0.35f, 0.2f, 0.05f}, {1.0f, 0.8f, 0.25f}, {1.0f, 0.95f, 0.7f}, {1.0f, 1.0f, 1.0f}}};
  for (size_t i = 0; i < kLevelLabelCount; ++i) {
    const auto& look = kLooks[i];
    const bool caption = i + 1 == kLevelLabelCount;
    auto label = b.Label("Level" + std::to_string(i), {caption ? kCaptionX : 0.0f, kOffsets[i] + (caption ? 0.0f : 25.0f)},
                         {caption ? 60.0f : 300.0f, caption ? 30.0f : 120.0f});
    label.Bind(popup->levelLabels[i])->SetTextColor(look[0], look[1], look[2], 1.0f);
    engine::Transform* text = label->transform()->Find(std::string(Label2D::kTextChildName));
    if (text != nullptr && !caption) text->SetLocalScale({kFigureScale, kFigureScale, 1.0f});
  }
  // The title the small caption follows on its line: "Level up! 5".
  b.Label("Title", {kCaptionX - 60.0f, kOffsets[kLevelLabelCount - 1]}, {120, 30}).TextKey(std::string(kTitleKey));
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
