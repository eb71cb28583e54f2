/*
 * Checks the chat model's lists, status bits, request codes, system texts and outgoing parameters.
 * Tests reach it by two routes: Deliver hands a reply text straight to a reader, or a real request
 * goes to the fake server, which answers from replies_. On the first route no fetch has begun, so
 * a test sets statusBits and lastRequestCode by hand where they matter. On the second, Flush has
 * to run before the signed request or the reply's effects are looked at. The model is a singleton
 * and the clock is fixed, so the fixture puts both back around each test.
 */
#include "game/core/ClientSession.h"
#include "game/models/ChatModel.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/runtime/WallClock.h"
#include "game/models/ClanModel.h"
#include "game/models/FriendListService.h"
#include "game/models/PlayerStateModel.h"
#include "game/api/NetTestFixture_test.h"
#include "game/net/keys/ChatKeys.h"
#include "game/net/keys/ClanKeys.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/keys/EntryKeys.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/keys/ModelKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/net/keys/PopupKeys.h"
#include "game/net/keys/StoreKeys.h"

#include "testing/CutAfterReplyProxy.h"
namespace game {
namespace {

namespace K = ProtocolKeys;

// A message object as the chat server sends it (numbers as texts).
std::string Msg(const std::string& id, const std::string& more = "") {
  // The sender follows from the id: Msg("2") is message "2" from player "u2". The extra text is
  // spliced in raw before the closing brace, so it has to begin with a comma.
  return "{\"" + std::string(K::kChatMessageId) + "\":\"" + id + "\",\"" + std::string(K::kPlayerId) + "\":\"u" + id +
         "\"" + more + "}";
}
// Nothing is escaped, so the parts must already be valid JSON. An empty channel leaves the channel
// key out altogether, which is how a family reply without its key is made.
std::string Reply(const std::vector<std::string>& messages, const std::string& channel = "") {
  std::string list;
  for (const std::string& m : messages) list += (list.empty() ? "" : ",") + m;
  std::string data = "\"" + std::string(K::kChatMessages) + "\":[" + list + "]";
  if (!channel.empty()) data += ",\"" + std::string(K::kChatChannel) + "\":\"" + channel + "\"";
  return "{\"data\":{" + data + "}}";
}
std::string SystemMsg(const std::string& id, const std::string& text) {
  return Msg(id, ",\"" + std::string(K::kKind) + "\":\"2\",\"" + std::string(K::kText) + "\":\"" + text + "\"");
}

// A message without an id shows as "?", so a comparison fails readably instead of reading an empty
// optional.
std::vector<std::string> Ids(const ChatMessageList& list) {
  std::vector<std::string> ids;
  for (const auto& m : list) ids.push_back(m->id.value_or("?"));
  return ids;
}

class ChatModelTest : public NetTest {
 protected:
  // Milliseconds, and far above 0, so a stamp taken now cannot be mistaken for one that still
  // holds its initial 0.
  static constexpr int64_t kStart = 1'800'000'000'000;

  void SetUp() override {
    ClientSession::Restart();
    NetTest::SetUp();
    // Texts the system messages use: "T<id>" followed by its arguments.
    std::vector<std::string> texts(kTextCount);
    // A type's text sits at 1253 plus the type, as the cases of SystemTextsByType show: "4|a"
    // reads text 1257 and gives "T1257a". The id inside each text reveals which one was picked.
    for (int32_t id = 1253; id <= 1269; ++id) texts[static_cast<size_t>(id)] = "T" + std::to_string(id) + "{0}";
    // The slashes keep the four arguments apart, so an empty or swapped one is visible in the
    // result.
    texts[3283] = "E{0}/{1}/{2}/{3}";
    texts[4217] = "L1";
    texts[4218] = "L2";
    const std::string folder(LocalizedStringTable::kResourceFolder);
    WriteResource(folder + "lang_en.bytes", testing::EncodeStringTable(texts));
    engine::Resources::SetRoot(engine::Resources::root());  // drops the cached table
    ClientSession::ReloadContent();
    LocalizedStringTable::Instance().SetLanguageIndex(0);
    ASSERT_TRUE(LocalizedStringTable::Instance().LoadLanguage());

    engine::WallClock::SetFixedUtcMillis(kStart);
    ServerConfig::SetEndpointAddresses(Endpoint::Chat, server_->HostUrl("/"), server_->Url("/"));
    // Each handler looks its reply up when the request arrives, so a test may fill replies_ after
    // SetUp. The keys have no leading slash, unlike the served paths. A path without an entry
    // answers "{}", still a JSON object, which is enough to end a pending bit.
    for (std::string_view path : ServerConfig::kChatPaths) {
      server_->ServeSigned("/" + std::string(path), "", [this, path](const FakeGameServer::Signed&) {
        auto it = replies_.find(std::string(path));
        return it == replies_.end() ? std::string("{}") : it->second;
      });
    }
    chat().Reset();
  }
  void TearDown() override {
    // The reset and the clan view flag are handled separately, so a view left active by a clan
    // event case cannot make later tests queue commands.
    chat().Reset();
    chat().clanViewActive = false;
    ClientSession::Restart();
    engine::WallClock::Reset();
    NetTest::TearDown();
  }

  static ChatModel& chat() { return ChatModel::Instance(); }
  // Feeds a reply text to a reader as if the request had come back.
  template <class Reader>
  static void Deliver(Reader reader, const std::string& text) {
    // This request is never sent and only carries the reply text. The reader runs inside this
    // call, so its effects can be checked at once without Flush.
    GenericServerRequest request(0, {}, std::nullopt, "", nullptr, false);
    request.SetReplyText(text);
    (chat().*reader)(request);
  }
  std::string Param(const FakeGameServer::Signed& request, std::string_view key) {
    for (const auto& [k, v] : request.params) {
      if (k == key) return v;
    }
    // A visible marker keeps an absent parameter from passing as an empty one.
    return "<missing>";
  }
  // At least one signed request must have arrived, since back() on an empty list is undefined.
  // Call it after Flush.
  FakeGameServer::Signed LastSigned() { return server_->signedRequests().back(); }

  std::map<std::string, std::string> replies_;  // by chat path
};

TEST_F(ChatModelTest, BatchesMergeInAscendingIdOrderBoundedToFifty) {
  // Ids arrive unsorted; one does not fit 32 bits and still sorts by value.
  chat().lastRequestCode = 6;
  // 4294967297 is 2^32 + 1. Cut to 32 bits it would become 1 and sort before 101, so its place at
  // the end proves the ids are compared at full width.
  Deliver(&ChatModel::OnClanFetched, Reply({Msg("105"), Msg("4294967297"), Msg("101"), Msg("103")}));
  EXPECT_EQ(Ids(chat().clanMessages), (std::vector<std::string>{"101", "103", "105", "4294967297"}));
  EXPECT_EQ(Ids(chat().newMessages), Ids(chat().clanMessages));

  // A full list of 50 takes 10 newer messages by dropping its 10 oldest.
  chat().lastRequestCode = 5;  // unanchored: the list is replaced
  std::vector<std::string> fifty;
  for (int i = 1; i <= 50; ++i) fifty.push_back(Msg(std::to_string(i)));
  Deliver(&ChatModel::OnClanFetched, Reply(fifty));
  ASSERT_EQ(chat().clanMessages.size(), 50u);
  // Emptied so that the count of 10 below can come only from the next batch.
  chat().newMessages.clear();
  chat().lastRequestCode = 6;
  std::vector<std::string> ten;
  // Ids 60 down to 51, in falling order. With the 50 held that makes 60, so 1 to 10 are dropped
  // and 11 to 60 remain.
  for (int i = 60; i > 50; --i) ten.push_back(Msg(std::to_string(i)));
  Deliver(&ChatModel::OnClanFetched, Reply(ten));
  ASSERT_EQ(chat().clanMessages.size(), 50u);
  EXPECT_EQ(*chat().clanMessages.front()->id, "11");
  EXPECT_EQ(*chat().clanMessages.back()->id, "60");
  EXPECT_EQ(chat().newMessages.size(), 10u);

  // Older messages into a full list: nothing added, code 21.
  chat().newMessages.clear();
  chat().lastRequestCode = 7;
  // Both ids are older than the front of the list, 11, and a full list gives up no newer message
  // to make room for them.
  Deliver(&ChatModel::OnClanFetched, Reply({Msg("3"), Msg("2")}));
  EXPECT_EQ(chat().clanMessages.size(), 50u);
  EXPECT_EQ(chat().lastRequestCode, ChatModel::kNothingAdded);
}

TEST_F(ChatModelTest, MalformedRepliesMergeNothingAndLeaveNoPendingBit) {
  chat().lastRequestCode = 6;
  // One held message, so each case can show that the list is left as it was.
  Deliver(&ChatModel::OnClanFetched, Reply({Msg("1")}));
  struct Case {
    const char* what;
    std::string reply;
  };
  // The first three replies begin with a sound message 7, so a reader that merged as it went would
  // leave 7 in the list. The last has seven parts, while a type 14 text of this longer form needs
  // eight, as in "14|u1|A|B|2|C|1|0".
  const Case cases[] = {
      {"an id twice", Reply({Msg("7"), Msg("7")})},
      {"an id that is no number", Reply({Msg("7"), Msg("x")})},
      {"a level that does not parse", Reply({Msg("7", ",\"" + std::string(K::kLevel) + "\":\"ten\"")})},
      {"a system text too short for its type", Reply({SystemMsg("7", "14|a|b|c|1|e|f")})},
  };
  for (const Case& c : cases) {
    // Both values are set again for each case, because a failed delivery leaves the error bit and
    // code 21 behind.
    chat().statusBits = ChatModel::kStatusFetchClan;
    chat().lastRequestCode = 6;
    Deliver(&ChatModel::OnClanFetched, c.reply);
    EXPECT_EQ(Ids(chat().clanMessages), (std::vector<std::string>{"1"})) << c.what;
    EXPECT_EQ(chat().lastRequestCode, ChatModel::kNothingAdded) << c.what;
    EXPECT_EQ(chat().statusBits, ChatModel::kStatusError) << c.what;
  }
  // A reply that is no JSON object only ends the fetch.
  chat().statusBits = ChatModel::kStatusFetchClan;
  Deliver(&ChatModel::OnClanFetched, "not json");
  EXPECT_EQ(chat().statusBits, 0u);
  // A family reply without its channel key is an error and keeps the lists.
  chat().statusBits = ChatModel::kStatusFetchFirst;
  Deliver(&ChatModel::OnFirstChannelFetched, Reply({Msg("9")}));
  // Unlike the malformed clan replies above, this one leaves the pending bit standing beside the
  // error bit. GetStatus clears every bit when it reports the error, so the next poll releases
  // both.
  EXPECT_EQ(chat().statusBits, ChatModel::kStatusError | ChatModel::kStatusFetchFirst);
  EXPECT_TRUE(chat().firstFamilyLists.empty());
}

TEST_F(ChatModelTest, StatusReportsAnErrorOnceThenIdle) {
  // The error wins over the pending fetch. Reporting it clears both bits, so the second call gives
  // 0 and not 1.
  chat().statusBits = ChatModel::kStatusError | ChatModel::kStatusFetchClan;
  EXPECT_EQ(chat().GetStatus(), 2);
  EXPECT_EQ(chat().GetStatus(), 0);
  chat().statusBits = ChatModel::kStatusBlock;
  EXPECT_EQ(chat().GetStatus(), 1);
}

TEST_F(ChatModelTest, ClanUnreadCountFollowsTheLatestIdAndSendReplies) {
  EXPECT_EQ(chat().GetClanUnreadText(), "");
  Deliver(&ChatModel::OnClanLatestId, "{\"data\":{\"" + std::string(K::kLatestId) + "\":\"1000\"}}");
  // The first latest id ever received becomes the starting point: everything up to 1000 counts as
  // read.
  EXPECT_EQ(chat().GetClanUnreadCount(), 0);
  Deliver(&ChatModel::OnClanLatestId, "{\"data\":{\"" + std::string(K::kLatestId) + "\":\"1075\"}}");
  // 1075 - 1000 = 75. The count itself is not capped; only the text stops at 50.
  EXPECT_EQ(chat().GetClanUnreadCount(), 75);
  EXPECT_EQ(chat().GetClanUnreadText(), "50");
  // A board send's message id moves the read id too.
  Deliver(&ChatModel::OnBoardASent, "{\"data\":{\"" + std::string(K::kChatMessageId) + "\":\"1070\"}}");
  // The read id is now 1070 and the latest is still 1075, which leaves 5.
  EXPECT_EQ(chat().GetClanUnreadCount(), 5);
  chat().ClearClanReadState();
  EXPECT_EQ(chat().GetClanUnreadCount(), 0);
}

TEST_F(ChatModelTest, BlockFilterJudgesSystemMessagesByTheirSubject) {
  chat().lastRequestCode = 6;
  Deliver(&ChatModel::OnClanFetched,
          Reply({Msg("1"), SystemMsg("2", "2|x|77"), "{\"" + std::string(K::kChatMessageId) + "\":\"3\"}", Msg("9")}));
  const ChatMessageList& list = chat().clanMessages;
  // Addresses are compared, not contents: an equal copy would fail here.
  EXPECT_EQ(&chat().FilterBlocked(list), &list) << "nobody blocked: the very list";
  // Blocking one player switches the filter on for the whole list. From then on message 3 is
  // dropped for lacking a sender, although the unfiltered list keeps it.
  FriendListService::Instance().blocked.insert_or_assign("77", PlayerRef{"77", "seven", "", ""});
  // Message 2 was sent by u2 but is about 77; message 3 has no sender.
  EXPECT_EQ(Ids(chat().FilterBlocked(list)), (std::vector<std::string>{"1", "9"}));
}

TEST_F(ChatModelTest, SystemTextsByType) {
  struct Case {
    std::string text;
    std::string shown;
  };
  // The part before the first separator is the type. Types 11 and 9 show text they carry
  // themselves. "14|u1|A|B|4" fills the four slots with A, nothing, L1 and B; the eight-part form
  // adds C and wraps the first three slots in markup.
  const Case cases[] = {
      {"4|a", "T1257a"},  {"0|a", "T1253a"},  {"16|a", "T1269a"},
      {"11|plain", "plain"}, {"9|5|6|shown", "shown"},
      {"14|u1|A|B|4", "EA//L1/B"},
      {"14|u1|A|B|2|C|1|0", "E[hl]A[/]/[k2]C[/]/[k2]L2[/]/B"},
  };
  for (const Case& c : cases) {
    // A fresh message each time, because formatting also writes fields of the message it is given.
    ChatMessage message;
    message.text = c.text;
    EXPECT_EQ(chat().FormatSystemMessage(message).value_or("<malformed>"), c.shown) << c.text;
  }
  ChatMessage two;
  two.text = "2|x|77";
  chat().FormatSystemMessage(two);
  EXPECT_EQ(two.systemValue, 77);
  EXPECT_EQ(two.subjectId, "77");
  EXPECT_EQ(two.shownType, 2);
  two = ChatMessage();
  two.text = "2|x|77|y";
  chat().FormatSystemMessage(two);
  EXPECT_EQ(two.subjectId, "") << "four parts store neither";
  // In order: seven parts where eight are needed, a number part that is "x", a type that is no
  // number, and three parts where type 13 takes four, as in "13|u5|A|4".
  for (const char* malformed : {"14|u1|A|B|1|C|1", "9|5|x|shown", "nan|a", "13|u|A"}) {
    ChatMessage message;
    message.text = malformed;
    EXPECT_FALSE(chat().FormatSystemMessage(message)) << malformed;
  }
}

TEST_F(ChatModelTest, BlockListReplyTakesFiftyAndReplacesOnlyWhenReadWhole) {
  auto entry = [](int i) {
    return "{\"" + std::string(K::kPlayerId) + "\":\"b" + std::to_string(i) + "\",\"" + std::string(K::kNickname) +
           "\":\"n\"}";
  };
  std::string sixty;
  for (int i = 0; i < 60; ++i) sixty += (i ? "," : "") + entry(i);
  chat().statusBits = ChatModel::kStatusBlockList;
  // Here "data" is an array of users, not an object holding a list as in the message replies.
  Deliver(&ChatModel::OnBlockListReply, "{\"data\":[" + sixty + "]}");
  EXPECT_EQ(FriendListService::Instance().blocked.size(), 50u);
  EXPECT_EQ(chat().statusBits, 0u);

  // Had the reply been taken, even in part, the held 50 would have shrunk to one entry, b70.
  Deliver(&ChatModel::OnBlockListReply, "{\"data\":[" + entry(70) + "," + entry(70) + "]}");
  EXPECT_EQ(FriendListService::Instance().blocked.size(), 50u) << "a repeated id leaves the held list";
  EXPECT_EQ(chat().GetStatus(), 2);
}

TEST_F(ChatModelTest, NewerFetchIsAnchoredWithinThirtySecondsInclusive) {
  // The channel in the reply, not the one requested, is what the reader needs to file the
  // messages; without it the reply is an error.
  replies_["chat/channel/fetch"] = Reply({Msg("10"), Msg("11")}, "en");
  chat().FetchChannel(true, "en");
  // The bit is set by the call itself, before any reply, so a screen that polls right away already
  // sees a pending request.
  EXPECT_EQ(chat().statusBits, ChatModel::kStatusFetchFirst);
  ASSERT_TRUE(Flush());
  EXPECT_EQ(Param(LastSigned(), K::kChatMessageId), K::kChatNoAnchor);
  EXPECT_EQ(LastSigned().path, "/chat/channel/fetch");
  EXPECT_TRUE(LastSigned().signatureOk);
  EXPECT_EQ(chat().statusBits, 0u);
  EXPECT_EQ(chat().GetNewMessagesChannel(), "en");
  EXPECT_EQ(Ids(chat().GetChannelMessages("en", false)), (std::vector<std::string>{"10", "11"}));

  struct Case {
    int64_t afterMs;
    int32_t code;
    std::string anchor;
  };
  // Code 2 is the anchored fetch and 1 the unanchored one. At exactly 30000 ms the newest held id,
  // 11, is still sent; one millisecond more and the fetch starts over without an anchor.
  const Case cases[] = {{30000, 2, "11"}, {30001, 1, std::string(K::kChatNoAnchor)}};
  for (const Case& c : cases) {
    chat().ClearNewMessages();
    engine::WallClock::AdvanceMillis(c.afterMs);
    chat().FetchChannel(true, "en");
    EXPECT_EQ(chat().GetLastRequestCode(), c.code) << c.afterMs;
    ASSERT_TRUE(Flush());
    EXPECT_EQ(Param(LastSigned(), K::kChatMessageId), c.anchor) << c.afterMs;
  }
  // The unanchored fetch replaced the list; the anchored one had appended.
  EXPECT_EQ(Ids(chat().GetChannelMessages("en", false)), (std::vector<std::string>{"10", "11"}));
}

TEST_F(ChatModelTest, OlderFetchOfAnEmptyChannelStartsOverAndBoardsSendTheirIds) {
  PlayerStateModel::Instance().boardId = 77;
  ClanModel::Instance().SetClanId(42);
  // Older messages are asked for, but an empty list has no oldest id to go back from. The fetch
  // therefore turns into an unanchored one and sends the newer direction.
  chat().FetchBoardA(false);
  EXPECT_EQ(chat().GetLastRequestCode(), 8) << "unanchored";
  // Checked before Flush: the stamp is taken when the request is made, not when the reply arrives.
  EXPECT_EQ(chat().boardAFetchedAt, kStart);
  ASSERT_TRUE(Flush());
  const FakeGameServer::Signed sent = LastSigned();
  EXPECT_EQ(sent.path, "/chat/board_a/fetch");
  EXPECT_EQ(Param(sent, K::kChatDirection), K::kChatNewer);
  EXPECT_EQ(Param(sent, K::kChatBoardId1), "77");
  EXPECT_EQ(Param(sent, K::kChatBoardId2), "77");
  EXPECT_EQ(Param(sent, K::kChatBoardClanId), "42");
  EXPECT_EQ(chat().statusBits, 0u);
}

TEST_F(ChatModelTest, SendsCutTheTextAndBlocksReachTheirPaths) {
  AccountSession::Instance().SetNickname("me");
  replies_["chat/clan/send"] = "{\"data\":{\"" + std::string(K::kChatMessageId) + "\":\"500\"}}";
  // 200 units, 40 over the limit. Each 'x' is one UTF-16 unit, so exactly 160 of them remain.
  const std::string text(200, 'x');
  chat().SendClanMessage(text);
  // The echo of the player's own message is there before Flush, so it does not wait for the
  // server.
  ASSERT_EQ(chat().GetNewMessages().size(), 1u);
  EXPECT_EQ(*chat().GetNewMessages()[0]->text, std::string(160, 'x'));
  EXPECT_EQ(chat().GetNewMessages()[0]->senderName, "me");
  ASSERT_TRUE(Flush());
  EXPECT_EQ(LastSigned().path, "/chat/clan/send");
  EXPECT_EQ(Param(LastSigned(), K::kText), std::string(160, 'x'));
  // The reply's message id moves the read id, so the player's own message does not count as
  // unread.
  EXPECT_EQ(chat().clanReadId, 500);
  EXPECT_EQ(chat().statusBits, 0u);

  chat().BlockUser("u7");
  ASSERT_TRUE(Flush());
  EXPECT_EQ(LastSigned().path, "/chat/block");
  EXPECT_TRUE(LastSigned().signatureOk);
  EXPECT_EQ(Param(LastSigned(), K::kChatTargetUser), "u7");
  EXPECT_EQ(Param(LastSigned(), K::kUserId), userId_);
  EXPECT_EQ(chat().statusBits, 0u);
}

// A sent message whose reply is lost on a kept-alive connection after the
// server took it: it is posted once (a chat call fails quietly and is not
// sent again), and the next message goes on a new connection.
TEST_F(ChatModelTest, AMessageWhoseReplyIsLostIsPostedOnce) {
  engine::CutAfterReplyProxy proxy(server_->port());
  ServerConfig::SetEndpointAddresses(Endpoint::Chat, proxy.Url("/"), proxy.Url("/"));
  chat().BlockUser("u7");  // the connection the message then finds open
  ASSERT_TRUE(Flush());
  // Armed only after the block call has finished, so that call can open the connection and the cut
  // falls on the message.
  proxy.CutAfterReply("/chat/clan/send");
  chat().SendClanMessage("hello");
  ASSERT_TRUE(Flush());
  // Guards the test itself: a cut on a new connection would not exercise the lost reply on a
  // reused one.
  EXPECT_EQ(proxy.cutsOnReusedConnections(), 1u) << "the cut met a fresh connection";
  EXPECT_EQ(proxy.forwardedTo("/chat/clan/send"), 1u);
  EXPECT_TRUE(boxes().empty());
  chat().SendClanMessage("again");
  ASSERT_TRUE(Flush());
  // The count runs over the whole test, so 2 means one delivery for each of the two messages.
  EXPECT_EQ(proxy.forwardedTo("/chat/clan/send"), 2u);
}

TEST_F(ChatModelTest, LatestIdPollRunsOnlyInAClanAndWhenDue) {
  // In seconds, while the clock runs in milliseconds: 10 here means 10000 ms.
  chat().clanPollInterval = 10;
  chat().PollClanLatestId();
  EXPECT_EQ(chat().clanPolledAt, 0) << "out of a clan";
  ClanModel::Instance().SetClanId(42);
  replies_["chat/clan/latest"] = "{\"data\":{\"" + std::string(K::kLatestId) + "\":\"9\"}}";
  // The poll stamp is still 0, so the first poll in a clan is due at once.
  chat().PollClanLatestId();
  ASSERT_TRUE(Flush());
  EXPECT_EQ(Param(LastSigned(), K::kClanId), "42");
  EXPECT_TRUE(chat().clanLatestKnown);
  const size_t sent = server_->signedRequests().size();
  engine::WallClock::AdvanceMillis(10000);
  chat().PollClanLatestId();
  ASSERT_TRUE(Flush());
  EXPECT_EQ(server_->signedRequests().size(), sent) << "10 s is not past the interval";
  // The interval must be exceeded, not just reached: 10000 ms sends nothing, 10001 ms sends one
  // request.
  engine::WallClock::AdvanceMillis(1);
  chat().PollClanLatestId();
  ASSERT_TRUE(Flush());
  EXPECT_EQ(server_->signedRequests().size(), sent + 1);
}

// A clan event's text ("{own}" stands for the signed-in player) and the
// commands it queues, in order, while the clan view is active.
struct ClanEventCase {
  const char* text;
  bool pageWaiting, detailsWaiting;
  std::vector<int32_t> sent;
};
// The first row shows the full refresh: 220011 for the own clan, 220026 for its page and 220021
// for its details. A page already waiting drops 220026 and waiting details drop 220021, while
// 220011 is still sent. Type 7 asks for something only when it names another player, and type 13
// only when the sender is not in the member directory.
const ClanEventCase kClanEventCases[] = {
    {"1|a", false, false, {220011, 220026, 220021}},
    {"2|x|77", true, false, {220011, 220021}},
    {"3|x|y|5", false, true, {220011, 220026}},
    {"7|u5|Bob", false, false, {220018}},
    {"7|{own}|Me", false, false, {}},
    {"13|u5|A|4", false, false, {220029}},  // a sender the directory lacks
    {"13|known|A|4", false, false, {}},
    {"4|a", false, false, {}},
};

class ChatClanEventTest : public ChatModelTest,
                          public ::testing::WithParamInterface<std::tuple<bool, ClanEventCase>> {};

TEST_P(ChatClanEventTest, ClanEventsAskForFreshClanDataOnlyWhileTheClanViewIsActive) {
  const auto& [active, c] = GetParam();
  ClanModel::Instance().SetClanId(7);
  // This entry is what separates the two type 13 rows: "known" is found and queues nothing, "u5"
  // is not and queues 220029.
  ClanModel::Instance().AddMemberDirectoryEntry("known", "k");
  std::string text = c.text;
  if (const size_t own = text.find("{own}"); own != std::string::npos) {
    // The signed-in id is known only at run time, so the table holds a mark instead; 5 is the
    // length of "{own}".
    text.replace(own, 5, AccountSession::Instance().GetUserId());
  }
  SCOPED_TRACE(::testing::Message() << text << (active ? " active" : " inactive"));
  // Drops whatever the preparation queued, so the list compared below holds only what formatting
  // the message caused.
  net().Clear();
  ClanModel::Instance().memberSquadsRequested = c.pageWaiting;
  ClanModel::Instance().detailsRequested = c.detailsWaiting;
  chat().busy = false;
  chat().clanViewActive = active;
  ChatMessage message;
  message.text = text;
  ASSERT_TRUE(chat().FormatSystemMessage(message));
  std::vector<int32_t> sent;
  for (const auto& command : net().commands()) sent.push_back(command->command);
  // With the view inactive the same text must still format, yet queue nothing. The comparison also
  // fixes the order of the commands.
  EXPECT_EQ(sent, active ? c.sent : std::vector<int32_t>{});
  ClanModel::Instance().SetClanId(0);
}

// Both view states times eight events give 16 runs.
INSTANTIATE_TEST_SUITE_P(Cases, ChatClanEventTest,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kClanEventCases)));

}  // namespace
}  // namespace game
