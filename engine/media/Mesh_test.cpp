/*
 * Exercises building, combining and refusing meshes, then the components that work with them:
 * filter, mesh renderer, skinned renderer and line renderer. Many tests start from one quad of
 * four vertices and two triangles, small enough that the expected indices and positions can be
 * worked out by hand. Refused input is recognised by the errors counted in the fixture's log
 * together with a mesh that kept its sizes.
 */
#include "engine/media/Mesh.h"

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/media/LineRenderer.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/RenderingTestFixture_test.h"
#include "engine/media/SkinnedMeshRenderer.h"

namespace engine {
namespace {

using MeshTest = RenderingTest;

// A unit quad in the xy plane, wound clockwise seen from -z (its front).
std::shared_ptr<Mesh> Quad(const std::string& name = "Quad") {
  auto m = std::make_shared<Mesh>(name);
  // Vertices go first: on a mesh without any, the uv and the triangles would be refused.
  m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
  m->SetUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  m->SetTriangles({0, 1, 2, 0, 2, 3});
  m->RecalculateNormals();
  return m;
}

TEST_F(MeshTest, RecalculateNormalsAndBoundsOfAQuad) {
  auto quad = Quad();
  ASSERT_EQ(quad->normals().size(), 4u);
  // For triangle 0, 1, 2 the cross product of (0, 1, 0) and (1, 1, 0) is (0, 0, -1). The second
  // triangle lies in the same plane, so the shared corners get the same normal.
  for (const auto& n : quad->normals()) EXPECT_EQ(n, Vector3(0, 0, -1));
  EXPECT_EQ(quad->bounds().center, Vector3(0.5f, 0.5f, 0.0f)) << "setting triangles recalculates the bounds";
  EXPECT_EQ(quad->bounds().size(), Vector3(1, 1, 0));

  // A vertex no triangle uses gets no normal; the bounds still hold it.
  auto m = std::make_shared<Mesh>();
  // The edges (0, 0, 2) and (3, 0, 0) give the cross product (0, 6, 0), hence the normal (0, 1,
  // 0). The fourth vertex lies outside the triangle's box, so the minimum shows whether it was
  // counted.
  m->SetVertices({{0, 0, 0}, {0, 0, 2}, {3, 0, 0}, {-1, -1, -1}});
  m->SetTriangles({0, 1, 2});
  m->RecalculateNormals();
  EXPECT_EQ(m->normals()[0], Vector3(0, 1, 0));
  EXPECT_EQ(m->normals()[3], Vector3::zero);
  m->RecalculateBounds();
  EXPECT_EQ(m->bounds().min(), Vector3(-1, -1, -1));
  EXPECT_EQ(m->bounds().max(), Vector3(3, 0, 2));
}

TEST_F(MeshTest, CombineTwoQuadsReindexesAndAppliesTransforms) {
  auto quad = Quad();
  Mesh combined("Combined");
  combined.CombineMeshes({{quad, 0, Matrix4x4::identity},
                          {quad, 0, Matrix4x4::TRS({5, 0, 0}, Quaternion::Euler(0, 90, 0), Vector3::one)}});

  EXPECT_EQ(combined.vertexCount(), 8);
  EXPECT_EQ(combined.subMeshCount(), 1);
  // The second quad's indices are the first's plus 4, the vertices already placed.
  EXPECT_EQ(combined.triangles(), (std::vector<int32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
  EXPECT_EQ(combined.vertices()[2], Vector3(1, 1, 0));
  // Turned a quarter about y: +x goes to -z, then moved by 5.
  EXPECT_EQ(combined.vertices()[6], Vector3(5, 1, -1));
  EXPECT_EQ(combined.normals()[0], Vector3(0, 0, -1));
  // The same quarter turn takes -z to -x, and the move by 5 must not affect a direction.
  EXPECT_EQ(combined.normals()[4], Vector3(-1, 0, 0));
  EXPECT_EQ(combined.uv()[6], Vector2(1, 1));
  // The first quad spans x from 0 to 1 at z 0; the turned one stands at x 5 with z from -1 to 0.
  EXPECT_EQ(combined.bounds().min(), Vector3(0, 0, -1));
  EXPECT_EQ(combined.bounds().max(), Vector3(5, 1, 0));

  Mesh separate;
  separate.CombineMeshes({{quad, 0, Matrix4x4::Translate({2, 0, 0})}, {quad, 0, Matrix4x4::identity}}, false, false);
  EXPECT_EQ(separate.subMeshCount(), 2);
  // Indices of the second sub-mesh still start at 4, because the sub-meshes share one vertex
  // array.
  EXPECT_EQ(separate.GetTriangles(1), (std::vector<int32_t>{4, 5, 6, 4, 6, 7}));
  EXPECT_EQ(separate.vertices()[2], Vector3(1, 1, 0)) << "matrices ignored";
}

TEST_F(MeshTest, CombineSkipsMissingPartsAndFillsArraysSomeMeshesLack) {
  auto quad = Quad();
  // Has neither uv, normals nor colours, so the combined arrays need filler for its three
  // vertices.
  auto bare = std::make_shared<Mesh>("Bare");
  bare->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
  bare->SetTriangles({0, 2, 1});
  quad->SetColors({Color::red, Color::red, Color::red, Color::red});

  auto target = std::make_shared<Mesh>();
  // The first instance has no mesh and the second asks for sub-mesh 3 of a mesh with one, which
  // makes two errors. The other two bring 4 + 3 vertices, and the bare mesh's 0, 2, 1 becomes 4,
  // 6, 5.
  target->CombineMeshes({{nullptr, 0, Matrix4x4::identity},
                         {quad, 3, Matrix4x4::identity},
                         {quad, 0, Matrix4x4::identity},
                         {bare, 0, Matrix4x4::identity}});
  EXPECT_EQ(log().Count(LogType::Error), 2u);
  EXPECT_EQ(target->vertexCount(), 7);
  EXPECT_EQ(target->triangles(), (std::vector<int32_t>{0, 1, 2, 0, 2, 3, 4, 6, 5}));
  ASSERT_EQ(target->colors().size(), 7u);
  EXPECT_EQ(target->colors()[0], Color::red);
  // Vertex 6 comes from the bare mesh, and so does vertex 5 below.
  EXPECT_EQ(target->colors()[6], Color::white);
  EXPECT_EQ(target->uv()[5], Vector2(0, 0));

  // Combining a mesh into itself reads the sources before writing.
  target->CombineMeshes({{target, 0, Matrix4x4::identity}, {target, 0, Matrix4x4::identity}});
  // Twice the 7 vertices and twice the 9 indices; reading a target already overwritten would give
  // other counts.
  EXPECT_EQ(target->vertexCount(), 14);
  EXPECT_EQ(target->triangles().size(), 18u);
}

TEST_F(MeshTest, BadAssignmentsAreRefusedAndKeepTheMesh) {
  struct Case {
    const char* what;
    void (*apply)(Mesh&);
  };
  const Case cases[] = {
      {"triangle count not a multiple of 3",
       [](Mesh& m) {
         m.SetTriangles({0, 1});
       }},
      {"triangle index past the vertices",
       [](Mesh& m) {
         m.SetTriangles({0, 1, 4});
       }},
      {"negative triangle index",
       [](Mesh& m) {
         // Goes through the overload that takes a sub-mesh, which applies the same check.
         m.SetTriangles({0, -1, 2}, 0);
       }},
      {"vertices fewer than the triangles use",
       [](Mesh& m) {
         // The triangles reach index 3, so two vertices are too few.
         m.SetVertices({{0, 0, 0}, {1, 1, 1}});
       }},
      {"uv of another length",
       [](Mesh& m) {
         m.SetUv({{0, 0}});
       }},
      {"colours of another length", [](Mesh& m) { m.SetColors({Color::red}); }},
  };
  for (const Case& c : cases) {
    auto quad = Quad();
    // Building the quad comes before the clearing, so the count covers just the call under test.
    log().Clear();
    c.apply(*quad);
    EXPECT_EQ(log().Count(LogType::Error), 1u) << c.what;
    EXPECT_EQ(quad->vertexCount(), 4) << c.what;
    EXPECT_EQ(quad->uv().size(), 4u) << c.what;
    EXPECT_EQ(quad->triangles().size(), 6u) << c.what;
  }

  auto quad = Quad();
  // The quad has one sub-mesh, so 1 is the first number out of range; this throws where bad data
  // is logged.
  EXPECT_THROW(quad->GetTriangles(1), std::out_of_range);
  EXPECT_THROW(quad->SetTriangles({0, 1, 2}, 1), std::out_of_range);
  quad->SetSubMeshCount(2);
  quad->SetTriangles({1, 2, 3}, 1);
  // Six indices from the quad and three in the new sub-mesh.
  EXPECT_EQ(quad->triangles().size(), 9u);

  // More vertices keep the other arrays in step.
  quad->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {2, 0, 0}});
  EXPECT_EQ(quad->uv().size(), 5u);
  EXPECT_EQ(quad->normals().size(), 5u);
  quad->Clear();
  EXPECT_EQ(quad->vertexCount(), 0);
  // There were two sub-meshes before; clearing goes back to one.
  EXPECT_EQ(quad->subMeshCount(), 1);
  EXPECT_TRUE(quad->triangles().empty());
}

TEST_F(MeshTest, MeshFilterCopiesTheSharedMeshOnFirstAccess) {
  auto quad = Quad();
  auto* first = GameObject::Create("First")->AddComponent<MeshFilter>();
  auto* second = GameObject::Create("Second")->AddComponent<MeshFilter>();
  first->SetSharedMesh(quad);
  second->SetSharedMesh(quad);

  auto own = first->mesh();
  EXPECT_NE(own, quad);
  EXPECT_EQ(own->name(), "Quad Instance");
  EXPECT_EQ(first->mesh(), own);
  EXPECT_EQ(first->sharedMesh(), own);
  // Four vertices again, as the copied triangles still use index 3. The original's corner must
  // stay at (1, 1, 0).
  own->SetVertices({{0, 0, 0}, {0, 2, 0}, {2, 2, 0}, {2, 0, 0}});
  EXPECT_EQ(quad->vertices()[2], Vector3(1, 1, 0));
  EXPECT_EQ(second->sharedMesh(), quad);

  auto* empty = GameObject::Create("Empty")->AddComponent<MeshFilter>();
  // A filter without a mesh makes an empty one and hands out the same one on the next call.
  ASSERT_TRUE(empty->mesh());
  EXPECT_EQ(empty->mesh()->vertexCount(), 0);

  // Baking a skinned renderer gives its shared mesh's geometry, under the
  // target's own name.
  auto* skinned = GameObject::Create("Skinned")->AddComponent<SkinnedMeshRenderer>();
  skinned->SetSharedMesh(quad);
  Mesh baked("Baked");
  skinned->BakeMesh(baked);
  EXPECT_EQ(baked.name(), "Baked");
  EXPECT_EQ(baked.vertices(), quad->vertices());
  EXPECT_EQ(baked.triangles(), quad->triangles());
}

TEST_F(MeshTest, RendererBoundsAndVisibility) {
  GameObject* go = GameObject::Create("Box");
  go->transform()->SetPosition({10, 0, 0});
  go->transform()->SetLocalScale({2, 2, 2});
  auto* renderer = go->AddComponent<MeshRenderer>();
  // Without a filter there are no local bounds, and the box shrinks to a point at the object's
  // position.
  EXPECT_EQ(renderer->bounds().center, Vector3(10, 0, 0));
  EXPECT_EQ(renderer->bounds().size(), Vector3::zero);
  go->AddComponent<MeshFilter>()->SetSharedMesh(Quad());
  // The quad spans 0 to 1 in x and y; scaled by 2 and moved by 10 in x, it covers 10 to 12 and 0
  // to 2.
  EXPECT_EQ(renderer->bounds().min(), Vector3(10, 0, 0));
  EXPECT_EQ(renderer->bounds().max(), Vector3(12, 2, 0));

  EXPECT_TRUE(renderer->isVisible());
  renderer->SetEnabled(false);
  EXPECT_FALSE(renderer->isVisible());
  // Enabled again first, so that the inactive object alone explains the next result.
  renderer->SetEnabled(true);
  go->SetActive(false);
  EXPECT_FALSE(renderer->isVisible());
}

TEST_F(MeshTest, LineRendererPositions) {
  GameObject* go = GameObject::Create("Line");
  go->transform()->SetPosition({0, 5, 0});
  auto* line = go->AddComponent<LineRenderer>();
  // A new line already has two points.
  EXPECT_EQ(line->positions(), (std::vector<Vector3>{Vector3::zero, Vector3::forward}));
  line->SetVertexCount(4);
  EXPECT_EQ(line->GetPosition(1), Vector3::forward) << "existing points stay";
  EXPECT_EQ(line->GetPosition(3), Vector3::zero) << "new points start at zero";
  // Sets the same count as SetVertexCount; with three points left, index 3 below is one past the
  // end.
  line->SetPositionCount(3);
  line->SetPosition(1, {0, -2, 0});
  line->SetPosition(2, {4, 0, 0});
  EXPECT_EQ(line->GetPosition(2), Vector3(4, 0, 0));
  EXPECT_THROW(line->SetPosition(3, {}), std::out_of_range);
  EXPECT_THROW(line->GetPosition(-1), std::out_of_range);

  // In world space the object's height of 5 is ignored, so y runs from -2 to 0.
  EXPECT_EQ(line->bounds().min(), Vector3(0, -2, 0));
  EXPECT_EQ(line->bounds().max(), Vector3(4, 0, 0));
  line->SetUseWorldSpace(false);
  // Now the height counts: -2 + 5 gives 3, and 0 + 5 gives 5.
  EXPECT_EQ(line->bounds().min(), Vector3(0, 3, 0)) << "local points move with the object";
  EXPECT_EQ(line->bounds().max(), Vector3(4, 5, 0));
}

}  // namespace
}  // namespace engine
