// The test-only set-up path over HTTP: an operation changes what the
// server's own set-up member would, a "before" comes back to put it back
// with, and a request the path does not know is refused by name.
#include "tools/localserver/LocalServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "game/json/JsonCodec.h"
#include "app/HostedGameServer.h"
#include "app/LocalServerSetupKeys.h"

namespace localserver {
namespace {

using game::JsonData;
using game::JsonObject;
using Keys = game::LocalServerSetupKeys;

const std::string kContentDir = LOCALSERVER_TEST_CONTENT_DIR;

JsonData Post(int port, const std::string& body) {
  httplib::Client client("127.0.0.1", port);
  const httplib::Result reply = client.Post(std::string(Keys::kSetupPath), body, "application/json");
  if (!reply) return JsonData();
  return game::JsonCodec::Deserialize(reply->body);
}

const JsonData* Field(const JsonData& reply, std::string_view key) {
  const JsonObject* fields = reply.If<JsonObject>();
  return fields != nullptr ? fields->find(key) : nullptr;
}

TEST(LocalServerSetupTest, AnOperationStagesWhatTheServerAnswersAndComesBackToPutItBack) {
  LocalServer server(kContentDir);
  const size_t rows = server.layout().size();
  // A building joins the layout a reload gets, and leaves it again.
  Post(server.port(), R"({"op":"add_building","row":"900|70|1|27|19"})");
  ASSERT_EQ(server.layout().size(), rows + 1);
  EXPECT_EQ(server.layout().back(), "900|70|1|27|19");
  const JsonData layout = Post(server.port(), R"({"op":"layout"})");
  ASSERT_NE(Field(layout, Keys::kValue), nullptr);
  EXPECT_EQ(Field(layout, Keys::kValue)->If<game::JsonList>()->size(), rows + 1);
  Post(server.port(), R"({"op":"remove_building","id":900})");
  EXPECT_EQ(server.layout().size(), rows);

  // A clan joined and left by the user named; the clan the server holds.
  EXPECT_EQ(server.clans().ClanOf("u1"), 0);
  Post(server.port(), R"({"op":"clan_join","user":"u1","params":{"clan_id":"101"}})");
  EXPECT_EQ(server.clans().ClanOf("u1"), 101);
  const JsonData of = Post(server.port(), R"({"op":"clan_of","user":"u1"})");
  ASSERT_NE(Field(of, Keys::kValue), nullptr);
  EXPECT_EQ(*Field(of, Keys::kValue), JsonData(int64_t{101}));
  Post(server.port(), R"({"op":"clan_leave","user":"u1"})");
  EXPECT_EQ(server.clans().ClanOf("u1"), 0);

  // A setter answers what stood before, which puts it back.
  const JsonData staged = Post(server.port(), R"({"op":"item_stack","name":"3003","count":5})");
  ASSERT_NE(Field(staged, Keys::kBefore), nullptr);
  const JsonData again = Post(server.port(), R"({"op":"item_stack","name":"3003","count":0})");
  ASSERT_NE(Field(again, Keys::kBefore), nullptr);
  EXPECT_EQ(*Field(again, Keys::kBefore), JsonData(int64_t{5}));

  // What the server received, counted by command.
  const JsonData count = Post(server.port(), R"({"op":"command_count","command":140006})");
  ASSERT_NE(Field(count, Keys::kValue), nullptr);
  EXPECT_EQ(*Field(count, Keys::kValue), JsonData(int64_t{0}));
}

TEST(LocalServerSetupTest, ARequestThePathDoesNotKnowIsRefusedByName) {
  LocalServer server(kContentDir);
  for (const std::string& body : {std::string(R"({"op":"drop_tables"})"), std::string("not json"),
                                 std::string(R"(["op"])")}) {
    SCOPED_TRACE(body);
    const JsonData reply = Post(server.port(), body);
    ASSERT_NE(Field(reply, Keys::kError), nullptr);
    EXPECT_FALSE(Field(reply, Keys::kError)->If<std::string>()->empty());
  }
}

// The server the client starts in its own process answers on its port as
// the standalone one does.
TEST(LocalServerSetupTest, TheHostedServerAnswersTheSetUpPathOnItsPort) {
  const std::unique_ptr<game::HostedGameServer> hosted = game::StartHostedGameServer(kContentDir);
  const JsonData hello = Post(hosted->port(), R"({"op":"hello"})");
  ASSERT_NE(Field(hello, Keys::kName), nullptr);
  EXPECT_FALSE(Field(hello, Keys::kName)->If<std::string>()->empty());
  EXPECT_THROW(game::StartHostedGameServer("/nonexistent"), std::runtime_error);
}

}  // namespace
}  // namespace localserver
