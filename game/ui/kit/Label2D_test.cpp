#include "game/ui/kit/Label2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/media/MeshRenderer.h"
#include "engine/media/SoftwareRaster.h"
#include "engine/media/Texture2D.h"
#include "game/core/StringTableFixture_test.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/ui/kit/PrefabBuilder.h"

namespace game {
namespace {

using testing::KitTest;

class Label2DTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    InstallFixtureFont();
    WriteResource("Texts/lang_keys.bytes", game::testing::EncodeStringTable({"greeting", "farewell"}));
    WriteResource("Texts/lang_en.bytes", game::testing::EncodeStringTable({"Hello", "Bye"}));
    LocalizedStringTable::Instance().SwitchLanguage(0);
    MakeRoot();
  }
  // Builds a tree with the prefab builder under an inactive holder and wakes it.
  template <class F>
  void Build(F&& f) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->SetActive(false);
    PrefabBuilder b("Root", holder->transform());
    f(b);
    holder->SetActive(true);
  }
};

TEST_F(Label2DTest, InitialTextComesFromTheKeyUnlessATextWasSetFirst) {
  engine::Ref<Label2D> keyed, early, configured, missingKey, pastEnd;
  Build([&](PrefabBuilder& b) {
    b.Label("Keyed", {}, {200, 20}).TextKey("farewell").Bind(keyed);
    b.Label("Early", {}, {200, 20}).TextKey("farewell").Bind(early);
    b.Label("Configured", {}, {200, 20}).Text("Fixed").Bind(configured);
    b.Label("MissingKey", {}, {200, 20}).TextKey("nope").Bind(missingKey);
    b.Label("PastEnd", {}, {200, 20}).Text("x").Bind(pastEnd);
  });
  early->SetTextById(0);
  pastEnd->SetTextById(99);
  Step();  // start steps
  EXPECT_EQ(keyed->GetText(), "Bye");
  EXPECT_EQ(early->GetText(), "Hello");
  EXPECT_EQ(configured->GetText(), "Fixed");
  EXPECT_EQ(missingKey->GetText(), "");  // the string table has no such key
  EXPECT_EQ(pastEnd->GetText(), "");
  EXPECT_GT(keyed->GetTextInstance()->GetMesh()->vertexCount(), 0);
}

// A label filled while its object has not woken yet (a row made inactive
// and shown later) keeps the text, also over its key's initial text.
TEST_F(Label2DTest, ATextSetBeforeTheLabelWakesIsKept) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->SetActive(false);
  PrefabBuilder b("Root", holder->transform());
  engine::Ref<Label2D> asleep;
  b.Label("Asleep", {}, {200, 20}).TextKey("farewell").Bind(asleep);
  asleep->SetText("Filled early");
  EXPECT_EQ(asleep->GetText(), "Filled early");
  holder->SetActive(true);
  Step();  // start steps
  EXPECT_EQ(asleep->GetText(), "Filled early");
}

// A shadow's colour set while the prefab is built stays the shadow's.
TEST_F(Label2DTest, ATextColourSetBeforeTheLabelWakesIsKept) {
  engine::Ref<Label2D> shadow;
  Build([&](PrefabBuilder& b) {
    b.Label("Shadow", {}, {200, 20}).Text("Title").Bind(shadow)->SetTextColor(0.0f, 0.0f, 0.0f, 1.0f);
  });
  Step();
  EXPECT_EQ(shadow->GetTextColor(), (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(shadow->GetTextInstance()->GetColor(), (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
}

TEST_F(Label2DTest, ALabelWithoutTextIsAnImageOnlyElement) {
  engine::Ref<Label2D> image;
  Build([&](PrefabBuilder& b) { b.Image("Icon", {}, {40, 40}).Bind(image); });
  EXPECT_EQ(image->GetTextColor(), (engine::Color{0, 0, 0, 1}));
  EXPECT_EQ(image->GetLineCount(), 0);
  image->SetText("ignored");
  EXPECT_EQ(image->GetText(), "");
  auto texture = std::make_shared<engine::Texture2D>(2, 2);
  image->SetTexture(texture);
  EXPECT_EQ(image->imageQuad->GetRenderer()->sharedMaterial()->mainTexture(), texture);
}

TEST_F(Label2DTest, ClickHandlerRaisesLabelClicksOnTap) {
  engine::Ref<Label2D> label;
  Build([&](PrefabBuilder& b) { b.Label("L", {}, {100, 20}).Bind(label); });
  int clicks = 0;
  label->OnTap();
  label->SetClickHandler(UiEventHandler([&](const UiEvent& e) {
    EXPECT_EQ(e.GetKind(), UiEventKind::LabelClick);
    ++clicks;
  }));
  label->OnTap();
  label->ClearClickHandler();
  label->OnTap();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(label->IsClickable());
}

// A fitted, centred text longer than its field is cut, and what is drawn
// of it (the ellipsis too) stays inside the field.
TEST_F(KitTest, AFittedTextCutWithAnEllipsisIsDrawnInsideItsField) {
  InstallFixtureFont();
  MakeRoot();
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->SetActive(false);
  PrefabBuilder b("Screen", holder->transform());
  Label2D* label = b.Label("Field", {0, 0}, {100, 24}).Fit();
  label->SetText("abcdefghijklmnop");
  holder->SetActive(true);
  Step();
  engine::SoftwareRaster::DrawScreen();
  // The field's box in pixels on the 960 x 640 screen: 430..530 across.
  int drawn = 0;
  for (const engine::RasterDrawn& d : engine::SoftwareRaster::LastDrawList()) {
    const engine::MeshRenderer* r = d.renderer.Get();
    if (r == nullptr || r->gameObject()->GetComponent<UITextInstance>() == nullptr || d.pixels == 0) continue;
    ++drawn;
    EXPECT_GE(d.x0, 430 - 1);
    EXPECT_LE(d.x1, 530 + 1);
  }
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(label->GetText(), "abcdefghijklmnop") << "the label keeps its whole text";
}

// An amount's leading icon stands inside the label's box, on the text's
// line and before it, whatever the text, and goes with the text. A frame whose content has no
// picture shows its kind's pictogram, one with a picture that picture.
TEST_F(Label2DTest, AnAmountReadsAfterItsIconAndAMissingPictureShowsItsKind) {
  engine::Ref<Label2D> amount, unit, item;
  auto picture = std::make_shared<engine::Texture2D>(4, 4, engine::TextureFormat::RGBA32, false);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) picture->SetPixel32(x, y, {200, 30, 30, 255});
  }
  Build([&](PrefabBuilder& b) {
    b.LeadingIcon(b.Label("Amount", {0, 0}, {120, 30}).Bind(amount), Icon::Resource1);
    b.Image("Unit", {-300, 200}, {40, 40}).Bind(unit);
    b.Image("Item", {300, 200}, {40, 40}).Bind(item);
  });
  IconSheet::ShowOr(unit.Get(), nullptr, Icon::Unit);
  IconSheet::ShowOr(item.Get(), picture, Icon::Item);
  const engine::Transform* icon = amount->transform()->Find(std::string(Label2D::kLeadingIconName));
  ASSERT_NE(icon, nullptr);
  const auto materialOf = [](const Label2D& l) { return l.imageQuad->GetComponent<engine::MeshRenderer>()->sharedMaterial(); };
  for (const char* text : {"7", "1,500", "12,345"}) {
    amount->SetText(text);
    Step();
    engine::SoftwareRaster::DrawScreen();
    // The label's box in pixels on the 960 x 640 screen: 420..540 across.
    const engine::RasterDrawn *drawnIcon = nullptr, *drawnText = nullptr;
    for (const engine::RasterDrawn& d : engine::SoftwareRaster::LastDrawList()) {
      const engine::MeshRenderer* r = d.renderer.Get();
      if (r == nullptr || d.pixels == 0) continue;
      if (r->transform()->parent() == icon) drawnIcon = &d;
      if (r->transform()->parent() == amount->transform() && r->gameObject()->GetComponent<UITextInstance>()) drawnText = &d;
    }
    ASSERT_NE(drawnIcon, nullptr) << text;
    ASSERT_NE(drawnText, nullptr) << text;
    EXPECT_GE(drawnIcon->x0, 420) << text;
    EXPECT_LT(drawnIcon->x1, drawnText->x0) << text << ": the amount starts after its icon";
    EXPECT_LE(drawnText->x1, 540 + 1) << text;
    EXPECT_TRUE(std::max(drawnIcon->y0, drawnText->y0) < std::min(drawnIcon->y1, drawnText->y1)) << text << ": one line";
  }
  EXPECT_EQ(materialOf(*icon->GetComponent<Label2D>()), IconSheet::Material(Icon::Resource1));
  amount->SetText("");
  EXPECT_FALSE(icon->gameObject()->activeSelf()) << "no amount, no icon";
  amount->SetText("3");
  EXPECT_TRUE(icon->gameObject()->activeSelf());
  EXPECT_EQ(materialOf(*unit), IconSheet::Material(Icon::Unit));
  EXPECT_TRUE(unit->imageQuad->GetComponent<engine::MeshRenderer>()->enabled()) << "the frame draws its pictogram";
  EXPECT_EQ(materialOf(*item)->mainTexture(), picture);
}

}  // namespace
}  // namespace game
