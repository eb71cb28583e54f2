#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/net/ScriptedWebTransport.h"
#include "engine/log/Debug.h"
#include "engine/runtime/FramePump.h"
#include "engine/runtime/Time.h"
#include "testing/RuntimeFixture.h"

namespace engine {
namespace {

class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = WebTransport::SetCurrent(transport_); }
  void TearDown() override { WebTransport::SetCurrent(previous_); }

  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) FramePumps::RunAll();
  }

  std::shared_ptr<ScriptedWebTransport> transport_ = std::make_shared<ScriptedWebTransport>();
  std::shared_ptr<WebTransport> previous_;
};

TEST_F(WebRequestTest, GetEndsAfterItsScriptedPollsWithTheReply) {
  transport_->Enqueue({.status = 200,
                       .reason = "OK",
                       .body = "hello",
                       .headers = {{"X-One", "1"}, {"x-two", "2"}, {"X-One", "again"}},
                       .afterPolls = 3});
  auto www = WebRequest::Get("http://example.test/a?b=1");
  const Awaitable& awaitable = *www;
  ASSERT_EQ(transport_->sent().size(), 1u);
  EXPECT_EQ(transport_->lastRequest().method, "GET");
  EXPECT_EQ(transport_->lastRequest().url, "http://example.test/a?b=1");
  EXPECT_FALSE(www->isDone());  // never done in the frame it was sent
  EXPECT_FALSE(awaitable.IsReady());
  EXPECT_EQ(www->responseCode(), 0);

  Step();
  EXPECT_FALSE(www->isDone());
  EXPECT_GT(www->progress(), 0.0f);
  EXPECT_LT(www->progress(), 1.0f);
  Step(2);
  ASSERT_TRUE(www->isDone());
  EXPECT_TRUE(awaitable.IsReady());
  EXPECT_EQ(www->error(), "");
  EXPECT_EQ(www->responseCode(), 200);
  EXPECT_EQ(www->text(), "hello");
  EXPECT_EQ(www->bytes(), (std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}));
  EXPECT_EQ(www->progress(), 1.0f);
  const WebHeaders expected{{"X-One", "1"}, {"x-two", "2"}, {"X-One", "again"}};
  EXPECT_EQ(www->responseHeaders(), expected);
  EXPECT_EQ(www->GetResponseHeader("X-TWO"), "2");
  EXPECT_EQ(www->GetResponseHeader("x-one"), "1");
  EXPECT_EQ(www->GetResponseHeader("missing"), "");
  EXPECT_EQ(transport_->inFlight(), 0u);
}

TEST_F(WebRequestTest, PostsSendTheirBodyAndHeaders) {
  WWWForm form;
  form.AddField("user", "a b");
  form.AddField("n", 7);
  WebRequest formPost("http://example.test/login", form);
  formPost.SetRequestHeader("X-Sig", "abc");
  formPost.SetRequestHeader("content-type", "application/x-www-form-urlencoded; charset=utf-8");
  {
    LogCapture log;
    formPost.SetRequestHeader("Bad Name", "v");
    formPost.SetRequestHeader("X-Split", "v\r\nX-Injected: 1");
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
    EXPECT_TRUE(log.Contains("'X-Split'"));
    EXPECT_FALSE(log.Contains("Injected"));  // values never reach the log
  }
  EXPECT_TRUE(transport_->sent().empty());  // not started before Send
  formPost.Send();
  formPost.Send();  // only the first counts
  ASSERT_EQ(transport_->sent().size(), 1u);
  const WebTransferRequest& sent = transport_->lastRequest();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.body, "user=a+b&n=7");
  const WebHeaders expected{{"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"},
                            {"X-Sig", "abc"}};
  EXPECT_EQ(sent.headers, expected);

  auto raw = WebRequest::Post("http://example.test/up", std::string("\x01\0\x02", 3),
                              "application/octet-stream");
  ASSERT_EQ(transport_->sent().size(), 2u);
  EXPECT_EQ(transport_->lastRequest().method, "POST");
  EXPECT_EQ(transport_->lastRequest().body, std::string("\x01\0\x02", 3));
  EXPECT_EQ(transport_->lastRequest().headers,
            (WebHeaders{{"Content-Type", "application/octet-stream"}}));
}

TEST_F(WebRequestTest, StatusAndTransportFailuresBecomeErrorTexts) {
  struct Case {
    int32_t status;
    std::string reason;
    std::string transportError;
    std::string expectedError;
  };
  const Case cases[] = {
      {200, "OK", "", ""},
      {204, "", "", ""},
      // Redirects are not followed: any status outside 2xx is a failure.
      {302, "Found", "", "302 Found"},
      {304, "", "", "304 Not Modified"},
      {399, "", "", "399"},
      {101, "", "", "101"},
      {400, "", "", "400 Bad Request"},
      {404, "Not Found", "", "404 Not Found"},
      {418, "I'm a teapot", "", "418 I'm a teapot"},
      {500, "", "", "500 Internal Server Error"},  // HTTP/2 sends no reason phrase
      {503, "Down For Maintenance", "", "503 Down For Maintenance"},
      {599, "", "", "599"},
      {0, "", "Failed to connect to host.test port 80", "Failed to connect to host.test port 80"},
      // A failure after the status line arrived: the failure wins, the status stays.
      {200, "OK", "transfer closed with 10 bytes remaining", "transfer closed with 10 bytes remaining"},
      {404, "Not Found", "Recv failure", "Recv failure"},
  };
  LogCapture quiet;
  for (const Case& c : cases) {
    transport_->Enqueue({.status = c.status, .reason = c.reason, .body = "page",
                         .error = c.transportError});
    auto www = WebRequest::Get("http://host.test/x");
    Step();
    ASSERT_TRUE(www->isDone()) << c.status;
    EXPECT_EQ(www->error(), c.expectedError) << c.status << " " << c.transportError;
    EXPECT_EQ(www->responseCode(), c.status);
    EXPECT_EQ(www->text(), "page");  // what arrived stays readable
  }
}

TEST_F(WebRequestTest, ABodyPastTheLimitIsDroppedAndNamesItsSize) {
  LogCapture quiet;
  transport_->Enqueue({.body = "12345"});
  transport_->Enqueue({.body = "1234"});
  WebRequest over("http://host.test/big");
  over.SetMaxResponseBytes(4);
  over.Send();
  WebRequest within("http://host.test/small");
  within.SetMaxResponseBytes(4);
  within.Send();
  Step();
  ASSERT_TRUE(over.isDone());
  EXPECT_EQ(over.error(), WebRequest::kTooLargeError);
  EXPECT_TRUE(over.responseTooLarge());
  EXPECT_EQ(over.responseSize(), 5u);
  EXPECT_TRUE(over.bytes().empty());
  EXPECT_EQ(transport_->sent()[0].request.maxBodyBytes, 4u);
  ASSERT_TRUE(within.isDone());
  EXPECT_EQ(within.error(), "");
  EXPECT_FALSE(within.responseTooLarge());
  EXPECT_EQ(within.text(), "1234");
}

TEST_F(WebRequestTest, TextDropsOnlyALeadingByteOrderMark) {
  const std::pair<std::string, std::string> cases[] = {
      {"\xEF\xBB\xBFhi", "hi"},
      {"\xEF\xBB\xBF", ""},
      {"hi\xEF\xBB\xBF", "hi\xEF\xBB\xBF"},
      {"\xEF\xBB\xBF\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},
      {"\xEF\xBB", "\xEF\xBB"},
      {"", ""},
  };
  for (const auto& [body, text] : cases) {
    transport_->Enqueue({.body = body});
    auto www = WebRequest::Get("http://host.test/t");
    Step();
    EXPECT_EQ(www->text(), text);
    EXPECT_EQ(www->bytes().size(), body.size());  // the bytes keep the mark
  }
}

TEST_F(WebRequestTest, RequestWithoutAReplyStaysInFlightUntilOneIsQueued) {
  auto first = WebRequest::Get("http://host.test/1");
  auto second = WebRequest::Get("http://host.test/2");
  Step(3);
  EXPECT_FALSE(first->isDone());
  EXPECT_EQ(transport_->inFlight(), 2u);
  transport_->Enqueue({.body = "one"});
  transport_->Enqueue({.body = "two", .afterPolls = 2});
  Step();
  EXPECT_TRUE(first->isDone());
  EXPECT_FALSE(second->isDone());
  Step();
  EXPECT_EQ(first->text(), "one");  // replies go out in start order
  EXPECT_EQ(second->text(), "two");
}

TEST_F(WebRequestTest, AbortAndDestructionDropTheTransferAndThePumpLeaves) {
  Step();  // a request an earlier test dropped leaves the pump on the next step
  const size_t basePumps = FramePumps::Count();
  auto aborted = WebRequest::Get("http://host.test/a");
  auto destroyed = WebRequest::Get("http://host.test/b");
  EXPECT_EQ(FramePumps::Count(), basePumps + 1);  // one shared pump

  aborted->Abort();
  EXPECT_TRUE(aborted->isDone());
  EXPECT_TRUE(aborted->IsReady());
  EXPECT_EQ(aborted->error(), WebRequest::kAbortError);
  EXPECT_EQ(aborted->responseCode(), 0);
  EXPECT_TRUE(transport_->sent()[0].cancelled);
  destroyed.reset();
  EXPECT_TRUE(transport_->sent()[1].cancelled);
  EXPECT_EQ(transport_->inFlight(), 0u);

  Step();
  EXPECT_EQ(FramePumps::Count(), basePumps);  // nothing in flight: unregistered
  aborted->Abort();  // no effect once done
  EXPECT_EQ(aborted->error(), WebRequest::kAbortError);

  WebRequest unsent("http://host.test/c");
  unsent.Abort();
  unsent.Send();
  EXPECT_TRUE(unsent.isDone());
  EXPECT_EQ(transport_->sent().size(), 2u);
  EXPECT_EQ(FramePumps::Count(), basePumps);
}

TEST_F(WebRequestTest, RequestKeepsTheTransportItStartedOn) {
  auto early = WebRequest::Get("http://host.test/early");
  auto other = std::make_shared<ScriptedWebTransport>();
  WebTransport::SetCurrent(other);
  auto late = WebRequest::Get("http://host.test/late");
  other->Enqueue({.body = "late"});
  transport_->Enqueue({.body = "early"});
  Step();
  EXPECT_EQ(early->text(), "early");
  EXPECT_EQ(late->text(), "late");
  EXPECT_EQ(transport_->sent().size(), 1u);
  EXPECT_EQ(other->sent().size(), 1u);
}

TEST_F(WebRequestTest, UnfinishedTransferTimesOut) {
  LogCapture log;
  WebRequest limited("http://host.test/slow");
  limited.SetTimeout(0.01f);
  limited.Send();
  WebRequest unlimited("http://host.test/slow");
  unlimited.SetTimeout(0.0f);
  unlimited.Send();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  Step();
  ASSERT_TRUE(limited.isDone());
  EXPECT_EQ(limited.error(), WebRequest::kTimeoutError);
  EXPECT_EQ(limited.responseCode(), 0);
  EXPECT_TRUE(transport_->sent()[0].cancelled);
  EXPECT_TRUE(log.Contains("WebRequest GET http://host.test/slow failed: Request timed out"));
  EXPECT_FALSE(unlimited.isDone());
}

TEST_F(WebRequestTest, FailureLogNamesMethodAndAddressButNoSecrets) {
  LogCapture log;
  WWWForm form;
  form.AddField("password", "s3cret");
  transport_->Enqueue({.status = 0, .error = "Could not connect"});
  auto www = WebRequest::Post("https://user:pa55@host.test:8443/api/login?token=t0ken#frag", form);
  Step();
  ASSERT_TRUE(www->isDone());
  EXPECT_EQ(log.Count(LogType::Warning), 1u);
  EXPECT_TRUE(log.Contains("WebRequest POST https://host.test:8443/api/login failed: Could not connect"));
  for (const char* secret : {"s3cret", "password", "t0ken", "pa55", "user", "frag"}) {
    EXPECT_FALSE(log.Contains(secret)) << secret;
  }
  // An HTTP error status is the server's answer, not a transport failure: not logged.
  log.Clear();
  transport_->Enqueue({.status = 404});
  auto missing = WebRequest::Get("http://host.test/missing");
  Step();
  EXPECT_EQ(missing->error(), "404 Not Found");
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class Downloader : public MonoBehaviour {
 public:
  std::string got;
  int resumedFrame = -1;
  IEnumerator Fetch(std::string url) {
    auto www = WebRequest::Get(url);
    co_await www;
    got = www->text();
    resumedFrame = Time::frameCount();
  }
};

class WebRequestCoroutineTest : public RuntimeTest {};

TEST_F(WebRequestCoroutineTest, ACoroutineWaitsForItsTransferWhileFramesGoOn) {
  auto transport = std::make_shared<ScriptedWebTransport>();
  auto previous = WebTransport::SetCurrent(transport);
  transport->Enqueue({.status = 200, .reason = "OK", .body = "payload", .afterPolls = 3});
  auto* d = GameObject::Create("dl")->AddComponent<Downloader>();
  d->StartCoroutine(d->Fetch("http://example.test/x"));
  Steps(2);
  EXPECT_EQ(d->got, "");
  Steps(2);
  EXPECT_EQ(d->got, "payload");
  EXPECT_EQ(d->resumedFrame, 3);  // done in frame 3's pump, resumed in its coroutine phase
  WebTransport::SetCurrent(previous);
}

}  // namespace
}  // namespace engine
