#pragma once
// Reuses scene objects that are spawned and dropped often (effects and the
// like). Objects live in one list per pool key (a fixed prefix and the
// object's name); Get reactivates a free one or has the factory instantiate
// a new one, Return deactivates it and parks it under the pool's root.
// An object whose prefab has no PooledItem is handed out untracked.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "game/core/PooledItem.h"

namespace engine {
class GameObject;
}

namespace game {

class ObjectPool {
 public:
  // Holds one '|'; the part after it is the name given to the factory.
  static constexpr std::string_view kKeyPrefix = "pool|";
  static constexpr std::string_view kRootName = "ObjectPool";

  using Factory = std::function<engine::GameObject*(const std::string& name)>;

  static ObjectPool& Instance();

  // A free object of the name, active; a new one when none is free; none
  // when the factory gives nothing.
  engine::GameObject* Get(std::string_view name);
  // Frees the item (deactivated, under the root); dead entries of its key
  // are dropped.
  void Return(PooledItem* item);
  // Forgets every list and destroys the root with what is parked under it.
  void Clear();
  // The root, made anew when it is missing or destroyed.
  engine::GameObject* GetRoot();

  // The class-wide factory: loads the named prefab and instantiates it.
  static void SetFactory(Factory factory);

  const std::vector<engine::Ref<PooledItem>>* ListOf(std::string_view key) const;

  // A fresh pool and the default factory.
  static void ResetToStart();

 private:
  std::map<std::string, std::vector<engine::Ref<PooledItem>>, std::less<>> lists_;
  engine::Ref<engine::GameObject> root_;
};

}  // namespace game
