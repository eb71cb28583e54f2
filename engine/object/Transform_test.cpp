/*
 * Checks world values, reparenting, turning, kept matrices and the subtree change count on small
 * hierarchies built through GameObject::Create. The pose tests set local or world values and
 * compare the results, through ExpectNear, with numbers worked out by hand. The two table-driven
 * tests run a list of named changes one after another on the same objects, so each case starts
 * from the state the earlier ones left and their order matters. The kept-matrix test compares
 * floats exactly against a product rebuilt from local values, while the count test looks only at
 * whether the number moved.
 */
#include "engine/object/Transform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"

#include "testing/MathExpect.h"
#include "testing/RuntimeFixture.h"

namespace engine {
namespace {

class TransformTest : public RuntimeTest {};

TEST_F(TransformTest, WorldValuesFollowTheParents) {
  Transform* parent = GameObject::Create("parent")->transform();
  Transform* child = GameObject::Create("child", parent)->transform();
  parent->SetPosition({10, 0, 0});
  parent->SetRotation(Quaternion::Euler(0, 90, 0));
  parent->SetLocalScale({2, 2, 2});
  child->SetLocalPosition({0, 0, 1});

  ExpectNear(child->position(), {12, 0, 0});  // local +z turned to +x, doubled
  ExpectNear(child->forward(), {1, 0, 0});
  ExpectNear(child->lossyScale(), {2, 2, 2});
  ExpectNear(parent->TransformPoint({0, 0, 1}), {12, 0, 0});
  ExpectNear(parent->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  // A direction is turned but not scaled, so it keeps length 1 under the parent's scale of 2;
  // TransformVector below applies the scale too and gives length 2.
  ExpectNear(parent->TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(parent->InverseTransformDirection({1, 0, 0}), {0, 0, 1});
  ExpectNear(parent->TransformVector({0, 0, 1}), {2, 0, 0});
  ExpectNear(parent->worldToLocalMatrix().MultiplyPoint3x4(child->position()), {0, 0, 1});

  // The offset from the parent is (0, 5, 0). The turn about y leaves it alone and the scale of 2
  // halves it, hence a local y of 2.5.
  child->SetPosition({10, 5, 0});
  ExpectNear(child->localPosition(), {0, 2.5f, 0});
}

TEST_F(TransformTest, SetParentKeepsOrMovesTheWorldPose) {
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b")->transform();
  Transform* c = GameObject::Create("c")->transform();
  a->SetPosition({5, 0, 0});
  a->SetEulerAngles({0, 0, 90});
  b->SetPosition({1, 2, 3});
  c->SetPosition({1, 2, 3});

  // To stay in place, b needs new local values: its offset from a is (-4, 2, 3), which a's 90
  // degree turn about z makes (2, 4, 3) locally. With false, c keeps (1, 2, 3) as its local
  // position and its world position moves to (3, 1, 3).
  b->SetParent(a, true);
  ExpectNear(b->position(), {1, 2, 3});
  c->SetParent(a, false);
  ExpectNear(c->localPosition(), {1, 2, 3});
  EXPECT_EQ(a->childCount(), 2);
  EXPECT_EQ(a->GetChild(1), c);
  c->SetAsFirstSibling();
  EXPECT_EQ(a->GetChild(0), c);
  EXPECT_EQ(b->GetSiblingIndex(), 1);
  a->DetachChildren();
  EXPECT_EQ(a->childCount(), 0);
  ExpectNear(b->position(), {1, 2, 3});
}

TEST_F(TransformTest, MovingAndTurning) {
  Transform* t = GameObject::Create("t")->transform();
  t->SetEulerAngles({0, 90, 0});
  t->Translate({0, 0, 1});  // along its own forward (+x)
  ExpectNear(t->position(), {1, 0, 0});
  t->Translate({0, 0, 1}, Space::World);
  ExpectNear(t->position(), {1, 0, 1});

  t->SetRotation(Quaternion::identity);
  // Both turns are about y, so the Self and World versions add up to 90 degrees whichever axes
  // they use.
  t->Rotate({0, 45, 0});
  t->Rotate({0, 45, 0}, Space::World);
  ExpectNear(t->eulerAngles(), {0, 90, 0});
  t->Rotate(Vector3::up, -90.0f);
  ExpectNear(t->forward(), {0, 0, 1});

  t->SetPosition({1, 0, 0});
  // Orbits the position about the origin and turns the object by the same angle, so its forward
  // goes from +z to +x as well.
  t->RotateAround(Vector3::zero, Vector3::up, 90.0f);
  ExpectNear(t->position(), {0, 0, -1});
  ExpectNear(t->forward(), {1, 0, 0});

  t->SetPosition({0, 0, 0});
  t->LookAt(Vector3{0, 0, -5});
  ExpectNear(t->forward(), {0, 0, -1});
  t->LookAt(Vector3{3, 0, 0});
  ExpectNear(t->forward(), {1, 0, 0});
  ExpectNear(t->up(), {0, 1, 0});
  ExpectNear(t->right(), {0, 0, -1});
}

// The world matrix is kept once read: each change anywhere above an object
// (a local value, a parent) must give the very numbers a
// fresh walk up the parents gives.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAbove) {
  Transform* top = GameObject::Create("top")->transform();
  Transform* middle = GameObject::Create("middle", top)->transform();
  Transform* leaf = GameObject::Create("leaf", middle)->transform();
  Transform* other = GameObject::Create("other")->transform();
  other->SetPosition({-4, 1, 2});
  other->SetEulerAngles({10, 20, 30});
  leaf->SetLocalPosition({0.5f, 1, -2});
  // From the root down, in the order the parents' products are taken.
  const auto fresh = [](const Transform* t) {
    std::vector<const Transform*> chain;
    // Inserting at the front puts the root at chain[0] and the starting object last.
    for (; t != nullptr; t = t->parent()) chain.insert(chain.begin(), t);
    Matrix4x4 m = Matrix4x4::TRS(chain[0]->localPosition(), chain[0]->localRotation(), chain[0]->localScale());
    for (size_t i = 1; i < chain.size(); ++i) {
      // Float products depend on grouping, so the matrices are multiplied as (root * middle) *
      // leaf; another grouping could differ in the last bits and fail the exact comparisons.
      m = m * Matrix4x4::TRS(chain[i]->localPosition(), chain[i]->localRotation(), chain[i]->localScale());
    }
    return m;
  };
  const auto expectFresh = [&](const char* what) {
    // Built from local values alone, so it does not rely on any kept matrix.
    const Matrix4x4 m = fresh(leaf);
    const Vector3 p = m.MultiplyPoint3x4(Vector3::zero);
    EXPECT_EQ(leaf->position().x, p.x) << what;
    EXPECT_EQ(leaf->position().y, p.y) << what;
    EXPECT_EQ(leaf->position().z, p.z) << what;
    const Vector3 back = m.inverse().MultiplyPoint3x4({1, 2, 3});
    const Vector3 kept = leaf->InverseTransformPoint({1, 2, 3});
    EXPECT_EQ(kept.x, back.x) << what;
    EXPECT_EQ(kept.y, back.y) << what;
    EXPECT_EQ(kept.z, back.z) << what;
  };
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The changes accumulate: moving `other` affects the leaf only because the case before it put
  // `middle` under `other`.
  const Case cases[] = {
      {"the top moved", [&] { top->SetLocalPosition({3, 0, 1}); }},
      {"the middle turned", [&] { middle->SetLocalRotation(Quaternion::Euler(0, 35, 0)); }},
      {"the top scaled", [&] { top->SetLocalScale({2, 1, 0.5f}); }},
      {"the top turned about itself", [&] { top->Rotate({5, 0, 15}); }},
      {"the middle placed in the world", [&] { middle->SetPosition({7, 7, 7}); }},
      {"the middle moved under another root", [&] { middle->SetParent(other, false); }},
      {"the new root moved", [&] { other->Translate({1, 1, 1}, Space::World); }},
      {"the same position written again", [&] { other->SetLocalPosition(other->localPosition()); }},
      {"the middle back at the top", [&] { middle->SetParent(nullptr); }},
  };
  // This read also fills the kept matrices, so the first change already has something to drop;
  // each later check does the same for the next case.
  expectFresh("at the start");
  for (const Case& c : cases) {
    c.change();
    expectFresh(c.what);
  }
}

struct Probe : MonoBehaviour {};

// Each change below the root moves the root's count and its parents' (so a
// kept search result is looked for again); a change in another tree, a move
// of a pose or an activation does not.
TEST_F(TransformTest, TheSubtreeCountMovesWithEveryChangeASearchCouldSee) {
  Transform* root = GameObject::Create("root")->transform();
  Transform* child = GameObject::Create("child", root)->transform();
  Transform* grandchild = GameObject::Create("grandchild", child)->transform();
  Transform* other = GameObject::Create("other")->transform();
  Transform* loose = GameObject::Create("loose")->transform();
  // Set by the case that adds the component and used by the next one to destroy it, so those two
  // must stay in this order.
  Probe* probe = nullptr;

  struct Case {
    const char* what;
    std::function<void()> change;
    bool moves;
  };
  // `loose` leaves the grandchild before that object is destroyed, since a later case still needs
  // it to join `other`.
  const Case cases[] = {
      {"a child joins deep down", [&] { loose->SetParent(grandchild); }, true},
      {"it leaves again", [&] { loose->SetParent(nullptr); }, true},
      {"a component added deep down", [&] { probe = grandchild->gameObject()->AddComponent<Probe>(); }, true},
      {"that component destroyed", [&] { Object::DestroyImmediate(probe); }, true},
      {"a sibling order changed", [&] { GameObject::Create("second", root)->transform()->SetAsFirstSibling(); }, true},
      {"a child destroyed", [&] { Object::DestroyImmediate(grandchild->gameObject()); }, true},
      {"a child joins another tree", [&] { loose->SetParent(other); }, false},
      {"a component added in another tree", [&] { other->gameObject()->AddComponent<Probe>(); }, false},
      {"a pose moved", [&] { child->SetLocalPosition({1, 2, 3}); }, false},
      {"an activation", [&] { child->gameObject()->SetActive(false); }, false},
  };
  for (const Case& c : cases) {
    // Read afresh for each case, so an earlier change cannot make a later one appear to move the
    // count.
    const uint64_t before = root->subtreeChanges();
    c.change();
    // Tests for a difference rather than a step of one, because a single case may make several
    // changes, such as creating an object and then reordering it.
    EXPECT_EQ(root->subtreeChanges() != before, c.moves) << c.what;
  }
  // A tree moved under another counts as a change of both.
  const uint64_t rootBefore = root->subtreeChanges(), otherBefore = other->subtreeChanges();
  // `child` is still under `root` here, so this one call is a leave for `root` and a join for
  // `other`.
  child->SetParent(other);
  EXPECT_NE(root->subtreeChanges(), rootBefore);
  EXPECT_NE(other->subtreeChanges(), otherBefore);
}

}  // namespace
}  // namespace engine
