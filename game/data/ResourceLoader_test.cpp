/*
 * Tests the loader and the resource cache against bundles, tables and resources that the tests
 * write for themselves. Png supplies an encoded texture, WriteIcons puts it into bundle 2 under
 * the names a test needs, and NameOf turns the icon found into text, so a check shows which asset
 * name a loader formed. Time moves only by explicit steps in the unloading test, which lets it
 * reach the 900 s limit exactly.
 */
#include "game/data/ResourceLoader.h"

#include <gtest/gtest.h>

#include "engine/assets/TextAsset.h"
#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "game/data/DataTestFixture_test.h"
#include "game/data/ResourceCache.h"
#include "game/data/ResourceNames.h"

namespace game {
namespace {

std::string Png() {
  engine::Texture2D texture(1, 1);
  texture.SetPixel(0, 0, engine::Color(1, 0, 0, 1));
  return texture.EncodeToPNG();
}

class ResourceLoaderTest : public DataTest {
 protected:
  // Goes through Instance at each call, so the fixture holds no pointer to a loader that may have
  // been reset.
  ResourceLoader& loader() { return ResourceLoader::Instance(); }

  // Bundle 2 holding a texture for each name.
  void WriteIcons(std::initializer_list<std::string_view> names) {
    engine::AssetBundleWriter writer;
    for (std::string_view name : names) writer.AddTexture(std::string(name), Png());
    writer.AddTextAsset("1|icons", "");
    writer.SetMainAsset("1|icons");
    WriteBundle(2, writer);
  }
  static std::string NameOf(const std::shared_ptr<engine::Texture>& texture) {
    // A missing icon becomes text as well, so hits and misses fit in one table of expected names
    // and a failure prints what was found.
    return texture ? texture->name() : "(none)";
  }
};

TEST_F(ResourceLoaderTest, TheBundleCodeFixesTheTypeAskedFor) {
  engine::Prefabs::Register("prefabs/unit", [](engine::Transform* parent) {
    return engine::GameObject::Create("Unit", parent);
  });
  // The same assets go into all four bundles, so a different outcome can come only from the code.
  for (int32_t code : {2, 3, 5, 13}) {
    engine::AssetBundleWriter writer;
    writer.AddTexture("pic", Png());
    writer.AddTextAsset("text", "hello");
    writer.AddPrefab("unit", "prefabs/unit");
    writer.AddTextAsset("1|main", "");
    writer.SetMainAsset("1|main");
    WriteBundle(code, writer);
  }
  // Code 2 asks for textures, 5 for prefabs, 13 for audio clips, 3 for anything.
  EXPECT_TRUE(loader().Load(2, "pic").As<engine::Texture2D>());
  EXPECT_FALSE(loader().Load(2, "text"));
  EXPECT_FALSE(loader().Load(2, "unit"));
  // An explicit type overrides the code's texture in both directions: the text is now found and
  // the picture is not.
  EXPECT_TRUE(loader().Load(2, "text", AssetType::TextAsset).As<engine::TextAsset>());
  EXPECT_FALSE(loader().Load(2, "pic", AssetType::TextAsset));

  ASSERT_TRUE(loader().Load(5, "unit").prefab);
  EXPECT_EQ(loader().Load(5, "unit").prefab->name(), "Unit");
  EXPECT_FALSE(loader().Load(5, "pic"));

  EXPECT_FALSE(loader().Load(13, "pic"));
  EXPECT_FALSE(loader().Load(13, "text"));

  EXPECT_EQ(loader().Load(3, "text").As<engine::TextAsset>()->text(), "hello");
  EXPECT_TRUE(loader().Load(3, "pic").As<engine::Texture2D>());
  EXPECT_TRUE(loader().Load(3, "unit").prefab);

  EXPECT_FALSE(loader().Load(3, "absent"));
  EXPECT_FALSE(loader().Load(4, "text")) << "no copy of bundle 4";
  // No bundle was written for 23 or -1, and Load turns that into an empty result.
  EXPECT_FALSE(loader().Load(23, "text"));
  EXPECT_FALSE(loader().Load(-1, "text"));
}

TEST_F(ResourceLoaderTest, IconLoadersFormTheirCategorysName) {
  WriteIcons({"sword", "sword@2x", "emblem_12", "track_gold", "num_7", "numb_7", "chat_s", "hero_hd", "hero_sd",
              "hero", "cmdr"});
  struct Case {
    std::shared_ptr<engine::Texture> icon;
    std::string_view expected;
  };
  // The icons load while the array is being built, so each entry here sees the flag off; the loop
  // only compares names.
  const Case off[] = {
      {loader().LoadCategory3Icon("sword"), "sword"},
      {loader().LoadCategory2Icon("sword"), "sword"},
      {loader().LoadCategory7Icon("sword"), "sword"},
      {loader().LoadPrefixedIcon("12"), "emblem_12"},
      {loader().LoadCategory22Icon("emblem_12"), "emblem_12"},
      {loader().LoadCategory23PrefixedIcon("gold"), "track_gold"},
      {loader().LoadNumberedIcon(7), "num_7"},
      {loader().LoadSecondNumberedIcon(7), "numb_7"},
      {loader().LoadCategory10SuffixedIcon("chat"), "chat_s"},
      {loader().LoadCategory20SuffixedIcon("chat"), "chat_s"},
      {loader().LoadCategory5HighResIcon("hero"), "hero_hd"},
      {loader().LoadCategory5ScaledIcon("hero"), "hero_sd"},
      {loader().LoadCategory25Icon("cmdr_hero"), "hero"},
      {loader().LoadCategory25Icon("cmdr"), "cmdr"},
      {loader().LoadCategory25Icon("hero"), "hero"},
      {loader().LoadCategory14Icon("absent"), "(none)"},
  };
  for (const Case& c : off) EXPECT_EQ(NameOf(c.icon), c.expected);

  ResourceLoader::SetHighResolution(true);  // the kit root's high-resolution screen
  // Built after the flag is set, so these loads see it on. Category 3 ignores the flag. The bundle
  // has hero but no hero@2x, so category 2 gives nothing for hero.
  const Case on[] = {
      {loader().LoadCategory2Icon("sword"), "sword@2x"},
      {loader().LoadCategory7Icon("sword"), "sword@2x"},
      {loader().LoadCategory3Icon("sword"), "sword"},
      {loader().LoadCategory5ScaledIcon("hero"), "hero_hd"},
      {loader().LoadCategory2Icon("hero"), "(none)"},
  };
  for (const Case& c : on) EXPECT_EQ(NameOf(c.icon), c.expected);
}

TEST_F(ResourceLoaderTest, IconsComeFromTheIconBundleOnly) {
  WriteIcons({"sword"});
  // The file carries an extension and the lookup does not: shield.png is found as shield under the
  // slot's folder.
  WriteResource(std::string(ResourceLoader::PathSlot(3)) + "shield.png", Png());
  EXPECT_FALSE(loader().LoadCategory3Icon("shield")) << "present in the engine's resources only";
  EXPECT_TRUE(loader().GetIcon(ResourceLoader::PathSlot(3), "shield", false));
  EXPECT_FALSE(loader().GetIcon(ResourceLoader::PathSlot(3), "sword", false));
  EXPECT_EQ(ResourceLoader::PathSlot(31), "");
}

TEST_F(ResourceLoaderTest, FindIconInAnyFolderTriesThePlainNameThenTheHighResolutionOne) {
  // coin exists only plain and gem only with the suffix, so each lookup can succeed in just one
  // way.
  WriteIcons({"coin", "gem@2x"});
  EXPECT_EQ(NameOf(loader().FindIconInAnyFolder("coin")), "coin");
  EXPECT_EQ(NameOf(loader().FindIconInAnyFolder("gem")), "(none)");
  ResourceLoader::SetHighResolution(true);
  EXPECT_EQ(NameOf(loader().FindIconInAnyFolder("gem")), "gem@2x");
}

TEST_F(ResourceLoaderTest, ScaledPrefabsPathsAndSingleBundleLoaders) {
  engine::AssetBundleWriter interface;
  interface.AddTexture("panel_sd", Png());
  // This text has the right suffixed name but the wrong type: the load from bundle 3 accepts it,
  // and the texture check afterwards must turn it away.
  interface.AddTextAsset("frame_sd", "not a texture");
  interface.AddTextAsset("1|ui", "");
  interface.SetMainAsset("1|ui");
  WriteBundle(3, interface);
  engine::AssetBundleWriter textures;
  textures.AddTexture("flag", Png());
  textures.AddTextAsset("1|tex", "");
  textures.SetMainAsset("1|tex");
  WriteBundle(1, textures);
  WriteBundle(18, textures);

  EXPECT_EQ(NameOf(loader().LoadScaledPrefab("panel")), "panel_sd") << "the normal suffix with the flag off";
  EXPECT_FALSE(loader().LoadScaledPrefab("frame"));
  EXPECT_EQ(NameOf(loader().LoadIconByPath("banners/flag")), "flag");
  // Without a slash there is no folder part, so even a texture that exists is not looked up.
  EXPECT_FALSE(loader().LoadIconByPath("flag"));
  EXPECT_EQ(NameOf(loader().LoadBundle18Texture("flag")), "flag");
  // Nothing is written as bundle 19, where music is looked up.
  EXPECT_FALSE(loader().LoadMusicClip("flag"));
}

TEST_F(ResourceLoaderTest, AvatarIconsGoThroughTheAvatarTable) {
  // Id 2 appears twice; the checks below expect face2, so the first row wins over dup.
  WriteTable(std::string(ResourceNames::kAvatarTable), {{"1", "face1", "k1"}, {"2", "face2", "k2"}, {"2", "dup", "k"}});
  // The plain face1 is left out, so a lookup that forgot the suffix would give (none).
  WriteIcons({"face1_m", "face2", "face2_m"});
  EXPECT_EQ(NameOf(loader().LoadAvatarIcon("", false)), "face1_m") << "the default avatar";
  EXPECT_EQ(NameOf(loader().LoadAvatarIcon(ResourceNames::kAvatarPlaceholderId, false)), "face1_m");
  EXPECT_EQ(NameOf(loader().LoadAvatarIcon("2", true)), "face2");
  EXPECT_EQ(NameOf(loader().LoadAvatarIcon("2", false)), "face2_m");
  EXPECT_FALSE(loader().LoadAvatarIcon("99", false));
  EXPECT_FALSE(loader().LoadAvatarIcon("two", false));
}

TEST_F(ResourceLoaderTest, UnloadsIdleBundlesAtMostEveryFifteenMinutes) {
  // The steps below are as long as 800 s, so the limit on one frame's time is raised first to let
  // them count in full.
  engine::Time::SetMaximumDeltaTime(1000.0f);
  WriteIcons({"coin"});
  WriteTable("t", {{"1"}});
  ASSERT_TRUE(loader().LoadCategory3Icon("coin"));
  // Reading a table opens bundle 0, which the pass must leave open.
  DataTable table;
  table.Read("t");
  AssetBundleManager& bundles = AssetBundleManager::Instance();
  ASSERT_TRUE(bundles.IsOpen(0));
  ASSERT_TRUE(bundles.IsOpen(2));

  Step(100.0f);
  loader().UnloadIdleBundles();
  EXPECT_TRUE(bundles.IsOpen(2)) << "within 900 s of the loader's creation";

  // 100 + 800 reaches 900 exactly, and the pass runs because only a shorter wait is turned away.
  Step(800.0f);
  loader().UnloadIdleBundles();
  EXPECT_FALSE(bundles.IsOpen(2));
  EXPECT_TRUE(bundles.IsOpen(0)) << "the table bundle stays";

  // Loading the icon again reopens bundle 2. The pass restarted the count, so 100 s later nothing
  // is unloaded, and 800 s after that the next pass runs.
  ASSERT_TRUE(loader().LoadCategory3Icon("coin"));
  Step(100.0f);
  loader().UnloadIdleBundles();
  EXPECT_TRUE(bundles.IsOpen(2));
  Step(800.0f);
  loader().UnloadIdleBundles();
  EXPECT_FALSE(bundles.IsOpen(2));
}

TEST_F(ResourceLoaderTest, ReleasesBundle12KeepingItsObjectsAndInstantiatesTheFixedPrefab) {
  engine::AssetBundleWriter writer;
  writer.AddTexture("skin", Png());
  writer.AddTextAsset("1|p", "");
  writer.SetMainAsset("1|p");
  WriteBundle(12, writer);
  // Code 12 implies a prefab, so the texture type has to be named.
  auto skin = loader().Load(12, "skin", AssetType::Texture).As<engine::Texture>();
  ASSERT_TRUE(skin);
  loader().ReleaseBundle12();
  EXPECT_FALSE(AssetBundleManager::Instance().IsOpen(12));
  EXPECT_TRUE(skin->alive());

  EXPECT_EQ(loader().InstantiateFixedPrefab(), nullptr);
  engine::Prefabs::Register(std::string(ResourceNames::kFixedPrefabPath),
                            [](engine::Transform* parent) { return engine::GameObject::Create("Manager", parent); });
  engine::GameObject* instance = loader().InstantiateFixedPrefab();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->name(), "Manager(Clone)");
}

TEST_F(ResourceLoaderTest, EachSkillMarkerIsANewInstanceOfItsPrefab) {
  EXPECT_EQ(loader().SpawnSkillMarker(), nullptr) << "no prefab registered";
  engine::Prefabs::Register(std::string(ResourceNames::kSkillMarkerPrefab),
                            [](engine::Transform* parent) { return engine::GameObject::Create("Marker", parent); });
  // Two calls must give two objects, so that one marker can be changed or removed without touching
  // the other.
  engine::GameObject* first = loader().SpawnSkillMarker();
  engine::GameObject* second = loader().SpawnSkillMarker();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->name(), "Marker(Clone)");
}

// Registered names load on first use and stay; a reset forgets both.
TEST_F(ResourceLoaderTest, TheResourceCacheKeepsRegisteredNamesUntilReset) {
  WriteResource("Cached/note.txt", "kept");
  WriteResource("Cached/other.txt", "not registered");
  ResourceCache& cache = ResourceCache::Instance();
  cache.RegisterDefaults();
  EXPECT_EQ(cache.registeredCount(), ResourceCache::kDefaultNames.size());
  cache.RegisterDefaults();
  EXPECT_EQ(cache.registeredCount(), 6u) << "a name registered again is kept once";
  cache.Register("Cached/note");
  // Registered but with no file behind it, so its load fails: the cached count below is 1 while
  // eight names are registered.
  cache.Register("Cached/missing");
  const std::shared_ptr<engine::Object> note = cache.Get("Cached/note");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(cache.Get("Cached/note"), note);
  EXPECT_EQ(cache.Get("Cached/other"), nullptr) << "not registered";
  EXPECT_EQ(cache.Get("Cached/missing"), nullptr);
  EXPECT_EQ(cache.cachedCount(), 1u);
  cache.Reset();
  EXPECT_EQ(cache.cachedCount(), 0u);
  EXPECT_EQ(cache.registeredCount(), 0u);
  // The reset forgot the name, and Get turns away an unregistered name before it tries to load,
  // though the resource was written.
  EXPECT_EQ(cache.Get("Cached/note"), nullptr);
  cache.RegisterDefaults();
  EXPECT_TRUE(cache.IsRegistered(ResourceCache::kDefaultNames[5]));
}

}  // namespace
}  // namespace game
