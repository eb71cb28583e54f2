/*
 * Checks texts from the outside: a text component is made on a real object and given a text, then
 * its mesh, measured size, scale, material or the log is read back. Each text test starts with the
 * fixture font installed, while tests of the dynamic path first register the prefabs, since the
 * text looks for one while building. The last tests drive the bitmap font directly, from a
 * descriptor with bad entries to the corners of one quad.
 */
#include "game/ui/kit/UITextInstance.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/assets/Prefabs.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "game/ui/kit/KitTestFixture_test.h"

namespace game {
namespace {

using testing::KitTest;

class UITextInstanceTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    InstallFixtureFont();
  }
  // The object stays inactive while it is put together, so that waking it runs Init with the mesh
  // filter, renderer, font number and configured settings already in place. Settings that must be
  // known at that point belong in configure, not after the call.
  UITextInstance* MakeText(int32_t fontNumber = 13, const std::function<void(UITextInstance&)>& configure = {}) {
    engine::GameObject* go = engine::GameObject::Create("Text");
    go->SetActive(false);
    go->AddComponent<engine::MeshFilter>();
    go->AddComponent<engine::MeshRenderer>();
    auto* text = go->AddComponent<UITextInstance>();
    text->fontNumber = fontNumber;
    if (configure) configure(*text);
    go->SetActive(true);
    return text;
  }
  // Every quad has four vertices. Shadow quads count too, so a shadowed text reports twice its
  // drawn glyphs.
  static int Quads(const UITextInstance& t) { return t.GetMesh()->vertexCount() / 4; }
};

// Channels read from hexadecimal digits are quotients by 255, so they are compared within 0.0001,
// far less than one colour step of about 0.0039.
bool Near(const engine::Color& a, const engine::Color& b) {
  return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f &&
         std::fabs(a.a - b.a) < 1e-4f;
}

// In the fixture font a letter or digit advances 10 and a space 5. "#12 345" is therefore 6 * 10 +
// 5 = 65 wide: the space among the six characters after the mark keeps it from being a tag. In
// "ab#1234" only four characters follow the mark.
TEST_F(UITextInstanceTest, ColourTagsColourTheGlyphsAfterThemAndTakeNoRoom) {
  const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, white = engine::Color::white;
  struct Case {
    const char* text;
    int quads;
    float width;
    std::vector<engine::Color> perQuad;  // colour of each quad's first vertex
  };
  const Case cases[] = {
      {"#ff0000Red#00ff00Green", 8, 80.0f, {red, red, red, green, green, green, green, green}},
      // A tag with an x is swallowed and ends the run.
      {"#ff0000ab#x00000cd", 4, 40.0f, {red, red, white, white}},
      // Not tags: the mark and every digit are drawn (the space has no quad).
      {"#12 345", 6, 65.0f, {white, white, white, white, white, white}},
      {"ab#1234", 7, 70.0f, {white, white, white, white, white, white, white}},
  };
  for (const Case& c : cases) {
    UITextInstance* t = MakeText();
    t->SetText(c.text);
    // Asserted rather than expected, because the loop below indexes the colours by this count.
    ASSERT_EQ(Quads(*t), c.quads) << c.text;
    EXPECT_FLOAT_EQ(t->GetSize().x, c.width) << c.text;
    for (int q = 0; q < c.quads; ++q) {
      EXPECT_TRUE(Near(t->GetMesh()->colors()[static_cast<size_t>(q * 4)], c.perQuad[static_cast<size_t>(q)]))
          << c.text << " quad " << q;
    }
  }
}

TEST_F(UITextInstanceTest, PlacesCentredLinesAndStepsDownByTheLineHeight) {
  UITextInstance* t = MakeText(13, [](UITextInstance& i) { i.horizontalAlignment = 1; });
  t->SetText("ab\nabcd");
  const auto& v = t->GetMesh()->vertices();
  // Six letters of four vertices each; the line break has no quad, so the second line starts at
  // the third quad, vertex 8.
  ASSERT_EQ(v.size(), 24u);
  EXPECT_FLOAT_EQ(v[0].x, -10.0f);   // first line 20 wide
  EXPECT_FLOAT_EQ(v[0].y, -1.0f);    // pen y 0, glyph y offset 1
  EXPECT_FLOAT_EQ(v[8].x, -20.0f);   // second line 40 wide
  EXPECT_FLOAT_EQ(v[8].y, -14.0f);   // one line step (12 + gap 1) lower
  EXPECT_FLOAT_EQ(t->GetSize().y, 25.0f);  // (12 + 1) * 2 - 1
  EXPECT_EQ(t->GetLineCount(), 2);

  // A line of odd width starts on a whole unit: half a unit off, nearest
  // sampling drops a column of some glyph.
  UITextInstance* odd = MakeText(13, [](UITextInstance& i) { i.horizontalAlignment = 1; });
  odd->SetText("a b");
  EXPECT_FLOAT_EQ(odd->GetSize().x, 25.0f);
  // Centring a width of 25 would start at -12.5; the expected start is the whole unit to its left.
  EXPECT_FLOAT_EQ(odd->GetMesh()->vertices()[0].x, -13.0f);

  UITextInstance* left = MakeText();
  left->SetText("ab\ncd");
  EXPECT_FLOAT_EQ(left->GetMesh()->vertices()[8].x, 0.0f);  // back at 0 after the break
  // Triangles run from the last quad to the first.
  const auto tris = left->GetMesh()->triangles();
  // Four quads hold vertices 0 to 15, so the first six indices are the two triangles of the last
  // quad, 12 to 15.
  EXPECT_EQ(std::vector<int32_t>(tris.begin(), tris.begin() + 6), (std::vector<int32_t>{12, 13, 14, 15, 14, 13}));
}

// For the bitmap font the shifts are half the height and the whole of it, 12.5 and 25. For the
// engine font the different pen starts add to that: 24 / 2 + 2 * 8 = 28 for the middle and 24 + 7
// * 8 = 80 for the bottom.
TEST_F(UITextInstanceTest, VerticalAlignmentMovesTheBlockByItsHeightOnBothPaths) {
  UITextInstance::RegisterDynamicTextPrefabs();
  struct Case {
    int32_t font;
    const char* text;
    float middle;  // first vertex's y against the top-aligned text's
    float bottom;
  };
  const Case cases[] = {
      // Bitmap: two lines, (12 + gap 1) * 2 - 1 = 25 high; the pen starts at 0 for each alignment.
      {13, "ab\ncd", 12.5f, 25.0f},
      // Engine font (size 24, line spacing 8): one line 24 high; the pen starts 8, 6 and 1 line spacings up.
      {4, "Жук", 28.0f, 80.0f},
  };
  for (const Case& c : cases) {
    float firstY[3] = {};
    for (int32_t alignment = 0; alignment < 3; ++alignment) {
      UITextInstance* t = MakeText(c.font, [alignment](UITextInstance& i) { i.verticalAlignment = alignment; });
      t->SetText(c.text);
      ASSERT_GT(t->GetMesh()->vertexCount(), 0) << c.text;
      firstY[alignment] = t->GetMesh()->vertices()[0].y;
    }
    // Comparing with the top-aligned text cancels the glyph's own vertical offset, so only the
    // shift of the block is measured.
    EXPECT_FLOAT_EQ(firstY[1] - firstY[0], c.middle) << c.font;
    EXPECT_FLOAT_EQ(firstY[2] - firstY[0], c.bottom) << c.font;
  }
}

TEST_F(UITextInstanceTest, ShadowCopiesEveryGlyphUnderTheText) {
  UITextInstance* t = MakeText(13, [](UITextInstance& i) {
    i.useShadow = true;
    i.shadowColorText = "#00000080";
  });
  t->SetText("a b");
  const auto& v = t->GetMesh()->vertices();
  ASSERT_EQ(v.size(), 16u);  // two glyph quads, doubled
  // Vertices 0 to 7 are the two letters and 8 to 15 their shadows in the same order, so vertex 8
  // is vertex 0 moved by the default offset (2, -2).
  EXPECT_FLOAT_EQ(v[8].x, v[0].x + 2.0f);
  EXPECT_FLOAT_EQ(v[8].y, v[0].y - 2.0f);
  EXPECT_TRUE(Near(t->GetMesh()->colors()[8], {0, 0, 0, 128.0f / 255.0f}));
  // Index 12 belongs to the fourth quad, a shadow. Because triangles run from the last quad to the
  // first, quads appended after the text end up beneath it.
  EXPECT_EQ(t->GetMesh()->triangles()[0], 12);  // the shadow quads are drawn first
}

TEST_F(UITextInstanceTest, RecolouringRewritesColoursOnlyAndDropsTagColours) {
  UITextInstance* t = MakeText();
  t->SetText("#ff0000ab");
  EXPECT_TRUE(Near(t->GetMesh()->colors()[0], {1, 0, 0, 1}));
  const auto vertices = t->GetMesh()->vertices();
  t->SetColor(0, 0, 1, 1);
  EXPECT_TRUE(Near(t->GetMesh()->colors()[0], {0, 0, 1, 1}));
  EXPECT_EQ(t->GetMesh()->vertices().size(), vertices.size());

  // With equal normal and highlight colours, the highlight leaves the mesh alone.
  t->SetHighlightColor(0, 0, 1, 1);
  // Black marks the mesh: any rewrite of the colours by SetHighlighted would replace it with blue.
  t->GetMesh()->SetColors(std::vector<engine::Color>(vertices.size(), engine::Color::black));
  t->SetHighlighted(true);
  EXPECT_TRUE(Near(t->GetMesh()->colors()[0], engine::Color::black));

  // The text has to differ from the current one, because setting an equal text does not build
  // again.
  t->SetText("#00ff00ab");  // a new build brings the tag colours back
  EXPECT_TRUE(Near(t->GetMesh()->colors()[0], {0, 1, 0, 1}));
}

TEST_F(UITextInstanceTest, TheSameTextBuildsOnceAndNoTextShowsNothing) {
  UITextInstance* t = MakeText();
  t->SetText("abc");
  // The mesh is emptied behind the component's back, so a second build of "abc" would show up as
  // new vertices.
  t->GetMesh()->Clear();
  t->SetText("abc");
  EXPECT_EQ(t->GetMesh()->vertexCount(), 0);
  t->SetText("");
  EXPECT_EQ(t->GetMesh()->vertexCount(), 0);
  EXPECT_EQ(t->GetText(), "");
}

TEST_F(UITextInstanceTest, AlphaBeforeTheFirstBuildIsAppliedWithTheFontMaterial) {
  UITextInstance* t = MakeText();
  // No font material is in place yet, so the alpha is only remembered; the first build applies it
  // to a copy of the material.
  t->SetAlpha(0.5f);
  EXPECT_FALSE(t->HasMaterialCopy());
  t->SetText("a");
  ASSERT_TRUE(t->HasMaterialCopy());
  auto* renderer = t->GetComponent<engine::Renderer>();
  EXPECT_FLOAT_EQ(renderer->sharedMaterial()->color().a, 0.5f);
  t->RestoreMaterial();
  EXPECT_FALSE(t->HasMaterialCopy());
  // The renderer must return to the very material the font shares, not to an equal copy.
  EXPECT_EQ(renderer->sharedMaterial(), FontRegistry::Instance().GetFont(13)->material());
}

TEST_F(UITextInstanceTest, OverflowModeThreeShrinksTheFirstLineIntoTheBox) {
  UITextInstance* t = MakeText(13, [](UITextInstance& i) {
    i.overflowMode = 3;
    i.boxWidth = 20.0f;
  });
  t->SetText("abcd");
  // The line is 40 wide in a box of 20, so the scale is 20 / 40 = 0.5.
  EXPECT_FLOAT_EQ(t->transform()->localScale().x, 0.5f);
  // At 20 wide this text just fits. The scale returns to 1, which shows that each fit starts
  // afresh and does not build on the previous one.
  t->SetText("ab");
  EXPECT_FLOAT_EQ(t->transform()->localScale().x, 1.0f);
}

TEST_F(UITextInstanceTest, CharactersAboveLatinOneTakeTheDynamicPath) {
  UITextInstance::RegisterDynamicTextPrefabs();
  UITextInstance* t = MakeText(4);  // a font number without a bitmap
  t->SetText("Привет");
  engine::TextMesh* dynamic = t->GetDynamicText();
  ASSERT_NE(dynamic, nullptr);
  EXPECT_EQ(dynamic->fontSize(), 24);
  EXPECT_FLOAT_EQ(dynamic->lineSpacing(), 8.0f);
  // Six letters give six quads, although the text takes twelve bytes in UTF-8: glyphs are counted
  // by decoded character.
  EXPECT_EQ(Quads(*t), 6);
  EXPECT_EQ(TextMeshFormatter::Instance().registeredCount(), 1u);
  EXPECT_EQ(t->GetMaterial(), dynamic->font()->material());
  EXPECT_EQ(t->GetMaterial()->shader()->name(), VeskerUI::kTextShaderName);

  // A Latin text on a font without a bitmap draws nothing.
  UITextInstance* plain = MakeText(4);
  plain->SetText("abc");
  EXPECT_EQ(plain->GetMesh()->vertexCount(), 0);
}

TEST_F(UITextInstanceTest, GlyphsThatMoveInTheFontTextureGetNewCoordinatesNextFrame) {
  UITextInstance::RegisterDynamicTextPrefabs();
  UITextInstance* first = MakeText(4);
  first->SetText("Жук");
  // Both lists are copies, so they still hold the old values once the mesh has been updated.
  const auto positions = first->GetMesh()->vertices();
  const auto uvs = first->GetMesh()->uv();
  // Another text brings new characters into the shared font: its texture is rebuilt.
  MakeText(4)->SetText("Ёлка абв");
  Step();
  // Only the texture coordinates are renewed. The layout is left alone, so the text does not shift
  // on screen.
  EXPECT_EQ(first->GetMesh()->vertices(), positions);
  EXPECT_NE(first->GetMesh()->uv(), uvs);
}

TEST_F(UITextInstanceTest, BadFontsAndMissingPrefabsFallBackAndLog) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    int32_t font;
    const char* text;
    const char* logged;
  };
  const Case cases[] = {
      {"a font number outside the table", [] {}, 22, "abc", "no font number 22"},
      {"a negative font number", [] {}, -3, "abc", "no font number -3"},
      {"a missing dynamic-text prefab falls back to the bitmap path",
       [] { engine::Prefabs::Unregister(UITextInstance::kDynamicTextPathLatin); }, 13, "aЖb",
       "no dynamic-text prefab"},
  };
  for (const Case& c : cases) {
    // Cleared before the text is made, so that a message logged while the component wakes counts
    // for this case and one from the case before does not.
    log().Clear();
    c.arrange();
    UITextInstance* t = MakeText(c.font);
    EXPECT_NO_THROW(t->SetText(c.text)) << c.name;
    EXPECT_TRUE(log().Contains(c.logged)) << c.name;
    // The text is kept even when its font could not be had.
    EXPECT_EQ(t->GetText(), c.text) << c.name;
  }
}

TEST_F(UITextInstanceTest, ParsesColourTexts) {
  struct Case {
    const char* text;
    bool ok;
    engine::Color color;
  };
  // 80 hexadecimal is 128 and 40 is 64, each divided by 255; upper and lower case read alike. The
  // failing cases lack the mark, are too short, or hold a character that is no digit.
  const Case cases[] = {
      {"#FF8000", true, {1, 128.0f / 255.0f, 0, 1}},
      {"#ff800040", true, {1, 128.0f / 255.0f, 0, 64.0f / 255.0f}},
      {"ff8000", false, engine::Color::white},
      {"#ff80", false, engine::Color::white},
      {"#ff80x0", false, engine::Color::white},
  };
  for (const Case& c : cases) {
    // Starts as transparent black, so a failed parse has to write white and cannot pass by leaving
    // the colour untouched.
    engine::Color color{0, 0, 0, 0};
    EXPECT_EQ(UITextInstance::ParseColor(c.text, color), c.ok) << c.text;
    EXPECT_TRUE(Near(color, c.color)) << c.text;
  }
}

class BitmapFontTest : public KitTest {};

TEST_F(BitmapFontTest, BadDescriptorsAreReportedAndTheRestLoads) {
  WriteResource("UI/Fonts/odd.xml",
                "<font><common lineHeight=\"9\" scaleW=\"64\" scaleH=\"64\"/><chars>"
                "<char id=\"300\" x=\"0\" y=\"0\" width=\"1\" height=\"1\" xoffset=\"0\" yoffset=\"0\" xadvance=\"1\"/>"
                "<char id=\"-5\" x=\"0\" y=\"0\" width=\"1\" height=\"1\" xoffset=\"0\" yoffset=\"0\" xadvance=\"1\"/>"
                "<char id=\"65\" x=\"0\" y=\"0\" width=\"q\" height=\"1\" xoffset=\"0\" yoffset=\"0\" xadvance=\"1\"/>"
                "<char id=\"66\" x=\"1\" y=\"2\" width=\"3\" height=\"4\" xoffset=\"5\" yoffset=\"6\" xadvance=\"7\"/>"
                "</chars></font>");
  KitMaterials::Register(BitmapFont::MaterialPathFor("odd"), std::make_shared<engine::Material>(nullptr));
  BitmapFont font("odd");
  EXPECT_EQ(font.lineHeight(), 9);
  EXPECT_EQ(font.Glyph('B').advance, 7);
  EXPECT_EQ(font.Glyph('A').advance, 0);
  // One warning for each bad entry: codes 300 and -5 lie outside the glyph table and the width "q"
  // is no number. The entry for code 66 after them still loads.
  EXPECT_EQ(log().Count(engine::LogType::Warning), 3u);
  EXPECT_TRUE(log().Contains("glyph code 300"));

  // No resources: an error, no glyph table, and layouts and builds do nothing.
  BitmapFont missing("absent");
  // HasBitmap holds even though nothing could be loaded for this name, so it does not promise
  // glyphs; HasGlyphTable tells that.
  EXPECT_TRUE(missing.HasBitmap());
  EXPECT_FALSE(missing.HasGlyphTable());
  EXPECT_TRUE(log().Contains("font 'absent' is missing"));
  EXPECT_EQ(missing.Layout("abc", 0, 1, true, 10.0f), "abc");  // no advances: nothing wraps

  BitmapFont none("");
  EXPECT_FALSE(none.HasBitmap());
}

TEST_F(BitmapFontTest, AGlyphNeverFilledAddsNoQuadAndMovesByTheSpacingOnly) {
  InstallFixtureFont();
  auto font = FontRegistry::Instance().GetFont(13);
  // The literal is split because a hexadecimal escape takes in every digit that follows: "\x01a"
  // would be the single character 0x1a. Each letter advances 10 plus the spacing of 3, the
  // unfilled glyph just the 3.
  font->Layout("a\x01" "a", 3, 0, true, 100.0f);
  EXPECT_FLOAT_EQ(font->lineWidths()[0], 29.0f);  // 13 + 3 + 13
  std::vector<engine::Vector3> v;
  std::vector<engine::Vector2> uv;
  font->AddGlyphQuad(1, 0, 0, 0, v, uv);
  EXPECT_TRUE(v.empty());
  font->AddGlyphQuad('a', 5, 0, 0, v, uv);
  ASSERT_EQ(v.size(), 4u);
  // The code of 'a' is 97: column 97 % 16 = 1 gives 16 / 256, and row 97 / 16 = 6 gives (256 - 96)
  // / 256, since v is counted from the bottom of the texture.
  EXPECT_FLOAT_EQ(uv[0].x, ('a' % 16) * 16 / 256.0f);
  EXPECT_FLOAT_EQ(uv[0].y, (256.0f - ('a' / 16) * 16) / 256.0f);
  // Vertex 3 is the corner opposite vertex 0: the pen at 5 plus a glyph 8 wide, and a glyph offset
  // of 1 plus a height of 10 downwards.
  EXPECT_FLOAT_EQ(v[3].x, 13.0f);
  EXPECT_FLOAT_EQ(v[3].y, -11.0f);
}

}  // namespace
}  // namespace game
