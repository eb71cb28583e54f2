#pragma once
// Lays a tint over a model's renderers and takes it off again: switched on,
// every renderer draws an instance material with the tint shader and
// colour; switched off, the renderers get their own shared materials back.
// At start the renderers' shared materials take shader 1 of the shader cache.

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class Material;
class Renderer;
class Shader;
}  // namespace engine

namespace game {

class RendererTint : public engine::MonoBehaviour {
 public:
  static constexpr const char* kTintShaderName = "unit/tint";

  void Start() override;
  void OnDestroy() override;

  // With useSharedColour the battle's highlight colour replaces TintColour;
  // switching off with it only recolours the tint. Renderers destroyed
  // since the prefab was built are passed over.
  void SetTinted(bool on, bool useSharedColour);

  // The tint shader, found once by name.
  static std::shared_ptr<engine::Shader> TintShader();

  std::vector<engine::Ref<engine::Renderer>> Renderers;
  engine::Color TintColour{0.5f, 0.5f, 0.8f, 0.5f};
  bool IsTinted = false;
  std::vector<std::shared_ptr<engine::Material>> SavedMaterials;
  std::vector<std::shared_ptr<engine::Material>> TintMaterials;
};

}  // namespace game
