/*
 * Checks the strip's corners, texture lengths, winding and lifetime through the two concrete line
 * components. Where Start or the destruction of the object matters, the tests call Step; the
 * others rely on SetPoints alone, which builds the mesh at once.
 */
#include "game/battle/core/GroundLineMesh.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/object/GameObject.h"
#include "game/battle/core/AbilityLineMesh.h"
#include "game/battle/core/CommandLineMesh.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

using GroundLineMeshTest = engine::RuntimeTest;

TEST_F(GroundLineMeshTest, AStraightLineStopsShortOfBothEnds) {
  engine::GameObject* go = engine::GameObject::Create("order line");
  auto* filter = go->AddComponent<engine::MeshFilter>();
  auto* line = go->AddComponent<CommandLineMesh>();
  Step();  // Start builds the default line, (0, 0, 0) to (10, 0, 0), and shows it
  ASSERT_TRUE(line->mesh());
  EXPECT_EQ(filter->sharedMesh(), line->mesh());
  const engine::Mesh& mesh = *line->mesh();
  ASSERT_EQ(mesh.vertexCount(), 4);
  // Each end loses the gap of 0.4, so x runs from 0.4 to 9.6. The direction +x crossed with up is
  // +z, which puts the first two corners at -0.6 and the last two at 0.6.
  const engine::Vector3 corners[] = {{0.4f, 0.0f, -0.6f}, {9.6f, 0.0f, -0.6f}, {9.6f, 0.0f, 0.6f}, {0.4f, 0.0f, 0.6f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(mesh.vertices()[i].x, corners[i].x, 1e-5f) << i;
    EXPECT_NEAR(mesh.vertices()[i].y, corners[i].y, 1e-5f) << i;
    EXPECT_NEAR(mesh.vertices()[i].z, corners[i].z, 1e-5f) << i;
  }
  EXPECT_EQ(mesh.uv()[0].x, 0.0f);
  EXPECT_EQ(mesh.uv()[1].x, 10.0f) << "the texture repeats once per map unit";
  EXPECT_EQ(mesh.uv()[2].x, 10.0f);
  EXPECT_EQ(mesh.uv()[2].y, 1.0f);
  EXPECT_EQ(mesh.triangles().size(), 6u);
  EXPECT_EQ(mesh.normals()[0], engine::Vector3::forward);
  // The winding faces the camera that looks down on the map.
  engine::Mesh faces(mesh);
  // Done on a copy, because the line's own normals are a constant and say nothing about the
  // winding.
  faces.RecalculateNormals();
  EXPECT_NEAR(faces.normals()[0].y, 1.0f, 1e-5f);
  EXPECT_EQ(line->startPoint, engine::Vector3::zero) << "the gap never moves the stored points";
}

TEST_F(GroundLineMeshTest, PointsWithinThreeGapsDrawNothing) {
  struct Case {
    float distance;
    int vertices;
    float length;  // of the strip
  };
  // Three gaps are 1.2 and the limit itself draws nothing, while 1.21 leaves 1.21 - 0.8 = 0.41.
  // The zero distance comes after drawn strips, so it also shows that old corners are cleared.
  const Case cases[] = {{1.2f, 0, 0.0f}, {1.21f, 4, 0.41f}, {5.0f, 4, 4.2f}, {0.0f, 0, 0.0f}};
  engine::GameObject* go = engine::GameObject::Create("aim line");
  auto* line = go->AddComponent<AbilityLineMesh>();
  for (const Case& c : cases) {
    line->SetPoints(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, c.distance);
    const engine::Mesh& mesh = *line->mesh();
    ASSERT_EQ(mesh.vertexCount(), c.vertices) << c.distance;
    if (c.vertices == 0) continue;
    EXPECT_NEAR(mesh.vertices()[1].z - mesh.vertices()[0].z, c.length, 1e-5f) << c.distance;
    EXPECT_FLOAT_EQ(mesh.uv()[1].x, c.distance);
    // For a line along +z the side vector points to -x, hence the absolute value.
    EXPECT_NEAR(std::fabs(mesh.vertices()[3].x - mesh.vertices()[0].x), 1.2f, 1e-5f) << "the full width across";
  }
}

TEST_F(GroundLineMeshTest, ASlopedLineKeepsItsSideLevelAndNarrows) {
  engine::GameObject* go = engine::GameObject::Create("sloped");
  auto* line = go->AddComponent<CommandLineMesh>();
  line->SetPoints(0.0f, 0.0f, 0.0f, 5.0f, 5.0f, 0.0f);
  const engine::Mesh& mesh = *line->mesh();
  ASSERT_EQ(mesh.vertexCount(), 4);
  const engine::Vector3 across = mesh.vertices()[3] - mesh.vertices()[0];
  EXPECT_FLOAT_EQ(across.y, 0.0f);
  // The direction is (0.707, 0.707, 0), and its cross product with up is only 0.707 long, so the
  // width of 1.2 becomes about 0.85.
  EXPECT_NEAR(across.magnitude(), 1.2f * std::sqrt(0.5f), 1e-5f);
}

TEST_F(GroundLineMeshTest, WithoutAFilterTheLineIsBuiltOnlyWhenSet) {
  engine::GameObject* go = engine::GameObject::Create("bare");
  auto* line = go->AddComponent<CommandLineMesh>();
  // Start returns before Build when it finds no filter.
  Step();
  EXPECT_FALSE(line->mesh());
  line->SetPoints(0.0f, 0.0f, 0.0f, 3.0f, 0.0f, 0.0f);
  ASSERT_TRUE(line->mesh());
  // This second owner keeps the pointer usable after the line has dropped its own, so the mesh can
  // still be asked whether it is alive.
  const std::shared_ptr<engine::Mesh> mesh = line->mesh();
  engine::Object::Destroy(go);
  Step();
  EXPECT_FALSE(mesh->alive()) << "the generated mesh goes with the line";
}

}  // namespace
}  // namespace game
