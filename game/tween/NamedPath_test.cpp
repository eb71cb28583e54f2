/*
 * Tests how paths claim and release names, that fetched points are copies, and what a new
 * component draws. Every test starts with an empty registry, and Path() builds components ready
 * for lookup.
 */
#include "game/tween/NamedPath.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "game/tween/TweenTestFixture_test.h"

namespace game {
namespace {

using engine::Vector3;

class NamedPathTest : public TweenTest {
 protected:
  void SetUp() override {
    TweenTest::SetUp();
    // The registry is static and outlives a single test, so entries left by an earlier one would
    // still hold their names.
    NamedPath::Registry().clear();
  }
  NamedPath* Path(const std::string& name, std::vector<Vector3> points) {
    auto* p = Object(name.c_str())->AddComponent<NamedPath>();
    // Set up as scene data would be, then brought into service.
    p->SetEnabled(false);
    // The name has to be set while the component is disabled, since enabling it is what registers
    // it under PathName.
    p->PathName = name;
    p->Points = std::move(points);
    p->SetEnabled(true);
    return p;
  }
};

TEST_F(NamedPathTest, TheFirstPathOfANameKeepsItInAnyLetterCase) {
  NamedPath* first = Path("Road", {{1, 0, 0}, {2, 0, 0}});
  NamedPath* second = Path("ROAD", {{9, 9, 9}, {8, 8, 8}});
  ASSERT_EQ(NamedPath::Registry().size(), 1u);
  EXPECT_EQ(NamedPath::GetPoints("road"), first->Points);
  EXPECT_EQ(NamedPath::GetPoints("rOaD"), first->Points);
  second->SetEnabled(false);  // the second goes out of service and takes the name with it
  EXPECT_FALSE(NamedPath::GetPoints("road").has_value());
}

TEST_F(NamedPathTest, ReversedPointsAreACopy) {
  NamedPath* p = Path("abc", {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  EXPECT_EQ(NamedPath::GetPointsReversed("ABC"), (std::vector<Vector3>{{3, 0, 0}, {2, 0, 0}, {1, 0, 0}}));
  EXPECT_EQ(p->Points.front(), Vector3(1, 0, 0));
  auto copy = NamedPath::GetPoints("abc");
  // Emptying the component's own list must leave the fetched one at three points.
  p->Points.clear();
  EXPECT_EQ(copy->size(), 3u);
}

TEST_F(NamedPathTest, ANewComponentAndItsDrawing) {
  auto* fresh = Object("fresh")->AddComponent<NamedPath>();
  EXPECT_EQ(NamedPath::GetPoints(""), (std::vector<Vector3>{{0, 0, 0}, {0, 0, 0}}));
  engine::Gizmos::RunDrawPass();
  EXPECT_EQ(engine::Gizmos::icons().size(), 40u);
  EXPECT_EQ(engine::Gizmos::icons().front().color, engine::Color(0, 1, 1, 1));
  fresh->Visible = false;
  // No icons remain after this pass, so those of the first pass are not carried over.
  engine::Gizmos::RunDrawPass();
  EXPECT_TRUE(engine::Gizmos::icons().empty());
  // Destroying the object must also take its entry out, or the registry would keep a dangling
  // pointer.
  engine::Object::DestroyImmediate(fresh->gameObject());
  EXPECT_TRUE(NamedPath::Registry().empty());
}

}  // namespace
}  // namespace game
