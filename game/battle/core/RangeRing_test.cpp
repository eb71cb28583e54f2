/*
 * Checks the scale, fade, spin and end of three ring components by stepping a real runtime with
 * chosen frame times. Each test builds a small object tree, adds the ring, calls Show and compares
 * the children's scale and tint after every step with values worked out from the opening and
 * closing curves. Most steps are fractions such as 0.25 s that floats hold exactly, so progress
 * lands on the curve's key points. Rings that destroy themselves are watched through a Ref, which
 * turns false once they are gone.
 */
#include "game/battle/core/RangeRing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/SingleRing.h"
#include "game/battle/core/UnitRing.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// Notes the scale its object had when it went.
class ScaleProbe : public engine::MonoBehaviour {
 public:
  // Writes through a pointer the test owns, so `last` has to be set before the object can go, and
  // the float has to outlive it.
  void OnDestroy() override { *last = transform()->localScale().x; }
  float* last = nullptr;
};

class RingTest : public engine::RuntimeTest {
 protected:
  // A child with a renderer of its own shared material.
  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* child = engine::GameObject::Create(name, parent->transform());
    child->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    return child;
  }
  static float Alpha(const std::shared_ptr<engine::Material>& m) { return m->GetColor(RangeRing::kTintProperty).a; }

  // The children come first because RangeRing looks them up by name in Awake, which has already
  // run when the tests read innerRing() before any step.
  RangeRing* Ring() {
    engine::GameObject* go = engine::GameObject::Create("ring");
    Child(go, RangeRing::kInnerRingName);
    Child(go, RangeRing::kOuterRingName);
    return go->AddComponent<RangeRing>();
  }
};

TEST_F(RingTest, ARangeRingOpensWithAnOvershootAndFadesIn) {
  RangeRing* ring = Ring();
  ring->Show(1.0f, 0.01f, 2.0f, 10.0f);
  EXPECT_EQ(ring->transform()->localPosition(), engine::Vector3(1.0f, 0.01f, 2.0f));
  EXPECT_FLOAT_EQ(ring->innerRing()->localScale().x, 8.0f);
  struct Frame {
    float dt;
    float scale;
    float alpha;
    bool opening;
  };
  // Start takes each child's own material, transparent, before the first frame.
  const Frame frames[] = {{0.25f, 12.0f, 0.5f, true}, {0.25f, 10.0f, 1.0f, false}, {0.25f, 10.0f, 1.0f, false}};
  for (const Frame& f : frames) {
    Step(f.dt);
    EXPECT_FLOAT_EQ(ring->innerRing()->localScale().x, f.scale) << ring->elapsed();
    EXPECT_FLOAT_EQ(ring->outerRing()->localScale().z, f.scale) << ring->elapsed();
    EXPECT_FLOAT_EQ(Alpha(ring->innerMaterial()), f.alpha) << ring->elapsed();
    EXPECT_FLOAT_EQ(Alpha(ring->outerMaterial()), f.alpha) << ring->elapsed();
    EXPECT_EQ(ring->opening(), f.opening) << ring->elapsed();
  }
  EXPECT_EQ(ring->innerRing()->localScale().x, 10.0f) << "exactly the radius";
}

TEST_F(RingTest, AFrameLongerThanTheOpeningEndsItAtTheRadius) {
  RangeRing* ring = Ring();
  ring->openTime = 0.25f;
  ring->Show(0.0f, 0.0f, 0.0f, 4.0f);
  // 0.3 / 0.25 is 1.2, which is cut to 1, so the ring stops at the radius and does not run on
  // along the curve.
  Step(0.3f);
  EXPECT_EQ(ring->innerRing()->localScale().x, 4.0f);
  EXPECT_FALSE(ring->opening());
  EXPECT_FLOAT_EQ(Alpha(ring->innerMaterial()), 1.0f);
}

TEST_F(RingTest, ClosingShrinksToHalfAndFadesOutWithinAFrame) {
  RangeRing* ring = Ring();
  ring->Show(0.0f, 0.0f, 0.0f, 10.0f);
  // This step runs Start, without which innerMaterial() would still be empty below, and it also
  // finishes the opening.
  Step(1.0f);
  float lastScale = 0.0f;
  // The probe sits on a child, which is destroyed along with the ring's object, so it records the
  // last scale applied.
  ring->innerRing()->gameObject()->AddComponent<ScaleProbe>()->last = &lastScale;
  // Keeping a shared pointer lets the test read the tint and alive() after the ring has destroyed
  // the material.
  const std::shared_ptr<engine::Material> material = ring->innerMaterial();
  const engine::Ref<RangeRing> held(ring);
  ring->Hide();
  EXPECT_TRUE(ring->closing());
  EXPECT_EQ(ring->toScale(), 5.0f);
  // The closing lasts 0.5 × 0.01 = 0.005 s, so one frame of 1/30 s covers it whole: scale 5, alpha
  // 0, object gone.
  Step(1.0f / 30.0f);
  EXPECT_FALSE(held) << "the ring destroys its object once closed";
  EXPECT_FLOAT_EQ(lastScale, 5.0f);
  EXPECT_FLOAT_EQ(Alpha(material), 0.0f);
  EXPECT_FALSE(material->alive()) << "its material instances go with it";
}

TEST_F(RingTest, ChildrenTurnOppositeWaysUnlessTheSpinIsZero) {
  RangeRing* ring = Ring();
  ring->Show(0.0f, 0.0f, 0.0f, 3.0f);
  Step(1.0f);
  const float inner = ring->innerRing()->eulerAngles().y;
  const float outer = ring->outerRing()->eulerAngles().y;
  EXPECT_GT(inner, 0.0f);
  // Angles read from 0 to 360, so a small backward turn shows up just below 360.
  EXPECT_GT(outer, 180.0f) << "turned backwards, twice as fast";
  EXPECT_NEAR(360.0f - outer, 2.0f * inner, 1e-3f);

  RangeRing* still = Ring();
  still->spinSpeed = 0.0f;
  still->Show(0.0f, 0.0f, 0.0f, 3.0f);
  Steps(3, 0.5f);
  // An exact comparison works because a spin speed of zero skips the rotation altogether.
  EXPECT_EQ(still->innerRing()->localRotation(), engine::Quaternion::identity);
  EXPECT_EQ(still->outerRing()->localRotation(), engine::Quaternion::identity);
}

TEST_F(RingTest, SetRadiusResizesInPlace) {
  RangeRing* ring = Ring();
  ring->Show(0.0f, 0.0f, 0.0f, 10.0f);
  Step(0.25f);
  // The bounds become 4 and 5 while the clock stays at 0.25 s. The next step therefore reaches t =
  // 1 and the radius 5; a restarted clock would show the peak, 6.
  ring->SetRadius(5.0f);
  EXPECT_FLOAT_EQ(ring->innerRing()->localScale().x, 4.0f);
  EXPECT_TRUE(ring->opening()) << "the flags and the time stay";
  EXPECT_FLOAT_EQ(ring->elapsed(), 0.25f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(ring->innerRing()->localScale().x, 5.0f);
}

TEST_F(RingTest, AUnitRingScalesItselfAndItsFirstPartAndClosesInHalfTheOpening) {
  engine::GameObject* go = engine::GameObject::Create("unit ring");
  engine::GameObject* partA = engine::GameObject::Create(UnitRing::kPartAName, go->transform());
  engine::GameObject* partB = engine::GameObject::Create(UnitRing::kPartBName, go->transform());
  Child(go, UnitRing::kGlowName);
  UnitRing* ring = go->AddComponent<UnitRing>();
  ring->Show(0.0f, 0.01f, 0.0f, 10.0f);
  Step(0.25f);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 12.0f);
  EXPECT_FLOAT_EQ(partA->transform()->localScale().x, 12.0f);
  EXPECT_EQ(partB->transform()->localScale().x, 1.0f) << "the second part is only shown or hidden";
  EXPECT_FLOAT_EQ(ring->ringMaterial()->GetColor(RangeRing::kTintProperty).a, 0.5f);
  ring->SetPartsActive(false);
  EXPECT_FALSE(partA->activeSelf());
  EXPECT_FALSE(partB->activeSelf());

  Step(0.25f);
  const engine::Ref<UnitRing> held(ring);
  ring->Hide();
  Step(0.125f);
  // Stops the test here if the ring has already gone, since the next line uses the raw pointer
  // `go`.
  ASSERT_TRUE(held) << "half way through a closing of 0.25 s";
  // Progress is 0.125 / 0.25 = 0.5 and the shrink follows its square, so a quarter of the way from
  // 10 to 5 is done: 8.75.
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 10.0f - 0.25f * 5.0f);
  Step(0.125f);
  EXPECT_FALSE(held);
}

TEST_F(RingTest, ASingleRingScalesOnlyItsChildAndStaysClosedUnlessShown) {
  engine::GameObject* go = engine::GameObject::Create("single ring");
  engine::GameObject* child = Child(go, SingleRing::kRingName);
  SingleRing* ring = go->AddComponent<SingleRing>();
  // Stepped without a Show, the ring must neither appear nor destroy itself.
  Steps(3, 0.5f);
  EXPECT_FLOAT_EQ(ring->ringMaterial()->GetColor(RangeRing::kTintProperty).a, 0.0f) << "closed and transparent";
  ring->Show(2.0f, 0.0f, 3.0f, 10.0f);
  Step(0.25f);
  // The peak after 0.25 s shows that the opening is timed from Show, not from the 1.5 s stepped
  // before it.
  EXPECT_FLOAT_EQ(child->transform()->localScale().x, 12.0f);
  EXPECT_EQ(go->transform()->localScale().x, 1.0f);
  EXPECT_EQ(go->transform()->localPosition(), engine::Vector3(2.0f, 0.0f, 3.0f));
}

}  // namespace
}  // namespace game
