#include "game/battle/core/BattleReport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "game/battle/control/MapObject.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/json/JsonCodec.h"
#include "testing/PeakMemory.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 32.0f;  // raw 64

// A report with something in every element.
BattleReport Sample() {
  BattleReport r;
  r.battleKind = 2;
  r.battleSeconds = 210;
  r.opponentAmounts = {1000, 2000, 30};
  r.seed = 4464;
  r.environmentPreset = 3;
  r.firstCounts = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  r.secondCounts = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  r.bonusStructurePercent = 10;
  r.bonusStructureType = 40;
  r.playerName = "Ann \"the\" attacker";
  r.playerUserId = "u-1";
  r.opponentName = "Bø";
  r.opponentUserId = "77";
  r.commanderSlots = {{0, 5, 3, 1, {R(100), R(-2), R(0), R(0), R(0), R(9)}}, {2, 6, 1, 0, {}}};
  r.army = {{5, {{12, 1, 3}, {13, 1, 2}}}, {6, {}}};
  r.entries = {{7, {{12, 4, 3}}}};
  r.buildings = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, true}, {20, 0, 0, 8, 9, 0, 0, 0, 0, 0, false}};
  r.placedUnits = {{3, 11, 4, 5}};
  r.deltas = {64, 64, -1, 32767, 68};
  r.cameraFlags = {0, 1, 1, 0, 0};
  r.records = {{0, 3}, {1, 0, 5, 2, -2048, 4096, 3, 1, 0, 1, -1, 9, 11}, {2, 31, 1, -2, 0, 3}, {4, 42, 9}};
  return r;
}

class BattleReportTest : public BattleTest {
 protected:
  BattleCommandLog& commandLog() { return BattleCommandLog::Instance(); }

  // Values a refused report must leave as they are.
  void MarkState() {
    commandLog().ReportText = "before";
    commandLog().Seed = 999;
    commandLog().Records = std::vector<CommandRecord>{{0, 3}};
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

  static JsonList& Element(JsonData& root, size_t i) { return root.Get<JsonList>()[i].Get<JsonList>(); }

  // Every owner of the report's model values holds something.
  static void FillOwners() {
    GameFlowController& flow = GameFlowController::Instance();
    flow.battleModifierId = 1;
    flow.recordedTimeLimit = 2;
    for (size_t i = 0; i < 3; ++i) flow.SetLootAvailable(i, static_cast<int32_t>(i) + 3);
    flow.environmentIndex = 9;
    AccountSession::Instance().SetNickname("Ann");
    AccountSession::Instance().SetUserId("u1");
    PlayerSummary opponent;
    opponent.nickname = "Bob";
    opponent.userId = "77";
    FriendListService::Instance().SetSelectedPlayer(opponent);
    CommanderSlotModel::ItemValues stats;
    stats.insert_or_assign(1, R(100));
    stats.insert_or_assign(2, R(-2));
    stats.insert_or_assign(6, R(9));
    CommanderSlotModel::Instance().Assign(0, 5, 3, 1, false, false, stats);
    CommanderSlotModel::Instance().Assign(4, 0, 1, 0, false, false, {});  // a slot without a commander
    // The garrison's report copy stays whole as its units come out.
    auto garrison = std::make_shared<UnitComposition>();
    garrison->units = {{12, 1, 3}, {13, 1, 2}};
    BattleSetup::Instance().SetComposition(5, garrison);
    garrison->units.clear();
    GarrisonEntry entry{7, 0, 0, {{12, 4, 3}}};
    CurrentEntryManager::Instance().viewedEntries.insert_or_assign(7, entry);
    CurrentEntryManager::Instance().CopyOpponentCompositions();
    // A unit of it falls in the battle: the report keeps the garrison whole.
    CurrentEntryManager::Instance().viewedEntries.find(7)->composition.front().count = 1;
    auto building = std::make_shared<MapObjectData>();
    building->id = 1;
    building->typeId = 2;
    building->level = 3;
    building->cell = {4, 5};
    building->kind = 6;
    building->battleValues = {7, 8, 9};
    building->battleValue4 = 10;
    building->entityStateFlag = 1;
    PlayerDataLoader::Instance().targetPlacements.insert_or_assign(1, building);
  }
};

TEST_F(BattleReportTest, BuiltFromTheRecordingAndItsSourcesInTheirPlaces) {
  UnitPlacementModel::Instance().visitedRecords = {{3, 11, 4, 5}};
  BattleSettings::DamageBonusPercent = 6;
  BattleSettings::StructureHealthBonusPercent = 7;
  BattleSettings::BonusStructurePercent = 30;
  BattleSettings::BonusStructureType = 31;
  // Taken by key, whatever order the tables hold them in.
  BattleSettings::FirstCountTable = BattleSettings::CountTable{
      {5, 28}, {15, 26}, {14, 17}, {13, 16}, {12, 15}, {11, 14}, {4, 13}, {3, 12}, {2, 11}, {1, 10}};
  BattleSettings::SecondCountTable = BattleSettings::CountTable{
      {1, 18}, {2, 19}, {3, 20}, {4, 21}, {11, 22}, {12, 23}, {13, 24}, {14, 25}, {15, 27}, {5, 29}};
  FillOwners();
  Step(kFrame);
  commandLog().StartRecording();
  commandLog().Seed = 8;
  Step(kFrame);
  BattleSettings::CameraOrientationFlag = false;
  commandLog().RecordSkillCancel();
  Step(kFrame);
  BattleSettings::CameraOrientationFlag = true;
  commandLog().RecordKillEntity(9);

  EXPECT_EQ(commandLog().BuildReport(),
            "[[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31],"
            "[\"Ann\",\"u1\",\"Bob\",\"77\"],[0,5,3,1,100,-2,0,0,0,9],[0,5,12,3,13,2],[0,7,12,4,3],"
            "[[1,2,3,4,5,6,7,8,9,10,1]],[[3,11,4,5]],[64,64],[1,0,1,1],[[0,3],[1,42,9]]]");
  EXPECT_TRUE(commandLog().IsRecording());  // building changes nothing

  // A battle without tables, owners' values or actions still gives ten
  // elements.
  ResetBattle();
  EXPECT_EQ(commandLog().BuildReport(),
            "[[1,210,0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"
            "[\"\",\"\",\"\",\"\"],[],[],[],[],[],[],[0,0],[]]");
}

TEST_F(BattleReportTest, ReadBackAppliesEveryValue) {
  const BattleReport sample = Sample();
  const std::string text = sample.Serialize();
  std::optional<BattleReport> read = BattleReport::Parse(text);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(*read, sample);

  ASSERT_TRUE(commandLog().LoadReport(text));
  ASSERT_TRUE(commandLog().LoadReport(text));  // twice leaves the same state as once
  const BattleCommandLog& log = commandLog();
  EXPECT_EQ(log.ReportText, text);
  EXPECT_EQ(log.Seed, 4464);
  EXPECT_EQ(BattleSettings::BonusStructurePercent, 10);
  EXPECT_EQ(BattleSettings::BonusStructureType, 40);
  EXPECT_EQ(log.PlayerName, "Ann \"the\" attacker");
  EXPECT_EQ(log.OpponentName, "Bø");
  EXPECT_EQ(log.OpponentUserId, "77");
  EXPECT_EQ(*log.ReplayDeltas, sample.deltas);  // -1 keeps its sign
  EXPECT_EQ(*log.ReplayCameraFlags, sample.cameraFlags);
  EXPECT_EQ(log.ReplayFrame, 0);
  EXPECT_EQ(*log.Records, sample.records);
  EXPECT_EQ(log.ReplayCursor, 0);
  // The replayed battlefield's marks are the report's.
  std::vector<PlacedUnitRecord> marks;
  for (const PlacedUnitSnapshot& p : sample.placedUnits) marks.push_back({p.type, p.id, p.cellX, p.cellY});
  EXPECT_EQ(UnitPlacementModel::Instance().visitedRecords, marks);
  ASSERT_NE(log.LoadedReport, nullptr);
  EXPECT_EQ(*log.LoadedReport, sample);

  // The models' values are back with their owners.
  const GameFlowController& flow = GameFlowController::Instance();
  EXPECT_EQ(flow.battleModifierId, 2);
  EXPECT_EQ(flow.recordedTimeLimit, 210);
  EXPECT_EQ((std::vector<int32_t>{flow.GetLootAvailable(0), flow.GetLootAvailable(1), flow.GetLootAvailable(2)}),
            (std::vector<int32_t>{1000, 2000, 30}));
  EXPECT_EQ(flow.environmentIndex, 3);
  EXPECT_EQ(InventoryCounts::Instance().GetValue(true, 15), 9);
  EXPECT_EQ(InventoryCounts::Instance().GetValue(false, 5), 1);
  ASSERT_TRUE(BattleSettings::FirstCountTable.has_value());
  EXPECT_EQ(*BattleSettings::FirstCountTable->find(11), 5);
  const CommanderSlotModel::Table& slots = CommanderSlotModel::Instance().GetVisitedTable();
  ASSERT_EQ(slots.size(), 2u);
  const std::shared_ptr<ProgressRecord> first = CommanderSlotModel::Instance().GetAssigned(0, false);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ((std::vector<int32_t>{first->commanderId, first->level, first->variant}), (std::vector<int32_t>{5, 3, 1}));
  ASSERT_TRUE(first->ItemValues.has_value());
  EXPECT_EQ(first->ItemValues->find(1)->Raw(), 100);
  EXPECT_EQ(first->ItemValues->find(6)->Raw(), 9);
  const std::shared_ptr<UnitComposition> garrison = BattleSetup::Instance().GetComposition(5);
  ASSERT_NE(garrison, nullptr);
  EXPECT_EQ(garrison->units, (std::vector<UnitEntry>{{12, 1, 3}, {13, 1, 2}}));
  EXPECT_NE(BattleSetup::Instance().GetComposition(6), nullptr) << "an empty garrison stays a garrison";
  const GarrisonEntry* entry = CurrentEntryManager::Instance().FindOpponentEntry(7);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->composition, (std::vector<UnitEntry>{{12, 4, 3}}));
  EXPECT_NE(CurrentEntryManager::Instance().battleCompositions.find(7), nullptr) << "the battle copies rebuilt";
  const auto& placements = PlayerDataLoader::Instance().targetPlacements;
  ASSERT_EQ(placements.size(), 2u);
  const MapObjectData& building = **placements.find(1);
  EXPECT_EQ((std::vector<int32_t>{building.typeId, building.level, building.cell.x, building.cell.y, building.kind,
                                  building.battleValues[0], building.battleValues[1], building.battleValues[2],
                                  building.battleValue4, building.entityStateFlag}),
            (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 1}));
}

TEST_F(BattleReportTest, AReportAppliedToFreshOwnersWritesTheSameValues) {
  FillOwners();
  const std::string written = commandLog().BuildReport();
  ResetBattle();
  ASSERT_TRUE(commandLog().LoadReport(written));
  // The players' names live with the log on replay; the rest with the owners.
  std::optional<BattleReport> again = BattleReport::Parse(commandLog().BuildReport());
  std::optional<BattleReport> first = BattleReport::Parse(written);
  ASSERT_TRUE(again.has_value());
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(commandLog().PlayerName, first->playerName);
  EXPECT_EQ(commandLog().OpponentUserId, first->opponentUserId);
  for (BattleReport* r : {&*again, &*first}) {
    r->playerName = r->playerUserId = r->opponentName = r->opponentUserId = "";
  }
  EXPECT_EQ(*again, *first);
}

TEST_F(BattleReportTest, CameraFlagRunsCountInThirtyTwoBits) {
  struct Case {
    std::vector<uint8_t> flags;
    std::vector<int32_t> runs;
  };
  const std::vector<Case> cases = {
      {{1, 1, 0, 0, 0, 1}, {2, 1, 3, 0, 1, 1}},
      {{0, 0, 0}, {3, 0}},
      {{}, {0, 0}},
      {std::vector<uint8_t>(40000, 1), {40000, 1}},  // past 16 bits
      {[] {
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
  EXPECT_EQ(BattleCommandLog::DecodeRuns({2147483647, 1}, 3), (std::vector<uint8_t>{1, 1, 1}));

  // Read back, the flags never outnumber the deltas.
  JsonData root = JsonCodec::Deserialize(Sample().Serialize());
  Element(root, 8) = JsonList{2147483647, 1};
  std::optional<BattleReport> read = BattleReport::Parse(JsonCodec::Serialize(root));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->cameraFlags, std::vector<uint8_t>(5, 1));
}

TEST_F(BattleReportTest, AnyFaultRefusesTheWholeReport) {
  struct Case {
    const char* name;
    std::function<void(JsonData&)> mutate;
  };
  const int64_t big = int64_t{1} << 31;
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
      {"record of unknown code", [](JsonData& r) { Element(r, 9)[0] = JsonList{0, 46}; }},
      {"record of negative code", [](JsonData& r) { Element(r, 9)[0] = JsonList{0, -1}; }},
      {"deploy short of an argument", [](JsonData& r) { Element(r, 9)[1].Get<JsonList>().pop_back(); }},
      {"cancel with an argument", [](JsonData& r) { Element(r, 9)[0].Get<JsonList>().emplace_back(1); }},
      {"path of odd length", [](JsonData& r) { Element(r, 9)[2].Get<JsonList>().emplace_back(1); }},
      {"kill id beyond 32 bits", [big](JsonData& r) { Element(r, 9)[3] = JsonList{4, 42, big}; }},
      {"tick beyond 32 bits", [big](JsonData& r) { Element(r, 9)[3] = JsonList{big, 42, 9}; }},
      {"record argument bool", [](JsonData& r) { Element(r, 9)[3] = JsonList{4, 42, true}; }},
  };
  const JsonData base = JsonCodec::Deserialize(Sample().Serialize());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JsonData root = base;
    c.mutate(root);
    MarkState();
    std::string error;
    EXPECT_FALSE(BattleReport::Parse(JsonCodec::Serialize(root), &error).has_value());
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(commandLog().LoadReport(JsonCodec::Serialize(root)));
    ExpectStateUntouched();
  }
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
    text.reserve(c.bytes + 4);
    while (text.size() < c.bytes) text += c.repeat;
    text += "0]";
    const bool measured = engine::PeakMemory::Reset();
    std::string error;
    EXPECT_FALSE(BattleReport::Parse(text, &error).has_value());
    if (measured) {
      EXPECT_LT(engine::PeakMemory::GrowthBytes(), 64u << 20);
    }
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST_F(BattleReportTest, GroupsRepeatedKeysAndSkippedSlots) {
  JsonData root = JsonCodec::Deserialize(Sample().Serialize());
  Element(root, 2) = JsonList{0, 0, 3, 1, 0, 0, 0, 0, 0, 0,    // commander id 0: skipped
                              -1, 5, 3, 1, 0, 0, 0, 0, 0, 0,   // slot -1: skipped
                              1, 5, -1, 1, 0, 0, 0, 0, 0, 0,   // level -1: skipped
                              4, 5, 0, 1, 7, 0, 0, 0, 0, 0};
  Element(root, 3) = JsonList{0, 5, 12, 3, 13, 2, 0, 6, 0, 5, 14, 1};
  Element(root, 4) = JsonList{0, 7, 12, 4, 3, 0, 7, 13, 1, 1};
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
  EXPECT_EQ(read->buildings[0], Sample().buildings[0]);
  EXPECT_TRUE(log().Contains("entry key 7 repeated"));
  EXPECT_TRUE(log().Contains("building id 1 repeated"));

  // Frame and flag counts that differ are installed as they are.
  Element(root, 8) = JsonList{2, 1};
  ASSERT_TRUE(commandLog().LoadReport(JsonCodec::Serialize(root)));
  EXPECT_EQ(commandLog().ReplayDeltas->size(), 5u);
  EXPECT_EQ(*commandLog().ReplayCameraFlags, (std::vector<uint8_t>{1, 1}));
  EXPECT_TRUE(log().Contains("5 deltas but 2 camera flags"));
}

// Seeded mutations of a valid report, from stray bytes to wrong types: the
// reader refuses or reads each one whole and never crashes.
TEST_F(BattleReportTest, MutatedReportsAreRefusedOrReadWhole) {
  const std::string original = Sample().Serialize();
  const JsonData base = JsonCodec::Deserialize(original);
  std::mt19937 random(20240611u);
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
    const size_t kind = pick(8);
    if (kind < 4) {
      text = original;
      const size_t at = pick(text.size());
      switch (kind) {
        case 0: text[at] = static_cast<char>(text[at] ^ (1 << pick(8))); break;
        case 1: text.insert(at, 1, "0123456789,[]-\"{"[pick(16)]); break;
        case 2: text.erase(at, 1 + pick(3)); break;
        default: text.resize(at); break;
      }
    } else {
      JsonData root = base;
      auto [list, i] = somewhere(root);
      switch (kind) {
        case 4: (*list)[i] = oddValues[pick(std::size(oddValues))]; break;
        case 5: std::swap((*list)[i], (*list)[pick(list->size())]); break;
        case 6: list->resize(i); break;
        default:
          list->insert(list->begin() + static_cast<std::ptrdiff_t>(i), oddValues[pick(std::size(oddValues))]);
          break;
      }
      text = JsonCodec::Serialize(root);
    }
    MarkState();
    if (commandLog().LoadReport(text)) {
      ++read;
      // What was read is a report in its own right.
      ASSERT_NE(commandLog().LoadedReport, nullptr);
      std::optional<BattleReport> again = BattleReport::Parse(commandLog().LoadedReport->Serialize());
      ASSERT_TRUE(again.has_value()) << text;
      EXPECT_EQ(*again, *commandLog().LoadedReport) << text;
    } else {
      ++refused;
      ExpectStateUntouched();
    }
  }
  EXPECT_EQ(refused + read, 1000);
  EXPECT_GT(refused, 300);
  EXPECT_GT(read, 50);
}

}  // namespace
}  // namespace game
