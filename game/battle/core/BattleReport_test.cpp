/*
 * Checks which report texts are accepted, what is kept from them and what a refused one leaves
 * behind. Most tests take the sample report's JSON tree, change a part of it, write it out again
 * and pass it to BattleReport::Parse or to the command log's LoadReport. The command log is one
 * shared instance, so MarkState sets known values before a load and ExpectStateUntouched compares
 * them after a refusal.
 */
#include "game/battle/core/BattleReport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "game/battle/core/BattleReportSample_test.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/json/JsonCodec.h"
#include "testing/PeakMemory.h"

namespace game {
namespace {

class BattleReportTest : public BattleTest {
 protected:
  BattleCommandLog& commandLog() { return BattleCommandLog::Instance(); }

  // Values a refused report must leave as they are.
  void MarkState() {
    // Each value set here has its check in ExpectStateUntouched, so the two change together. The
    // markers differ from the sample, whose seed is 4464, so anything taken from a refused report
    // would show.
    commandLog().ReportText = "before";
    commandLog().Seed = 999;
    commandLog().Records = std::vector<CommandRecord>{{0, 3}};
    // Emptied, so that a delta list or name installed by a refused report is noticed by its mere
    // presence.
    commandLog().ReplayDeltas.reset();
    commandLog().PlayerName.reset();
    BattleSettings::DamageBonusPercent = 77;
  }
  void ExpectStateUntouched() {
    EXPECT_EQ(commandLog().ReportText, "before");
    EXPECT_EQ(commandLog().Seed, 999);
    EXPECT_EQ(*commandLog().Records, (std::vector<CommandRecord>{{0, 3}}));
    EXPECT_FALSE(commandLog().ReplayDeltas.has_value());
    EXPECT_FALSE(commandLog().PlayerName.has_value());
    EXPECT_EQ(BattleSettings::DamageBonusPercent, 77);
  }

  // A reference into the tree, so assigning to it edits the report in place. It fits only an
  // element that is itself a list.
  static JsonList& Element(JsonData& root, size_t i) { return root.Get<JsonList>()[i].Get<JsonList>(); }
};

// Runs are pairs of count and flag; each case is checked in both directions.
TEST_F(BattleReportTest, CameraFlagRunsCountInThirtyTwoBits) {
  struct Case {
    std::vector<uint8_t> flags;
    std::vector<int32_t> runs;
  };
  // Having no flags still encodes as one pair, 0 and 0, and decodes back to nothing.
  const std::vector<Case> cases = {
      {{1, 1, 0, 0, 0, 1}, {2, 1, 3, 0, 1, 1}},
      {{0, 0, 0}, {3, 0}},
      {{}, {0, 0}},
      {std::vector<uint8_t>(40000, 1), {40000, 1}},  // past 16 bits
      {[] {
         // A single 1 after 69999 zeros: the long count is beyond even an unsigned 16-bit number,
         // and the last flag still gets its own run.
         std::vector<uint8_t> f(70000, 0);
         f.back() = 1;
         return f;
       }(),
       {69999, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BattleCommandLog::EncodeRuns(c.flags), c.runs);
    EXPECT_EQ(BattleCommandLog::DecodeRuns(c.runs), c.flags);
  }
  // Counts of 0 or less give nothing, values keep their low byte, and the
  // limit caps what a run may claim.
  EXPECT_EQ(BattleCommandLog::DecodeRuns({2, 257, -5, 1, 0, 1, 1, 0}), (std::vector<uint8_t>{1, 1, 0}));
  // The limit of 3 cuts the run short instead of letting it create two billion flags.
  EXPECT_EQ(BattleCommandLog::DecodeRuns({2147483647, 1}, 3), (std::vector<uint8_t>{1, 1, 1}));

  // Read back, the flags never outnumber the deltas.
  JsonData root = JsonCodec::Deserialize(SampleReport().Serialize());
  // The sample has five deltas, so this oversized run must come back as exactly five flags.
  Element(root, 8) = JsonList{2147483647, 1};
  std::optional<BattleReport> read = BattleReport::Parse(JsonCodec::Serialize(root));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->cameraFlags, std::vector<uint8_t>(5, 1));
}

// Each case makes one change to a valid report, so a refusal can only come from that change. Both
// ways in are tried: Parse must give a reason, and LoadReport must leave the marked state alone.
TEST_F(BattleReportTest, AnyFaultRefusesTheWholeReport) {
  struct Case {
    const char* name;
    std::function<void(JsonData&)> mutate;
  };
  // One more than the largest 32-bit signed integer, so the smallest positive value that has to be
  // refused.
  const int64_t big = int64_t{1} << 31;
  // The record cases rely on the sample's order: record 0 has no arguments, 1 is a deployment with
  // eleven, 2 is a path and 3 a kill.
  const std::vector<Case> cases = {
      {"not a list", [](JsonData& r) { r = JsonObject{{"a", 1}}; }},
      {"nine elements", [](JsonData& r) { r.Get<JsonList>().pop_back(); }},
      {"eleven elements", [](JsonData& r) { r.Get<JsonList>().emplace_back(JsonList{}); }},
      {"short header", [](JsonData& r) { Element(r, 0).pop_back(); }},
      {"header text", [](JsonData& r) { Element(r, 0)[7] = "8"; }},
      {"header fraction", [](JsonData& r) { Element(r, 0)[1] = 1.5; }},
      {"header beyond 32 bits", [big](JsonData& r) { Element(r, 0)[7] = big; }},
      {"name not a text", [](JsonData& r) { Element(r, 1)[2] = 5; }},
      {"three names", [](JsonData& r) { Element(r, 1).pop_back(); }},
      {"slots not in tens", [](JsonData& r) { Element(r, 2).emplace_back(1); }},
      {"army without leading 0", [](JsonData& r) { Element(r, 3)[0] = 4; }},
      {"army group without key", [](JsonData& r) { Element(r, 3) = JsonList{0, 0, 1, 2}; }},
      {"army half a unit", [](JsonData& r) { Element(r, 3) = JsonList{0, 5, 12}; }},
      {"army level beyond 16 bits", [](JsonData& r) { Element(r, 3) = JsonList{0, 5, 12, 40000}; }},
      {"entries half a unit", [](JsonData& r) { Element(r, 4) = JsonList{0, 7, 12, 4}; }},
      {"building of ten", [](JsonData& r) { Element(r, 5)[0].Get<JsonList>().pop_back(); }},
      {"building not a list", [](JsonData& r) { Element(r, 5)[0] = 3; }},
      {"placed unit of five", [](JsonData& r) { Element(r, 6)[0].Get<JsonList>().emplace_back(1); }},
      {"delta beyond 16 bits", [](JsonData& r) { Element(r, 7)[0] = 32768; }},
      {"delta null", [](JsonData& r) { Element(r, 7)[0] = nullptr; }},
      {"flags not pairs", [](JsonData& r) { Element(r, 8).emplace_back(1); }},
      {"record without code", [](JsonData& r) { Element(r, 9)[0] = JsonList{0}; }},
      {"record of unknown code", [](JsonData& r) { Element(r, 9)[0] = JsonList{0, 53}; }},
      {"record of negative code", [](JsonData& r) { Element(r, 9)[0] = JsonList{0, -1}; }},
      {"deploy short of an argument", [](JsonData& r) { Element(r, 9)[1].Get<JsonList>().pop_back(); }},
      {"cancel with an argument", [](JsonData& r) { Element(r, 9)[0].Get<JsonList>().emplace_back(1); }},
      {"path of odd length", [](JsonData& r) { Element(r, 9)[2].Get<JsonList>().emplace_back(1); }},
      {"kill id beyond 32 bits", [big](JsonData& r) { Element(r, 9)[3] = JsonList{4, 42, big}; }},
      {"tick beyond 32 bits", [big](JsonData& r) { Element(r, 9)[3] = JsonList{big, 42, 9}; }},
      {"record argument bool", [](JsonData& r) { Element(r, 9)[3] = JsonList{4, 42, true}; }},
  };
  const JsonData base = JsonCodec::Deserialize(SampleReport().Serialize());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so one change does not carry over into the next.
    JsonData root = base;
    c.mutate(root);
    MarkState();
    std::string error;
    EXPECT_FALSE(BattleReport::Parse(JsonCodec::Serialize(root), &error).has_value());
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(commandLog().LoadReport(JsonCodec::Serialize(root)));
    ExpectStateUntouched();
  }
  // Texts that are not built from the sample: empty, cut off, or not a list. The last one has the
  // right ten elements and fails only at the header, which is empty instead of 31 integers long.
  for (const char* text : {"", "[", "[1,2", "\"report\"", "[[],[],[],[],[],[],[],[],[],[]]"}) {
    MarkState();
    EXPECT_FALSE(commandLog().LoadReport(text)) << text;
    ExpectStateUntouched();
  }
  EXPECT_TRUE(log().Contains("Battle report refused"));
}

// A report is outside input (a saved file, a server's reply): a long list
// of anything is refused at its eleventh element, as it is read, without
// building the rest; a text of many small values stops at the read budget.
TEST_F(BattleReportTest, ALongTextIsRefusedAsItIsReadWithinTheBudget) {
  // The first text goes over the top-level element limit, the second stays at ten elements and
  // goes over the value limit inside the last one. The expected words tell which limit stopped the
  // read.
  const struct {
    const char* name;
    std::string head;
    std::string repeat;
    size_t bytes;
    const char* says;
  } cases[] = {
      {"a bare 15 MB list", "[", "[],", 15u << 20, "more than 10 elements at its top level"},
      {"ten elements, one of them huge", "[[],[],[],[],[],[],[],[],[],[", "0,", 3u << 20, "too many values"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.head;
    // The loop can overshoot by two characters and the ending adds two more, so this one
    // allocation is enough.
    text.reserve(c.bytes + 4);
    while (text.size() < c.bytes) text += c.repeat;
    // The extra 0 gives the last comma a value to follow.
    text += "0]";
    // The text is built before this point, so the growth measured is that of parsing. Where the
    // reset reports false, the memory check is skipped and only the refusal is tested.
    const bool measured = engine::PeakMemory::Reset();
    std::string error;
    EXPECT_FALSE(BattleReport::Parse(text, &error).has_value());
    if (measured) {
      EXPECT_LT(engine::PeakMemory::GrowthBytes(), 64u << 20);
    }
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// Covers input that is accepted but not taken over as it stands: skipped slots, repeated keys and
// differing frame counts.
TEST_F(BattleReportTest, GroupsRepeatedKeysAndSkippedSlots) {
  JsonData root = JsonCodec::Deserialize(SampleReport().Serialize());
  // The fourth slot has level 0, the lowest level that is kept, so it is the only one to remain.
  Element(root, 2) = JsonList{0, 0, 3, 1, 0, 0, 0, 0, 0, 0,    // commander id 0: skipped
                              -1, 5, 3, 1, 0, 0, 0, 0, 0, 0,   // slot -1: skipped
                              1, 5, -1, 1, 0, 0, 0, 0, 0, 0,   // level -1: skipped
                              4, 5, 0, 1, 7, 0, 0, 0, 0, 0};
  // Three groups: key 5 with units 12 and 13, key 6 with none, then key 5 again with unit 14
  // alone.
  Element(root, 3) = JsonList{0, 5, 12, 3, 13, 2, 0, 6, 0, 5, 14, 1};
  // Two groups of key 7; the second, with unit 13, has to be dropped.
  Element(root, 4) = JsonList{0, 7, 12, 4, 3, 0, 7, 13, 1, 1};
  // Repeats the id of the sample's first building with other values, so keeping the wrong one
  // would show in the comparison.
  Element(root, 5).emplace_back(JsonList{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2});
  std::optional<BattleReport> read = BattleReport::Parse(JsonCodec::Serialize(root));
  ASSERT_TRUE(read.has_value());

  ASSERT_EQ(read->commanderSlots.size(), 1u);
  EXPECT_EQ(read->commanderSlots[0].slot, 4);
  EXPECT_EQ(read->commanderSlots[0].stats[0], R(7));
  // The later group of key 5 takes the earlier one's place.
  const std::vector<ReportComposition> army = {{5, {{14, 1, 1}}}, {6, {}}};
  EXPECT_EQ(read->army, army);
  // Entry keys and building ids keep the first, with a line each.
  const std::vector<ReportComposition> entries = {{7, {{12, 4, 3}}}};
  EXPECT_EQ(read->entries, entries);
  ASSERT_EQ(read->buildings.size(), 2u);
  EXPECT_EQ(read->buildings[0], SampleReport().buildings[0]);
  EXPECT_TRUE(log().Contains("entry key 7 repeated"));
  EXPECT_TRUE(log().Contains("building id 1 repeated"));

  // Frame and flag counts that differ are installed as they are.
  Element(root, 8) = JsonList{2, 1};
  // The run 2, 1 decodes to two flags against five deltas, which LoadReport accepts with a log
  // line rather than refusing.
  ASSERT_TRUE(commandLog().LoadReport(JsonCodec::Serialize(root)));
  EXPECT_EQ(commandLog().ReplayDeltas->size(), 5u);
  EXPECT_EQ(*commandLog().ReplayCameraFlags, (std::vector<uint8_t>{1, 1}));
  EXPECT_TRUE(log().Contains("5 deltas but 2 camera flags"));
}

// Seeded mutations of a valid report, from stray bytes to wrong types: the
// reader refuses or reads each one whole and never crashes.
TEST_F(BattleReportTest, MutatedReportsAreRefusedOrReadWhole) {
  const std::string original = SampleReport().Serialize();
  const JsonData base = JsonCodec::Deserialize(original);
  // The fixed seed makes each run try the same thousand mutations, so a failure can be repeated.
  std::mt19937 random(20240611u);
  // Gives an index from 0 to n - 1; n must not be 0, which is why empty lists are not entered
  // below.
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  const JsonData oddValues[] = {JsonData("x"),
                                JsonData(1.5),
                                JsonData(nullptr),
                                JsonData(true),
                                JsonData(JsonObject{}),
                                JsonData(JsonList{}),
                                JsonData(std::numeric_limits<int64_t>::max()),
                                JsonData(-1),
                                JsonData(0),
                                JsonData(int64_t{1} << 31)};

  // A node somewhere in the tree: its list and an index into it.
  auto somewhere = [&](JsonData& root) -> std::pair<JsonList*, size_t> {
    // Starts at one of the ten elements and goes a level deeper with a chance of two in three,
    // stopping early at a plain value or an empty list. The index is therefore valid in the list
    // returned.
    JsonList* list = &root.Get<JsonList>();
    size_t i = pick(list->size());
    while (pick(3) != 0) {
      JsonList* inner = (*list)[i].If<JsonList>();
      if (inner == nullptr || inner->empty()) break;
      list = inner;
      i = pick(list->size());
    }
    return {list, i};
  };

  int refused = 0;
  int read = 0;
  for (int n = 0; n < 1000; ++n) {
    std::string text;
    // Kinds 0 to 3 damage the text itself and often break the JSON; kinds 4 to 7 change the tree,
    // so the text stays valid JSON and reaches the report's own checks.
    const size_t kind = pick(8);
    if (kind < 4) {
      text = original;
      const size_t at = pick(text.size());
      switch (kind) {
        // Flips one bit of one byte.
        case 0: text[at] = static_cast<char>(text[at] ^ (1 << pick(8))); break;
        case 1: text.insert(at, 1, "0123456789,[]-\"{"[pick(16)]); break;
        case 2: text.erase(at, 1 + pick(3)); break;
        // Cuts the text at the chosen position, which may be 0 and leave it empty.
        default: text.resize(at); break;
      }
    } else {
      JsonData root = base;
      auto [list, i] = somewhere(root);
      switch (kind) {
        case 4: (*list)[i] = oddValues[pick(std::size(oddValues))]; break;
        // May pick the same place twice, which leaves the report unchanged and readable.
        case 5: std::swap((*list)[i], (*list)[pick(list->size())]); break;
        case 6: list->resize(i); break;
        default:
          list->insert(list->begin() + static_cast<std::ptrdiff_t>(i), oddValues[pick(std::size(oddValues))]);
          break;
      }
      text = JsonCodec::Serialize(root);
    }
    MarkState();
    // Either outcome is fine for a single mutation; each has its own conditions to meet.
    if (commandLog().LoadReport(text)) {
      ++read;
      // What was read is a report in its own right.
      ASSERT_NE(commandLog().LoadedReport, nullptr);
      // Reading may drop slots, repeated keys and surplus flags. Once that is done, writing and
      // reading again must change nothing more.
      std::optional<BattleReport> again = BattleReport::Parse(commandLog().LoadedReport->Serialize());
      ASSERT_TRUE(again.has_value()) << text;
      EXPECT_EQ(*again, *commandLog().LoadedReport) << text;
    } else {
      ++refused;
      ExpectStateUntouched();
    }
  }
  EXPECT_EQ(refused + read, 1000);
  // Guards the test itself: if nearly all mutations were refused, or nearly all read, one of the
  // two branches would hardly be tested.
  EXPECT_GT(refused, 300);
  EXPECT_GT(read, 50);
}

}  // namespace
}  // namespace game
