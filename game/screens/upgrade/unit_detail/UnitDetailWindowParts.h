#pragma once
// Small steps every page of the unit detail window takes on its elements:
// a text by id, an element shown or hidden and a label set, each skipped
// when the prefab left the element empty, and the one-button notice.
// Their own namespace: the screens' files keep helpers of these names.

#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "game/core/LocalizedStringTable.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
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

}  // namespace game::unit_detail
