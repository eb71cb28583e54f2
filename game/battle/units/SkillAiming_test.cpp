// The skill aiming of the combat data registry: the state each target mode
// leads to, the target and point checks (cast range, unlimited range,
// categories, the map grid), and the commander's skill slots the confirms
// arm.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Prefabs.h"
#include "game/battle/core/BattleDataFiles_test.h"
#include "game/battle/core/BattleTestFixture_test.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/core/RangeRing.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/EntityCategory.h"
#include "game/battle/units/CombatDataRegistry.h"
#include "game/battle/units/CombatEntity.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/battle/units/SkillEntryFixture_test.h"

namespace game {
namespace {

class SkillAimingTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    BattleWorld::Instance().SetGrid(std::make_shared<BattleWorld::OccupancyGrid>(10, 10));
    commander_ = Spawn<CommanderUnit>("commander", [](CommanderUnit& c) {
      c.skillSlots[0] = {5, 20};
      c.skillSlots[1] = {6, CommanderUnit::kEmptySlotState};
    });
    commander_->SetPosition(FixedVector::FromFloats(2.0f, 2.0f));
    commander_->ChangeState(7);  // free to act
  }
  static CombatDataRegistry& aim() { return CombatDataRegistry::Instance(); }
  static void AddSkill(int32_t id, int32_t targetMode, float castRange) {
    testing::AddSkillEntry(id, targetMode, castRange);
  }

  CommanderUnit* commander_ = nullptr;
};

TEST_F(SkillAimingTest, EachTargetModeLeadsToItsAimingState) {
  using S = AimingStep;
  const struct {
    int32_t mode;
    AimingStep state;
  } cases[] = {{1, S::Ready},       {2, S::Ready},       {14, S::Ready},      {16, S::Ready},
               {3, S::AwaitPoint},  {7, S::AwaitPoint},  {11, S::AwaitPoint}, {4, S::AwaitTarget},
               {5, S::AwaitTarget}, {6, S::AwaitTarget}, {15, S::AwaitTarget}, {12, S::AwaitArea},
               {13, S::AwaitArea},  {0, S::None},        {17, S::None}};
  for (const auto& c : cases) {
    AddSkill(5, c.mode, 4.0f);
    aim().SelectEntity(commander_);
    EXPECT_EQ(aim().ChooseSkill(5, 1), c.state) << "mode " << c.mode;
  }
  // Nothing selected, an unknown skill, a missing level: nothing aimed.
  AddSkill(5, 3, 4.0f);
  EXPECT_EQ(aim().ChooseSkill(5, 2), AimingStep::None);
  EXPECT_EQ(aim().ChooseSkill(99, 1), AimingStep::None);
  aim().SelectEntity(nullptr);
  EXPECT_EQ(aim().ChooseSkill(5, 1), AimingStep::None);
  EXPECT_EQ(aim().GetChosenSkillId(), 0);
}

TEST_F(SkillAimingTest, APointMustBeInRangeAndOnTheGrid) {
  const struct {
    float castRange;
    float x, y;
    bool valid;
    AimingStep state;  // after the check
  } cases[] = {
      {0.0f, 9.0f, 9.0f, true, AimingStep::AwaitPoint},   // no cast range: true, the state unchanged
      {4.0f, 5.0f, 2.0f, true, AimingStep::Ready},
      {4.0f, 7.0f, 2.0f, false, AimingStep::AwaitPoint},  // out of range
      {4.0f, -0.5f, 2.0f, true, AimingStep::Ready},       // truncates to cell 0
      {4.0f, -1.0f, 2.0f, false, AimingStep::Ready},      // off the grid, the state already Ready
  };
  for (const auto& c : cases) {
    AddSkill(5, 3, c.castRange);
    aim().SelectEntity(commander_);
    ASSERT_EQ(aim().ChooseSkill(5, 1), AimingStep::AwaitPoint);
    EXPECT_EQ(aim().ValidateTargetPoint(Fixed::FromFloat(c.x), Fixed::FromFloat(c.y)), c.valid) << c.x;
    EXPECT_EQ(aim().AimingState, c.state) << c.x;
  }
  // Confirmed, the commander takes the skill of its first slot at the point.
  AddSkill(5, 3, 4.0f);
  aim().SelectEntity(commander_);
  aim().ChooseSkill(5, 1);
  EXPECT_EQ(aim().ConfirmSkillAtPoint(Fixed::FromFloat(3.0f), Fixed::FromFloat(2.0f)), AimingStep::AwaitPoint)
      << "not validated yet";
  ASSERT_TRUE(aim().ValidateTargetPoint(Fixed::FromFloat(3.0f), Fixed::FromFloat(2.0f)));
  EXPECT_EQ(aim().ConfirmSkillAtPoint(Fixed::FromFloat(3.0f), Fixed::FromFloat(2.0f)), AimingStep::Ordered);
  EXPECT_EQ(commander_->activeSkillId, 5);
  EXPECT_TRUE(commander_->IsSkillPending());
  EXPECT_EQ(commander_->GetSkillPoint(), FixedVector::FromFloats(3.0f, 2.0f));
}

TEST_F(SkillAimingTest, ATargetMustFitTheModeAndBeWithinReach) {
  auto* building = Spawn<CombatEntity>("building", [](CombatEntity& e) { e.category = kCategoryArmedStructure; });
  building->SetFootprint(4, 4);
  building->SetPosition(FixedVector::FromFloats(8.0f, 2.0f));  // 6 away
  auto* unit = Spawn<CombatEntity>("unit", [](CombatEntity& e) { e.category = kCategoryUnit; });
  unit->SetPosition(FixedVector::FromFloats(2.0f, 9.0f));  // 7 away
  const struct {
    int32_t mode;
    float castRange;
    CombatEntity* target;
    bool valid;
  } cases[] = {
      {4, 4.0f, building, true},   // 4 + half the footprint reaches 6
      {4, 3.0f, building, false},
      {4, 0.0f, building, false},  // no cast range
      {4, -1.0f, unit, false},     // mode 4 takes buildings only
      {5, -1.0f, unit, false},     // nor does mode 5 take units
      {15, -1.0f, unit, false},
      {6, -1.0f, building, false},
  };
  for (const auto& c : cases) {
    AddSkill(5, c.mode, c.castRange);
    aim().SelectEntity(commander_);
    aim().ChooseSkill(5, 1);
    EXPECT_EQ(aim().ValidateTargetEntity(c.target->gameObject()), c.valid) << "mode " << c.mode << " " << c.castRange;
  }
  // Unlimited range reaches a building anywhere.
  AddSkill(5, 15, -1.0f);
  aim().SelectEntity(commander_);
  aim().ChooseSkill(5, 1);
  EXPECT_TRUE(aim().ValidateTargetEntity(building->gameObject()));
  EXPECT_EQ(aim().ConfirmSkillOnTarget(building->gameObject()), AimingStep::Ordered);
  EXPECT_EQ(commander_->GetSkillTarget(), building);
}

// A skill held in both slots takes the first slot's state, whichever slot
// the touch came from; an empty first slot arms nothing even when the
// second holds the skill ready.
TEST_F(SkillAimingTest, ASkillHeldTwiceTakesTheFirstSlotsState) {
  struct Case {
    int32_t firstState, secondState;
    int32_t armed;  // the skill armed: 0 for none
    int32_t state;  // the commander's state after
  };
  const int32_t before = commander_->GetState();
  for (const Case c : {Case{21, 22, 8, 21}, Case{CommanderUnit::kEmptySlotState, 22, 0, before}}) {
    SCOPED_TRACE(c.firstState);
    commander_->ChangeState(before);
    commander_->skillSlots[0] = {8, c.firstState};
    commander_->skillSlots[1] = {8, c.secondState};
    commander_->UseSkill(8, 1);
    EXPECT_EQ(commander_->activeSkillId, c.armed);
    EXPECT_EQ(commander_->GetState(), c.state);
  }
}

TEST_F(SkillAimingTest, AnEmptySlotOrAnUnheldSkillArmsNothing) {
  commander_->UseSkill(6, 1);
  EXPECT_EQ(commander_->activeSkillId, 0) << "skill 6 sits in an empty slot";
  commander_->UseSkill(7, 1);
  EXPECT_EQ(commander_->activeSkillId, 0) << "no slot holds skill 7";
  commander_->UseSkill(5, 2);
  EXPECT_EQ(commander_->activeSkillId, 5);
  EXPECT_EQ(commander_->activeSkillLevel, 2);
}


TEST_F(SkillAimingTest, ChoosingShowsTheSkillsRangeRingAndCancelOrConfirmClosesIt) {
  testing::ScopedBattleData data;
  engine::Prefabs::Register("test/skillring", [](engine::Transform* parent) {
    engine::GameObject* ring = engine::GameObject::Create("ring", parent);
    ring->AddComponent<RangeRing>();
    return ring;
  });
  data.WriteModelBundle({{std::string(FixedMath::AssetName(2)), "test/skillring"}});
  host().inBattlePhase = false;
  // A skill that acts at once shows its effect radius, an aimed one its
  // cast range.
  AddSkill(5, 3, 4.0f);
  aim().SelectEntity(commander_);
  ASSERT_EQ(aim().ChooseSkill(5, 1), AimingStep::AwaitPoint);
  ASSERT_NE(commander_->GetSkillRing(), nullptr);
  EXPECT_EQ(commander_->GetSkillRing()->toScale(), 4.0f);
  aim().CancelSkill();
  EXPECT_EQ(commander_->GetSkillRing(), nullptr);
  EXPECT_EQ(aim().AimingState, AimingStep::None);

  AddSkill(5, 2, 9.0f);
  testing::SetSkillRadius(5, 2.5f);
  aim().SelectEntity(commander_);
  ASSERT_EQ(aim().ChooseSkill(5, 1), AimingStep::Ready);
  ASSERT_NE(commander_->GetSkillRing(), nullptr);
  EXPECT_EQ(commander_->GetSkillRing()->toScale(), 2.5f);
  EXPECT_EQ(aim().ConfirmSkillOnSelf(), AimingStep::Ordered);
  EXPECT_EQ(commander_->GetSkillRing(), nullptr);

  // While a battle is fought the ring slot yields none.
  host().inBattlePhase = true;
  aim().SelectEntity(commander_);
  aim().ChooseSkill(5, 1);
  EXPECT_EQ(commander_->GetSkillRing(), nullptr);
}


// The marking skill takes a hub building (type 15) in any target mode and
// nothing else, not even the armed structure its mode 4 would take.
TEST_F(SkillAimingTest, TheMarkingSkillTakesOnlyTheHubsBuildings) {
  constexpr int32_t kMarkingSkill = 132;
  commander_->skillSlots[0] = {kMarkingSkill, 20};
  auto* hub = Spawn<CombatEntity>("hub", [](CombatEntity& e) { e.category = kCategoryBuilding; });
  hub->SetId(71);
  hub->SetPosition(FixedVector::FromFloats(3.0f, 3.0f));
  auto* armed = Spawn<CombatEntity>("armed", [](CombatEntity& e) { e.category = kCategoryArmedStructure; });
  armed->SetId(72);
  armed->SetPosition(FixedVector::FromFloats(3.0f, 2.0f));
  host().baseBuildingTypes = {{71, 15}, {72, 7}};
  for (const int32_t mode : {4, 6}) {
    SCOPED_TRACE(mode);
    AddSkill(kMarkingSkill, mode, -1.0f);
    aim().SelectEntity(commander_);
    aim().ChooseSkill(kMarkingSkill, 1);
    EXPECT_TRUE(aim().ValidateTargetEntity(hub->gameObject()));
    EXPECT_FALSE(aim().ValidateTargetEntity(armed->gameObject()));
    aim().CancelSkill();
  }
  host().baseBuildingTypes.clear();
}

}  // namespace
}  // namespace game
