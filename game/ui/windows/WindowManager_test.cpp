#include "game/core/ClientSession.h"
#include "game/ui/windows/WindowManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/SourceTree.h"
#include "game/core/SceneCamera.h"
#include "game/ui/windows/WindowTestFixture_test.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefabs.h"
#include "engine/io/FileIO.h"
#include "game/core/StringTableFixture_test.h"
#include "engine/io/Screen.h"
#include "engine/media/Graphics.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/SoftwareRaster.h"
#include "game/core/ScreenResolution.h"
#include "game/ui/windows/AnimatedCamera.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupBackdropEffect.h"
#include "game/ui/windows/Screen2D.h"
#include "game/ui/windows/WindowBackdrop.h"
#include "game/ui/windows/PopupManager.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/PrefabBuilder.h"

namespace game {
namespace {

TEST_F(WindowTest, KeysAreFullClassNames) {
  EXPECT_EQ(WindowManager::WindowKey<WindowManager>(), "game::WindowManager");
  EXPECT_EQ(manager().RowKey(57), "game::{anonymous}::TestWindow");
}

TEST_F(WindowTest, OpenRefreshSuspendResumeAndClose) {
  EXPECT_EQ(manager().Get<TestWindow>(), nullptr);
  TestWindow* w = manager().GetOrCreate<TestWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->state(), Screen2DHandler::kClosed);  // awake, not opened
  EXPECT_EQ(w->transform()->parent(), interfaceRoot_->transform());
  EXPECT_EQ(manager().GetOrCreate<TestWindow>(), w);
  EXPECT_EQ(manager().Get<TestWindow>(), w);

  w->Open();
  w->Open();  // a redraw: no second one-time set-up, no second open-list entry
  EXPECT_EQ(w->shows, 1);
  EXPECT_EQ(w->opens, 2);
  EXPECT_TRUE(w->IsOpen());
  EXPECT_EQ(Screen2DHandler::GetOpenList().size(), 1u);
  EXPECT_EQ(w->title->GetText(), "Opened 2");

  w->Resume();  // not suspended: nothing
  EXPECT_EQ(w->state(), Screen2DHandler::kOpen);
  w->Suspend();
  EXPECT_EQ(w->state(), Screen2DHandler::kSuspended);
  EXPECT_FALSE(w->IsOpen());
  EXPECT_FALSE(w->IsShown());
  EXPECT_FALSE(w->gameObject()->activeSelf());
  // A refresh while suspended redraws and stays suspended; Resume shows it.
  w->Open();
  EXPECT_EQ(w->opens, 3);
  EXPECT_EQ(w->state(), Screen2DHandler::kSuspended);
  w->Resume();
  EXPECT_EQ(w->state(), Screen2DHandler::kOpen);
  EXPECT_TRUE(w->IsShown());
  EXPECT_TRUE(w->gameObject()->activeSelf());

  engine::Ref<TestWindow> closed(w);
  w->Close();
  EXPECT_EQ(manager().Get<TestWindow>(), nullptr);
  EXPECT_TRUE(Screen2DHandler::GetOpenList().empty());
  Step();  // destroyed at the end of the frame
  EXPECT_FALSE(closed);
  TestWindow* fresh = manager().GetOrCreate<TestWindow>();
  ASSERT_NE(fresh, nullptr);
  fresh->Open();
  EXPECT_EQ(fresh->shows, 1);
}

TEST_F(WindowTest, SuspendAndResumeOnlyApplyToTheirStates) {
  TestWindow* w = manager().GetOrCreate<TestWindow>();
  w->Suspend();
  EXPECT_EQ(w->state(), Screen2DHandler::kClosed);
  w->Release();
  EXPECT_EQ(w->state(), Screen2DHandler::kReleased);
  w->Suspend();
  EXPECT_EQ(w->state(), Screen2DHandler::kReleased);
  // A released window is registered but not handed out by Get.
  EXPECT_EQ(manager().Get<TestWindow>(), nullptr);
  EXPECT_EQ(manager().GetOrCreate<TestWindow>(), w);
  EXPECT_EQ(manager().GetOpenWindowCount(), 0) << "registered, not open";
  EXPECT_FALSE(w->gameObject()->activeSelf());
  w->Open();
  EXPECT_TRUE(w->gameObject()->activeSelf());
  EXPECT_EQ(w->shows, 1);
  EXPECT_EQ(manager().Get<TestWindow>(), w);
}

// A window comes back from under another as it was: its closed panels (and
// what stands in them) stay closed, and what its handlers showed or hid
// while it was suspended holds.
TEST_F(WindowTest, AResumedWindowShowsWhatItShowedAndWhatChangedWhileSuspended) {
  const std::string path = "UI/Test/PanelWindow";
  engine::Prefabs::Register(path, [](engine::Transform* parent) {
    PrefabBuilder b("PanelWindow", parent);
    b.Window<OtherWindow>();
    b.Label("Shown", {0, 100}, {300, 30});
    auto closed = b.Image("Closed", {0, 0}, {200, 100}).Hidden();
    b.Into(closed).Button("Inside", {0, 0}, {60, 30});
    b.Out();
    b.Image("ShownWhileSuspended", {0, -80}, {20, 20}).Hidden();
    b.Image("HiddenWhileSuspended", {0, -120}, {20, 20});
    return b.root();
  });
  manager().AddRow<OtherWindow>(58, path);
  OtherWindow* w = manager().GetOrCreate<OtherWindow>();
  ASSERT_NE(w, nullptr);
  w->Open();
  const auto element = [w](const char* name) {
    for (Element2D* e : w->gameObject()->GetComponentsInChildren<Element2D>(true)) {
      if (e->gameObject()->name() == name) return e;
    }
    return static_cast<Element2D*>(nullptr);
  };
  for (const char* name : {"Shown", "Closed", "Inside", "ShownWhileSuspended", "HiddenWhileSuspended"}) {
    ASSERT_NE(element(name), nullptr) << name;
  }
  // The screen's show activates every element: the window's opening hides
  // its closed panels again, as the windows' own openings do.
  element("Closed")->SetVisible(false);
  element("ShownWhileSuspended")->SetVisible(false);
  element("HiddenWhileSuspended")->SetVisible(true);
  w->Suspend();
  element("ShownWhileSuspended")->SetVisible(true);
  element("HiddenWhileSuspended")->SetVisible(false);
  w->Resume();
  const struct {
    const char* name;
    bool shown;
  } cases[] = {{"Shown", true}, {"Closed", false}, {"Inside", false}, {"ShownWhileSuspended", true},
               {"HiddenWhileSuspended", false}};
  for (const auto& c : cases) EXPECT_EQ(element(c.name)->gameObject()->activeInHierarchy(), c.shown) << c.name;
  // Hidden by another window for a while (the layout editor hides the
  // HUD's screen), then suspended too: shown again, it stands as before.
  w->HideScreen();
  w->Suspend();
  w->Resume();
  for (const auto& c : cases) EXPECT_EQ(element(c.name)->gameObject()->activeInHierarchy(), c.shown) << c.name;
  EXPECT_TRUE(w->IsOpen());
}

TEST_F(WindowTest, ARowMayKeepItsWindowForTheProcess) {
  manager().AddRow<TestWindow>(57, kTestPath, WindowLifetime::KeepForProcess);
  TestWindow* w = manager().GetOrCreate<TestWindow>();
  w->Open();
  EXPECT_EQ(manager().GetOpenWindowCount(), 1);
  w->Suspend();
  EXPECT_EQ(manager().GetOpenWindowCount(), 1) << "suspended under another";
  w->Resume();
  w->Close();
  Step();
  EXPECT_EQ(manager().Get<TestWindow>(), w);
  EXPECT_EQ(manager().GetOpenWindowCount(), 0) << "kept, but closed";
  w->Open();
  EXPECT_EQ(w->shows, 1);
}

TEST_F(WindowTest, ClosingAClosedWindowChangesNothing) {
  TestWindow* w = manager().GetOrCreate<TestWindow>();
  int callbacks = 0;
  w->SetClosedCallback([&](Screen2DHandler*) { ++callbacks; });
  w->Open();
  w->Close();
  w->Close();
  EXPECT_EQ(callbacks, 1);
}

TEST_F(WindowTest, MissingPrefabsAndWrongClassesAreRefused) {
  EXPECT_EQ(manager().GetOrCreate<OtherWindow>(), nullptr);  // no row
  manager().AddRow<OtherWindow>(58, "UI/Test/Nothing");
  EXPECT_EQ(manager().GetOrCreate<OtherWindow>(), nullptr);  // no prefab at the row's path
  EXPECT_EQ(manager().GetOpenWindowCount(), 0);
  manager().AddRow<OtherWindow>(58, kTestPath);  // a prefab of another window class
  EXPECT_THROW(manager().GetOrCreate<OtherWindow>(), engine::MissingReference);
  EXPECT_EQ(manager().GetOpenWindowCount(), 0);
}

TEST_F(WindowTest, SlotRowsReadThePreloadedPrefabFirst) {
  RegisterWindow<TestWindow>("UI/Test/Preloaded");
  manager().AddRow<TestWindow>(4, "UI/Test/Missing");
  EXPECT_EQ(manager().GetPrefab(WindowManager::WindowKey<TestWindow>()), nullptr);
  manager().SetPrefabSlot(4, engine::Resources::Load<engine::GameObject>("UI/Test/Preloaded"));
  EXPECT_NE(manager().GetOrCreate<TestWindow>(), nullptr);
}

TEST_F(WindowTest, AWindowWithoutAScreenNeverUnregisters) {
  RegisterWindow<OtherWindow>("UI/Test/Bare", false);
  manager().AddRow<OtherWindow>(59, "UI/Test/Bare");
  OtherWindow* w = manager().GetOrCreate<OtherWindow>();
  w->Open();
  EXPECT_TRUE(w->IsOpen());
  w->Close();
  EXPECT_EQ(manager().Get<OtherWindow>(), w);
}

TEST_F(WindowTest, OpenListOperations) {
  RegisterWindow<OtherWindow>("UI/Test/Other");
  manager().AddRow<OtherWindow>(60, "UI/Test/Other");
  TestWindow* a = manager().GetOrCreate<TestWindow>();
  OtherWindow* b = manager().GetOrCreate<OtherWindow>();
  a->Open();
  b->Open();
  Screen2DHandler::SuspendAllExcept(b);
  EXPECT_EQ(a->state(), Screen2DHandler::kSuspended);
  Screen2DHandler::ResumeAll();
  EXPECT_TRUE(a->IsOpen());
  Screen2DHandler::CloseAllExcept(a);
  EXPECT_EQ(Screen2DHandler::GetOpenList(), (std::vector<Screen2DHandler*>{a}));
  EXPECT_EQ(b->state(), Screen2DHandler::kClosed);
  Screen2DHandler::CloseAll();
  EXPECT_TRUE(Screen2DHandler::GetOpenList().empty());
  EXPECT_EQ(a->state(), Screen2DHandler::kClosed);
}

TEST_F(WindowTest, DumpsOpenWindowsWithTheirLabelTexts) {
  TestWindow* w = manager().GetOrCreate<TestWindow>();
  w->Open();
  EXPECT_EQ(manager().DumpOpenWindows(), "Window(Clone)\n  Title: Opened 1\n");
  w->Suspend();
  EXPECT_EQ(manager().DumpOpenWindows(), "Window(Clone) (suspended)\n");
}

TEST_F(WindowTest, CapturesTheMainCameraIntoOneSnapshot) {
  engine::GameObject* cam = engine::GameObject::Create("Main");
  auto* camera = cam->AddComponent<engine::Camera>();
  SceneCamera::main = camera;  // the scene references publish it there
  engine::Texture2D* first = manager().CaptureScreen();
  EXPECT_EQ(manager().CaptureScreen(), first);
  EXPECT_EQ(first->width(), engine::Screen::width() / 4);
  EXPECT_EQ(camera->renderCount(), 2);
  EXPECT_EQ(camera->targetTexture(), nullptr);
  SceneCamera::main.Reset();
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// What the client does for its --dump-ui: the kit's content and the popups'
// prefabs, the interface root, a box from the string table, then the dump.
class ClientUiTest : public testing::KitTest {
 protected:
  void TearDown() override {
    KitTest::TearDown();
    ClientSession::Restart();
  }

  // The kit's content, the demo font, two texts and the interface root.
  void MakeClientRoot() {
    const auto content = std::filesystem::path(engine::SourceTreePath("content/Resources/UI/Fonts/kit_sans.xml"));
    const std::optional<std::string> descriptor = engine::FileIO::ReadAllText(content.string());
    ASSERT_TRUE(descriptor);
    WriteResource("UI/Fonts/kit_sans.xml", *descriptor);
    WriteResource("Texts/lang_keys.bytes", game::testing::EncodeStringTable({"a", "b"}));
    WriteResource("Texts/lang_en.bytes", game::testing::EncodeStringTable({"Network", "The server cannot be reached."}));

    VeskerUI::RegisterKitContent();
    PopupManager::RegisterPrefabs();
    engine::GameObject* root =
        engine::Instantiate(engine::Resources::Load<engine::GameObject>(VeskerUI::kRootPrefabPath));
    ASSERT_NE(VeskerUI::Instance(), nullptr);  // loads language 0 and the fonts as it wakes
    WindowManager::Instance().SetRoot(root->transform());
  }
};

TEST_F(ClientUiTest, ShowsABoxFromTheStringTableWithTheDemoFontAndDumpsIt) {
  ASSERT_NO_FATAL_FAILURE(MakeClientRoot());
  ASSERT_TRUE(PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, 0, 1));
  Step();
  EXPECT_EQ(WindowManager::Instance().DumpOpenWindows(),
            "MessageBox(Clone)\n  Title: Network\n  Message: The server cannot be reached.\n  Single: OK\n  Close: X\n");
  auto* message = PopupManager::Instance().GetMessageBox()->messageLabel.Get();
  EXPECT_GT(message->GetTextInstance()->GetMesh()->vertexCount(), 0);
  EXPECT_FALSE(log().Contains("is missing"));
}

// A popup pops in through the kit root's second camera: its first frame is
// captured, then drawn small and faint, growing to its size, while the
// interface camera leaves it out; at the end it stands as any window does.
TEST_F(ClientUiTest, ABoxPopsInThroughTheTransitionCameraAndThenStandsAsItself) {
  engine::Screen::SetResolution(1136, 640, false);
  ClientSession::Restart();  // a client starting on this screen
  ASSERT_NO_FATAL_FAILURE(MakeClientRoot());
  VeskerUI* kit = VeskerUI::Instance();
  ASSERT_TRUE(kit->secondCamera);
  auto* animated = kit->secondCamera->gameObject()->GetComponent<AnimatedCamera>();
  auto* backdrop = kit->secondCamera->gameObject()->GetComponent<PopupBackdropEffect>();
  ASSERT_NE(animated, nullptr);
  ASSERT_NE(backdrop, nullptr);
  // A white world under the interface, so the box's dimming shows.
  engine::GameObject* world = engine::GameObject::Create("World");
  auto* clear = world->AddComponent<engine::Camera>();
  clear->SetCullingMask(0);
  clear->SetClearFlags(engine::CameraClearFlags::SolidColor);
  clear->SetBackgroundColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  clear->SetDepth(0.0f);
  Step();

  ASSERT_TRUE(PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, 0, 1));
  MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
  Screen2D* screen = box->screen.Get();
  ASSERT_TRUE(WindowBackdrop::PopsIn(*screen));
  EXPECT_EQ(screen->transitionState(), Screen2D::kShowing);
  EXPECT_TRUE(box->IsShown()) << "touchable from the start";
  Step();
  ASSERT_NE(backdrop->capture(), nullptr) << "captured on the transition's first frame";
  EXPECT_EQ(backdrop->capture()->width(), 568);
  EXPECT_EQ(kit->secondCamera->cullingMask(), 0);
  Steps(2);
  ASSERT_TRUE(animated->InTransition());

  const auto boxDrawn = [box] {
    for (const engine::RasterDrawn& d : engine::SoftwareRaster::LastDrawList()) {
      for (const engine::Transform* t = d.renderer ? d.renderer->transform() : nullptr; t != nullptr; t = t->parent()) {
        if (t == box->transform()) return true;
      }
    }
    return false;
  };
  const int midX = 568 - 350, midY = 320;  // on the dimming, beside the box
  engine::RasterImage mid = engine::SoftwareRaster::DrawScreen();
  EXPECT_FALSE(boxDrawn()) << "the interface camera leaves it to the capture";
  EXPECT_EQ(mid.At(2, 2).r, 255) << "beyond the shrunken capture the world shows undimmed";
  EXPECT_LT(mid.At(midX, midY).r, 250) << "the dimming fades in";
  EXPECT_GT(mid.At(midX, midY).r, 125);

  for (int i = 0; i < 60 && animated->InTransition(); ++i) Step();
  ASSERT_FALSE(animated->InTransition());
  EXPECT_EQ(screen->transitionState(), Screen2D::kShown);
  EXPECT_EQ(kit->secondCamera->cullingMask(), 1 << VeskerUI::kInterfaceLayer) << "its camera set back";
  EXPECT_FALSE(backdrop->enabled());
  int from = 0, below = 0;
  EXPECT_FALSE(engine::SoftwareRaster::GroupRangeOf(*kit->interfaceCamera, from, below));
  engine::RasterImage after = engine::SoftwareRaster::DrawScreen();
  EXPECT_TRUE(boxDrawn());
  EXPECT_LT(after.At(2, 2).r, 125) << "the whole screen dimmed under it";
  EXPECT_LT(after.At(midX, midY).r, 125);
  Step();
  EXPECT_EQ(engine::Graphics::ScreenImageOf(*kit->secondCamera), nullptr) << "the effect has left the screen";
}

// Another owner of the interface camera's range (the placement window,
// which splits it at its opening and joins it at its close) changes it while
// a box pops in: at the transition's end the range it left stands. A close
// inside the transition was undone by the transition putting back the range
// it found, and every window opened after that went undrawn by the
// interface camera; a split made inside the transition was cleared by it.
TEST_F(ClientUiTest, APopInLeavesTheInterfaceRangeAnotherOwnerSetOrClearedMeanwhile) {
  enum class Meanwhile { Cleared, Set };
  for (const Meanwhile meanwhile : {Meanwhile::Cleared, Meanwhile::Set}) {
    SCOPED_TRACE(meanwhile == Meanwhile::Cleared ? "cleared meanwhile" : "set meanwhile");
    engine::Screen::SetResolution(1136, 640, false);
    ClientSession::Restart();
    ASSERT_NO_FATAL_FAILURE(MakeClientRoot());
    VeskerUI* kit = VeskerUI::Instance();
    ASSERT_TRUE(kit->secondCamera && kit->interfaceCamera);
    auto* animated = kit->secondCamera->gameObject()->GetComponent<AnimatedCamera>();
    ASSERT_NE(animated, nullptr);
    Step();
    engine::Camera& interface = *kit->interfaceCamera;
    constexpr int kOwnerBelow = 1;  // the groups under the owner's window
    if (meanwhile == Meanwhile::Cleared) {
      engine::SoftwareRaster::SetGroupRange(interface, engine::SoftwareRaster::kNoGroup, kOwnerBelow);
    }
    ASSERT_TRUE(PopupManager::Instance().ShowMessageBoxById(MessageBoxStyle::OneButton, 0, 1));
    Steps(2);
    ASSERT_TRUE(animated->InTransition());
    if (meanwhile == Meanwhile::Cleared) {
      engine::SoftwareRaster::ClearGroupRange(interface);
    } else {
      engine::SoftwareRaster::SetGroupRange(interface, engine::SoftwareRaster::kNoGroup, kOwnerBelow);
    }
    for (int i = 0; i < 60 && animated->InTransition(); ++i) Step();
    ASSERT_FALSE(animated->InTransition());
    int from = 0, below = 0;
    const bool ranged = engine::SoftwareRaster::GroupRangeOf(interface, from, below);
    if (meanwhile == Meanwhile::Cleared) {
      EXPECT_FALSE(ranged) << "the range put back after its owner cleared it: " << from << " to " << below;
    } else {
      EXPECT_TRUE(ranged && from == engine::SoftwareRaster::kNoGroup && below == kOwnerBelow) << ranged;
    }
    PopupManager::Instance().CloseMessageBox();
    Step();
  }
}

}  // namespace
}  // namespace game
