#pragma once
// Base of the list-row binders: a row's root component, bound once it is
// alive, and the lookup of the row's widgets below it by path.

#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace game {

class RowBinder {
 public:
  virtual ~RowBinder() = default;

  // Binds the root when the component is alive; otherwise the root stays.
  void Bind(engine::Component* component) {
    engine::Ref<engine::Component> ref(component);
    if (ref) root = ref;
  }

  // The T of the object at the path below the root (names level by level,
  // '/' between them); none before Bind, after the root died, or when
  // nothing alive is there.
  template <class T>
  T* FindChild(std::string_view path) const {
    if (!root) return nullptr;
    engine::Transform* found = root->transform()->Find(std::string(path));
    if (found == nullptr) return nullptr;
    engine::Ref<engine::GameObject> object(found->gameObject());
    if (!object) return nullptr;
    return object->GetComponent<T>();
  }

  engine::Ref<engine::Component> root;
};

}  // namespace game
