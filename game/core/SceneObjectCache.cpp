/*
 * Both containers are class-wide, so they outlive a scene until ReleaseAll runs. It clears the
 * names too, so RegisterDefaultNames must come after it.
 */
#include "game/core/SceneObjectCache.h"

#include <vector>

#include "engine/object/Object.h"

namespace game {

void SceneObjectCache::Keep(const std::string& name, engine::GameObject* object) {
  objects_.insert_or_assign(name, engine::Ref<engine::GameObject>(object));
}

engine::GameObject* SceneObjectCache::Find(const std::string& name) {
  const engine::Ref<engine::GameObject>* kept = objects_.find(name);
  return kept != nullptr ? kept->Get() : nullptr;
}

void SceneObjectCache::RegisterDefaultNames() {
  for (std::string_view name : kDefaultNames) names_.insert(std::string(name));
}

void SceneObjectCache::ReleaseAll() {
  for (const auto& [name, object] : objects_) {
    // An entry may be null or already destroyed elsewhere, so it is tested first.
    if (object) engine::Object::Destroy(object.Get());
  }
  objects_.clear();
  names_.clear();
}

}  // namespace game
