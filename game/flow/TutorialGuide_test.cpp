// The tutorial guide: the battle paused and resumed as actions open, the
// delayed routine of action 109, the resource cache and the hint marker as
// the frame loop reaches actions 101 and 109, the guided strike of action
// 106, and the HUD's tutorial buttons by step.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/battle/control/TutorialHintMarker.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/data/MapObjectData.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/AbilityTestSupport_test.h"
#include "game/battle/abilities/GuidedStrikeAbility.h"
#include "game/battle/core/BattleCommandLog.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/flow/FlowBattleTestFixture_test.h"
#include "engine/assets/Prefabs.h"
#include "engine/media/Camera.h"
#include "game/core/DeferredCallRunner.h"
#include "game/data/AssetBundleManager.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceCache.h"
#include "game/flow/TutorialGuide.h"
#include "game/flow/TutorialManager.h"
#include "game/flow/TutorialRowsFixture_test.h"
#include "game/core/BuildConfig.h"
#include "game/core/StringTableFixture_test.h"
#include "game/data/GameConstants.h"
#include "game/models/SceneObjects.h"

namespace game {
namespace {

using testing::ApiTest;

// An action row of the step, waiting for the player.
std::vector<std::string> ActionRow(int32_t step, int32_t action) { return testing::TutorialActionCells(step, action); }

class TutorialGuideTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    BattleWorld::Instance().stopped = false;
    WriteDataTables({TablePacker::Pack("tutorial_actions", actionRows_)});
    tutorial().LoadActions();
  }
  void TearDown() override {
    BattleWorld::Instance().stopped = false;
    ApiTest::TearDown();
  }
  // The tutorial's actions the set-up loads; a case that needs others sets
  // them and restarts the session.
  TableGrid actionRows_ = {ActionRow(1, 109), ActionRow(16, 1403), ActionRow(17, 1404)};

  static TutorialManager& tutorial() { return TutorialManager::Instance(); }
  static bool Stopped() { return BattleWorld::Instance().stopped; }
  // Runs the step's machine until its action waits for the player.
  static void WaitOnFirstAction(int32_t confirmed) {
    tutorial().Start(confirmed);
    for (int i = 0; i < 20 && tutorial().GetActionPhase() != 4; ++i) tutorial().Update();
    ASSERT_EQ(tutorial().GetActionPhase(), 4);
  }
};

TEST_F(TutorialGuideTest, ActionsPauseAndResumeTheBattle) {
  struct Case {
    int32_t action;
    bool stoppedBefore;
    bool stoppedAfter;
  };
  const std::vector<Case> cases = {
      {103, false, true}, {105, false, true}, {111, false, true}, {112, false, true}, {113, false, true},
      {104, true, false}, {110, true, false}, {114, true, false},
      // Ids the guide has nothing for change nothing.
      {100, true, true},  {150, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    BattleWorld::Instance().stopped = c.stoppedBefore;
    TutorialGuide::Instance().PrepareAction(c.action);
    EXPECT_EQ(Stopped(), c.stoppedAfter);
  }
}

TEST_F(TutorialGuideTest, Action109ResumesAndPausesAgainHalfASecondLaterUnlessPerformed) {
  struct Case {
    const char* name;
    bool performed;
    bool stoppedAfter;
  };
  const std::vector<Case> cases = {{"still current", false, true}, {"performed", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestartSession();
    tutorial().LoadActions();
    BattleWorld::Instance().stopped = true;
    WaitOnFirstAction(0);  // the dialog of 109 opens: the battle resumes
    EXPECT_FALSE(Stopped());
    if (c.performed) {
      tutorial().ReportAction(109);
      for (int i = 0; i < 3; ++i) tutorial().Update();
    }
    Advance(0.25f);
    EXPECT_FALSE(Stopped()) << "not yet";
    Advance(0.5f);
    EXPECT_EQ(Stopped(), c.stoppedAfter);
  }
}

// The main scene's frame loop steps the tutorial until the action's dialog
// opens, which prepares the action.
TEST_F(TutorialGuideTest, UnderTheFrameLoopAction101RenewsTheResourceCacheAnd109ShowsTheHintMarker) {
  engine::GameObject* world = nullptr;
  // A fresh client whose tutorial has only this action, at step 1, over a world root.
  const auto freshTutorial = [&](int32_t action) {
    actionRows_ = {ActionRow(1, action)};
    RestartSession();
    world = engine::GameObject::Create("world");
    SceneObjects::objectRoot = world;
  };
  const auto reachAction = [&](int32_t action) {
    tutorial().Start(0);
    for (int i = 0; i < 40 && tutorial().GetActionPhase() != 4; ++i) Advance(0.05f);
    ASSERT_EQ(tutorial().GetActionPhase(), 4);
    ASSERT_EQ(tutorial().GetExpectedCode(), action);
  };

  freshTutorial(101);
  ResourceCache& cache = ResourceCache::Instance();  // a restart leaves the cache empty
  cache.Register("Materials/left_over");
  reachAction(101);
  EXPECT_FALSE(cache.IsRegistered("Materials/left_over")) << "the cache was reset";
  EXPECT_EQ(cache.registeredCount(), ResourceCache::kDefaultNames.size());
  for (std::string_view name : ResourceCache::kDefaultNames) EXPECT_TRUE(cache.IsRegistered(name)) << name;
  EXPECT_EQ(TutorialHintMarker::Current(), nullptr);

  freshTutorial(109);
  reachAction(109);
  TutorialHintMarker* marker = TutorialHintMarker::Current();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->transform()->parent(), world->transform());
  const engine::Vector3 at = marker->transform()->localPosition();
  EXPECT_FLOAT_EQ(at.x, 17.0f);
  EXPECT_FLOAT_EQ(at.y, 0.1f);
  EXPECT_FLOAT_EQ(at.z, 24.0f);
  // Shown again, the standing marker moves; no second one is made.
  marker->transform()->SetLocalPosition(engine::Vector3{1.0f, 2.0f, 3.0f});
  TutorialGuide::Instance().PrepareAction(109);
  EXPECT_EQ(TutorialHintMarker::Current(), marker);
  EXPECT_EQ(world->transform()->childCount(), 1);
  EXPECT_FLOAT_EQ(marker->transform()->localPosition().x, 17.0f);

  SceneObjects::objectRoot = engine::Ref<engine::GameObject>();
  engine::Object::DestroyImmediate(world);
  EXPECT_EQ(TutorialHintMarker::Current(), nullptr);
}

// Action 106 of step 10 casts the guided strike over the main building;
// launched (as its panel's fire button does) it flies down a step of the
// battle at a time, strikes and ends (at once, with no panel to flash),
// and half a second later the tutorial's action is done.
TEST_F(TutorialGuideTest, Action106FliesTheGuidedStrikeAndCompletesAfterIt) {
  actionRows_ = {ActionRow(10, 106)};
  RestartSession();
  FlowHostScope flowHost;
  RegisterAbilityPrefabTable();
  auto entry = CombatDataEntry::Create(CombatDataKind::Kind2, GuidedStrikeAbility::kTypeId);
  entry->SetSingleLevel(1, 1, Fixed::FromFloat(40.0f), Fixed(), Fixed(), Fixed::FromFloat(3.0f), Fixed());
  CombatDataRegistry::Instance().GetEntries()[GuidedStrikeAbility::kTypeId] = entry;
  auto record = std::make_shared<MapObjectData>();
  record->id = 1;
  record->typeId = 1;
  record->level = 1;
  Building* main = BaseView::Instance().CreateBuildingObject(record);
  ASSERT_NE(main, nullptr);
  main->transform()->SetPosition({25.0f, 0.0f, 25.0f});
  BattleCommandLog::Instance().StartRecording();

  tutorial().Start(0);
  ASSERT_EQ(tutorial().GetStep(), 10);
  for (int i = 0; i < 40 && tutorial().GetActionPhase() != 4; ++i) Advance(0.05f);
  ASSERT_EQ(tutorial().GetExpectedCode(), 106);
  const auto& active = AbilityRegistry::Instance().GetActive();
  ASSERT_EQ(active.size(), 1u);
  auto* strike = dynamic_cast<GuidedStrikeAbility*>(active.front().Get());
  ASSERT_NE(strike, nullptr);
  const engine::Vector3 view = strike->view->ownCamera->transform()->forward();
  EXPECT_LT(view.y, 0.0f) << "it looks down at the main building";

  // Action 105 left the battle stopped: the strike flies over it and
  // starts it again as it lands.
  BattleWorld::Instance().stopped = true;
  BattleEntity::simulationRunning = true;
  strike->Launch();
  EXPECT_EQ(strike->state, GuidedStrikeAbility::Phase::Flying);
  const engine::Ref<GuidedStrikeAbility> alive(strike);
  const float start = strike->flight->position().y;
  // A frame of the main scene: the log's step, the abilities, the world.
  const auto frame = [this] {
    Advance(1.0f / 64.0f);
    BattleStep::Run();
  };
  frame();
  EXPECT_LT(strike->flight->position().y, start) << "in flight";
  for (int i = 0; i < 400 && alive; ++i) frame();
  EXPECT_FALSE(alive);
  EXPECT_FALSE(BattleWorld::Instance().stopped) << "the strike started the battle again";
  BattleEntity::simulationRunning = false;
  EXPECT_EQ(RecordsWithCode(CommandCode::Ability104Started).size(), 1u);
  EXPECT_EQ(RecordsWithCode(CommandCode::Ability104Cast).size(), 1u);
  EXPECT_EQ(tutorial().GetActionPhase(), 4) << "not yet";
  Advance(0.6f);
  EXPECT_NE(tutorial().GetActionPhase(), 4) << "action 106 completed";
  BattleCommandLog::Instance().Reset();
  AbilityRegistry::Instance().Reset();
}

// The rules tell the HUD which of its elements show; an element not told
// keeps what it showed.
TEST_F(TutorialGuideTest, TheHudsTutorialButtonsFollowTheStep) {
  using Hud = TutorialGuide::HudElement;
  struct Case {
    const char* name;
    int32_t step;
    bool skip;
    bool groupVisible;
    bool unitVisible;
  };
  const std::vector<Case> cases = {
      {"step 1 hides the group", 1, false, false, true},
      {"step 16 in action 1403", 16, false, true, true},
      {"step 17 in another action", 17, false, true, false},
      {"the skip switch changes nothing", 1, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<Hud, bool> told;
    BuildConfig::SkipTutorial = c.skip;
    tutorial().SetStep(c.step);
    TutorialGuide::Instance().ApplyHudProgress(false, [&told](Hud element, bool shown) { told[element] = shown; });
    BuildConfig::SkipTutorial = false;
    const auto shown = [&told](Hud element) { return told.contains(element) ? told[element] : true; };
    EXPECT_EQ(shown(Hud::MainGroups), c.groupVisible);
    EXPECT_EQ(shown(Hud::UnitButton), c.unitVisible);
  }
}

// The battle screen's guide: at step 100 of a running tutorial it shows
// its first element with the tutorial battle's bonus (text 583); at other
// steps, once done, or with the skip switch it is not put up.
TEST_F(TutorialGuideTest, TheBattleGuideShowsTheTutorialBonusAtStep100Only) {
  using Hub = TutorialGuide::HubElement;
  std::vector<std::string> texts(TutorialGuide::kGuideBonusText + 1);
  texts[TutorialGuide::kGuideBonusText] = "bonus {0}%";
  ASSERT_TRUE(testing::LoadTextsForTesting(texts));
  struct Case {
    const char* name;
    int32_t step;
    bool done;
    bool skip;
    bool guide;
  };
  const std::vector<Case> cases = {
      {"step 100", 100, false, false, true},
      {"step 40", 40, false, false, false},
      {"step 100, done", 100, true, false, false},
      {"step 100, skip switch", 100, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<Hub, bool> told;
    std::map<Hub, std::string> labels;
    BuildConfig::SkipTutorial = c.skip;
    tutorial().SetDone(c.done);
    tutorial().SetStep(c.step);
    TutorialGuide::Instance().PlaceBattlePointers(
        [&told](Hub element, bool shown) { told[element] = shown; },
        [&labels](Hub element, const std::string& text) { labels[element] = text; });
    BuildConfig::SkipTutorial = false;
    tutorial().SetDone(false);
    EXPECT_EQ(told.contains(Hub::GuideObject) && told[Hub::GuideObject], c.guide);
    if (!c.guide) continue;
    EXPECT_TRUE(told[Hub::GuideElementA]);
    EXPECT_FALSE(told[Hub::GuideElementB]);
    EXPECT_EQ(labels[Hub::GuideLabel], "bonus " + std::to_string(GameConstants{}.GuideBonusValueA) + "%");
  }
}

}  // namespace
}  // namespace game
