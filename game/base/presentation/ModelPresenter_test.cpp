// The preview's presenter: the model joins the preview layer once its
// entity's model stands, and turns about the world's up axis while its
// entity lives, until told to stop.

#include "game/base/presentation/ModelPresenter.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Transform.h"
#include "game/battle/units/CombatEntity.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// Any layer number would do here, since the presenter finds it by name.
constexpr int kPreviewLayer = 21;

// The layer name must be registered before Start looks it up. It is cleared again afterwards
// because layer names are static and would outlast the test.
class ModelPresenterTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::LayerMask::SetLayerName(kPreviewLayer, std::string(ModelPresenter::kModelLayerName));
  }
  void TearDown() override {
    engine::LayerMask::SetLayerName(kPreviewLayer, "");
    RuntimeTest::TearDown();
  }
};

TEST_F(ModelPresenterTest, TheModelJoinsThePreviewLayerOnceItStandsAndTurnsAboutTheWorldsUpUntilStopped) {
  engine::GameObject* model = engine::GameObject::Create("preview");
  // Tilted toward the preview camera: the turn keeps the tilt.
  const engine::Quaternion tilt = engine::Quaternion::Euler(30.0f, 0.0f, 0.0f);
  model->transform()->SetRotation(tilt);
  auto* entity = model->AddComponent<CombatEntity>();
  engine::GameObject* part = engine::GameObject::Create("part", model->transform());
  auto* presenter = model->AddComponent<ModelPresenter>();
  // A quick turn makes the angle easy to measure: the ten steps of 0.1 s below add up to 90
  // degrees.
  presenter->TurnSpeed = 90.0f;
  // Runs Start with no time passing, so the object changes layer but doesn't turn.
  Step(0.0f);
  EXPECT_EQ(model->layer(), kPreviewLayer);
  EXPECT_NE(part->layer(), kPreviewLayer) << "the entity's model does not stand yet";
  EXPECT_FALSE(presenter->LayersSet);

  // Giving the entity its model is the signal Update waits for before it moves the children.
  entity->SetModel(part);
  for (int i = 0; i < 10; ++i) Step(0.1f);
  EXPECT_TRUE(presenter->LayersSet);
  EXPECT_EQ(part->layer(), kPreviewLayer);
  // The turn multiplies from the left of the tilt, which makes it a turn about the world's axis;
  // about the model's own axis the product would be the other way round.
  EXPECT_LT(engine::Quaternion::Angle(model->transform()->rotation(), engine::Quaternion::AngleAxis(90.0f, engine::Vector3::up) * tilt),
            0.01f);

  const engine::Quaternion turned = model->transform()->rotation();
  presenter->StopTurning();
  Step(0.1f);
  EXPECT_LT(engine::Quaternion::Angle(model->transform()->rotation(), turned), 0.001f);
}

// A missing entity stops the turning but not the layer change: Start sets the layer regardless,
// while Update returns before it rotates anything, even at 90 degrees per second.
TEST_F(ModelPresenterTest, WithoutAnEntityTheModelIsOnlyPutOnThePreviewLayer) {
  engine::GameObject* model = engine::GameObject::Create("figure");
  auto* presenter = model->AddComponent<ModelPresenter>();
  presenter->TurnSpeed = 90.0f;
  Step(0.0f);
  Step(0.1f);
  EXPECT_TRUE(presenter->HolderMissing);
  EXPECT_EQ(model->layer(), kPreviewLayer);
  EXPECT_LT(engine::Quaternion::Angle(model->transform()->rotation(), engine::Quaternion::identity), 0.001f);
}

}  // namespace
}  // namespace game
