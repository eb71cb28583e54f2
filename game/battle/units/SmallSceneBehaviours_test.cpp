// The particle delay randomizer and the device generation offset.

#include <gtest/gtest.h>

#include "engine/io/Application.h"
#include "engine/io/IosDevice.h"
#include "engine/media/ParticleSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/units/DeviceGenerationOffset.h"
#include "game/battle/units/EmptyBehaviour.h"
#include "game/battle/units/ParticleDelayRandomizer.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// Device generation and platform are set through static calls and outlive a test, so they are put
// back after each one, before the base fixture takes its runtime down.
class SmallSceneBehavioursTest : public engine::RuntimeTest {
 protected:
  void TearDown() override {
    engine::IosDevice::SetGeneration(engine::DeviceGeneration::Unknown);
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    RuntimeTest::TearDown();
  }
};

TEST_F(SmallSceneBehavioursTest, TheChosenDelayIsAddedToEveryParticleSystemBelow) {
  for (const bool randomize : {false, true}) {
    engine::GameObject* root = engine::GameObject::Create("effect");
    // The object stays inactive while its components are added and their fields set, so that the
    // randomizer first runs at SetActive(true) with these values and not with its defaults.
    root->SetActive(false);
    auto* own = root->AddComponent<engine::ParticleSystem>();
    own->SetStartDelay(0.25f);
    engine::GameObject* child = engine::GameObject::Create("sparks", root->transform());
    auto* below = child->AddComponent<engine::ParticleSystem>();
    auto* randomizer = root->AddComponent<ParticleDelayRandomizer>();
    randomizer->randomize = randomize;
    randomizer->minimumDelay = 0.5f;
    randomizer->maximumDelay = 0.75f;
    root->SetActive(true);
    Step();
    if (!randomize) {
      EXPECT_FLOAT_EQ(own->startDelay(), 0.25f) << "a stored delay of 0 changes nothing";
      EXPECT_FLOAT_EQ(below->startDelay(), 0.0f);
      continue;
    }
    // The draw itself is random, so only its range is checked, and the delays are then compared
    // with the value the component kept. A draw of 0.6 must give 0.85 on the root, whose own 0.25
    // stays in, and 0.6 on the child.
    EXPECT_GE(randomizer->chosenDelay, 0.5f);
    EXPECT_LE(randomizer->chosenDelay, 0.75f);
    EXPECT_FLOAT_EQ(own->startDelay(), 0.25f + randomizer->chosenDelay);
    EXPECT_FLOAT_EQ(below->startDelay(), randomizer->chosenDelay);
  }
}

TEST_F(SmallSceneBehavioursTest, TheOffsetMovesAlongItsAxisOnGeneration39AndAgainWhenForced) {
  // Each label starts at (10, 20, 0) and one shift is 50 units. The third case matches the
  // generation and is forced as well, so it shifts twice, from x 10 to 110. The fourth is forced
  // only and shifts once, to 60. The last meets neither condition and stays.
  const struct {
    engine::DeviceGeneration generation;
    int32_t axis;
    bool force;
    engine::Vector3 at;
  } cases[] = {
      {engine::DeviceGeneration::iPhoneX, DeviceGenerationOffset::kAxisLeft, false, {-40.0f, 20.0f, 0.0f}},
      {engine::DeviceGeneration::iPhoneX, DeviceGenerationOffset::kAxisUp, false, {10.0f, 70.0f, 0.0f}},
      {engine::DeviceGeneration::iPhoneX, 0, true, {110.0f, 20.0f, 0.0f}},
      {engine::DeviceGeneration::iPhone8, 3, true, {60.0f, 20.0f, 0.0f}},
      {engine::DeviceGeneration::iPhone8, 0, false, {10.0f, 20.0f, 0.0f}},
  };
  for (const auto& c : cases) {
    engine::IosDevice::SetGeneration(c.generation);
    engine::GameObject* go = engine::GameObject::Create("label");
    go->SetActive(false);
    go->transform()->SetLocalPosition({10.0f, 20.0f, 0.0f});
    auto* shift = go->AddComponent<DeviceGenerationOffset>();
    shift->axis = c.axis;
    shift->force = c.force;
    go->SetActive(true);
    Step();
    EXPECT_EQ(go->transform()->localPosition(), c.at) << static_cast<int>(c.generation) << " axis " << c.axis;
  }
  // The generation alone would call for a shift here, as the first cases show, so the platform
  // must be what prevents it.
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  engine::IosDevice::SetGeneration(engine::DeviceGeneration::iPhoneX);
  engine::GameObject* go = engine::GameObject::Create("label");
  go->AddComponent<EmptyBehaviour>();
  go->AddComponent<DeviceGenerationOffset>();
  Step();
  EXPECT_EQ(go->transform()->localPosition(), engine::Vector3::zero) << "no generation off iOS";
}

}  // namespace
}  // namespace game
