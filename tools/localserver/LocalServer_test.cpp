// The local server: its player file read or refused, and the client's start-up
// against it through the real transport, from the first frame to the home
// scene, with nothing scripted beside what the server itself serves.

#include "tools/localserver/LocalServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "engine/io/Paths.h"
#include "game/base/BaseView.h"
#include "game/flow/BootTestFixture_test.h"
#include "game/flow/GameFlowController.h"
#include "game/models/SceneRefs.h"
#include "game/scene/PlayerData.h"
#include "game/scene/SceneBuilders.h"
#include "testing/FakeGameServer.h"

namespace localserver {
namespace {

// The player file of the source tree (the tests run in this folder).
const std::string kContentDir = "../../content/localserver";

class PlayerFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& text) {
    const std::string path = ::testing::TempDir() + "/player_file_test.json";
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(PlayerFileTest, TheDemoPlayerReadsWithItsRepliesAndLayout) {
  std::string error;
  auto player = DemoPlayer::Load(engine::PathCombine(kContentDir, LocalServer::kPlayerFile), error);
  ASSERT_TRUE(player) << error;
  EXPECT_FALSE(player->nickname.empty());
  EXPECT_TRUE(player->replies.count(130001));
  EXPECT_GE(player->layout.size(), 5u);
}

TEST_F(PlayerFileTest, AFileOfAnotherShapeIsRefusedByName) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"[1, 2]", "not a JSON object"},
      {R"({"replies": []})", "\"replies\" is not an object"},
      {R"({"replies": {"12a": {}}})", "\"12a\" is not a command number"},
      {R"({"replies": {"-4": {}}})", "\"-4\" is not a command number"},
      {R"({"layout": {}})", "\"layout\" is not a list"},
      {R"({"layout": [7]})", "a layout row is not a text"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(DemoPlayer::Load(Write(c.text), error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
  }
  std::string error;
  EXPECT_FALSE(DemoPlayer::Load("/nonexistent/player.json", error));
  EXPECT_NE(error.find("/nonexistent/player.json: cannot be read"), std::string::npos);
  EXPECT_THROW(LocalServer("/nonexistent"), std::runtime_error);
}

// The start-up sequence as the client runs it, against the local server
// alone: the fixture's own fake server stays unused once the bootstrap has
// handed the client the local server's endpoints.
class LocalBootTest : public game::BootFixture {
 protected:
  void SetUp() override {
    BootFixture::SetUp();
    local_ = std::make_unique<LocalServer>(kContentDir);
    local_->PointClientAtIt();
  }
  void TearDown() override {
    local_.reset();
    BootFixture::TearDown();
  }

  bool RunToHome() {
    Boot();
    for (int i = 0; i < 6000 && homeLoads_ == 0; ++i) {
      Tick(0.05f);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return homeLoads_ > 0;
  }

  std::unique_ptr<LocalServer> local_;
};

TEST_F(LocalBootTest, TheClientBootsToTheHomeSceneOnWhatTheLocalServerServes) {
  NewSession();
  const bool home = RunToHome();
  std::string arrived;
  for (const auto& r : local_->core().signedRequests()) arrived += r.path + (r.signatureOk ? " ok " : " BAD ");
  for (const auto& a : server_->arrivals()) arrived += " fixture:" + a;
  ASSERT_TRUE(home) << "the boot stopped at step " << (boot_ ? boot_->step : -1) << ": " << arrived;
  EXPECT_FALSE(game::AccountSession::Instance().GetUserId().empty());
  // The player file's wallet arrived with the start-up data.
  EXPECT_EQ(game::PlayerData::GetWallet().GetResource1(), 1500);
  EXPECT_EQ(game::GameFlowController::Instance().mode, 0);
  // Nothing reached the fixture's own server but the local server's.
  EXPECT_EQ(server_->batchCount(), 0u);
  EXPECT_FALSE(local_->core().CommandsOf(130001).empty());
}

TEST_F(LocalBootTest, TheMainSceneLaysOutTheHomeBaseOfThePlayerFile) {
  game::SceneBuilders::RegisterAll();
  NewSession();
  Boot();
  auto baseLaidOut = [] { return game::BaseView::Instance().GetBuildings().size() >= 5; };
  for (int i = 0; i < 8000 && !baseLaidOut(); ++i) {
    Tick(0.05f);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(game::SceneRefs::sceneController) << "the main scene was not built";
  EXPECT_EQ(game::BaseView::Instance().GetBuildings().size(), local_->player().layout.size());
  EXPECT_FALSE(local_->core().CommandsOf(140001).empty());
}

}  // namespace
}  // namespace localserver
