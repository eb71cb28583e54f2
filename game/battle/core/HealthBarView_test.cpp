/*
 * Tests the colour steps on their own and the bar through a small object tree with real materials.
 * Show takes effect on visibility at once, but sizes, colours and shield parts change only in
 * Update, so the tests call Step before checking those. The fade is checked against the engine
 * clock, counted from the last Show.
 */
#include "game/battle/core/HealthBarView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Shader.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/battle/units/EntityModelView.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

const engine::Color kFull(0.0f, 1.0f, 0.0f, 1.0f);
const engine::Color kLow(1.0f, 0.0f, 0.0f, 1.0f);

class HealthBarViewTest : public engine::RuntimeTest {
 protected:
  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* child = engine::GameObject::Create(name, parent->transform());
    // The view takes its materials from the children's renderers, so a child without one could not
    // be checked for colour.
    child->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    return child;
  }
  // A bar of two health colours and one shield colour, its health bar a
  // mesh 2 wide.
  HealthBarView* Bar() {
    engine::GameObject* go = engine::GameObject::Create("bar");
    engine::GameObject* health = Child(go, HealthBarView::kHealthBarName);
    health->transform()->SetLocalPosition({0.0f, 0.5f, 0.0f});
    auto mesh = std::make_shared<engine::Mesh>();
    // Centred on x = 0, so that scaling takes the same amount off both ends and the position shift
    // that makes up for it can be checked.
    mesh->SetVertices({{-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.2f, 0.0f}});
    mesh->SetTriangles({0, 1, 2});
    health->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    Child(go, HealthBarView::kHealthBackName);
    Child(go, HealthBarView::kShieldBarName);
    Child(go, HealthBarView::kShieldBackName);
    auto* bar = go->AddComponent<HealthBarView>();
    // Set before the first Step, because Start derives the colour steps from the list sizes.
    bar->healthColours = {kFull, kLow};
    bar->shieldColours = {engine::Color(0.0f, 0.0f, 1.0f, 1.0f)};
    return bar;
  }
  static engine::Transform* Part(HealthBarView* bar, const char* name) { return bar->transform()->Find(name); }
};

TEST(HealthBarColourTest, FractionsPickTheirColourStep) {
  struct Case {
    float fraction;
    int32_t index;
  };
  // A fraction exactly on a step belongs to that step: 0.5 is 2 * 0.25 and gives 4 - 2 = 2. The
  // value 1.5 fits no step and falls back to 0.
  const Case cases[] = {{1.0f, 0}, {0.75f, 1}, {0.5f, 2}, {0.2f, 3}, {0.01f, 3}, {1.5f, 0}};
  for (const Case& c : cases) EXPECT_EQ(HealthBarView::ColourIndex(c.fraction, 0.25f, 4), c.index) << c.fraction;
}

TEST_F(HealthBarViewTest, TheBarStartsHiddenAndAFractionOfZeroHidesIt) {
  HealthBarView* bar = Bar();
  Step();
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  bar->Show(0.0f, 0.5f);
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  // The shield value of 0.3 is dropped together with the zero health, which is why the stored
  // shield is still 0 below.
  bar->Show(0.3f, 0.0f);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(bar->healthFraction(), 0.5f) << "a hidden bar keeps what it showed";
  EXPECT_FLOAT_EQ(bar->shieldFraction(), 0.0f);
}

TEST_F(HealthBarViewTest, AShownBarHoldsThenFadesOut) {
  HealthBarView* bar = Bar();
  Step(0.25f);  // quarter seconds keep the clock exact
  // Two colours make steps of 0.5, so 0.25 fits the first step and takes index 2 - 1 = 1.
  bar->Show(0.0f, 0.25f);
  const float shownAt = engine::Time::time();
  Step(0.25f);
  ASSERT_TRUE(bar->healthMaterial());
  EXPECT_EQ(bar->healthMaterial()->GetColor(HealthBarView::kColourProperty), kLow) << "a low bar, the last colour";
  engine::Transform* health = Part(bar, HealthBarView::kHealthBarName);
  EXPECT_FLOAT_EQ(health->localScale().x, 0.25f);
  EXPECT_FLOAT_EQ(health->localPosition().x, 2.0f * 0.75f * 0.5f) << "shrunk toward its +x end";
  EXPECT_FLOAT_EQ(health->localPosition().y, 0.5f);
  struct Frame {
    float at;  // after the Show
    bool visible;
    float alpha;
  };
  // Hold and fade add up to 2.5, and only a later time hides the bar: at 2.5 it is still active
  // with an alpha of 0. At 2.75 the alpha stays as it was, since the bar is hidden before a new
  // one is computed.
  const Frame frames[] = {{2.0f, true, 1.0f}, {2.25f, true, 0.5f}, {2.5f, true, 0.0f}, {2.75f, false, 0.0f}};
  for (const Frame& f : frames) {
    while (engine::Time::time() - shownAt < f.at) Step(0.25f);
    EXPECT_EQ(bar->gameObject()->activeSelf(), f.visible) << f.at;
    EXPECT_FLOAT_EQ(bar->alpha(), f.alpha) << f.at;
  }
  EXPECT_FLOAT_EQ(bar->healthMaterial()->GetColor(HealthBarView::kColourProperty).a, 0.0f);
  bar->Show(0.0f, 1.0f);
  EXPECT_TRUE(bar->gameObject()->activeSelf()) << "a Show restarts the hold";
  EXPECT_EQ(bar->alpha(), 1.0f);
}

TEST_F(HealthBarViewTest, AShieldOfZeroHidesBothShieldParts) {
  HealthBarView* bar = Bar();
  // Coming before the first Step, this marks the bar dirty, so Start does not hide it.
  bar->Show(0.5f, 1.0f);
  Step();
  engine::Transform* shield = Part(bar, HealthBarView::kShieldBarName);
  engine::Transform* back = Part(bar, HealthBarView::kShieldBackName);
  EXPECT_TRUE(shield->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(shield->localScale().x, 0.5f);
  ASSERT_TRUE(bar->shieldMaterial());
  EXPECT_EQ(bar->shieldMaterial()->GetColor(HealthBarView::kColourProperty), engine::Color(0.0f, 0.0f, 1.0f, 1.0f));
  EXPECT_EQ(bar->healthMaterial()->GetColor(HealthBarView::kColourProperty), kFull);
  bar->Show(0.0f, 1.0f);
  // Show only stores the zero; the shield parts are switched off by the redraw in this step.
  Step();
  EXPECT_FALSE(shield->gameObject()->activeSelf());
  EXPECT_FALSE(back->gameObject()->activeSelf());
}

TEST_F(HealthBarViewTest, WhileViewsAreHighlightedTheBarIsWhite) {
  // Without a registered shader of this name the material would keep the one it has, and there
  // would be nothing to compare.
  const auto highlight = engine::Shader::Register(HealthBarView::kHighlightShader, {});
  HealthBarView* bar = Bar();
  // A quarter of health would normally pick kLow, so white shows that the highlight branch ran.
  bar->Show(0.0f, 0.25f);
  EntityModelView::SetHighlightOnForTesting(true);
  Step();
  // The switch is static and would carry over into other tests if left on.
  EntityModelView::SetHighlightOnForTesting(false);
  EXPECT_EQ(bar->healthMaterial()->shader(), highlight);
  EXPECT_EQ(bar->healthMaterial()->GetColor(HealthBarView::kColourProperty), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

}  // namespace
}  // namespace game
