// The full-screen fade overlay: one screen-covering texture whose colour the
// overlay fades animate.
#include <vector>

#include "engine/math/Color32.h"
#include "engine/media/GUITexture.h"
#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "game/tween/TweenDefaults.h"
#include "game/tween/TweenEngine.h"
#include "game/core/ScreenResolution.h"

namespace game {

// Creates, changes and destroys a full-screen overlay object that is shared through FadeOverlay().
// The Add overloads narrow down to the one taking a texture and a depth, which refuses with null
// while an overlay exists. The new object starts with alpha 0, so it is fully transparent until
// its colour is changed. The setters and the destroy call do nothing without an overlay.
std::shared_ptr<engine::Texture2D> TweenEngine::MakeOverlayTexture(const engine::Color& color) {
  auto texture = std::make_shared<engine::Texture2D>(ScreenResolution::GetWidth(), ScreenResolution::GetHeight(),
                                                     engine::TextureFormat::ARGB32, false);
  // Both factors are widened before the multiplication, so the count is computed in size_t; 1920
  // by 1080 gives 2073600 pixels.
  const size_t count =
      static_cast<size_t>(texture->width()) * static_cast<size_t>(texture->height());
  std::vector<engine::Color32> pixels(count, engine::Color32(color));
  texture->SetPixels32(pixels);
  texture->Apply();
  return texture;
}

engine::GameObject* TweenEngine::AddFadeOverlay(std::shared_ptr<engine::Texture> texture, int32_t depth) {
  if (FadeOverlay()) return nullptr;
  engine::GameObject* overlay = engine::GameObject::Create(kOverlayName);
  FadeOverlay() = overlay;
  // The depth is stored as the z coordinate, the same one SetOverlayDepth rewrites later.
  overlay->transform()->SetPosition(engine::Vector3(0.5f, 0.5f, static_cast<float>(depth)));
  auto* gui = overlay->AddComponent<engine::GUITexture>();
  gui->SetTexture(std::move(texture));
  gui->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 0.0f));
  return overlay;
}

engine::GameObject* TweenEngine::AddFadeOverlay(std::shared_ptr<engine::Texture> texture) {
  return AddFadeOverlay(std::move(texture), TweenDefaults::OverlayDepth);
}

// The test in the called overload would come too late, since the texture argument is built before
// the call.
engine::GameObject* TweenEngine::AddFadeOverlay() {
  // No texture is made while an overlay exists.
  if (FadeOverlay()) return nullptr;
  return AddFadeOverlay(MakeOverlayTexture(engine::Color(0.0f, 0.0f, 0.0f, 1.0f)), TweenDefaults::OverlayDepth);
}

void TweenEngine::SetOverlayDepth(int32_t depth) {
  if (!FadeOverlay()) return;
  engine::Transform* t = FadeOverlay()->transform();
  const engine::Vector3 p = t->position();
  t->SetPosition(engine::Vector3(p.x, p.y, static_cast<float>(depth)));
}

void TweenEngine::SetOverlayTexture(std::shared_ptr<engine::Texture> texture) {
  if (!FadeOverlay()) return;
  if (auto* gui = FadeOverlay()->GetComponent<engine::GUITexture>()) gui->SetTexture(std::move(texture));
}

void TweenEngine::DestroyFadeOverlay() {
  if (FadeOverlay()) engine::Object::Destroy(FadeOverlay().Get());
}

}  // namespace game
