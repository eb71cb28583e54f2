#pragma once
// A list view that selects a cell the moment a finger goes down on it and
// says so with PressSelected; the rest (the tap on release included) is the
// list view's. The press selects even while the selection is locked.

#include "game/ui/kit/ListView2D.h"

namespace game {

class PressSelectListView2D : public ListView2D {
 public:
  void OnChildPress(InteractiveElement2D* source, ComplexComponent2D* via, float x, float y) override {
    ListView2D::OnChildPress(source, via, x, y);
    const int32_t index = via != nullptr ? via->index : (source != nullptr ? source->index : -1);
    if (source != nullptr && !source->IsSelectable()) return;
    // A press on something that is not a cell selects nothing.
    if (GetItem(index) == nullptr) return;
    SelectItem(index);
    Raise(UiEventKind::PressSelected);
  }
};

}  // namespace game
