#include "game/base/presentation/SceneBehaviours.h"

#include <string>

#include "engine/media/GUI.h"
#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/media/TrailRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"

namespace game {

// ---- DebugTogglePanel ----

void DebugTogglePanel::Start() { Press(0); }

void DebugTogglePanel::OnGUI() {
  for (size_t i = 0; i < kButtons.size(); ++i) {
    if (engine::GUI::Button(kButtons[i].rect, std::string(kButtons[i].label))) Press(i);
  }
}

void DebugTogglePanel::Press(size_t button) {
  // Buttons 2 to 8 (index 1 to 7): each pair of objects shows one of two;
  // object 5 has a button of its own.
  switch (button) {
    case 0:
      for (size_t i = 0; i < objects.size(); ++i) SetShown(i, false);
      break;
    case 1:
      SetShown(0, true), SetShown(1, false);
      break;
    case 2:
      SetShown(0, false), SetShown(1, true);
      break;
    case 3:
      SetShown(2, true), SetShown(3, false);
      break;
    case 4:
      SetShown(2, false), SetShown(3, true);
      break;
    case 5:
      SetShown(4, true);
      break;
    case 6:
      SetShown(5, true), SetShown(6, false);
      break;
    case 7:
      SetShown(5, false), SetShown(6, true);
      break;
    default:
      break;
  }
}

void DebugTogglePanel::SetShown(size_t object, bool shown) {
  if (engine::GameObject* target = objects.at(object).Get()) target->SetActive(shown);
}

// ---- TextureSheetAnimator ----

void TextureSheetAnimator::Start() {
  frameCount = columns * rows;
  timer = frameTime;
  frame = 0;
}

void TextureSheetAnimator::Update() {
  engine::Renderer* renderer = GetComponent<engine::Renderer>();
  timer -= engine::Time::deltaTime();
  bool stepped = false;
  while (timer < 0.0f) {
    stepped = true;
    if (frame < frameCount - 1) {
      ++frame;
    } else if (loop) {
      frame = 0;
    } else if (renderer != nullptr) {
      renderer->SetEnabled(false);
    }
    timer += frameTime;
    if (frameTime <= 0.0f) break;  // a zero frame time would never catch up
  }
  if (!stepped || renderer == nullptr || columns <= 0 || rows <= 0) return;
  offset = engine::Vector2(static_cast<float>(frame % columns) / static_cast<float>(columns),
                           static_cast<float>(frame / columns) / static_cast<float>(rows));
  material_ = renderer->material();
  if (material_) material_->SetMainTextureOffset(offset);
}

void TextureSheetAnimator::OnDestroy() {
  if (material_) engine::Object::DestroyImmediate(material_.get());
  material_.reset();
}

// ---- TrailClearer ----

void TrailClearer::Awake() { trail_ = GetComponent<engine::TrailRenderer>(); }

void TrailClearer::OnEnable() {
  if (trail_) trail_->Clear();
}

}  // namespace game
