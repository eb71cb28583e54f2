// What the local server's replies give a signed-in player, end to end
// through the real transport on the packed demo content: the player info's
// current avatar, the player data's pass terms and the defence report's
// share; and a restore takes the pieces it names off the staged marks, so
// the marks reply that follows leaves them restored.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "app/LocalServerSetupKeys.h"
#include "game/base/PlayerDataLoader.h"
#include "game/api/ServerApiStore.h"
#include "game/api/ServerApiTimed.h"
#include "game/json/JsonCodec.h"
#include "game/models/PlayerData.h"
#include "game/net/NetworkManager.h"
#include "game/ui/windows/PopupManager.h"
#include "game/platform/AccountSession.h"
#include "tools/localserver/LocalRunFixture_test.h"
#include "tools/localserver/LocalServer.h"
#include "tools/localserver/LocalSetupPost_test.h"

namespace localserver {
namespace {

using game::PlayerData;

TEST_F(LocalRunTest, TheSignInBringsTheCurrentAvatarThePassTermsAndTheReportShare) {
  ASSERT_TRUE(BootToHome());
  EXPECT_EQ(PlayerData::avatarId, 2) << "the demo player's avatar";
  EXPECT_EQ(PlayerData::ownedAvatars, (std::vector<int32_t>{2, 3}));
  const LocalShop::Pass& pass = local_->shop().pass();
  EXPECT_EQ((std::array{PlayerData::specialPurchasePrice, PlayerData::specialPurchaseValueA,
                        PlayerData::specialPurchaseValueB, PlayerData::specialPurchaseSecondsA,
                        PlayerData::specialPurchaseSecondsB}),
            (std::array{pass.price, pass.valueA, pass.valueB, pass.secondsA, pass.secondsB}));
  EXPECT_EQ(PlayerData::reportPercentage, 30);

  // An avatar chosen is the one the next sign-in brings.
  game::ServerApi::SetAvatar(3);
  ASSERT_TRUE(StepUntil([] { return PlayerData::avatarId == 3; }, 400, kFrame));
  PlayerData::avatarId = 0;
  PlayerData::RequestPlayerInfo();
  ASSERT_TRUE(StepUntil([] { return PlayerData::avatarId != 0; }, 400, kFrame));
  EXPECT_EQ(PlayerData::avatarId, 3);
}

TEST_F(LocalRunTest, ARestoreTakesItsPiecesOffTheStagedMarks) {
  ASSERT_TRUE(BootToHome());
  game::PlayerDataLoader& loader = game::PlayerDataLoader::Instance();
  std::shared_ptr<game::MapObjectData> piece;
  for (const auto& [id, record] : loader.ownPlacements) {
    if (record && record->kind == game::BuildingKind::PaidLine && record->level > 0) piece = record;
  }
  ASSERT_NE(piece, nullptr) << "the demo base holds a paid-line piece";
  using Keys = game::LocalServerSetupKeys;
  const std::string user = game::AccountSession::Instance().GetUserId();
  ASSERT_EQ(SetupField(PostSetup(local_->port(), R"({"op":"marks","user":")" + user + R"(","value":[)" +
                                                     std::to_string(piece->id) + "]}"),
                       Keys::kError),
            nullptr);
  // A request sent and its reply applied: nothing queued or out.
  const auto answered = [this](int32_t command, size_t before) {
    const game::NetworkManager& net = game::NetworkManager::Instance();
    return StepUntil([&] {
      return Sent(command) > before && net.GetState() == game::NetworkManager::kStateIdle && net.commands().empty() &&
             !game::PopupManager::Instance().IsWaitIndicatorShown();
    }, 400, kFrame);
  };
  // The marks reply as the home sequence asks for it.
  const auto marks = [&] {
    const size_t before = Sent(140021);
    loader.RequestOwnMarks();
    return answered(140021, before);
  };
  ASSERT_TRUE(marks());
  ASSERT_TRUE(piece->pending) << "the staged mark";
  game::ServerApi::SubmitIdList({piece->id});
  ASSERT_TRUE(answered(210018, 0));
  piece->pending = false;  // as the report's restore leaves it
  ASSERT_TRUE(marks());
  EXPECT_FALSE(piece->pending) << "the restored piece is marked again";
}

}  // namespace
}  // namespace localserver
