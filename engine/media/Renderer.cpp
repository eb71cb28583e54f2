/*
 * Keeps the material slots of a renderer and copies a shared material before handing it out as the
 * renderer's own. materials_ holds what each slot shows, own_ the ones among them that need no
 * copy. The setters wake the waiting hooks, swap the slots and then bring own_ into line, while
 * material() and materials() go through OwnCopy. World bounds come from a local box carried
 * through the transform.
 */
#include "engine/media/Renderer.h"

#include <algorithm>

#include "engine/object/GameObject.h"

namespace engine {

bool Renderer::isVisible() const { return enabled_ && gameObject() != nullptr && gameObject()->activeInHierarchy(); }

bool Renderer::IsOwn(const Material* material) const {
  return std::any_of(own_.begin(), own_.end(), [&](const auto& m) { return m.get() == material; });
}

void Renderer::PruneOwn() {
  std::erase_if(own_, [&](const auto& m) {
    return std::none_of(materials_.begin(), materials_.end(), [&](const auto& slot) { return slot == m; });
  });
}

Renderer::~Renderer() { slotWakers_.WakeAll(); }

// Registers twice because two things can change: the slot, and the material in it now. After a
// swap the new material does not know the hook until this is called again.
void Renderer::WakeHookWhenMaterialChanged(MonoBehaviour* behaviour, MonoBehaviour::Hook hook) {
  const auto bit = static_cast<uint8_t>(hook);
  slotWakers_.Add(behaviour, bit);
  if (!materials_.empty() && materials_[0]) materials_[0]->vectorWakers().Add(behaviour, bit);
}

// The slot must exist. Copies are made per slot: if slots 0 and 1 share one material, each ends up
// with its own copy, since only the copy enters own_.
std::shared_ptr<Material> Renderer::OwnCopy(size_t slot) {
  std::shared_ptr<Material>& current = materials_[slot];
  if (!current || IsOwn(current.get())) return current;
  auto copy = std::make_shared<Material>(*current);
  copy->SetName(current->name() + " (Instance)");
  current = copy;
  if (slot == 0) slotWakers_.WakeAll();
  own_.push_back(copy);
  PruneOwn();
  return copy;
}

std::shared_ptr<Material> Renderer::material() {
  if (materials_.empty()) return nullptr;
  return OwnCopy(0);
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  slotWakers_.WakeAll();
  if (materials_.empty()) materials_.resize(1);
  materials_[0] = material;
  if (material && !IsOwn(material.get())) own_.push_back(material);
  PruneOwn();
}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  slotWakers_.WakeAll();
  if (materials_.empty()) materials_.resize(1);
  materials_[0] = std::move(material);
  // A material put back as shared is copied again on the next material().
  std::erase_if(own_, [&](const auto& m) { return m == materials_[0]; });
  PruneOwn();
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) OwnCopy(i);
  return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
  slotWakers_.WakeAll();
  materials_ = std::move(materials);
  for (const auto& m : materials_) {
    if (m && !IsOwn(m.get())) own_.push_back(m);
  }
  PruneOwn();
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  slotWakers_.WakeAll();
  materials_ = std::move(materials);
  // Even a material that was this renderer's own before is copied on the next access.
  own_.clear();
}

Bounds Renderer::WorldBounds(const Bounds& local) const {
  const Matrix4x4 m = transform()->localToWorldMatrix();
  const Vector3 lo = local.min();
  const Vector3 hi = local.max();
  Bounds world(m.MultiplyPoint3x4(lo), Vector3::zero);
  // The first corner seeds the box, so the world origin is not drawn in. Bits 1, 2 and 4 of corner
  // pick the high x, y and z: 5 gives hi.x, lo.y, hi.z. All eight are needed because a rotation
  // can make any of them the outermost.
  for (int corner = 1; corner < 8; ++corner) {
    const Vector3 p{(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z};
    world.Encapsulate(m.MultiplyPoint3x4(p));
  }
  return world;
}

Bounds Renderer::bounds() const {
  Bounds local;
  if (!LocalBounds(local)) return Bounds(transform()->position(), Vector3::zero);
  return WorldBounds(local);
}

}  // namespace engine
