// The achievement window on records the achievement service loads through
// its real requests: which tiers show, in which order, the progress bars,
// and a claim that the service refuses.

#include "game/screens/profile/AchievementWindow.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/media/MeshRenderer.h"
#include "engine/platform/SocialPlatform.h"
#include "game/api/ApiTestFixture_test.h"
#include "game/core/ServerConfig.h"
#include "game/data/ResourceNames.h"
#include "game/net/keys/AccountKeys.h"
#include "game/net/keys/BaseKeys.h"
#include "game/net/keys/CatalogueKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/keys/ProductionKeys.h"
#include "game/net/keys/StoreKeys.h"
#include "game/platform/AchievementService.h"
#include "game/ui/kit/IconSheet.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/ListView2D.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/windows/MessageBoxPopup.h"
#include "game/ui/windows/PopupManager.h"
#include "game/net/ProtocolKeys.h"

namespace game {
namespace {

using namespace game::testing;
namespace K = ProtocolKeys;

// Makes one line of the achievement table with 15 columns. Those left empty here are not needed by
// the tests; column 5 is the target that the progress bar divides by, and column 6 holds the
// rewards as a JSON list.
std::vector<std::string> Row(int32_t id, int32_t target, const std::string& rewards = "[]") {
  std::vector<std::string> row(15);
  row[0] = std::to_string(id);
  row[1] = "name" + std::to_string(id);
  row[4] = "1";
  row[5] = std::to_string(target);
  row[6] = rewards;
  row[14] = "platform." + std::to_string(id);
  return row;
}

// Makes one entry of the load reply. The numbers are sent as strings, and the state and count sit
// in an object inside a list of one. State 0 is in progress, 1 is completed and 2 is claimed.
std::string Record(int32_t id, int32_t state, int32_t count) {
  return "{\"" + std::string(K::kId) + "\":\"" + std::to_string(id) + "\",\"" + std::string(K::kAchievementValues) +
         "\":[{\"" + std::string(K::kState) + "\":\"" + std::to_string(state) + "\",\"" + std::string(K::kCount) +
         "\":\"" + std::to_string(count) + "\"}]}";
}

// Serves the load and claim requests from a local server, so the window is tested together with
// the real service and its parsing.
class AchievementWindowTest : public ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    // 3 gives 40 premium; 24 has no target.
    WriteDataTables({TablePacker::Pack(std::string(ResourceNames::kAchievementTable),
                                       {Row(1, 10), Row(2, 100), Row(3, 1, R"([{"kind":"battle","count":"40"}])"),
                                        Row(11, 10), Row(12, 10), Row(13, 10), Row(24, 0)})});
    ServerConfig::SetEndpointAddresses(Endpoint::Achievement, server_->HostUrl("/"), server_->Url("/"));
    for (std::string_view path : {AchievementService::kLoadPath, AchievementService::kClaimPath}) {
      // The reply is looked up when the request arrives, not when the path is set up, so a test
      // can still change it after the window has opened. A path without a reply answers with an
      // empty object.
      server_->ServeSigned("/" + std::string(path), "", [this, path](const FakeGameServer::Signed&) {
        auto it = replies_.find(std::string(path));
        return it == replies_.end() ? std::string("{}") : it->second;
      });
    }
    AchievementWindow::RegisterWindow();
    // The battle values every opening asks for.
    ScriptReply(280002, JsonCodec::Deserialize(R"({"attempts_left":"0","best_level":"0","start_level":"0",
        "extra_value":"0","refill_time":"0"})"));
  }
  // Opens the window on the given records and returns it once the load has been answered. Flush
  // lets the request finish, but the window learns of it only in its Update, so a frame has to run
  // before the list is filled.
  AchievementWindow* OpenLoaded(const std::vector<std::string>& records) {
    std::string list;
    for (const std::string& r : records) list += (list.empty() ? "" : ",") + r;
    replies_[std::string(AchievementService::kLoadPath)] = "{\"" + std::string(K::kList) + "\":[" + list + "]}";
    auto* w = OpenWindow<AchievementWindow>();
    if (w == nullptr) return nullptr;
    EXPECT_TRUE(w->waitingForLoad);
    EXPECT_TRUE(Flush());
    Frame(0.25f);
    return w;
  }
  // Gives a part of the cell at a list position, not of an achievement id; the position follows
  // from the expected order of the rows.
  static Element2D* CellPart(const AchievementWindow& w, int32_t row, size_t part) {
    auto* cell = dynamic_cast<ListItem2D*>(w.achievementList->GetItem(row));
    return cell != nullptr ? cell->parts[part]->GetComponent<Element2D>() : nullptr;
  }
  // The reply body for each request path, without the leading slash.
  std::map<std::string, std::string> replies_;
};

TEST_F(AchievementWindowTest, ClaimableFirstThenByStateAndIdWithFollowUpsAfterTheirPredecessor) {
  // 12 and 13 wait for 11, which is still in progress.
  AchievementWindow* w = OpenLoaded({Record(3, 1, 1), Record(1, 2, 10), Record(2, 0, 40), Record(11, 0, 3),
                                     Record(12, 0, 0), Record(13, 0, 0), Record(24, 0, 0)});
  ASSERT_NE(w, nullptr);
  ASSERT_FALSE(w->waitingForLoad);
  // 3 is completed and leads; 2, 11 and 24 are in progress and stand by id; 1 is claimed and comes
  // last. 12 is hidden because 11 is in progress like itself, and 13 because 12 is.
  EXPECT_EQ(w->shownIds, (std::vector<int32_t>{3, 2, 11, 24, 1}));
  auto* bar = dynamic_cast<ProgressBar2D*>(CellPart(*w, 1, AchievementWindow::kBar));
  ASSERT_NE(bar, nullptr);
  // The cell at position 1 is achievement 2, with 40 of 100.
  EXPECT_FLOAT_EQ(bar->GetValue(), 0.4f);
  bar = dynamic_cast<ProgressBar2D*>(CellPart(*w, 3, AchievementWindow::kBar));
  EXPECT_FLOAT_EQ(bar->GetValue(), 1.0f) << "a target of 0";
  EXPECT_TRUE(CellPart(*w, 0, AchievementWindow::kClaimButton)->IsVisible());
  EXPECT_FALSE(CellPart(*w, 4, AchievementWindow::kClaimButton)->IsVisible());
  EXPECT_TRUE(CellPart(*w, 4, AchievementWindow::kClaimedMark1)->IsVisible());
  // A count under way ("40/100") stands after a mark that does not read as done.
  auto* progress = dynamic_cast<Label2D*>(CellPart(*w, 1, AchievementWindow::kProgressText));
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->GetText(), "40/100");
  auto* mark = progress->GetChildComponent<Label2D>(Label2D::kLeadingIconName);
  ASSERT_NE(mark, nullptr);
  const auto material = mark->imageQuad->GetComponent<engine::MeshRenderer>()->sharedMaterial();
  EXPECT_EQ(material, IconSheet::Material(Icon::Progress));
  EXPECT_NE(material, IconSheet::Material(Icon::Check));
}

// Follows one claim from the click through the refusal to the hidden panel. Only 3 and 2 have
// records; the table's other rows count as in progress, so 3 stands first.
TEST_F(AchievementWindowTest, AClaimShowsItsRewardAndAFailedOneIsClaimableAgain) {
  AchievementWindow* w = OpenLoaded({Record(3, 1, 1), Record(2, 0, 40)});
  ASSERT_NE(w, nullptr);
  replies_[std::string(AchievementService::kClaimPath)] = "[]";  // refused
  auto* claim = dynamic_cast<Button2D*>(CellPart(*w, 0, AchievementWindow::kClaimButton));
  ASSERT_NE(claim, nullptr);
  // The click is handled within the end of the touch, so the panel and the local state can be
  // checked before any frame runs. The refill has replaced the cells by then, so the button
  // pointer must not be used again.
  claim->OnTouchBegan(0.0f, 0.0f);
  claim->OnTouchEnded(0.0f, 0.0f);
  EXPECT_TRUE(w->rewardPanel->IsVisible());
  EXPECT_EQ(w->rewardAmount->GetText(), "40");
  EXPECT_EQ(AchievementService::Instance().GetRecords().find(3)->state, AchievementState::Claimed) << "claimed at once";
  ASSERT_TRUE(Flush());
  Frame(0.25f);
  EXPECT_FALSE(w->waitingForClaim);
  MessageBoxPopup* box = PopupManager::Instance().GetMessageBox();
  EXPECT_TRUE(box != nullptr && box->IsOpen()) << "the claim failed";
  EXPECT_EQ(AchievementService::Instance().GetRecords().find(3)->state, AchievementState::Completed) << "claimable again";
  // Back to completed, 3 is sorted to the top again, so its new cell is once more at position 0.
  EXPECT_TRUE(CellPart(*w, 0, AchievementWindow::kClaimButton)->IsVisible());
  // 14 frames of 0.25 seconds are 3.5 seconds, more than the panel's 3.
  for (int i = 0; i < 14; ++i) Frame(0.25f);
  EXPECT_FALSE(w->rewardPanel->IsVisible()) << "the panel hides after three seconds";
}

}  // namespace
}  // namespace game
