#pragma once
// Base of the components that would draw something: the materials, the
// switches and the sorting a drawing backend reads. Headless nothing is
// drawn; isVisible says whether the renderer would be drawn at all.
//
// Materials: sharedMaterial(s) are the assets as assigned, shared with every
// other renderer that uses them. material() / materials() give this renderer
// its own copy of each shared material on first access, named
// "<name> (Instance)", put it in the slot and keep handing out the same copy.
// A material assigned with SetMaterial(s) counts as this renderer's own and is
// not copied again; SetSharedMaterial(s) puts back a shared one, which the
// next material() copies anew.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/media/Material.h"
#include "engine/object/Component.h"
#include "engine/object/HookWakers.h"
#include "engine/object/MonoBehaviour.h"

namespace engine {

enum class ShadowCastingMode : int32_t { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

class Renderer : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Enabled, and the object active in the hierarchy.
  bool isVisible() const;

  // The first slot's own copy; null when the renderer has no material.
  std::shared_ptr<Material> material();
  void SetMaterial(std::shared_ptr<Material> material);
  std::shared_ptr<Material> sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // The slot count, and one slot's own copy as material() makes it for slot
  // 0 (null for an empty or missing slot); per-frame code reads slots this
  // way without building the materials() list.
  size_t materialCount() const { return materials_.size(); }
  std::shared_ptr<Material> material(size_t slot) { return slot < materials_.size() ? OwnCopy(slot) : nullptr; }
  // Own copies of every slot (an empty slot stays empty).
  std::vector<std::shared_ptr<Material>> materials();
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  // Whether the first slot holds this material as the renderer's own copy,
  // so that material() would hand it out as it is. Compares addresses only:
  // a material no longer held may be passed.
  bool FirstSlotHoldsOwn(const Material* material) const {
    return !materials_.empty() && materials_[0].get() == material && material != nullptr && IsOwn(material);
  }
  // Wakes the behaviour's hook once: at the next change of what the first
  // slot holds (another material put there, a copy made for it), of the
  // colours and vectors of the material in it now, or as the renderer goes.
  // A hook that wrote into that material sleeps until it may have to again.
  void WakeHookWhenMaterialChanged(MonoBehaviour* behaviour, MonoBehaviour::Hook hook);
  ~Renderer() override;
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

  // The world-space box around what the renderer draws; a zero-size box at
  // the object's position when it has nothing.
  virtual Bounds bounds() const;

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  ShadowCastingMode shadowCastingMode() const { return shadowCastingMode_; }
  void SetShadowCastingMode(ShadowCastingMode mode) { shadowCastingMode_ = mode; }
  bool receiveShadows() const { return receiveShadows_; }
  void SetReceiveShadows(bool receive) { receiveShadows_ = receive; }

 protected:
  Renderer() = default;
  // The box in the object's local space; false when there is none.
  virtual bool LocalBounds(Bounds& /*out*/) const { return false; }
  // The world box around a local one under the object's transform.
  Bounds WorldBounds(const Bounds& local) const;

 private:
  std::shared_ptr<Material> OwnCopy(size_t slot);
  bool IsOwn(const Material* material) const;
  // Forgets own copies no slot holds any more.
  void PruneOwn();

  bool enabled_ = true;
  std::vector<std::shared_ptr<Material>> materials_;
  // The copies this renderer made or was given as its own. Held here, so an
  // address in this list always names a live material.
  std::vector<std::shared_ptr<Material>> own_;
  int sortingOrder_ = 0;
  std::string sortingLayerName_ = "Default";
  ShadowCastingMode shadowCastingMode_ = ShadowCastingMode::On;
  bool receiveShadows_ = true;
  HookWakers slotWakers_;
};

}  // namespace engine
