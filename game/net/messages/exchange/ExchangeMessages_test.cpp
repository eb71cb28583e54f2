// The exchange action commands as messages: what each posts and what each
// reads, end to end through the network manager (the state reply, and what
// the model makes of each reply, are covered with ExchangeModel).

#include <gtest/gtest.h>

#include "game/net/messages/CatalogueFlow_test.h"
#include "game/net/messages/exchange/ExchangeBuyRequest.h"
#include "game/net/messages/exchange/ExchangeEntryFlagRequest.h"
#include "game/net/messages/exchange/ExchangeItemRequest.h"
#include "game/net/messages/exchange/ExchangeLevelRequest.h"
#include "game/net/messages/exchange/ExchangePremiumActionRequest.h"
#include "game/net/messages/exchange/ExchangeTradeRequest.h"
#include "game/net/messages/MessageTestSupport_test.h"

namespace game {
namespace {

using ExchangeMessagesTest = CatalogueFlowTest;

// Sends six different commands in one run, each with the reply text listed beside it, and then
// checks both directions: the parameters that were posted and the fields that the reply filled in.
TEST_F(ExchangeMessagesTest, EveryActionTravelsAndReadsItsFixtureReply) {
  auto item = std::make_shared<ExchangeItemRequest>(nullptr);
  item->itemRowId = 5;
  auto trade = std::make_shared<ExchangeTradeRequest>(nullptr);
  trade->tradeEntryId = 6;
  auto level = std::make_shared<ExchangeLevelRequest>(nullptr);
  level->payKind = 2;
  auto skip = std::make_shared<ExchangePremiumActionRequest>(nullptr);
  auto flag = std::make_shared<ExchangeEntryFlagRequest>(nullptr);
  flag->flagEntryId = 7, flag->flagOn = 1;
  auto buy = std::make_shared<ExchangeBuyRequest>(nullptr);

  // The item and trade commands accept replies with nothing to read, null and an empty list. The
  // level arrives as a text and the buy status as a number, and both forms are read as integers.
  const auto posted = SendAll({
      {item, "null"},
      {trade, "[]"},
      {level, R"({"level":"4"})"},
      // A status other than 1 reads no premium.
      {skip, R"({"status":"2","premium":"99"})"},
      {flag, "{}"},
      {buy, R"({"status":1,"premium_balance":"33"})"},
  });
  for (const ServerRequest* m : std::initializer_list<const ServerRequest*>{item.get(), trade.get(), level.get(),
                                                                           skip.get(), flag.get(), buy.get()}) {
    EXPECT_TRUE(m->answered) << m->command;
  }
  // Posted parameters are looked up by command number, so each command appears once in the list
  // above. Comparing the dumped text also shows that the values go out as numbers, without quotes.
  EXPECT_EQ(posted.at(370002).dump(), R"({"value3":5})");
  EXPECT_EQ(posted.at(370003).dump(), R"({"id":6})");
  EXPECT_EQ(posted.at(370006).dump(), R"({"kind":2})");
  EXPECT_EQ(posted.at(370008).dump(), "{}");
  EXPECT_EQ(posted.at(370009).dump(), R"({"value2":7,"active":1})");
  EXPECT_EQ(posted.at(370010).dump(), "{}");
  EXPECT_EQ(level->newLevel, 4);
  EXPECT_EQ(skip->actionStatus, 2);
  EXPECT_EQ(skip->newPremium, std::nullopt);
  // The empty object carries no status, and -1 marks that case, so it stays distinct from a status
  // of 0.
  EXPECT_EQ(flag->flagStatus, -1);
  EXPECT_EQ(buy->buyStatus, 1);
  EXPECT_EQ(buy->newPremium, 33);
}

// A missing optional key and a key with an unreadable value are different cases: the buy command
// accepts an empty object, while the flag command refuses a status that is itself an object.
TEST(ExchangeMessagesReplyTest, ReadersStopWhereTheReplyGoesWrong) {
  const AnswerCase cases[] = {
      {"level: no payload", Make<ExchangeLevelRequest>(), "null", false},
      {"level: a level that is no number", Make<ExchangeLevelRequest>(), R"({"level":"x"})", false},
      {"skip: a list", Make<ExchangePremiumActionRequest>(), "[]", false},
      {"flag: a status that is no number", Make<ExchangeEntryFlagRequest>(), R"({"status":{}})", false},
      {"buy: no status", Make<ExchangeBuyRequest>(), "{}", true},
      {"trade: any payload", Make<ExchangeTradeRequest>(), "null", true},
  };
  CheckAnswers(cases, [] {});
}

}  // namespace
}  // namespace game
