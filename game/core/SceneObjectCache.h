#pragma once
// Scene objects kept by name for the scene that made them, and the names
// the scene looks for there. A new main scene starts from an empty cache
// holding only the default names: what an earlier scene kept is destroyed.

#include <set>
#include <string>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"

namespace game {

class SceneObjectCache {
 public:
  // The two names every scene's cache starts with.
  static constexpr std::string_view kDefaultNames[] = {"scene_root", "interface_root"};

  // Keeps the object under the name (replacing what the name held).
  static void Keep(const std::string& name, engine::GameObject* object);
  // The object kept under the name; null when none or destroyed.
  static engine::GameObject* Find(const std::string& name);
  static bool HasName(const std::string& name) { return names_.count(name) > 0; }
  static void AddName(const std::string& name) { names_.insert(name); }

  static void RegisterDefaultNames();
  // Destroys every kept object, then forgets the objects and the names.
  static void ReleaseAll();

 private:
  static inline engine::OrderedMap<std::string, engine::Ref<engine::GameObject>> objects_;
  static inline std::set<std::string> names_;
};

}  // namespace game
