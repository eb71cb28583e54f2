#pragma once
// Whether a kit element stands on the screen, as the job's touches need to
// know: active with all its parents. An element's own visible flag is set
// only by a call that shows or hides it, so an element built active and
// never shown by a call is on the screen all the same.

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/Element2D.h"

namespace app {

inline bool ElementShown(const game::Element2D* element) {
  return element != nullptr && element->gameObject()->activeInHierarchy();
}

template <class T>
bool ElementShown(const engine::Ref<T>& element) {
  return ElementShown(static_cast<const game::Element2D*>(element.Get()));
}

}  // namespace app
