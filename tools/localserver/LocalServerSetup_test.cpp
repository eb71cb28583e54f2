// The test-only set-up path over HTTP: an operation changes what the
// server's own set-up member would, a "before" comes back to put it back
// with, and a request the path does not know is refused by name.
#include "tools/localserver/LocalServer.h"

#include <gtest/gtest.h>

#include <string>

#include "game/json/JsonCodec.h"
#include "app/HostedGameServer.h"
#include "app/LocalServerSetupKeys.h"
#include "tools/localserver/LocalSetupPost_test.h"

namespace localserver {
namespace {

using game::JsonData;
using game::JsonObject;
using Keys = game::LocalServerSetupKeys;

const std::string kContentDir = LOCALSERVER_TEST_CONTENT_DIR;


TEST(LocalServerSetupTest, AnOperationStagesWhatTheServerAnswersAndComesBackToPutItBack) {
  LocalServer server(kContentDir);
  const size_t rows = server.layout().size();
  // A building joins the layout a reload gets, and leaves it again.
  PostSetup(server.port(), R"({"op":"add_building","row":"900|70|1|27|19"})");
  ASSERT_EQ(server.layout().size(), rows + 1);
  EXPECT_EQ(server.layout().back(), "900|70|1|27|19");
  const JsonData layout = PostSetup(server.port(), R"({"op":"layout"})");
  ASSERT_NE(SetupField(layout, Keys::kValue), nullptr);
  EXPECT_EQ(SetupField(layout, Keys::kValue)->If<game::JsonList>()->size(), rows + 1);
  PostSetup(server.port(), R"({"op":"remove_building","id":900})");
  EXPECT_EQ(server.layout().size(), rows);

  // A clan joined and left by the user named; the clan the server holds.
  EXPECT_EQ(server.clans().ClanOf("u1"), 0);
  PostSetup(server.port(), R"({"op":"clan_join","user":"u1","params":{"clan_id":"101"}})");
  EXPECT_EQ(server.clans().ClanOf("u1"), 101);
  const JsonData of = PostSetup(server.port(), R"({"op":"clan_of","user":"u1"})");
  ASSERT_NE(SetupField(of, Keys::kValue), nullptr);
  EXPECT_EQ(*SetupField(of, Keys::kValue), JsonData(int64_t{101}));
  PostSetup(server.port(), R"({"op":"clan_leave","user":"u1"})");
  EXPECT_EQ(server.clans().ClanOf("u1"), 0);

  // A setter answers what stood before, which puts it back.
  const JsonData staged = PostSetup(server.port(), R"({"op":"item_stack","name":"3003","count":5})");
  ASSERT_NE(SetupField(staged, Keys::kBefore), nullptr);
  const JsonData again = PostSetup(server.port(), R"({"op":"item_stack","name":"3003","count":0})");
  ASSERT_NE(SetupField(again, Keys::kBefore), nullptr);
  EXPECT_EQ(*SetupField(again, Keys::kBefore), JsonData(int64_t{5}));

  // The wallet changed by four amounts and back; the amounts after answered.
  const auto wallet = server.wallet();
  const JsonData changed = PostSetup(server.port(), R"({"op":"wallet_change","value":[5,0,0,-1]})");
  ASSERT_NE(SetupField(changed, Keys::kValue), nullptr);
  EXPECT_EQ(server.wallet()[0], wallet[0] + 5);
  EXPECT_EQ(server.wallet()[3], wallet[3] - 1);
  PostSetup(server.port(), R"({"op":"wallet_change","value":[-5,0,0,1]})");
  EXPECT_EQ(server.wallet(), wallet);

  // What the server received, counted by command.
  const JsonData count = PostSetup(server.port(), R"({"op":"command_count","command":140006})");
  ASSERT_NE(SetupField(count, Keys::kValue), nullptr);
  EXPECT_EQ(*SetupField(count, Keys::kValue), JsonData(int64_t{0}));
}

TEST(LocalServerSetupTest, ARequestThePathDoesNotKnowIsRefusedByName) {
  LocalServer server(kContentDir);
  for (const std::string& body : {std::string(R"({"op":"drop_tables"})"), std::string("not json"),
                                 std::string(R"(["op"])")}) {
    SCOPED_TRACE(body);
    const JsonData reply = PostSetup(server.port(), body);
    ASSERT_NE(SetupField(reply, Keys::kError), nullptr);
    EXPECT_FALSE(SetupField(reply, Keys::kError)->If<std::string>()->empty());
  }
}

// The server the client starts in its own process answers on its port as
// the standalone one does.
TEST(LocalServerSetupTest, TheHostedServerAnswersTheSetUpPathOnItsPort) {
  const std::unique_ptr<game::HostedGameServer> hosted = game::StartHostedGameServer(kContentDir);
  const JsonData hello = PostSetup(hosted->port(), R"({"op":"hello"})");
  ASSERT_NE(SetupField(hello, Keys::kName), nullptr);
  EXPECT_FALSE(SetupField(hello, Keys::kName)->If<std::string>()->empty());
  EXPECT_THROW(game::StartHostedGameServer("/nonexistent"), std::runtime_error);
}

}  // namespace
}  // namespace localserver
