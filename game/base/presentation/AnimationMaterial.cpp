#include "game/base/presentation/AnimationMaterial.h"

#include <memory>
#include <string>

#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/object/GameObject.h"

namespace game {

void AnimationMaterial::Start() { targetRenderer_ = gameObject()->GetComponent<engine::Renderer>(); }

void AnimationMaterial::Update() {
  engine::Renderer* renderer = targetRenderer_.Get();
  if (renderer == nullptr) return;
  // The renderer's own copy, so other users of the shared material keep theirs.
  if (std::shared_ptr<engine::Material> material = renderer->material()) {
    material->SetColor(std::string(kColorProperty), tint);
  }
}

}  // namespace game
