#include "game/ui/kit/Quad2D.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/media/MeshRenderer.h"
#include "engine/media/SoftwareRaster.h"
#include "engine/media/Texture2D.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ButtonLook.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/PrefabBuilder.h"

namespace game {
namespace {

using testing::KitTest;

class Quad2DTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    MakeRoot();
    KitMaterials::RegisterDefaults();
  }
  Quad2D* MakeQuad(float alpha = 1.0f, engine::Vector2 size = {2.0f, 4.0f}) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->SetActive(false);
    PrefabBuilder b("Q", holder->transform());
    Quad2D* quad = b.Quad("Image", b.root()->transform(), {1.0f, 1.0f});
    quad->alpha = alpha;
    quad->transform()->SetLocalScale(engine::Vector3::one);
    if (size.x != 1.0f || size.y != 1.0f) {
      auto mesh = std::make_shared<engine::Mesh>();
      mesh->SetVertices({{0, 0, 0}, {size.x, 0, 0}, {0, -size.y, 0}, {size.x, -size.y, 0}});
      mesh->SetTriangles({0, 1, 2, 3, 2, 1});
      quad->GetComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    }
    holder->SetActive(true);
    return quad;
  }
};

TEST_F(Quad2DTest, DrawsWithTheSharedMaterialUntilItMustLookDifferent) {
  Quad2D* quad = MakeQuad();
  EXPECT_EQ(quad->GetRenderer()->sharedMaterial(), VeskerUI::GetSharedMaterial());
  EXPECT_FALSE(quad->HasMaterialCopy());
  quad->SetColor(1, 0, 0, 1);
  EXPECT_TRUE(quad->HasMaterialCopy());
  EXPECT_NE(quad->GetRenderer()->sharedMaterial(), VeskerUI::GetSharedMaterial());
  quad->ResetColor();
  EXPECT_FALSE(quad->HasMaterialCopy());
  EXPECT_EQ(quad->GetRenderer()->sharedMaterial(), VeskerUI::GetSharedMaterial());
  // SetAlpha leaves the configured alpha alone: a reset still goes back.
  quad->SetAlpha(0.3f);
  quad->ResetColor();
  EXPECT_FALSE(quad->HasMaterialCopy());
}

TEST_F(Quad2DTest, AConfiguredAlphaKeepsItsCopy) {
  Quad2D* quad = MakeQuad(0.5f);
  ASSERT_TRUE(quad->HasMaterialCopy());
  EXPECT_FLOAT_EQ(quad->GetColor().a, 0.5f);
  quad->SetColor(1, 0, 0, 1);
  quad->SetOverlayColor(0.2f, 0.2f, 0.2f, 1);
  quad->ResetColor();
  ASSERT_TRUE(quad->HasMaterialCopy());
  EXPECT_EQ(quad->GetColor(), (engine::Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(quad->GetRenderer()->sharedMaterial()->GetColor(std::string(Quad2D::kOverlayColorProperty)),
            (engine::Color{0, 0, 0, 0}));
}

TEST_F(Quad2DTest, TheUnavailableLookComesAndGoes) {
  Quad2D* plain = MakeQuad();
  plain->ShowUnavailable();
  plain->ShowUnavailable();
  EXPECT_EQ(plain->GetRenderer()->sharedMaterial()->shader(), VeskerUI::GetUnavailableShader());
  plain->ShowAvailable();
  EXPECT_FALSE(plain->IsUnavailable());
  EXPECT_FALSE(plain->HasMaterialCopy());

  Quad2D* textured = MakeQuad();
  auto texture = std::make_shared<engine::Texture2D>(4, 4);
  textured->SetTexture(texture);
  textured->ShowUnavailable();
  textured->ShowAvailable();
  ASSERT_TRUE(textured->HasMaterialCopy());  // the copy holds the texture
  EXPECT_EQ(textured->GetRenderer()->sharedMaterial()->mainTexture(), texture);
  EXPECT_EQ(textured->GetRenderer()->sharedMaterial()->shader(), VeskerUI::GetQuadShader());
}

TEST_F(Quad2DTest, SizesByTheMesh) {
  Quad2D* quad = MakeQuad();
  quad->SetSize(50, 20);
  EXPECT_EQ(quad->GetLocalScale(), (engine::Vector3{25, 5, 1}));
  EXPECT_EQ(quad->GetSize(), (engine::Vector2{50, 20}));

  Quad2D* flat = MakeQuad(1.0f, {0.0f, 4.0f});
  flat->SetSize(50, 20);
  EXPECT_EQ(flat->GetLocalScale(), engine::Vector3::one);
}

// Pixels the screen's drawing gave the renderer (0 when it was not drawn).
int PixelsOf(const engine::Renderer* renderer) {
  engine::SoftwareRaster::DrawScreen();
  int pixels = 0;
  for (const engine::RasterDrawn& d : engine::SoftwareRaster::LastDrawList()) {
    if (d.renderer.Get() == renderer) pixels += d.pixels;
  }
  return pixels;
}

// An element with nothing to show (an effect, a tap area, a picture still
// to come) leaves no empty frame on the screen; its picture, once it has
// pixels, shows; an element built plainly keeps its frame.
TEST_F(Quad2DTest, ABlankImageDrawsOnlyOnceItHasAPicture) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->SetActive(false);
  PrefabBuilder b("Screen", holder->transform());
  Label2D* plain = b.Image("Plain", {-200, 0}, {80, 60});
  Button2D* tap = b.Button("Tap", {0, 0}, {80, 60});
  BlankImage::Apply(tap);
  Label2D* picture = BlankImage::Apply(b.Image("Picture", {200, 0}, {80, 60}));
  holder->SetActive(true);
  Step();
  EXPECT_GT(PixelsOf(plain->imageQuad->GetRenderer()), 0) << "a plain image keeps its frame";
  EXPECT_EQ(PixelsOf(tap->imageQuad->GetRenderer()), 0);
  EXPECT_EQ(PixelsOf(picture->imageQuad->GetRenderer()), 0);

  // A picture the engine cannot read shows nothing either.
  auto unread = std::make_shared<engine::Texture2D>(4, 4);
  ASSERT_FALSE(unread->hasPixels());
  picture->SetTexture(unread);
  EXPECT_EQ(PixelsOf(picture->imageQuad->GetRenderer()), 0);
  auto readable = std::make_shared<engine::Texture2D>(1, 1);
  readable->SetPixels32({engine::Color32{200, 40, 40, 255}});
  readable->Apply();
  picture->SetTexture(readable);
  EXPECT_GT(PixelsOf(picture->imageQuad->GetRenderer()), 0);
}

// A frame that waits for a picture the content lacks draws nothing; the
// kit's pictograms draw in their colour.
TEST_F(Quad2DTest, AnIconFrameWithNoPictureDrawsNothingAndAPictogramDraws) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  PrefabBuilder b("Screen", holder->transform());
  Label2D* missing = b.Image("Missing", {-200, 0}, {60, 60});
  Label2D* icon = b.Pictogram("Coin", {200, 0}, {60, 60}, Icon::Resource1);
  Step();
  EXPECT_GT(PixelsOf(missing->imageQuad->GetRenderer()), 0) << "before a picture is asked for, a frame";
  missing->SetTexture(nullptr);
  EXPECT_EQ(PixelsOf(missing->imageQuad->GetRenderer()), 0);
  missing->SetTexture(IconSheet::Texture(Icon::Lock));
  EXPECT_GT(PixelsOf(missing->imageQuad->GetRenderer()), 0) << "the picture that came shows";
  EXPECT_GT(PixelsOf(icon->imageQuad->GetRenderer()), 0);
  const auto a = IconSheet::Texture(Icon::Resource1)->GetPixels32(), b2 = IconSheet::Texture(Icon::Resource2)->GetPixels32();
  ASSERT_EQ(a.size(), b2.size());
  bool differ = false;
  for (size_t i = 0; i < a.size(); ++i) differ = differ || a[i].r != b2[i].r || a[i].g != b2[i].g || a[i].a != b2[i].a;
  EXPECT_TRUE(differ) << "each resource has its own picture";
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A button reads apart from the panel it stands on: it wakes with a face
// (a fill, a light upper-left and a dark lower-right edge), pressed the
// bevel turns over, a colour reset returns to the face; a tap area made
// blank still draws nothing.
TEST_F(Quad2DTest, AButtonWakesWithItsFaceAndATapAreaStaysBlank) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->SetActive(false);
  PrefabBuilder b("Screen", holder->transform());
  Button2D* button = b.Button("Go", {-200, 0}, {80, 60});
  Button2D* area = b.Button("Area", {200, 0}, {80, 60});
  BlankImage::Apply(area);
  holder->SetActive(true);
  Step();
  const auto face = ButtonLook::Face(80, 60, ButtonLook::Look::Normal);
  EXPECT_EQ(button->imageQuad->GetRenderer()->sharedMaterial(), face);
  EXPECT_EQ(button->pressedImage->GetRenderer()->sharedMaterial(), ButtonLook::Face(80, 60, ButtonLook::Look::Pressed));
  const auto* texels = dynamic_cast<const engine::Texture2D*>(face->mainTexture().get());
  ASSERT_NE(texels, nullptr);
  EXPECT_EQ(texels->GetPixel32(0, 30).r, ButtonLook::kLight.r) << "the left edge is light";
  EXPECT_EQ(texels->GetPixel32(79, 30).r, ButtonLook::kDark.r) << "the right edge dark";
  EXPECT_EQ(texels->GetPixel32(40, 30).r, ButtonLook::kFill.r);
  EXPECT_GT(PixelsOf(button->imageQuad->GetRenderer()), 0);
  EXPECT_EQ(PixelsOf(area->imageQuad->GetRenderer()), 0) << "a tap area shows no face";
  button->imageQuad->SetColor(1, 0, 0, 1);
  button->imageQuad->ResetColor();
  EXPECT_EQ(button->imageQuad->GetRenderer()->sharedMaterial(), face) << "a reset goes back to the face";
}

// A text field keeps an outline where panels have none: it wakes with a
// sunk fill inside a 1-px edge.
TEST_F(Quad2DTest, ATextFieldWakesWithAnOutlinedFace) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->SetActive(false);
  PrefabBuilder b("Screen", holder->transform());
  TextField2D* field = b.TextField("Name", {0, 0}, {200, 40});
  holder->SetActive(true);
  Step();
  const auto face = ButtonLook::FieldFace(200, 40);
  EXPECT_EQ(field->imageQuad->GetRenderer()->sharedMaterial(), face);
  const auto* texels = dynamic_cast<const engine::Texture2D*>(face->mainTexture().get());
  ASSERT_NE(texels, nullptr);
  for (const auto& [x, y] : {std::pair{0, 20}, std::pair{199, 20}, std::pair{100, 0}, std::pair{100, 39}}) {
    EXPECT_EQ(texels->GetPixel32(x, y).r, ButtonLook::kFieldOutline.r) << "an edge at " << x << ", " << y;
  }
  EXPECT_EQ(texels->GetPixel32(100, 20).r, ButtonLook::kFieldFill.r);
  EXPECT_GT(PixelsOf(field->imageQuad->GetRenderer()), 0);
}

// The colours the screen's drawing shows inside the renderer's box.
std::set<std::tuple<int, int, int>> ColoursOf(const engine::Renderer* renderer) {
  const engine::RasterImage shot = engine::SoftwareRaster::DrawScreen();
  std::set<std::tuple<int, int, int>> colours;
  for (const engine::RasterDrawn& d : engine::SoftwareRaster::LastDrawList()) {
    if (d.renderer.Get() != renderer) continue;
    for (int y = d.y0; y < d.y1; ++y) {
      for (int x = d.x0; x < d.x1; ++x) colours.insert({shot.At(x, y).r, shot.At(x, y).g, shot.At(x, y).b});
    }
  }
  return colours;
}

// A pictogram greyed for a locked choice keeps its picture in greys, and
// comes back in its colours when available again or after a colour reset
// (both went back to the quad's plain look and lost it).
TEST_F(Quad2DTest, AGreyedPictogramKeepsItsPictureAndComesBackInColour) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->SetActive(false);
  PrefabBuilder b("Screen", holder->transform());
  Label2D* icon = b.Image("Portrait", {0, 0}, {120, 120});
  holder->SetActive(true);
  Step();
  // Put on as a window shows its cells, after the quad has woken.
  IconSheet::Show(icon, Icon::Commanders);
  const engine::Renderer* renderer = icon->imageQuad->GetRenderer();
  const auto coloured = ColoursOf(renderer);
  ASSERT_GE(coloured.size(), 2u);
  icon->ShowUnavailable();
  // What shows through the picture's clear texels stays as it was.
  std::set<std::tuple<int, int, int>> greyed;
  for (const auto& c : ColoursOf(renderer)) {
    if (!coloured.contains(c)) greyed.insert(c);
  }
  EXPECT_GE(greyed.size(), 2u) << "the picture still reads";
  for (const auto& [r, g, bl] : greyed) EXPECT_TRUE(r == g && g == bl) << r << ", " << g << ", " << bl;
  icon->ShowAvailable();
  EXPECT_EQ(ColoursOf(renderer), coloured) << "available again";
  icon->imageQuad->SetColor(1, 0, 0, 1);
  icon->imageQuad->ResetColor();
  EXPECT_EQ(ColoursOf(renderer), coloured) << "after a colour reset";
}

// A button's selected face is its own (brighter than its face, apart from
// the pressed one), and a disabled button wears its face in greys; both
// come back to the face.
TEST_F(Quad2DTest, AButtonShowsItsSelectedAndDisabledLooksAndComesBack) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->SetActive(false);
  PrefabBuilder b("Screen", holder->transform());
  Button2D* button = b.Button("Go", {0, 0}, {80, 60});
  holder->SetActive(true);
  Step();
  const auto fill = [&] {
    const engine::RasterImage shot = engine::SoftwareRaster::DrawScreen();
    for (const engine::RasterDrawn& d : engine::SoftwareRaster::LastDrawList()) {
      const engine::Renderer* r = d.renderer.Get();
      if (r == button->imageQuad->GetRenderer() || r == button->pressedImage->GetRenderer()) {
        return shot.At((d.x0 + d.x1) / 2, (d.y0 + d.y1) / 2);
      }
    }
    return engine::Color32{};
  };
  const auto same = [](engine::Color32 a, engine::Color32 c) { return a.r == c.r && a.g == c.g && a.b == c.b; };
  EXPECT_TRUE(same(fill(), ButtonLook::kFill));
  button->SetSelected(true);
  EXPECT_TRUE(same(fill(), ButtonLook::kSelectedFill));
  button->SetSelected(false);
  EXPECT_TRUE(same(fill(), ButtonLook::kFill));
  button->Disable();
  const engine::Color32 disabled = fill();
  EXPECT_TRUE(disabled.r == disabled.g && disabled.g == disabled.b) << "a grey face";
  EXPECT_NE(disabled.r, 0) << "still drawn";
  button->Enable();
  EXPECT_TRUE(same(fill(), ButtonLook::kFill));
}

// A check box dressed as a button wears the button's face off and the
// selected face on; a text field keeps its own.
TEST_F(Quad2DTest, ADressedToggleWearsTheFaceOffAndTheSelectedFaceOn) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->SetActive(false);
  PrefabBuilder b("Screen", holder->transform());
  Toggle2D* check = b.Toggle("Check", {0, 0}, {20, 20}).get();
  TextField2D* field = b.TextField("Name", {0, 100}, {200, 40}).get();
  ButtonLook::Dress(*check);
  ButtonLook::Dress(*field);
  holder->SetActive(true);
  Step();
  EXPECT_EQ(check->imageQuad->GetRenderer()->sharedMaterial(), ButtonLook::Face(20, 20, ButtonLook::Look::Normal));
  EXPECT_EQ(check->onImage->GetRenderer()->sharedMaterial(), ButtonLook::Face(20, 20, ButtonLook::Look::Selected));
  EXPECT_EQ(field->onImage->GetRenderer()->sharedMaterial(), ButtonLook::OnLook()) << "a field's focus look stays";
}

}  // namespace
}  // namespace game
