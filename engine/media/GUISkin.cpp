/*
 * Builds the three built-in styles of a skin and looks styles up by name, with a logged fallback
 * for unknown names.
 */
#include "engine/media/GUISkin.h"

#include "engine/log/Debug.h"

namespace engine {
namespace {

GUIStyle Named(const char* name, TextAnchor alignment, bool wordWrap) {
  GUIStyle style;
  style.name = name;
  style.normal.textColor = Color(0.9f, 0.9f, 0.9f, 1.0f);
  style.hover.textColor = Color::white;
  style.active.textColor = Color::white;
  style.alignment = alignment;
  style.wordWrap = wordWrap;
  return style;
}

}  // namespace

GUISkin::GUISkin()
    : box(Named("box", TextAnchor::UpperCenter, false)),
      label(Named("label", TextAnchor::UpperLeft, true)),
      button(Named("button", TextAnchor::MiddleCenter, false)) {}

// Built-in styles are tried first, so they hide custom ones of the same name. A pointer into
// customStyles is good only until that vector reallocates.
GUIStyle* GUISkin::FindStyle(const std::string& name) {
  if (name == box.name) return &box;
  if (name == label.name) return &label;
  if (name == button.name) return &button;
  for (auto& style : customStyles) {
    if (style.name == name) return &style;
  }
  return nullptr;
}

GUIStyle& GUISkin::GetStyle(const std::string& name) {
  if (GUIStyle* style = FindStyle(name)) return *style;
  Debug::LogWarning("Unable to find style '" + name + "' in skin");
  // Each miss overwrites the same object, so a reference from an earlier miss changes with it.
  missing_ = GUIStyle{};
  missing_.name = name;
  return missing_;
}

}  // namespace engine
