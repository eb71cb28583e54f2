/*
 * Checks the gunship's firing window, its camera limit, its aiming by touch and its replay. The
 * live tests activate the ability through the registry and then drive steps, touch dispatch or
 * camera turns by hand, with the host's aim standing for the finger. The replay test activates
 * nothing and feeds records to the replay directly. Recording must be started before activation,
 * since the start command is written as the ability begins.
 */
#include "game/battle/abilities/GunshipAbility.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/media/Animator.h"
#include "engine/media/Camera.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/AbilityTestSupport_test.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/core/ObjectPool.h"

namespace game {
namespace {

class GunshipTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // Level 1: damage 5, impact radius 2, one second of firing.
    auto entry = CombatDataEntry::Create(CombatDataKind::Kind2, GunshipAbility::kTypeId);
    entry->SetSingleLevel(1, 1, F(5), F(0), F(0), F(2), F(1));
    CombatDataRegistry::Instance().GetEntries()[GunshipAbility::kTypeId] = entry;
    RegisterAbilityPrefabTable();
    // Any requested name yields a bare object, so the fire and impact effects exist without
    // assets.
    ObjectPool::SetFactory([](const std::string& name) { return engine::GameObject::Create(name); });
    MakeMap(60, 60);
  }
  void TearDown() override {
    // The impact reference is static and would otherwise outlive the test and reach the next one.
    GunshipAbility::ClearImpactEffect();
    BattleTest::TearDown();
  }

  void BattleStep() {
    Step(1.0f / 64.0f);
    // The method has the same name as the type, but a name before :: is looked up among types and
    // namespaces only, so this still calls the static function.
    BattleStep::Run();
  }

  ArmedStructure* Defender(double x, double y) {
    auto* s = Spawn<ArmedStructure>("defender", [](ArmedStructure& a) { a.SetMaxHealth(F(1000)); });
    s->SetPosition(F(x), F(y));
    s->Step();
    s->StartAttacking();
    return s;
  }

};

TEST_F(GunshipTest, AOneSecondHoldFiresTwentyRecordedShotsThenTheTimeRunsOut) {
  BattleCommandLog& log = BattleCommandLog::Instance();
  log.StartRecording();
  ArmedStructure* target = Defender(10, 10);
  // Starts at 1 so that both the lowering to 0 and the return to 1 can be seen.
  host().effectsLevel = 1;
  AbilityRegistry::Instance().Activate(GunshipAbility::kTypeId, 1, FixedVector{F(25), F(25)}, nullptr);
  ASSERT_EQ(AbilityRegistry::Instance().GetActive().size(), 1u);
  auto* gunship = dynamic_cast<GunshipAbility*>(AbilityRegistry::Instance().GetActive().front().Get());
  ASSERT_NE(gunship, nullptr);
  EXPECT_EQ(host().effectsLevel, 0);
  EXPECT_EQ(RecordsWithCode(CommandCode::Ability122Started).size(), 1u);
  // Set by hand because no touch is dispatched in this test; Step only reads the stored point.
  gunship->aimPoint = {10.0f, 0.0f, 10.0f};
  host().aim.present = true;
  host().aim.touchHeld = true;
  const engine::Ref<GunshipAbility> alive(gunship);
  // Warm-up and duration make 2.0 s, which is 128 steps of 1/64 s. The bound of 200 only stops a
  // test whose ability never ends.
  for (int i = 0; i < 200 && alive; ++i) BattleStep();
  EXPECT_FALSE(alive);
  // The timer grows on steps 64 to 127, 64 steps or 1.0 s in all, and at 0.05 s a shot that makes
  // 20.
  EXPECT_EQ(RecordsWithCode(CommandCode::Ability122Cast).size(), 20u);
  EXPECT_EQ(RecordsWithCode(CommandCode::Ability122Ended).size(), 1u);
  EXPECT_EQ(target->GetHealth(), F(1000 - 20 * 5));
  EXPECT_EQ(host().effectsLevel, 1);
  ASSERT_FALSE(host().timesLeft.empty());
  // The first step has already taken 1/64 s off the 2.0, which is why the tolerance is that wide.
  EXPECT_NEAR(host().timesLeft.front(), 2.0f, 1.0f / 64.0f + 1e-6f);
  EXPECT_FLOAT_EQ(host().timesLeft.back(), 0.0f);
  log.Reset();
}

TEST_F(GunshipTest, TurningTheCameraKeepsItsViewWithinTheLimit) {
  BattleCommandLog::Instance().StartRecording();
  AbilityRegistry::Instance().Activate(GunshipAbility::kTypeId, 1, FixedVector{F(25), F(25)}, nullptr);
  auto* gunship = dynamic_cast<GunshipAbility*>(AbilityRegistry::Instance().GetActive().front().Get());
  ASSERT_NE(gunship, nullptr);
  // Each call asks for 300 * 0.6 * 0.05 = 9 degrees sideways and 1.2 degrees upwards, so the view
  // is pushed against the limit again and again.
  for (int i = 0; i < 300; ++i) gunship->TurnCamera(300.0f, -40.0f, 0.05f);
  engine::Transform* camera = gunship->view->ownCamera->transform();
  const engine::Vector3 p = camera->position();
  const engine::Vector3 f = camera->forward();
  // The ground point below is meaningful only for a view that looks down.
  ASSERT_LT(f.y, 0.0f);
  const engine::Vector3 g = p + f * (-p.y / f.y);
  const engine::Vector3 c = gunship->MapCentre();
  EXPECT_LE((g - engine::Vector3{c.x, 0.0f, c.z}).magnitude(), GunshipAbility::kViewLimit + 0.05f);
  BattleCommandLog::Instance().Reset();
}

// A held finger aims the gun at the ground under the view's centre: its
// fire shows, its animation fires, and the shots land there; the lifted
// finger puts both at rest.
TEST_F(GunshipTest, AHeldFingerAimsAtTheGroundUnderTheViewsCentreAndFiresThere) {
  constexpr int32_t kGroundLayer = 9;
  // The plane is put on the layer the host names, so that the aiming ray can find it.
  host().layers[1] = kGroundLayer;
  engine::GameObject* ground = engine::GameObject::Create("ground");
  ground->SetLayer(kGroundLayer);
  ground->AddComponent<engine::PlaneCollider>();
  BattleCommandLog& log = BattleCommandLog::Instance();
  log.StartRecording();
  AbilityRegistry::Instance().Activate(GunshipAbility::kTypeId, 1, FixedVector{F(25), F(25)}, nullptr);
  ASSERT_EQ(AbilityRegistry::Instance().GetActive().size(), 1u);
  auto* gunship = dynamic_cast<GunshipAbility*>(AbilityRegistry::Instance().GetActive().front().Get());
  ASSERT_NE(gunship, nullptr);
  ASSERT_TRUE(gunship->view->ownCamera);
  ASSERT_TRUE(gunship->animator);
  engine::Transform* camera = gunship->view->ownCamera->transform();
  camera->SetPosition({12.0f, 20.0f, 8.0f});
  // The middle of the view now meets the plane y = 0 at (12, 0, 14), the aim point expected below.
  camera->LookAt({12.0f, 0.0f, 14.0f});
  engine::GameObject* fire = gunship->fireEffect.Get();
  ASSERT_NE(fire, nullptr);
  EXPECT_FALSE(fire->activeSelf());
  const engine::Transform* canopy = gunship->transform()->Find(GunshipAbility::kHiddenChildName);
  ASSERT_NE(canopy, nullptr);
  EXPECT_FALSE(canopy->gameObject()->activeSelf()) << "hidden from the view from the gun";

  // Clearing the aim also zeroes the drag, so neither the gun nor the camera turns away during the
  // steps.
  host().aim = {};
  host().aim.present = true;
  host().aim.touchHeld = true;
  AbilityRegistry::Instance().DispatchTouch();
  EXPECT_NEAR(gunship->aimPoint.x, 12.0f, 1e-3f);
  EXPECT_NEAR(gunship->aimPoint.z, 14.0f, 1e-3f);
  EXPECT_TRUE(fire->activeSelf());
  EXPECT_EQ(gunship->animator->currentStateName(), GunshipAbility::kFiringState);
  // Past the warm-up the held finger fires at that point.
  for (int i = 0; i < 80 && RecordsWithCode(CommandCode::Ability122Cast).empty(); ++i) BattleStep();
  const auto shots = RecordsWithCode(CommandCode::Ability122Cast);
  ASSERT_FALSE(shots.empty());
  const FixedVector aimed = FixedVector::FromFloats(gunship->aimPoint.x, gunship->aimPoint.z);
  EXPECT_EQ(shots.front()[3], aimed.x.Raw());
  EXPECT_EQ(shots.front()[4], aimed.y.Raw());

  host().aim.touchHeld = false;
  host().aim.touchReleased = true;
  AbilityRegistry::Instance().DispatchTouch();
  EXPECT_FALSE(fire->activeSelf());
  EXPECT_EQ(gunship->animator->currentStateName(), GunshipAbility::kIdleState);
  AbilityRegistry::Instance().Reset();
  log.Reset();
}

TEST_F(GunshipTest, TheReplayStrikesAtTheRecordedPointsWithoutRecording) {
  ArmedStructure* target = Defender(10, 10);
  BattleCommandLog& log = BattleCommandLog::Instance();
  log.State = CommandLogState::Replaying;
  BattleReplay::Instance().Run({40, 38});
  // The shot lands 1 unit from the target, within the radius of 2, and takes 5 of its 1000 health.
  BattleReplay::Instance().Run({41, 39, 1, F(10).Raw(), F(11).Raw()});
  EXPECT_EQ(target->GetHealth(), F(995));
  // The y value is missing, so the record has four fields and is refused.
  EXPECT_FALSE(GunshipAbility::ReplayRecord({41, 39, 1, F(10).Raw()}));
  BattleReplay::Instance().Run({42, 40});
  EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
  // The log may hold no list at all or an empty one; either means that the replay recorded
  // nothing.
  EXPECT_FALSE(log.Records.has_value() && !log.Records->empty());
  log.Reset();
}

}  // namespace
}  // namespace game
