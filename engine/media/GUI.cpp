/*
 * Records immediate-mode controls and decides which button a simulated press hits. Two frame pumps
 * bracket the OnGUI calls: BeginPass empties the record, makes the pending press active and
 * restores the default state, and EndPass drops a press nobody took. In between, controls funnel
 * through Record, which copies the current state into a GUICall. All of it lives in one static
 * State, shared with GUILayout through Record.
 */
#include "engine/media/GUI.h"

#include "engine/media/GUILayout.h"
#include "engine/runtime/FramePump.h"
#include "engine/runtime/Services.h"

namespace engine {
namespace {

// A press by text has text set and ignores point; a press at a point leaves text empty.
struct Press {
  std::optional<std::string> text;
  Vector2 point;
};

struct State {
  std::vector<GUICall> calls;
  // There is one slot, so a second press before the next pass replaces the first.
  std::optional<Press> pending;  // asked for, waits for the next pass
  std::optional<Press> active;   // open to the buttons of this pass
  Color color = Color::white;
  int depth = 0;
  Matrix4x4 matrix = Matrix4x4::identity;
  bool enabled = true;
  GUISkin* skin = nullptr;
};

State& S() {
  static State state;
  return state;
}

GUISkin& DefaultSkin() {
  static GUISkin skin;
  return skin;
}

// Only the choice of skin is reset. Edits made to the default skin itself last until ResetToStart.
void ResetPassState(State& s) {
  s.color = Color::white;
  s.depth = 0;
  s.matrix = Matrix4x4::identity;
  s.enabled = true;
  s.skin = nullptr;
}

bool Matches(const Press& press, const Rect& rect, const std::string& text, const Matrix4x4& matrix) {
  if (press.text) return *press.text == text;
  // Rects are given before the matrix, so the point is taken back through its inverse. At scale 2,
  // point (50, 50) becomes (25, 25), which lies inside Rect(20, 20, 30, 30), while (30, 30)
  // becomes (15, 15) and misses.
  return rect.Contains(matrix.inverse().MultiplyPoint3x4(press.point));
}

}  // namespace

// Opens and closes the GUI's pass around the runtime's OnGUI calls.
class GuiPassPump final : public FramePump {
 public:
  explicit GuiPassPump(bool begin) : begin_(begin) {}
  void Pump() override { begin_ ? GUI::BeginPass() : GUI::EndPass(); }

 private:
  bool begin_;
};

// The static initialiser registers the pair once, however often this is called. The presses call
// it too, since without the pumps a pending press would never become active.
void GUI::EnsurePumps() {
  static GuiPassPump begin(true);
  static GuiPassPump end(false);
  static const bool registered = [] {
    FramePumps::Add(&begin, FramePhase::BeforeGui);
    FramePumps::Add(&end, FramePhase::AfterGui);
    return true;
  }();
  (void)registered;
}

void GUI::BeginPass() {
  State& s = S();
  s.calls.clear();
  s.active = std::move(s.pending);
  // Moving from an optional leaves it engaged, so without this reset the press would come back in
  // the following pass.
  s.pending.reset();
  ResetPassState(s);
  GUILayout::BeginPass();
}

void GUI::EndPass() {
  S().active.reset();
  GUILayout::EndPass();
}

bool GUI::Record(GUICallKind kind, const Rect& rect, const std::string& text, Texture* texture, const GUIStyle& style,
                 bool fromLayout) {
  EnsurePumps();
  State& s = S();
  bool pressed = false;
  if (kind == GUICallKind::Button && s.enabled && s.active && Matches(*s.active, rect, text, s.matrix)) {
    pressed = true;
    // Taking the press here keeps later matching buttons in the pass from firing as well.
    s.active.reset();
  }
  GUICall call;
  call.kind = kind;
  call.rect = rect;
  call.text = text;
  call.texture = texture;
  call.style = style;
  call.color = s.color;
  call.depth = s.depth;
  call.matrix = s.matrix;
  call.enabled = s.enabled;
  call.pressed = pressed;
  call.fromLayout = fromLayout;
  s.calls.push_back(std::move(call));
  return pressed;
}

void GUI::Label(const Rect& rect, const std::string& text) { Label(rect, text, skin()->label); }
void GUI::Label(const Rect& rect, const std::string& text, const GUIStyle& style) {
  Record(GUICallKind::Label, rect, text, nullptr, style, false);
}
void GUI::Box(const Rect& rect, const std::string& text) { Box(rect, text, skin()->box); }
void GUI::Box(const Rect& rect, const std::string& text, const GUIStyle& style) {
  Record(GUICallKind::Box, rect, text, nullptr, style, false);
}
bool GUI::Button(const Rect& rect, const std::string& text) { return Button(rect, text, skin()->button); }
bool GUI::Button(const Rect& rect, const std::string& text, const GUIStyle& style) {
  return Record(GUICallKind::Button, rect, text, nullptr, style, false);
}
void GUI::DrawTexture(const Rect& rect, Texture* texture, ScaleMode /*scaleMode*/, bool /*alphaBlend*/) {
  Record(GUICallKind::DrawTexture, rect, std::string(), texture, GUIStyle{}, false);
}

Color GUI::color() { return S().color; }
void GUI::SetColor(const Color& color) { S().color = color; }
int GUI::depth() { return S().depth; }
void GUI::SetDepth(int depth) { S().depth = depth; }
Matrix4x4 GUI::matrix() { return S().matrix; }
void GUI::SetMatrix(const Matrix4x4& matrix) { S().matrix = matrix; }
bool GUI::enabled() { return S().enabled; }
void GUI::SetEnabled(bool enabled) { S().enabled = enabled; }
// Does not return null, so callers can read a style from it directly.
GUISkin* GUI::skin() { return S().skin != nullptr ? S().skin : &DefaultSkin(); }
void GUI::SetSkin(GUISkin* skin) { S().skin = skin; }

void GUI::PressButtonForTesting(std::string text) {
  EnsurePumps();
  S().pending = Press{std::move(text), {}};
}

void GUI::PressAtForTesting(const Vector2& guiPoint) {
  EnsurePumps();
  S().pending = Press{std::nullopt, guiPoint};
}

// This is the live record, not a copy: the next BeginPass clears it under anyone holding the
// reference.
const std::vector<GUICall>& GUI::LastFrameCalls() { return S().calls; }

void GUI::ResetToStart() {
  State& s = S();
  s.calls.clear();
  s.pending.reset();
  s.active.reset();
  ResetPassState(s);
  // Assigned in place, so pointers to the default skin stay valid but see fresh styles.
  DefaultSkin() = GUISkin();
  // Clears groups left open without logging them, unlike GUILayout::EndPass.
  GUILayout::BeginPass();
}

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::GUI, &GUI::ResetToStart);
}  // namespace

}  // namespace engine
