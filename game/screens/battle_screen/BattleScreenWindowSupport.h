#pragma once
// Small steps the battle screen's files share: each touches an element only
// while it is alive.

#include <charconv>
#include <memory>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/core/LocalizedStringTable.h"
#include "game/core/SafeFormat.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Label2D.h"

namespace engine {
class Texture;
}  // namespace engine

namespace game::battle_screen {

// Icons of the ability and the timed-entry folders; a name that would leave
// its folder (a separator, "..") loads nothing.
std::shared_ptr<engine::Texture> LoadAbilityIcon(std::string_view name);
std::shared_ptr<engine::Texture> LoadEntryIcon(std::string_view name);
// The ability's picture, or the kit's pictogram where the content has none:
// a slot or a cell without one would show an empty frame.
std::shared_ptr<engine::Texture> AbilityPicture(std::string_view name, Icon fallback = Icon::Ability);
void PlaySound(int32_t sound);
// The premium price of restarting the current stage.
int32_t StageRestartPrice();

// The id a slot button or a cell's button carries.
inline constexpr std::string_view kIdKey = "id";

template <class T>
void SetShown(const engine::Ref<T>& element, bool shown) {
  if (T* e = element.Get()) e->SetVisible(shown);
}

template <class T>
bool Visible(const engine::Ref<T>& element) {
  const T* e = element.Get();
  return e != nullptr && e->IsVisible();
}

template <class T>
void SetText(const engine::Ref<T>& label, std::string_view text) {
  if (T* l = label.Get()) l->SetText(text);
}

template <class T>
void SetElementEnabled(T* element, bool enabled) {
  if (element == nullptr) return;
  if (enabled) {
    element->Enable();
  } else {
    element->Disable();
  }
}

// The kit's look of an offer that can be taken or not, then the state.
template <class T>
void SetOfferEnabled(T* element, bool enabled) {
  if (element == nullptr) return;
  if (enabled) {
    element->ShowAvailable();
  } else {
    element->ShowUnavailable();
  }
  SetElementEnabled(element, enabled);
}

inline std::string Text(int32_t id) { return LocalizedStringTable::Instance().GetText(id); }

inline std::string TextWith(int32_t id, const FormatArg& arg) { return SafeFormat::Format(Text(id), arg); }

// A whole decimal number, or none for an empty or malformed text.
inline std::optional<int32_t> ParseInt(std::string_view text) {
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The component of the named child under the element; null when either
// is missing.
template <class T>
T* Child(const Element2D* parent, const char* name) {
  if (parent == nullptr) return nullptr;
  engine::Transform* child = parent->transform()->Find(name);
  return child != nullptr ? child->GetComponent<T>() : nullptr;
}

// The element's local depth, its x and y kept.
inline void SetDepth(Element2D* element, float z) {
  if (element == nullptr) return;
  engine::Transform* t = element->transform();
  const engine::Vector3 p = t->localPosition();
  t->SetLocalPosition({p.x, p.y, z});
}

}  // namespace game::battle_screen
