// The catalogue's video reward: a watched video's gift action shows the open
// catalogue's reward part and leaves a closed catalogue alone.

#include <gtest/gtest.h>

#include "engine/assets/Prefabs.h"
#include "engine/object/GameObject.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/models/DailyUsageModel.h"
#include "game/screens/store/HubScreen.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using testing::ApiTest;

// Checks that the gift action switches the catalogue from its offer part to its reward part only
// while the window is open. The usage model is a shared singleton, so it is reset before and after
// each test to keep counts from leaking between them.
class HubScreenVideoRewardTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    DailyUsageModel::Instance().Reset();
  }
  void TearDown() override {
    DailyUsageModel::Instance().Reset();
    ApiTest::TearDown();
  }
};

TEST_F(HubScreenVideoRewardTest, TheGiftActionShowsTheVideoRewardOnTheOpenCatalogue) {
  engine::Prefabs::Register("Test/Hub", [](engine::Transform* parent) {
    PrefabBuilder b("Hub", parent);
    b.Window<HubScreen>();
    return b.root();
  });
  WindowManager::Instance().AddRow<HubScreen>(981, "Test/Hub");
  HubScreen* hub = WindowManager::Instance().GetOrCreate<HubScreen>();
  ASSERT_NE(hub, nullptr);
  const auto element = [&](const char* name) {
    return engine::GameObject::Create(name, hub->transform())->AddComponent<Element2D>();
  };
  // The registered prefab builds just the window, so the three parts are created and attached by
  // hand.
  hub->videoPanel = element("panel");
  hub->videoOfferPart = element("offer");
  hub->videoRewardPart = element("reward");
  DailyUsageModel& model = DailyUsageModel::Instance();
  // The closed case runs first because the loop opens the window and never closes it.
  for (bool open : {false, true}) {
    SCOPED_TRACE(open);
    if (open) hub->Open();
    // Each pass starts from the offer showing, so the open case passes only if the action changes
    // all three parts.
    hub->videoPanel->SetVisible(false);
    hub->videoOfferPart->SetVisible(true);
    hub->videoRewardPart->SetVisible(false);
    // Starting from -1 shows that the action sets the count to 0 in both cases, whether or not the
    // window is open.
    model.dailyRemaining = -1;
    model.OnGiftAction();
    EXPECT_EQ(model.dailyRemaining, 0);
    EXPECT_EQ(hub->videoPanel->IsVisible(), open);
    EXPECT_EQ(hub->videoOfferPart->IsVisible(), !open);
    EXPECT_EQ(hub->videoRewardPart->IsVisible(), open);
  }
}

}  // namespace
}  // namespace game
