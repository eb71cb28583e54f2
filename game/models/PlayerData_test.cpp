/*
 * Checks that the wallet stays one object across a sign-in, and that a player-data request carries
 * its reply into the wallet and the counters. The second test sends through PlayerData, takes the
 * queued request back from NetworkManager, writes the reply fields by hand and then completes or
 * drops it. The values under test outlive a single test, so the fixture restarts the client
 * session before and after each one.
 */
#include "game/core/ClientSession.h"
#include "game/models/PlayerData.h"

#include <gtest/gtest.h>

#include "game/net/NetworkManager.h"
#include "game/net/messages/player/PlayerDataRequest.h"
#include "game/platform/AccountSession.h"
#include "game/models/PlayerWallet.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

class PlayerDataTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
  }
  void TearDown() override {
    // Restarted before the runtime goes down, the mirror of SetUp, so the session is reset while
    // the engine fixture still stands.
    ClientSession::Restart();
    RuntimeTest::TearDown();
  }
};

TEST_F(PlayerDataTest, TheWalletIsOneObjectOwnedByTheSignedInAccount) {
  const ResourceBundle* wallet = &PlayerWallet::GetWallet();
  AccountSession::Instance().SetUserId("u7");
  EXPECT_EQ(&PlayerWallet::GetWallet(), wallet);
  EXPECT_EQ(PlayerWallet::GetWallet().ownerId(), "u7");
}

TEST_F(PlayerDataTest, TheDataRequestSetsItsBitAndItsReplyFillsTheWalletAndCounters) {
  using Values = std::array<std::optional<int32_t>, 4>;
  struct Case {
    const char* name;
    std::array<int32_t, 4> wallet;
    Values extras;  // counter points, kind 23, kind 22, capped points
    std::array<int32_t, 8> after;
  };
  // The last column lists the wallet's four amounts, then the extras in their own order. In the
  // second row the empty optionals must leave the earlier 9 in place.
  const Case cases[] = {
      {"every value", {1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"the optional values missing keep theirs", {10, 20, 30, 40}, {}, {10, 20, 30, 40, 9, 9, 9, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No reply in the table contains 9, so a 9 read back can only be a value the reply left alone.
    PlayerWallet::ReplaceAmounts({9, 9, 9, 9});
    PlayerData::SetCounterPoints(9);
    PlayerData::SetKind23Amount(9);
    PlayerData::SetKind22Amount(9);
    PlayerData::SetCappedPoints(9);
    PlayerData::ClearPendingFlags();

    PlayerData::RequestData();
    EXPECT_EQ(PlayerData::GetPendingFlags(), PlayerData::kPendingPlayerData);
    // The request just sent is the last in the list; the reference cast throws if it is of another
    // type.
    auto& request = dynamic_cast<PlayerDataRequest&>(*NetworkManager::Instance().commands().back());
    request.wallet1 = c.wallet[0];
    request.wallet2 = c.wallet[1];
    request.wallet3 = c.wallet[2];
    request.wallet4 = c.wallet[3];
    request.counterPoints = c.extras[0];
    request.kind23Amount = c.extras[1];
    request.kind22Amount = c.extras[2];
    request.cappedPoints = c.extras[3];
    request.Complete();

    const ResourceBundle& w = PlayerWallet::GetWallet();
    EXPECT_EQ((std::array<int32_t, 8>{w.GetResource1(), w.GetResource2(), w.GetResource3(), w.GetPremium(),
                                      PlayerData::GetCounterPoints(), PlayerData::GetKind23Amount(),
                                      PlayerData::GetKind22Amount(), PlayerData::GetCappedPoints()}),
              c.after);
    EXPECT_EQ(PlayerData::GetPendingFlags(), 0);
  }
  // One cached callback for every request.
  const auto& commands = NetworkManager::Instance().commands();
  EXPECT_EQ(commands.front()->callback, commands.back()->callback);

  // A request the transport drops leaves the data no longer on its way.
  PlayerData::ClearPendingFlags();
  PlayerData::RequestData();
  NetworkManager::Instance().commands().back()->Drop(NetworkManager::kCodeUnreadable);
  EXPECT_EQ(PlayerData::GetPendingFlags(), 0);
}

}  // namespace
}  // namespace game
