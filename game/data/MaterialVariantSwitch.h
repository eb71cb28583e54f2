#pragma once
// Shows a static copy of a skinned model with one of several named
// materials. The names and materials are scene data, paired by position.

#include <memory>
#include <string>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"

namespace engine {
class Animation;
class Material;
class MeshFilter;
class MeshRenderer;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {

class MaterialVariantSwitch : public engine::MonoBehaviour {
 public:
  std::vector<std::string> names;
  std::vector<std::shared_ptr<engine::Material>> materials;

  // Pairs the lists, adds the static copy (the skinned mesh, an instance of
  // its material) where the object lacks it and hides the copy.
  void Awake() override;
  bool HasMaterial(const std::string& name) const { return byName_.contains(name); }
  // Shows the static copy with the named material; an unknown name changes nothing.
  void ShowMaterial(const std::string& name);

  engine::MeshRenderer* meshRenderer() const { return meshRenderer_.Get(); }

 private:
  engine::Ref<engine::Animation> animation_;
  engine::Ref<engine::SkinnedMeshRenderer> skinned_;
  engine::Ref<engine::MeshRenderer> meshRenderer_;
  engine::Ref<engine::MeshFilter> meshFilter_;
  engine::OrderedMap<std::string, std::shared_ptr<engine::Material>> byName_;
};

}  // namespace game
