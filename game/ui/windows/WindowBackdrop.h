#pragma once
// What a window lays under its content so it covers what lies below: a
// framed or full-screen window (one whose frame image, placed on its root,
// takes a good part of the screen) gets an opaque fill of the kit's palette
// behind that frame; a modal popup also dims the whole screen under it.
// Both are plain quads of the window's own object, drawn in its group
// before its elements, and come and go with the window.

namespace game {

class Screen2D;

class WindowBackdrop {
 public:
  // Area of the design screen a frame image must cover to be the window's.
  static constexpr float kFrameShare = 0.12f;
  static constexpr const char* kFillName = "WindowFill";
  static constexpr const char* kDimName = "PopupDim";

  // Once per screen, when it is first set up.
  static void Dress(Screen2D& screen);
};

}  // namespace game
