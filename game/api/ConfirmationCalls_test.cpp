// The confirmation window's two actions as calls: each marks the model
// pending until its reply, and a dropped action clears the mark as its reply
// would; a reply that does not read settles nothing until its drop.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "game/api/ApiTestFixture_test.h"
#include "game/api/ServerApiCommander.h"
#include "game/models/ConfirmationRequestModel.h"
#include "game/net/messages/confirmation/ConfirmationEntryRequest.h"
#include "game/net/messages/confirmation/ConfirmationKindRequest.h"
#include "game/api/ServerApi.h"

namespace game {
namespace {

class ConfirmationCallTest : public testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    Model().Reset();
  }
  void TearDown() override {
    Model().Reset();
    ApiTest::TearDown();
  }
  static ConfirmationRequestModel& Model() { return ConfirmationRequestModel::Instance(); }
};

TEST_F(ConfirmationCallTest, ADroppedActionClearsThePendingMarkAndHidesTheIndicator) {
  const std::pair<const char*, std::function<void()>> actions[] = {
      {"entry", [] { ServerApi::RunConfirmationEntryAction(3, 41); }},
      {"kind", [] { ServerApi::RunConfirmationAction(ConfirmationTab::Second); }},
  };
  for (const auto& [name, send] : actions) {
    SCOPED_TRACE(name);
    send();
    const std::shared_ptr<ServerRequest> message = Last();
    EXPECT_TRUE(Model().Pending);
    EXPECT_TRUE(WaitShown());
    message->Drop(401);
    EXPECT_FALSE(Model().Pending);
    EXPECT_FALSE(WaitShown());
    net().Clear();
  }
}

TEST_F(ConfirmationCallTest, AReplyThatDoesNotReadLeavesTheMarkToItsDrop) {
  ServerApi::RunConfirmationAction(ConfirmationTab::First);
  ServerRequest& message = *Last();
  JsonObject element{{"code", JsonData(int64_t{0})}, {"data", JsonCodec::Deserialize("[]")}};
  message.OnReply(element);
  EXPECT_TRUE(message.malformed);
  EXPECT_TRUE(Model().Pending) << "the reply handler never runs";
  message.Drop(401);
  EXPECT_FALSE(Model().Pending);
}

}  // namespace
}  // namespace game
