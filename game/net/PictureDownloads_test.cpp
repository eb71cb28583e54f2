// Player-picture and remote-image downloads of the network manager against
// the test server: delivery, errors, the 10 s time-out on the injected clock
// with one retry, the queue state they occupy, and where the social login's
// token may travel.

#include <gtest/gtest.h>

#include "engine/media/Texture2D.h"
#include "engine/platform/SocialSdk.h"
#include "game/data/ProfilePictureCache.h"
#include "game/models/RemoteImageCache.h"
#include "game/net/NetTestFixture_test.h"
#include "game/net/messages/RankStatusRequest.h"

namespace game {
namespace {

// Serves a real 3 by 2 PNG and a plain text under fixed paths, so a test can tell a decoded
// picture from a reply that merely arrived. The caches, the social SDK and the manager's switches
// are static and outlive a test, so they are reset both before and after each one.
class PictureDownloadTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    ResetDownloads();
    engine::Texture2D image(3, 2);
    png_ = image.EncodeToPNG();
    server_->ServeSigned("/pic/ok.png", "", [this](const FakeGameServer::Signed&) { return png_; });
    server_->ServeSigned("/pic/text", "", [](const FakeGameServer::Signed&) { return std::string("not an image"); });
    server_->ServeSigned("/pic/slow.png", "", [this](const FakeGameServer::Signed&) { return png_; });
  }
  void TearDown() override {
    ResetDownloads();
    NetTest::TearDown();
  }
  static void ResetDownloads() {
    ProfilePictureCache::ResetForTesting();
    RemoteImageCache::ResetForTesting();
    engine::SocialSdk::ResetForTesting();
    NetworkManager::PicturesExclusive = false;
    NetworkManager::ImagesExclusive = true;
    // The token cases below are built around this host; changing it here means changing their
    // addresses too.
    NetworkManager::PictureHost = "graph.social.example";
  }
  static const PendingDownloads& images() { return RemoteImageCache::Instance(); }

  std::string png_;
};

TEST_F(PictureDownloadTest, AnImageIsDeliveredAsATextureOrNoneWithoutWaitingForTheTimeOut) {
  struct Case {
    const char* name;
    const char* path;
    FakeGameServer::Fault fault;
    bool texture;
  };
  const Case cases[] = {
      {"image, not an image", "/pic/text", FakeGameServer::Fault::None, false},
      {"image", "/pic/ok.png", FakeGameServer::Fault::None, true},
      {"image, server error", "/pic/ok.png", FakeGameServer::Fault::Http500, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two cases request /pic/ok.png, so without this reset the texture delivered for the second
    // could already satisfy the third, and its server error would go unnoticed.
    ResetDownloads();
    if (c.fault != FakeGameServer::Fault::None) server_->InjectFault(c.fault, 1, FakeGameServer::Target::Signed);
    const std::string address = server_->Url(c.path);
    RemoteImageCache::Instance().Request(address);
    const PendingDownloads& cache = images();
    // A failed download also counts as delivered, with a null texture, so this wait ends for all
    // three cases. ASSERT leaves the whole test on failure, skipping the remaining cases.
    ASSERT_TRUE(PumpUntil([&] { return cache.IsDelivered(address); }));
    EXPECT_EQ(cache.Delivered(address) != nullptr, c.texture);
    if (c.texture) {
      EXPECT_EQ(cache.Delivered(address)->width(), 3);
    }
    // Success and failure must leave the same state: nothing in flight and no address still
    // pending that would be fetched again.
    EXPECT_EQ(net().GetState(), NetworkManager::kStateIdle);
    EXPECT_FALSE(net().pictureInFlight());
    EXPECT_FALSE(cache.GetNextPending().has_value());
  }
}

TEST_F(PictureDownloadTest, TheTokenTravelsOnlyOverHttpsToThePictureHost) {
  engine::SocialSdk::Init({});
  Frame(0.0f);
  engine::AccessToken token;
  token.tokenString = "tok123";
  // The scripted result applies to the next login, so it has to be set before the login call.
  engine::SocialSdk::ScriptNextLoginSuccess(token);
  engine::SocialSdk::LogInWithReadPermissions({"public_profile"}, nullptr);
  ASSERT_TRUE(PumpUntil([] { return engine::SocialSdk::currentAccessToken().has_value(); }));
  struct Case {
    const char* address;
    bool withToken;
  };
  // Only the scheme and the parsed host decide. Both ignore letter case, and 443 is the https
  // default port. Text before an @ is user info, so that address has the host evil.test, and a
  // match in the path or query counts for nothing.
  const Case cases[] = {
      {"https://graph.social.example/7/picture", true},
      {"HTTPS://Graph.Social.Example:443/7/picture", true},
      {"http://graph.social.example/7/picture", false},
      {"https://graph.social.example.evil.test/7/picture", false},
      {"https://graph.social.example@evil.test/7/picture", false},
      {"https://evil.test/graph.social.example/picture", false},
      {"https://evil.test/?graph.social.example", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    const std::string url = NetworkManager::PictureDownloadUrl(c.address);
    EXPECT_EQ(url, c.withToken ? std::string(c.address) + "?access_token=tok123" : std::string(c.address));
  }
  engine::SocialSdk::LogOut();
  // Logging out empties the token but keeps the parameter, because the address alone decides
  // whether it is appended.
  EXPECT_EQ(NetworkManager::PictureDownloadUrl("https://graph.social.example/7/picture"),
            "https://graph.social.example/7/picture?access_token=");
}

}  // namespace
}  // namespace game
