/*
 * Checks when a font rebuilds its glyph texture and what it then reports about each glyph. The
 * tests request text, then read back rebuild events, glyph counts and CharacterInfo values. A
 * glyph is identified by character, size and style together, so a lookup succeeds only after a
 * request for that same combination. Most tests drive Font directly; the last goes through
 * TextMesh, which makes the requests itself.
 */
#include "engine/media/Font.h"

#include <gtest/gtest.h>

#include "engine/media/RenderingTestFixture_test.h"
#include "engine/media/TextMesh.h"

namespace engine {
namespace {

using FontTest = RenderingTest;

// One rebuild adds two events, the font's own callback first and the static listener second, so
// the expected sizes grow in steps of two.
TEST_F(FontTest, RequestingCharactersRebuildsOnceForNewCharactersOnly) {
  auto font = std::make_shared<Font>("Sans", 16);
  std::vector<std::string> events;
  const int id = Font::AddTextureRebuiltListener([&](Font* f) { events.push_back("listener " + f->name()); });
  font->SetTextureRebuildCallback([&] { events.push_back("own"); });

  font->RequestCharactersInTexture("abc");
  EXPECT_EQ(events, (std::vector<std::string>{"own", "listener Sans"}));
  font->RequestCharactersInTexture("cab ba");  // only the space is new
  EXPECT_EQ(events.size(), 4u);
  font->RequestCharactersInTexture("abc ");
  font->RequestCharactersInTexture("");
  EXPECT_EQ(events.size(), 4u) << "nothing new, no rebuild";
  font->RequestCharactersInTexture("abc", 32);
  EXPECT_EQ(events.size(), 6u) << "another size is another glyph";
  font->RequestCharactersInTexture("abc", 16, FontStyle::Bold);
  EXPECT_EQ(events.size(), 8u) << "as is another style";
  // Three for "abc", one for the space, three at size 32 and three in bold make 10 glyphs from 4
  // rebuilds.
  EXPECT_EQ(font->glyphsInTexture(), 10);
  EXPECT_EQ(font->textureRebuildCount(), 4);

  // The listener is registered for all fonts and captures the local events by reference, so it has
  // to go before the test returns. After that a rebuild adds one event, 8 to 9.
  Font::RemoveTextureRebuiltListener(id);
  font->RequestCharactersInTexture("z");
  EXPECT_EQ(events.back(), "own");
  EXPECT_EQ(events.size(), 9u);
}

TEST_F(FontTest, CharacterInfoOnlyForRequestedGlyphs) {
  Font font("Mono", 20);
  CharacterInfo info;
  EXPECT_TRUE(font.HasCharacter(U'W'));
  EXPECT_FALSE(font.GetCharacterInfo(U'W', info)) << "not in the texture yet";

  font.RequestCharactersInTexture("W \xE4\xB8\xAD\n");  // W, space, U+4E2D, a line break
  EXPECT_EQ(font.glyphsInTexture(), 3) << "control characters have no glyph";
  ASSERT_TRUE(font.GetCharacterInfo(U'W', info, 0));
  EXPECT_EQ(info.size, 20) << "size 0 is the font's size";
  EXPECT_EQ(info.advance, 12);
  EXPECT_EQ(info.vert, Rect(0.0f, -4.0f, 12.0f, 20.0f));
  EXPECT_EQ(info.maxY(), 16);
  ASSERT_TRUE(font.GetCharacterInfo(U'\u4E2D', info, 20));
  ASSERT_TRUE(font.GetCharacterInfo(U' ', info, 20));
  // info was overwritten by the lookup above, so these values belong to the space: it advances but
  // has no width.
  EXPECT_EQ(info.advance, 12);
  EXPECT_EQ(info.glyphWidth(), 0) << "a space draws nothing";
  EXPECT_FALSE(font.GetCharacterInfo(U'W', info, 21));
  EXPECT_FALSE(font.GetCharacterInfo(U'W', info, 20, FontStyle::Italic));
}

TEST_F(FontTest, DescriptorGlyphsScaleAndLimitTheCharacters) {
  Font font("Bitmapish", 10);
  font.AddGlyph(U'A', {7, 1, 6, 0, 8});
  EXPECT_TRUE(font.HasCharacter(U'A'));
  EXPECT_FALSE(font.HasCharacter(U'B'));

  // The glyph is described at size 10, so size 25 scales it by 2.5: advance 7 gives 17.5 and minX
  // 1 gives 2.5. B has no descriptor and adds no glyph.
  font.RequestCharactersInTexture("AB", 25);
  EXPECT_EQ(font.glyphsInTexture(), 1);
  CharacterInfo info;
  ASSERT_TRUE(font.GetCharacterInfo(U'A', info, 25));
  EXPECT_EQ(info.advance, 18) << "17.5 rounds half to even";
  EXPECT_EQ(info.minX(), 2) << "2.5 rounds half to even";
  EXPECT_EQ(info.maxX(), 15);
  EXPECT_EQ(info.maxY(), 20);
  EXPECT_FALSE(font.GetCharacterInfo(U'B', info, 25));
}

TEST_F(FontTest, ARebuildMovesGlyphsInTheTexture) {
  Font font("Sans", 16);
  font.RequestCharactersInTexture("b");
  CharacterInfo before;
  ASSERT_TRUE(font.GetCharacterInfo(U'b', before));
  EXPECT_EQ(before.uv, Rect(0.0f, 1.0f, 1.0f, -1.0f)) << "one glyph fills the texture";

  // Four glyphs now share the texture, so UVs read before this call no longer apply. b was
  // requested first yet lands in the second cell: cells do not follow request order.
  font.RequestCharactersInTexture("acd");
  CharacterInfo after;
  ASSERT_TRUE(font.GetCharacterInfo(U'b', after));
  EXPECT_EQ(after.uv, Rect(0.5f, 1.0f, 0.5f, -0.5f)) << "second cell of a 2 x 2 grid";
  CharacterInfo d;
  ASSERT_TRUE(font.GetCharacterInfo(U'd', d));
  EXPECT_EQ(d.uv, Rect(0.5f, 0.5f, 0.5f, -0.5f));
}

TEST_F(FontTest, TextMeshPutsItsTextInTheFont) {
  auto font = std::make_shared<Font>("Sans", 16);
  int rebuilds = 0;
  font->SetTextureRebuildCallback([&] { ++rebuilds; });
  auto* text = GameObject::Create("Label")->AddComponent<TextMesh>();
  text->SetText("Hi");
  EXPECT_EQ(rebuilds, 0) << "no font yet";
  // The size is set before the font, so that SetFont makes a single request, for "Hi" at 24.
  text->SetFontSize(24);
  text->SetFont(font);
  EXPECT_EQ(rebuilds, 1);
  CharacterInfo info;
  EXPECT_TRUE(font->GetCharacterInfo(U'H', info, 24));
  // Both letters are already present at size 24, so only the "!" further down causes another
  // rebuild.
  text->SetText("iH");
  EXPECT_EQ(rebuilds, 1);
  text->SetText("Hi!");
  EXPECT_EQ(rebuilds, 2);
  EXPECT_EQ(font->material()->name(), "Font Material");
}

}  // namespace
}  // namespace engine
