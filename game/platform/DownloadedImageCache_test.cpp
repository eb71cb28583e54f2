// Pictures of web addresses on labels: one download per address for every
// waiting label, a label that moves on leaves its first address, a picture
// on file needs no download, two failures give an address up, local names
// and other schemes are never fetched, and the file name carries nothing of
// the address.

#include "game/core/ClientSession.h"
#include "game/platform/DownloadedImageCache.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/FileIO.h"
#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "game/core/DeviceUtil.h"
#include "game/data/DataTestFixture_test.h"
#include "game/ui/kit/Label2D.h"

namespace game {
namespace {

// A label is clickable while it waits for a picture and stops being so once it is served or its
// address is given up, so the tests read IsClickable() as the waiting mark. The cache is one
// shared instance, which is why every test begins and ends with a session restart.
class DownloadedImageCacheTest : public DataTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    DataTest::SetUp();
  }
  void TearDown() override {
    // Each address handed out by Address() is listed in written_, and its file goes here, so that
    // a picture saved by one test cannot answer a ShowImage in another.
    for (const std::string& address : written_) engine::FileIO::Delete(DownloadedImageCache::CacheFilePath(address));
    ClientSession::Restart();
    DataTest::TearDown();
  }
  static DownloadedImageCache& cache() { return DownloadedImageCache::Instance(); }
  static Label2D* NewLabel() { return engine::GameObject::Create("image")->AddComponent<Label2D>(); }
  // A fresh address whose file the test removes again.
  std::string Address(int i) {
    const std::string address = "https://images.test/" + std::to_string(i) + ".png";
    // A file left by an earlier run would be shown from disk and the address would not enter the
    // queue. Asking for the same number again deletes the file too, so a second Address(i) leaves
    // a stored picture in memory only.
    engine::FileIO::Delete(DownloadedImageCache::CacheFilePath(address));
    written_.push_back(address);
    return address;
  }
  static std::shared_ptr<engine::Texture2D> Picture() { return std::make_shared<engine::Texture2D>(2, 2); }

  std::vector<std::string> written_;
};

TEST_F(DownloadedImageCacheTest, TwoLabelsShareOneDownloadAndBothAreServed) {
  const std::string address = Address(1);
  Label2D* a = NewLabel();
  Label2D* b = NewLabel();
  cache().ShowImage(a, address);
  cache().ShowImage(b, address);
  cache().ShowImage(b, address);  // asked again: still one entry each
  EXPECT_EQ(cache().Queue(), std::vector<std::string>{address});
  EXPECT_EQ(cache().PeekQueue(), address);
  // StorePicture plays the finished download: it serves the labels that wait, takes the address
  // off the queue and writes the file, all of which the next lines check.
  cache().StorePicture(address, Picture());
  EXPECT_FALSE(a->IsClickable());
  EXPECT_FALSE(b->IsClickable());
  EXPECT_FALSE(cache().PeekQueue().has_value());
  EXPECT_TRUE(engine::FileIO::Exists(DownloadedImageCache::CacheFilePath(address))) << "kept on file";
  // Later asks are served from memory.
  Label2D* c = NewLabel();
  cache().ShowImage(c, address);
  EXPECT_TRUE(cache().Queue().empty());
  EXPECT_FALSE(c->IsClickable());
}

TEST_F(DownloadedImageCacheTest, ALabelThatMovesOnNeverReceivesItsFirstPicture) {
  const std::string first = Address(1);
  const std::string second = Address(2);
  Label2D* label = NewLabel();
  cache().ShowImage(label, first);
  cache().ShowImage(label, second);
  EXPECT_EQ(cache().Queue(), std::vector<std::string>{second}) << "nobody waits for the first";
  EXPECT_EQ(label->GetTag(), second);
  // The first picture arrives although its only label has moved on. It must not be handed to that
  // label, whose tag already names the second address.
  cache().StorePicture(first, Picture());
  EXPECT_TRUE(label->IsClickable()) << "still waiting for the second";
  // A local name also withdraws the label from the second address, and with no label waiting that
  // address leaves the queue.
  cache().ShowImage(label, "local_icon");
  EXPECT_FALSE(label->IsClickable());
  EXPECT_TRUE(cache().Queue().empty());
}

TEST_F(DownloadedImageCacheTest, APictureOnFileIsShownWithoutADownload) {
  const std::string address = Address(3);
  // The size differs from the 2x2 of Picture(), so a width of 5 below proves that the picture was
  // decoded from the file.
  engine::Texture2D image(5, 4);
  ASSERT_TRUE(engine::FileIO::WriteAllBytes(DownloadedImageCache::CacheFilePath(address), image.EncodeToPNG()));
  Label2D* label = NewLabel();
  cache().ShowImage(label, address);
  EXPECT_TRUE(cache().Queue().empty());
  EXPECT_FALSE(label->IsClickable());
  ASSERT_NE(cache().Stored(address), nullptr);
  EXPECT_EQ(cache().Stored(address)->width(), 5);
  EXPECT_EQ(cache().StoredCount(), 1);
}

TEST_F(DownloadedImageCacheTest, ADamagedFileIsRemovedAndTheAddressFetched) {
  const std::string address = Address(4);
  // The file exists but cannot be decoded. It has to be removed and the address queued, or each
  // later ask would meet the same bad bytes.
  ASSERT_TRUE(engine::FileIO::WriteAllBytes(DownloadedImageCache::CacheFilePath(address), "not a picture"));
  cache().ShowImage(NewLabel(), address);
  EXPECT_EQ(cache().PeekQueue(), address);
  EXPECT_FALSE(engine::FileIO::Exists(DownloadedImageCache::CacheFilePath(address)));
}

// The first failure leaves the address queued with a count of 1. The second takes it off the
// queue, releases the label and leaves an entry without a picture: IsStored() is true while
// Stored() is null. That entry stops later asks from queueing the address, and StoredCount() does
// not include it.
TEST_F(DownloadedImageCacheTest, TwoFailuresGiveAnAddressUpForTheRun) {
  const std::string address = Address(5);
  Label2D* label = NewLabel();
  cache().ShowImage(label, address);
  cache().DownloadFailed(address);
  EXPECT_EQ(cache().PeekQueue(), address) << "tried once more";
  EXPECT_EQ(cache().Failures(address), 1);
  cache().DownloadFailed(address);
  EXPECT_FALSE(cache().PeekQueue().has_value());
  EXPECT_FALSE(label->IsClickable());
  EXPECT_TRUE(cache().IsStored(address));
  EXPECT_EQ(cache().Stored(address), nullptr);
  cache().ShowImage(NewLabel(), address);
  EXPECT_TRUE(cache().Queue().empty()) << "never asked again";
  EXPECT_FALSE(engine::FileIO::Exists(DownloadedImageCache::CacheFilePath(address)));
  cache().DownloadFailed("https://images.test/never-asked.png");  // unknown: nothing
  EXPECT_EQ(cache().StoredCount(), 0);
}

// The scheme is matched without regard to case, but the address is queued as written, capitals
// included. A text that starts with two slashes loses them and is appended to PictureBaseAddress,
// so "//pics/c.png" becomes the base followed by "pics/c.png".
TEST_F(DownloadedImageCacheTest, OnlyHttpAddressesAreEverQueued) {
  const struct {
    const char* name;
    std::string text;
    std::string queued;  // empty: nothing queued
  } cases[] = {
      {"a local picture name", "icon_gift", ""},
      {"a file address", "file:///etc/passwd", ""},
      {"another scheme", "gopher://images.test/1", ""},
      {"https", "https://images.test/a.png", "https://images.test/a.png"},
      {"http in capitals", "HTTP://images.test/b.png", "HTTP://images.test/b.png"},
      {"relative to the picture base", "//pics/c.png", DownloadedImageCache::PictureBaseAddress + "pics/c.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole queue is compared below, so an address left from the case before would break the
    // next one.
    RestartSession();
    if (!c.queued.empty()) written_.push_back(c.queued);
    Label2D* label = NewLabel();
    cache().ShowImage(label, c.text);
    if (c.queued.empty()) {
      EXPECT_TRUE(cache().Queue().empty());
      EXPECT_FALSE(label->IsClickable());
    } else {
      EXPECT_EQ(cache().Queue(), std::vector<std::string>{c.queued});
      EXPECT_TRUE(label->IsClickable());
    }
  }
}

TEST_F(DownloadedImageCacheTest, TheFileNameIsTheDigestOfTheWholeAddress) {
  // The address holds slashes, two dots and a query, so each search below would find its text if
  // any part of the address were copied into the file name.
  const std::string a = "https://images.test/a/../../x.png?token=secret";
  const std::string b = "https://other.test/x.png";
  const std::string path = DownloadedImageCache::CacheFilePath(a);
  EXPECT_EQ(path, DeviceUtil::GetDataPath() + DeviceUtil::Md5HexOfText(a) + std::string(DeviceUtil::ImageCacheSuffix));
  const std::string name = path.substr(DeviceUtil::GetDataPath().size());
  EXPECT_EQ(name.find('/'), std::string::npos);
  EXPECT_EQ(name.find(".."), std::string::npos);
  EXPECT_EQ(name.find("secret"), std::string::npos);
  EXPECT_NE(path, DownloadedImageCache::CacheFilePath(b)) << "addresses that end alike";
}

// The loop stores addresses 101 to 121, and the twenty-first store drops 101. Storing 122 then
// drops 102. StoredCount() does not fall when a picture is dropped: it reads 21 although 101 is
// gone, and 22 after the next store. Storing 122 again replaces its picture, so the count stays
// and 103 is kept.
TEST_F(DownloadedImageCacheTest, EveryStorePastTwentyEvictsTheFirstOtherPicture) {
  for (int i = 1; i <= 21; ++i) cache().StorePicture(Address(100 + i), Picture());
  EXPECT_EQ(cache().StoredCount(), 21);
  EXPECT_FALSE(cache().IsStored(Address(101)));
  EXPECT_TRUE(cache().IsStored(Address(102)));
  EXPECT_TRUE(cache().IsStored(Address(121)));
  cache().StorePicture(Address(122), Picture());
  EXPECT_FALSE(cache().IsStored(Address(102)));
  // Replacing a held picture stores nothing new.
  cache().StorePicture(Address(122), Picture());
  EXPECT_EQ(cache().StoredCount(), 22);
  EXPECT_TRUE(cache().IsStored(Address(103)));
}

}  // namespace
}  // namespace game
