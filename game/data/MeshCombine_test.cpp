// Run-time mesh combining: members join the batch of their material after
// their start delay, batches respect the vertex budget, a moved member
// leaves and rejoins, and emptying the registry leaves nothing behind.

#include <gtest/gtest.h>

#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/Shader.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/core/ClientSession.h"
#include "game/data/MeshCombineRegistry.h"
#include "game/data/RendererSetup.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class MeshCombineTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
    MeshCombineRegistry::EnsureInstance();
    material_ = std::make_shared<engine::Material>(std::shared_ptr<engine::Shader>());
    material_->SetName("stone");
  }
  void TearDown() override {
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }

  RendererSetup* Member(const std::string& name, int vertices, engine::Transform* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::vector<engine::Vector3>(static_cast<size_t>(vertices)));
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material_);
    return object->AddComponent<RendererSetup>();
  }
  // Past the start delay, and one late step more for the batch to build.
  void Settle() { Steps(12); }

  MeshCombineRegistry& registry() { return *MeshCombineRegistry::Instance(); }
  const MeshCombineRegistry::BatchList& Batches() {
    // The motion check reads the texture offset through the renderer's own
    // material, a copy named after the shared one.
    const auto* list = registry().BatchesOf("stone (Instance)");
    static const MeshCombineRegistry::BatchList none;
    return list ? *list : none;
  }

  std::shared_ptr<engine::Material> material_;
};

TEST_F(MeshCombineTest, BatchesKeepToTheVertexBudget) {
  RendererSetup* a = Member("a", 30000);
  RendererSetup* b = Member("b", 30000);
  Settle();
  ASSERT_EQ(Batches().size(), 1u);
  EXPECT_EQ(Batches()[0]->GetVertexCount(), 60000);
  EXPECT_EQ(Batches()[0]->GetStateKey(), MeshCombineBatch::kBuilt);
  ASSERT_TRUE(Batches()[0]->GetCombinedObject());
  EXPECT_EQ(Batches()[0]->GetCombinedObject()->GetComponent<engine::MeshFilter>()->sharedMesh()->vertexCount(), 60000);
  EXPECT_FALSE(a->GetRenderer()->enabled());
  EXPECT_FALSE(b->GetRenderer()->enabled());

  RendererSetup* c = Member("c", 10000);
  Settle();
  Steps(14);  // a and b pass their still checks: they stay where they are
  ASSERT_EQ(Batches().size(), 2u);
  EXPECT_EQ(Batches()[1]->GetMemberCount(), 1);
  EXPECT_TRUE(c->GetRenderer()->enabled()) << "a lone member draws itself";
  EXPECT_TRUE(!Batches()[1]->GetCombinedRenderer() || !Batches()[1]->GetCombinedRenderer()->enabled());

  // Added again by a still check: counted once.
  registry().Add(a, 1);
  EXPECT_EQ(Batches()[0]->GetVertexCount(), 60000);
}

TEST_F(MeshCombineTest, AMovedMemberLeavesAndRejoins) {
  RendererSetup* a = Member("a", 100);
  Member("b", 100);
  Steps(60);  // joined, and still for more than one check
  ASSERT_EQ(Batches().size(), 1u);
  ASSERT_EQ(Batches()[0]->GetMemberCount(), 2);
  a->transform()->SetPosition({5.0f, 0.0f, 0.0f});
  Steps(7);
  ASSERT_EQ(Batches().size(), 1u);
  EXPECT_EQ(Batches()[0]->GetMemberCount(), 1) << "the moved member left";
  EXPECT_TRUE(a->GetRenderer()->enabled());
  Steps(16);
  EXPECT_EQ(Batches()[0]->GetMemberCount(), 2) << "still again: back in";
  EXPECT_EQ(Batches()[0]->GetStateKey(), MeshCombineBatch::kBuilt);
}

TEST_F(MeshCombineTest, ExcludedRootsNeverJoinAndDestroyAllEmpties) {
  engine::GameObject* root = engine::GameObject::Create(RendererSetup::kExcludedRootName);
  Member("a", 10, root->transform());
  Member("b", 10);
  Member("c", 10);
  Settle();
  ASSERT_EQ(Batches().size(), 1u);
  EXPECT_EQ(Batches()[0]->GetMemberCount(), 2);
  engine::Ref<engine::GameObject> combined = Batches()[0]->GetCombinedObject();
  ASSERT_TRUE(combined);
  registry().DestroyAll();
  EXPECT_EQ(registry().MaterialCount(), 0u);
  Step();
  EXPECT_FALSE(combined);
}

TEST_F(MeshCombineTest, DetachThenAttachRebuilds) {
  engine::GameObject* root = engine::GameObject::Create("house");
  RendererSetup* a = Member("a", 10, root->transform());
  Member("b", 10, root->transform());
  Settle();
  RendererSetup::DetachAll(root);
  EXPECT_EQ(a->combineState, RendererSetup::kDetached);
  EXPECT_EQ(Batches().size(), 0u);
  RendererSetup::AttachAll(root);
  EXPECT_EQ(a->combineState, RendererSetup::kAttached);
  Step();
  ASSERT_EQ(Batches().size(), 1u);
  EXPECT_EQ(Batches()[0]->GetStateKey(), MeshCombineBatch::kBuilt);
}

}  // namespace
}  // namespace game
