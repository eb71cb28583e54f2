// The visiting craft: flight to the pad (a second leg when the pad moved),
// landing and take-off in 2 s with the landed report at 1 s, the fly-out's
// removal, pad heights by level, a restored visit kept on the pad, and a
// craft without a pad removing itself.

#include "game/core/ClientSession.h"
#include "game/models/VisitorCraft.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/models/StateFlowMachine.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class VisitorCraftTest : public engine::RuntimeTest {
 protected:
  static constexpr float kDt = 0.125f;  // exact in binary: phase times add up exactly
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
  }
  void TearDown() override {
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }
  static Building* AddPad(int32_t level, engine::Vector3 at) {
    auto record = std::make_shared<MapObjectData>();
    record->id = 7;
    record->typeId = VisitorCraft::kPadType;
    record->level = level;
    Building* pad = BaseView::Instance().CreateBuildingObject(record);
    pad->transform()->SetPosition(at);
    return pad;
  }
  static engine::Ref<VisitorCraft> MakeCraft() {
    return engine::Ref<VisitorCraft>(engine::GameObject::Create("craft")->AddComponent<VisitorCraft>());
  }
  // Steps until the craft is in the phase (or gone); the seconds it took.
  float StepUntilPhase(const engine::Ref<VisitorCraft>& craft, int32_t phase) {
    float t = 0.0f;
    while (craft && craft->GetPhase() != phase && t < 60.0f) {
      Step(kDt);
      t += kDt;
    }
    return t;
  }
};

// The reward flow restores a visit by placing the new craft on the pad
// before its first frame: it stays there, ready to be tapped, until sent away.
TEST_F(VisitorCraftTest, ACraftPlacedOnThePadBeforeItsFirstFrameStaysThere) {
  AddPad(2, engine::Vector3(10.0f, 0.0f, 20.0f));
  engine::Ref<VisitorCraft> craft = MakeCraft();
  craft->PlaceOnPad();
  for (int i = 0; i < 8; ++i) Step(kDt);
  ASSERT_TRUE(craft);
  EXPECT_EQ(craft->GetPhase(), VisitorCraft::kPhaseOnPad);
  const engine::Vector3 at = craft->transform()->position();
  EXPECT_FLOAT_EQ(at.x, 10.0f);
  EXPECT_FLOAT_EQ(at.y, 0.16f);
  EXPECT_FLOAT_EQ(at.z, 20.0f);
  EXPECT_TRUE(craft->landed);
  EXPECT_TRUE(StateFlowMachine::Instance().IsVisitorReady());
  craft->Depart();
  StepUntilPhase(craft, -1);
  EXPECT_FALSE(craft) << "gone after its fly-out";
}

TEST_F(VisitorCraftTest, ACraftWithoutAPadRemovesItself) {
  engine::Ref<VisitorCraft> craft = MakeCraft();
  for (int i = 0; i < 5; ++i) Step(kDt);
  EXPECT_FALSE(craft);
}

TEST_F(VisitorCraftTest, FliesToThePadLandsInTwoSecondsAndLeavesAfterSix) {
  Building* pad = AddPad(5, {10.0f, 0.0f, 10.0f});
  engine::Ref<VisitorCraft> craft = MakeCraft();
  Step(kDt);
  ASSERT_TRUE(craft);
  EXPECT_EQ(craft->transform()->position().x, 60.0f) << "it starts at its fixed point";
  for (int i = 0; i < 8; ++i) Step(kDt);
  pad->transform()->SetPosition({20.0f, 0.0f, 0.0f});  // the pad moves during the flight
  StepUntilPhase(craft, 2);
  ASSERT_TRUE(craft);
  EXPECT_FLOAT_EQ(craft->padHeight, 0.23f);
  EXPECT_NEAR(craft->transform()->position().x, 20.0f, 0.5f) << "a second leg to where the pad went";
  EXPECT_NEAR(craft->transform()->position().z, 0.0f, 0.5f);

  // Landing: reported 1 s in, on the pad at 2 s.
  for (int i = 0; i < 7; ++i) Step(kDt);
  EXPECT_FALSE(craft->landed);
  Step(kDt);
  EXPECT_TRUE(craft->landed);
  EXPECT_EQ(StepUntilPhase(craft, 3), 8 * kDt);
  EXPECT_EQ(craft->transform()->parent(), pad->transform());
  EXPECT_TRUE(StateFlowMachine::Instance().VisitorReady);

  craft->Depart();
  EXPECT_EQ(craft->GetPhase(), 4);
  for (int i = 0; i < 8; ++i) Step(kDt);
  EXPECT_FALSE(craft->landed) << "lifted off 1 s in";
  StepUntilPhase(craft, 5);
  ASSERT_TRUE(craft);
  for (int i = 0; i < 48; ++i) Step(kDt);
  EXPECT_TRUE(craft) << "6 s of fly-out: not yet";
  Step(kDt);
  Step(kDt);
  EXPECT_FALSE(craft);
}

TEST_F(VisitorCraftTest, PadHeightsByLevel) {
  const struct {
    int32_t level;
    float height;  // starting from 0.5
  } cases[] = {{1, 0.0f}, {2, 0.16f}, {9, 0.72f}, {11, 1.0f}, {0, 0.5f}, {12, 0.5f}};
  for (const auto& c : cases) {
    BaseView::Instance().Reset();
    AddPad(c.level, {0.0f, 0.0f, 0.0f});
    engine::Ref<VisitorCraft> craft = MakeCraft();
    Step(kDt);
    craft->padHeight = 0.5f;
    craft->PlaceOnPad();
    EXPECT_FLOAT_EQ(craft->padHeight, c.height) << c.level;
    EXPECT_EQ(craft->GetPhase(), 3);
    EXPECT_TRUE(craft->landed);
    engine::Object::Destroy(craft->gameObject());
    Step(kDt);
  }
}

}  // namespace
}  // namespace game
