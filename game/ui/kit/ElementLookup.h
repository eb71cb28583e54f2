#pragma once
// Finding a window's named parts next to the elements it holds: a component
// on a child object found by name below an element, or below the element's
// parent object (a row's bars beside its value label). Null when the
// element, the object or the component is missing.

#include <string>
#include <string_view>

#include "engine/object/Transform.h"
#include "game/ui/kit/Element2D.h"

namespace game {

struct ElementLookup {
  template <class T>
  static T* Below(const Element2D* element, std::string_view name) {
    return element != nullptr ? element->GetChildComponent<T>(name) : nullptr;
  }
  template <class T>
  static T* Beside(const Element2D* element, std::string_view name) {
    if (element == nullptr) return nullptr;
    engine::Transform* parent = element->transform()->parent();
    engine::Transform* found = parent != nullptr ? parent->Find(std::string(name)) : nullptr;
    return found != nullptr ? found->GetComponent<T>() : nullptr;
  }
};

}  // namespace game
