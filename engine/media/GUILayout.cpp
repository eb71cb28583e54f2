/*
 * Computes rects for controls that are given without one, and hands them to GUI::Record. A stack
 * of groups holds the layout state: each group has an area and a cursor that moves as controls are
 * placed. Place works out a control's size and Advance reserves it in the innermost group. Opening
 * a group carves out what is left of its parent, and closing it charges the parent for the space
 * used. The stack lasts for one pass, cleared at its start and end.
 */
#include "engine/media/GUILayout.h"

#include <algorithm>

#include "engine/io/Screen.h"
#include "engine/media/GUI.h"
#include "engine/log/Debug.h"
#include "engine/text/Utf16.h"

namespace engine {
namespace {

enum class GroupKind { Root, Area, Horizontal, Vertical };

struct Group {
  GroupKind kind;
  Rect area;
  float cursor = 0.0f;  // along the group's direction
  float extent = 0.0f;  // largest size across it
  bool horizontal() const { return kind == GroupKind::Horizontal; }
};

std::vector<Group>& Stack() {
  static std::vector<Group> stack;
  return stack;
}

// The root is made on first use, so it takes the screen size of that moment. The reference is good
// only until the stack next grows or shrinks.
Group& Current() {
  auto& stack = Stack();
  if (stack.empty()) {
    stack.push_back(
        {GroupKind::Root, Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()))});
  }
  return stack.back();
}

float FontSize(const GUIStyle& style) { return style.fontSize > 0 ? static_cast<float>(style.fontSize) : 12.0f; }

float TextWidth(const std::string& text, const GUIStyle& style) {
  size_t characters = 0;
  // Steps by whole UTF-8 sequences, so a three-byte character counts once. "ab" at size 12 gives 2
  // x 0.6 x 12 + 8 = 22.4.
  for (size_t pos = 0; pos < text.size(); pos += DecodeUtf8(text, pos).length) ++characters;
  return static_cast<float>(characters) * 0.6f * FontSize(style) + 8.0f;
}

// Takes a size out of the current group and returns where it goes.
Rect Advance(float width, float height) {
  Group& g = Current();
  Rect r;
  if (g.horizontal()) {
    r = Rect(g.area.x + g.cursor, g.area.y, width, height);
    // The spacing is added after each entry, including the last; Close takes that one off again.
    g.cursor += width + GUILayout::kSpacing;
    g.extent = std::max(g.extent, height);
  } else {
    r = Rect(g.area.x, g.area.y + g.cursor, width, height);
    g.cursor += height + GUILayout::kSpacing;
    g.extent = std::max(g.extent, width);
  }
  return r;
}

Rect Place(const std::string& text, const GUIStyle& style, const GUILayout::Options& options) {
  const Group& g = Current();
  float width = g.horizontal() ? TextWidth(text, style) : g.area.width;
  float height = FontSize(style) + 8.0f;
  // -1 stands for no maximum, so a maximum of 0 still counts as a limit.
  float minW = 0.0f, maxW = -1.0f, minH = 0.0f, maxH = -1.0f;
  for (const auto& o : options) {
    switch (o.type) {
      case GUILayoutOption::Type::Width:
        width = o.value;
        break;
      case GUILayoutOption::Type::Height:
        height = o.value;
        break;
      case GUILayoutOption::Type::MinWidth:
        minW = o.value;
        break;
      case GUILayoutOption::Type::MaxWidth:
        maxW = o.value;
        break;
      case GUILayoutOption::Type::MinHeight:
        minH = o.value;
        break;
      case GUILayoutOption::Type::MaxHeight:
        maxH = o.value;
        break;
    }
  }
  // Limits are applied after the loop, so the order of the options does not matter between size
  // and limits. The minimum comes last and wins over a smaller maximum. For the same option given
  // twice, the later one holds.
  if (maxW >= 0.0f) width = std::min(width, maxW);
  if (maxH >= 0.0f) height = std::min(height, maxH);
  return Advance(std::max(width, minW), std::max(height, minH));
}

// The parent's cursor stays put while the child is open; Close moves it once the child's size is
// known. A parent with no room left gives the child a size of 0, not a negative one.
void Open(GroupKind kind) {
  const Group& parent = Current();
  Rect area;
  if (parent.horizontal()) {
    area = Rect(parent.area.x + parent.cursor, parent.area.y, std::max(0.0f, parent.area.width - parent.cursor),
                parent.area.height);
  } else {
    area = Rect(parent.area.x, parent.area.y + parent.cursor, parent.area.width,
                std::max(0.0f, parent.area.height - parent.cursor));
  }
  // parent may dangle after this push, so area is computed before it.
  Stack().push_back({kind, area});
}

void Close(GroupKind kind, const char* what) {
  auto& stack = Stack();
  // A mismatched end is logged and leaves the stack as it was.
  if (stack.empty() || stack.back().kind != kind) {
    Debug::LogError(std::string("GUILayout.") + what + ": no matching group is open");
    return;
  }
  // Copied before the pop, so that Advance below works on the parent.
  const Group child = stack.back();
  stack.pop_back();
  if (kind == GroupKind::Area) return;
  // A row of widths 22.4 and 60 ends with its cursor at 90.4, so it used 86.4. An empty group
  // would give -4, hence the floor at 0.
  const float used = std::max(0.0f, child.cursor - GUILayout::kSpacing);
  if (child.horizontal()) {
    Advance(used, child.extent);
  } else {
    // Controls in a vertical group default to its full width, so inside a row such a group takes
    // all the remaining width unless options narrow it.
    Advance(child.extent, used);
  }
}

}  // namespace

void GUILayout::Label(const std::string& text, const Options& options) { Label(text, GUI::skin()->label, options); }
void GUILayout::Label(const std::string& text, const GUIStyle& style, const Options& options) {
  GUI::Record(GUICallKind::Label, Place(text, style, options), text, nullptr, style, true);
}
void GUILayout::Box(const std::string& text, const Options& options) { Box(text, GUI::skin()->box, options); }
void GUILayout::Box(const std::string& text, const GUIStyle& style, const Options& options) {
  GUI::Record(GUICallKind::Box, Place(text, style, options), text, nullptr, style, true);
}
bool GUILayout::Button(const std::string& text, const Options& options) {
  return Button(text, GUI::skin()->button, options);
}
bool GUILayout::Button(const std::string& text, const GUIStyle& style, const Options& options) {
  return GUI::Record(GUICallKind::Button, Place(text, style, options), text, nullptr, style, true);
}

// Moves the cursor by exactly this much, with no kSpacing added.
void GUILayout::Space(float pixels) { Current().cursor += pixels; }

void GUILayout::BeginHorizontal() { Open(GroupKind::Horizontal); }
void GUILayout::EndHorizontal() { Close(GroupKind::Horizontal, "EndHorizontal"); }
void GUILayout::BeginVertical() { Open(GroupKind::Vertical); }
void GUILayout::EndVertical() { Close(GroupKind::Vertical, "EndVertical"); }
void GUILayout::BeginArea(const Rect& area) {
  Current();  // the root stays under every area
  Stack().push_back({GroupKind::Area, area});
}
void GUILayout::EndArea() { Close(GroupKind::Area, "EndArea"); }

void GUILayout::BeginPass() { Stack().clear(); }

void GUILayout::EndPass() {
  auto& stack = Stack();
  // The root is not counted as open. BeginArea creates it first for this reason: otherwise a lone
  // unclosed area would be taken for the root and go unreported.
  const size_t open = stack.empty() ? 0 : stack.size() - 1;
  if (open > 0) Debug::LogError("GUILayout: " + std::to_string(open) + " group(s) were begun and not ended");
  stack.clear();
}

}  // namespace engine
