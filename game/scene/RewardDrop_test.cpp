// Reward drops on the battle ground and the flying reward icons: the row
// layout and launch order, the bounce, the flight to the heads-up display,
// the fall and lifetime of a drop and where a tap sends it.

#include "game/core/ClientSession.h"
#include "game/models/PlayerData.h"
#include "game/scene/RewardDrop.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/media/Camera.h"
#include "engine/media/MeshRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WallClock.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/models/BattleState.h"
#include "game/battle/units/VeskerAnimation.h"
#include "game/models/PickupRegistry.h"
#include "game/core/GameClock.h"
#include "game/flow/GameFlowController.h"
#include "game/scene/RewardFlyIcon.h"
#include "game/ui/kit/KitTestFixture_test.h"
#include "game/core/ScreenResolution.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/base/WorldLabelManager.h"

namespace game {
namespace {

using testing::ApiTest;

// The wall clock stands still at this moment until AtWallSeconds moves it, so frames alone do not
// age a drop.
constexpr int64_t kStartMs = 1700000000000;

class RewardDropTest : public ApiTest {
 protected:
  void SetUp() override {
    ClientSession::Restart();
    ApiTest::SetUp();
    engine::WallClock::SetFixedUtcMillis(kStartMs);
    BattleState::Instance().Reset();
    PlayerData::SetCapacity1(10000);
    PlayerData::SetCapacity2(10000);
    PlayerData::SetCapacity3(10000);
    // The prefab has the icon child alone: with no frame, amount, marker or caption children,
    // RewardFlyIcon keeps its default baseSize and skips those labels.
    engine::Prefabs::Register(std::string(WorldLabelManager::kLabelPrefabPrefix) + "31", [](engine::Transform* parent) {
      engine::GameObject* root = engine::GameObject::Create("RewardIcon", parent);
      engine::GameObject* icon = engine::GameObject::Create(std::string(RewardFlyIcon::kIconChild), root->transform());
      icon->AddComponent<VeskerAnimation>();
      return root;
    });
    MakeKitRoot();
  }
  void TearDown() override {
    ClientSession::Restart();
    BattleState::Instance().Reset();
    testing::ResetTextServices();
    engine::WallClock::Reset();
    ApiTest::TearDown();
  }
  // An interface root on a 1136-pixel-wide screen whose camera makes `unit` 100.
  void MakeKitRoot() {
    ScreenResolution::SetResolution(1136, 640);
    engine::GameObject* go = engine::GameObject::Create("UIRoot");
    // Inactive until the camera is assigned, so that the root does not come up without one.
    go->SetActive(false);
    camera_ = go->AddComponent<engine::Camera>();
    camera_->SetOrthographic(true);
    // A camera height of 40 puts new icons at 40 - 5 = 35.
    go->transform()->SetPosition({0.0f, 40.0f, -100.0f});
    go->AddComponent<engine::AudioSource>();
    go->AddComponent<VeskerUI>()->interfaceCamera = camera_;
    go->SetActive(true);
    // Layout divides this by 3, hence 100.
    camera_->SetOrthographicSize(300.0f);
  }
  static engine::GameObject* Anchor(std::string_view name, engine::Vector3 at) {
    engine::GameObject* anchor = engine::GameObject::Create(std::string(name));
    anchor->transform()->SetPosition(at);
    return anchor;
  }
  // A drop at a height, recorded under its id.
  RewardDrop* Drop(int32_t id, PickupType kind, int32_t amount, float height = 10.0f) {
    engine::GameObject* object = engine::GameObject::Create("Drop");
    // Set before the first frame, as Start takes this for the top of the fall. x 3 and z 4 become
    // the ground position.
    object->transform()->SetLocalPosition({3.0f, height, 4.0f});
    engine::GameObject* blink = engine::GameObject::Create("Blink", object->transform());
    blink->AddComponent<engine::MeshRenderer>();
    auto* drop = object->AddComponent<RewardDrop>();
    drop->dropId = id;
    drop->blinkTarget = blink;
    PickupEntry entry;
    entry.kind = kind;
    entry.type = kind;
    entry.state = PickupEntry::kStateSpawned;
    entry.values[0] = amount;
    entry.object = object;
    PickupRegistry::Instance().Put(id, entry);
    return drop;
  }
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) Step(dt);
  }
  static void AtWallSeconds(double seconds) {
    engine::WallClock::SetFixedUtcMillis(kStartMs + static_cast<int64_t>(seconds * 1000.0));
  }
  engine::Camera* camera_ = nullptr;
};

TEST_F(RewardDropTest, TheRowSpreadsItsIconsAndLaunchesTheLastFirst) {
  struct Case {
    int32_t count;
    float step;         // target x between neighbours
    float firstOffset;  // the first icon's target x from the start
    float launchStep;   // seconds between launches
  };
  // 3 icons: spread 300 within the limit of 852 (three quarters of 1136),
  // step 150. 8 icons: 1050 exceeds the limit, so 852 / 7 = 121.
  const Case cases[] = {{3, 150.0f, -150.0f, 0.25f}, {8, 121.0f, -426.0f, 0.125f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    for (int32_t i = 0; i < c.count; ++i) {
      // Kind 1 lies outside the kinds with an icon of their own, so the null texture stays and
      // nothing is loaded for it.
      RewardFlyIcon icon(1, i, c.count, nullptr, "", "", 1);
      EXPECT_FLOAT_EQ(icon.unit, 100.0f);
      // For eight icons the targets run from -426 to -426 + 7 * 121 = 421.
      EXPECT_FLOAT_EQ(icon.slideTargetX - icon.slideStartX, c.firstOffset + c.step * static_cast<float>(i));
      icon.StartFlight(nullptr);
      EXPECT_EQ(icon.state, FlyIconState::Launching);
      // Three icons wait 0.5, 0.25 and 0 s; eight wait from 0.875 s down to 0.
      EXPECT_FLOAT_EQ(icon.launchDelay, c.launchStep * static_cast<float>(c.count - 1 - i));
    }
  }
}

TEST_F(RewardDropTest, AnIconBouncesThreeTimesEachAtAThirdOfItsSpeed) {
  RewardFlyIcon icon(0, 0, 1, nullptr, "", "", 1);
  EXPECT_FLOAT_EQ(icon.floorY, -32.0f + 35.0f) << "the floor follows the camera's height less 5";
  const float dt = 0.02f;
  std::vector<float> ratios;
  // At most 400 * 0.02 = 8 s, so a bounce that does not settle ends in the assertion below instead
  // of looping.
  for (int frame = 0; frame < 400 && !icon.bounceDone; ++frame) {
    const float before = icon.bounceSpeed;
    const int32_t bounces = icon.bounceCount;
    Step(dt);
    icon.Update();
    // Until the delay is used up Update moves nothing, and there is no bounce to measure.
    if (icon.appearDelay > 0.0f) continue;
    // The impact speed is the last frame's speed less one frame of gravity, as BounceStep applies
    // gravity first. The fourth contact leaves bounceCount alone, so its speed of 0 is not among
    // the ratios.
    if (icon.bounceCount != bounces) ratios.push_back(icon.bounceSpeed / (before - dt * icon.gravity));
    EXPECT_GE(icon.iconObject->transform()->position().y, icon.floorY);
  }
  ASSERT_TRUE(icon.bounceDone);
  EXPECT_EQ(icon.bounceCount, 3);
  ASSERT_EQ(ratios.size(), 3u);
  for (float r : ratios) EXPECT_FLOAT_EQ(r, -1.0f / 3.0f);
  EXPECT_FLOAT_EQ(icon.bounceSpeed, 0.0f);
  EXPECT_FLOAT_EQ(icon.iconObject->transform()->position().y, icon.floorY);
}

TEST_F(RewardDropTest, LaunchedIconsFlyToTheDisplayAndReportTheirKinds) {
  Anchor(RewardFlyIcon::kHudAnchor, {100.0f, 200.0f, 0.0f});
  Anchor(RewardFlyIcon::kHudCounterB, {-50.0f, 250.0f, 0.0f});
  engine::GameObject* object = engine::GameObject::Create("Drop");
  auto* drop = object->AddComponent<RewardDrop>();
  // Kinds 2, 6 and 10, so the callback order shows which icon finished. The drop's own Update
  // steps these icons.
  for (int32_t i = 0; i < 3; ++i) drop->AddIcon(RewardDrop::CreateIcon(2 + i * 4, i, 3, nullptr, "", ""));
  std::vector<int32_t> arrived;
  drop->LaunchIcons(nullptr, [&](int32_t kind) { arrived.push_back(kind); });
  // The kind-2 icon flies to counter B (the others to the general anchor),
  // aimed from where its row slot was when it set off.
  RewardFlyIcon& first = *drop->icons[0];
  std::optional<engine::Vector3> setOff;
  bool checked = false;
  for (int frame = 0; frame < 200 && !drop->allArrived; ++frame) {
    Step(0.05f);
    if (first.state == FlyIconState::Flying && !setOff) setOff = first.iconObject->transform()->position();
    if (first.state == FlyIconState::Arrived && !checked && setOff) {
      checked = true;
      // The aim is fixed at launch relative to the icon's root, which may go on sliding and
      // bouncing. Taking off the root's drift since then gives the point first aimed at.
      const engine::Vector3 drift = first.iconObject->transform()->position() - *setOff;
      // The drift is measured from the end of the launch frame, after that frame's bounce and
      // slide, which is why the check leaves 3 units of room.
      const engine::Vector3 at = first.tween->transform()->position() - drift;
      // Within the row's own motion in the frame it set off.
      EXPECT_NEAR(at.x, -50.0f, 3.0f);
      EXPECT_NEAR(at.y, 250.0f, 3.0f);
    }
  }
  EXPECT_TRUE(checked);
  EXPECT_TRUE(drop->allArrived);
  EXPECT_EQ(arrived, (std::vector<int32_t>{10, 6, 2})) << "the last of the row first";
  EXPECT_EQ(drop->arrivedCount, 3);
  for (const auto& icon : drop->icons) {
    EXPECT_EQ(icon->state, FlyIconState::Done);
    EXPECT_FALSE(icon->iconObject);
  }
}

TEST_F(RewardDropTest, WithoutTheDisplayAnchorAFlightEndsAtOnceAndStillReports) {
  RewardFlyIcon icon(3, 0, 1, nullptr, "", "", 1);
  std::vector<int32_t> arrived;
  icon.StartFlight([&](int32_t kind) { arrived.push_back(kind); });
  for (int frame = 0; frame < 100 && icon.state != FlyIconState::Done; ++frame) {
    Step(0.05f);
    icon.Update();
    // No anchor exists here, so StartFlightNow goes from Flying to Done within one Update and the
    // loop does not observe Flying.
    EXPECT_NE(icon.state, FlyIconState::Flying);
  }
  EXPECT_EQ(icon.state, FlyIconState::Done);
  EXPECT_EQ(arrived, std::vector<int32_t>{3});
}

// One tap: phase 1 stands for a running battle and 0 for none, and toBattle names the side
// expected to record the amount.
struct RewardDropTapCase {
  const char* name;
  int32_t phase;
  PickupType kind;
  int32_t amount;
  bool toBattle;
};
const RewardDropTapCase kRewardDropTapCases[] = {
    {"resource 2 in battle", 1, PickupType::Resource2, 40, true},
    {"premium in battle", 1, PickupType::Premium, 3, true},
    {"resource 2 outside", 0, PickupType::Resource2, 40, false},
    {"premium outside", 0, PickupType::Premium, 3, false},
};

class RewardDropTapTest : public RewardDropTest, public ::testing::WithParamInterface<RewardDropTapCase> {};

TEST_P(RewardDropTapTest, ATapGoesToTheBattleWhileOneRunsAndToTheGameFlowOtherwise) {
  const RewardDropTapCase& c = GetParam();
  SCOPED_TRACE(c.name);
  BattleState::Instance().Reset();
  BattleState::Instance().phase = c.phase;
  SetWallet(100, 100, 100, 10);
  RewardDrop* drop = Drop(1, c.kind, c.amount);
  // The handle empties when the object is destroyed, so it can be tested after the drop pointer is
  // no longer usable.
  const engine::Ref<engine::GameObject> object = drop->gameObject();
  Step(0.1f);
  // Counted after the first frame, so that just the texts caused by the tap are compared.
  const size_t texts = Texts().size();
  drop->Collect();
  Step(0.1f);
  EXPECT_FALSE(object) << "the tapped drop goes";
  EXPECT_EQ(Sounds().back(), RewardDrop::kCollectSound);
  const PickupEntry* record = PickupRegistry::Instance().Find(1);
  EXPECT_EQ(record->state, PickupEntry::kStateCollected);
  ASSERT_EQ(Texts().size(), texts + 1);
  const bool premium = c.kind == PickupType::Premium;
  EXPECT_EQ(Texts().back().kind, premium ? 5 : 2);
  EXPECT_EQ(Texts().back().text, std::to_string(c.amount));
  // Both routes grant the same: resource 2 goes from 100 to 140, premium from 10 to 13.
  EXPECT_EQ(Wallet(), (WalletAmounts{100, premium ? 100 : 140, 100, premium ? 13 : 10}));
  const BattleState& battle = BattleState::Instance();
  // The routes differ in the record: in battle the amount is listed in BattleState, outside it is
  // added to the flow's counters, and the other side stays empty.
  const std::vector<int32_t>& listed = premium ? battle.collectedAmounts4 : battle.collectedAmounts2;
  EXPECT_EQ(listed, c.toBattle ? std::vector<int32_t>{c.amount} : std::vector<int32_t>{});
  const int32_t counted = GameFlowController::Instance().GetBattleRecord().counters[premium ? 11 : 9];
  EXPECT_EQ(counted, c.toBattle ? 0 : c.amount);
}

INSTANTIATE_TEST_SUITE_P(Cases, RewardDropTapTest, ::testing::ValuesIn(kRewardDropTapCases));

TEST_F(RewardDropTest, ATapWhilePausedOrOnAnUnknownDropGrantsNothing) {
  RewardDrop* drop = Drop(1, PickupType::Resource1, 50);
  Step(0.1f);
  // Collect returns at its first check here. The scale goes back to 1 before the next frame, so a
  // destroyed drop would have had a normal frame in which to go.
  engine::Time::SetTimeScale(0.0f);
  drop->Collect();
  engine::Time::SetTimeScale(1.0f);
  Step(0.1f);
  EXPECT_TRUE(drop->gameObject() != nullptr);
  EXPECT_EQ(PickupRegistry::Instance().Find(1)->state, PickupEntry::kStateSpawned);

  // A drop the registry does not know still goes when tapped.
  RewardDrop* stray = Drop(2, PickupType::Resource1, 50);
  // Forgets both drops. Collect destroys its object without asking whether the id was found, so
  // the stray still goes but pays nothing.
  PickupRegistry::Instance().Reset();
  EXPECT_EQ(GameFlowController::Instance().CollectPickup(2), nullptr);
  const engine::Ref<engine::GameObject> object = stray->gameObject();
  stray->Collect();
  Step(0.1f);
  EXPECT_FALSE(object);
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(Wallet(), (WalletAmounts{0, 0, 0, 0}));
}

TEST_F(RewardDropTest, APausedBattleKeepsTheDropInTheAirButItGoesAfterTwentySeconds) {
  RewardDrop* drop = Drop(1, PickupType::Resource1, 50, 10.0f);
  const engine::Ref<engine::GameObject> object = drop->gameObject();
  Step(0.1f);  // starts, and falls for a frame
  const float height = object->transform()->localPosition().y;
  EXPECT_LT(height, 10.0f);
  engine::Time::SetTimeScale(0.0f);
  // The wall clock goes on while the scale is 0: the drop has to survive 19 s and keep its height
  // throughout.
  for (int second = 1; second < 20; ++second) {
    AtWallSeconds(second);
    Step(0.1f);
    ASSERT_TRUE(object) << second;
    EXPECT_FLOAT_EQ(object->transform()->localPosition().y, height) << "no battle time passes";
  }
  // 5 s of fall plus 15 s on the ground; reaching the limit exactly already removes the drop.
  AtWallSeconds(20);
  Step(0.1f);
  engine::Time::SetTimeScale(1.0f);
  Step(0.1f);
  EXPECT_FALSE(object);
}

TEST_F(RewardDropTest, ADropFallsOverFiveBattleSecondsLandsAndBlinksAtTheEnd) {
  RewardDrop* drop = Drop(1, PickupType::Resource1, 50, 10.0f);
  engine::Renderer* looks[2] = {};
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* child = engine::GameObject::Create(
        std::string(i == 0 ? RewardDrop::kFallChild : RewardDrop::kGroundChild), drop->transform());
    looks[i] = child->AddComponent<engine::MeshRenderer>();
    // The opposite of the landed state, so that both switches show.
    looks[i]->SetEnabled(i == 0);
  }
  Step(0.1f);
  // Read after the first frame, when Start has already reset elapsed.
  const Fixed before = drop->elapsed;
  Frames(25, 0.1f);  // about 2.5 s of battle time: halfway down
  const float share = (drop->elapsed - before).ToFloat() / 5.0f;
  // After 2.5 s the share is 0.5 and the expected height 5. The first frame's fall, about 0.2, is
  // not in the share; the tolerance covers it.
  EXPECT_NEAR(drop->transform()->localPosition().y, 10.0f * (1.0f - share), 0.5f);
  // Now about 6.6 s in all, past the 5 s fall.
  Frames(40, 0.1f);
  EXPECT_FLOAT_EQ(drop->transform()->localPosition().y, 0.0f);
  EXPECT_EQ(drop->GetGroundPosition(), FixedVector::FromFloats(3.0f, 4.0f));
  EXPECT_FALSE(looks[0]->enabled()) << "the falling look goes on landing";
  EXPECT_TRUE(looks[1]->enabled()) << "the ground look comes";

  engine::Renderer* blink = drop->blinkTarget->GetComponent<engine::Renderer>();
  // Blinking starts at 5 + 13 = 18 s, so at 17.5 s the blink timer has not begun.
  AtWallSeconds(17.5);
  Frames(3, 0.1f);
  EXPECT_TRUE(blink->enabled()) << "no blinking before the last two seconds";
  AtWallSeconds(18.0);
  Frames(3, 0.1f);  // 0.3 s: one switch after more than 0.2 s
  EXPECT_FALSE(blink->enabled());
}

}  // namespace
}  // namespace game
