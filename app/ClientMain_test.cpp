// The client's main job as a user runs it: the built client binary, its
// printed output and its exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#ifndef VESKER_CLIENT_BINARY
#error "VESKER_CLIENT_BINARY is set by the build for this file"
#endif

namespace app {
namespace {

class ClientMainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ = (std::filesystem::temp_directory_path() /
            ("client-main-" + std::to_string(::getpid()) + "-" + std::to_string(rd()) + std::to_string(rd())))
               .string();
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Runs the client with the arguments and its data in the test's folder;
  // its standard output, and its exit status in `status`.
  std::string Run(const std::string& args, int& status) {
    const std::string command =
        std::string("'") + VESKER_CLIENT_BINARY + "' --data-dir '" + dir_ + "' " + args + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
      status = -1;
      return {};
    }
    std::string out;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int raw = ::pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
  }

  static bool Has(const std::string& out, const std::string& text) { return out.find(text) != std::string::npos; }

  std::string dir_;
};

TEST_F(ClientMainTest, PlaysTheDemoBattleAndEndsOnAMatchingReplay) {
  int status = -1;
  const std::string out = Run("--dump-ui", status);
  EXPECT_EQ(status, 0) << out;
  // The interface dump keeps its meaning.
  EXPECT_TRUE(Has(out, "client: open windows")) << out;
  EXPECT_TRUE(Has(out, "Message: The server cannot be reached.")) << out;
  // The base, the army, a line every 10 s of battle time, the result and
  // the replay's verdict, in that order.
  const size_t base = out.find("client: base on a 64 x 64 map: 3 structures and 10 walls\n");
  const size_t army = out.find("client: army: 18 units (10 brawler, 6 marksman, 2 medic)");
  const size_t ten = out.find("client:    10.0 s: 18 units alive, 3 of 3 structures and 10 walls standing\n");
  const size_t twenty = out.find("client:    20.0 s: ");
  const size_t result = out.find("client: result: attackers won, destruction 100 %, 3 of 3 stars, 656 frames");
  const size_t replay = out.find("in a fresh world: every tick's state hash matched (656 ticks");
  ASSERT_NE(base, std::string::npos) << out;
  ASSERT_NE(army, std::string::npos) << out;
  ASSERT_NE(ten, std::string::npos) << out;
  ASSERT_NE(twenty, std::string::npos) << out;
  ASSERT_NE(result, std::string::npos) << out;
  ASSERT_NE(replay, std::string::npos) << out;
  EXPECT_LT(base, army);
  EXPECT_LT(army, ten);
  EXPECT_LT(ten, twenty);
  EXPECT_LT(twenty, result);
  EXPECT_LT(result, replay);
  EXPECT_FALSE(Has(out, "client:    30.0 s")) << out;
}

TEST_F(ClientMainTest, AFrameLimitCutsTheBattleAndItsReplayAlike) {
  int status = -1;
  const std::string out = Run("--frames 90", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_TRUE(Has(out, "client: result: defenders held, destruction 0 %, 1 of 3 stars, 90 frames")) << out;
  EXPECT_TRUE(Has(out, "every tick's state hash matched (90 ticks")) << out;
  EXPECT_FALSE(Has(out, "10.0 s:")) << out;
  EXPECT_FALSE(Has(out, "open windows")) << out;
}

TEST_F(ClientMainTest, BootsAgainstTheLocalServerToTheHomeBase) {
  int status = -1;
  const std::string out = Run("--no-battle", status);
  EXPECT_EQ(status, 0) << out;
  // The bar's values in order, the login, then the player file's base and wallet.
  size_t at = 0;
  for (const char* line :
       {"client: local game server on 127.0.0.1:", "boot 0.10 settings\n", "boot 0.30 endpoints\n", "boot 0.50 login\n",
        "boot 0.90 start-up data\n", "boot 1.00 achievements\n", "client: logged in as ",
        "client: home base: 7 buildings; wallet 1500 / 1200 / 0, premium 250\n"}) {
    const size_t found = out.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " after offset " << at << " in\n" << out;
    at = found;
  }
  EXPECT_FALSE(Has(out, "client: result:")) << out;
}

TEST_F(ClientMainTest, NoServerListeningEndsWithAReasonAndExitCode1) {
  int status = -1;
  // Nothing listens on port 1 of the loopback: every connection is refused.
  const std::string out = Run("--server http://127.0.0.1:1/ --no-battle", status);
  EXPECT_EQ(status, 1) << out;
  EXPECT_TRUE(Has(out, "client: the game server could not be reached (endpoints)")) << out;
  EXPECT_FALSE(Has(out, "client: home base")) << out;
}

}  // namespace
}  // namespace app
