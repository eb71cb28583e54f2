#pragma once
// Two single-pass colour treatments of a camera's picture, drawn with passes
// of the bloom's shared effect shader: a colour gradient (pass 4) and a
// thermal view (pass 7). Each switches itself off where the device or the
// shader cannot run it; its material goes when it is switched off and comes
// back when it draws again.

#include <cstdint>
#include <memory>

#include "engine/object/MonoBehaviour.h"

namespace engine {
class Material;
class RenderTexture;
class Shader;
}  // namespace engine

namespace game {

class SinglePassEffect : public engine::MonoBehaviour {
 public:
  void Start() override;
  void OnDisable() override;
  void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

  bool CheckSupport() const;
  // Unsupported: switched off and false; otherwise the work format chosen.
  bool CheckResources();
  void CreateMaterial();
  void Enable() { SetEnabled(true); }
  void Disable() { SetEnabled(false); }

  std::shared_ptr<engine::Shader> shader;
  std::shared_ptr<engine::Material> material;
  int32_t textureFormat = 7;

 protected:
  explicit SinglePassEffect(int pass) : pass_(pass) {}

 private:
  int pass_;
};

class ColorGradient : public SinglePassEffect {
 public:
  ColorGradient() : SinglePassEffect(4) {}
};

class ThermalViewEffect : public SinglePassEffect {
 public:
  ThermalViewEffect() : SinglePassEffect(7) {}
};

}  // namespace game
