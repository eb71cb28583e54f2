#pragma once
// Small steps every page of the unit detail window takes on its elements:
// a text by id, an element shown or hidden and a label set, each skipped
// when the prefab left the element empty, the one-button notice, and the
// parts of a list cell by position.
// Their own namespace: the screens' files keep helpers of these names.

#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "game/core/LocalizedStringTable.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/MessageBoxStyle.h"
#include "game/ui/windows/PopupManager.h"

namespace game::unit_detail {

inline const std::string& Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

template <class T>
void Shown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}

inline void SetText(const engine::Ref<Label2D>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// Input on and the normal look, or input off and the disabled look.
inline void SetEnabled(Element2D* element, bool enabled) {
  if (element == nullptr) return;
  if (enabled) {
    element->Enable();
  } else {
    element->Disable();
  }
}

inline void Notice(const std::string& text) {
  PopupManager::Instance().ShowMessageBox(MessageBoxStyle::Notice, std::string(), text);
}
inline void Notice(int32_t textId) { Notice(Text(textId)); }

// A cell's part by position; null past its parts or for a cell of another kind.
inline engine::GameObject* PartObject(Element2D* cell, size_t index) {
  auto* item = dynamic_cast<ListItem2D*>(cell);
  if (item == nullptr || index >= item->parts.size()) return nullptr;
  return item->parts[index].Get();
}

template <class T>
T* Part(Element2D* cell, size_t index) {
  engine::GameObject* part = PartObject(cell, index);
  return part != nullptr ? part->GetComponent<T>() : nullptr;
}

inline void ShowPart(Element2D* cell, size_t index, bool shown) {
  if (Element2D* part = Part<Element2D>(cell, index)) {
    part->SetVisible(shown);
  } else if (engine::GameObject* object = PartObject(cell, index)) {
    object->SetActive(shown);
  }
}

inline bool PartShown(Element2D* cell, size_t index) {
  engine::GameObject* part = PartObject(cell, index);
  return part != nullptr && part->activeSelf();
}

inline void SetPartText(Element2D* cell, size_t index, const std::string& text) {
  if (Label2D* label = Part<Label2D>(cell, index)) label->SetText(text);
}

// Exactly one click handler of that kind, however often a cell is bound.
inline void ListenClick(Element2D* element, const UiEventHandler& handler) {
  if (element == nullptr) return;
  element->RemoveListener(UiEventKind::Click, handler);
  element->AddListener(UiEventKind::Click, handler);
}

}  // namespace game::unit_detail
