// Transport failures end to end: each injected fault ends in its code, its
// message box and (after a failed reply) one error report; time-outs and
// keepalives run on the injected clock.

#include <gtest/gtest.h>

#include "game/api/NetTestFixture_test.h"
#include "game/models/PlayerData.h"
#include "game/net/keys/CommonKeys.h"
#include "game/net/messages/player/PlayerDataRequest.h"
#include "testing/PeakMemory.h"

namespace game {
namespace {

using Fault = FakeGameServer::Fault;
using Target = FakeGameServer::Target;

std::string ReportText(const FakeGameServer::Command& report) {
  return report.params.Get<JsonObject>().at("report").Get<std::string>();
}

using NetFailureTest = NetTest;

TEST_F(NetFailureTest, EachBatchFaultEndsInItsCodeBoxAndOneReport) {
  struct Case {
    Fault fault;
    int times;
    bool replyCompressed;
    int64_t code;
    const char* boxText;  // the start of the box text
    const char* reportHas;
    bool completes = false;  // the message's own element was good
  };
  const Case cases[] = {
      {Fault::Http500, 4, false, 201, "#1241", "500"},
      {Fault::CloseConnection, 4, false, 201, "#1241", "error "},
      {Fault::BadSignature, 4, false, 201, "#1241", "403"},
      // A redirect is not followed, and the reply list in its body is not read.
      {Fault::Redirect, 4, false, 201, "#1241", "302 Found"},
      // Read but refused: no code of their own, the reply's text in the report.
      {Fault::TruncateBody, 1, false, 0, "#1238\nseq 0 cmd 0 code 0", "error [{\"seq\":"},
      {Fault::UnknownSequence, 1, false, 0, "#1238\nseq ", "error [{\"seq\":", true},
      // Nothing to quote: the reason stands in.
      {Fault::EmptyBody, 1, false, 0, "#1238\nseq 0 cmd 0 code 0", "not a list"},
      {Fault::EmptyBody, 1, true, 301, "#1238\nseq 0 cmd 0 code 301", "inflated to nothing"},
      {Fault::TruncateBody, 1, true, 401, "#1238\nseq 0 cmd 0 code 401", "inflate failed"},
  };
  size_t reports = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "fault " << static_cast<int>(c.fault) << " compressed " << c.replyCompressed);
    ServerConfig::SetReplyCompressionMask(c.replyCompressed ? 1 : 0);
    server_->SetReplyCompression(c.replyCompressed);
    server_->InjectFault(c.fault, c.times, Target::Batch);
    boxes().clear();
    auto message = Command(170001);
    net().Enqueue(message, true);
    ASSERT_TRUE(RunUntilErrorBox());

    EXPECT_EQ(net().GetState(), NetworkManager::kStateErrorBox);
    EXPECT_EQ(net().errorCode(), c.code);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].type, 2);
    EXPECT_EQ(boxes()[0].title, "#1230");
    EXPECT_EQ(boxes()[0].text.rfind(c.boxText, 0), 0u) << boxes()[0].text;
    // The queue was dropped, and the message's failure hook saw the code
    // (never 0, which it would read as success).
    EXPECT_TRUE(net().commands().empty());
    if (c.completes) {
      EXPECT_EQ(completed_[message->sequence], 1);
      EXPECT_TRUE(dropped_[message->sequence].empty());
    } else {
      EXPECT_EQ(dropped_[message->sequence], std::vector<int64_t>{c.code != 0 ? c.code : 401});
      EXPECT_EQ(completed_[message->sequence], 0);
    }

    // Exactly one error report, however long the box stays.
    Frame();
    ASSERT_TRUE(Settle());
    Advance(2.0f);
    ASSERT_TRUE(Settle());
    const auto sent = server_->CommandsOf(260001);
    ASSERT_EQ(sent.size(), ++reports);
    EXPECT_NE(ReportText(sent.back()).find(c.reportHas), std::string::npos) << ReportText(sent.back());
    EXPECT_LE(ReportText(sent.back()).size(), NetworkManager::kMaxErrorTextBytes + 32);
    EXPECT_EQ(net().GetState(), NetworkManager::kStateErrorBox);

    // The button restarts from the boot scene, which resets the queue.
    boxes()[0].onButton();
    EXPECT_EQ(net().GetState(), NetworkManager::kStateIdle);
  }
  EXPECT_EQ(restarts_, static_cast<int>(std::size(cases)));
}

TEST_F(NetFailureTest, AnUnknownSequenceAtTheTopOfTheCounterStillNamesNoMessage) {
  DebugLog::SetEnabled(true);
  net().SetSequenceCounterForTesting(2147483645);
  server_->InjectFault(Fault::UnknownSequence, 1, Target::Batch);
  auto message = Command(170002);
  net().Enqueue(message, true);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_EQ(message->sequence, 2147483646);
  EXPECT_EQ(completed_[message->sequence], 1);
  EXPECT_EQ(net().errorCode(), 0);
  // The report quotes the reply; the log says why it was refused.
  EXPECT_EQ(net().errorText().rfind("[{\"seq\":", 0), 0u) << net().errorText();
  EXPECT_TRUE(log().Contains("names no message"));
}

// Three replies that once cost gigabytes: a 256 MiB body, 65 KB of zlib that
// inflates to 64 MiB, and a list of zeros within the size cap but with far
// more values than a reply holds. Each fails its batch with 401 and its size
// in the report text, and memory stays bounded.
TEST_F(NetFailureTest, RepliesPastTheSizeOrValueBudgetFailTheirBatchWithBoundedMemory) {
  std::string zipped;
  {
    std::string zeros = "[";
    for (size_t i = 0; i < (32u << 20) - 1; ++i) zeros += "0,";
    zeros += "0]";
    zipped = FakeGameServer::Compress(zeros);
  }
  ASSERT_LT(zipped.size(), 100u << 10);
  struct Case {
    std::string head;
    std::string repeat;
    uint64_t totalBytes;
    bool compressed;
    const char* textHas;
  };
  const Case cases[] = {
      {"[", "0,", 256u << 20, false, "reply too large"},
      {zipped, "", 0, true, "inflated reply past 4194304 bytes"},
      {"[", "0,", 3u << 20, false, "read budget"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.textHas);
    ServerConfig::SetReplyCompressionMask(c.compressed ? 1 : 0);
    server_->SetNextBatchReply(c.head, c.repeat, c.totalBytes);
    boxes().clear();
    auto message = Command(170003);
    const bool measured = engine::PeakMemory::Reset();
    net().Enqueue(message, true);
    ASSERT_TRUE(RunUntilErrorBox());
    if (measured) {
      EXPECT_LT(engine::PeakMemory::GrowthBytes(), 64u << 20);
    }
    EXPECT_EQ(net().errorCode(), 401);
    EXPECT_NE(net().errorText().find(c.textHas), std::string::npos) << net().errorText();
    EXPECT_NE(net().errorText().find(" bytes"), std::string::npos) << net().errorText();
    EXPECT_EQ(dropped_[message->sequence], std::vector<int64_t>{401});
    EXPECT_EQ(net().batchRetries(), 0);  // not a transport failure: no retry
    ASSERT_EQ(boxes().size(), 1u);
    boxes()[0].onButton();
  }
}

TEST_F(NetFailureTest, ASignedReplyPastTheSizeCapIsNotHandedToItsCallback) {
  ServerConfig::SetMaxReplyBytes(64);
  server_->ServeSigned("/acc", "acc-suffix", [](const FakeGameServer::Signed&) {
    return "{\"pad\":\"" + std::string(100, 'x') + "\"}";
  });
  const std::vector<std::string> base{server_->Url("/")};
  std::vector<std::string> replies;
  auto request = net().SendGeneric(&base, "acc", GenericParameters{{"a", "1"}}, "acc-suffix",
                                   [&](GenericServerRequest& r) { replies.push_back(r.GetReplyText()); }, 5);
  request->SetCompleteOnFailure(true);
  Frame();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(replies, std::vector<std::string>{""});  // completed once after the failure, with no text
  EXPECT_EQ(net().errorCode(), 401);
  EXPECT_NE(net().errorText().find("reply too large"), std::string::npos) << net().errorText();
  EXPECT_NE(net().errorText().find("limit 64"), std::string::npos) << net().errorText();
  EXPECT_TRUE(net().genericRequests().empty());
}

TEST_F(NetFailureTest, ACompressedReplyLosesItsByteOrderMarkLikeAPlainOne) {
  const std::string kMark = "\xEF\xBB\xBF";
  ServerConfig::SetReplyCompressionMask(1 | (1 << 5));
  auto message = Command(170004);
  net().Enqueue(message, true);
  server_->SetNextBatchReply(FakeGameServer::Compress(
      kMark + "[{\"seq\":" + std::to_string(message->sequence) + ",\"code\":0,\"data\":{}}]"));
  std::string signedReply;
  server_->ServeSigned("/acc", "acc-suffix", [&](const FakeGameServer::Signed&) { return kMark + "{\"ok\":1}"; }, true);
  const std::vector<std::string> base{server_->Url("/")};
  net().SendGeneric(&base, "acc", GenericParameters{{"a", "1"}}, "acc-suffix",
                    [&](GenericServerRequest& r) { signedReply = r.GetReplyText(); }, 5);
  for (int i = 0; i < 2; ++i) {
    Frame();
    ASSERT_TRUE(Settle());
  }
  EXPECT_EQ(completed_[message->sequence], 1);
  EXPECT_EQ(signedReply, "{\"ok\":1}");
  EXPECT_TRUE(boxes().empty());
}

TEST_F(NetFailureTest, ReaderFaultsSettleTheirOwnMessageOnce) {
  auto good1 = Command(180001), throws = Command(180002), good2 = Command(180003), refuses = Command(180004);
  throws->throwOnRead = true;
  refuses->refuse = true;
  for (const auto& m : {good1, throws, good2, refuses}) net().Enqueue(m, false);
  Frame();
  ASSERT_TRUE(Settle());

  EXPECT_EQ(completed_[good1->sequence], 1);
  EXPECT_EQ(completed_[good2->sequence], 1);  // read after the fault: its reply stays good
  EXPECT_EQ(dropped_[throws->sequence], std::vector<int64_t>{401});
  EXPECT_EQ(dropped_[refuses->sequence], std::vector<int64_t>{401});
  // The box and the report say code 0, with the refused reply's text.
  EXPECT_EQ(net().errorCode(), 0);
  EXPECT_EQ(net().GetState(), NetworkManager::kStateErrorBox);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_NE(boxes()[0].text.find("cmd 180004 code 0"), std::string::npos) << boxes()[0].text;

  // Later frames complete nothing again.
  Advance(3.0f);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(completed_[good1->sequence], 1);
  EXPECT_EQ(completed_[good2->sequence], 1);
  EXPECT_EQ(throws->reads, 1);
  EXPECT_EQ(server_->batchCount(), 2u);  // the batch and the report
  const std::string report = ReportText(server_->CommandsOf(260001).at(0));
  EXPECT_NE(report.find("cmd 180004"), std::string::npos) << report;
  // The whole reply as the server sent it, from its first element to the
  // refused one.
  EXPECT_NE(report.find("error [{\"seq\":" + std::to_string(good1->sequence)), std::string::npos) << report;
  EXPECT_NE(report.find("{\"seq\":" + std::to_string(refuses->sequence)), std::string::npos) << report;
}

TEST_F(NetFailureTest, PlayerDataRefreshSettlesTheCommandAndGoesOnAtOnce) {
  server_->SetReply(190002, [](const FakeGameServer::Command&) { return FakeGameServer::Element(10001004); });
  server_->SetReply(130001, [](const FakeGameServer::Command&) {
    return FakeGameServer::Element(0, JsonObject{{std::string(ProtocolKeys::kWallet1), "1"},
                                                 {std::string(ProtocolKeys::kWallet2), "2"},
                                                 {std::string(ProtocolKeys::kWallet3), "3"},
                                                 {std::string(ProtocolKeys::kPremium), "4"}});
  });
  auto before = Command(190001), refresh = Command(190002), after = Command(190003);
  for (const auto& m : {before, refresh, after}) net().Enqueue(m, false);
  Frame();
  ASSERT_TRUE(Settle());

  EXPECT_EQ(net().GetState(), NetworkManager::kStateIdle);  // not left waiting for a time-out
  EXPECT_EQ(completed_[before->sequence], 1);
  EXPECT_EQ(completed_[after->sequence], 1);
  EXPECT_EQ(dropped_[refresh->sequence], std::vector<int64_t>{10001004});
  EXPECT_NE(PlayerData::GetPendingFlags() & PlayerData::kPendingPlayerData, 0) << "the player-data request is queued";
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].type, 1);
  EXPECT_EQ(boxes()[0].title, "#3");
  EXPECT_EQ(boxes()[0].text, "#5020");

  // The player-data request travels next; the refreshing command is not sent again.
  Advance(0.5f);
  ASSERT_TRUE(Settle());
  const auto batches = server_->batches();
  ASSERT_EQ(batches.size(), 2u);
  ASSERT_EQ(batches[1].commands.size(), 1u);
  EXPECT_EQ(batches[1].commands[0].command, 130001);
  EXPECT_TRUE(server_->CommandsOf(260001).empty());
  EXPECT_EQ(PlayerData::GetPendingFlags() & PlayerData::kPendingPlayerData, 0) << "its reply reached the player data";

  // A signed request that fails next reports no command number of that batch.
  server_->ServeSigned("/fails", "s");
  server_->InjectFault(Fault::Http500, 1, Target::Signed);
  const std::vector<std::string> base{server_->Url("/")};
  net().SendGeneric(&base, "fails", GenericParameters{{"k", "v"}}, "s", nullptr, 5);
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_EQ(net().errorCode(), 101);
  Frame();
  ASSERT_TRUE(Settle());
  const auto reports = server_->CommandsOf(260001);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(ReportText(reports[0]).rfind("cmd 0 error " + server_->Url("/fails"), 0), 0u) << ReportText(reports[0]);
}

// A command the server refused outright is never posted again, whichever
// side of it a refresh code stands in the reply: the refusal ends as it
// would alone, in the general box and one report.
TEST_F(NetFailureTest, ARefusalBesideARefreshCodeIsNeitherPostedAgainNorLostToTheRefresh) {
  for (const bool refusalFirst : {true, false}) {
    SCOPED_TRACE(refusalFirst ? "refusal first" : "refresh first");
    if (!refusalFirst) RestartSession();
    server_->SetReply(190002, [](const FakeGameServer::Command&) { return FakeGameServer::Element(10001004); });
    server_->SetReply(190004, [](const FakeGameServer::Command&) { return FakeGameServer::Element(10001007); });
    auto refresh = Command(190002), refused = Command(190004);
    if (refusalFirst) net().Enqueue(refused, false);
    net().Enqueue(refresh, false);
    if (!refusalFirst) net().Enqueue(refused, false);
    ASSERT_TRUE(RunUntilErrorBox());
    Advance(2.0f);
    ASSERT_TRUE(Settle());

    EXPECT_EQ(server_->CommandsOf(190004).size(), 1u) << "the refused command went out once";
    EXPECT_EQ(dropped_[refused->sequence], std::vector<int64_t>{10001007});
    EXPECT_EQ(dropped_[refresh->sequence].size(), 1u);
    EXPECT_EQ(net().GetState(), NetworkManager::kStateErrorBox);
    ASSERT_FALSE(boxes().empty());
    EXPECT_EQ(boxes().back().title, "#1230");
    EXPECT_NE(boxes().back().text.find("cmd 190004 code 10001007"), std::string::npos) << boxes().back().text;
    EXPECT_EQ(server_->CommandsOf(260001).size(), 1u) << "one error report";
  }
}

// A server that answers the player-data request itself with a refresh code
// would be asked for the player data again at every batch interval, a
// notice box each time: the refusal ends as any other server code does.
TEST_F(NetFailureTest, ARefreshCodeOnThePlayerDataRequestEndsInTheErrorBoxNotAnotherRequest) {
  server_->SetDefaultReply([](const FakeGameServer::Command&) { return FakeGameServer::Element(10001004); });
  net().Enqueue(Command(190002), false);
  Frame();
  ASSERT_TRUE(Settle());
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, "#5020");
  ASSERT_TRUE(RunUntilErrorBox());
  EXPECT_EQ(net().GetState(), NetworkManager::kStateErrorBox);
  Advance(5.0f);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(server_->CommandsOf(PlayerDataRequest::kCommand).size(), 1u);
  EXPECT_EQ(server_->CommandsOf(260001).size(), 1u) << "one error report";
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[1].title, "#1230");
  EXPECT_NE(boxes()[1].text.find("cmd 130001 code 10001004"), std::string::npos) << boxes()[1].text;
}

TEST_F(NetFailureTest, ServerCodesPickTheirBox) {
  struct Case {
    int64_t code;
    const char* title;
    const char* text;  // start
  };
  const Case cases[] = {
      {1009012, "#3", "#84"},
      {1009014, "#3", "#85"},
      {69000001, "#1230", "#1219"},
      {10001007, "#1230", "#1238\nseq "},  // not a refresh code: the general text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    boxes().clear();
    const int64_t code = c.code;
    server_->SetReply(200001, [code](const FakeGameServer::Command&) { return FakeGameServer::Element(code); });
    auto message = Command(200001);
    net().Enqueue(message, true);
    ASSERT_TRUE(RunUntilErrorBox());
    EXPECT_EQ(server_->batchCount(), static_cast<size_t>(&c - cases) * 2 + 1);  // no retry
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, c.title);
    EXPECT_EQ(boxes()[0].text.rfind(c.text, 0), 0u) << boxes()[0].text;
    if (code == 10001007) {
      EXPECT_NE(boxes()[0].text.find("cmd 200001 code 10001007"), std::string::npos);
    }
    EXPECT_EQ(dropped_[message->sequence], std::vector<int64_t>{code});
    Frame();
    ASSERT_TRUE(Settle());
    boxes()[0].onButton();
  }
}

TEST_F(NetFailureTest, BatchTimeOutsRetryThreeTimesOnTheClockThenShowTheBox) {
  server_->InjectFault(Fault::Delay, 4, Target::Batch);
  auto message = Command(210001);
  net().Enqueue(message, true);
  Frame();
  for (size_t post = 1; post <= 4; ++post) {
    SCOPED_TRACE(post);
    ASSERT_TRUE(WaitForRequests(post));
    EXPECT_EQ(net().GetState(), NetworkManager::kStateBatch);
    Advance(30.0f, 1.0f);  // the time-out is "more than 30 s"
    EXPECT_EQ(net().GetState(), NetworkManager::kStateBatch);
    Frame(0.25f);
    if (post < 4) {
      EXPECT_EQ(net().batchRetries(), static_cast<int32_t>(post));
      EXPECT_TRUE(RetryMarkerShown());
      Frame();  // the retry goes out at once: the interval has long passed
    }
  }
  EXPECT_EQ(net().GetState(), NetworkManager::kStateTimeoutBox);
  EXPECT_FALSE(PopupManager::Instance().IsWaitIndicatorShown()) << "the final failure hides the indicator";
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, "#1230");
  EXPECT_EQ(boxes()[0].text, "#1241");
  EXPECT_EQ(dropped_[message->sequence], std::vector<int64_t>{201});
  // Address by retry count: host name, numeric, then the first again.
  const auto batches = server_->batches();
  ASSERT_EQ(batches.size(), 4u);
  EXPECT_EQ(batches[0].host.rfind("localhost", 0), 0u);
  EXPECT_EQ(batches[1].host.rfind("127.0.0.1", 0), 0u);
  EXPECT_EQ(batches[2].host.rfind("localhost", 0), 0u);

  // The time-out box stays still and sends no report.
  Advance(60.0f, 1.0f);
  EXPECT_EQ(server_->requestCount(), 4u);
  EXPECT_EQ(net().GetState(), NetworkManager::kStateTimeoutBox);
}

TEST_F(NetFailureTest, ARetryableSignedRequestWalksItsAddressesOnTimeOuts) {
  for (const char* path : {"/b1/boot", "/b2/boot", "/b3/boot"}) server_->ServeSigned(path, "boot-suffix");
  server_->InjectFault(Fault::Delay, 4, Target::Signed);
  int callbacks = 0;
  const std::vector<std::string> base{server_->Url("/b1/"), server_->Url("/b2/"), server_->Url("/b3/")};
  auto request = net().SendGeneric(&base, "boot", GenericParameters{{"v", "1"}}, "boot-suffix",
                                   [&](GenericServerRequest&) { ++callbacks; }, 8);
  request->SetRetryable(true);
  Frame();
  for (size_t post = 1; post <= 4; ++post) {
    ASSERT_TRUE(WaitForRequests(post));
    Advance(30.25f, 1.0f);
    Frame();
  }
  EXPECT_EQ(server_->arrivals(),
            (std::vector<std::string>{"signed:/b1/boot", "signed:/b2/boot", "signed:/b3/boot", "signed:/b1/boot"}));
  EXPECT_EQ(net().GetState(), NetworkManager::kStateTimeoutBox);
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(net().genericRequests().empty());
}

TEST_F(NetFailureTest, KeepalivesFollowTheIdleAndBusyTimings) {
  ServerCallParams::Instance().StatusFlags = 8;
  net().MarkLoggedIn();  // at 1.0 s: one at once
  EXPECT_EQ(ServerCallParams::Instance().StatusFlags, 0) << "the login mark resets the session state";
  EXPECT_EQ(keepalives(), 1);
  ASSERT_TRUE(Flush());
  ASSERT_EQ(server_->signedRequests().size(), 1u);
  EXPECT_TRUE(server_->signedRequests()[0].signatureOk);

  // Nothing queued: every 10 s.
  Advance(9.75f);
  EXPECT_EQ(keepalives(), 1);
  Advance(0.25f);
  EXPECT_EQ(keepalives(), 2);
  ASSERT_TRUE(Flush());
  Advance(10.0f);
  EXPECT_EQ(keepalives(), 3);
  ASSERT_TRUE(Flush());

  // A command waiting (a long batch interval keeps it waiting): only after 120 s.
  ServerConfig::SetBatchInterval(1000.0f);
  net().Enqueue(Command(220101), false);
  Advance(119.0f, 1.0f);
  EXPECT_EQ(keepalives(), 3);
  Advance(1.0f, 1.0f);
  EXPECT_EQ(keepalives(), 4);
  // The keepalive waits behind the command, which therefore goes at once.
  ASSERT_TRUE(Flush());
  EXPECT_EQ(server_->arrivals().back(), "signed:/session/keepalive");
  EXPECT_EQ(server_->CommandsOf(220101).size(), 1u);

  // No user id, or no session token: none.
  AccountSession::Instance().SetUserId("");
  Advance(30.0f, 1.0f);
  EXPECT_EQ(keepalives(), 4);
  AccountSession::Instance().SetUserId(userId_);
  AccountSession::Instance().SetSessionToken("");
  Advance(30.0f, 1.0f);
  EXPECT_EQ(keepalives(), 4);
}

TEST_F(NetFailureTest, KeepaliveFailuresCompleteOnceAndFailQuietly) {
  // Timed out: its callback runs once and it leaves the list, with no retry.
  // (A long keepalive interval keeps the next keepalive from coming due meanwhile.)
  ServerConfig::SetKeepaliveInterval(1000.0f);
  server_->InjectFault(Fault::Delay, 1, Target::Signed);
  net().MarkLoggedIn();
  Frame();
  ASSERT_TRUE(WaitForRequests(1));
  Advance(30.25f, 1.0f);
  EXPECT_FALSE(ServerCallParams::Instance().ConfirmedSessionValue) << "no reply confirmed the session";
  EXPECT_TRUE(net().genericRequests().empty());
  EXPECT_EQ(net().genericRetries(), 0);
  EXPECT_FALSE(RetryMarkerShown());
  EXPECT_EQ(net().GetState(), NetworkManager::kStateIdle);
  Advance(1.0f);
  EXPECT_EQ(server_->requestCount(), 1u);  // not sent again

  // A reply that is not accepted, or none at all: the callback once, and
  // neither the error box nor an error report.
  for (const std::string reply : {"<html>maintenance</html>", ""}) {
    SCOPED_TRACE("reply \"" + reply + "\"");
    server_->ServeSigned("/session/keepalive", kSessionSuffix,
                         [reply](const FakeGameServer::Signed&) { return reply; });
    const int32_t before = keepalives();
    net().SendKeepalive();
    Frame();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(keepalives(), before + 1);
    EXPECT_FALSE(ServerCallParams::Instance().ConfirmedSessionValue);
    EXPECT_EQ(net().GetState(), NetworkManager::kStateIdle);
    EXPECT_TRUE(net().genericRequests().empty());
    EXPECT_TRUE(boxes().empty());
  }
  Frame();
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(server_->CommandsOf(260001).empty());
}

TEST_F(NetFailureTest, SignedRequestsAreSortedSignedAndMayBeGets) {
  std::vector<std::string> replies;
  auto keep = [&](GenericServerRequest& r) { replies.push_back(r.GetReplyText()); };
  server_->ServeSigned("/acc", "acc-suffix", [](const FakeGameServer::Signed& s) {
    return s.method == "GET" ? std::string("[1]") : std::string("{\"n\":") + std::to_string(s.params.size()) + "}";
  });
  const std::vector<std::string> base{server_->Url("/")};
  net().SendGeneric(&base, "acc", GenericParameters{{"b", "2"}, {"a", "1"}}, "acc-suffix", keep, 5);
  net().SendGeneric(&base, "acc", std::nullopt, "acc-suffix", keep, 5);
  // Present but empty: the suffix alone is signed.
  auto chained = net().SendGeneric(&base, "acc", GenericParameters{}, "acc-suffix", [&](GenericServerRequest& r) {
    keep(r);
    // A request queued from a callback waits behind it.
    net().SendGeneric(&base, "acc", GenericParameters{{"c", "3"}}, "acc-suffix", keep, 5);
  }, 5);
  EXPECT_EQ(chained->SignedText(), "acc-suffix");
  for (int i = 0; i < 4; ++i) {
    Frame();
    ASSERT_TRUE(Settle());
  }
  EXPECT_EQ(replies, (std::vector<std::string>{"{\"n\":2}", "[1]", "{\"n\":0}", "{\"n\":1}"}));
  const auto received = server_->signedRequests();
  ASSERT_EQ(received.size(), 4u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_TRUE(received[0].sortedKeys);
  EXPECT_EQ(received[0].params, (std::vector<std::pair<std::string, std::string>>{{"a", "1"}, {"b", "2"}}));
  EXPECT_TRUE(received[0].signatureOk);
  EXPECT_EQ(received[1].method, "GET");
  EXPECT_FALSE(received[1].hasSignature);
  EXPECT_TRUE(received[2].signatureOk);
  EXPECT_TRUE(received[2].params.empty());
  EXPECT_TRUE(boxes().empty());
}

TEST_F(NetFailureTest, SignedKeysTravelInTheCultureAwareOrderAndTheServerAgrees) {
  server_->ServeSigned("/acc", "acc-suffix");
  const std::vector<std::string> base{server_->Url("/")};
  net().SendGeneric(&base, "acc", GenericParameters{{"B", "1"}, {"a1b", "2"}, {"a_b", "3"}, {"a", "4"}}, "acc-suffix",
                    nullptr, 5);
  Frame();
  ASSERT_TRUE(Settle());
  const auto received = server_->signedRequests();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].params,
            (std::vector<std::pair<std::string, std::string>>{{"a", "4"}, {"a_b", "3"}, {"a1b", "2"}, {"B", "1"}}));
  EXPECT_TRUE(received[0].sortedKeys);
  EXPECT_TRUE(received[0].signatureOk);
}

TEST_F(NetFailureTest, MessagesSentAtOnceNeverAbandonOneInFlight) {
  server_->InjectFault(Fault::Delay, 1, Target::Batch);
  auto first = Command(320015), second = Command(320015);
  ASSERT_TRUE(net().SendNow(first));
  ASSERT_TRUE(WaitForRequests(1));
  ASSERT_TRUE(net().SendNow(second));  // the first is still held by the server
  EXPECT_EQ(net().directSenderCount(), 2u);
  ASSERT_TRUE(WaitForRequests(2));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(server_->CommandsOf(320015).size(), 2u);
  EXPECT_EQ(net().directSenderCount(), 0u);
  EXPECT_TRUE(completed_.empty());  // their replies are not read
}

TEST_F(NetFailureTest, ADisabledQueueSendsNothingAndNothingTimesOut) {
  net().Disable();
  net().Enqueue(Command(230001), true);
  Advance(40.0f, 1.0f);
  EXPECT_EQ(server_->requestCount(), 0u);
  EXPECT_EQ(net().commands().size(), 1u);

  net().Reset();
  EXPECT_TRUE(net().IsEnabled());
  server_->InjectFault(Fault::Delay, 1, Target::Batch);
  net().Enqueue(Command(230002), true);
  Frame();
  ASSERT_TRUE(WaitForRequests(1));
  net().Disable();
  Advance(100.0f, 1.0f);
  EXPECT_EQ(net().GetState(), NetworkManager::kStateBatch);
  EXPECT_EQ(net().batchRetries(), 0);
  EXPECT_TRUE(boxes().empty());
}

}  // namespace
}  // namespace game
