// A camp figure's phases: walking in (arrival by the camp's footprint with
// a margin of 5 units, also after a failed path), sinking for path type 18,
// the walk between spots and the idle pause.

#include <gtest/gtest.h>

#include <vector>

#include "engine/object/Transform.h"
#include "game/base/presentation/CampUnitBehaviour.h"
#include "game/base/presentation/FiguresFixture_test.h"
#include "game/battle/core/PathAgent.h"
#include "game/battle/units/BattleUnit.h"

namespace game {
namespace {

// Builds camp figures by hand and drives them one update at a time, so that each phase can be
// checked without waiting for the ones before it. WalkingIn hangs a figure under the world root,
// gives it a path agent that has no order yet, sets the walk-in phase and binds the camp. The
// tests then move the figure, force a phase or destroy the camp, and read the phase back. One test
// lets the spawner make the figure instead, to cover a unit that starts at its camp.
class CampUnitBehaviourTest : public testing::FiguresTest {
 protected:
  // A figure of the type, walking in to the camp from (x, z) of the world root.
  CampUnitBehaviour* WalkingIn(Building* camp, int32_t type, float x, float z) {
    engine::GameObject* object = BattleUnit::SpawnEffectWithValue("Rifleman", 0);
    object->transform()->SetParent(root_->transform(), false);
    object->transform()->SetLocalPosition({x, 0.0f, z});
    auto* unit = object->GetComponent<BattleUnit>();
    unit->SetTypeId(type);
    unit->CreatePathAgent();
    auto* behaviour = object->AddComponent<CampUnitBehaviour>();
    behaviour->phase = CampUnitBehaviour::kPhaseWalkingIn;
    behaviour->SetCamp(camp);
    return behaviour;
  }
};

// On each axis the accepted range runs from -5 to 3 + 5 = 8, both ends included. The case (8, 8)
// lies about 7.07 from the footprint's corner and still arrives, so the margin counts per axis and
// not as a distance.
TEST_F(CampUnitBehaviourTest, AWalkInWithoutPathArrivesWithinFiveUnitsOfTheCampFootprint) {
  struct Case {
    float x, z;
    bool arrives;
  };
  // The camp's 3 x 3 footprint stands from its world position; the margin is 5.
  const std::vector<Case> cases = {{0.0f, 0.0f, true}, {-5.0f, 0.0f, true}, {8.0f, 8.0f, true},
                                   {-5.5f, 0.0f, false}, {0.0f, 8.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.z);
    Building* camp = Make(40, SpawnManager::kCampTypeId, 1, Building::kStateIdle, {10, 10});
    const engine::Vector3 at = camp->transform()->position();
    CampUnitBehaviour* figure = WalkingIn(camp, 1, at.x + c.x, at.z + c.z);
    // An idle agent shows that no path is running, so the arrival below can only come from the
    // position.
    ASSERT_EQ(figure->GetComponent<BattleUnit>()->GetPathAgent()->GetMoveState(), PathAgent::kStateIdle);
    figure->Update();
    if (c.arrives) {
      EXPECT_EQ(figure->phase, CampUnitBehaviour::kPhasePicking);
      // Arrival also moves the figure under the camp's display anchor; until then it hangs under
      // the world root.
      EXPECT_EQ(figure->transform()->parent(), camp->GetDisplayAnchor()->transform());
    } else {
      EXPECT_EQ(figure->phase, CampUnitBehaviour::kPhaseWalkingIn) << "ordered to the camp again";
    }
    // Figure and camp both go before the next case, which makes a camp with the same id 40 again.
    engine::Object::DestroyImmediate(figure->gameObject());
    BaseView::Instance().DestroyAll();
  }
}

// The camp is destroyed and made again as a new object with the same id. Only the stored id can
// lead the figure to it, as the old reference points at the object that is gone.
TEST_F(CampUnitBehaviourTest, AWalkInWaitsForItsCampAndFindsItAgainById) {
  Building* camp = Make(40, SpawnManager::kCampTypeId, 1);
  CampUnitBehaviour* figure = WalkingIn(camp, 1, 0.0f, 0.0f);
  EXPECT_EQ(figure->campId(), 40);
  BaseView::Instance().DestroyAll();
  Step();
  figure->Update();
  EXPECT_EQ(figure->phase, CampUnitBehaviour::kPhaseWalkingIn) << "no camp: it waits";
  Building* again = Make(40, SpawnManager::kCampTypeId, 1);
  // Standing on the new camp's position makes the arrival test pass in the same update that finds
  // the camp.
  figure->transform()->SetPosition(again->transform()->position());
  figure->Update();
  EXPECT_EQ(figure->GetCamp(), again);
  EXPECT_EQ(figure->phase, CampUnitBehaviour::kPhasePicking);
}

TEST_F(CampUnitBehaviourTest, PathTypeEighteenSinksThreeAndAHalfUnitsAndStaysDownWhileIdle) {
  Building* camp = Make(40, SpawnManager::kCampTypeId, 1);
  CampUnitBehaviour* figure = WalkingIn(camp, CampUnitBehaviour::kSinkingType, 0.0f, 0.0f);
  figure->transform()->SetPosition(camp->transform()->position());
  figure->Update();
  ASSERT_EQ(figure->phase, CampUnitBehaviour::kPhaseSinking);
  engine::GameObject* model = figure->GetComponent<BattleUnit>()->GetModel();
  ASSERT_NE(model, nullptr);
  int frames = 0;
  // The cap of 200 ends the loop even if the phase never changes. Sinking goes by updates and not
  // by time: 3.5 / 0.05 = 70 calls, give or take one for the rounding of the repeated sum.
  while (figure->phase == CampUnitBehaviour::kPhaseSinking && frames < 200) {
    figure->Update();
    ++frames;
  }
  EXPECT_NEAR(frames, 70, 1) << "0.05 a frame";
  EXPECT_LE(model->transform()->localPosition().y, CampUnitBehaviour::kSunkDepth);
  figure->phase = CampUnitBehaviour::kPhaseIdle;
  // The model is lifted back to ground level on purpose: a single idle update has to put it down
  // to the sunk depth again.
  model->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
  figure->Update();
  EXPECT_FLOAT_EQ(model->transform()->localPosition().y, CampUnitBehaviour::kSunkDepth);
}

TEST_F(CampUnitBehaviourTest, AFigurePlacedAtItsCampTurnsAtOnceAndWalksAfterItsIdleTime) {
  Building* camp = Make(40, SpawnManager::kCampTypeId, 1);
  UnitStatsModel::Instance().AddUnits(TroopType{1}, 1);
  Spawns().Tick();
  std::vector<BattleUnit*> figures = UnitsOf(camp->GetDisplayAnchor());
  ASSERT_EQ(figures.size(), 1u);
  auto* figure = figures[0]->gameObject()->GetComponent<CampUnitBehaviour>();
  engine::Transform* model = figures[0]->GetModel()->transform();
  // The tilt of 10 degrees about x must be gone after the first turn, which leaves x and z of the
  // rotation at zero.
  model->SetRotation(engine::Quaternion::Euler(10.0f, 0.0f, 0.0f));
  // With a pause of 2 s the figure is still idle after the first 0.5 s. The loop below adds up to
  // 8 * 0.25 = 2 s, which takes it past the pause at 2.5 s.
  figure->idleTime = 2;
  StepSeconds(0.5f);
  EXPECT_NEAR(model->rotation().x, 0.0f, 1e-4f) << "a heading about the vertical axis only";
  EXPECT_NEAR(model->rotation().z, 0.0f, 1e-4f);
  EXPECT_EQ(figure->phase, CampUnitBehaviour::kPhaseIdle);
  // Its walk may be short enough to end, and idle it again, within the
  // same two seconds: what counts is that it left idle.
  bool walked = false;
  for (int frame = 0; frame < 8 && !walked; ++frame) {
    Step(0.25f);
    walked = figure->phase != CampUnitBehaviour::kPhaseIdle;
  }
  EXPECT_TRUE(walked) << "it walks once its idle time is up";
}

// With a duration of 0 and a frame of 0 s the timer stands exactly at the end of the walk. The
// walk must count as done there, without a division by the duration.
TEST_F(CampUnitBehaviourTest, AWalkToTheSpotItStandsOnEndsOnTheNextFrame) {
  Building* camp = Make(40, SpawnManager::kCampTypeId, 1);
  CampUnitBehaviour* figure = WalkingIn(camp, 1, 0.0f, 0.0f);
  figure->phase = CampUnitBehaviour::kPhaseWalking;
  figure->startPosition = figure->transform()->localPosition();
  figure->targetSpot = figure->startPosition;
  figure->walkDuration = 0.0f;
  figure->timer = 0.0f;
  Step(0.0f);
  EXPECT_EQ(figure->phase, CampUnitBehaviour::kPhaseIdle);
  EXPECT_EQ(figure->GetComponent<BattleUnit>()->GetState(), 0);
}

TEST_F(CampUnitBehaviourTest, SpotsLieWithinTwoUnitsRoundedToHundredths) {
  Building* camp = Make(40, SpawnManager::kCampTypeId, 1);
  CampUnitBehaviour* figure = WalkingIn(camp, 1, 0.0f, 0.0f);
  figure->startPosition = {0.0f, 0.25f, 0.0f};
  // The spots are random, so the limits are checked over 50 draws. The height has to be the 0.25
  // of the start position, and the tolerance allows for hundredths that a float cannot hold
  // exactly.
  for (int i = 0; i < 50; ++i) {
    const engine::Vector3 spot = figure->PickSpot();
    EXPECT_LE(std::abs(spot.x), 2.0f);
    EXPECT_LE(std::abs(spot.z), 2.0f);
    EXPECT_FLOAT_EQ(spot.y, 0.25f);
    EXPECT_NEAR(spot.x * 100.0f, std::nearbyint(spot.x * 100.0f), 1e-3f);
  }
}

}  // namespace
}  // namespace game
