// The client's main job as a user runs it: the built client binary, its
// printed output and its exit status.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>
#include <random>
#include <regex>
#include <string>
#include <string_view>

#include "engine/io/FileIO.h"
#include "engine/io/SourceTree.h"
#include "engine/media/Texture2D.h"
#include "tools/fakeserver/FakeGameServer.h"
#include "tools/localserver/LocalServer.h"

#ifndef VESKER_CLIENT_BINARY
#error "VESKER_CLIENT_BINARY is set by the build for this file"
#endif
#ifndef VESKER_LOCALSERVER_BINARY
#error "VESKER_LOCALSERVER_BINARY is set by the build for this file"
#endif
#ifndef VESKER_LOCALSERVER_DIR
#error "VESKER_LOCALSERVER_DIR is set by the build for this file"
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
        std::string("'") + VESKER_CLIENT_BINARY + "' --data-dir '" + dir_ + "' " + args +
        (args.find("2>&1") == std::string::npos ? " 2>/dev/null" : "");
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
  // The lines in this order in the output; the first missing one fails.
  static void ExpectInOrder(const std::string& out, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const std::string& line : lines) {
      const size_t found = out.find(line, at);
      ASSERT_NE(found, std::string::npos) << line << " after offset " << at << " in\n" << out;
      at = found + line.size();
    }
  }

  // A local server in the test's process, for a failure mode switched on
  // here; the client reaches it through --server.
  std::string StartServer() {
    local_ = std::make_unique<localserver::LocalServer>(VESKER_LOCALSERVER_DIR);
    return "--server http://127.0.0.1:" + std::to_string(local_->port()) + "/";
  }

  std::string dir_;
  std::unique_ptr<localserver::LocalServer> local_;
};

// The steps of a whole main job, in order, up to the return home.
const std::vector<std::string> kWholeJob = {
    "client: boot: logged in as ",
    "client: home: 16 buildings; wallet 1500 / 1200 / 0, premium 250\n",
    "client: stage: chapter 1 stage 1 (stage id 1, ",
    "client:   flow: loading\n",
    "client:   flow: countdown\n",
    "client:   touch at 0.5 s: slot 0 (unit type 1) at cell (20.5, 21.5)\n",
    "client:   flow: battle\n",
    "client:   10.0 s: ",
    "client:   flow: result\n",
    "client: battle: ",
    "client: report: the battle's report (",
    "client: result: the result window shows ",
    "client: home: back at the base; wallet 1500 / 1200 / 0, premium 250 -> ",
    "client:   recorded: ",
    "client:   replayed: ",
};

bool Contains(const std::string& out, const std::string& text) { return out.find(text) != std::string::npos; }

// The replay matched the recorded battle on every tick, and the job says so
// with exit status 0.
void ExpectReplayVerdict(const std::string& out, int status) {
  EXPECT_TRUE(Contains(out, "client: replay: every tick's state hash matched (")) << out;
  EXPECT_FALSE(Contains(out, "client: replay FAILED")) << out;
  EXPECT_EQ(status, 0) << out;
  EXPECT_TRUE(Contains(out, " replay ok; exit 0\n")) << out;
}

TEST_F(ClientMainTest, TheMainJobPlaysTheStageComesHomeAndReplaysItsReport) {
  int status = -1;
  const std::string report = dir_ + "/battle.report";
  const std::string shots = dir_ + "/shots";
  const std::string out = Run("--save-report '" + report + "' --screenshot '" + shots + "'", status);
  ExpectInOrder(out, kWholeJob);
  // A picture of the home base, the battle and the result window, each a
  // screen-sized PNG.
  for (const char* name : {"home", "battle", "result"}) {
    const std::string png = engine::FileIO::ReadAllBytes(shots + "/" + name + ".png").value_or("");
    ASSERT_GT(png.size(), 24u) << name;
    engine::Texture2D picture(1, 1);
    EXPECT_TRUE(picture.LoadImage(png)) << name;
    EXPECT_EQ(picture.width(), 1136) << name;
    EXPECT_EQ(picture.height(), 640) << name;
  }
  ExpectInOrder(out, {"client: battle: ", " units deployed\n", "client: save: report and outcome saved to "});
  // Five riflemen and a grave raiser take the demo stage whole, with its
  // loot, whatever seed the run's frame count gave the battle: the first
  // rifleman falls alone, the raiser raises it, and the risen joins the rest.
  EXPECT_TRUE(Has(out, "client: battle: won, 3 of 3 stars, destruction 100 %, loot 300 / 200 / 0, ")) << out;
  // Home, the wallet's change named by what it is: the loot and the bonus
  // of the three stars (100 / 80 / 0 each).
  EXPECT_TRUE(Has(out, " (loot 300 / 200 / 0 and star bonus 300 / 240 / 0)\n")) << out;
  EXPECT_FALSE(Has(out, ", 0 units deployed\n")) << out;
  // The lone rifleman falls at the gate on every seed too, and the raiser
  // raises it from the only grave before the others come.
  ExpectInOrder(out, {"a fallen attacker left the field and its grave at ",
                      "a grave raised: the grave raiser raised 1 risen (type 307) where fallen attackers lay"});
  // The stage is started and its units armed by fingers on the screen (the
  // raiser's type has no row on the list, which shows types 1 to 19).
  EXPECT_TRUE(Has(out, ") started by touch from the HUD's campaign button, ")) << out;
  EXPECT_FALSE(Has(out, "the unit row's tap did not arm")) << "a finger on the unit row arms its type";
  ExpectReplayVerdict(out, status);

  // The saved report replays with the same verdict; with one byte of the
  // report changed it is refused or reported as a mismatch, never a crash.
  const std::string again = Run("--replay '" + report + "'", status);
  EXPECT_TRUE(Has(again, "client:   replayed: ")) << again;
  // In a fresh process: the saved file names the map to build again.
  ExpectReplayVerdict(again, status);
  std::optional<std::string> bytes = engine::FileIO::ReadAllBytes(report);
  ASSERT_TRUE(bytes);
  const size_t body = bytes->find("\nreport ");
  ASSERT_NE(body, std::string::npos);
  const size_t middle = body + (bytes->size() - body) / 2;
  (*bytes)[middle] = static_cast<char>((*bytes)[middle] ^ 0x01);
  ASSERT_TRUE(engine::FileIO::WriteAllBytes(report, *bytes));
  const std::string changed = Run("--replay '" + report + "'", status);
  EXPECT_EQ(status, 1) << changed;
  EXPECT_TRUE(Has(changed, "client: replay FAILED: ")) << changed;
  EXPECT_TRUE(Has(changed, "client: summary: FAILED at replay (")) << changed;
}

// The proving yard after the campaign stage's replay: a chain shooter,
// drop-ins, a burrower, a strafing flyer, grave raisers and a commander whose skill gives its stat effect, armed on the battle screen's
// commanders tab and steered by its walk and attack orders against the later
// structures and a converter.
// The battle's own spawns (the payloads, the converted) are no deployments
// of the player's, and its replay passes through the same states.
TEST_F(ClientMainTest, TheProvingYardPlaysAfterTheCampaignReplayAndReplaysAlike) {
  int status = -1;
  const std::string touches = engine::SourceTreePath("content/touches/proving.txt");
  const std::string out = Run("--then-play 5 --then-touches '" + touches + "'", status);
  ExpectInOrder(out, kWholeJob);
  ExpectInOrder(out, {"client: replay: every tick's state hash matched (",
                      "client: stage: chapter 2 stage 2 (stage id 5, map map_proving) started by the flow (chapter 2 is "
                      "not open to the player), 15 scripted touches\n",
                      "client:   touch at 1.7 s: slot 3 (unit type 14) at cell (23.0, 20.5)\n",
                      "client:   touch at 2.0 s: slot 4 (unit type 16) at cell (24.0, 20.5)\n",
                      "client:   touch at 3.0 s: slot 6 (unit type 24) at cell (20.5, 20.5)\n",
                      "client:   touch at 4.0 s: slot 7 (unit type 305) at cell (27.5, 20.5)\n",
                      "client:   touch at 5.0 s: commander 1 at cell (24.0, 19.5)\n",
                      "client:   touch at 6.0 s: order to commander 1 at cell (24.0, 23.0)\n",
                      "client:   touch at 7.0 s: skill 0 of commander 1, cast at once; it cools down for ",
                      " s, its button not ready meanwhile\n",
                      "client:   touch at 8.0 s: order to commander 1 at cell (17.0, 29.0)\n",
                      "client:   touch at 9.0 s: skill 2 of commander 1 aimed at cell (23.0, 21.5)\n",
                      "client:   touch at 9.5 s: slot 5 (unit type 17) at cell (23.0, 20.5)\n",
                      "client:   touch at 45.0 s: slot 7 (unit type 305) at cell (22.0, 21.5)\n",
                      "client: battle: ", ", 10 units deployed, 2 skills cast\n", "client: report: the battle's report (",
                      "client: replay: every tick's state hash matched ("});
  EXPECT_FALSE(Has(out, "deployed nothing")) << out;
  EXPECT_FALSE(Has(out, "gave no order")) << out;
  EXPECT_FALSE(Has(out, "cast nothing")) << out;
  // The rules of the yard's units, each once as it first shows.
  for (const char* rule : {" (type 14) fired a chained second shot at ",
                           "a burrower (type 17) came into the battle active, in attack mode 7",
                           "a stat effect (StatSkillData) of combat data 1 given by its data class touched 1 units: ",
                           "an aura (AuraSkillData) of combat data 108 placed at (23.0, 21.5) by its data class "
                           "touched "}) {
    EXPECT_TRUE(Has(out, rule)) << rule;
  }
  // The commander was armed by the finger on its row, after the tab's.
  EXPECT_FALSE(Has(out, "commander row's tap did not arm")) << out;
  ExpectReplayVerdict(out, status);
}

// The lobby from the HUD, a run paid with a free entry, the loadout touched
// in the collection, both stages won with two casts each, and home with one
// entry less.
TEST_F(ClientMainTest, TheWaveDefenceStepPlaysBothStagesAndComesHome) {
  int status = -1;
  const std::string out = Run("--wave-defence", status);
  ExpectInOrder(out, {"client: lobby: entries 3 of 3, entry cost 0,",
                      "client: run: started for 0 (entries 3 -> 2), stage 1 of 2\n",
                      "client: loadout: stage 1 with [104, 107, 127] (2 choices sent)\n",
                      " ability uses sent\n", "client: stage: stage 1 won: 2 waves, 8 enemies,",
                      "client: loadout: stage 2 fights on with [104, 107, 127]\n",
                      "client:   stage 2: 2 ability uses sent\n", "client: stage: stage 2 won: 5 waves,",
                      "client: wave-defence: home; wallet ", ", entries 2 of 3\n"});
  // The stage's seed follows the frame its recording began on, so whether
  // the first stage's points ever cover the second ability varies; where
  // they do not, the job says so and one use is sent.
  EXPECT_TRUE(Has(out, "client:   stage 1: 2 ability uses sent\n") ||
              (Has(out, "client:   stage 1: 1 ability uses sent\n") &&
               Has(out, "client:   stage 1: ability 127 not cast: its cost ")))
      << out;
  EXPECT_EQ(status, 0) << out;
}

// A wave-defence stage's battle is replayed as every other battle is: the
// first stage from its own report and the client's start record, then the
// whole run from its one recording (the second stage begun from what the
// first left, computed again), every tick's state hash as it was fought.
TEST_F(ClientMainTest, TheWaveDefenceStepReplaysEveryStageTickForTick) {
  int status = -1;
  const std::string out = Run("--wave-defence", status);
  ExpectInOrder(out, {"client: stage: stage 1 won: ", "client: wave-defence: home; wallet ",
                      "client: replay: wave-defence stage 1: every tick's state hash matched (",
                      "client: replay: wave-defence stage 1 in the run's replay: every tick's state hash matched (",
                      "client: replay: wave-defence stage 2 in the run's replay: every tick's state hash matched ("});
  EXPECT_FALSE(Has(out, "MISMATCH")) << out;
  EXPECT_FALSE(Has(out, "not replayed")) << out;
  EXPECT_TRUE(Has(out, "client:   stage 1: ") && Has(out, " timed drop placements, each around the camera's view then ("))
      << out;
  EXPECT_EQ(status, 0) << out;
  // Each saved file replays in a client of its own, from the start it carries.
  const std::string replayed = Run("--replay '" + dir_ + "/wave-stage-1.report'", status);
  EXPECT_TRUE(Has(replayed, "client: replay: wave-defence stage 1: every tick's state hash matched (")) << replayed;
  EXPECT_EQ(status, 0) << replayed;
  const std::string run = Run("--replay '" + dir_ + "/wave-run.report'", status);
  ExpectInOrder(run, {"client: replay: the wave-defence run: every tick's state hash matched (",
                      "client: replay: wave-defence stage 1 in the run's replay: every tick's state hash matched (",
                      "client: replay: wave-defence stage 2 in the run's replay: every tick's state hash matched ("});
  EXPECT_EQ(status, 0) << run;
}

TEST_F(ClientMainTest, AReportWhoseConnectionClosesIsSentAgainAndCountedOnce) {
  const std::string server = StartServer();
  local_->DropFirstBattleReport();
  int status = -1;
  const std::string out = Run(server, status);
  ExpectInOrder(out, kWholeJob);
  ExpectReplayVerdict(out, status);
  // The server took the battle in once, and the wallet it keeps is the one
  // the client came home with.
  EXPECT_EQ(local_->finishedBattles(), 1);
  const localserver::Wallet w = local_->wallet();
  EXPECT_TRUE(Has(out, "-> " + std::to_string(w[0]) + " / " + std::to_string(w[1]) + " / " + std::to_string(w[2]) +
                           ", premium " + std::to_string(w[3]) + " (loot "))
      << out;
  bool dropped = false;
  for (const std::string& line : local_->log()) dropped |= Has(line, "closing the connection without a reply");
  EXPECT_TRUE(dropped);
}


// A hostile game server's reply reaches the terminal only escaped and cut
// short: none of its control bytes is printed, and the line it forges never
// stands as a line of the client's own.
TEST_F(ClientMainTest, AHostileReplyIsQuotedEscapedAndShortInTheFailedLine) {
  const std::string server = StartServer();
  const std::string forged = "client: summary: tables, server, boot, home ok; exit 0";
  local_->core().SetNextBatchReply("\x1b[2J\x1b]0;owned\x07\n" + forged + "\n" + std::string(3000, 'x'));
  int status = -1;
  const std::string out = Run(server + " --no-battle 2>&1", status);
  EXPECT_EQ(status, 1) << out;
  EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
  EXPECT_EQ(out.find('\x07'), std::string::npos) << out;
  // The failure names where it happened and the address that answered.
  EXPECT_EQ(out.find("could not be reached (;"), std::string::npos) << out;
  EXPECT_NE(out.find("/game is not a list: "), std::string::npos) << out;
  ExpectInOrder(out, {"client: boot FAILED: the game server could not be reached (", "\\x1b[2J\\x1b]0;owned\\x07\\x0a",
                      "client: summary: FAILED at boot ("});
  size_t summaries = 0;
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(start, end - start);
    summaries += line.starts_with("client: summary:") ? 1 : 0;
    EXPECT_FALSE(line.ends_with("exit 0")) << line;
    // An excerpt, not the whole reply.
    if (line.starts_with("client: boot FAILED: ")) {
      EXPECT_LT(line.size(), 1000u) << line;
    }
    start = end + 1;
  }
  EXPECT_EQ(summaries, 1u) << out;
}

// A start-up request whose reply is broken ends with a line naming the
// request and what was wrong with its reply.
TEST_F(ClientMainTest, ABrokenBootstrapReplyIsNamedInTheFailure) {
  const std::string server = StartServer();
  // The first signed request is the endpoints request: its reply cut short.
  local_->core().InjectFault(game::FakeGameServer::Fault::TruncateBody, 1, game::FakeGameServer::Target::Signed);
  int status = -1;
  const std::string out = Run(server + " --no-battle", status);
  EXPECT_EQ(status, 1) << out;
  ExpectInOrder(out, {"client: boot FAILED: the start-up failed at its step 27 (the endpoints reply is not JSON (",
                      "client: summary: FAILED at boot ("});
}

// The server address joins its paths with one slash whatever the user
// typed after the port.
TEST_F(ClientMainTest, AServerAddressBootsAlikeWithOrWithoutItsTrailingSlash) {
  for (const std::string tail : {"", "/", "//"}) {
    SCOPED_TRACE("address ending in \"" + tail + "\"");
    local_ = std::make_unique<localserver::LocalServer>(VESKER_LOCALSERVER_DIR);
    int status = -1;
    const std::string out =
        Run("--server http://127.0.0.1:" + std::to_string(local_->port()) + tail + " --no-battle", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_TRUE(Has(out, "client: summary: tables, server, boot, home ok; exit 0\n")) << out;
    local_.reset();
  }
}

// A new or emptied base, a layout without a building, loads as an empty
// base: the start-up still reaches home.
TEST_F(ClientMainTest, APlayerWithAnEmptyBaseComesHomeToIt) {
  const std::filesystem::path data = std::filesystem::path(dir_) / "empty-base-server";
  std::filesystem::copy(VESKER_LOCALSERVER_DIR, data, std::filesystem::copy_options::recursive);
  const std::string file = (data / "player.json").string();
  std::optional<std::string> player = engine::FileIO::ReadAllBytes(file);
  ASSERT_TRUE(player);
  const size_t from = player->find("\"layout\"");
  ASSERT_NE(from, std::string::npos);
  const size_t to = player->find(']', from);
  ASSERT_NE(to, std::string::npos);
  player->replace(from, to + 1 - from, "\"layout\": []");
  ASSERT_TRUE(engine::FileIO::WriteAllBytes(file, *player));
  local_ = std::make_unique<localserver::LocalServer>(data.string());
  int status = -1;
  const std::string out = Run("--server http://127.0.0.1:" + std::to_string(local_->port()) + "/ --no-battle", status);
  EXPECT_EQ(status, 0) << out;
  ExpectInOrder(out, {"client: boot: logged in as ", "client: home: 0 buildings; wallet ",
                      "client: summary: tables, server, boot, home ok; exit 0\n"});
}

// A new player, whose server keeps no tutorial step, begins with the
// tutorial's first step: its scripted scene plays over the first screen.
TEST_F(ClientMainTest, ANewPlayersFirstTutorialStepPlaysItsScriptedScene) {
  const std::filesystem::path data = std::filesystem::path(dir_) / "new-player-server";
  std::filesystem::copy(VESKER_LOCALSERVER_DIR, data, std::filesystem::copy_options::recursive);
  const std::string file = (data / "player.json").string();
  std::optional<std::string> player = engine::FileIO::ReadAllBytes(file);
  ASSERT_TRUE(player);
  const std::string saved = R"("120008": {"step": "12"})";
  const size_t at = player->find(saved);
  ASSERT_NE(at, std::string::npos);
  player->replace(at, saved.size(), R"("120008": {})");
  ASSERT_TRUE(engine::FileIO::WriteAllBytes(file, *player));
  local_ = std::make_unique<localserver::LocalServer>(data.string());
  int status = -1;
  const std::string out = Run("--server http://127.0.0.1:" + std::to_string(local_->port()) + "/ --no-battle", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_TRUE(Has(out, "client: tutorial: a new player's first step (5) played its scripted scene \"TutorialIntro\""))
      << out;
  // The scene's player ran frames.
  EXPECT_TRUE(std::regex_search(out, std::regex(R"( GuidedSequencePlayer [1-9][0-9]*/[1-9])"))) << out;
}

TEST_F(ClientMainTest, DumpUiPrintsTheOpenWindowsAtEachScreenChange) {
  int status = -1;
  const std::string out = Run("--no-battle --dump-ui", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_TRUE(Has(out, "client: screen Boot: Loading(Clone)\nLoading(Clone)\n  Progress: [progress 0]\n")) << out;
  EXPECT_TRUE(Has(out, "client: screen Main:")) << out;
  EXPECT_TRUE(Has(out, "client: summary: tables, server, boot, home ok; exit 0\n")) << out;
}

TEST_F(ClientMainTest, BootsAgainstTheLocalServerToTheHomeBase) {
  int status = -1;
  const std::string out = Run("--no-battle", status);
  EXPECT_EQ(status, 0) << out;
  // The bar's values in order, the login, then the player file's base and wallet.
  ExpectInOrder(out, {"client: server: local game server on 127.0.0.1:", "boot 0.10 settings\n",
                      "boot 0.30 endpoints\n", "boot 0.50 login\n", "boot 0.90 start-up data\n",
                      "boot 1.00 achievements\n", "client: boot: logged in as ",
                      "client: home: 16 buildings; wallet 1500 / 1200 / 0, premium 250\n",
                      "client: summary: tables, server, boot, home ok; exit 0\n"});
  EXPECT_FALSE(Has(out, "client: stage:")) << out;
}

// With the clock pinned, the first boot on an empty data folder draws the
// home the next boot on the same folder draws, byte for byte: the first
// uses the bundles it downloads, and nothing drawn hangs on the wall clock,
// on how fast the server answered, or on how long the boot waited for the
// device. The tour's home (its time away staged, a timer on the base)
// leaves the push switch on, so the second boot gets its token at once
// where the first waits for it.
TEST_F(ClientMainTest, APinnedClockDrawsTheSameHomeOnAFirstAndASecondBoot) {
  int status = -1;
  std::string pictures[2];
  for (int run = 0; run < 2; ++run) {
    const std::string shots = dir_ + "/shots" + std::to_string(run);
    const std::string out =
        Run("--no-battle --tour --pin-clock 1798761600000 --screenshot '" + shots + "' 2>&1", status);
    ASSERT_EQ(status, 0) << out;
    ASSERT_EQ(Has(out, "BootSequence: no push token after 3 s\n"), run == 0) << out;
    pictures[run] = engine::FileIO::ReadAllBytes(shots + "/home.png").value_or("");
    ASSERT_GT(pictures[run].size(), 24u) << out;
  }
  EXPECT_TRUE(pictures[0] == pictures[1]) << "the first boot's home differs from the second's";
}

// The building step by touch: catalogue, buy, drag, confirm, the server's
// booking, then the new building's action bar; the wallet pays for it.
TEST_F(ClientMainTest, TheBuildingStepBuysPlacesAndBooksABuildingByTouch) {
  int status = -1;
  const std::string out = Run("--no-battle --build --dump-ui", status);
  EXPECT_EQ(status, 0) << out;
  ExpectInOrder(out, {" HubScreen(Clone)\n", "client: catalogue: bought type ",
                      "client: placement: dragged by touch from ",
                      "client: booked: building ", " stands at (", " ActionBar(Clone)\n",
                      "client: action bar: ", "client: counters: the HUD's counters show ",
                      "client: built: building ", " reached level 1 after ",
                      "client: wallet: 1500 / 1200 / 0 / premium 250 -> ",
                      "client: summary: tables, server, boot, home, catalogue, placement, booked, action bar, "
                      "counters, built, scaffold, wallet ok; exit 0\n"});
  EXPECT_FALSE(Has(out, "-> 1500 / 1200 / 0 / premium 250")) << "the building was paid for";
}




// Each failure ends the run with one line naming its reason, the summary
// naming the step, and its exit status; none hangs.
TEST_F(ClientMainTest, EachFailureEndsWithItsReasonAndExitStatus) {
  enum class Server { Local, None, RefusingLogin };
  const struct {
    const char* name;
    Server server;
    std::string args;
    int status;
    std::vector<std::string> lines;
  } cases[] = {
      {"a bad option names its value", Server::Local, "--frames -3 2>&1", 2,
       {"client: --frames needs a count >= 0, not \"-3\"\n", "usage: client"}},
      // Nothing listens on port 1 of the loopback: every connection is refused.
      {"no server listening", Server::None, "--server http://127.0.0.1:1/", 1,
       {"client: boot FAILED: the game server could not be reached (endpoints; code ",
        "client: summary: FAILED at boot (the game server could not be reached (endpoints; code ",
        ")) after tables, server ok; exit 1\n"}},
      {"the login refused", Server::RefusingLogin, "", 1,
       {"client: boot FAILED: the start-up failed at its step ", "(the login was refused)\n",
        "client: summary: FAILED at boot ("}},
      {"a step past its frame bound", Server::Local, "--frames 20", 1,
       {"client: boot FAILED: the start-up stalled ", " after 20 frames (start-up data pending 0x",
        "client: summary: FAILED at boot (the start-up stalled "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string args = c.args;
    if (c.server == Server::RefusingLogin) {
      args = StartServer() + " " + args;
      local_->RefuseLogin();
    }
    int status = -1;
    const std::string out = Run(args, status);
    EXPECT_EQ(status, c.status) << out;
    ExpectInOrder(out, c.lines);
    EXPECT_FALSE(Has(out, "client: home:")) << out;
    EXPECT_FALSE(Has(out, "client: stage:")) << out;
    local_.reset();
  }
}

// The local server as a program of its own, on a free port, stopped at the
// end as its user stops it (SIGTERM).
class ServerProgram {
 public:
  ServerProgram() {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      ::execl(VESKER_LOCALSERVER_BINARY, VESKER_LOCALSERVER_BINARY, "--port", "0", "--content", VESKER_LOCALSERVER_DIR,
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    // Its one line names its address: "local game server on http://127.0.0.1:PORT (...)".
    if (FILE* in = ::fdopen(out[0], "r")) {
      char line[512] = {};
      if (std::fgets(line, sizeof line, in) != nullptr) {
        const std::string text(line);
        constexpr std::string_view kAt = "http://";
        if (const size_t at = text.find(kAt); at != std::string::npos) {
          url_ = text.substr(at, text.find_first_of(" \n", at) - at);
        }
      }
      std::fclose(in);
    } else {
      ::close(out[0]);
    }
  }
  ~ServerProgram() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  ServerProgram(const ServerProgram&) = delete;
  ServerProgram& operator=(const ServerProgram&) = delete;
  // Empty when it did not start.
  const std::string& url() const { return url_; }

 private:
  pid_t pid_ = -1;
  std::string url_;
};

// The whole main job, as scripts/run plays it, against the standalone local
// server: every step passes, the tour's staged openers and the account
// sign-in included, each reached over the server's HTTP paths alone.
TEST_F(ClientMainTest, TheWholeJobPassesAgainstTheStandaloneServer) {
  ServerProgram server;
  ASSERT_FALSE(server.url().empty()) << "the local server's program did not name its address";
  int status = -1;
  const std::string out = Run("--server " + server.url() +
                                  " --wave-defence --abilities all --build --train --tour --then-play 5"
                                  " --then-touches ../content/touches/proving.txt",
                              status);
  EXPECT_EQ(status, 0) << out;
  ExpectInOrder(out, {"client: server: game server " + server.url() + " (its set-up path answers: demo player ",
                      "client: hangar markers: hangar ",
                      " s: a defender (converter(Clone), type 26) put on its model converter_standard by its script's"
                      " model event, its side marker under it",
                      "client: restart: stage ",
                      "client: scaffold: building ",
                      "client: bar collect: building ", "; a second later the HUD replayed the ready indicators",
                      "client: tour: windows opened ", "client: resource pack: the store's row ",
                      ") bought by its price button (130008): resource ", "client: world labels: ",
                      "client: flow notices: ",
                      "client: premium shop: the short-premium message's first button opened the catalogue on tab 6",
                      "client: special purchase: ", "client: level-up reveal: the reply raised the level",
                      "client: focus: lost the focus", "client: battle list: ", "client: challenge: ",
                      "client: battle counter: the HUD shows ", "client: former leader: the lead went to ",
                      "client: war search: the leader's start went out", "showed the search's waiting look",
                      "the answer refused the search as it started (code 4), closed until the next start",
                      "client: row attack: the Attack button on the row of ",
                      "client: row attack: the first attack's guide reads \"Win this battle for a ",
                      "client: row attack: the end button ended the battle",
                      "client: rank info: ", "client: defence report: the staged defence took ",
                      "client: member card: ", "client: refused clan request: ", "client: scenery: ",
                      "client: rotating shop: ",
                      "client: rotating shop draw: the draw panel's Buy opened the wheel, taken down by its X; ",
                      "client: rotating shop information: the five information buttons showed ",
                      "client: paid rename: with ", "Yes renamed (120015) for ",
                      "client: production offer: with a battle in the statistics (staged), two units queued by touch"
                      " and one taken back from the queue (refunding ",
                      "; its price button finished the queue (150010, ",
                      "client: level window: the depot's Upgrade action opened its level window, ",
                      "; short of resources, the Upgrade of the depot offered the rest, whose price button bought ",
                      "whose No kept the work and whose Yes stopped it (140009)",
                      "client: commander level: the HUD's Commanders button opened the commander window, ",
                      "client: commander training: the commander window's Training panel paid in resource 3 ",
                      "client: chat message: ", "client: announcement: ",
                      "client: compressed session: ",
                      "client: pass report: with the timed pass running ", "client: restore: the marks reply marked ",
                      "client: board chat: on the staged board, ",
                      "client: catalogue pass: the HUD's countdown opened the special purchase panel reading ",
                      "client: video panel: the store's row ",
                      "client: timed offer: the timed list's detail opened the offer panel ",
                      "client: timed list pass: with the timed offer ended on the server the catalogue's timed-list"
                      " button opened the timed list on its pass ",
                      "client: timed store entry: with package ",
                      "client: tutorial stage: a sign-in with the server keeping step 40 resumed the tutorial at step"
                      " 100; its stage (chapter 1 stage 1) played from the hub showed the guide's label \"Win this"
                      " battle for a ",
                      "client: account: the platform player signed in by touch",
                      "client: link offer: the linked mark's touch refreshed the offer",
                      "client: tutorial: signed in as a new player and back as the demo player",
                      "client: clan membership: the landing form founded ",
                      "client: inbox: the HUD's inbox button listed the messages; the supply message's claim paid ",
                      "client: workshop: the HUD's Exchange button opened the workshop (370001); pressed, each answered: ",
                      "client: paid actions: the headquarters' work slot button for ",
                      "client: layout slots: in the layout editor, pressed and answered: locked slot's tab (140032)",
                      " and back in the editor, its Save (140048) closing the editor",
                      "the saved slot's Use and its Yes (140031, 140049)",
                      "by the copy panel's tab and its Yes (140031, 140044)",
                      "client: clan war: the war's overview, opened by the launcher's war tile: the Upgrade panel's ",
                      "client: clan leader: as the leader of a clan: the gifts page's free gift claimed, ",
                      "client: base work: a pinch took the camera from height ",
                      " and back, each drop told to the server (2 x 140011)",
                      "upgraded by its upgrade window's Upgrade (140006), the builder's work done after ",
                      " upgraded the same way and finished at once by the bar's Finish now, whose box's price button (",
                      ", short of resources, offered \"", "\", whose cancel took it down with nothing started",
                      "'s name in the chat showed his card, whose Block asked ", " and took him off\n",
                      "client: commander purchases: the HUD's Commanders button opened the commander window: ",
                      " bought it (180011) for ", " raised the commander to rank ",
                      " dismantled it (200007)", " unlocked commander ", " the server's roster put back and signed in again\n",
                      "client: army presets: the HUD's ResetNotice button opened the army window: ", " saved (150013)", " whose cancel trained nothing",
                      " bought it (150012) for ", " the cancel kept the edit, the OK showed the second preset",
                      " the server's presets and wallet put back and signed in again\n",
                      "client: social connect: the menu's settings tab showed the options page, whose Connect",
                      "client: transfer code: the account window's Request code showed a code of ",
                      "client: gift code: a blank code's field took the popup's Submit away; \"NOSUCHCODE\" was refused",
                      "client: purchase: the HUD's store bonus label showed its panel",
                      "the receipt verified by the server (250001) paid ",
                      "client: opponent search: the battle hub's campaign page led back to its tiles by its back"
                      " button; its Attack tile showed its search panel, searched for any opponent (210002) and"
                      " found ",
                      "client: opponent search: the battle screen's Next button (cost ",
                      "client: opponent search: the end button ended the battle; its result panel (\"",
                      "\")'s information button said \"", "\", its share button's comment panel sent \"Well fought\""
                      " to the opponent (210017), and its Continue brought the player home\n",
                      "client: network paths: a reply without the command's element had it go again under its number",
                      "; a connection cut after the server acted was retried with the retry marker",
                      "; a keepalive's status 16 showed the server's notice",
                      "; a keepalive saying the session was taken over stopped the queue, and its box's tap started",
                      "; the idle player's report was answered and the session went on",
                      "; the server's refusal (10001007) ended in the network error box naming it, one error report (260001)",
                      " tour, boost, resource pack, standings, world labels, flow notices, premium shop, special purchase,"
                      " level-up reveal, focus, battle list, challenge, link offer, countdown, battle counter,"
                      " former leader, war search, row attack, row attack, row attack, rank info, defence report,"
                      " member card,"
                      " refused clan request, scenery, rotating shop, rotating shop draw, rotating shop information,"
                      " paid rename, production offer, level window, commander level, commander training, chat message,"
                      " announcement,"
                      " compressed session, pass report, restore, board chat, catalogue pass, video panel, timed offer,"
                      " timed list pass, timed store entry, stage, battle, report, result, home, tutorial stage, account, link offer, tutorial, tutorial, clan membership, inbox, workshop, paid actions, layout slots,"
                      " clan war, clan leader,"
                      " base work, commander purchases, army presets, social connect, transfer code, gift code, purchase, opponent search, opponent search, opponent search, network paths ok; exit"
                      " 0\n"});
  // Every window, none skipped for want of a server state the job could not stage.
  const size_t at = out.find("client: tour: windows opened ");
  ASSERT_NE(at, std::string::npos);
  int opened = -1, registered = -2;
  ASSERT_EQ(std::sscanf(out.c_str() + at, "client: tour: windows opened %d of %d", &opened, &registered), 2);
  EXPECT_EQ(opened, registered) << out.substr(at, 200);
  EXPECT_FALSE(Has(out, "local server alone")) << out;
  // Every prefab the client asked for stands in the demo content.
  const size_t census = out.find("; prefabs that resolved to nothing: ");
  EXPECT_EQ(census, std::string::npos) << out.substr(census, out.find('\n', census) - census);
  // At its step the tutorial keeps the battle's end button hidden.
  EXPECT_TRUE(Has(out, "\" on the battle screen, its end button hidden throughout (")) << out;
  // A storage at its cap refuses the collect label's tap with its notice.
  EXPECT_TRUE(Has(out, "client:   collect label: the wallet filled to its caps ")) << out;
  EXPECT_TRUE(Has(out, " showed the full-storage notice \"Your storage is full.")) << out;
}

}  // namespace
}  // namespace app
