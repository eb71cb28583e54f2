#pragma once
// What a window lays under its content so it covers what lies below: a
// framed window (one whose frame image, placed on its root, takes a good
// part of the screen) gets an opaque fill of the kit's palette behind each
// such frame, a full-screen one (modal, its elements spread over the
// screen) a fill of the whole screen; a modal popup also dims the whole
// screen under it.
// Both are plain quads of the window's own object, drawn in its group
// before its elements, and come and go with the window.

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"

namespace engine {
class Transform;
}

namespace game {

class Element2D;
class Screen2D;

class WindowBackdrop {
 public:
  // Area of the design screen a frame image must cover to be the window's.
  static constexpr float kFrameShare = 0.12f;
  // Share of the design screen a modal window's elements must span to be a
  // full-screen window (a popup's frame and buttons span less).
  static constexpr float kFullScreenShare = 0.75f;
  static constexpr const char* kFillName = "WindowFill";
  static constexpr const char* kDimName = "PopupDim";
  static constexpr const char* kCoverName = "ScreenCover";
  static constexpr const char* kRimName = "FrameRim";
  // Design units of the light rim round a popup's frame.
  static constexpr float kPopupRimWidth = 3.0f;

  // Once per screen, when it is first set up.
  static void Dress(Screen2D& screen);
  // A dressed popup (dimmed, not full-screen, not fitted into a host).
  static bool PopsIn(Screen2D& screen);
  // The screen made a page of another window's area (size in design
  // units): its dimming and whole-screen fill go, and a modal screen's
  // touches are kept to the area, so the host's own buttons stay reachable.
  static void FitInto(Screen2D& screen, engine::Vector2 area);
  // A window that switches the world's camera off takes the screen: an
  // opaque fill of the whole screen behind its content while `covered`
  // holds, so neither a black world nor the windows under it show beside
  // it. A page fitted into a host leaves the screen to its host.
  static void CoverScreen(Screen2D& screen, bool covered);
  // An opaque fill of the element's own box behind it: a chip that texts of
  // a window without a frame (the heads-up display over the world) stand on.
  static void FillUnder(Element2D& element);
  // A rim of the colour around the element's box, behind its fill: a
  // popup's frame that stands over a screen of buttons reads apart from
  // the ones it half covers.
  static void RimAround(Element2D& element, engine::Color32 colour, float width);
  // A well of the darkest fill (`TextContrast::kWellFill`) over the
  // element's box, behind what stands in it: figures in a colour that reads
  // only on a dark ground.
  static void SinkUnder(Element2D& element);
  // The same under every label and button of the window's tree that can
  // hold a text: for an overlay whose texts all float over the world.
  static void FillUnderTexts(engine::Transform& root);
};

}  // namespace game
