// A whole campaign battle through the main scene's frame step, against the
// test server through the real transport, on the demo content's tables:
// the flow's start, the loading bundle and the scene's set-up, the
// countdown, deployments made by touches through the input driver, the
// phase reports and their replies, the result window and the return home;
// then the battle's recorded report replayed in the replay mode to the same
// final state hash. Also what the home base shows when the scene enters it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Prefabs.h"
#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "game/models/CampaignProgressModel.h"
#include "game/models/DeployBarModel.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleRandom.h"
#include "game/battle/core/BattleStateReset.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatEntity.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/ResourceNames.h"
#include "game/models/BattleStatsModel.h"
#include "game/flow/GameFlowController.h"
#include "game/json/JsonCodec.h"
#include "game/models/UnitStatsModel.h"
#include "game/api/NetTestFixture_test.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/BuffKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/ConfirmationKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/keys/SquadKeys.h"
#include "game/core/BuildConfig.h"
#include "game/scene/MainSceneController.h"
#include "game/screens/runs/SceneRunFixture_test.h"
#include "game/screens/loading/ServerWaitWindow.h"
#include "game/screens/battle_result/CountUpRewardPanel.h"
#include "game/screens/battle_screen/HomeHubWindow.h"
#include "game/screens/hud/MainHudWindow.h"
#include "game/core/ScreenResolution.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using Flow = GameFlowController;

constexpr int32_t kCampaignReport = 170002;
constexpr int32_t kUnitType = 1;
constexpr const char* kSettledWallet1 = "1234";

class CampaignRunTest : public testing::SceneRunTest {
 protected:
  void SetUp() override {
    SceneRunTest::SetUp();
    EnterDemoContent();
    ASSERT_TRUE(GameDataRegistry::Instance().GetStageRow(1, 1)) << "no demo stage 1/1 in " << DemoDataDir();
    WriteUnitPrefabs();
    BuildHomeScene();
    Frame(kFrame);  // the scene's start steps
    // The scene's common replies, and the campaign report: its final phase answered with the result, the
    // loot taken and the wallet the server settled.
    server_->SetReply(kCampaignReport, [](const FakeGameServer::Command& c) {
      const JsonObject& params = c.params.Get<JsonObject>();
      const JsonData* phase = params.find(std::string(ProtocolKeys::kStatus));
      if (phase == nullptr || JsonCodec::Serialize(*phase) != "3") {
        return FakeGameServer::Element(0, JsonData(JsonObject()));
      }
      JsonObject reply;
      for (const auto& [key, value] : std::vector<std::pair<std::string_view, const char*>>{
               {ProtocolKeys::kStatus, "3"},
               {ProtocolKeys::kWallet1, kSettledWallet1},
               {ProtocolKeys::kWallet2, "400"},
               {ProtocolKeys::kWallet3, "0"},
               {ProtocolKeys::kPremium, "9"},
               {ProtocolKeys::kResultValue1, "25"},
               {ProtocolKeys::kResultValue2, "15"},
               {ProtocolKeys::kResultValue3, "0"}}) {
        reply.insert_or_assign(std::string(key), JsonData(std::string(value)));
      }
      return FakeGameServer::Element(0, JsonData(std::move(reply)));
    });
    testing::ScriptSceneReplies(*server_);
  }
  void TearDown() override {
    LeaveDemoContent();
    SceneRunTest::TearDown();
  }

  // The demo content holds no unit models: a downloaded copy of the
  // effect bundle gives the deployed troop its prefab (a bare battle unit).
  void WriteUnitPrefabs() {
    static constexpr const char* kPrefab = "Test/CampaignUnit";
    engine::Prefabs::Register(kPrefab, [](engine::Transform* parent) {
      engine::GameObject* go = engine::GameObject::Create("CampaignUnit", parent);
      go->AddComponent<BattleUnit>();
      return go;
    });
    const auto row = GameDataRegistry::Instance().GetTroopRow(kUnitType);
    ASSERT_TRUE(row);
    engine::AssetBundleWriter writer;
    writer.AddPrefab(row->plainName, kPrefab);
    writer.AddTextAsset("1|effects", "");
    writer.SetMainAsset("1|effects");
    const std::string path = AssetBundleManager::GetDownloadedBundlePath(
        ResourceNames::kBundleFileNames[static_cast<size_t>(PrefabSpawner::kEffectBundle)]);
    ASSERT_TRUE(engine::FileIO::CreateDirectories(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(engine::FileIO::WriteAllBytes(path, writer.ToBytes()));
  }

  size_t Reports() const { return server_->CommandsOf(kCampaignReport).size(); }

  // What a played battle leaves for the replay.
  struct PlayedBattle {
    std::string report;
    uint64_t finalHash = 0;
    size_t deploys = 0;
    size_t entitiesAtDeployment = 0;
    std::string snapshot;
  };

  // What the state hash folds, readable: the random words, then each
  // combat entity's id, position, health and state.
  static std::string Snapshot() {
    std::string out = "random " + std::to_string(BattleRandom::GetStateWords()) + " tick " +
                      std::to_string(BattleClock::GetTime().Raw());
    for (BattleEntity* e : BattleEntity::AllEntities()) {
      const auto* c = dynamic_cast<CombatEntity*>(e);
      if (c == nullptr) continue;
      out += " | " + std::to_string(c->GetId()) + " " + std::to_string(c->position.x.Raw()) + "," +
             std::to_string(c->position.y.Raw()) + " h" + std::to_string(c->PeekHealth().Raw()) + " s" +
             std::to_string(c->GetState());
    }
    return out;
  }

  static size_t RecordedDeploys() {
    size_t n = 0;
    if (const auto& records = BattleCommandLog::Instance().Records) {
      for (const CommandRecord& r : *records) n += r.size() > 1 && r[1] == static_cast<int64_t>(CommandCode::Deploy);
    }
    return n;
  }

  // StartMode(1) through loading and the scene's set-up to the countdown,
  // two units tapped onto the field (the first starts the battle), the
  // battle to its end, the phase reports answered and the result window;
  // the report and the world's hash are taken there, before the return.
  PlayedBattle PlayCampaignBattle() {
    PlayedBattle played;
    CampaignProgressModel& campaign = CampaignProgressModel::Instance();
    // The chapters as the progress reply leaves them, at the first stage.
    campaign.InitChapters();
    campaign.currentChapter = 1;
    campaign.currentStage = 1;
    const int32_t starsBefore = campaign.totalStars;
    // The statistics as the server gave them: the reports add their gains.
    BattleStatsModel& stats = BattleStatsModel::Instance();
    for (const char* key :
         {"campaign_resource1", "campaign_resource2", "campaign_resource3", "campaign_units", "campaign_commanders"}) {
      stats.values.insert_or_assign(key, "0");
    }
    stats.loaded = true;
    const size_t reportsBefore = Reports();

    flow().StartMode(GameMode::Campaign);
    EXPECT_EQ(flow().GetState(), FlowState::BattleLoading);
    EXPECT_TRUE(RunUntil([] { return flow().GetState() == FlowState::Deployment; })) << Where();
    // The army, after the loading bundle's unit counts (none) replaced it.
    UnitStatsModel::Instance().AddCount(TroopTypeOf(kUnitType), 2);
    UnitStatsModel::Instance().RecalcArmySize();
    EXPECT_TRUE(flow().GetScene().battleSceneReady);
    EXPECT_TRUE(BattleCommandLog::Instance().IsRecording());
    played.entitiesAtDeployment = BattleEntity::AllEntities().size();
    EXPECT_GT(flow().GetTimers().battleTimeLimit, 0) << "the stage's map sets the battle's time limit";
    HomeHubWindow* hub = HomeHubWindow::GetOpen();
    EXPECT_NE(hub, nullptr) << "the battle's hub";
    if (hub == nullptr) return played;
    DeployBarModel::Instance().armedUnitType = kUnitType;
    // Open ground south of the outpost's structures.
    TapGround(18.5f, 15.5f);
    EXPECT_EQ(flow().GetState(), FlowState::CampaignBattle) << "the first deployment starts the battle";
    TapGround(24.5f, 15.5f);
    played.deploys = RecordedDeploys();
    EXPECT_TRUE(RunUntil([] { return flow().GetState() == FlowState::CampaignResult; }, 6000)) << Where();
    EXPECT_TRUE(RunUntil([] { return ResultShown(); })) << Where();
    // Phases 1, 2 (after the deployments) and 3 reached the server, 1 and 3
    // once each, and each gain went in one report only.
    std::map<int64_t, size_t> phases;
    int64_t unitsReported = 0;
    int64_t lootReported = 0;
    const auto& reports = server_->CommandsOf(kCampaignReport);
    for (size_t i = reportsBefore; i < reports.size(); ++i) {
      const JsonObject& params = reports[i].params.Get<JsonObject>();
      const JsonData* phase = params.find(std::string(ProtocolKeys::kStatus));
      EXPECT_NE(phase, nullptr);
      if (phase == nullptr) continue;
      ++phases[phase->Get<int64_t>()];
      if (const JsonData* units = params.find(std::string(ProtocolKeys::kUnitsUsed))) {
        const JsonObject& counts = units->Get<JsonObject>();
        for (size_t n = 0; n < counts.size(); ++n) unitsReported += counts.member_at(n).value.Get<int64_t>();
      }
      if (const JsonData* loot = params.find(std::string(ProtocolKeys::kTallyA1))) lootReported += loot->Get<int64_t>();
    }
    EXPECT_EQ(phases[1], 1u) << Arrived();
    EXPECT_GE(phases[2], 1u) << Arrived() << " deploys " << played.deploys;
    EXPECT_EQ(phases[3], 1u) << Arrived();
    EXPECT_EQ(unitsReported, 2) << "each deployment in one report";
    // The statistics took each report's gains once.
    EXPECT_EQ(stats.GetValue("campaign_units"), 2);
    EXPECT_EQ(stats.GetValue("campaign_resource1"), lootReported);
    // The stars landed on the stage played.
    const int32_t stars = flow().GetStarCount();
    const CampaignProgressModel::ChapterRecord* chapter = campaign.chapters.find(1);
    const CampaignProgressModel::StageRecord* stage = chapter != nullptr ? chapter->stages.find(1) : nullptr;
    EXPECT_NE(stage, nullptr);
    if (stage != nullptr) {
      EXPECT_EQ(stage->stars, stars);
    }
    EXPECT_EQ(campaign.totalStars, starsBefore + stars);
    EXPECT_TRUE(flow().IsReplyReceived());
    EXPECT_EQ(MainSceneController::GetWallet().GetResource1(), 1234) << "the wallet the server settled";
    EXPECT_EQ(flow().GetCounter(BattleRecord::kLootTaken1), 25);
    played.report = BattleCommandLog::Instance().BuildReport().Serialize();
    played.finalHash = BattleStep::StateHash();
    played.snapshot = Snapshot();
    return played;
  }

};

TEST_F(CampaignRunTest, TheHomeBaseOpensItsHeadsUpDisplay) {
  ASSERT_NE(scene(), nullptr);
  MainHudWindow* hud = MainHudWindow::GetOpen();
  ASSERT_NE(hud, nullptr) << WindowManager::Instance().DumpOpenWindows();
  EXPECT_TRUE(hud->menuButton);
  EXPECT_NE(WindowManager::Instance().DumpOpenWindows().find("MainHud"), std::string::npos)
      << WindowManager::Instance().DumpOpenWindows();
}

TEST_F(CampaignRunTest, ACampaignBattleRunsFromItsStartToTheReturnHomeAndItsReportReplays) {
  const PlayedBattle live = PlayCampaignBattle();
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(live.deploys, 2u) << "each tap recorded as command 0";
  ContinueHome();
  ASSERT_FALSE(HasFailure());
  EXPECT_FALSE(BattleCommandLog::Instance().IsRecording());

  // The recorded report, replayed in the replay mode on the scene.
  BattleCommandLog::Instance().ReportText = live.report;
  flow().StartMode(GameMode::Replay);
  ASSERT_TRUE(RunUntil([] { return BattleCommandLog::Instance().IsReplaying(); })) << Where();
  // The stored frames used up: the replay stands on the live battle's last tick.
  ASSERT_TRUE(RunUntil(
      [] {
        const BattleCommandLog& log = BattleCommandLog::Instance();
        return !log.ReplayDeltas || static_cast<size_t>(log.ReplayFrame) >= log.ReplayDeltas->size();
      },
      6000))
      << Where() << " replay frame " << BattleCommandLog::Instance().ReplayFrame << " of "
      << (BattleCommandLog::Instance().ReplayDeltas ? BattleCommandLog::Instance().ReplayDeltas->size() : 0)
      << " report " << live.report.size() << " state " << static_cast<int>(BattleCommandLog::Instance().State);
  EXPECT_EQ(BattleStep::StateHash(), live.finalHash) << "live:   " << live.snapshot << "\nreplay: " << Snapshot();
}

// The curtain covers the battle's loading and the return home: open in its
// load state from the mode's start until the battle scene stands, open in
// its return wait from the way home until the home base's set-up.
TEST_F(CampaignRunTest, TheServerWaitCoversTheBattlesLoadAndItsReturnHome) {
  const auto wait = [] { return WindowManager::Instance().Get<ServerWaitWindow>(); };
  const auto open = [&wait] { return wait() != nullptr && wait()->IsOpen(); };
  CampaignProgressModel::Instance().InitChapters();
  CampaignProgressModel::Instance().currentChapter = 1;
  CampaignProgressModel::Instance().currentStage = 1;
  flow().StartMode(GameMode::Campaign);
  ASSERT_TRUE(open());
  EXPECT_EQ(wait()->state, ServerWaitState::BattleLoad);
  EXPECT_FALSE(wait()->closeButton && wait()->closeButton->IsVisible()) << "a loading battle cannot be left";
  ASSERT_TRUE(RunUntil([] { return flow().GetState() == FlowState::Deployment; })) << Where();
  ASSERT_TRUE(RunUntil([&open] { return !open(); })) << "the curtains open on the battle";

  // Left from its deployment, the battle goes home under the return's wait.
  flow().ReturnHome();
  ASSERT_TRUE(open());
  EXPECT_EQ(wait()->state, ServerWaitState::ShortWait);
  EXPECT_FALSE(wait()->shortWaitPending) << "the home base's set-up ends it";
  ASSERT_TRUE(RunUntil([&open] { return !open() && MainHudWindow::GetOpen() != nullptr; })) << Where();
}

// The battle core's singletons go back to their start when the scene leaves
// a battle: the second battle of a run starts on an empty world and a fresh
// log, and plays as the first did.
TEST_F(CampaignRunTest, TwoBattlesInARowStartClean) {
  const PlayedBattle first = PlayCampaignBattle();
  ASSERT_FALSE(HasFailure());
  ContinueHome();
  ASSERT_FALSE(HasFailure());
  EXPECT_TRUE(BattleEntity::AllEntities().empty()) << "the first battle's units are gone";
  EXPECT_FALSE(BattleCommandLog::Instance().Records.has_value());

  const PlayedBattle second = PlayCampaignBattle();
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(second.deploys, 2u);
  EXPECT_EQ(second.entitiesAtDeployment, first.entitiesAtDeployment)
      << "nothing of the first battle reached the second";
}

}  // namespace
}  // namespace game
