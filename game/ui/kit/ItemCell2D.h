#pragma once
// A list cell whose child elements are addressed by their position in the
// cell prefab's `elements` array (a child may be a cell of its own). Touch
// handling is switched for the cell and everything in the array at once.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "game/ui/kit/ListItem2D.h"

namespace game {

class ItemCell2D : public ListItem2D {
 public:
  // Prefab setting; a slot may be empty.
  std::vector<engine::Ref<Element2D>> elements;

  // The element at the position, or null when the array has no live one there.
  Element2D* GetElement(size_t index) const;
  // The element at the position as that kit class; null when it is not one.
  template <class T>
  T* GetElementAs(int32_t index) const {
    return index < 0 ? nullptr : dynamic_cast<T*>(GetElement(static_cast<size_t>(index)));
  }
  // Shows or hides the element at the position, when there is one.
  void SetElementVisible(size_t index, bool visible) const;
  // Collider on (off) for the cell and, passed on, for every element of
  // the array and every nested cell's own array.
  void EnableTouch();
  void DisableTouch();
  bool touchEnabled() const { return touchEnabled_; }
  // The interface dump shows a cell that takes no tap.
  std::string DumpState() const override { return IsEnabled() && touchEnabled_ ? std::string() : "disabled"; }

 private:
  void SetTouch(bool on);
  bool touchEnabled_ = true;
};

}  // namespace game
