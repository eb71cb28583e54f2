#pragma once
// Test support only: a fresh runtime and resource root with every kit and
// window service at its defaults, a small fixture bitmap font, and helpers
// to make a kit root and drive touches.
//
// Fixture font (every number of the font registry's bitmap fonts): line
// height 12; advances: most printable characters 10, ' ' 5 (no quad), 'i' 4,
// '.' and ',' 3, '-' 6; glyphs 8 x 10 (2 x 10 for 'i', '.', ','), 4 x 2 for '-'.

#include <functional>
#include <string>
#include <string_view>

#include "engine/assets/AssetsTestFixture_test.h"
#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/io/Screen.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/media/Font.h"
#include "engine/media/Shader.h"
#include "engine/object/GameObject.h"
#include "game/core/ClientSession.h"
#include "game/core/LocalizedStringTable.h"
#include "game/ui/kit/BitmapFont.h"
#include "game/ui/kit/FontRegistry.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/core/ScreenResolution.h"
#include "game/ui/kit/TextMeshFormatter.h"
#include "game/ui/kit/TouchKeyboardService.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game::testing {

inline std::string FixtureFontXml() {
  std::string xml = "<?xml version=\"1.0\"?>\n<font>\n  <common lineHeight=\"12\" scaleW=\"256\" scaleH=\"256\"/>\n  <chars>\n";
  for (int code = 32; code < 127; ++code) {
    int width = 8, height = 10, advance = 10, yoffset = 1;
    switch (code) {
      case ' ': width = 0, height = 0, advance = 5; break;
      case 'i': width = 2, advance = 4; break;
      case '.':
      case ',': width = 2, advance = 3; break;
      case '-': width = 4, height = 2, advance = 6, yoffset = 5; break;
      default: break;
    }
    const int x = (code % 16) * 16;
    const int y = (code / 16) * 16;
    xml += "    <char id=\"" + std::to_string(code) + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" xoffset=\"0\" yoffset=\"" + std::to_string(yoffset) + "\" xadvance=\"" + std::to_string(advance) +
           "\"/>\n";
  }
  xml += "  </chars>\n</font>\n";
  return xml;
}

// What a popup's prefab leaves behind that no session part holds: the open
// list. The session restart puts the kit services (fonts registry,
// materials, formatter, root) back at their defaults, the engine's restart
// the fonts' listeners; for fixtures that show popups without the whole kit
// fixture.
inline void ResetTextServices() { Screen2DHandler::ClearOpenList(); }

// The kit's default materials and a root to serve them, on the screen as it
// is: what a dimmed or blocked button's look needs (the caller's runtime
// owns the root).
inline VeskerUI* MakeMaterialsRoot() {
  KitMaterials::RegisterDefaults();
  engine::GameObject* go = engine::GameObject::Create("UIRoot");
  go->SetActive(false);
  go->AddComponent<engine::AudioSource>();
  auto* root = go->AddComponent<VeskerUI>();
  root->interfaceCamera = go->AddComponent<engine::Camera>();
  go->SetActive(true);
  return root;
}

// A kit root on a high-resolution screen, so loaders pick the high-resolution
// variants (the caller's runtime owns it; VeskerUI::ResetToStart forgets it).
inline VeskerUI* MakeHighResolutionRoot() {
  engine::Screen::SetResolution(1920, 1280, true);
  engine::GameObject* go = engine::GameObject::Create("UIRoot");
  go->SetActive(false);
  auto* camera = go->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  go->AddComponent<engine::AudioSource>();
  auto* root = go->AddComponent<VeskerUI>();
  root->interfaceCamera = camera;
  go->SetActive(true);
  return root;
}

// A kit root on a screen of the given size: an orthographic interface
// camera at z -100 looking down +z, sized by the root's adaptation.
inline VeskerUI* MakeRoot(int32_t width = 960, int32_t height = 640, bool startup = false) {
  engine::Screen::SetResolution(width, height, true);
  engine::GameObject* go = engine::GameObject::Create("UIRoot");
  go->SetActive(false);  // Awake once the fields are set
  auto* camera = go->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(320.0f);
  go->transform()->SetPosition({0.0f, 0.0f, -100.0f});
  go->AddComponent<engine::AudioSource>();
  auto* root = go->AddComponent<VeskerUI>();
  root->interfaceCamera = camera;
  root->startupSetting = startup;
  go->SetActive(true);
  return root;
}

// A kit root for a test whose fixture has none. The fixture's tear-down
// forgets it with the rest (the runtime restarts the screen and the input
// driver, the session the kit's root), so no later test meets them.
struct ScopedKitRoot {
  VeskerUI* root = MakeRoot();
  ScopedKitRoot() = default;
  ScopedKitRoot(const ScopedKitRoot&) = delete;
  ScopedKitRoot& operator=(const ScopedKitRoot&) = delete;
};

// What a finger put down on the element's centre presses (null for
// nothing), through the input driver, `frame` running one frame a finger's
// edge; the finger is taken back, so nothing is clicked, or lifted, so what
// it pressed is tapped.
inline InteractiveElement2D* TouchAtCentreOf(const Element2D& element, const std::function<void()>& frame,
                                             bool lift) {
  VeskerUI* ui = VeskerUI::Find();
  const engine::Vector3 at = ui->interfaceCamera->WorldToScreenPoint(element.transform()->position());
  engine::InputDriver::BeginTouch(0, {at.x, at.y});
  frame();
  InteractiveElement2D* pressed = ui->pressedElement();
  if (lift) {
    engine::InputDriver::EndTouch(0);
  } else {
    engine::InputDriver::CancelTouch(0);
  }
  frame();
  return pressed;
}
inline InteractiveElement2D* PressedAtCentreOf(const Element2D& element, const std::function<void()>& frame) {
  return TouchAtCentreOf(element, frame, false);
}
inline InteractiveElement2D* TappedAtCentreOf(const Element2D& element, const std::function<void()>& frame) {
  return TouchAtCentreOf(element, frame, true);
}

class KitTest : public ::testing::Test, protected engine::RuntimePart, protected engine::ResourceRootPart {
 protected:
  void SetUp() override {
    StartRuntime();
    StartResourceRoot();
    ResetKit();
  }
  void TearDown() override {
    StopRuntime();
    StopResourceRoot();
    ResetKit();
  }

  // The engine's services (the fonts and the on-screen keyboard among them)
  // restart with the runtime fixture; the client's with the session. The
  // open list is neither's.
  static void ResetKit() {
    ClientSession::Restart();
    ResetTextServices();
  }

  // The fixture font under the demo font's name, its material, and every
  // font of the registry loaded.
  void InstallFixtureFont() {
    WriteResource(BitmapFont::DescriptorPathFor(FontRegistry::kDemoFontName) + ".xml", FixtureFontXml());
    KitMaterials::RegisterDefaults();
    FontRegistry::Instance().LoadAll();
  }

  VeskerUI* MakeRoot(int32_t width = 960, int32_t height = 640, bool startup = false) {
    return testing::MakeRoot(width, height, startup);
  }

  // One frame for each scripted touch step (the driver applies one edge of
  // a finger per frame).
  void Begin(float x, float y) {
    engine::InputDriver::BeginTouch(0, {x, y});
    Step();
  }
  void Move(float x, float y) {
    engine::InputDriver::MoveTouch(0, {x, y});
    Step();
  }
  void End() {
    engine::InputDriver::EndTouch(0);
    Step();
  }
  void CancelTouch() {
    engine::InputDriver::CancelTouch(0);
    Step();
  }
  InteractiveElement2D* PressedAtCentreOf(const Element2D& element) {
    return testing::PressedAtCentreOf(element, [this] { Step(); });
  }
};

}  // namespace game::testing
