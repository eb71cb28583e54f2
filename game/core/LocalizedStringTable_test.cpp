/*
 * Checks the string table with tables that the tests encode themselves and write as resource files
 * or pack into a bundle in memory. The fixture restarts the client session before and after each
 * of its tests, so no texts or keys carry over. The cases go from the length encoding through
 * lookups and malformed bytes to retries, Reset and bundle loading. A test that rewrites a file it
 * has already loaded must unload the cached assets before the new bytes can be seen.
 */
#include "game/core/LocalizedStringTable.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/AssetsTestFixture_test.h"
#include "game/core/ClientSession.h"
#include "game/core/StringTableFixture_test.h"

namespace game {
namespace {

using testing::EncodeInt32;
using testing::EncodeStringTable;

class LocalizedStringTableTest : public engine::AssetsTest {
 protected:
  void SetUp() override {
    // The assets fixture is set up first and torn down last, so both session restarts run while it
    // is in place.
    AssetsTest::SetUp();
    ClientSession::Restart();
  }
  void TearDown() override {
    ClientSession::Restart();
    AssetsTest::TearDown();
  }
  void WriteTable(std::string_view name, std::string_view bytes) {
    // The file name ends in .bytes, while the table asks for the resource without that extension.
    WriteResource(std::string(LocalizedStringTable::kResourceFolder).append(name).append(".bytes"), bytes);
  }
  // The third text is empty yet still takes an id, so each of these tables counts three.
  void WriteStandardTables() {
    WriteTable("lang_keys", EncodeStringTable({"hello", "bye", "empty"}));
    WriteTable("lang_en", EncodeStringTable({"Hello", "Bye", ""}));
    WriteTable("lang_de", EncodeStringTable({"Hallo", "Tschüß 😀", ""}));
  }
  LocalizedStringTable& table() { return LocalizedStringTable::Instance(); }
};

TEST(StringTableFixtureTest, LengthPrefixIsSevenBitVariableLength) {
  // The step from one byte to two lies between 127 and 128. 300 is 2 * 128 + 44, so the low group
  // 44 with its high bit set gives AC, and 02 follows.
  const std::pair<uint32_t, std::string> cases[] = {
      {0, std::string(1, '\0')}, {126, "\x7E"}, {127, "\x7F"}, {128, "\x80\x01"}, {200, "\xC8\x01"},
      {300, "\xAC\x02"}};
  for (const auto& [length, bytes] : cases) EXPECT_EQ(testing::Encode7BitLength(length), bytes) << length;
}

TEST_F(LocalizedStringTableTest, LooksUpByIdAndKey) {
  // Nothing is loaded at this point, and a lookup gives the empty text without an error.
  EXPECT_EQ(table().GetText(0), "");
  EXPECT_EQ(table().GetTextByKey("hello"), "");

  WriteStandardTables();
  table().SetLanguageIndex(5);
  EXPECT_TRUE(table().LoadLanguage());
  EXPECT_EQ(table().count(), 3);
  EXPECT_EQ(table().GetText(1), "Tschüß 😀");  // a surrogate pair survives the round trip
  EXPECT_EQ(table().GetText(2), "");
  // Ids -1 and 3 lie just outside the three texts; id 2 above is in range and empty by content.
  EXPECT_EQ(table().GetText(-1), "");
  EXPECT_EQ(table().GetText(3), "");
  EXPECT_EQ(table().GetTextByKey("hello"), "Hallo");
  EXPECT_EQ(table().GetTextByKey("Hello"), "");  // keys compare exactly
  EXPECT_EQ(table().GetTextByKey(""), "");
  EXPECT_EQ(table().GetTextByKey("missing"), "");
}

TEST_F(LocalizedStringTableTest, ReadsMultiByteLengths) {
  // 63, 64 and 150 UTF-16 units: byte lengths 126 (7E), 128 (80 01) and 300 (AC 02).
  const std::vector<std::string> texts = {std::string(63, 'a'), std::string(64, 'b'), std::string(150, 'c')};
  auto parsed = LocalizedStringTable::ParseTable(EncodeStringTable(texts), "fixture");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, texts);
}

TEST_F(LocalizedStringTableTest, RefusesMalformedTables) {
  const std::string good = EncodeStringTable({"one", "two"});
  // Each entry breaks one rule. Cut by one byte, "two" claims 6 bytes with 5 left. FF 7F decodes
  // to 16383 with nothing behind it. The odd length has its 3 bytes present, so only the parity
  // test refuses it. In the last two, the fifth byte (80, then 0F) is above 07.
  const std::pair<const char*, std::string> bad[] = {
      {"empty file", ""},
      {"short count", "\x01\x00"},
      {"negative count", EncodeInt32(-1)},
      {"count beyond the bytes", EncodeInt32(1000000) + "\x00"},
      {"truncated text", good.substr(0, good.size() - 1)},
      {"length beyond the bytes", EncodeInt32(1) + "\xFF\x7F"},
      {"odd byte length", EncodeInt32(1) + "\x03" + "abc"},
      {"six-byte length", EncodeInt32(1) + "\x80\x80\x80\x80\x80\x01"},
      {"length above 31 bits", EncodeInt32(1) + "\xFF\xFF\xFF\xFF\x0F"},
  };
  for (const auto& [what, bytes] : bad) {
    // Clearing the log for each case ties the count below to that case: one refusal writes exactly
    // one error.
    log().Clear();
    EXPECT_FALSE(LocalizedStringTable::ParseTable(bytes, "fixture")) << what;
    EXPECT_EQ(log().Count(engine::LogType::Error), 1u) << what;
  }
  // Trailing bytes after the last string are ignored.
  EXPECT_TRUE(LocalizedStringTable::ParseTable(good + "junk", "fixture"));
}

TEST_F(LocalizedStringTableTest, FailedLanguageIsReadAgainOnTheNextLoad) {
  WriteStandardTables();
  // A count of 0 is refused, so this language fails while the key table and language 0 load
  // normally.
  WriteTable("lang_fr", EncodeInt32(0));
  table().SetLanguageIndex(0);
  ASSERT_TRUE(table().LoadLanguage());

  table().SetLanguageIndex(1);
  EXPECT_FALSE(table().LoadLanguage());
  EXPECT_EQ(log().Count(engine::LogType::Error), 1u);
  EXPECT_TRUE(log().Contains("Texts/lang_fr"));
  EXPECT_EQ(table().count(), 0);  // the old language's texts are gone too
  EXPECT_EQ(table().loadedLanguage(), LocalizedStringTable::NoLanguage);

  // Still broken: the retry reports failure again instead of success.
  EXPECT_FALSE(table().LoadLanguage());
  // The file mended on disk: the retry reads it once the cached copy is dropped.
  WriteTable("lang_fr", EncodeStringTable({"Bonjour"}));
  engine::Resources::UnloadUnusedAssets();
  EXPECT_TRUE(table().LoadLanguage());
  EXPECT_EQ(table().GetText(0), "Bonjour");
  // The key table from the first load still maps "hello" to id 0; the failed language did not
  // disturb it.
  EXPECT_EQ(table().GetTextByKey("hello"), "Bonjour");
}

TEST_F(LocalizedStringTableTest, LoadsOnceUntilReset) {
  WriteStandardTables();
  table().SetLanguageIndex(LocalizedStringTable::NoLanguage);
  EXPECT_TRUE(table().LoadLanguage());  // reads only the key table
  EXPECT_EQ(table().count(), 0);
  EXPECT_TRUE(table().keysLoaded());

  table().SetLanguageIndex(0);
  ASSERT_TRUE(table().LoadLanguage());
  // Loading the same language again reads nothing, even if the files changed.
  WriteTable("lang_keys", EncodeStringTable({"bye", "hello"}));
  // Keys and texts swap places together, so "hello" moves from id 0 to id 1. Reading only the new
  // keys would give "Bye" for it, and only the new texts "Bye!".
  WriteTable("lang_en", EncodeStringTable({"Bye!", "Hello!"}));
  engine::Resources::UnloadUnusedAssets();  // no cached copy stands for the files
  EXPECT_TRUE(table().LoadLanguage());
  EXPECT_EQ(table().GetTextByKey("hello"), "Hello");

  table().Reset();
  EXPECT_EQ(table().GetText(0), "Hello");  // still readable after Reset
  // Reset kept the request for language 0, so no new SetLanguageIndex is needed.
  EXPECT_TRUE(table().LoadLanguage());
  EXPECT_EQ(table().GetTextByKey("hello"), "Hello!");

  // Outside 0..11 fails and empties; SwitchLanguage loads at once.
  EXPECT_FALSE(table().SwitchLanguage(12));
  EXPECT_EQ(table().count(), 0);
  EXPECT_TRUE(table().SwitchLanguage(5));
  EXPECT_EQ(table().GetText(0), "Hallo");
  EXPECT_TRUE(table().SwitchLanguage(LocalizedStringTable::NoLanguage));
  // SwitchLanguage returned before storing NoLanguage, so the request is still 5.
  EXPECT_EQ(table().requestedLanguage(), 5);
}

TEST_F(LocalizedStringTableTest, LoadsFromTheTextBundle) {
  engine::AssetBundleWriter writer;
  // Names in a bundle go without the folder prefix that built-in resources need.
  writer.AddTextAsset("lang_keys", EncodeStringTable({"hello"}));
  writer.AddTextAsset("lang_ru", EncodeStringTable({"Привет"}));
  auto bundle = engine::AssetBundle::LoadFromMemory(writer.ToBytes());
  ASSERT_TRUE(bundle);

  table().SetLanguageIndex(6);
  table().LoadLanguageFromBundle(nullptr);  // absent bundle: nothing
  // Had the absent bundle marked the keys as loaded, the next call would skip the real key table.
  EXPECT_FALSE(table().keysLoaded());
  table().LoadLanguageFromBundle(bundle.get());
  EXPECT_EQ(table().GetTextByKey("hello"), "Привет");

  // A language missing from the bundle is not loaded and empties the table.
  table().SetLanguageIndex(7);
  // The keys are loaded already, so this call looks only for lang_zh, which the bundle does not
  // hold.
  table().LoadLanguageFromBundle(bundle.get());
  EXPECT_EQ(table().count(), 0);
  EXPECT_EQ(table().loadedLanguage(), LocalizedStringTable::NoLanguage);
  bundle->Unload(true);
}

}  // namespace
}  // namespace game
