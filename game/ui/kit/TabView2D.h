#pragma once
// A scroll view holding a row of tabs that act as one radio group: tapping
// a tab selects it and deselects the previous one. A strip longer than the
// view drags like any scroll view.

#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "game/ui/kit/ScrollView2D.h"

namespace game {

class TabView2D : public ScrollView2D {
 public:
  // Prefab setting, in tab order.
  std::vector<engine::Ref<InteractiveElement2D>> tabs;

  void Init() override;
  void OnTabClicked(const UiEvent& event);
  void SelectTab(int32_t index);
  int32_t GetSelectedIndex() const { return selectedIndex_; }

 private:
  InteractiveElement2D* TabAt(int32_t index) const;

  int32_t selectedIndex_ = 0;
};

}  // namespace game
