#include "game/battle/abilities/AbilityPrefabTable_test.h"
#include "game/battle/abilities/LineStrikeAbility.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/io/Application.h"
#include "engine/media/Camera.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/control/BattleInputController.h"
#include "game/battle/control/BattleState.h"
#include "game/battle/core/AbilityLineMesh.h"
#include "game/battle/core/BattleDataFiles_test.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/BattleSettings.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/SingleRing.h"
#include "game/battle/demo/DemoModelPrefabs.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/data/AssetBundleManager.h"
#include "game/battle/units/BuiltInBundle_test.h"
#include "game/data/ResourceLoader.h"
#include "game/flow/FlowBattleTestFixture_test.h"
#include "game/models/SceneRefs.h"
#include "game/screens/battle_screen/AbilityPanelTestSupport_test.h"
#include "game/screens/battle_screen/LineStrikePanel.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/PopupManager.h"

namespace game {
namespace {

constexpr int32_t kDamage = 20;  // the level's amount; a strike deals three times that

// The strike aimed through the client's touch input, with its panel.
class LineStrikeAimTest : public FlowBattleTest {
 protected:
  void SetUp() override {
    FlowBattleTest::SetUp();
    engine::Prefabs::ResetForTesting();
    engine::Input::ResetForTesting();
    // Level 1: amount 20, radius 2.
    auto entry = CombatDataEntry::Create(2, LineStrikeAbility::kTypeId);
    entry->SetSingleLevel(1, 1, F(kDamage), F(2), F(0), F(0), F(0));
    CombatDataRegistry::Instance().GetEntries()[LineStrikeAbility::kTypeId] = entry;
    // The interface root the panel's elements take their materials from.
    MakeAbilityInterfaceRoot();
    RegisterAbilityPrefabTable();
    LineStrikePanel::RegisterPrefab();
    input_ = engine::GameObject::Create("input")->AddComponent<BattleInputController>();
    SceneRefs::inputController = input_;
    MakeMap(50, 50);
    BattleCommandLog::Instance().StartRecording();
  }
  void TearDown() override {
    BattleCommandLog::Instance().Reset();
    AbilityRegistry::Instance().Reset();
    BattleState::Instance().Reset();
    engine::Input::ResetForTesting();
    SceneRefs::Clear();
    LineStrikePanel::ExclusivePanelShowing = false;
    FlowBattleTest::TearDown();
    VeskerUI::ResetForTesting();
    KitMaterials::ResetForTesting();
    PopupManager::ResetForTesting();
    engine::Prefabs::ResetForTesting();
  }

  // One battle step of 1/64 s; the drag points and the release flag are
  // what the touch input shows in that step.
  void Tick(bool released = false) {
    Step(1.0f / 64.0f);
    if (!input_->aimPointsFrozen) {
      input_->abilityStartPoint = dragStart_;
      input_->abilityHoverPoint = dragPoint_;
    }
    input_->touchReleased = released;
    BattleStep::Run();
  }
  LineStrikeAbility* Cast() {
    AbilityRegistry::Instance().Activate(LineStrikeAbility::kTypeId, 1, FixedVector{}, nullptr);
    const auto& active = AbilityRegistry::Instance().GetActive();
    return active.empty() ? nullptr : dynamic_cast<LineStrikeAbility*>(active.front().Get());
  }
  // Past the aim delay with the finger down at the drag point.
  void Drag(const engine::Vector3& from, const engine::Vector3& to) {
    dragStart_ = from;
    dragPoint_ = to;
    for (int i = 0; i < 25; ++i) Tick();
  }
  ArmedStructure* Defender(double x, double y) {
    auto* s = Spawn<ArmedStructure>("defender", [](ArmedStructure& a) { a.SetMaxHealth(F(1000)); });
    s->SetPosition(F(x), F(y));
    s->Step();
    s->StartAttacking();
    return s;
  }
  static std::vector<CommandRecord> RecordsOf(CommandCode code) {
    std::vector<CommandRecord> out;
    const auto& records = BattleCommandLog::Instance().Records;
    if (!records) return out;
    for (const CommandRecord& r : *records) {
      if (r[1] == static_cast<int64_t>(code)) out.push_back(r);
    }
    return out;
  }

  BattleInputController* input_ = nullptr;
  engine::Vector3 dragStart_;
  engine::Vector3 dragPoint_;
};

TEST_F(LineStrikeAimTest, ADragIsConfirmedOnlyWhenLongEnoughAndLetGoHeldStillOrJoinedByAFinger) {
  struct Row {
    const char* name;
    float length;
    bool released;
    bool secondFinger;
    int heldSteps;
    int expectedState;
  };
  const Row rows[] = {
      {"0.4 released", 0.4f, true, false, 0, 0},
      {"0.6 released", 0.6f, true, false, 0, 1},
      {"3 held, not yet still", 3.0f, false, false, 200, 0},
      {"3 held still past 5 s", 3.0f, false, false, 330, 1},
      {"3 with a second finger", 3.0f, false, true, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LineStrikeAbility* strike = Cast();
    ASSERT_NE(strike, nullptr);
    EXPECT_TRUE(BattleState::Instance().abilityInProgress);
    Drag({25.0f, 0.0f, 25.0f}, {25.0f + row.length, 0.0f, 25.0f});
    if (row.secondFinger) {
      engine::InputDriver::BeginTouch(0, {100.0f, 100.0f});
      engine::InputDriver::BeginTouch(1, {300.0f, 100.0f});
    }
    for (int i = 0; i < row.heldSteps; ++i) Tick();
    Tick(row.released);
    EXPECT_EQ(strike->strikeState, row.expectedState);
    EXPECT_EQ(input_->aimPointsFrozen, row.expectedState == 1);
    if (row.secondFinger) {
      engine::InputDriver::EndTouch(0);
      engine::InputDriver::EndTouch(1);
    }
    AbilityRegistry::Instance().Reset();
    EXPECT_FALSE(BattleState::Instance().abilityInProgress);
    EXPECT_FALSE(input_->aimPointsFrozen);
    Tick();
  }
}

TEST_F(LineStrikeAimTest, ThreeStrikesLaunchThenTheLineIsSweptDamagingEachTargetOnce) {
  ArmedStructure* onLine = Defender(26, 25);    // within 2 of two path points
  ArmedStructure* offLine = Defender(26, 30);
  ArmedStructure* fallen = Defender(30, 25);
  fallen->ChangeState(CombatEntity::kStateDead);
  LineStrikeAbility* strike = Cast();
  ASSERT_NE(strike, nullptr);
  const engine::Ref<LineStrikeAbility> alive(strike);
  Drag({25.0f, 0.0f, 25.0f}, {35.0f, 0.0f, 25.0f});
  Tick(true);
  ASSERT_EQ(strike->strikeState, 1);

  int steps = 0;
  while (alive && steps++ < 1000) Tick();
  EXPECT_FALSE(alive) << "the sweep's end removes the ability";
  EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
  EXPECT_FALSE(BattleState::Instance().abilityInProgress);
  EXPECT_FALSE(input_->aimPointsFrozen);
  EXPECT_EQ(input_->GetAbilityStartPoint(), engine::Vector3::zero);

  const auto launches = RecordsOf(CommandCode::Ability145Unit);
  ASSERT_EQ(launches.size(), 3u);
  for (const CommandRecord& r : launches) {
    EXPECT_EQ(CommandRecord(r.begin() + 2, r.end()), (CommandRecord{F(-25).Raw(), F(25).Raw(), F(165).Raw(), F(25).Raw()}));
  }
  // One launch every 0.2 s: 13 steps of raw 32 bring the timer past raw
  // 409, and the next step launches.
  EXPECT_EQ(launches[1][0] - launches[0][0], 14);
  EXPECT_EQ(launches[2][0] - launches[1][0], 14);
  EXPECT_EQ(RecordsOf(CommandCode::Ability145Started).size(), 1u);

  // Every path point but the last is swept: 40 of 41, from x = -5 on.
  const auto damage = RecordsOf(CommandCode::Ability145Cast);
  ASSERT_EQ(damage.size(), 40u);
  EXPECT_EQ(damage.front(), (CommandRecord{damage.front()[0], 24, 1, F(-5).Raw(), F(25).Raw(), -1}));
  EXPECT_EQ(damage.back()[3], FixedVector::FromFloats(53.5f, 25.0f).x.Raw());
  EXPECT_EQ(onLine->GetHealth(), F(1000 - 3 * kDamage));
  EXPECT_EQ(offLine->GetHealth(), F(1000));
  EXPECT_EQ(fallen->GetHealth(), F(1000));
}

TEST_F(LineStrikeAimTest, ThePanelDrawsTheArrowFromTheDragStartConfirmsItAndGivesTheViewBack) {
  // The arrow: the abilities' aiming line model of the demo's model bundle.
  testing::ScopedBattleData data;
  ASSERT_TRUE(DemoModelPrefabs::Register());
  LineStrikeAbility* strike = Cast();
  ASSERT_NE(strike, nullptr);
  auto* panel = dynamic_cast<LineStrikePanel*>(strike->panel.Get());
  ASSERT_NE(panel, nullptr) << "the cast opens the panel";
  EXPECT_TRUE(LineStrikePanel::ExclusivePanelShowing);
  EXPECT_FALSE(panel->directionArrow);

  // Each step of a moving drag rebuilds the arrow at the drag start.
  engine::GameObject* previous = nullptr;
  for (float length : {2.0f, 3.0f}) {
    Drag({25.0f, 0.0f, 25.0f}, {25.0f + length, 0.0f, 25.0f});
    engine::GameObject* arrow = panel->directionArrow.Get();
    ASSERT_NE(arrow, nullptr);
    EXPECT_NE(arrow, previous);
    previous = arrow;
    EXPECT_EQ(arrow->name().rfind(std::string(FixedMath::AssetName(15)), 0), 0u) << arrow->name();
    EXPECT_EQ(arrow->transform()->localPosition(), (engine::Vector3{25.0f, LineStrikePanel::kArrowHeight, 25.0f}));
    const auto* line = arrow->GetComponent<AbilityLineMesh>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->startPoint, engine::Vector3::zero);
    EXPECT_EQ(line->endPoint, (engine::Vector3{length, 0.0f, 0.0f}));
  }
  Tick(true);
  ASSERT_EQ(strike->strikeState, 1);
  const auto* drawn = panel->directionArrow->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(drawn, nullptr);
  EXPECT_FLOAT_EQ(drawn->sharedMaterial()->color().r, 247.0f / 255.0f);
  EXPECT_FLOAT_EQ(drawn->sharedMaterial()->color().g, 44.0f / 255.0f);

  // The strikes start: the arrow goes, the panel gives the view back.
  input_->SetInputEnabled(false);
  for (int i = 0; i < 400 && strike->strikeState == 1; ++i) Tick();
  ASSERT_EQ(strike->strikeState, 2);
  EXPECT_FALSE(panel->directionArrow);
  EXPECT_FALSE(LineStrikePanel::ExclusivePanelShowing);
  EXPECT_TRUE(input_->inputEnabled);
}

TEST_F(LineStrikeAimTest, WhileThePlayerAimsTheAbilitiesAreaMarkerLiesOverTheMapUntilTheMarkersGo) {
  testing::ScopedBattleData data;
  ASSERT_TRUE(DemoModelPrefabs::Register());
  LineStrikeAbility* strike = Cast();
  ASSERT_NE(strike, nullptr);
  engine::GameObject* marker = strike->areaMarker.Get();
  ASSERT_NE(marker, nullptr) << "the abilities' marker model";
  EXPECT_EQ(marker->name().rfind(std::string(FixedMath::AssetName(16)), 0), 0u) << marker->name();
  EXPECT_EQ(marker->transform()->parent(), BattleSettings::MapRoot.Get());
  EXPECT_EQ(marker->transform()->localPosition(), (engine::Vector3{-34.0f, 5.0f, 37.0f}));
  EXPECT_EQ(marker->transform()->localScale(), (engine::Vector3{0.01f, 1.0f, 0.1f}));
  // Our marker model is a single ring, which nothing opens: it stays closed.
  auto* ring = marker->GetComponent<SingleRing>();
  ASSERT_NE(ring, nullptr);
  Drag({25.0f, 0.0f, 25.0f}, {28.0f, 0.0f, 25.0f});
  EXPECT_FALSE(ring->opening());
  EXPECT_FALSE(ring->closing());
  strike->DestroyMarkers();
  EXPECT_FALSE(strike->areaMarker);
}

TEST_F(LineStrikeAimTest, AConfirmedCancelEndsTheStrikeAndTheArrowStaysAway) {
  LineStrikeAbility* strike = Cast();
  ASSERT_NE(strike, nullptr);
  const engine::Ref<LineStrikeAbility> alive(strike);
  auto* panel = dynamic_cast<LineStrikePanel*>(strike->panel.Get());
  ASSERT_NE(panel, nullptr);
  const engine::Ref<LineStrikePanel> panelAlive(panel);
  panel->OnCancelConfirmed(UiEvent(UiEventKind::Click, nullptr));
  EXPECT_FALSE(alive);
  EXPECT_FALSE(panelAlive) << "the ability's end closes and destroys its panel";
  EXPECT_FALSE(LineStrikePanel::ExclusivePanelShowing);
  EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
}

}  // namespace
}  // namespace game
