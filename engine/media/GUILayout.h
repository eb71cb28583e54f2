#pragma once
// Automatic layout on top of GUI: controls are placed one after the other in
// the open group (vertical unless a horizontal group is open), starting at
// the top left of the screen or of the open area. Headless there is no text
// measuring, so sizes follow a fixed rule, good enough to find a control
// again by position: a line is (font size + 8) pixels high with the style's
// font size or 12; in a vertical group a control takes the group's width, in
// a horizontal one (characters x 0.6 x font size + 8) pixels; Width/Height
// options replace these and Min/Max options clamp them. Controls are kSpacing
// pixels apart. Groups left open at the end of a pass are logged and closed.

#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/media/GUIStyle.h"

namespace engine {

struct GUILayoutOption {
  enum class Type { Width, Height, MinWidth, MaxWidth, MinHeight, MaxHeight };
  Type type;
  float value;
};

class GUILayout {
 public:
  using Options = std::vector<GUILayoutOption>;
  static constexpr float kSpacing = 4.0f;

  static GUILayoutOption Width(float width) { return {GUILayoutOption::Type::Width, width}; }
  static GUILayoutOption Height(float height) { return {GUILayoutOption::Type::Height, height}; }
  static GUILayoutOption MinWidth(float width) { return {GUILayoutOption::Type::MinWidth, width}; }
  static GUILayoutOption MaxWidth(float width) { return {GUILayoutOption::Type::MaxWidth, width}; }
  static GUILayoutOption MinHeight(float height) { return {GUILayoutOption::Type::MinHeight, height}; }
  static GUILayoutOption MaxHeight(float height) { return {GUILayoutOption::Type::MaxHeight, height}; }

  static void Label(const std::string& text, const Options& options = {});
  static void Label(const std::string& text, const GUIStyle& style, const Options& options = {});
  static void Box(const std::string& text, const Options& options = {});
  static void Box(const std::string& text, const GUIStyle& style, const Options& options = {});
  static bool Button(const std::string& text, const Options& options = {});
  static bool Button(const std::string& text, const GUIStyle& style, const Options& options = {});
  static void Space(float pixels);

  static void BeginHorizontal();
  static void EndHorizontal();
  static void BeginVertical();
  static void EndVertical();
  // A vertical group at a fixed place, outside the flow of its parent.
  static void BeginArea(const Rect& area);
  static void EndArea();

 private:
  friend class GUI;
  static void BeginPass();
  static void EndPass();
};

}  // namespace engine
