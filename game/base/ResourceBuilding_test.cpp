/*
 * Checks how a resource producer counts its calls, works out what waits and collects it. The first
 * group replaces UpdateProduction with a counter, so Tick's rhythm is seen without clock or
 * tables. The second makes real producers in the base view fixture, moves their production start
 * into the past and compares amounts, wallet, sounds and the command the scripted server receives.
 * The last test goes the player's way, from the ready label through a tap to the floating text.
 * Session services are shared state, so the session is restarted around each test.
 */
#include "game/core/ClientSession.h"
#include "game/base/ResourceBuilding.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "game/base/PlayerDataLoader.h"
#include "game/battle/core/BattleEntity.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "testing/RuntimeFixture.h"
#include "engine/runtime/WallClock.h"
#include "game/base/BaseView.h"
#include "game/base/BaseViewFixture_test.h"
#include "game/base/TimerRegistry.h"
#include "game/models/InventoryCounts.h"
#include "game/json/JsonCodec.h"
#include "game/net/messages/base/ResourceCollectRequest.h"
#include "game/models/PlayerWallet.h"
#include "game/models/PlayerData.h"
#include "game/data/ResourceNames.h"
#include "game/data/TablePacker.h"
#include "game/models/BonusItemList.h"
#include "game/base/WorldLabelManager.h"
#include "game/models/SceneRefs.h"
#include "game/scene/DemoScenePrefabs.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/windows/NoticePopup.h"
#include "game/ui/windows/PopupManager.h"
#include "engine/assets/Prefabs.h"
#include "game/core/LocalizedStringTable.h"
#include "game/net/ProtocolKeys.h"

namespace game {
namespace {

// Tick is the inherited one, while the production step it calls only counts. The tests can then
// tell when Tick acts without needing a production start or a level row.
class CountingBuilding : public ResourceBuilding {
 public:
  void UpdateProduction() override { ++updates; }
  int updates = 0;
};

class ResourceBuildingTest : public engine::RuntimeTest {
 protected:
  // The record is idle on purpose: Tick updates production only for an idle building, and the busy
  // test changes the state afterwards.
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
    engine::GameObject* object = engine::GameObject::Create("farm");
    entity_ = object->AddComponent<BattleEntity>();
    building_ = object->AddComponent<CountingBuilding>();
    auto record = std::make_shared<MapObjectData>();
    record->id = 12;
    record->state = Building::kStateIdle;
    building_->Init(record);
  }
  void TearDown() override {
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }
  BattleEntity* entity_ = nullptr;
  CountingBuilding* building_ = nullptr;
};

// Ten calls do nothing and the eleventh acts. The counter is then back at 0, so the next eleven
// calls give exactly one more update, not two.
TEST_F(ResourceBuildingTest, ActsOnEveryEleventhCall) {
  for (int i = 0; i < 10; ++i) building_->Tick();
  EXPECT_EQ(building_->updates, 0);
  EXPECT_NE(entity_->GetState(), 6);
  building_->Tick();
  EXPECT_EQ(building_->updates, 1);
  EXPECT_EQ(entity_->GetState(), 6);
  EXPECT_EQ(building_->callCounter(), 0);
  for (int i = 0; i < 11; ++i) building_->Tick();
  EXPECT_EQ(building_->updates, 2);
}

// The counter goes back to 0 on the eleventh call even when the state forbids the update.
TEST_F(ResourceBuildingTest, ABusyBuildingStillResetsItsCounter) {
  building_->SetState(1);
  for (int i = 0; i < 11; ++i) building_->Tick();
  EXPECT_EQ(building_->updates, 0);
  EXPECT_EQ(building_->callCounter(), 0);
}

// Comparing the pointers shows that building and loader share one record, so a stamp changed
// through either is seen by both.
TEST_F(ResourceBuildingTest, TheResourceCollectStateIsFetchedOnce) {
  auto record = building_->GetCollectState();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->buildingId, 12);
  EXPECT_EQ(building_->GetCollectState(), record);
  EXPECT_EQ(PlayerDataLoader::Instance().GetCollectState(12), record);
}

// Producers of the shared base fixture: type 10 makes resource 1, type 60
// resource 3, both 3600 an hour up to 5000.
class ResourceProductionTest : public testing::BaseViewTest {
 protected:
  // Boost timers count in seconds while production stamps are in milliseconds, so the timer cases
  // start from this value.
  static constexpr int64_t kStartSeconds = kStartMs / 1000;

  void SetUp() override {
    ClientSession::Restart();
    BaseViewTest::SetUp();
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
  }
  // The buildings go first, before the session they were made in is restarted.
  void TearDown() override {
    BaseView::Instance().DestroyAll();
    ClientSession::Restart();
    BaseViewTest::TearDown();
  }
  // A producer whose production began `elapsed` seconds ago.
  ResourceBuilding* Producer(int32_t id, int32_t type, int64_t elapsed) {
    // The cast also checks that the type was built as a resource producer at all.
    auto* building = dynamic_cast<ResourceBuilding*>(Make(id, type, 1));
    EXPECT_NE(building, nullptr);
    // kStartMs serves as the present moment: 1800 elapsed seconds put the start at kStartMs -
    // 1,800,000.
    building->SetProductionStart(kStartMs - elapsed * 1000);
    return building;
  }
  // The table handed over holds this one key, so no other bonus takes part in the sum.
  static void SetBonus(int32_t key, int32_t percent) {
    InventoryCounts::Table table;
    table.insert_or_assign(key, percent);
    InventoryCounts::Instance().SetOwnTable(table);
  }
};

// At 3600 an hour one unit is made per second, so elapsed seconds and units are the same number
// before boosts, bonus, offset and cap. Each case changes one of these.
TEST_F(ResourceProductionTest, TheWaitingAmountFollowsTimeBoostsBonusOffsetAndCapacity) {
  struct Timer {
    int64_t startOffset;  // seconds from the production start
    int32_t duration;
  };
  struct Case {
    const char* name;
    int64_t elapsed;
    int32_t bonus;
    std::vector<Timer> timers;
    int32_t offset;
    int32_t stored;
    bool ready;
  };
  // A boost counts its seconds a second time. The timer {-600, 900} ends 300 s after the start:
  // 1800 + 300 = 2100. {-100, 200} ends at 100 s, inside that stretch, and adds nothing. {1000,
  // 5000} has run for 800 s by now: 1800 + 800 = 2600. An offset of 300 leaves 1500 of 1800, and
  // 100 - 300 stops at 0.
  const Case cases[] = {
      {"1800 s at 3600 an hour", 1800, 0, {}, 0, 1800, true},
      {"a 10 % bonus rounds up the sum", 1800, 10, {}, 0, 1980, true},
      {"99 waiting is not ready", 99, 0, {}, 0, 99, false},
      {"100 is", 100, 0, {}, 0, 100, true},
      {"the capacity caps 7000", 7000, 0, {}, 0, 5000, true},
      {"a boost begun before production counts from its start", 1800, 0, {{-600, 900}}, 0, 2100, true},
      {"a shorter overlapping boost adds nothing more", 1800, 0, {{-600, 900}, {-100, 200}}, 0, 2100, true},
      {"a boost begun during production that still runs", 1800, 0, {{1000, 5000}}, 0, 2600, true},
      {"what was accounted for is taken off", 1800, 0, {}, 300, 1500, true},
      {"more accounted for than made waits nothing", 100, 0, {}, 300, 0, false},
  };
  // Each case takes a new id, because production records are kept per building id and an old
  // offset or stamp would spoil the next sum.
  int32_t id = 100;
  for (const Case& c : cases) {
    RestartSession();
    SetBonus(22, c.bonus);
    ResourceBuilding* farm = Producer(++id, 10, c.elapsed);
    const int64_t start = kStartSeconds - c.elapsed;
    for (const Timer& t : c.timers) {
      // The timer carries the building's id, which ties the boost to this producer.
      TimerRegistry::Instance().Add(BuildingTimer(id, static_cast<int32_t>(start + t.startOffset), t.duration));
    }
    // The offset is set after the start and before the update, so the update has to subtract it.
    farm->GetCollectState()->storedValue = c.offset;
    farm->UpdateProduction();
    EXPECT_EQ(farm->storedAmount, c.stored) << c.name;
    EXPECT_EQ(farm->IsReady(), c.ready) << c.name;
    // Filling 5000 units at one per second takes 5000 s from the start. The expected time is the
    // same formula in every case: boost, bonus and offset do not move it.
    EXPECT_EQ(farm->GetCollectState()->fullAtMs, start * 1000 + int64_t{5000} * 1000) << c.name;
  }
  SetBonus(22, 10);
  // Only the bonus share is returned, 10 % of 1800, not the sum of 1980.
  EXPECT_EQ(Producer(++id, 10, 1800)->GetBonusAmount(), 180);
}

// Two separate reasons for making nothing: the first building has a producer row but no start, the
// second a start but no producer row.
TEST_F(ResourceProductionTest, WithoutAProductionStartOrAProducerRowNothingIsMade) {
  auto* idle = dynamic_cast<ResourceBuilding*>(Make(1, 10, 1));
  ASSERT_NE(idle, nullptr);
  idle->UpdateProduction();
  idle->Collect();
  EXPECT_EQ(idle->storedAmount, 0);
  auto* rowless = dynamic_cast<ResourceBuilding*>(Make(2, 3, 1));  // kind 3 whose rows make nothing
  ASSERT_NE(rowless, nullptr);
  // A full hour has passed, so a zero here comes from the row and not from too little time.
  rowless->SetProductionStart(kStartMs - 3'600'000);
  rowless->UpdateProduction();
  EXPECT_EQ(rowless->storedAmount, 0);
  EXPECT_EQ(rowless->GetBonusAmount(), 0);
  // Lets any queued command reach the server first; only then does an empty list prove that
  // Collect sent nothing.
  Exchange();
  EXPECT_TRUE(server_->CommandsOf(ResourceCollectRequest::kCommand).empty());
}

// Three amounts have to be kept apart: 1700 waits, the wallet takes only the 1000 it has room for,
// and the server is told 1875, which is the waiting amount plus the item bonus without the clamp.
TEST_F(ResourceProductionTest, CollectingCreditsWithinTheLimitAndReportsTheWholeAmount) {
  struct Case {
    int32_t type;
    int32_t bonusKind;
    int32_t sound;
    const char* amountKey;
  };
  // Bonus items 100 and 500 (percent 10, base 5) of their kinds, 999 of
  // another kind.
  GameDataRegistry::DropLevelTables();
  ResetTables();
  // Item 999 has percent 0 and base 100. If its kind were not checked, the reported amount would
  // be 1975 instead of 1875.
  WriteTables({TablePacker::Pack(std::string(ResourceNames::kBonusItemTable),
                                 {{"100", "100", "n", "d", "10", "5", "-"},
                                  {"500", "500", "n", "d", "10", "5", "-"},
                                  {"999", "999", "n", "d", "0", "100", "-"}})});
  for (const Case c : {Case{10, 100, 86, "1"}, Case{60, 500, 117, "3"}}) {
    SetWallet(0, 0, 0, 0);
    PlayerData::SetCapacity1(1000);
    PlayerData::SetCapacity3(1000);
    // The list is shared by both passes, so the bonus of the first resource must be gone before
    // the second is collected.
    BonusItemList::Instance().Clear();
    BonusItemList::Instance().Add(BonusItem(c.bonusKind));
    BonusItemList::Instance().Add(BonusItem(999));
    // The server agrees with the wallet the client credited.
    const bool first = c.type == 10;
    ScriptReply(ResourceCollectRequest::kCommand,
                JsonObject{{std::string(ProtocolKeys::kWallet1), first ? "1000" : "0"},
                           {std::string(ProtocolKeys::kWallet2), "0"},
                           {std::string(ProtocolKeys::kWallet3), first ? "0" : "1000"},
                           {std::string(ProtocolKeys::kPremium), "0"}});
    ResourceBuilding* farm = Producer(c.type, c.type, 1800);
    // 100 of the 1800 made are already accounted for, so 1700 wait. No update is called in
    // between: Collect has to take the offset into account itself.
    farm->GetCollectState()->storedValue = 100;
    farm->Collect();
    Exchange();
    const ResourceBundle& wallet = PlayerWallet::GetWallet();
    const int32_t credited = c.type == 10 ? wallet.GetResource1() : wallet.GetResource3();
    EXPECT_EQ(credited, 1000) << "clamped to the storage limit";
    EXPECT_FALSE(farm->IsReady());
    EXPECT_EQ(farm->storedAmount, 0);
    // Collecting starts production over: the stamp becomes the present moment and the offset goes
    // back to 0.
    EXPECT_EQ(farm->GetCollectState()->collectStartMs, kStartMs);
    EXPECT_EQ(farm->GetCollectState()->storedValue, 0);
    EXPECT_EQ(Sounds().back(), c.sound);
    EXPECT_FALSE(farm->CheckStorage()) << "the wallet is full";
    // The newest command is the one read, as the server also saw the collection of the pass
    // before.
    const auto sent = server_->CommandsOf(ResourceCollectRequest::kCommand);
    ASSERT_FALSE(sent.empty());
    const JsonObject* params = sent.back().params.If<JsonObject>();
    ASSERT_NE(params, nullptr);
    // 1700 waited; the bonus adds trunc(5 + 1700 x 10 %) = 175 to what the server hears.
    const std::string key = std::string(c.type == 10 ? ProtocolKeys::kWallet1 : ProtocolKeys::kWallet3);
    EXPECT_EQ(JsonCodec::Serialize(*params->find(key)), "1875") << c.type;
    // The request carries the start from before the collection, although the record already holds
    // the new one. The same goes for the offset of 100 below, so both must be read before
    // production restarts.
    EXPECT_EQ(JsonCodec::Serialize(*params->find(std::string(ProtocolKeys::kLastCollectTime))),
              std::to_string(kStartMs - 1'800'000));
    EXPECT_EQ(JsonCodec::Serialize(*params->find(std::string(ProtocolKeys::kTimerValue))), "100");
    EXPECT_EQ(JsonCodec::Serialize(*params->find(std::string(ProtocolKeys::kRowValue))), "3600");
  }
}

// The demo content's collect label over a ready producer: a tap collects,
// and each gain rises as a floating text that leaves once its rise ends; with
// the storage full the tap only says so.
TEST_F(ResourceProductionTest, TappingTheCollectLabelCollectsAndTheGainRisesAndLeaves) {
  DemoScenePrefabs::Register();
  // Needed by the second pass, where the tap on a full storage opens this notice.
  engine::Prefabs::Register(std::string(PopupManager::kTapNoticePath), &NoticePopup::BuildPrefab);
  // The collect's reply carries the wallet after it; a reply without one is
  // refused with an error box, which would stand over the next case.
  server_->SetReply(ResourceCollectRequest::kCommand, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{std::string(ProtocolKeys::kWallet1), "0"},
                                                 {std::string(ProtocolKeys::kWallet2), "0"},
                                                 {std::string(ProtocolKeys::kPremium), "0"}});
  });
  // The pass with room comes first and cleans up after itself; the full pass ends the loop and
  // leaves its building to TearDown.
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "full storage" : "room in storage");
    SetWallet(full ? 1000 : 0, 0, 0, 0);
    PlayerData::SetCapacity1(1000);
    ResourceBuilding* farm = Producer(10, 10, 1800);
    // 1800 units are well above the 100 needed, so the building is ready before its label is asked
    // for.
    farm->UpdateProduction();
    ASSERT_TRUE(farm->IsReady());
    farm->ShowReadyIndicator();
    ASSERT_NE(farm->indicatorLabel(), nullptr) << "the demo content has the collect label";
    auto* tap = farm->indicatorLabel()->GetComponentInChildren<Button2D>();
    ASSERT_NE(tap, nullptr);
    const size_t asked = Texts().size();
    // The click is raised on the label's own button, so the wiring from label to building is
    // tested and not just Collect.
    tap->Raise(UiEventKind::Click);
    Step(0.05f);
    WorldLabelManager& labels = *SceneRefs::worldLabels;
    if (full) {
      EXPECT_TRUE(farm->IsReady()) << "nothing collected";
      auto* notice = engine::GameObject::FindObjectOfType<NoticePopup>();
      ASSERT_NE(notice, nullptr);
      EXPECT_EQ(notice->text(), LocalizedStringTable::Instance().GetText(WorldLabelManager::kStorageFullText));
      EXPECT_EQ(Texts().size(), asked);
      EXPECT_TRUE(labels.floatingTexts().empty());
      continue;
    }
    EXPECT_FALSE(farm->IsReady()) << "collected";
    ASSERT_EQ(Texts().size(), asked + 1);
    const std::vector<engine::GameObject*> shown = labels.floatingTexts();
    ASSERT_EQ(shown.size(), 1u);
    const auto* text = shown[0]->GetComponentInChildren<Label2D>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), Texts().back().text);
    EXPECT_EQ(Texts().back().text.front(), '+');
    // 30 steps of 0.05 s make 1.5 s, enough for the rise to end.
    for (int i = 0; i < 30; ++i) Step(0.05f);
    EXPECT_TRUE(labels.floatingTexts().empty()) << "the text left at the end of its rise";
    // Answered before the next case, as the server's answer takes real time.
    ASSERT_TRUE(PumpUntil([&] { return !server_->CommandsOf(ResourceCollectRequest::kCommand).empty() &&
                                       net().commands().empty(); }));
    EXPECT_EQ(PopupManager::Instance().GetMessageBox(), nullptr) << "the collect's reply was accepted";
    // The next pass makes a building with the same id, so this one has to go first.
    BaseView::Instance().DestroyAll();
  }
}

}  // namespace
}  // namespace game
