/*
 * Checks the flight's timing and steering, the parts it shows and hides, and the strike both live
 * and replayed. Tests either step the whole ability through frames, or set its phase by hand and
 * call ApproachTick or Steer directly to leave the clock out. A strike is seen through a
 * defender's health and through the records in the command log. That log is shared by all tests,
 * so those that record or replay reset it at their end.
 */
#include "game/battle/abilities/DivingStrikeAbility.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/abilities/AbilityRegistry.h"
#include "game/battle/abilities/AbilityTestSupport_test.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleReplay.h"
#include "game/battle/core/BattleStep.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/demo/DemoModelPrefabs.h"
#include "engine/media/Animation.h"
#include "engine/media/Camera.h"
#include "game/battle/units/ArmedStructure.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/core/ObjectPool.h"

namespace game {
namespace {

class DivingStrikeTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    RegisterAbilityPrefabTable();
    // The pool builds plain empty objects by name, so the sight can be fetched without any asset
    // for it.
    ObjectPool::SetFactory([](const std::string& name) { return engine::GameObject::Create(name); });
    MakeMap(60, 60);
  }
  void TearDown() override {
    BattleTest::TearDown();
  }
  // Gives the type a level row whose strike costs 40 health. It is not part of SetUp because one
  // test needs the strike to find no data.
  static void AddData() {
    auto entry = CombatDataEntry::Create(CombatDataKind::Kind2, DivingStrikeAbility::kTypeId);
    entry->SetSingleLevel(1, 1, F(40), F(0), F(0), F(3), F(0));
    CombatDataRegistry::Instance().GetEntries()[DivingStrikeAbility::kTypeId] = entry;
  }
  ArmedStructure* Defender(double x, double y) {
    // With 1000 health one strike leaves 960 and a second would leave 920, so the exact value also
    // shows that the strike fell once.
    auto* s = Spawn<ArmedStructure>("defender", [](ArmedStructure& a) { a.SetMaxHealth(F(1000)); });
    s->SetPosition(F(x), F(y));
    s->Step();
    s->StartAttacking();
    return s;
  }
  DivingStrikeAbility* Cast() {
    // The cast point is left at its default, since the ability takes its target from the view and
    // not from the cast.
    AbilityRegistry::Instance().Activate(DivingStrikeAbility::kTypeId, 1, FixedVector{}, nullptr);
    const auto& active = AbilityRegistry::Instance().GetActive();
    // Null when nothing is active or the newest ability is of another class, so callers assert on
    // the result before using it.
    return active.empty() ? nullptr : dynamic_cast<DivingStrikeAbility*>(active.back().Get());
  }
};

TEST_F(DivingStrikeTest, TheApproachGrowsByTheTriangleNumbersAndStrikesOnTheFirstTickPast110) {
  AddData();
  BattleCommandLog::Instance().StartRecording();
  ArmedStructure* centre = Defender(25, 25);
  DivingStrikeAbility* dive = Cast();
  ASSERT_NE(dive, nullptr);
  // Setting the phase by hand skips the opening, and calling ApproachTick directly makes the count
  // of moves independent of battle time.
  dive->state = DivingStrikeAbility::Phase::Approach;
  engine::Transform* holder = dive->flightHolder.Get();
  const float z0 = holder->localPosition().z;
  int n = 0;
  while (dive->state == DivingStrikeAbility::Phase::Approach) {
    dive->ApproachTick();
    // Leaves before the count goes up, so n holds only the ticks that moved the holder.
    if (dive->state != DivingStrikeAbility::Phase::Approach) break;
    ++n;
    // After n moves the steps 0, 0.015, 0.03 and so on have been added up. For n = 3 that is
    // 0.045, the same as 0.015 * 3 * 2 / 2.
    EXPECT_NEAR(holder->localPosition().z, z0 + 0.015f * static_cast<float>(n * (n - 1)) / 2.0f, 1e-3f);
  }
  // The tick that would pass 110 completes it without moving.
  EXPECT_LE(holder->localPosition().z, DivingStrikeAbility::kApproachEnd);
  // The completing tick returns before the step grows, so position plus step is still the very
  // value that was refused.
  EXPECT_GT(holder->localPosition().z + dive->approachStep, DivingStrikeAbility::kApproachEnd);
  // The reference turns empty when the ability is destroyed; the plain pointer must not be used
  // after the step below.
  const engine::Ref<DivingStrikeAbility> alive(dive);
  Step(1.0f / 64.0f);
  BattleStep::Run();
  EXPECT_FALSE(alive);
  EXPECT_EQ(RecordsWithCode(CommandCode::Ability157Cast).size(), 1u);
  EXPECT_EQ(centre->GetHealth(), F(960));  // the map centre: the target without a ground hit
  BattleCommandLog::Instance().Reset();
}

// Its start lets go of a drag still held; 0.3 s in the flight holder turns
// on its side, and at 1.2 s the approach starts and tells the panel once.
TEST_F(DivingStrikeTest, TheOpeningTurnsTheHolderAtThreeTenthsAndStartsTheApproachAtOnePointTwo) {
  DivingStrikeAbility* dive = Cast();
  ASSERT_NE(dive, nullptr);
  int approaches = 0;
  dive->onApproachStarted = [&approaches] { ++approaches; };
  engine::Transform* holder = dive->flightHolder.Get();
  ASSERT_NE(holder, nullptr);
  Fixed elapsed;
  // A time of -1 stands for not seen yet, as a measured time cannot be negative.
  Fixed turnedAt = F(-1);
  Fixed approachAt = F(-1);
  // The limit of 200 frames is about 3.1 s, well past the opening, so a flight that never reaches
  // the approach fails instead of hanging.
  for (int frame = 0; frame < 200 && approachAt < Fixed::Zero; ++frame) {
    Step(1.0f / 64.0f);
    BattleStep::Run();
    // Added after the step has run, so it includes the time that step has just used and matches
    // the ability's own timer.
    elapsed = elapsed + BattleClock::GetDeltaTime();
    const float z = holder->localEulerAngles().z;
    // The same quarter turn may be read back as 270 or as -90 degrees, so both are accepted.
    if (turnedAt < Fixed::Zero && (std::abs(z - 270.0f) < 0.01f || std::abs(z + 90.0f) < 0.01f)) turnedAt = elapsed;
    if (dive->state == DivingStrikeAbility::Phase::Approach) approachAt = elapsed;
    EXPECT_EQ(approaches, approachAt < Fixed::Zero ? 0 : 1);
  }
  EXPECT_EQ(host().aimsCleared, 1) << "once, at the start";
  const Fixed tick = BattleClock::GetDeltaTime();
  // Each change falls on the first step at or past its limit, hence a window one tick wide. With
  // steps of 32 raw units the turn, due at 614, comes at 640, and the approach, due at 2457, comes
  // at 2464.
  EXPECT_GE(turnedAt, DivingStrikeAbility::kTurnSeconds);
  EXPECT_LT(turnedAt, DivingStrikeAbility::kTurnSeconds + tick);
  EXPECT_GE(approachAt, DivingStrikeAbility::kOpeningSeconds);
  EXPECT_LT(approachAt, DivingStrikeAbility::kOpeningSeconds + tick);
}

TEST_F(DivingStrikeTest, TheSightAndTheModelRideUnderTheCameraAndTheApproachHidesThePartAndTheOverlay) {
  // The model's prefab comes from the demo set; when no model spawns, TakeViewParts leaves the
  // model, its animation and its part empty.
  ASSERT_TRUE(DemoModelPrefabs::Register());
  DivingStrikeAbility* dive = Cast();
  ASSERT_NE(dive, nullptr);
  Step(1.0f / 64.0f);  // its start
  const engine::Camera* camera = dive->view->ownCamera.Get();
  ASSERT_NE(camera, nullptr);
  engine::GameObject* sight = dive->sightObject.Get();
  engine::GameObject* model = dive->model.Get();
  ASSERT_NE(sight, nullptr);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(sight->name(), DivingStrikeAbility::kSightObjectName);
  EXPECT_EQ(sight->transform()->parent(), camera->transform());
  EXPECT_EQ(sight->transform()->localPosition(), DivingStrikeAbility::kSightMount);
  EXPECT_TRUE(sight->activeSelf()) << "shown as the view starts";
  EXPECT_EQ(model->transform()->parent(), camera->transform());
  EXPECT_EQ(model->transform()->localPosition(), DivingStrikeAbility::kModelMount);
  EXPECT_NEAR(model->transform()->localEulerAngles().y, 180.0f, 0.01f);
  engine::Animation* animation = dive->modelAnimation.Get();
  engine::GameObject* part = dive->modelPart.Get();
  engine::GameObject* overlay = dive->overlayPart.Get();
  ASSERT_NE(animation, nullptr);
  ASSERT_NE(part, nullptr);
  ASSERT_NE(overlay, nullptr);
  // The part to be hidden must not be the animated child, or the dive clip's object would vanish
  // at the approach.
  EXPECT_NE(part, animation->gameObject());
  EXPECT_TRUE(part->activeSelf());
  EXPECT_TRUE(overlay->activeSelf()) << "shown through the opening";
  bool played = false;
  for (int frame = 0; frame < 200 && dive->state != DivingStrikeAbility::Phase::Approach; ++frame) {
    Step(1.0f / 64.0f);
    BattleStep::Run();
    // Gathered over all frames, because the clip may have finished before the approach begins.
    played = played || animation->IsPlaying(DivingStrikeAbility::kModelClip);
  }
  ASSERT_EQ(dive->state, DivingStrikeAbility::Phase::Approach);
  EXPECT_TRUE(played) << "the clip plays as the holder turns";
  EXPECT_FALSE(part->activeSelf());
  EXPECT_FALSE(overlay->activeSelf());

  // Taken while both objects still exist, so that their destruction can be seen without touching
  // the plain pointers.
  const engine::Ref<engine::GameObject> modelRef(model), sightRef(sight);
  AbilityRegistry::Instance().RemoveAbility(dive);
  Step(1.0f / 64.0f);
  EXPECT_FALSE(modelRef) << "the model goes with the ability";
  EXPECT_FALSE(sightRef) << "and the sight with its camera";
}

TEST_F(DivingStrikeTest, ADragStopsAt45OnOneAxisWhileTheOtherFollows) {
  BattleCommandLog::Instance().StartRecording();
  DivingStrikeAbility* dive = Cast();
  ASSERT_NE(dive, nullptr);
  dive->state = DivingStrikeAbility::Phase::Approach;
  const float x0 = dive->rig->localPosition().x;
  // 5 and 0.5 a frame: the ninth horizontal step would reach 45.
  for (int i = 0; i < 9; ++i) dive->Steer(100.0f, 10.0f, 0.1f);
  // Eight steps of 5 give 40. The ninth is refused whole rather than cut short, so the offset
  // stays at 40 while the vertical one takes all nine of its steps.
  EXPECT_FLOAT_EQ(dive->horizontalOffset, 40.0f);
  EXPECT_FLOAT_EQ(dive->verticalOffset, 4.5f);
  EXPECT_FLOAT_EQ(dive->rig->localPosition().x, x0 - 40.0f);
  for (int i = 0; i < 100; ++i) dive->Steer(0.0f, 10.0f, 0.1f);
  // From 4.5, eighty steps of 0.5 reach 44.5; the next would touch 45, so the last twenty change
  // nothing.
  EXPECT_FLOAT_EQ(dive->verticalOffset, 44.5f);
  BattleCommandLog::Instance().Reset();
}

TEST_F(DivingStrikeTest, WithoutCombatDataTheStrikeIsRecordedButHarmsNobody) {
  BattleCommandLog::Instance().StartRecording();
  ArmedStructure* centre = Defender(10, 10);
  // Taken from the prefab without a cast: ApplyStrike needs neither the view nor a phase.
  auto* dive = dynamic_cast<DivingStrikeAbility*>(AbilityRegistry::LoadPrefabAbility(157));
  ASSERT_NE(dive, nullptr);
  // Aimed exactly at the defender, so its full health cannot be put down to distance.
  dive->ApplyStrike(157, 1, F(10), F(10));
  EXPECT_EQ(RecordsWithCode(CommandCode::Ability157Cast).size(), 1u);
  EXPECT_EQ(centre->GetHealth(), F(1000));
  BattleCommandLog::Instance().Reset();
}

TEST_F(DivingStrikeTest, TheReplayStrikesAtTheRecordedPoint) {
  AddData();
  ArmedStructure* centre = Defender(10, 10);
  BattleCommandLog& log = BattleCommandLog::Instance();
  log.State = CommandLogState::Replaying;
  BattleReplay::Instance().Run({50, 35});
  // The fields are tick 51, command 37, level 1, the point as raw values (10 is 20480 raw) and the
  // unread last field.
  BattleReplay::Instance().Run({51, 37, 1, F(10).Raw(), F(10).Raw(), -1});
  EXPECT_EQ(centre->GetHealth(), F(960));
  // Four fields instead of six: refused on its size, before the missing y is read.
  EXPECT_FALSE(DivingStrikeAbility::ReplayRecord({51, 37, 1, F(10).Raw()}));
  // The replay works on the prefab's component, so it leaves nothing in the active list.
  EXPECT_TRUE(AbilityRegistry::Instance().GetActive().empty());
  log.Reset();
}

}  // namespace
}  // namespace game
