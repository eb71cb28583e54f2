#pragma once
// The immediate-mode GUI that behaviours draw from OnGUI. Headless nothing
// is drawn: every control is recorded with the state it was drawn in, and
// the record of the last GUI pass stays readable until the next pass begins
// (LastFrameCalls). Each pass starts from the default state: colour white,
// depth 0, identity matrix, enabled, the default skin.
//
// Rects are in GUI space: pixels from the top left of the screen, y down,
// before GUI::matrix is applied.
//
// Buttons: a test presses one between frames, by its text or at a point in
// GUI space (through GUI::matrix); in the next GUI pass the first enabled
// button drawn that matches returns true, once. A press that no button takes
// in that pass is dropped, like a tap on nothing.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/media/GUISkin.h"
#include "engine/media/GUIStyle.h"
#include "engine/media/Texture.h"
#include "engine/object/Ref.h"

namespace engine {

enum class GUICallKind { Label, Box, Button, DrawTexture };
enum class ScaleMode : int32_t { StretchToFill = 0, ScaleAndCrop = 1, ScaleToFit = 2 };

struct GUICall {
  GUICallKind kind = GUICallKind::Label;
  Rect rect;
  std::string text;
  Ref<Texture> texture;
  GUIStyle style;
  Color color = Color::white;
  int depth = 0;
  Matrix4x4 matrix = Matrix4x4::identity;
  bool enabled = true;
  bool pressed = false;     // a button that returned true
  bool fromLayout = false;  // placed by GUILayout
};

class GUI {
 public:
  static void Label(const Rect& rect, const std::string& text);
  static void Label(const Rect& rect, const std::string& text, const GUIStyle& style);
  static void Box(const Rect& rect, const std::string& text);
  static void Box(const Rect& rect, const std::string& text, const GUIStyle& style);
  static bool Button(const Rect& rect, const std::string& text);
  static bool Button(const Rect& rect, const std::string& text, const GUIStyle& style);
  static void DrawTexture(const Rect& rect, Texture* texture, ScaleMode scaleMode = ScaleMode::StretchToFill,
                          bool alphaBlend = true);

  // Tint of everything drawn after.
  static Color color();
  static void SetColor(const Color& color);
  // Order between the GUI of different behaviours: lower in front.
  static int depth();
  static void SetDepth(int depth);
  static Matrix4x4 matrix();
  static void SetMatrix(const Matrix4x4& matrix);
  // Disabled controls draw but do not react.
  static bool enabled();
  static void SetEnabled(bool enabled);
  // The current skin; null puts back the default one. The GUI does not own
  // a skin it is given.
  static GUISkin* skin();
  static void SetSkin(GUISkin* skin);

  static void PressButtonForTesting(std::string text);
  static void PressAtForTesting(const Vector2& guiPoint);
  static const std::vector<GUICall>& LastFrameCalls();
  // Drops the record and any press, restores the default state and a fresh
  // default skin.
  static void ResetToStart();

 private:
  friend class GUILayout;
  friend class GuiPassPump;
  static void EnsurePumps();
  static bool Record(GUICallKind kind, const Rect& rect, const std::string& text, Texture* texture,
                     const GUIStyle& style, bool fromLayout);
  static void BeginPass();
  static void EndPass();
};

}  // namespace engine
