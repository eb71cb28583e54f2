#pragma once
// An asynchronous resource load (Resources::LoadAsync). It is done in a
// later frame than the one that asked for it; a coroutine can co_await it.
// asset() is what was loaded, or nullptr (nothing found, or not done yet).
// The request holds the loaded asset while it is alive.

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/runtime/SceneManager.h"

namespace engine {

class ResourceRequest : public AsyncOperation {
 public:
  // The loaded object: a prefab's template or an asset. nullptr once it
  // was destroyed.
  Object* asset() const {
    if (GameObject* prefab = prefab_.Get()) return prefab;
    return asset_ && asset_->alive() ? asset_.get() : nullptr;
  }
  // The loaded asset shared; nullptr for a prefab (see asset()).
  const std::shared_ptr<Object>& sharedAsset() const { return asset_; }

  // Engine use: the load finished.
  void Complete(std::shared_ptr<Object> asset, GameObject* prefab) {
    asset_ = std::move(asset);
    prefab_ = Ref<GameObject>(prefab);
    MarkDone();
  }

 private:
  std::shared_ptr<Object> asset_;
  Ref<GameObject> prefab_;
};

}  // namespace engine
