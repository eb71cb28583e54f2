// Player pictures: addresses are queued once and delivered to every
// waiting label, a reused label leaves its first address, failures give up
// after two time-outs, the 21st texture evicts one (never the own picture),
// and only addresses under the allowed prefix are ever queued.

#include <gtest/gtest.h>

#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "engine/platform/SocialSdk.h"
#include "game/core/ClientSession.h"
#include "game/data/DataTestFixture_test.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/ui/kit/Label2D.h"

namespace game {
namespace {

// Runs on a restarted session with a logged-in user, because addresses are not queued without a
// login.
class ProfilePictureCacheTest : public DataTest {
 protected:
  void SetUp() override {
    // The cache is one shared instance, so the restart clears what an earlier test left in it.
    ClientSession::Restart();
    DataTest::SetUp();
    engine::SocialSdk::Init({});
    Step();
    // The scripted answer is consumed by the login call below; the steps let it arrive before the
    // check.
    engine::SocialSdk::ScriptNextLoginSuccess({"token", "user", {}, 0});
    engine::SocialSdk::LogInWithReadPermissions({}, [](const auto&) {});
    Steps(2);
    ASSERT_TRUE(engine::SocialSdk::isLoggedIn());
  }
  void TearDown() override {
    ClientSession::Restart();
    DataTest::TearDown();
  }
  static ProfilePictureCache& cache() { return ProfilePictureCache::Instance(); }
  static Label2D* NewLabel() { return engine::GameObject::Create("picture")->AddComponent<Label2D>(); }
  // Built from the prefix itself, so these addresses pass the check whatever host is set.
  static std::string Address(int i) { return ProfilePictureCache::AddressPrefix() + std::to_string(i); }
  static std::shared_ptr<engine::Texture> Picture() { return std::make_shared<engine::Texture2D>(2, 2); }
};

TEST_F(ProfilePictureCacheTest, OneQueueEntryAndEveryWaitingLabelServed) {
  Label2D* a = NewLabel();
  Label2D* b = NewLabel();
  cache().ShowPicture(a, Address(1));
  cache().ShowPicture(b, Address(1));
  EXPECT_EQ(cache().Queue().size(), 1u);
  // A clickable label is one that still waits for its picture.
  EXPECT_TRUE(a->IsClickable());
  EXPECT_EQ(cache().GetNextDownload(), Address(1));
  cache().OnPictureDownloaded(Address(1), Picture());
  EXPECT_FALSE(a->IsClickable());
  EXPECT_FALSE(b->IsClickable());
  EXPECT_FALSE(cache().GetNextDownload());
  EXPECT_TRUE(cache().IsCached(Address(1)));
}

TEST_F(ProfilePictureCacheTest, AReusedLabelLeavesItsFirstAddress) {
  Label2D* a = NewLabel();
  cache().ShowPicture(a, Address(1));
  cache().ShowPicture(a, Address(2));
  EXPECT_EQ(cache().Queue(), std::vector<std::string>{Address(2)}) << "nobody waits for the first";
  EXPECT_EQ(a->GetTag(), Address(2));
  // A local icon also ends the wait: the label is detached and its address leaves the queue.
  cache().ShowPicture(a, "local_icon");
  EXPECT_FALSE(a->IsClickable());
  EXPECT_TRUE(cache().Queue().empty());
}

TEST_F(ProfilePictureCacheTest, TwoTimeOutsGiveUpAndAGivenUpAddressIsNotQueuedAgain) {
  Label2D* a = NewLabel();
  cache().ShowPicture(a, Address(1));
  // The count goes from 0 to 1, below the limit of 2, so the address stays queued.
  cache().OnPictureDownloadFailed(Address(1));
  EXPECT_EQ(cache().GetNextDownload(), Address(1)) << "fetched again";
  cache().OnPictureDownloadFailed(Address(1));
  EXPECT_FALSE(cache().GetNextDownload());
  // The stored entry holds a null texture, which still counts as cached and blocks a new download.
  EXPECT_TRUE(cache().IsCached(Address(1)));
  cache().ShowPicture(NewLabel(), Address(1));
  EXPECT_TRUE(cache().Queue().empty());
}

TEST_F(ProfilePictureCacheTest, TheTwentyFirstEvictsOneButNeverTheOwn) {
  cache().ShowPictureEx(NewLabel(), Address(0), false);  // the own picture, first in the cache
  cache().OnPictureDownloaded(Address(0), Picture());
  // The own picture brings the count to 1 and pictures 1 to 19 to 20; picture 20 makes it 21 and
  // triggers the eviction, which skips address 0 and takes address 1.
  for (int i = 1; i <= 20; ++i) {
    cache().ShowPicture(NewLabel(), Address(i));
    cache().OnPictureDownloaded(Address(i), Picture());
  }
  // The count is not lowered by an eviction, so it reads 21 while 20 textures are held.
  EXPECT_EQ(cache().CachedCount(), 21);
  EXPECT_TRUE(cache().IsCached(Address(0))) << "the own picture stays";
  EXPECT_FALSE(cache().IsCached(Address(1))) << "the first other one went";
  EXPECT_TRUE(cache().IsCached(Address(20)));
}

TEST_F(ProfilePictureCacheTest, OnlyAllowedAddressesAreQueued) {
  Label2D* a = NewLabel();
  // The host of the allowed prefix followed by more host: a local name, never fetched.
  std::string lookAlike = ProfilePictureCache::AddressPrefix();
  // Without its closing slash the prefix runs straight into the longer host name.
  lookAlike.pop_back();
  cache().ShowPicture(a, lookAlike + ".example.org/x");
  // The host differs here, and so does the scheme.
  cache().ShowPicture(a, "http://elsewhere.example.org/x");
  EXPECT_TRUE(cache().Queue().empty());
  EXPECT_FALSE(a->IsClickable());
}

}  // namespace
}  // namespace game
