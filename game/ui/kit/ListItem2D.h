#pragma once
// A list cell: a container of its own parts, so taps on a part bubble to
// the list through the cell. Its parts array is set on the prefab and read
// by the stacked entry view.

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/ComplexComponent2D.h"

namespace game {

class ListItem2D : public ComplexComponent2D {
 public:
  // Prefab setting.
  std::vector<engine::Ref<engine::GameObject>> parts;

  void Init() override {
    if (!initialised_) ComplexComponent2D::Init();
  }
};

}  // namespace game
