// The stationed units window against the fake game server through the real
// transport: its boost button follows the building's boost on every frame,
// and the close button sends the entry's net changes once.

#include "game/screens/entry_board/StationedUnitsWindow.h"

#include <gtest/gtest.h>

// First: it names ::testing inside namespace game before game::testing exists.
#include "game/api/ApiTestFixture_test.h"

#include <string>
#include <vector>

#include "game/core/DurationFormatter.h"
#include "game/core/GameClock.h"
#include "game/core/StringTableFixture_test.h"
#include "game/models/CurrentEntryManager.h"
#include "game/models/TimedBoostList.h"
#include "game/screens/menus/BuildingBoostWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

using testing::ApiTest;

class StationedUnitsWindowTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    testing::MakeHighResolutionRoot();
    CurrentEntryManager::ResetForTesting();
    TimedBoostList::ResetForTesting();
    TimedBoostList::RequestPending = false;
    std::vector<std::string> texts(2200);
    texts[StationedUnitsWindow::kBoostText] = "Boost";
    ASSERT_TRUE(testing::LoadTextsForTesting(texts));
    server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(0); });
    CurrentEntryManager::Instance().ownEntries.insert_or_assign(31, GarrisonEntry{31, 12, 20, {}});
    CurrentEntryManager::Instance().currentEntryId = 31;
    StationedUnitsWindow::RegisterWindow();
    Register<BuildingBoostWindow>(9188);
    window_ = OpenWindow<StationedUnitsWindow>();
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    TimedBoostList::RequestPending = false;
    TimedBoostList::ResetForTesting();
    CurrentEntryManager::ResetForTesting();
    ApiTest::TearDown();
  }
  static void Click(InteractiveElement2D* element) {
    ASSERT_NE(element, nullptr);
    element->OnTouchBegan(0.0f, 0.0f);
    element->OnTouchEnded(0.0f, 0.0f);
  }
  void ClickClose() {
    Click(window_->closeButton.Get());
    Exchange();
  }
  // Taps the boost button: whether the boost window opened.
  bool BoostOpens() {
    Click(window_->boostButton.Get());
    auto* boost = WindowManager::Instance().Get<BuildingBoostWindow>();
    const bool open = boost != nullptr && boost->IsOpen();
    if (open) boost->Close();
    return open;
  }

  StationedUnitsWindow* window_ = nullptr;
};

TEST_F(StationedUnitsWindowTest, BoostButtonFollowsTheBuildingsBoostWithoutReopening) {
  Button2D* boost = window_->boostButton.Get();
  ASSERT_NE(boost, nullptr);
  EXPECT_EQ(boost->GetText(), "Boost");

  TimedBoostList::RequestPending = true;
  TimedBoostList::Instance().Add({31, GameClock::NowSeconds() + 90});
  Frame(0.25f);
  EXPECT_EQ(boost->GetText(), "Boost") << "a pending purchase shows the boost text";
  EXPECT_FALSE(BoostOpens());

  TimedBoostList::RequestPending = false;
  Frame(0.25f);
  EXPECT_EQ(boost->GetText(), DurationFormatter::Format(90));
  EXPECT_FALSE(BoostOpens());

  TimedBoostList::ResetForTesting();
  TimedBoostList::Instance().Add({32, GameClock::NowSeconds() + 90});
  Frame(0.25f);
  EXPECT_EQ(boost->GetText(), "Boost") << "another building's boost does not count";
  EXPECT_TRUE(BoostOpens());
}

TEST_F(StationedUnitsWindowTest, ClosingSendsTheNetChangesOnce) {
  GarrisonEntry* entry = CurrentEntryManager::Instance().GetCurrentEntry();
  ASSERT_NE(entry, nullptr);
  for (int32_t id : {6, 6, 7}) CurrentEntryManager::AddToTally(entry->addedTally, id);
  CurrentEntryManager::AddToTally(entry->removedTally, 7);
  ClickClose();
  EXPECT_FALSE(window_->IsOpen());
  const auto sent = server_->CommandsOf(140038);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(JsonCodec::Serialize(sent.back().params.Get<JsonObject>().at("raised")),
            R"([{"unit_id":"6","unit_count":"2"}])");

  window_->Open();
  for (int32_t id : {6, 7}) CurrentEntryManager::AddToTally(entry->addedTally, id);
  for (int32_t id : {7, 6}) CurrentEntryManager::AddToTally(entry->removedTally, id);
  ClickClose();
  EXPECT_EQ(server_->CommandsOf(140038).size(), 1u) << "moves that cancel out send nothing";
}

}  // namespace
}  // namespace game
