#pragma once
// The styles the immediate-mode controls draw with by default, and any
// further named styles.

#include <string>
#include <vector>

#include "engine/media/GUIStyle.h"

namespace engine {

class GUISkin {
 public:
  // Styles named "box", "label" and "button" with light text.
  GUISkin();

  GUIStyle box;
  GUIStyle label;
  GUIStyle button;
  std::vector<GUIStyle> customStyles;

  // box, label, button or a custom style by name (exact); null when missing.
  GUIStyle* FindStyle(const std::string& name);
  // As FindStyle; a missing name logs a warning and gives a fallback style
  // of this skin (a shared scratch style, not one of the named ones).
  GUIStyle& GetStyle(const std::string& name);

 private:
  GUIStyle missing_;
};

}  // namespace engine
