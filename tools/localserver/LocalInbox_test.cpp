// The local server's reward inbox and board sign-up on the demo file: the
// states of the ids asked for, a claim that pays once, and the player's
// sign-up flag held for the run while a member's is not.

#include "tools/localserver/LocalInbox.h"

#include <gtest/gtest.h>

#include <string>

#include "game/json/JsonCodec.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace localserver {
namespace {

using game::JsonCodec;

// The payload of a reply element.
std::string Payload(const game::JsonData& element) {
  // A reply that is not an object, or has no payload, comes back as "?", which is not valid JSON,
  // so the comparison fails with a readable text instead of following a null pointer.
  const game::JsonObject* object = element.If<game::JsonObject>();
  const game::JsonData* data = object != nullptr ? object->find(game::ProtocolKeys::kData) : nullptr;
  return data != nullptr ? JsonCodec::Serialize(*data) : "?";
}

TEST(LocalInboxTest, AnswersTheAskedStatesPaysAClaimOnceAndHoldsTheOwnSignUp) {
  LocalInbox inbox(LOCALSERVER_TEST_CONTENT_DIR);
  ASSERT_EQ(inbox.entries().size(), 3u);
  // The ids are asked for with the gift first, yet the crate is expected first, so the order is
  // not the request's. The unknown id gets no element.
  EXPECT_EQ(Payload(inbox.StatesReply(
                JsonCodec::Deserialize(R"({"package":["inbox_catalogue_gift","unknown","inbox_supply_crate"]})"))),
            R"([{"package":"inbox_supply_crate","state":"claimable"},)"
            R"({"package":"inbox_catalogue_gift","state":"pending"}])");

  game::FakeGameServer server;
  LocalInbox::Amounts wallet{1000, 1000, 7, 100};
  // The wallet is captured by reference and returned after the change, so the totals in the
  // replies show what was paid: 1000 to 1500, 1000 to 1300 and premium 100 to 110 for the crate.
  inbox.Serve(server, [&wallet](const LocalInbox::Amounts& delta) {
    for (size_t i = 0; i < wallet.size(); ++i) wallet[i] += delta[i];
    return wallet;
  });
  const auto claim = [&inbox](const char* id) {
    return Payload(inbox.ClaimReply(JsonCodec::Deserialize(std::string(R"({"package":")") + id + R"("})")));
  };
  EXPECT_EQ(claim("inbox_supply_crate"), R"({"res1":"1500","res2":"1300","premium":"110"})");
  EXPECT_EQ(claim("inbox_supply_crate"), R"({"res1":"1500","res2":"1300","premium":"110"})") << "paid once";
  EXPECT_EQ(claim("inbox_starter_bonus"), R"({"res1":"1500","res2":"1300","premium":"110"})") << "not claimable";
  // Of three entries the paid crate is gone, while the refused starter bonus stays.
  EXPECT_EQ(inbox.entries().size(), 2u);

  const auto signUp = [&inbox](const char* uid, int value) {
    return Payload(inbox.SignUpReply(
        JsonCodec::Deserialize(std::string(R"({"uid":")") + uid + R"(","registration":)" + std::to_string(value) + "}"),
        "own"));
  };
  EXPECT_EQ(signUp("own", 1), R"({"status":"1"})");
  EXPECT_TRUE(inbox.signedUp());
  EXPECT_EQ(signUp("4711", 2), R"({"status":"1"})");
  EXPECT_TRUE(inbox.signedUp()) << "a member's withdrawal is not the player's";
  // 3 is neither the sign-up (1) nor the withdrawal (2): it is refused and the flag keeps its
  // value.
  EXPECT_EQ(signUp("own", 3), R"({"status":"-1"})");
  EXPECT_TRUE(inbox.signedUp());
  EXPECT_EQ(signUp("own", 2), R"({"status":"1"})");
  EXPECT_FALSE(inbox.signedUp());
}

}  // namespace
}  // namespace localserver
