#pragma once
// A list cell (a container, so touches on its parts reach the list) whose
// parts are addressed by position: the prefab fills `elements`, and the
// window that owns the list gives each position its role. A part may itself be an ItemCell2D (a sub-cell with parts of its
// own). Touch can be switched off for the cell and all its parts without
// changing their look; Disable (inherited) is the disabled look.

#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "game/ui/kit/ComplexComponent2D.h"

namespace game {

class ItemCell2D : public ComplexComponent2D {
 public:
  // Prefab setting.
  std::vector<engine::Ref<Element2D>> elements;

  // A list sets up the cells it makes once more.
  void Init() override {
    if (!initialised_) ComplexComponent2D::Init();
  }

  // The part at the position; null when the prefab has none there or it is
  // gone.
  Element2D* GetElement(int32_t index) const;
  template <class T>
  T* GetElementAs(int32_t index) const {
    return dynamic_cast<T*>(GetElement(index));
  }
  // Collider on (off) for the cell and, through them, its parts.
  void EnableTouch();
  void DisableTouch();
  bool IsTouchEnabled() const { return touchEnabled_; }

 private:
  void SetTouch(bool on);
  bool touchEnabled_ = true;
};

}  // namespace game
