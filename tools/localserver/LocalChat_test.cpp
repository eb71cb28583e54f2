// The local server's chat on the demo file: fetches around an anchor, sends
// cut and refused as the chat server does, and the block list held for the
// run.

#include "tools/localserver/LocalChat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/json/JsonCodec.h"
#include "game/json/JsonData.h"

namespace localserver {
namespace {

constexpr int64_t kNow = 1'800'000'000;
// A plain function, since LocalChat::Clock is a function pointer and cannot hold a capturing
// lambda. The fixed time lets the tests compare message times exactly.
int64_t Now() { return kNow; }

// The message ids and the room key of a fetch reply.
std::string Fetched(const std::string& reply) {
  // Folds a reply into one comparable text such as "1,2,3@en". The part from "@" on appears only
  // when the reply names a channel, so "@en" alone is a room with nothing to show.
  const game::JsonData root = game::JsonCodec::Deserialize(reply);
  const game::JsonObject* data = root.Get<game::JsonObject>().find("data")->If<game::JsonObject>();
  std::string out;
  for (const game::JsonData& m : data->find("messages")->Get<game::JsonList>()) {
    out += (out.empty() ? "" : ",") + *m.Get<game::JsonObject>().find("message_id")->If<std::string>();
  }
  if (const game::JsonData* channel = data->find("channel")) out += "@" + *channel->If<std::string>();
  return out;
}

// Relies on the demo file holding three messages in room "en", the first one an hour old.
TEST(LocalChatTest, AFetchAnswersTheMessagesAroundItsAnchor) {
  LocalChat chat(LOCALSERVER_TEST_CONTENT_DIR, &Now);
  const std::vector<LocalChat::Message> room = chat.Messages(LocalChat::Channel::Room, "en");
  ASSERT_EQ(room.size(), 3u);
  EXPECT_EQ(room.front().time, kNow - 3600);
  // The ids are taken from the room rather than written out, as they depend on what the
  // constructor loaded before it.
  const std::string a = std::to_string(room[0].id), b = std::to_string(room[1].id), c = std::to_string(room[2].id);
  const struct {
    const char* name;
    LocalChat::Params params;
    LocalChat::Channel channel;
    std::string fetched;
  } cases[] = {
      {"unanchored", {{"channel", "en"}, {"message_id", "-1"}, {"direction", "newer"}}, LocalChat::Channel::Room,
       a + "," + b + "," + c + "@en"},
      {"newer", {{"channel", "en"}, {"message_id", a}, {"direction", "newer"}}, LocalChat::Channel::Room,
       b + "," + c + "@en"},
      {"older", {{"channel", "en"}, {"message_id", c}, {"direction", "older"}}, LocalChat::Channel::Room,
       a + "," + b + "@en"},
      {"nothing newer", {{"channel", "en"}, {"message_id", c}, {"direction", "newer"}}, LocalChat::Channel::Room,
       "@en"},
      {"an unknown room", {{"channel", "xx"}, {"message_id", "-1"}}, LocalChat::Channel::Room, "@xx"},
      {"a malformed anchor", {{"channel", "en"}, {"message_id", "7x"}}, LocalChat::Channel::Room,
       a + "," + b + "," + c + "@en"},
      {"the gated room", {{"channel", "fr"}, {"message_id", "-1"}}, LocalChat::Channel::SecondRoom, "@fr"},
  };
  // The anchor itself is never returned: newer than a gives b and c, older than c gives a and b.
  // The malformed "7x" acts as no anchor, and an unknown room still gets its key echoed, with no
  // messages.
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(Fetched(chat.FetchReply(t.params, t.channel)), t.fetched);
  }
}

TEST(LocalChatTest, ASendIsCutAndKeptAndABlankOneRefused) {
  LocalChat chat(LOCALSERVER_TEST_CONTENT_DIR, &Now);
  // Compared with the size afterwards, so the test does not depend on how many clan messages the
  // demo file has. The two refused sends must leave no trace in that count.
  const size_t before = chat.Messages(LocalChat::Channel::Clan, "").size();
  EXPECT_EQ(chat.SendReply({{"uid", "me"}, {"text", "   "}}, LocalChat::Channel::Clan), "{}");
  EXPECT_EQ(chat.SendReply({{"text", "no sender"}}, LocalChat::Channel::Clan), "{}");
  EXPECT_NE(chat.SendReply({{"uid", "me"}, {"nickname", "Me"}, {"text", std::string(200, 'x')}},
                           LocalChat::Channel::Clan),
            "{}");
  const std::vector<LocalChat::Message> clan = chat.Messages(LocalChat::Channel::Clan, "");
  ASSERT_EQ(clan.size(), before + 1);
  // 200 letters go in and 160 stay, one UTF-16 unit each.
  EXPECT_EQ(clan.back().text, std::string(160, 'x'));
  EXPECT_EQ(clan.back().userId, "me");
  EXPECT_EQ(clan.back().time, kNow);
  EXPECT_NE(chat.ClanLatestReply().find(std::to_string(clan.back().id)), std::string::npos);

  // A send to a room lands in that room only.
  chat.SendReply({{"uid", "me"}, {"channel", "fr"}, {"text", "salut"}}, LocalChat::Channel::Room);
  // The same room key exists separately in each room family, so this send does not reach
  // SecondRoom's "fr".
  EXPECT_EQ(chat.Messages(LocalChat::Channel::Room, "fr").back().text, "salut");
  EXPECT_EQ(chat.Messages(LocalChat::Channel::Room, "en").size(), 3u);
}

// The demo clan's channel carries a member's squad request as a system
// message (its kind and its raw type and arguments), the others as texts.
TEST(LocalChatTest, TheClanChannelServesAMembersRequestAsASystemMessage) {
  // The clan fetch needs no parameters: without an anchor it answers the whole list, and the clan
  // has no room key.
  LocalChat chat(LOCALSERVER_TEST_CONTENT_DIR, &Now);
  const game::JsonData root = game::JsonCodec::Deserialize(chat.FetchReply({}, LocalChat::Channel::Clan));
  const game::JsonObject* data = root.Get<game::JsonObject>().find("data")->If<game::JsonObject>();
  std::vector<std::string> served;
  for (const game::JsonData& m : data->find("messages")->Get<game::JsonList>()) {
    const game::JsonObject& o = m.Get<game::JsonObject>();
    served.push_back(*o.find("kind")->If<std::string>() + ":" + *o.find("text")->If<std::string>());
  }
  // Each entry is the kind's code, a colon and the raw text. The "7|..." part arrives unformatted,
  // as turning it into a sentence is left to the client.
  EXPECT_EQ(served, (std::vector<std::string>{"0:Hello clan!", "2:7|clan-101-a|Greyfang"}));
}

TEST(LocalChatTest, TheBlockListHoldsFiftyPlayersOnceEach) {
  LocalChat chat(LOCALSERVER_TEST_CONTENT_DIR, &Now);
  chat.BlockReply({{"target_user", "u1"}}, true);
  chat.BlockReply({{"target_user", "u1"}}, true);
  EXPECT_EQ(chat.blocked(), (std::vector<std::string>{"u1"}));
  // With u1 already in, x0 to x48 fill the list to 50 and x49 to x59 are dropped without an error.
  for (int i = 0; i < 60; ++i) chat.BlockReply({{"target_user", "x" + std::to_string(i)}}, true);
  EXPECT_EQ(chat.blocked().size(), LocalChat::kListCap);
  chat.BlockReply({{"target_user", "u1"}}, false);
  EXPECT_EQ(chat.blocked().size(), LocalChat::kListCap - 1);
  EXPECT_NE(chat.BlockListReply().find("x0"), std::string::npos);
  // The quotes make the search match the whole id, not a part of a longer one.
  EXPECT_EQ(chat.BlockListReply().find("\"u1\""), std::string::npos);
}

}  // namespace
}  // namespace localserver
