// The demo bodies' shapes as the battle and the base change under them:
// walls joining their neighbours, a destroyed building sinking, a shot
// turned along its flight.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/demo/DemoBody.h"
#include "game/battle/units/CombatEntity.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class DemoBodyTest : public engine::RuntimeTest {
 protected:
  static engine::GameObject* Building(const std::string& name, engine::Vector3 at, BuildingKind kind, int side = 1) {
    engine::GameObject* root = engine::GameObject::Create(name);
    root->transform()->SetPosition(at);
    DemoBody::AttachSized(*root, kind == BuildingKind::Wall ? DemoBodyKind::Wall : DemoBodyKind::Structure, side, side);
    DemoBody::SetBuildingKind(*root, kind);
    return root;
  }
  // The further boxes a shape shows.
  static int Parts(const engine::GameObject& root) {
    int shown = 0;
    for (int i = 0; i < root.transform()->childCount(); ++i) {
      const engine::GameObject* child = root.transform()->GetChild(i)->gameObject();
      if (child->name() == DemoBody::kPartName && child->activeSelf()) ++shown;
    }
    return shown;
  }
};

TEST_F(DemoBodyTest, AWallJoinsTheWallsBesideItAndLetsGoOfOneThatIsGone) {
  engine::GameObject* a = Building("a", {10.5f, 0.0f, 10.5f}, BuildingKind::Wall);
  engine::GameObject* corner = Building("corner", {11.5f, 0.0f, 10.5f}, BuildingKind::Wall);
  engine::GameObject* b = Building("b", {11.5f, 0.0f, 11.5f}, BuildingKind::Wall);
  // Diagonal to the corner's neighbour and two cells from the first: alone.
  engine::GameObject* apart = Building("apart", {12.5f, 0.0f, 12.5f}, BuildingKind::Wall);
  // A storage beside a wall is no wall to join.
  Building("storage", {9.5f, 0.0f, 10.5f}, BuildingKind::Storage);
  Step();
  EXPECT_EQ(Parts(*a), 1);
  EXPECT_EQ(Parts(*corner), 2);
  EXPECT_EQ(Parts(*b), 1);
  EXPECT_EQ(Parts(*apart), 0);
  engine::Object::Destroy(corner);
  Steps(2);
  EXPECT_EQ(Parts(*a), 0);
  EXPECT_EQ(Parts(*b), 0);
}

TEST_F(DemoBodyTest, ADestroyedBuildingSinksToAFlatDarkBox) {
  engine::GameObject* root = engine::GameObject::Create("tower");
  auto* entity = root->AddComponent<CombatEntity>();
  DemoBody::AttachSized(*root, DemoBodyKind::Tower, 2, 2);
  DemoBody::SetBuildingKind(*root, BuildingKind::Defence);
  Step();
  const DemoBody* body = DemoBody::Of(*root);
  ASSERT_NE(body, nullptr);
  EXPECT_GT(body->topHeight(), 2.0f);
  EXPECT_EQ(Parts(*root), 1) << "the tower's top";
  entity->SetDestroyed(true);
  Step();
  EXPECT_TRUE(body->flattened());
  EXPECT_LT(body->topHeight(), 0.5f);
  EXPECT_EQ(Parts(*root), 0);
}

TEST_F(DemoBodyTest, AShotTurnsAlongItsFlight) {
  engine::GameObject* root = engine::GameObject::Create("shot");
  DemoBody::Attach(*root, DemoBodyKind::Shot);
  const engine::Transform* body = DemoBody::Of(*root)->transform();
  for (int i = 0; i < 3; ++i) {
    root->transform()->SetPosition({static_cast<float>(i), 0.5f, 0.0f});
    Step();
  }
  // Long along its local z, which now points along +x.
  EXPECT_GT(body->localScale().z, 4.0f * body->localScale().x);
  EXPECT_NEAR(body->forward().x, 1.0f, 1e-4f);
  EXPECT_NEAR(body->forward().z, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace game
