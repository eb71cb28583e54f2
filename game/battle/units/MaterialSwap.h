#pragma once
// Switches the look of a unit or model: every material of its renderers
// (the object's and its children's) takes one shader of ShaderCache, chosen
// by index; Restore puts back the shaders they had before the first swap.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/MonoBehaviour.h"

namespace engine {
class Material;
class Shader;
}  // namespace engine

namespace game {

class MaterialSwap : public engine::MonoBehaviour {
 public:
  // Index 7 is the see-through shader, 9 the normal one.
  static constexpr int32_t kSeeThrough = 7;
  static constexpr int32_t kNormal = 9;

  // An index without a cached shader changes nothing.
  void Apply(int32_t shaderIndex);
  void Restore();
  // The index last applied; -1 before any or after Restore.
  int32_t applied() const { return applied_; }

 private:
  struct Saved {
    std::shared_ptr<engine::Material> material;
    std::shared_ptr<engine::Shader> shader;
  };
  // The renderers' own material copies, with their shaders as first found.
  void Collect();

  std::vector<Saved> saved_;
  bool collected_ = false;
  int32_t applied_ = -1;
};

}  // namespace game
