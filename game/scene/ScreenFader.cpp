#include "game/scene/ScreenFader.h"

#include <memory>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/object/GameObject.h"
#include "game/base/presentation/FadeOverlay.h"

namespace game {

namespace {
std::unique_ptr<ScreenFader>& Slot() {
  static std::unique_ptr<ScreenFader> slot;
  return slot;
}
}  // namespace

ScreenFader& ScreenFader::Instance() {
  if (!Slot()) Slot().reset(new ScreenFader());
  return *Slot();
}

void ScreenFader::ResetForTesting() { Slot().reset(); }

bool ScreenFader::EnsureFadeOverlay() {
  if (fadeOverlay) return true;
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(kFadePrefabPath);
  if (prefab == nullptr) return false;
  fadeOverlay = engine::Instantiate(prefab);
  return static_cast<bool>(fadeOverlay);
}

FadeOverlay* ScreenFader::GetFadeOverlay() const {
  engine::GameObject* overlay = fadeOverlay.Get();
  return overlay != nullptr ? overlay->GetComponent<FadeOverlay>() : nullptr;
}

void ScreenFader::ShowCover() {
  if (!EnsureFadeOverlay()) return;
  if (FadeOverlay* fade = GetFadeOverlay()) {
    fade->alpha = 1.0f;
    fade->revealing = false;
    fade->covering = false;
  }
}

}  // namespace game
