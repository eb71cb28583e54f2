/*
 * Awake builds a name-to-material map and makes sure the object has a mesh filter and a plain
 * renderer, borrowing mesh and material from the skinned renderer where it adds them. ShowMaterial
 * then only looks up and assigns, so before Awake it finds nothing.
 */
#include "game/data/MaterialVariantSwitch.h"

#include "engine/media/Animation.h"
#include "engine/media/Material.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/SkinnedMeshRenderer.h"
#include "engine/object/GameObject.h"

namespace game {

void MaterialVariantSwitch::Awake() {
  animation_ = GetComponent<engine::Animation>();
  skinned_ = GetComponent<engine::SkinnedMeshRenderer>();
  meshRenderer_ = GetComponent<engine::MeshRenderer>();
  meshFilter_ = GetComponent<engine::MeshFilter>();
  // Scene data: a name without its material (or the reverse) is left out.
  for (size_t i = 0; i < names.size() && i < materials.size(); ++i) byName_.insert_or_assign(names[i], materials[i]);
  if (!meshFilter_) {
    meshFilter_ = gameObject()->AddComponent<engine::MeshFilter>();
    if (skinned_) meshFilter_->SetSharedMesh(skinned_->sharedMesh());
  }
  if (!meshRenderer_) {
    meshRenderer_ = gameObject()->AddComponent<engine::MeshRenderer>();
    if (skinned_) meshRenderer_->SetSharedMaterial(skinned_->material());
  }
  // Runs for a renderer that was already there too, so the copy stays hidden until ShowMaterial
  // gets a known name.
  meshRenderer_->SetEnabled(false);
}

void MaterialVariantSwitch::ShowMaterial(const std::string& name) {
  const std::shared_ptr<engine::Material>* material = byName_.find(name);
  if (material == nullptr || !meshRenderer_) return;
  // The skinned renderer is not touched here.
  meshRenderer_->SetEnabled(true);
  meshRenderer_->SetSharedMaterial(*material);
}

}  // namespace game
