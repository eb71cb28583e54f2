/*
 * Checks that bundles built by AssetBundleWriter load back unchanged and that damaged ones are
 * refused. One shared four-entry bundle serves the round trip, truncation, file claim and unload
 * tests, while the corruption test patches single fields of a smaller bundle whose layout is
 * worked out by hand. Loads go through a file or through memory; only the file tests touch the
 * temporary directory. The captured log is checked too, since a refusal has to say why.
 */
#include "engine/assets/AssetBundle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/AssetsTestFixture_test.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/TextAsset.h"
#include "engine/media/Texture2D.h"

namespace engine {
namespace {

class AssetBundleTest : public AssetsTest {
 protected:
  void SetUp() override {
    // The base starts the runtime, which restarts the asset services, so the prefab has to be
    // registered after it.
    AssetsTest::SetUp();
    Prefabs::Register("UI/Panel", [](Transform* parent) { return GameObject::Create("Panel", parent); });
  }

  // Four entries are added in a fixed order that RoundTrip relies on. The two refused adds must
  // leave no trace in the index.
  static std::string FullBundle() {
    AssetBundleWriter writer;
    // The text starts with the UTF-8 byte order mark, which text() is expected to drop, leaving
    // "hello".
    EXPECT_TRUE(writer.AddTextAsset("12|texts", "\xEF\xBB\xBFhello"));
    EXPECT_TRUE(writer.AddTexture("icon", Texture2D(4, 3).EncodeToPNG()));
    // A prefab entry's bytes are just the registered path; no object tree is stored.
    EXPECT_TRUE(writer.AddPrefab("panel", "UI/Panel"));
    EXPECT_TRUE(writer.Add("empty", "TextAsset", ""));
    EXPECT_FALSE(writer.AddTextAsset("icon", "again"));  // names are unique
    EXPECT_FALSE(writer.AddTextAsset("", "x"));
    writer.SetMainAsset("12|texts");
    return writer.ToBytes();
  }
};

TEST_F(AssetBundleTest, RoundTrip) {
  const std::string path = Path("ui.bundle");
  ASSERT_TRUE(FileIO::WriteAllBytes(path, FullBundle()));
  auto bundle = AssetBundle::LoadFromFile(path);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->name(), "ui");
  EXPECT_EQ(bundle->mainAssetName(), "12|texts");
  EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"12|texts", "icon", "panel", "empty"}));
  EXPECT_TRUE(bundle->Contains("icon"));
  EXPECT_FALSE(bundle->Contains("Icon"));
  EXPECT_EQ(bundle->GetAssetTypeName("panel"), "GameObject");

  auto texts = bundle->LoadAsset<TextAsset>("12|texts");
  ASSERT_TRUE(texts);
  EXPECT_EQ(texts->text(), "hello");
  EXPECT_EQ(texts->name(), "12|texts");
  // Pointer equality holds because `texts` is still held here, so the bundle hands out the living
  // object again.
  EXPECT_EQ(bundle->mainAsset(), texts);
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("12|texts"), texts);  // same object while alive
  // A zero-length entry is a valid asset, not a failed load.
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("empty")->bytes(), "");

  auto icon = bundle->LoadAsset<Texture2D>("icon");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->width(), 4);
  EXPECT_EQ(icon->height(), 3);
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("icon"), nullptr);  // wrong type
  EXPECT_EQ(bundle->LoadAsset("icon", "TextAsset"), nullptr);
  EXPECT_EQ(bundle->LoadAsset("icon", "Texture2D"), icon);
  EXPECT_EQ(bundle->LoadAsset("missing"), nullptr);

  GameObject* panel = bundle->LoadAsset<GameObject>("panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(bundle->LoadAsset<GameObject>("panel"), panel);
  // Without a type the result is a shared pointer to an Object, a form prefabs don't have, so the
  // name gives null although the entry exists.
  EXPECT_EQ(bundle->LoadAsset("panel"), nullptr);
  EXPECT_EQ(bundle->LoadAllAssets().size(), 3u);  // the prefab left out
  // "12|texts" and "empty"; the icon is of another type.
  EXPECT_EQ(bundle->LoadAllAssets<TextAsset>().size(), 2u);

  auto fromMemory = AssetBundle::LoadFromMemory(FullBundle());
  ASSERT_TRUE(fromMemory);
  EXPECT_EQ(fromMemory->LoadAsset<TextAsset>("12|texts")->text(), "hello");
  // The null results above, for a wrong type or a missing name, must not count as errors.
  EXPECT_EQ(log().Count(LogType::Error), 0u);
}

TEST_F(AssetBundleTest, EveryTruncationIsRefused) {
  const std::string bytes = FullBundle();
  // Starts with no bytes at all and ends one byte short. The last entry is empty, so that final
  // cut takes the end of the panel's path and leaves its range reaching past the end.
  for (size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_FALSE(AssetBundle::LoadFromMemory(bytes.substr(0, n))) << "cut at " << n;
  }
}

// Overwrites `width` bytes in place, low byte first, so the bundle keeps its size. The caller
// keeps `at + width` within the string.
void PutLittleEndian(std::string& bytes, size_t at, uint64_t v, size_t width) {
  for (size_t i = 0; i < width; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

TEST_F(AssetBundleTest, CorruptIndexIsRefused) {
  AssetBundleWriter writer;
  writer.AddTextAsset("a", "hello");
  writer.AddTextAsset("b", "world");
  writer.SetMainAsset("a");
  const std::string good = writer.ToBytes();
  // Header 4 + 4 + 4 + 2 + 1 = 15 bytes; each entry 2 + 1 + 2 + 9 + 8 + 8 = 30.
  constexpr size_t kMainName = 14, kEntryA = 15, kEntryB = 45, kIndexEnd = 75;
  // Relative to an entry's start: 14 and 22. Entry b thus has its offset at byte 59 and its length
  // at byte 67.
  constexpr size_t kOffset = 2 + 1 + 2 + 9, kLength = kOffset + 8;
  // The index end plus "hello" and "world" gives 85 bytes. If the format changes, this stops the
  // test before the patches below hit the wrong fields.
  ASSERT_EQ(good.size(), kIndexEnd + 10);
  ASSERT_TRUE(AssetBundle::LoadFromMemory(good));

  struct Case {
    const char* what;
    size_t at;
    uint64_t value;
    size_t width;
  };
  const uint64_t size = good.size();
  // Each case breaks one field. Entry b's data is 5 bytes at offset 80, so length 6 ends at 86,
  // one past the end. In the wrapping cases offset plus length overflows 64 bits to a small
  // number: 80 plus the maximum gives 79, and the maximum less 2, plus 5, gives 2. Comparing only
  // the sum with the size would let both through.
  const Case cases[] = {
      {"magic", 0, 'X', 1},
      {"version", 4, 2, 4},
      {"huge count", 8, 0xFFFFFFFFu, 4},
      {"count one too many", 8, 3, 4},
      {"main name length past the end", 12, 0xFFFF, 2},
      {"main name names no entry", kMainName, 'z', 1},
      {"offset past the end", kEntryB + kOffset, size + 1, 8},
      {"length past the end", kEntryB + kLength, 6, 8},
      {"length wrapping", kEntryB + kLength, std::numeric_limits<uint64_t>::max(), 8},
      {"offset wrapping", kEntryB + kOffset, std::numeric_limits<uint64_t>::max() - 2, 8},
      {"range inside the header", kEntryA + kOffset, 0, 8},
      {"duplicate name", kEntryB + 2, 'a', 1},
      {"NUL in a name", kEntryB + 2, 0, 1},
      {"empty type name", kEntryA + 3, 0, 2},
      {"name length past the end", kEntryB, 0xFFFF, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = good;
    PutLittleEndian(bytes, c.at, c.value, c.width);
    // Cleared per case so that the message found below belongs to this load and not to an earlier
    // one.
    log().Clear();
    EXPECT_FALSE(AssetBundle::LoadFromMemory(bytes));
    EXPECT_TRUE(log().Contains("is not a valid bundle"));
  }
  // A range ending exactly at the end is fine.
  std::string exact = good;
  // Offset 84 with length 1 ends at 85, the bundle's size, and covers only the final "d" of
  // "world".
  PutLittleEndian(exact, kEntryB + kOffset, size - 1, 8);
  PutLittleEndian(exact, kEntryB + kLength, 1, 8);
  auto bundle = AssetBundle::LoadFromMemory(exact);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("b")->text(), "d");

  const std::string file = Path("corrupt.bundle");
  // 40 bytes end inside the first index record, which spans bytes 15 to 44.
  ASSERT_TRUE(FileIO::WriteAllBytes(file, good.substr(0, 40)));
  EXPECT_FALSE(AssetBundle::LoadFromFile(file));
  EXPECT_FALSE(AssetBundle::LoadFromFile(Path("missing.bundle")));
  ASSERT_TRUE(FileIO::WriteAllBytes(file, good));  // a failed load holds no claim on the file
  EXPECT_TRUE(AssetBundle::LoadFromFile(file));
}

TEST_F(AssetBundleTest, AFileLoadsOnceAtATime) {
  const std::string path = Path("twice.bundle");
  ASSERT_TRUE(FileIO::WriteAllBytes(path, FullBundle()));
  auto first = AssetBundle::LoadFromFile(path);
  ASSERT_TRUE(first);
  EXPECT_FALSE(AssetBundle::LoadFromFile(path));
  EXPECT_FALSE(AssetBundle::LoadFromFile(dir_ + "/./twice.bundle"));  // the same file by another path
  EXPECT_TRUE(log().Contains("another AssetBundle with the same files is already loaded"));

  // The claim on the file goes with Unload, even though `first` still holds the bundle object.
  first->Unload(false);
  EXPECT_FALSE(first->alive());
  auto second = AssetBundle::LoadFromFile(path);
  ASSERT_TRUE(second);
  second.reset();  // dropping the last holder lets go of the file too
  EXPECT_TRUE(AssetBundle::LoadFromFile(path));
}

TEST_F(AssetBundleTest, UnloadDestroysLoadedObjectsOnlyWhenAsked) {
  for (bool unloadObjects : {true, false}) {
    SCOPED_TRACE(unloadObjects);
    auto bundle = AssetBundle::LoadFromMemory(FullBundle());
    ASSERT_TRUE(bundle);
    auto texts = bundle->LoadAsset<TextAsset>("12|texts");
    // The temporary shared pointer dies at the end of this statement. The bundle keeps no owning
    // reference, so the asset goes with it.
    Ref<TextAsset> unheld(bundle->LoadAsset<TextAsset>("empty").get());  // gone with its last holder
    ASSERT_FALSE(unheld);
    Ref<GameObject> panel(bundle->LoadAsset<GameObject>("panel"));
    Ref<GameObject> instance(Instantiate(panel));
    ASSERT_TRUE(panel && instance);

    bundle->Unload(unloadObjects);
    EXPECT_FALSE(bundle->alive());
    // `texts` keeps the object's memory, so alive() can still be asked after the bundle has
    // destroyed it.
    EXPECT_EQ(texts->alive(), !unloadObjects);
    EXPECT_EQ(static_cast<bool>(panel), !unloadObjects);
    EXPECT_TRUE(instance);  // instances are never the bundle's
    EXPECT_EQ(bundle->LoadAsset("12|texts"), nullptr);
    EXPECT_TRUE(log().Contains("was unloaded"));
    Object::DestroyImmediate(panel.Get());
  }
}

}  // namespace
}  // namespace engine
