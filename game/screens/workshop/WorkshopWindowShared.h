#pragma once
// What the workshop window's source files share: element guards, texts,
// icons and the keyed item names of materials and rewards.

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/data/rows/DataItemRow.h"
#include "game/net/messages/exchange/ExchangeStateRequest.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"

namespace game {

class UiEvent;
class WorkshopWindow;

namespace workshop {

template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->SetVisible(shown);
}
inline void SetShown(Element2D* element, bool shown) {
  if (element != nullptr) element->SetVisible(shown);
}
template <class T>
void SetLabel(const engine::Ref<T>& label, const std::string& text) {
  if (label) label->SetText(text);
}
inline void SetLabel(Label2D* label, const std::string& text) {
  if (label != nullptr) label->SetText(text);
}
// The element's whole object on or off (the effect and the timer group).
template <class T>
void SetActiveObject(const engine::Ref<T>& element, bool active) {
  if (element) element->gameObject()->SetActive(active);
}
template <class T>
bool IsActiveObject(const engine::Ref<T>& element) {
  return element && element->gameObject()->activeSelf();
}

std::string Text(int32_t id);
void SetIcon(Label2D* label, const std::string& iconName);
std::shared_ptr<const DataItemRow> KeyedItem(int32_t id);
std::string KeyedIcon(int32_t id);
std::string KeyedName(int32_t id);
// Removes the handler first, so that it is registered once.
void Listen(Element2D* element, WorkshopWindow* window, void (WorkshopWindow::*handler)(const UiEvent&));
// The value part of each stat text, in order.
std::vector<std::string> StatValues(const ExchangeEntry& item);
// The item's description formatted with its stat values.
std::string Description(const ExchangeEntry& item);

}  // namespace workshop
}  // namespace game
