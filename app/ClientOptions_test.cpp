/*
 * Feeds argument lists to the command-line parser and reads back either the filled options or the
 * error text. Whether the result's options hold a value tells success from refusal, so the longer
 * cases assert that before they read a field through it. Refused lists, error texts and ability
 * lists stand in tables, where one more row covers one more case. The tests share no state and can
 * run in any order.
 */
#include "app/ClientOptions.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ClientOptionsTest, ParsesOptionsAndRefusesBadOnes) {
  auto ok = ParseClientOptions({"--data-dir", "/tmp/x", "--frames", "12", "--fps", "60", "--pin-clock", "1798761600000"});
  ASSERT_TRUE(ok.options);
  EXPECT_EQ(ok.options->dataDir, "/tmp/x");
  EXPECT_EQ(ok.options->FrameBudget(), 12);
  EXPECT_EQ(ok.options->pinnedClockMs, 1798761600000);  // past 32 bits
  // With no arguments the options still parse, and the clock keeps the -1 that means real time.
  EXPECT_EQ(ParseClientOptions({}).options->pinnedClockMs, -1);

  // Half a second at the default 30 frames per second is 15 frames, which is below the 100 also
  // given, so the time limit wins although both are set.
  auto both = ParseClientOptions({"--seconds", "0.5", "--frames", "100"});
  ASSERT_TRUE(both.options);
  EXPECT_EQ(both.options->FrameBudget(), 15);  // the smaller limit, at 30 fps

  // Three sorts of refusal: a value missing or empty, a value malformed or out of range, and
  // options that exclude or need one another. "3x" shows that a number must use up its whole text,
  // and "117," that a list may not end in a comma. "nan" needs its own row because a comparison
  // such as value < 0 is false for it. In the last sort, --then-touches is refused without
  // --then-play.
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"},
      {"--frames", "-1"},
      {"--frames", "3x"},
      {"--fps", "0"},
      {"--pin-clock", "-1"},
      {"--pin-clock", "soon"},
      {"--seconds", "nan"},
      {"--data-dir", ""},
      {"--content-dir"},
      {"--bogus"},
      {"--server"},
      {"--server", "ftp://x"},
      {"--server", "https://a b"},
      {"--server", "https://x", "--local-server"},
      {"--play", "0"},
      {"--play", "two"},
      {"--replay"},
      {"--touches", ""},
      {"--save-report"},
      {"--replay", "r", "--play", "2"},
      {"--replay", "r", "--no-battle"},
      {"--abilities"},
      {"--abilities", "some"},
      {"--abilities", "117,"},
      {"--abilities", "0"},
      {"--then-play", "0"},
      {"--then-touches", "t.txt"},
      {"--then-play", "5", "--replay", "r"},
      {"--then-play", "5", "--no-battle"},
  };
  // The message reads args[0], so a row must hold at least one argument.
  for (const auto& args : bad) EXPECT_FALSE(ParseClientOptions(args).options) << args[0];
}

TEST(ClientOptionsTest, AnErrorNamesTheBadValue) {
  // The texts are compared whole, so a change of wording in the parser has to be made here too. A
  // missing value ends the message early, while a bad one is quoted after "not".
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--frames", "-1"}, "--frames needs a count >= 0, not \"-1\""},
      {{"--frames"}, "--frames needs a count >= 0"},
      {{"--fps", "0"}, "--fps needs a number from 1 to 1000, not \"0\""},
      {{"--seconds", "nan"}, "--seconds needs a number >= 0, not \"nan\""},
      {{"--play", "x1"}, "--play needs a stage id >= 1, not \"x1\""},
      {{"--bogus"}, "unknown option: --bogus"},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseClientOptions(c.args).error, c.error);
}

// "none" and "all" both leave the type list empty, so the flag alone tells them apart: on with an
// empty list means every type. Listed types keep the order given, as 106,154,117 shows by not
// coming back sorted.
TEST(ClientOptionsTest, ReadsTheAbilitiesStepsTypes) {
  const struct {
    const char* value;
    bool on;
    std::vector<int32_t> types;
  } cases[] = {{"none", false, {}}, {"all", true, {}}, {"117", true, {117}}, {"106,154,117", true, {106, 154, 117}}};
  for (const auto& c : cases) {
    auto o = ParseClientOptions({"--abilities", c.value});
    // Reading through an empty optional is undefined, so a refused value ends the test here with
    // the parser's own error.
    ASSERT_TRUE(o.options) << c.value << ": " << o.error;
    EXPECT_EQ(o.options->abilities, c.on) << c.value;
    EXPECT_EQ(o.options->abilityTypes, c.types) << c.value;
  }
  EXPECT_FALSE(ParseClientOptions({}).options->abilities);
}

TEST(ClientOptionsTest, TheWaveDefenceStepIsOffUnlessAskedFor) {
  EXPECT_FALSE(ParseClientOptions({}).options->waveDefence);
  EXPECT_TRUE(ParseClientOptions({"--wave-defence"}).options->waveDefence);
  EXPECT_NE(UsageText().find("--wave-defence"), std::string::npos);
}

TEST(ClientOptionsTest, ReadsTheBattleAndReplayOptions) {
  auto o = ParseClientOptions(
      {"--play", "3", "--touches", "t.txt", "--save-report", "r.report", "--dump-ui", "--dump-world"});
  ASSERT_TRUE(o.options) << o.error;
  EXPECT_EQ(o.options->play, 3);
  EXPECT_EQ(o.options->touchesFile, "t.txt");
  EXPECT_EQ(o.options->saveReportFile, "r.report");
  EXPECT_TRUE(o.options->dumpUi);
  EXPECT_TRUE(o.options->dumpWorld);
  EXPECT_EQ(o.options->thenPlay, 0);
  // The second stage may be named without the first. Its values must land in their own fields:
  // play stays 0, the player's current stage, and touchesFile stays empty.
  auto then = ParseClientOptions({"--then-play", "5", "--then-touches", "p.txt"});
  ASSERT_TRUE(then.options) << then.error;
  EXPECT_EQ(then.options->thenPlay, 5);
  EXPECT_EQ(then.options->thenTouchesFile, "p.txt");
  EXPECT_EQ(then.options->play, 0);
  EXPECT_TRUE(then.options->touchesFile.empty());
  auto r = ParseClientOptions({"--replay", "r.report"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_EQ(r.options->replayFile, "r.report");
  EXPECT_EQ(r.options->play, 0);
  // Each of these options must at least be mentioned in the usage text.
  for (const char* option : {"--play", "--touches", "--then-play", "--then-touches", "--save-report", "--replay",
                             "--dump-ui", "--no-battle"}) {
    EXPECT_NE(UsageText().find(option), std::string::npos) << option;
  }
}

// An empty serverUrl is what selects the server inside the process, so --local-server gives the
// same value as naming no server. A named address is kept exactly as typed, port and final slash
// included.
TEST(ClientOptionsTest, TheLocalServerIsTheDefaultUnlessAServerIsNamed) {
  auto local = ParseClientOptions({"--no-battle"});
  ASSERT_TRUE(local.options);
  EXPECT_TRUE(local.options->serverUrl.empty());
  EXPECT_TRUE(local.options->noBattle);
  EXPECT_TRUE(ParseClientOptions({"--local-server"}).options->serverUrl.empty());
  auto remote = ParseClientOptions({"--server", "https://boot.example:8443/"});
  ASSERT_TRUE(remote.options);
  EXPECT_EQ(remote.options->serverUrl, "https://boot.example:8443/");
  const ParseResult refused = ParseClientOptions({"--server", "ftp://boot.example"});
  // The search includes the quotation marks, so the error must quote the refused address and not
  // merely contain it.
  EXPECT_NE(refused.error.find("\"ftp://boot.example\""), std::string::npos) << refused.error;
}

}  // namespace
}  // namespace app
