/*
 * Checks resource loading against real files: lookup order and type matching, caching and
 * unloading, refused paths, a loader added at run time, folder loads and asynchronous requests.
 * Each test writes its files before the first load from their folder, because a folder's listing
 * is kept once made. The asynchronous tests use Step to move between frames and look at requests
 * before and after it.
 */
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetsTestFixture_test.h"
#include "engine/assets/TextAsset.h"
#include "engine/media/Texture2D.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

// A properly encoded image, so the PNG loader really decodes it; the size given here lets a test
// recognize the texture.
std::string Png(int width, int height) { return Texture2D(width, height).EncodeToPNG(); }

using ResourcesTest = AssetsTest;

TEST_F(ResourcesTest, TextAssetStripsTheByteOrderMarkFromTextOnly) {
  // The three escaped bytes are the UTF-8 byte order mark. The last escape ends by itself, as 'i'
  // is not a hex digit.
  WriteResource("Tables/units.txt", "\xEF\xBB\xBFid,name\n");
  WriteResource("Tables/plain.txt", "no mark");
  auto units = Resources::Load<TextAsset>("Tables/units");
  ASSERT_TRUE(units);
  EXPECT_EQ(units->name(), "units");
  EXPECT_EQ(units->text(), "id,name\n");
  // The raw bytes keep the mark that text() leaves out.
  EXPECT_EQ(units->bytes(), "\xEF\xBB\xBFid,name\n");
  EXPECT_EQ(Resources::Load<TextAsset>("Tables/plain")->text(), "no mark");
}

TEST_F(ResourcesTest, LookupOrderAndTypeCheck) {
  WriteResource("Data/x.txt", "txt");
  WriteResource("Data/x.bytes", "bytes");
  WriteResource("Data/x.png", Png(3, 2));
  WriteResource("Data/x.old.txt", "not x");  // a second dot: not a file of "Data/x"
  WriteResource("Data/t.xml", "<a/>");
  WriteResource("Data/p.png", Png(2, 2));
  WriteResource("Data/broken.png", "not a png");

  // ".bytes" comes before ".png" and ".txt".
  EXPECT_EQ(Resources::Load<TextAsset>("Data/x")->text(), "bytes");
  // "x.bytes" comes first but loads as a text asset, so the search passes over it and reaches
  // "x.png".
  auto texture = Resources::Load<Texture2D>("Data/x");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 3);
  EXPECT_EQ(Resources::Load<Texture>("Data/x"), texture);  // a base class matches
  // Object accepts whatever comes first, here "x.bytes"; the asset's name is the file name without
  // its extension.
  EXPECT_EQ(Resources::Load<Object>("Data/x")->name(), "x");

  EXPECT_EQ(Resources::Load<Texture2D>("Data/t"), nullptr);  // a text asset
  EXPECT_EQ(Resources::Load<TextAsset>("Data/p"), nullptr);  // a texture
  EXPECT_EQ(Resources::Load<TextAsset>("Data/missing"), nullptr);
  EXPECT_EQ(Resources::Load<TextAsset>("Data/x.old")->text(), "not x");
  EXPECT_EQ(Resources::Load<GameObject>("Data/x"), nullptr);  // files are never prefabs
  // No other extension exists for this name, so the failed decode leaves nothing to return.
  EXPECT_EQ(Resources::Load<Texture2D>("Data/broken"), nullptr);
  EXPECT_TRUE(log().Contains("'Data/broken.png' could not be read as Texture2D"));
}

TEST_F(ResourcesTest, CacheKeepsOneObjectUntilUnusedAssetsAreUnloaded) {
  WriteResource("A/kept.txt", "k");
  WriteResource("A/dropped.txt", "d");
  auto kept = Resources::Load<TextAsset>("A/kept");
  EXPECT_EQ(Resources::Load<TextAsset>("A/kept"), kept);
  // The shared_ptr returned by Load dies at the end of this statement, leaving the cache as the
  // only owner. The Ref watches the asset without keeping it alive.
  Ref<TextAsset> dropped(Resources::Load<TextAsset>("A/dropped").get());
  ASSERT_TRUE(dropped);  // the cache holds it
  EXPECT_EQ(Resources::cachedCount(), 2u);

  // The cached asset behind kept has two owners, the cache and this test, and stays; the other has
  // one and goes.
  auto done = Resources::UnloadUnusedAssets();
  EXPECT_TRUE(done->isDone());
  EXPECT_FALSE(dropped);  // nobody else held it: destroyed
  EXPECT_TRUE(kept->alive());
  EXPECT_EQ(Resources::cachedCount(), 1u);
  EXPECT_EQ(Resources::Load<TextAsset>("A/kept"), kept);

  // An asset destroyed by someone is loaded afresh.
  Object::DestroyImmediate(kept.get());
  auto reloaded = Resources::Load<TextAsset>("A/kept");
  ASSERT_TRUE(reloaded);
  // The old pointer still owns the destroyed object, so the new asset cannot have reused its
  // address and the comparison means something.
  EXPECT_NE(reloaded, kept);
  EXPECT_TRUE(reloaded->alive());
}

TEST_F(ResourcesTest, UnsafePathsAreRefused) {
  ASSERT_TRUE(FileIO::WriteAllBytes(Path("secret.txt"), "secret"));
  WriteResource("a/b.txt", "fine");
  // The explicit length of 5 keeps the NUL and the 'x' after it in the string; without it the
  // literal would end at "a/b".
  const std::string cases[] = {
      "../secret", "a/../../secret", "/etc/passwd", "a//b", "a\\b", std::string("a/b\0x", 5), "", ".", "a/./b",
      "a/",
  };
  for (const std::string& path : cases) {
    SCOPED_TRACE(Resources::PrintablePath(path));
    // Cleared for each path, so the message found below cannot stem from an earlier one.
    log().Clear();
    EXPECT_FALSE(Resources::IsSafeResourcePath(path));
    EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr);
    EXPECT_EQ(Resources::Load<GameObject>(path), nullptr);
    EXPECT_TRUE(log().Contains("refused the unsafe resource path"));
  }
  EXPECT_TRUE(Resources::LoadAll<TextAsset>("..").empty());
  // Prefab registration goes through the same path check and reports the refusal by its return
  // value.
  EXPECT_FALSE(Prefabs::Register("../Outside", [](Transform* p) { return GameObject::Create("x", p); }));
  EXPECT_EQ(Resources::Load<TextAsset>("a/b")->text(), "fine");
}

// A media type added by another folder: one Register call.
class FakeClip : public Object {
 public:
  // Takes no name: the test below finds one on the loaded clip all the same.
  explicit FakeClip(size_t samples) : samples(samples) {}
  size_t samples;
};

TEST_F(ResourcesTest, RegisteredLoaderServesItsExtension) {
  // Registered in upper case while the file ends in ".wav", so this also covers extension matching
  // that ignores case.
  AssetLoaders::Register<FakeClip>("FakeClip", {".WAV"}, [](const std::string&, const std::string& bytes) {
    // A null result is how a loader reports content it cannot read.
    return bytes.empty() ? nullptr : std::make_shared<FakeClip>(bytes.size());
  });
  WriteResource("Sounds/beep.wav", "1234");
  auto clip = Resources::Load<FakeClip>("Sounds/beep");
  ASSERT_TRUE(clip);
  // One sample per byte, and the file holds the four bytes "1234".
  EXPECT_EQ(clip->samples, 4u);
  EXPECT_EQ(clip->name(), "beep");
  // The extension now belongs to the new loader, so the file no longer falls back to a text asset.
  EXPECT_EQ(Resources::Load<TextAsset>("Sounds/beep"), nullptr);
  ASSERT_TRUE(AssetLoaders::ForTypeName("FakeClip"));
  // Taken out again so that the registration does not carry over into other tests.
  AssetLoaders::Unregister("FakeClip");
  EXPECT_FALSE(AssetLoaders::ForTypeName("FakeClip"));
}

TEST_F(ResourcesTest, LoadAllGivesTheFolderInNameOrder) {
  WriteResource("Strings/b.txt", "b");
  WriteResource("Strings/a.bytes", "a");
  WriteResource("Strings/c.png", Png(1, 1));
  WriteResource("Strings/Sub/d.txt", "d");  // not directly in the folder
  WriteResource("Strings/.hidden.txt", "h");
  std::vector<std::string> texts;
  for (const auto& asset : Resources::LoadAll<TextAsset>("Strings")) texts.push_back(asset->text());
  // "a.bytes" and "b.txt" both load as text and come in file name order; "c.png" is decoded but
  // not accepted.
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Resources::LoadAll<Texture2D>("Strings").size(), 1u);
  // The two text files and the image; the hidden file and the one in the subfolder stay out.
  EXPECT_EQ(Resources::LoadAll<Object>("Strings").size(), 3u);
  EXPECT_EQ(Resources::LoadAll<TextAsset>("Strings")[0], Resources::Load<TextAsset>("Strings/a"));
}

// Asks for one asset in its first Update and notes the frames in which it asked and in which its
// coroutine resumed.
class AsyncLoader : public MonoBehaviour {
 public:
  std::shared_ptr<ResourceRequest> request;
  int askedInFrame = -1;
  int resumedInFrame = -1;
  Object* seen = nullptr;
  void Update() override {
    // The starting value -1 means not asked yet, so later updates do not queue the load again.
    if (askedInFrame >= 0) return;
    askedInFrame = Time::frameCount();
    request = Resources::LoadAsync("Tables/units");
    StartCoroutine(Wait());
  }
  IEnumerator Wait() {
    co_await request;
    resumedInFrame = Time::frameCount();
    seen = request->asset();
  }
};

TEST_F(ResourcesTest, LoadAsyncCompletesInALaterFrameAndCanBeAwaited) {
  WriteResource("Tables/units.json", "[]");
  auto* loader = GameObject::Create("loader")->AddComponent<AsyncLoader>();
  // Update runs in this frame and queues the request, which must still be open afterwards.
  Step();
  ASSERT_TRUE(loader->request);
  EXPECT_FALSE(loader->request->isDone());
  EXPECT_EQ(loader->request->asset(), nullptr);
  Step();
  EXPECT_TRUE(loader->request->isDone());
  // The load and the resumed coroutine both fall in the very next frame: asked in frame n, resumed
  // in n + 1.
  EXPECT_EQ(loader->resumedInFrame, loader->askedInFrame + 1);
  auto units = Resources::Load<TextAsset>("Tables/units");
  // The synchronous load finds the asset in the cache, so both ways give the same object.
  EXPECT_EQ(loader->seen, units.get());
  EXPECT_EQ(loader->request->sharedAsset(), units);
}

TEST_F(ResourcesTest, LoadAsyncFindsPrefabsAndMissingPathsFinishEmpty) {
  Prefabs::Register("UI/Root", [](Transform* parent) { return GameObject::Create("Root", parent); });
  auto prefab = Resources::LoadAsync("UI/Root");
  auto typed = Resources::LoadAsync<GameObject>("UI/Root");
  auto missing = Resources::LoadAsync<TextAsset>("UI/Nothing");
  // The prefab lookup refuses this path silently, then the file lookup refuses it with a log line;
  // the request still completes, with nothing in it.
  auto unsafe = Resources::LoadAsync("../x");
  // One frame is enough for all four, as they were queued before it began.
  Step();
  for (const auto& request : {prefab, typed, missing, unsafe}) EXPECT_TRUE(request->isDone());
  // The template is kept after its first build, so the asynchronous and the direct load return the
  // same pointer.
  EXPECT_EQ(prefab->asset(), Resources::Load<GameObject>("UI/Root"));
  EXPECT_EQ(typed->asset(), prefab->asset());
  EXPECT_EQ(missing->asset(), nullptr);
  EXPECT_EQ(unsafe->asset(), nullptr);
}

}  // namespace
}  // namespace engine
