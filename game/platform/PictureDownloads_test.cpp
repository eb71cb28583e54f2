// Player-picture and remote-image downloads of the network manager against
// the test server: delivery, errors, the 10 s time-out on the injected clock
// with one retry, the queue state they occupy, and where the social login's
// token may travel.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/io/FileIO.h"
#include "engine/media/Texture2D.h"
#include "engine/platform/SocialSdk.h"
#include "game/platform/ProfilePictureCache.h"
#include "game/platform/DownloadedImageCache.h"
#include "game/api/NetTestFixture_test.h"
#include "game/net/messages/rank/RankStatusRequest.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/kit/PrefabBuilder.h"

namespace game {
namespace {

// A local port that takes connections and never answers: an https picture
// address on it stays in flight until the client gives up on it. Counts the
// connections made to it.
class SilentListener {
 public:
  SilentListener() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(fd_, 16) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    fcntl(fd_, F_SETFL, O_NONBLOCK);
    port_ = ntohs(address.sin_port);
  }
  ~SilentListener() {
    for (int c : accepted_) close(c);
    if (fd_ >= 0) close(fd_);
  }
  int port() const { return port_; }
  // Connections made so far (each kept open, never answered).
  size_t Connections() {
    for (int c = accept(fd_, nullptr, nullptr); c >= 0; c = accept(fd_, nullptr, nullptr)) accepted_.push_back(c);
    return accepted_.size();
  }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::vector<int> accepted_;
};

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
  // The social service restarts with the runtime.
  static void ResetDownloads() {
    NetworkManager::PicturesExclusive = false;
    NetworkManager::ImagesExclusive = true;
    ProfilePictureCache::PictureHost = "graph.social.example";
  }
  static DownloadedImageCache& images() { return DownloadedImageCache::Instance(); }
  bool LogIn() {
    engine::SocialSdk::Init({});
    Frame(0.0f);
    engine::SocialSdk::ScriptNextLoginSuccess({"token", "user", {}, 0});
    engine::SocialSdk::LogInWithReadPermissions({}, [](const auto&) {});
    return PumpUntil([] { return engine::SocialSdk::isLoggedIn(); });
  }
  // The picture cache's host is the silent listener's.
  static std::string SilentPicture(const SilentListener& listener, const char* name) {
    ProfilePictureCache::PictureHost = "127.0.0.1:" + std::to_string(listener.port());
    return ProfilePictureCache::AddressPrefix() + name;
  }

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
    RestartSession();
    if (c.fault != FakeGameServer::Fault::None) server_->InjectFault(c.fault, 1, FakeGameServer::Target::Signed);
    const std::string address = server_->Url(c.path);
    engine::FileIO::Delete(DownloadedImageCache::CacheFilePath(address));
    Label2D* label = engine::GameObject::Create("image")->AddComponent<Label2D>();
    DownloadedImageCache& cache = images();
    cache.ShowImage(label, address);
    ASSERT_TRUE(PumpUntil([&] { return !cache.PeekQueue().has_value(); }));
    EXPECT_FALSE(label->IsClickable()) << "served";
    EXPECT_TRUE(cache.IsStored(address));
    EXPECT_EQ(cache.Stored(address) != nullptr, c.texture);
    if (c.texture) {
      EXPECT_EQ(cache.Stored(address)->width(), 3);
    }
    // A picture reaches the file cache; none does not.
    EXPECT_EQ(engine::FileIO::ReadAllBytes(DownloadedImageCache::CacheFilePath(address)).has_value(), c.texture);
    EXPECT_EQ(net().GetState(), NetworkManager::kStateIdle);
    EXPECT_FALSE(net().pictureInFlight());
    engine::FileIO::Delete(DownloadedImageCache::CacheFilePath(address));
  }
}

// A picture that never arrives: after 10 s on the client's clock it is
// abandoned and the cache counts a failure; the cache asks for it once more,
// and the second time-out gives it up (its label keeps the placeholder and it
// is not asked for again).
TEST_F(PictureDownloadTest, APictureThatNeverArrivesTimesOutAndIsTriedOnceMore) {
  ASSERT_TRUE(LogIn());
  SilentListener listener;
  ASSERT_NE(listener.port(), 0);
  const std::string address = SilentPicture(listener, "7/picture");
  ProfilePictureCache& cache = ProfilePictureCache::Instance();
  Label2D* label = engine::GameObject::Create("picture")->AddComponent<Label2D>();
  cache.ShowPicture(label, address);
  ASSERT_EQ(cache.GetNextDownload(), address);

  Frame(0.0f);
  ASSERT_TRUE(net().pictureInFlight());
  ASSERT_TRUE(PumpUntil([&] { return listener.Connections() == 1; }));
  Advance(9.5f);
  EXPECT_TRUE(net().pictureInFlight()) << "still waiting inside 10 s";
  Advance(1.0f);
  EXPECT_TRUE(cache.GetNextDownload().has_value()) << "the first time-out only counts";
  EXPECT_FALSE(cache.IsCached(address));

  ASSERT_TRUE(PumpUntil([&] { return listener.Connections() == 2; }));  // started again
  Advance(10.5f);
  EXPECT_FALSE(cache.GetNextDownload().has_value());
  EXPECT_TRUE(cache.IsCached(address)) << "given up";
  EXPECT_FALSE(label->IsClickable());
  Advance(12.0f);
  EXPECT_FALSE(net().pictureInFlight());
  EXPECT_EQ(listener.Connections(), 2u);
}

// The image cache's fetch through the real transport, in the network
// manager's image state: a served picture ends on the label that asked for
// it; an address that never answers is asked for twice, and the second
// time-out gives it up (the label keeps the placeholder, nothing more is
// fetched).
TEST_F(PictureDownloadTest, AnImageFetchedInTheImageStateReachesItsLabelAndASecondTimeOutGivesItUp) {
  // The kit root the labels' image quads take their material from.
  engine::GameObject* ui = engine::GameObject::Create("UIRoot");
  ui->SetActive(false);
  auto* camera = ui->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  ui->AddComponent<engine::AudioSource>();
  ui->AddComponent<VeskerUI>()->interfaceCamera = camera;
  ui->SetActive(true);
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  holder->SetActive(false);
  engine::Ref<Label2D> served, silent;
  // The builder keeps the quads' material until the labels wake.
  PrefabBuilder b("Root", holder->transform());
  b.Image("Served", {}, {40, 40}).Bind(served);
  b.Image("Silent", {}, {40, 40}).Bind(silent);
  holder->SetActive(true);
  const auto shown = [](const engine::Ref<Label2D>& label) {
    return label->imageQuad->GetRenderer()->sharedMaterial()->mainTexture();
  };
  DownloadedImageCache& cache = images();

  const std::string address = server_->Url("/pic/ok.png");
  engine::FileIO::Delete(DownloadedImageCache::CacheFilePath(address));
  cache.ShowImage(served.Get(), address);
  Frame(0.0f);
  EXPECT_EQ(net().GetState(), NetworkManager::kStateImage);
  ASSERT_TRUE(PumpUntil([&] { return net().GetState() == NetworkManager::kStateIdle; }));
  ASSERT_NE(cache.Stored(address), nullptr);
  EXPECT_EQ(shown(served), cache.Stored(address));
  EXPECT_EQ(cache.Stored(address)->width(), 3);
  engine::FileIO::Delete(DownloadedImageCache::CacheFilePath(address));

  SilentListener listener;
  ASSERT_NE(listener.port(), 0);
  const std::string never = "http://127.0.0.1:" + std::to_string(listener.port()) + "/img/never.png";
  cache.ShowImage(silent.Get(), never);
  const auto placeholder = shown(silent);
  Frame(0.0f);
  EXPECT_EQ(net().GetState(), NetworkManager::kStateImage);
  ASSERT_TRUE(PumpUntil([&] { return listener.Connections() == 1; }));
  Advance(10.5f);
  EXPECT_EQ(cache.Failures(never), 1);
  EXPECT_EQ(cache.PeekQueue(), never) << "the first time-out only counts";
  ASSERT_TRUE(PumpUntil([&] { return listener.Connections() == 2; }));
  Advance(10.5f);
  EXPECT_FALSE(cache.PeekQueue().has_value());
  EXPECT_TRUE(cache.IsStored(never));
  EXPECT_EQ(cache.Stored(never), nullptr) << "given up";
  EXPECT_EQ(shown(silent), placeholder);
  EXPECT_FALSE(silent->IsClickable());
  Advance(12.0f);
  EXPECT_EQ(net().GetState(), NetworkManager::kStateIdle);
  EXPECT_EQ(listener.Connections(), 2u);
}

// Player pictures do not hold the queue: a batch goes and is answered while
// a picture is in flight.
TEST_F(PictureDownloadTest, APictureDownloadsBesideABatch) {
  ASSERT_TRUE(LogIn());
  SilentListener listener;
  const std::string address = SilentPicture(listener, "8/picture");
  Label2D* label = engine::GameObject::Create("picture")->AddComponent<Label2D>();
  ProfilePictureCache::Instance().ShowPicture(label, address);
  Frame(0.0f);
  ASSERT_TRUE(net().pictureInFlight());

  auto command = Command(100001);
  net().Enqueue(command, true);
  bool bothInFlight = false;
  ASSERT_TRUE(PumpUntil([&] {
    bothInFlight |= net().GetState() == NetworkManager::kStateBatch && net().pictureInFlight();
    return command->answered;
  }));
  EXPECT_TRUE(bothInFlight);
  EXPECT_TRUE(net().pictureInFlight());
  EXPECT_EQ(server_->CommandsOf(100001).size(), 1u);
}

TEST_F(PictureDownloadTest, TheTokenTravelsOnlyOverHttpsToThePictureHost) {
  engine::SocialSdk::Init({});
  Frame(0.0f);
  engine::AccessToken token;
  token.tokenString = "tok123";
  engine::SocialSdk::ScriptNextLoginSuccess(token);
  engine::SocialSdk::LogInWithReadPermissions({"public_profile"}, nullptr);
  ASSERT_TRUE(PumpUntil([] { return engine::SocialSdk::currentAccessToken().has_value(); }));
  struct Case {
    const char* address;
    bool withToken;
  };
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
  EXPECT_EQ(NetworkManager::PictureDownloadUrl("https://graph.social.example/7/picture"),
            "https://graph.social.example/7/picture?access_token=");
}

}  // namespace
}  // namespace game
