#pragma once
// How an immediate-mode control draws its text and background. Plain data:
// the GUI records the style a control was drawn with.

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/media/TextAnchor.h"
#include "engine/media/Texture.h"

namespace engine {

struct GUIStyleState {
  std::shared_ptr<Texture> background;
  Color textColor = Color::black;
};

struct GUIStyle {
  std::string name;
  GUIStyleState normal;
  GUIStyleState hover;
  GUIStyleState active;
  // 0: the skin's default size.
  int fontSize = 0;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = false;
  bool wordWrap = false;
};

}  // namespace engine
