// The battle's markers drawn as what they mark: rings round what is chosen
// or aimed at, a flag where a unit came down, each read from its picture.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/io/Screen.h"
#include "engine/media/Camera.h"
#include "engine/media/SoftwareRaster.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/core/FixedMath.h"
#include "game/battle/demo/DemoBody.h"
#include "game/battle/demo/DemoBodyPixels_test.h"
#include "game/battle/demo/DemoModelPrefabs.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

using engine::Vector3;

class DemoModelPrefabsTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ASSERT_TRUE(DemoModelPrefabs::Register());
    engine::Screen::SetResolution(400, 400, false);
    // From above and in front, as the battle's camera looks.
    engine::GameObject* eye = engine::GameObject::Create("Eye");
    eye->transform()->SetPosition({0.0f, 5.0f, -3.0f});
    eye->transform()->SetEulerAngles({60.0f, 0.0f, 0.0f});
    camera_ = eye->AddComponent<engine::Camera>();
    camera_->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera_->SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
  }

  // The marker of the model slot alone at the origin, at its own size.
  void Show(int32_t slot) {
    engine::GameObject* marker = engine::Prefabs::Build(
        DemoModelPrefabs::kFolder + std::string(FixedMath::AssetName(slot)), nullptr, true, [](engine::GameObject&) {});
    ASSERT_NE(marker, nullptr) << slot;
    image_ = engine::RasterImage(engine::Screen::width(), engine::Screen::height(), kClear);
    engine::SoftwareRaster::DrawCamera(*camera_, image_);
    engine::Object::DestroyImmediate(marker);
  }
  engine::Color32 At(const Vector3& world) const {
    const Vector3 p = camera_->WorldToScreenPoint(world);
    return image_.At(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  bool Drawn(const Vector3& world) const {
    const engine::Color32 c = At(world);
    return c.r != kClear.r || c.g != kClear.g || c.b != kClear.b;
  }

  static constexpr engine::Color32 kClear{0, 0, 0, 255};
  engine::Camera* camera_ = nullptr;
  engine::RasterImage image_;
};

// A ring shows its rim and the ground inside it and at the corners a flat
// square would have filled.
TEST_F(DemoModelPrefabsTest, ChosenAndAimedAtPlacesAreRingedNotCovered) {
  const struct {
    const char* what;
    int32_t slot;
    float radius;
  } rings[] = {
      {"the structure marked for attack", 4, 1.0f},
      {"the selected unit", 5, 1.0f},
      {"a ping", 13, 0.5f},
      {"an ability's area", 16, 1.0f},
      {"where an order sends the commander", 17, 0.5f},
  };
  for (const auto& ring : rings) {
    SCOPED_TRACE(ring.what);
    Show(ring.slot);
    const float r = ring.radius;
    for (const Vector3 rim : {Vector3{0.96f * r, 0, 0}, Vector3{-0.96f * r, 0, 0}, Vector3{0, 0, 0.96f * r}}) {
      EXPECT_TRUE(Drawn(rim)) << "the rim at " << rim.x << ", " << rim.z;
    }
    for (const Vector3 open : {Vector3{0.2f * r, 0, 0.2f * r}, Vector3{0.9f * r, 0, 0.9f * r},
                               Vector3{-0.9f * r, 0, -0.9f * r}}) {
      EXPECT_FALSE(Drawn(open)) << "covered at " << open.x << ", " << open.z;
    }
  }
}

// Where a unit came down a flag stands in the attackers' hue, off a pole,
// over a ring at its foot.
TEST_F(DemoModelPrefabsTest, ADeployedUnitsPlaceIsMarkedByAFlag) {
  Show(12);
  EXPECT_TRUE(ShadeOf(At({0.35f, 1.35f, 0.0f}), DemoBody::UnitColor(false, DemoBodyKind::Unit))) << "the pennant";
  EXPECT_TRUE(Drawn({0.0f, 0.9f, 0.0f})) << "the pole";
  EXPECT_TRUE(Drawn({-0.64f, 0.0f, 0.0f})) << "the ring at its foot";
  EXPECT_FALSE(Drawn({-0.3f, 0.0f, -0.3f})) << "the ground inside the ring";
}

}  // namespace
}  // namespace game
