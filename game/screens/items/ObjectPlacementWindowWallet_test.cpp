// The item window's wallet panel through the frame loop: an amount that
// changes while the window is open plays its gain effect and sound once
// while its label counts to it; the bars follow the storage capacities and
// the marked building's element the base.

#include <gtest/gtest.h>

#include "game/api/ApiTestFixture_test.h"

#include <string>
#include <vector>

#include "engine/media/Camera.h"
#include "game/core/DeviceUtil.h"
#include "game/models/PlayerData.h"
#include "game/screens/items/ObjectPlacementWindow.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/ui/windows/WindowManager.h"
#include "game/base/Building.h"

namespace game {
namespace {

using W = ObjectPlacementWindow;

class ItemWindowWalletTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
    W::RegisterWindow();
    // The interface kit's root: the kit's clock runs the gain effects. Its
    // camera set before it wakes, as a root has one (the session's restart
    // ends the root's exclusive touch through it).
    engine::GameObject* root = engine::GameObject::Create("UIRoot");
    root->SetActive(false);
    root->AddComponent<VeskerUI>()->interfaceCamera = root->AddComponent<engine::Camera>();
    root->SetActive(true);
    PlayerData::SetCapacity1(2000);
    PlayerData::SetCapacity2(0);
    PlayerData::SetCapacity3(1000);
    SetWallet(1000, 200, 300, 50);
  }
  static bool Playing(const W& w, size_t amount) {
    return w.gainEffects[amount]->gameObject()->GetComponent<TimescaleIndependentAnimation>()->IsPlaying();
  }
  static std::string Label(const W& w, size_t amount) { return w.walletLabels[amount]->GetText(); }
  // The sounds played since `from`.
  static std::vector<int32_t> SoundsSince(size_t from) {
    return std::vector<int32_t>(Sounds().begin() + static_cast<std::ptrdiff_t>(from), Sounds().end());
  }
};

TEST_F(ItemWindowWalletTest, EachChangePlaysItsEffectOnceAndItsLabelEndsOnTheAmount) {
  // Resource 1 from 1,000: each change is made before the frame of its
  // index; after the last frame the label shows the amount.
  const struct {
    const char* name;
    std::vector<std::pair<int, int32_t>> changes;  // frame index, new amount
    std::vector<int32_t> sounds;
    const char* last;
  } cases[] = {
      {"no change", {}, {}, "1,000"},
      {"one change", {{1, 1600}}, {86}, "1,600"},
      {"two changes in a row", {{1, 1600}, {10, 1900}}, {86, 86}, "1,900"},
      {"a second change while the first plays", {{1, 1600}, {2, 1800}}, {86}, "1,800"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetWallet(1000, 200, 300, 50);
    W* window = OpenWindow<W>();
    ASSERT_NE(window, nullptr);
    const size_t before = Sounds().size();
    EXPECT_EQ(Label(*window, W::kResource1), "1,000");
    for (int frame = 0; frame < 20; ++frame) {
      for (const auto& [at, amount] : c.changes) {
        if (at == frame) SetWallet(amount, 200, 300, 50);
      }
      Frame(0.25f);
    }
    EXPECT_EQ(SoundsSince(before), c.sounds);
    EXPECT_EQ(Label(*window, W::kResource1), c.last);
    EXPECT_FALSE(Playing(*window, W::kResource1));
    EXPECT_EQ(Label(*window, W::kPremium), "50") << "an amount that stays plays nothing";
    window->Close();
  }
}

TEST_F(ItemWindowWalletTest, ALabelCountsFromTheSnapshotAndTheHudsRedrawKeepsItsPlace) {
  W* window = OpenWindow<W>();
  ASSERT_NE(window, nullptr);
  Frame(0.25f);
  SetWallet(1000, 200, 300, 80);
  Frame(0.25f);
  ASSERT_TRUE(Playing(*window, W::kPremium));
  const std::string counting = Label(*window, W::kPremium);
  EXPECT_NE(counting, "50");
  EXPECT_NE(counting, "80");
  window->RefreshWalletLabels();  // as the HUD's redraw does
  EXPECT_EQ(Label(*window, W::kPremium), counting);
  for (int i = 0; i < 8; ++i) Frame(0.25f);
  EXPECT_EQ(Label(*window, W::kPremium), "80");
  EXPECT_EQ(Sounds().back(), W::kGainSounds[W::kPremium]);

  // A change while the window is closed is no gain at the next opening.
  window->Close();
  SetWallet(1500, 200, 300, 80);
  const size_t before = Sounds().size();
  window = OpenWindow<W>();
  EXPECT_EQ(Label(*window, W::kResource1), "1,500");
  Frame(0.25f);
  EXPECT_EQ(Sounds().size(), before);
  EXPECT_FALSE(Playing(*window, W::kResource1));
}

TEST_F(ItemWindowWalletTest, TheBarsFollowTheCapacitiesAndTheMarkerTheBase) {
  W* window = OpenWindow<W>();
  ASSERT_NE(window, nullptr);
  Frame(0.25f);
  EXPECT_FLOAT_EQ(window->resourceBars[0]->GetValue(), 0.5f);
  EXPECT_FLOAT_EQ(window->resourceBars[1]->GetValue(), 0.0f) << "no storage: an empty bar";
  EXPECT_FLOAT_EQ(window->resourceBars[2]->GetValue(), 0.3f);
  EXPECT_FALSE(window->markedBuildingElement->IsVisible());
  AddBuilding(7, W::kMarkedBuildingType, 1);
  Frame(0.25f);
  EXPECT_TRUE(window->markedBuildingElement->IsVisible());
}

}  // namespace
}  // namespace game
