/*
 * Keeps one selected index and makes the tabs' selected states follow it. Init numbers the tabs
 * and subscribes to their clicks; a click then finds its tab by that number, while SelectTab takes
 * the index from the caller. Both update the state before raising events, so a listener reads the
 * new index.
 */
#include "game/ui/kit/TabView2D.h"

#include "game/ui/kit/UiEventKind.h"

namespace game {

void TabView2D::Init() {
  if (initialised_) return;
  ScrollView2D::Init();
  for (size_t i = 0; i < tabs.size(); ++i) {
    InteractiveElement2D* tab = tabs[i].Get();
    if (tab == nullptr) continue;
    tab->index = static_cast<int32_t>(i);
    // Clears whatever state the tab was set up with, so at most one is on after the line below the
    // loop.
    tab->SetSelected(false);
    tab->AddListener(UiEventKind::Click, UiEventHandler::Bind(this, &TabView2D::OnTabClicked));
  }
  if (InteractiveElement2D* tab = TabAt(selectedIndex_)) tab->SetSelected(true);
}

InteractiveElement2D* TabView2D::TabAt(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(tabs.size())) return nullptr;
  return tabs[static_cast<size_t>(index)].Get();
}

void TabView2D::OnTabClicked(const UiEvent& event) {
  auto* tab = event.GetSenderAs<InteractiveElement2D>();
  if (tab == nullptr) return;
  const int32_t i = tab->index;
  std::string_view kind = UiEventKind::Changed;
  if (i == selectedIndex_) {
    // Set again so that a repeated tap cannot leave the current tab off.
    if (InteractiveElement2D* current = TabAt(selectedIndex_)) current->SetSelected(true);
    kind = UiEventKind::SelectionRepeated;
  } else {
    if (InteractiveElement2D* previous = TabAt(selectedIndex_)) previous->SetSelected(false);
    selectedIndex_ = i;
    if (InteractiveElement2D* current = TabAt(i)) current->SetSelected(true);
  }
  Raise(kind);
  Raise(UiEventKind::ItemClicked);
}

// An index outside the tabs, such as -1, leaves none selected. No ItemClicked is raised here.
void TabView2D::SelectTab(int32_t index) {
  std::string_view kind = UiEventKind::Changed;
  if (index == selectedIndex_) {
    if (InteractiveElement2D* current = TabAt(index)) current->SetSelected(true);
    kind = UiEventKind::SelectionRepeated;
  } else {
    if (InteractiveElement2D* previous = TabAt(selectedIndex_)) previous->SetSelected(false);
    if (InteractiveElement2D* current = TabAt(index)) current->SetSelected(true);
    selectedIndex_ = index;
  }
  Raise(kind);
}

}  // namespace game
