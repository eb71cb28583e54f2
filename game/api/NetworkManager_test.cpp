// The transport end to end: NetworkManager, BatchSender and GenericSender
// against FakeGameServer over real loopback HTTP.

#include "game/net/NetworkManager.h"

#include <gtest/gtest.h>

#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"
#include "engine/log/Debug.h"
#include "game/net/messages/service/ErrorReportRequest.h"
#include "game/json/JsonCodec.h"
#include "game/api/NetTestFixture_test.h"
#include "testing/CutAfterReplyProxy.h"

namespace game {
namespace {

using Fault = FakeGameServer::Fault;
using Target = FakeGameServer::Target;

[[maybe_unused]] std::string ParamText(const JsonData& params, std::string_view key) {
  const JsonObject* object = params.If<JsonObject>();
  const JsonData* value = object ? object->find(key) : nullptr;
  return value && value->IsString() ? value->Get<std::string>() : std::string();
}

TEST_F(NetTest, OlderCommandsGoFirstAndASignedRequestCutsTheBatch) {
  server_->ServeSigned("/svc", "svc-suffix", [](const FakeGameServer::Signed&) { return std::string("{\"ok\":1}"); });
  std::string replySeen;
  net().Enqueue(Command(100001), false);
  const std::vector<std::string> base{server_->Url("/")};
  net().SendGeneric(&base, "svc",
                    GenericParameters{{"a", "1"}}, "svc-suffix",
                    [&](GenericServerRequest& r) { replySeen = r.GetReplyText(); }, 4);
  net().Enqueue(Command(100002), false);

  // A waits in front of S: it goes at once, before the batch interval, alone.
  Frame();
  ASSERT_TRUE(Settle());
  Frame();  // S
  ASSERT_TRUE(Settle());
  Frame();
  Frame();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(server_->arrivals(), (std::vector<std::string>{"cmd:100001", "signed:/svc"}));
  EXPECT_EQ(replySeen, "{\"ok\":1}");

  // B waits for the batch interval since A's post.
  Advance(0.5f);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(server_->arrivals(), (std::vector<std::string>{"cmd:100001", "signed:/svc", "cmd:100002"}));
  EXPECT_EQ(completed_.size(), 2u);
  // Each batch carries the account session's token.
  ASSERT_FALSE(server_->batches().empty());
  EXPECT_EQ(server_->batches().back().session, token_);
}

TEST_F(NetTest, ABatchOfManyIsSignedAndEveryReplyReachesItsMessage) {
  server_->SetDefaultReply([](const FakeGameServer::Command& c) {
    // Each payload names the command it answers, so a mismatch shows.
    return FakeGameServer::Element(0, JsonObject{{"seq", JsonData(c.sequence)}, {"n", ParamText(c.params, "n")}});
  });
  std::vector<std::shared_ptr<TestCommand>> messages;
  for (int i = 0; i < 200; ++i) {
    messages.push_back(Command(110000 + i));
    net().Enqueue(messages.back(), i == 199);  // the last one urgent: the batch goes now
  }
  Frame();
  ASSERT_TRUE(Settle());

  const auto batches = server_->batches();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_TRUE(batches[0].signatureOk);
  EXPECT_TRUE(batches[0].sequencesOk);
  EXPECT_EQ(batches[0].count, 200);
  EXPECT_EQ(batches[0].userId, "user-1");
  EXPECT_EQ(batches[0].session, "token-abc");
  for (const auto& m : messages) {
    ASSERT_TRUE(m->answered);
    const JsonObject& payload = m->payloadSeen.Get<JsonObject>();
    EXPECT_EQ(payload.at("seq").Get<int64_t>(), m->sequence);
    EXPECT_EQ(payload.at("n").Get<std::string>(), std::to_string(m->command));
    EXPECT_EQ(completed_[m->sequence], 1);
  }
  EXPECT_TRUE(net().commands().empty());
  EXPECT_EQ(net().GetState(), NetworkManager::kStateIdle);
}

TEST_F(NetTest, AMissingReplyElementLeavesItsMessageForTheNextBatch) {
  // The last element lost, or the element of one command inside the batch.
  for (const int32_t lost : {0, 120002}) {
    SCOPED_TRACE(lost);
    if (lost != 0) {
      RestartSession();
      server_->InjectFaultOnCommand(Fault::DropElement, lost);
    } else {
      server_->InjectFault(Fault::DropElement);
    }
    auto a = Command(120001), b = Command(120002), c = Command(120003);
    net().Enqueue(a, false);
    net().Enqueue(b, false);
    net().Enqueue(c, true);
    const std::shared_ptr<TestCommand>& waiting = lost != 0 ? b : c;
    Frame();
    ASSERT_TRUE(Settle());
    // The batch counts as good: the two answered ones left, the third waits.
    for (const auto& m : {a, b, c}) EXPECT_EQ(m->answered, m != waiting) << m->command;
    EXPECT_FALSE(waiting->dropped);
    ASSERT_EQ(net().commands().size(), 1u);
    EXPECT_TRUE(boxes().empty());

    Advance(0.5f);
    ASSERT_TRUE(Settle());
    const auto batches = server_->batches();
    ASSERT_EQ(batches.size(), 2u);
    ASSERT_EQ(batches[1].commands.size(), 1u);
    EXPECT_EQ(batches[1].commands[0].sequence, waiting->sequence);  // the same number again
    EXPECT_TRUE(waiting->answered);
    for (const auto& m : {a, b, c}) EXPECT_EQ(completed_[m->sequence], 1) << m->command;
  }
}

// A server that never answers one command: the client posts it at most once
// per batch interval, lets a signed request queued behind it go first, and
// gives it up once the retry budget is spent; nothing else waits on it.
TEST_F(NetTest, ACommandNeverAnsweredNeitherFloodsTheServerNorStarvesSignedRequests) {
  server_->LeaveUnanswered(220030);
  server_->ServeSigned("/svc", "svc-suffix", [](const FakeGameServer::Signed&) { return std::string("{\"ok\":1}"); });
  auto lost = Command(220030);
  net().Enqueue(lost, true);
  Frame();
  ASSERT_TRUE(Settle());
  ASSERT_EQ(server_->batches().size(), 1u);

  int signedReplies = 0;
  const std::vector<std::string> base{server_->Url("/")};
  net().SendGeneric(&base, "svc", GenericParameters{{"a", "1"}}, "svc-suffix",
                    [&](GenericServerRequest&) { ++signedReplies; }, 4);
  auto later = Command(220031);
  std::vector<double> postTimes{0.0};
  double clock = 0.0;
  for (int i = 0; i < 200; ++i) {
    Frame(0.02f);
    clock += 0.02;
    ASSERT_TRUE(Settle());
    if (server_->batches().size() > postTimes.size()) postTimes.push_back(clock);
    if (i == 10) net().Enqueue(later, false);
  }

  // The signed request left at once, after the first post only.
  const auto arrivals = server_->arrivals();
  ASSERT_GE(arrivals.size(), 2u);
  EXPECT_EQ(arrivals[1], "signed:/svc");
  EXPECT_EQ(signedReplies, 1);
  // One post per interval at most: the first, then three more within the
  // retry count, the later command travelling with them.
  size_t lostPosts = 0;
  for (const auto& batch : server_->batches()) {
    for (const auto& c : batch.commands) lostPosts += c.command == 220030 ? 1 : 0;
  }
  EXPECT_EQ(lostPosts, 1u + static_cast<size_t>(ServerConfig::retryCount()));
  for (size_t i = 1; i < postTimes.size(); ++i) EXPECT_GE(postTimes[i] - postTimes[i - 1], 0.5 - 1e-6) << i;
  EXPECT_EQ(dropped_[lost->sequence], std::vector<int64_t>{NetworkManager::kCodeBatchTransport});
  EXPECT_EQ(completed_[later->sequence], 1);
  EXPECT_TRUE(net().commands().empty());
  EXPECT_TRUE(boxes().empty());
}

// A batch whose reply is lost on a kept-alive connection after the server
// read it: the transfer fails (the transport does not post it by itself)
// and the queue's own retry posts it once more under the same sequence
// number, which is what lets the server answer a repeat safely.
TEST_F(NetTest, ABatchWhoseReplyIsLostIsPostedAgainOnlyByTheQueue) {
  engine::CutAfterReplyProxy proxy(server_->port());
  ServerConfig::SetEndpointAddresses(Endpoint::Game, proxy.Url(FakeGameServer::kGamePath),
                                     proxy.Url(FakeGameServer::kGamePath));
  net().Enqueue(Command(150001), true);
  Frame();
  ASSERT_TRUE(Flush());
  proxy.CutAfterReply(std::string(FakeGameServer::kGamePath));
  auto lost = Command(150002);
  net().Enqueue(lost, true);
  Frame();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(net().batchRetries(), 1);
  Advance(0.5f);  // a retry waits for the batch interval
  ASSERT_TRUE(Flush());
  EXPECT_EQ(proxy.cutsOnReusedConnections(), 1u) << "the cut met a fresh connection";
  const auto posts = server_->CommandsOf(150002);
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].sequence, posts[1].sequence);
  EXPECT_EQ(completed_[lost->sequence], 1);
  EXPECT_TRUE(boxes().empty());
}

// Urgent commands queued every 0.1 s beside one the server never answers:
// they would take it along on every post, but it goes at most once per
// batch interval on the game clock until it is given up, and they all
// travel and complete.
TEST_F(NetTest, AnUnansweredCommandIsPostedAtTheBatchIntervalBesideUrgentOnes) {
  server_->LeaveUnanswered(220040);
  auto lost = Command(220040);
  net().Enqueue(lost, true);
  std::vector<std::shared_ptr<TestCommand>> urgent;
  std::vector<double> lostPosts;
  double clock = 0.0;
  for (int i = 0; i < 200 && !lost->dropped; ++i) {
    if (i % 5 == 1) {
      urgent.push_back(Command(220041 + i));
      net().Enqueue(urgent.back(), true);
    }
    Frame(0.02f);
    clock += 0.02;
    ASSERT_TRUE(Settle());
    while (server_->CommandsOf(220040).size() > lostPosts.size()) lostPosts.push_back(clock);
  }
  ASSERT_TRUE(lost->dropped);
  EXPECT_EQ(lostPosts.size(), 1u + static_cast<size_t>(ServerConfig::retryCount()));
  for (size_t i = 1; i < lostPosts.size(); ++i) EXPECT_GE(lostPosts[i] - lostPosts[i - 1], 0.5 - 1e-6) << i;
  Advance(1.0f);
  ASSERT_TRUE(Flush());
  for (const auto& m : urgent) EXPECT_EQ(completed_[m->sequence], 1) << m->command;
  EXPECT_TRUE(boxes().empty());
}

TEST_F(NetTest, SequenceNumbersRunTo2147483646ThenStartAtOne) {
  net().SetSequenceCounterForTesting(2147483645);
  auto first = Command(130010);
  net().Enqueue(first, true);
  auto signedRequest = net().SendGeneric(ServerConfig::GetSessionUrls(), "session/keepalive",
                                         GenericParameters{{"uid", "u"}}, kSessionSuffix, nullptr, 7);
  auto direct = Command(320015);
  EXPECT_TRUE(net().SendNow(direct));
  EXPECT_EQ(first->sequence, 2147483646);
  EXPECT_EQ(signedRequest->sequence(), 1);
  EXPECT_EQ(direct->sequence, 2);

  // The wrapped numbers still travel and match.
  for (int i = 0; i < 3; ++i) {
    Frame();
    ASSERT_TRUE(Settle());
  }
  EXPECT_TRUE(first->answered);
  EXPECT_TRUE(server_->batches().front().sequencesOk);
  EXPECT_FALSE(direct->answered);  // a message sent at once is never read
  EXPECT_EQ(server_->CommandsOf(320015).size(), 1u);
}

TEST_F(NetTest, BatchIntervalUrgencyAndBatchingOffFollowTheClock) {
  net().Enqueue(Command(140001), false);
  Frame();  // 1.0 s since start-up: due
  ASSERT_TRUE(Settle());
  ASSERT_EQ(server_->batchCount(), 1u);

  Advance(0.25f);
  net().Enqueue(Command(140002), false);  // 0.25 s after the last post
  Advance(0.125f);
  net().Enqueue(Command(140003), false);
  Frame();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(server_->batchCount(), 1u);  // still within the interval
  Advance(0.125f);                       // 0.5 s since the post: both go together
  ASSERT_TRUE(Settle());
  ASSERT_EQ(server_->batchCount(), 2u);
  EXPECT_EQ(server_->batches()[1].commands.size(), 2u);

  Advance(0.125f);
  net().Enqueue(Command(140004), true);  // urgent: the next idle step posts it
  Frame();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(server_->batchCount(), 3u);

  ServerConfig::SetBatching(false);
  net().Enqueue(Command(140005), false);
  net().Enqueue(Command(140006), false);
  Advance(0.5f);
  ASSERT_TRUE(Settle());
  Advance(0.5f);
  ASSERT_TRUE(Settle());
  const auto batches = server_->batches();
  ASSERT_EQ(batches.size(), 5u);
  EXPECT_EQ(batches[3].commands.size(), 1u);  // each travels alone
  EXPECT_EQ(batches[4].commands.size(), 1u);
  EXPECT_EQ(completed_.size(), 6u);
}

TEST_F(NetTest, CompressedBatchesAreSaltedAndDecodeOnTheServer) {
  ServerConfig::SetRequestCompressionMask(1);
  ServerConfig::SetReplyCompressionMask(1);
  ServerConfig::SetBatchSigningSuffix("batch-secret");
  server_->SetRequestCompression(true);
  server_->SetReplyCompression(true);
  server_->SetBatchSigningSuffix("batch-secret");
  server_->SetDefaultReply([](const FakeGameServer::Command& c) {
    return FakeGameServer::Element(0, JsonObject{{"n", ParamText(c.params, "n")}});
  });
  std::vector<std::shared_ptr<TestCommand>> messages;
  for (int i = 0; i < 30; ++i) {
    messages.push_back(Command(150000 + i));
    net().Enqueue(messages.back(), true);
  }
  Frame();
  ASSERT_TRUE(Settle());

  const auto batches = server_->batches();
  ASSERT_EQ(batches.size(), 1u);
  EXPECT_TRUE(batches[0].decoded);
  EXPECT_TRUE(batches[0].signatureOk);  // over the Base64 text and the suffix
  EXPECT_TRUE(batches[0].sequencesOk);
  EXPECT_EQ(batches[0].commands.size(), 30u);
  for (const auto& m : messages) {
    EXPECT_TRUE(m->answered);
    EXPECT_EQ(m->payloadSeen.Get<JsonObject>().at("n").Get<std::string>(), std::to_string(m->command));
  }
  // The posted payload is Base64 of salted zlib data, never the JSON itself.
  const std::optional<std::string> salted = engine::Base64Decode(batches[0].payload);
  ASSERT_TRUE(salted);
  const auto fillers = static_cast<unsigned char>(salted->back());
  EXPECT_GE(fillers, 1);
  EXPECT_LE(fillers, 63);
  std::string deflated;
  ASSERT_TRUE(FakeGameServer::Unsalt(*salted, deflated));
  EXPECT_EQ(deflated.size(), salted->size() - fillers - 1);
  EXPECT_EQ(deflated[0], '\x78');  // a zlib stream header
}

TEST_F(NetTest, RetriesFallOverToTheNumericAddressAndTheListsFollow) {
  ServerConfig::SetEndpointAddresses(Endpoint::Chat, "https://chat.example/", "https://192.0.2.7/");
  server_->InjectFault(Fault::Http500, 1, Target::Batch, "localhost");
  auto message = Command(160001);
  net().Enqueue(message, true);
  Frame();
  ASSERT_TRUE(PumpUntil([] { return net().batchRetries() == 1; }));
  EXPECT_TRUE(RetryMarkerShown());
  EXPECT_EQ(net().GetState(), NetworkManager::kStateIdle);
  Advance(0.5f);  // the retry waits for the batch interval, then goes to the second address: the numeric one
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(message->answered);
  const auto batches = server_->batches();
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].host.rfind("localhost", 0), 0u);
  EXPECT_EQ(batches[1].host.rfind("127.0.0.1", 0), 0u);
  // Every endpoint now starts with its numeric address.
  EXPECT_EQ(ServerConfig::GetGameUrls()->front(), server_->GameUrl());
  EXPECT_EQ(ServerConfig::GetChatUrls()->front(), "https://192.0.2.7/");
  EXPECT_EQ(net().batchRetries(), 0);
  EXPECT_TRUE(RetryMarkerShown());
  Frame();  // the next idle step hides the retry indicator
  EXPECT_FALSE(PopupManager::Instance().IsWaitIndicatorShown());

  // A retried success on the host name brings the normal order back.
  server_->InjectFault(Fault::CloseConnection, 1, Target::Batch, "127.0.0.1");
  net().Enqueue(Command(160002), true);
  Frame();
  ASSERT_TRUE(PumpUntil([] { return net().batchRetries() == 1; }));
  Advance(0.5f);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(server_->batches().back().host.rfind("localhost", 0), 0u);
  EXPECT_EQ(ServerConfig::GetGameUrls()->front(), server_->GameHostUrl());
  EXPECT_EQ(ServerConfig::GetChatUrls()->front(), "https://chat.example/");
}

// Before the bootstrap names a game address there is nowhere to post to:
// commands wait in their list (no transport error, no retry, no box) while
// signed requests go on, a message sent at once (an error report) is dropped
// with a line, and a signed request to an empty base is not sent.
TEST_F(NetTest, NothingIsPostedWithoutAnAddressAndQueuedCommandsWaitForOne) {
  engine::LogCapture log;
  DebugLog::SetEnabled(true);  // the fixture's tear-down resets it
  ServerConfig::SetEndpointAddresses(Endpoint::Game, "", "");
  ServerConfig::ApplyNormalOrder();
  server_->ServeSigned("/svc", "svc-suffix", [](const FakeGameServer::Signed&) { return std::string("{}"); });
  auto waiting = Command(100001);
  net().Enqueue(waiting, true);
  int signedReplies = 0;
  const std::vector<std::string> base{server_->Url("/")};
  const std::vector<std::string> noBase{"", ""};
  const auto count = [&](GenericServerRequest&) { ++signedReplies; };
  net().SendGeneric(&base, "svc", GenericParameters{{"a", "1"}}, "svc-suffix", count, 4);
  EXPECT_EQ(net().SendGeneric(&noBase, "svc", GenericParameters{{"a", "2"}}, "svc-suffix", count, 4), nullptr);
  auto report = std::make_shared<ErrorReportRequest>();
  report->errorReportText = "early";
  EXPECT_FALSE(net().SendNow(report));

  Advance(3.0f);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(server_->arrivals(), std::vector<std::string>{"signed:/svc"});
  EXPECT_EQ(signedReplies, 1);
  ASSERT_EQ(net().commands().size(), 1u);
  EXPECT_EQ(net().batchRetries(), 0);
  EXPECT_EQ(net().GetState(), NetworkManager::kStateIdle);
  EXPECT_TRUE(boxes().empty());
  EXPECT_TRUE(dropped_.empty());
  EXPECT_TRUE(log.Contains("command 260001) dropped: no game address yet"));
  EXPECT_TRUE(log.Contains("signed request svc to an endpoint without addresses not sent"));
  size_t held = 0;
  for (const auto& line : log.lines()) held += line.text.find("commands held until a game address") != std::string::npos;
  EXPECT_EQ(held, 1u) << "said once per wait, not every frame";

  // Once the address is known the waiting command goes and is answered.
  ServerConfig::SetEndpointAddresses(Endpoint::Game, server_->GameHostUrl(), server_->GameUrl());
  ServerConfig::ApplyNormalOrder();
  ASSERT_TRUE(Flush());
  EXPECT_EQ(server_->arrivals(), (std::vector<std::string>{"signed:/svc", "cmd:100001"}));
  EXPECT_EQ(completed_[waiting->sequence], 1);
}

}  // namespace
}  // namespace game
