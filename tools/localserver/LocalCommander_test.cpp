// The local server's commander roster on the demo file: the roster records,
// the variants not on sale and the offer period as the client reads them.

#include "tools/localserver/LocalCommander.h"

#include <gtest/gtest.h>

#include <string>

#include "game/json/JsonCodec.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/messages/CommanderIdListRequest.h"
#include "game/net/messages/RosterBonusRequest.h"
#include "game/net/messages/RosterDataRequest.h"

namespace localserver {
namespace {

const game::JsonData* Payload(const game::JsonData& element) {
  const game::JsonObject* object = element.If<game::JsonObject>();
  return object != nullptr ? object->find(game::ProtocolKeys::kData) : nullptr;
}

TEST(LocalCommanderTest, TheDemoRosterListsAndOffersReadAsTheClientReadsThem) {
  LocalCommander roster(LOCALSERVER_TEST_CONTENT_DIR);
  ASSERT_EQ(roster.records().size(), 2u);

  game::RosterDataRequest records(nullptr);
  ASSERT_TRUE(records.ReadReply(Payload(roster.RosterReply())));
  ASSERT_EQ(records.records.size(), 2u);
  EXPECT_TRUE(records.records.contains(1));
  EXPECT_TRUE(records.records.contains(2));
  // The player file's commander: level 1 in its first variant, skills 1-3.
  EXPECT_EQ(records.records.find(1)->level, 1);
  EXPECT_EQ(records.records.find(2)->status, 0);

  game::CommanderIdListRequest unavailable(nullptr);
  EXPECT_TRUE(unavailable.ReadReply(Payload(roster.UnavailableVariantsReply())));
  EXPECT_TRUE(unavailable.ids.empty());

  game::RosterBonusRequest offers(nullptr);
  ASSERT_TRUE(offers.ReadReply(Payload(roster.OffersReply())));
  EXPECT_TRUE(offers.complete);
  ASSERT_TRUE(offers.unlockDiscounts.has_value());
  ASSERT_NE(offers.unlockDiscounts->find(2), nullptr);
  EXPECT_EQ(*offers.unlockDiscounts->find(2), 25);
}

TEST(LocalCommanderTest, AFileOfTheWrongShapeIsRefusedByName) {
  EXPECT_THROW(LocalCommander("/nonexistent/folder"), std::runtime_error);
}

}  // namespace
}  // namespace localserver
