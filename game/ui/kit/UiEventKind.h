#pragma once
// The event kinds kit elements raise and windows listen for. Each is one
// fixed key; the texts are short so an event never allocates for its kind.

#include <string_view>

namespace game {

struct UiEventKind {
  // Interactive elements.
  static constexpr std::string_view Press = "press";
  static constexpr std::string_view Click = "click";
  static constexpr std::string_view Cancel = "cancel";
  static constexpr std::string_view Drag = "drag";
  static constexpr std::string_view Enable = "enable";
  static constexpr std::string_view Disable = "disable";
  static constexpr std::string_view AnimationEnd = "anim_end";
  // Buttons.
  static constexpr std::string_view LongPress = "long_press";
  static constexpr std::string_view LongPressEnd = "long_press_end";
  // Labels, views, lists, tabs, sliders, progress bars, slots.
  static constexpr std::string_view LabelClick = "label_click";
  static constexpr std::string_view ViewTapped = "view_tapped";
  static constexpr std::string_view ItemClicked = "item_clicked";
  static constexpr std::string_view ScrollStopped = "scroll_stopped";
  static constexpr std::string_view BounceAtStart = "bounce_start";
  static constexpr std::string_view BounceAtEnd = "bounce_end";
  static constexpr std::string_view Changed = "changed";
  static constexpr std::string_view SelectionRepeated = "sel_repeated";
  static constexpr std::string_view FillComplete = "fill_complete";
  static constexpr std::string_view SlotPickUp = "slot_pick_up";
  static constexpr std::string_view SlotDrop = "slot_drop";
  static constexpr std::string_view PressSelected = "press_selected";
};

}  // namespace game
