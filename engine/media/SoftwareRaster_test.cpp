#include "engine/media/SoftwareRaster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <memory>

#include "engine/io/Screen.h"
#include "engine/media/Camera.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/RenderTexture.h"
#include "engine/media/RenderingTestFixture_test.h"
#include "engine/media/ScreenCapture.h"
#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/media/Graphics.h"

namespace engine {
namespace {

using SoftwareRasterTest = RenderingTest;

std::shared_ptr<Mesh> UnitQuad() {
  auto mesh = std::make_shared<Mesh>("Quad");
  mesh->SetVertices({{-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}});
  mesh->SetUv({{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}});
  mesh->SetTriangles({0, 1, 2, 3, 2, 1});
  return mesh;
}

// A quad of the given world size and colour centred at (x, y, z).
GameObject* MakeQuad(const std::string& name, Vector3 at, Vector2 size, Color color, int layer = 0) {
  static const std::shared_ptr<Mesh> mesh = UnitQuad();
  GameObject* go = GameObject::Create(name);
  go->SetLayer(layer);
  go->transform()->SetPosition(at);
  go->transform()->SetLocalScale({size.x, size.y, 1.0f});
  go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  auto material = std::make_shared<Material>(Shader::Register(name + "Shader", {"_Color", "_MainTex"}));
  material->SetColor(color);
  go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
  return go;
}

// An orthographic camera at z -10 seeing 100 x 50 world units, one unit a
// pixel on a 100 x 50 target; x runs -50..50 and y -25..25.
Camera* MakeCamera(RenderTexture* target, Color clear) {
  GameObject* go = GameObject::Create("Camera");
  go->transform()->SetPosition({0, 0, -10});
  auto* camera = go->AddComponent<Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(25.0f);
  camera->SetClearFlags(CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(clear);
  camera->SetTargetTexture(target);
  return camera;
}

Color32 PixelAt(const RenderTexture& texture, int x, int y) {
  return texture.pixels()[static_cast<size_t>(y) * texture.width() + x];
}

void ExpectPixel(Color32 actual, Color32 expected, const std::string& where) {
  EXPECT_NEAR(actual.r, expected.r, 1) << where;
  EXPECT_NEAR(actual.g, expected.g, 1) << where;
  EXPECT_NEAR(actual.b, expected.b, 1) << where;
  EXPECT_NEAR(actual.a, expected.a, 1) << where;
}

TEST_F(SoftwareRasterTest, CameraDrawsQuadsByDepthBlendedAndClipped) {
  RenderTexture target(100, 50, 16);
  Camera* camera = MakeCamera(&target, {0, 0, 1, 1});
  // Made near first, so only the distance sort puts the far one below.
  MakeQuad("Near", {-25, 0, 0}, {50, 50}, {1, 0, 0, 0.5f});
  MakeQuad("Far", {-25, 0, 5}, {50, 50}, {0, 1, 0, 1});
  // Behind the camera, so nearest of all: the interface layers by z alone.
  MakeQuad("Front", {25, 20, -60}, {10, 10}, {1, 0, 1, 1});
  MakeQuad("Hidden", {25, 0, 0}, {50, 50}, {1, 1, 1, 1}, 3);  // a layer the camera does not see
  camera->SetCullingMask(~(1 << 3));
  camera->Render();

  struct Case {
    int x, y;
    Color32 expected;
    const char* where;
  } cases[] = {
      {10, 10, {128, 128, 0, 255}, "half red over green"},
      {10, 40, {128, 128, 0, 255}, "above the diagonal: blended once"},
      {24, 25, {128, 128, 0, 255}, "on the diagonal"},
      {75, 25, {0, 0, 255, 255}, "the hidden layer's quad left the clear colour"},
      {75, 45, {255, 0, 255, 255}, "a quad behind the camera is drawn"},
  };
  for (const Case& c : cases) ExpectPixel(PixelAt(target, c.x, c.y), c.expected, c.where);
  EXPECT_EQ(camera->renderCount(), 1);
}

TEST_F(SoftwareRasterTest, ScopedCameraAloneDrawsItsSubtree) {
  RenderTexture target(100, 50, 16);
  Camera* main = MakeCamera(&target, {0, 0, 0, 1});
  GameObject* list = MakeQuad("List", {0, 0, 0}, {100, 50}, {1, 0, 0, 1});
  GameObject* clipObject = GameObject::Create("Clip", list->transform());
  clipObject->transform()->SetPosition({0, 0, -10});
  auto* clip = clipObject->AddComponent<Camera>();
  clip->SetOrthographic(true);
  clip->SetOrthographicSize(25.0f);
  clip->SetClearFlags(CameraClearFlags::Depth);
  clip->SetTargetTexture(&target);
  clip->SetRect({0.0f, 0.0f, 0.5f, 1.0f});
  clip->SetAspect(2.0f);
  SoftwareRaster::SetScope(*clip, list->transform());
  main->Render();
  ExpectPixel(PixelAt(target, 75, 25), {0, 0, 0, 255}, "the main camera leaves the scoped quad out");
  clip->Render();
  ExpectPixel(PixelAt(target, 25, 25), {255, 0, 0, 255}, "the scope's camera draws it in its rect");
  ExpectPixel(PixelAt(target, 75, 25), {0, 0, 0, 255}, "and nowhere else");
}

// A clip cuts its subtree's drawing to a rectangle of its frame's plane
// and follows the frame; what stands beside the subtree is not cut.
TEST_F(SoftwareRasterTest, AClipRectCutsItsSubtreeToItsFrameAndFollowsIt) {
  RenderTexture target(100, 50, 16);
  Camera* camera = MakeCamera(&target, {0, 0, 0, 1});
  // The strip: x -20..20, y -5..5 (pixels 30..70, 20..30).
  GameObject* strip = GameObject::Create("Strip");
  strip->transform()->SetLocalScale({40.0f, 10.0f, 1.0f});
  GameObject* ticker = GameObject::Create("Ticker");
  MakeQuad("Line", {10, 0, 0}, {80, 6}, {1, 0, 0, 1})->transform()->SetParent(ticker->transform());
  MakeQuad("Beside", {40, 20, 0}, {10, 10}, {0, 1, 0, 1});
  SoftwareRaster::SetClipRect(*ticker->transform(), *strip->transform(), Rect{-0.5f, -0.5f, 1.0f, 1.0f});
  constexpr Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, clear{0, 0, 0, 255};
  struct Case {
    float stripX;  // where the strip stands
    bool clipped;
    std::array<Color32, 4> at;  // pixels (25, 25), (35, 25), (75, 25), (90, 45)
  } cases[] = {
      {0.0f, true, {clear, red, clear, green}},
      {10.0f, true, {clear, clear, red, green}},
      {10.0f, false, {red, red, red, green}},
  };
  for (const Case& c : cases) {
    strip->transform()->SetPosition({c.stripX, 0, 0});
    if (!c.clipped) SoftwareRaster::ClearClipRect(*ticker->transform());
    camera->Render();
    const std::string where = "strip at " + std::to_string(c.stripX) + (c.clipped ? ", clipped" : ", unclipped");
    const int xs[] = {25, 35, 75, 90}, ys[] = {25, 25, 25, 45};
    for (size_t i = 0; i < c.at.size(); ++i) ExpectPixel(PixelAt(target, xs[i], ys[i]), c.at[i], where);
  }
}

TEST_F(SoftwareRasterTest, TexturesSampleNearestAndUndecodedOnesUseTheUntexturedTexel) {
  RenderTexture target(100, 50, 16);
  Camera* camera = MakeCamera(&target, {0, 0, 0, 1});
  auto checker = std::make_shared<Texture2D>(2, 2);
  checker->SetPixel32(0, 0, {255, 0, 0, 255});
  checker->SetPixel32(1, 0, {0, 255, 0, 255});
  checker->SetPixel32(0, 1, {0, 0, 255, 255});
  checker->SetPixel32(1, 1, {255, 255, 255, 0});  // transparent: the clear colour shows
  GameObject* textured = MakeQuad("Textured", {-25, 0, 0}, {50, 50}, {1, 1, 1, 1});
  textured->GetComponent<MeshRenderer>()->sharedMaterial()->SetMainTexture(checker);
  auto loaded = std::make_shared<Texture2D>(1, 1);
  ASSERT_TRUE(loaded->LoadImage(Texture2D(3, 3).EncodeToPNG()));
  GameObject* plain = MakeQuad("Plain", {25, 0, 0}, {50, 50}, {0.5f, 0.5f, 0.5f, 1});
  plain->GetComponent<MeshRenderer>()->sharedMaterial()->SetMainTexture(loaded);
  SoftwareRaster::SetUntexturedTexel({255, 255, 255, 255});
  SoftwareRaster::SetUntexturedOutline({255, 0, 0, 255});
  camera->Render();

  ExpectPixel(PixelAt(target, 5, 5), {255, 0, 0, 255}, "texel (0, 0) bottom left");
  ExpectPixel(PixelAt(target, 45, 5), {0, 255, 0, 255}, "texel (1, 0) bottom right");
  ExpectPixel(PixelAt(target, 5, 45), {0, 0, 255, 255}, "texel (0, 1) top left");
  ExpectPixel(PixelAt(target, 45, 45), {0, 0, 0, 255}, "transparent texel");
  ExpectPixel(PixelAt(target, 75, 25), {128, 128, 128, 255}, "undecoded image: untextured texel times the tint");
  ExpectPixel(PixelAt(target, 50, 25), {255, 0, 0, 255}, "outline of the untextured quad");
  ExpectPixel(PixelAt(target, 20, 0), {255, 0, 0, 255}, "the textured quad has no outline");
}

// A grey shader draws its picture in greys: texels of different colours
// stay apart (the picture still reads), none keeps a hue, and a plain quad
// and the tint grey too.
TEST_F(SoftwareRasterTest, AGreyShaderDrawsItsPictureAndItsTintInGreys) {
  RenderTexture target(100, 50, 16);
  Camera* camera = MakeCamera(&target, {0, 0, 0, 1});
  auto picture = std::make_shared<Texture2D>(2, 1);
  picture->SetPixel32(0, 0, {240, 200, 40, 255});
  picture->SetPixel32(1, 0, {20, 40, 120, 255});
  GameObject* textured = MakeQuad("Textured", {-25, 0, 0}, {50, 50}, {1, 1, 1, 1});
  textured->GetComponent<MeshRenderer>()->sharedMaterial()->SetMainTexture(picture);
  MakeQuad("Tinted", {25, 0, 0}, {50, 50}, {0.2f, 0.6f, 1.0f, 1});
  const auto grey = Shader::Register("GreyLook", {"_Color", "_MainTex"});
  grey->SetTone(Shader::Tone::Grey);
  for (GameObject* go : {textured, GameObject::Find("Tinted")}) {
    go->GetComponent<MeshRenderer>()->sharedMaterial()->SetShader(grey);
  }
  camera->Render();
  const Color32 light = PixelAt(target, 10, 25), dark = PixelAt(target, 40, 25), tinted = PixelAt(target, 75, 25);
  for (const Color32 c : {light, dark, tinted}) {
    EXPECT_EQ(c.r, c.g);
    EXPECT_EQ(c.g, c.b);
  }
  EXPECT_GT(light.r, dark.r + 40) << "the picture's light and dark parts stay apart";
  EXPECT_GT(tinted.r, 0);
  EXPECT_LT(tinted.r, 255);
}

// A camera onto the target with the fill levels on: panel {10, 20, 30},
// inset {40, 50, 60}, the faint texel a quarter white, outlines red.
Camera* MakeLevelledCamera(RenderTexture& target) {
  Camera* camera = MakeCamera(&target, {0, 0, 0, 1});
  SoftwareRaster::SetUntexturedTexel({255, 255, 255, 64});
  SoftwareRaster::SetUntexturedOutline({255, 0, 0, 255});
  SoftwareRaster::SetFillLevels({10, 20, 30, 255}, {40, 50, 60, 255});
  return camera;
}

TEST_F(SoftwareRasterTest, PlainQuadsFillByTheirDepthInOtherPlainQuadsAndOverlaysStayFaint) {
  RenderTexture target(100, 50, 16);
  Camera* camera = MakeLevelledCamera(target);
  MakeQuad("Panel", {-25, 0, 0}, {40, 40}, {1, 1, 1, 1});
  MakeQuad("Inset", {-25, 0, -1}, {20, 20}, {1, 1, 1, 1});
  MakeQuad("Deeper", {-25, 0, -2}, {10, 10}, {1, 1, 1, 1});
  // Across the panel's edge: a highlight over what it does not sit in.
  MakeQuad("Overlay", {-5, 0, -3}, {20, 10}, {1, 1, 1, 1});
  MakeQuad("Tinted", {30, 0, 0}, {10, 10}, {1, 0, 0, 1});
  camera->Render();

  ExpectPixel(PixelAt(target, 8, 25), {10, 20, 30, 255}, "a plain quad on nothing: the panel's fill");
  ExpectPixel(PixelAt(target, 5, 25), {10, 20, 30, 255}, "a fill draws no outline");
  ExpectPixel(PixelAt(target, 17, 25), {40, 50, 60, 255}, "inside the panel: the inset's fill");
  ExpectPixel(PixelAt(target, 25, 25), {40, 50, 60, 255}, "deeper still: the inset's fill");
  ExpectPixel(PixelAt(target, 50, 25), {64, 64, 64, 255}, "an overlay keeps the faint texel");
  ExpectPixel(PixelAt(target, 80, 25), {64, 0, 0, 255}, "a tinted quad keeps the faint texel times its tint");
  SoftwareRaster::SetFillLevels({0, 0, 0, 0}, {0, 0, 0, 0});
  camera->Render();
  ExpectPixel(PixelAt(target, 8, 25), {64, 64, 64, 255}, "levels off: the faint texel");
}

// A panel drawn after what stands on it (its own child, a button across its
// edge) fills around them, as if drawn first, with no faint look over them;
// a faint frame with no picture drawn before it it covers.
TEST_F(SoftwareRasterTest, APlainPanelDrawnAfterWhatStandsOnItFillsAroundThem) {
  RenderTexture target(100, 50, 16);
  Camera* camera = MakeLevelledCamera(target);
  // Farther quads are drawn first: the child and the button (pictures of
  // one texel each) and a faint frame with no picture before the panel.
  const auto picture = [](const char* name, Vector3 at, Color32 texel) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    for (int y = 0; y < 2; ++y) for (int x = 0; x < 2; ++x) texture->SetPixel32(x, y, texel);
    MakeQuad(name, at, {10, 10}, {1, 1, 1, 1})->GetComponent<MeshRenderer>()->sharedMaterial()->SetMainTexture(texture);
  };
  picture("Child", {-20, 0, 0}, {200, 0, 0, 255});
  picture("Button", {30, 0, 0}, {0, 200, 0, 255});
  MakeQuad("Frame", {0, 8, 0}, {10, 6}, {0.5f, 0.5f, 1, 1});
  MakeQuad("Panel", {0, 0, -2}, {60, 30}, {1, 1, 1, 1});
  camera->Render();
  const Color32 child = PixelAt(target, 30, 25), button = PixelAt(target, 77, 25);
  ExpectPixel(child, {200, 0, 0, 255}, "the child still shows");
  ExpectPixel(button, {0, 200, 0, 255}, "the button across the edge still shows");
  ExpectPixel(PixelAt(target, 50, 25), {10, 20, 30, 255}, "around them: the panel's fill");
  ExpectPixel(PixelAt(target, 21, 25), {10, 20, 30, 255}, "no outline at its edge");
  // The frame's rows, whichever way rows run.
  ExpectPixel(PixelAt(target, 50, 33), {10, 20, 30, 255}, "the faint frame is covered");
  ExpectPixel(PixelAt(target, 50, 17), {10, 20, 30, 255}, "the faint frame is covered");
  SoftwareRaster::SetFillLevels({0, 0, 0, 0}, {0, 0, 0, 0});
}

TEST_F(SoftwareRasterTest, ScreenCaptureDrawsScreenCamerasByDepthIntoTheirRects) {
  Screen::SetResolution(100, 50, false);
  Camera* back = MakeCamera(nullptr, {0, 0, 1, 1});
  back->SetDepth(0);
  MakeQuad("Wide", {0, 0, 0}, {100, 50}, {1, 1, 0, 1}, 1);
  back->SetCullingMask(1);  // the wide quad is on layer 1: only the front camera sees it
  Camera* front = MakeCamera(nullptr, {0, 0, 0, 1});
  front->SetDepth(5);
  front->SetClearFlags(CameraClearFlags::Depth);
  front->SetCullingMask(1 << 1);
  front->SetRect({0.5f, 0.0f, 0.5f, 1.0f});  // the right half: sees x -25..25 scaled onto it
  const std::shared_ptr<Texture2D> shot = ScreenCapture::CaptureScreenshotAsTexture();
  ASSERT_EQ(shot->width(), 100);
  ASSERT_EQ(shot->height(), 50);
  ExpectPixel(shot->GetPixel32(10, 25), {0, 0, 255, 255}, "the back camera's clear, left half");
  ExpectPixel(shot->GetPixel32(90, 25), {255, 255, 0, 255}, "the front camera's quad, clipped to its half");
  EXPECT_EQ(back->renderCount() + front->renderCount(), 0);  // a capture is not a render

  Texture2D read(10, 10);
  read.ReadPixels({95, 45, 10, 10}, 0, 0);  // partly off the screen
  ExpectPixel(read.GetPixel32(0, 0), {255, 255, 0, 255}, "read back from the screen");
  ExpectPixel(read.GetPixel32(9, 9), {0, 0, 0, 0}, "beyond the screen's edge stays unwritten");
}

// The PNG capture draws into a buffer it keeps: a second capture after the
// screen shrank is the new screen alone, byte for byte what the texture
// capture encodes, with nothing left of the larger one.
TEST_F(SoftwareRasterTest, ThePngCaptureMatchesTheTextureCaptureAfterTheScreenChanges) {
  Screen::SetResolution(100, 50, false);
  MakeCamera(nullptr, {0, 0, 1, 1});
  MakeQuad("Wide", {0, 0, 0}, {40, 20}, {1, 1, 0, 1}, 0);
  EXPECT_EQ(ScreenCapture::CaptureScreenshotAsPNG(), ScreenCapture::CaptureScreenshotAsTexture()->EncodeToPNG());
  Screen::SetResolution(30, 20, false);
  const std::string small = ScreenCapture::CaptureScreenshotAsPNG();
  EXPECT_EQ(small, ScreenCapture::CaptureScreenshotAsTexture()->EncodeToPNG());
  Texture2D decoded(1, 1);
  ASSERT_TRUE(decoded.LoadImage(small));
  EXPECT_EQ(decoded.width(), 30);
  EXPECT_EQ(decoded.height(), 20);
}

// A window opened later draws over one opened before, whatever their
// depths; what is in no window draws below both. A scope camera's list on
// the screen keeps its window's place: a later window covers it.
TEST_F(SoftwareRasterTest, DrawGroupsStackWindowsInOpeningOrderListsIncluded) {
  Screen::SetResolution(100, 50, false);
  Camera* camera = MakeCamera(nullptr, {0, 0, 0, 1});
  camera->SetDepth(10);
  GameObject* first = MakeQuad("FirstWindow", {0, 0, -5}, {60, 50}, {1, 0, 0, 1});   // near
  GameObject* second = MakeQuad("SecondWindow", {0, 0, 5}, {30, 50}, {0, 1, 0, 1});  // far
  MakeQuad("Loose", {-40, 0, -20}, {20, 50}, {0, 0, 1, 1});                            // nearest, in none
  MakeQuad("Backing", {-40, 0, 0}, {20, 10}, {1, 1, 1, 1})->transform()->SetParent(first->transform(), true);
  SoftwareRaster::SetDrawGroup(*first->transform(), 1);
  SoftwareRaster::SetDrawGroup(*second->transform(), 2);
  // A list under the first window, drawn through its own clip camera.
  GameObject* list = MakeQuad("List", {20, 0, 0}, {20, 50}, {1, 1, 0, 1});
  list->transform()->SetParent(first->transform(), true);
  GameObject* clipObject = GameObject::Create("Clip", list->transform());
  clipObject->transform()->SetPosition({0, 0, -10});
  auto* clip = clipObject->AddComponent<Camera>();
  clip->SetOrthographic(true);
  clip->SetOrthographicSize(25.0f);
  clip->SetClearFlags(CameraClearFlags::Depth);
  clip->SetDepth(93);
  SoftwareRaster::SetScope(*clip, list->transform());
  const RasterImage image = SoftwareRaster::DrawScreen();
  ExpectPixel(image.At(50, 25), {0, 255, 0, 255}, "the later window over the nearer one");
  ExpectPixel(image.At(62, 25), {0, 255, 0, 255}, "and over the first window's list");
  ExpectPixel(image.At(75, 25), {255, 255, 0, 255}, "the list beside it, over its own window");
  ExpectPixel(image.At(10, 25), {255, 255, 255, 255}, "the loose quad under the first window's backing");
  ExpectPixel(image.At(10, 40), {0, 0, 255, 255}, "and shown beside it");
  // The draw list holds them in that order, with their groups.
  const std::vector<RasterDrawn>& list1 = SoftwareRaster::LastDrawList();
  ASSERT_GE(list1.size(), 4u);
  EXPECT_EQ(list1.front().group, SoftwareRaster::kNoGroup);
  EXPECT_EQ(list1.back().group, 2);
  EXPECT_TRUE(list1.back().cover) << "a quad of one opaque colour is a fill";
  EXPECT_EQ(SoftwareRaster::DrawGroupOf(*list->transform()), 1);
  SoftwareRaster::ClearDrawGroup(*second->transform());
  EXPECT_EQ(SoftwareRaster::DrawGroupOf(*second->transform()), SoftwareRaster::kNoGroup);
}

// Two cameras share the screen by draw groups: the upper one draws a window
// and its list (through the list's clip camera), the lower one the rest, and
// the window stays when the lower camera goes off.
TEST_F(SoftwareRasterTest, CamerasWithGroupRangesDrawTheirGroupsAndTheListsInThem) {
  Screen::SetResolution(100, 50, false);
  Camera* lower = MakeCamera(nullptr, {0, 0, 0, 1});
  lower->SetDepth(10);
  Camera* upper = MakeCamera(nullptr, {0, 0, 0, 1});
  upper->SetClearFlags(CameraClearFlags::Depth);
  upper->SetDepth(11);
  SoftwareRaster::SetGroupRange(*lower, SoftwareRaster::kNoGroup, 2);
  SoftwareRaster::SetGroupRange(*upper, 2, std::numeric_limits<int>::max());
  GameObject* first = MakeQuad("FirstWindow", {0, 0, -5}, {60, 50}, {1, 0, 0, 1});
  GameObject* second = MakeQuad("SecondWindow", {0, 0, 5}, {30, 50}, {0, 1, 0, 1});
  SoftwareRaster::SetDrawGroup(*first->transform(), 1);
  SoftwareRaster::SetDrawGroup(*second->transform(), 2);
  GameObject* list = MakeQuad("List", {25, 0, 0}, {10, 50}, {1, 1, 0, 1});
  list->transform()->SetParent(second->transform(), true);
  GameObject* clipObject = GameObject::Create("Clip", list->transform());
  clipObject->transform()->SetPosition({0, 0, -10});
  auto* clip = clipObject->AddComponent<Camera>();
  clip->SetOrthographic(true);
  clip->SetOrthographicSize(25.0f);
  clip->SetClearFlags(CameraClearFlags::Depth);
  clip->SetDepth(93);
  SoftwareRaster::SetScope(*clip, list->transform());
  for (const bool lowerOn : {true, false}) {
    SCOPED_TRACE(lowerOn ? "both cameras on" : "the lower camera off");
    lower->SetEnabled(lowerOn);
    const RasterImage image = SoftwareRaster::DrawScreen();
    ExpectPixel(image.At(30, 25), lowerOn ? Color32{255, 0, 0, 255} : Color32{0, 0, 0, 255}, "the lower window");
    ExpectPixel(image.At(50, 25), {0, 255, 0, 255}, "the upper window over it");
    ExpectPixel(image.At(75, 25), {255, 255, 0, 255}, "the upper window's list");
    EXPECT_EQ(SoftwareRaster::LastDrawList().size(), lowerOn ? 3u : 2u) << "each drawn once";
  }
  SoftwareRaster::ClearGroupRange(*upper);
  SoftwareRaster::ClearGroupRange(*lower);
}

TEST_F(SoftwareRasterTest, ReservedLayersAreDrawnByTheirOwnersAlone) {
  RenderTexture target(100, 50, 16);
  Camera* preview = MakeCamera(&target, {0, 0, 0, 1});
  MakeQuad("Interface", {0, 0, 0}, {100, 50}, {1, 0, 0, 1}, 31);
  SoftwareRaster::SetReservedLayers(1 << 31);
  preview->Render();
  ExpectPixel(PixelAt(target, 50, 25), {0, 0, 0, 255}, "a camera taking every layer leaves the interface");
  SoftwareRaster::AddLayerOwner(*preview);
  preview->Render();
  ExpectPixel(PixelAt(target, 50, 25), {255, 0, 0, 255}, "its owner draws it");
}

// A box of the footprint's size, its mesh a unit cube standing on its
// origin, as the demo content's buildings have.
GameObject* MakeBox(const std::string& name, Vector3 at, Vector3 size, Color color) {
  static const std::shared_ptr<Mesh> mesh = [] {
    auto m = std::make_shared<Mesh>("Box");
    std::vector<Vector3> v;
    for (int i = 0; i < 8; ++i) v.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 1.0f : 0.0f, (i & 4) ? 0.5f : -0.5f});
    m->SetVertices(v);
    m->SetTriangles({0, 1, 5, 0, 5, 4, 2, 6, 7, 2, 7, 3, 0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1,
                     7, 5});
    return m;
  }();
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  go->transform()->SetLocalScale(size);
  go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  auto material = std::make_shared<Material>(Shader::Register(name + "Shader", {"_Color"}));
  material->SetColor(color);
  go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
  return go;
}

// A perspective camera above and in front of the origin on a 160 x 90
// screen, clearing to black.
Camera* MakeWorldEye() {
  Screen::SetResolution(160, 90, false);
  GameObject* eye = GameObject::Create("Eye");
  eye->transform()->SetPosition({0, 20, -15});
  eye->transform()->SetEulerAngles({50, 0, 0});
  auto* camera = eye->AddComponent<Camera>();
  camera->SetClearFlags(CameraClearFlags::SolidColor);
  camera->SetBackgroundColor({0, 0, 0, 1});
  return camera;
}

// The world from a perspective camera looking down at the ground: each box
// covers where its footprint projects, the nearer hides the farther whatever
// the order they are drawn in, and with the pass off only the clear is left.
TEST_F(SoftwareRasterTest, WorldPassDrawsBoxesWhereTheirFootprintsProjectByDepth) {
  Camera* camera = MakeWorldEye();
  // The near one made first, so only the depth test keeps the far one,
  // drawn after it, behind it.
  MakeBox("Near", {0, 0, -2}, {4, 6, 2}, {1, 0, 0, 1});
  GameObject* far = MakeBox("Far", {0, 0, 3}, {4, 10, 4}, {0, 0, 1, 1});
  MakeBox("Side", {-8, 0, 0}, {3, 1, 3}, {0, 1, 0, 1});
  const RasterImage image = SoftwareRaster::DrawScreen();
  auto pixel = [&](Vector3 world) {
    const Vector3 p = camera->WorldToScreenPoint(world);
    return image.At(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  // The side box's footprint: its centre and inside its corners are green,
  // just outside them the ground's clear.
  for (const Vector3 inside : {Vector3{-8, 0, 0}, Vector3{-9.3f, 0, -1.3f}, Vector3{-6.7f, 0, 1.3f}}) {
    const Color32 c = pixel(inside);
    EXPECT_GT(c.g, 100) << "inside the footprint at x " << inside.x << " z " << inside.z;
    EXPECT_EQ(c.r + c.b, 0);
  }
  for (const Vector3 outside : {Vector3{-11, 0, 0}, Vector3{-8, 0, -2.5f}}) {
    ExpectPixel(pixel(outside), {0, 0, 0, 255}, "the ground outside the footprint");
  }
  // The sight line over the near box's top meets the far box's front
  // behind it: the near box shows.
  const Color32 front = pixel({0, 6, -2});
  EXPECT_GT(front.r, 100);
  EXPECT_EQ(front.b, 0);
  EXPECT_GT(pixel({0, 10, 3}).b, 100) << "the far box's top shows above the near one";
  // Faces at other angles to the light shade differently.
  EXPECT_NE(pixel({-8, 1, 0}).g, pixel({-8, 0.5f, -1.5f}).g);
  bool drawnFar = false;
  for (const RasterDrawn& d : SoftwareRaster::LastDrawList()) {
    drawnFar = drawnFar || (d.world && d.renderer.Get() == far->GetComponent<MeshRenderer>());
  }
  EXPECT_TRUE(drawnFar);

  SoftwareRaster::SetWorldPass(false);
  const RasterImage bare = SoftwareRaster::DrawScreen();
  ExpectPixel(bare.At(80, 45), {0, 0, 0, 255}, "only the clear");
  EXPECT_TRUE(SoftwareRaster::LastDrawList().empty());
}

// A world drawn again as it stood gives the same pixels and draw list, and
// whatever a change moves (a box, its colour, a renderer switched off, the
// clear, a translucent colour) is drawn anew: each drawing equals one made
// from a raster that has drawn nothing before.
TEST_F(SoftwareRasterTest, AWorldDrawnAgainShowsWhatChangedSinceAsAFirstDrawingWould) {
  Camera* camera = MakeWorldEye();
  GameObject* near = MakeBox("Near", {0, 0, -2}, {4, 6, 2}, {1, 0, 0, 1});
  GameObject* far = MakeBox("Far", {0, 0, 3}, {4, 10, 4}, {0, 0, 1, 1});
  const auto same = [](const RasterImage& a, const RasterImage& b) {
    return a.pixels.size() == b.pixels.size() &&
           std::memcmp(a.pixels.data(), b.pixels.data(), a.pixels.size() * sizeof(Color32)) == 0;
  };
  const auto drawnBoxes = [] {
    std::vector<std::array<int, 5>> boxes;
    for (const RasterDrawn& d : SoftwareRaster::LastDrawList()) boxes.push_back({d.x0, d.y0, d.x1, d.y1, d.pixels});
    return boxes;
  };
  const struct {
    const char* change;
    std::function<void()> apply;
  } cases[] = {
      {"nothing", [] {}},
      {"the near box moved", [&] { near->transform()->SetPosition({3, 0, -2}); }},
      {"the far box recoloured", [&] { far->GetComponent<MeshRenderer>()->sharedMaterial()->SetColor({0, 1, 0, 1}); }},
      {"the near box switched off", [&] { near->GetComponent<MeshRenderer>()->SetEnabled(false); }},
      {"the clear", [&] { camera->SetBackgroundColor({0.2f, 0.2f, 0.2f, 1}); }},
      {"the far box translucent", [&] { far->GetComponent<MeshRenderer>()->sharedMaterial()->SetColor({0, 1, 0, 0.5f}); }},
  };
  RasterImage before = SoftwareRaster::DrawScreen();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    c.apply();
    const RasterImage again = SoftwareRaster::DrawScreen();
    const auto againBoxes = drawnBoxes();
    EXPECT_EQ(!same(again, before), std::string(c.change) != "nothing");
    SoftwareRaster::ResetToStart();
    const RasterImage first = SoftwareRaster::DrawScreen();
    EXPECT_TRUE(same(again, first));
    EXPECT_EQ(againBoxes, drawnBoxes());
    before = first;
  }
}

// A scissored drawing of the screen gives a whole drawing's pixels inside
// its boxes (overlapping ones and one past the edge among them), lists the
// same interface items and world renderers, and leaves nothing behind for
// the next whole drawing; with no boxes it still lists everything.
TEST_F(SoftwareRasterTest, AScissoredDrawingFillsItsBoxesAsAWholeOneAndListsTheSame) {
  Camera* eye = MakeWorldEye();
  eye->SetCullingMask(1);
  MakeBox("Near", {0, 0, -2}, {4, 6, 2}, {1, 0, 0, 1});
  MakeBox("Far", {0, 0, 3}, {4, 10, 4}, {0, 0, 1, 0.5f});
  MakeBox("Side", {-8, 0, 0}, {3, 1, 3}, {0, 1, 0, 1});
  // The interface over the world, one unit a pixel over the 160 x 90 screen.
  Camera* ui = MakeCamera(nullptr, {0, 0, 0, 0});
  ui->SetClearFlags(CameraClearFlags::Nothing);
  ui->SetOrthographicSize(45.0f);
  ui->SetDepth(1.0f);
  ui->SetCullingMask(1 << 5);
  MakeQuad("Panel", {-30, 10, 0}, {60, 30}, {0.9f, 0.9f, 0.9f, 0.6f}, 5);
  MakeQuad("Badge", {25, -20, 0}, {21, 9}, {0.1f, 0.7f, 0.3f, 1}, 5);

  const RasterImage whole = SoftwareRaster::DrawScreen();
  const auto listed = [](bool withWorldPixels) {
    std::vector<std::array<int, 7>> items;
    for (const RasterDrawn& d : SoftwareRaster::LastDrawList()) {
      const bool boxes = !d.world || withWorldPixels;
      items.push_back({d.world ? 1 : 0, d.cover ? 1 : 0, boxes ? d.x0 : 0, boxes ? d.y0 : 0, boxes ? d.x1 : 0,
                       boxes ? d.y1 : 0, boxes ? d.pixels : 0});
    }
    return items;
  };
  const auto wholeList = listed(false), wholeWorld = listed(true);
  ASSERT_GE(wholeList.size(), 5u);
  const std::vector<std::array<int, 4>> boxes = {
      {10, 35, 50, 60}, {30, 45, 90, 85}, {75, 20, 95, 50}, {140, 70, 200, 120}};
  RasterImage cut;
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "first" : "again, the world kept");
    SoftwareRaster::SetScissor(boxes);
    SoftwareRaster::DrawScreen(cut);
    SoftwareRaster::ClearScissor();
    ASSERT_EQ(cut.width, whole.width);
    int inside = 0;
    for (int y = 0; y < whole.height; ++y) {
      for (int x = 0; x < whole.width; ++x) {
        const bool in = std::any_of(boxes.begin(), boxes.end(),
                                    [&](const auto& b) { return x >= b[0] && x < b[2] && y >= b[1] && y < b[3]; });
        if (!in) continue;
        ++inside;
        const Color32 a = whole.At(x, y), b = cut.At(x, y);
        ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a) << "at " << x << ", " << y;
      }
    }
    EXPECT_GT(inside, 1500);
    EXPECT_EQ(listed(false), wholeList);
  }
  SoftwareRaster::SetScissor({});
  SoftwareRaster::DrawScreen(cut);
  SoftwareRaster::ClearScissor();
  EXPECT_EQ(listed(false), wholeList);
  const RasterImage after = SoftwareRaster::DrawScreen();
  EXPECT_EQ(std::memcmp(after.pixels.data(), whole.pixels.data(), whole.pixels.size() * sizeof(Color32)), 0);
  EXPECT_EQ(listed(true), wholeWorld);
}

// A translucent colour is blended once into every pixel it covers, with
// exact sums, whatever the run's length: runs of one to nine pixels of the
// interface, and a slanted world quad whose two triangles share a diagonal
// (a pixel blended twice, or left out inside, would show another colour).
TEST_F(SoftwareRasterTest, TranslucentRunsAndWorldFacesBlendEachCoveredPixelOnce) {
  RenderTexture target(100, 50, 16);
  Camera* camera = MakeCamera(&target, {0.2f, 0.4f, 0.6f, 1.0f});
  for (int width = 1; width <= 9; ++width) {
    // Pixels 10 .. 10 + width of row 2 * width.
    MakeQuad("Run" + std::to_string(width), {-40.0f + static_cast<float>(width) * 0.5f, -24.5f + 2.0f * width, 0},
             {static_cast<float>(width), 1}, {1, 0.5f, 0, 0.5f});
  }
  camera->Render();
  const Color32 below = PixelAt(target, 0, 0);
  const auto blend = [](int src, int dst, int a) {
    const int v = src * a + dst * (255 - a) + 128;
    return (v + (v >> 8)) >> 8;
  };
  const Color32 once{static_cast<uint8_t>(blend(255, below.r, 128)), static_cast<uint8_t>(blend(128, below.g, 128)),
                     static_cast<uint8_t>(blend(0, below.b, 128)), static_cast<uint8_t>(blend(255, below.a, 128))};
  for (int width = 1; width <= 9; ++width) {
    for (int x = 8; x < 21; ++x) {
      const Color32 c = PixelAt(target, x, 2 * width);
      const Color32 want = x >= 10 && x < 10 + width ? once : below;
      EXPECT_TRUE(c.r == want.r && c.g == want.g && c.b == want.b && c.a == want.a)
          << "run of " << width << " at x " << x << ": " << int{c.r} << " " << int{c.g} << " " << int{c.b} << " "
          << int{c.a};
    }
  }

  Screen::SetResolution(97, 61, false);
  GameObject* eye = GameObject::Create("Eye");
  eye->transform()->SetPosition({0, 0, -10});
  auto* world = eye->AddComponent<Camera>();
  world->SetClearFlags(CameraClearFlags::SolidColor);
  world->SetBackgroundColor({0, 0, 0, 1});
  GameObject* quad = MakeQuad("Slanted", {0.3f, -0.2f, 0}, {7, 5}, {0.2f, 0.9f, 0.5f, 0.5f});
  quad->transform()->SetEulerAngles({20, 35, 27});
  const RasterImage image = SoftwareRaster::DrawScreen();
  const Color32 clear = image.At(0, 0);
  Color32 blended{};
  int covered = 0;
  for (int y = 0; y < image.height; ++y) {
    int runs = 0;
    bool in = false;
    for (int x = 0; x < image.width; ++x) {
      const Color32 c = image.At(x, y);
      const bool isClear = c.r == clear.r && c.g == clear.g && c.b == clear.b;
      if (!isClear) {
        if (covered++ == 0) blended = c;
        EXPECT_TRUE(c.r == blended.r && c.g == blended.g && c.b == blended.b) << "at " << x << ", " << y;
      }
      runs += !isClear && !in ? 1 : 0;
      in = !isClear;
    }
    EXPECT_LE(runs, 1) << "row " << y << " has a gap";
  }
  EXPECT_GT(covered, 300);
}

// An image effect that inverts what its camera drew, through its shader's
// pass program, and notes whether it was handed the camera's pixels.
class InvertEffect : public MonoBehaviour {
 public:
  std::shared_ptr<Material> material;
  bool handedPixels = false;

  void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
    handedPixels = source->hasPixels();
    Graphics::Blit(source, destination, material.get(), 0);
  }
};

// A camera's render reaches its effects only when one asked for it; what
// the chain then blits to the screen stands in the camera's place on the
// screen, for that frame alone.
TEST_F(SoftwareRasterTest, AnEffectsBlitToTheScreenStandsInItsCamerasPlaceWhenItAskedForThePixels) {
  Screen::SetResolution(100, 50, false);
  Camera* camera = MakeCamera(nullptr, {0, 0, 1, 1});
  MakeQuad("Left", {-25, 0, 0}, {50, 50}, {1, 0, 0, 1});
  int passes = 0;
  Graphics::SetBlitPass("Invert", 0, [&passes](BlitPixels in, BlitTarget out, const Material&) {
    ++passes;
    ASSERT_EQ(in.width * in.height, out.width * out.height);
    for (int i = 0; i < out.width * out.height; ++i) {
      const Color32 c = in.pixels[i];
      out.pixels[i] = Color32{static_cast<uint8_t>(255 - c.r), static_cast<uint8_t>(255 - c.g),
                              static_cast<uint8_t>(255 - c.b), 255};
    }
  });
  auto* effect = camera->gameObject()->AddComponent<InvertEffect>();
  effect->material = std::make_shared<Material>(Shader::Register("Invert", {}));

  Step();
  EXPECT_FALSE(effect->handedPixels) << "unasked, the camera is not drawn for its effects";
  ExpectPixel(SoftwareRaster::DrawScreen().At(25, 25), {255, 0, 0, 255}, "nothing blitted: the camera draws itself");

  Graphics::RequestRenderedPixels(*camera);
  Step();
  EXPECT_TRUE(effect->handedPixels);
  EXPECT_EQ(passes, 0) << "the screen's pass waits until a picture reads it";
  const RasterImage inverted = SoftwareRaster::DrawScreen();
  SoftwareRaster::DrawScreen();
  EXPECT_EQ(passes, 1) << "and runs once for the frame";
  ExpectPixel(inverted.At(25, 25), {0, 255, 255, 255}, "the red half inverted");
  ExpectPixel(inverted.At(75, 25), {255, 255, 0, 255}, "the blue clear inverted");

  Step();
  EXPECT_FALSE(effect->handedPixels) << "one request, one frame";
  ExpectPixel(SoftwareRaster::DrawScreen().At(75, 25), {0, 0, 255, 255}, "the camera draws itself again");

  // A plain blit between textures scales by the nearest texel.
  RenderTexture wide(4, 2, 0);
  for (int i = 0; i < 8; ++i) wide.pixels()[i] = Color32{static_cast<uint8_t>(i * 10), 0, 0, 255};
  RenderTexture half(2, 1, 0);
  Graphics::Blit(&wide, &half);
  EXPECT_EQ(half.pixels()[0].r, 0);
  EXPECT_EQ(half.pixels()[1].r, 20);
  RenderTexture blank(4, 2, 0), untouched(2, 1, 0);
  Graphics::Blit(&blank, &untouched);
  EXPECT_FALSE(untouched.hasPixels()) << "a source without pixels moves none";
  Graphics::SetBlitPass("Invert", 0, nullptr);  // it counts into this test's frame
}

}  // namespace
}  // namespace engine
