// WebRequest over libcurl against a real HTTP server on 127.0.0.1.

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/net/CurlWebTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/log/Debug.h"
#include "engine/runtime/FramePump.h"
#include "testing/CutAfterReplyProxy.h"
#include "testing/LoopbackHttpServer.h"
#include "testing/PeakMemory.h"

namespace engine {
namespace {

class WebRequestLoopbackTest : public ::testing::Test {
 protected:
  // A fresh libcurl transport per test, whatever another test left current.
  void SetUp() override { previous_ = WebTransport::SetCurrent(nullptr); }
  void TearDown() override { WebTransport::SetCurrent(previous_); }

  // Steps frames (with a short pause, as real frames would have) until every
  // request is done or the step cap is reached. Returns the steps taken.
  static int StepUntilDone(std::initializer_list<const WebRequest*> requests, int maxSteps = 2000) {
    auto allDone = [&] {
      for (const WebRequest* r : requests) {
        if (!r->isDone()) return false;
      }
      return true;
    };
    int steps = 0;
    while (!allDone() && steps < maxSteps) {
      FramePumps::RunAll();
      ++steps;
      if (!allDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return steps;
  }

  LoopbackHttpServer server_;
  std::shared_ptr<WebTransport> previous_;
};

TEST_F(WebRequestLoopbackTest, GetAndPostsReachTheServerExactly) {
  server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("X-Alpha", "a");
    res.set_header("X-Multi", "first");
    res.set_header("X-Multi", "second");
    res.set_content("hello world", "text/plain");
  });
  auto echo = [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.body, "application/octet-stream");
  };
  server_.Post("/form", echo);
  server_.Post("/raw", echo);

  WWWForm form;
  form.AddField("name", "J\xC3\xBCrgen & Sons");
  form.AddField("expr", "a=b+c%d");
  form.AddField("count", 3);
  WebRequest formPost(server_.Url("/form"), form);
  formPost.SetRequestHeader("X-Sig", "0123abcd");
  formPost.Send();
  auto get = WebRequest::Get(server_.Url("/hello"));
  const std::string rawBody("\x00\x01\xFFraw", 6);
  auto raw = WebRequest::Post(server_.Url("/raw"), rawBody, "application/octet-stream");

  StepUntilDone({get.get(), &formPost, raw.get()});
  ASSERT_TRUE(get->isDone() && formPost.isDone() && raw->isDone());

  EXPECT_EQ(get->error(), "");
  EXPECT_EQ(get->responseCode(), 200);
  EXPECT_EQ(get->text(), "hello world");
  EXPECT_EQ(get->GetResponseHeader("x-alpha"), "a");
  std::vector<std::string> multi;
  bool exactName = false;
  for (const auto& [name, value] : get->responseHeaders()) {
    if (name == "X-Multi") multi.push_back(value);
    exactName = exactName || name == "X-Alpha";  // names keep the case they were sent in
  }
  EXPECT_TRUE(exactName);
  EXPECT_EQ(multi, (std::vector<std::string>{"first", "second"}));

  const std::string encoded = "name=J%C3%BCrgen+%26+Sons&expr=a%3Db%2Bc%25d&count=3";
  EXPECT_EQ(formPost.error(), "");
  EXPECT_EQ(formPost.text(), encoded);
  EXPECT_EQ(raw->error(), "");
  EXPECT_EQ(std::string(raw->bytes().begin(), raw->bytes().end()), rawBody);

  const auto received = server_.requests();
  ASSERT_EQ(received.size(), 3u);
  for (const auto& r : received) {
    if (r.path == "/form") {
      EXPECT_EQ(r.method, "POST");
      EXPECT_EQ(r.body, encoded);
      EXPECT_EQ(r.Header("Content-Type"), "application/x-www-form-urlencoded");
      EXPECT_EQ(r.Header("X-Sig"), "0123abcd");
      EXPECT_EQ(r.Header("Expect"), "");
    } else if (r.path == "/raw") {
      EXPECT_EQ(r.body, rawBody);
      EXPECT_EQ(r.Header("Content-Type"), "application/octet-stream");
    } else {
      EXPECT_EQ(r.path, "/hello");
      EXPECT_EQ(r.method, "GET");
    }
  }
}

TEST_F(WebRequestLoopbackTest, HttpErrorStatusesKeepTheirBody) {
  server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
    res.status = 500;
    res.set_content("boom", "text/plain");
  });
  auto missing = WebRequest::Get(server_.Url("/nothing-here"));
  auto failing = WebRequest::Get(server_.Url("/fail"));
  StepUntilDone({missing.get(), failing.get()});
  EXPECT_EQ(missing->responseCode(), 404);
  EXPECT_EQ(missing->error(), "404 Not Found");
  EXPECT_EQ(failing->responseCode(), 500);
  EXPECT_EQ(failing->error(), "500 Internal Server Error");
  EXPECT_EQ(failing->text(), "boom");
}

TEST_F(WebRequestLoopbackTest, ClosedConnectionsAreErrors) {
  LogCapture log;
  // The server promises 100 bytes, then drops the connection.
  server_.Get("/drop", [](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(100, "text/plain",
                             [](size_t, size_t, httplib::DataSink&) { return false; });
  });
  int closedPort = 0;
  {
    LoopbackHttpServer gone;
    closedPort = gone.port();
  }
  auto dropped = WebRequest::Get(server_.Url("/drop"));
  auto refused = WebRequest::Get("http://127.0.0.1:" + std::to_string(closedPort) + "/x");
  StepUntilDone({dropped.get(), refused.get()});
  ASSERT_TRUE(dropped->isDone() && refused->isDone());
  EXPECT_NE(dropped->error(), "");
  EXPECT_NE(refused->error(), "");
  EXPECT_EQ(refused->responseCode(), 0);
  EXPECT_EQ(log.Count(LogType::Warning), 2u);
  EXPECT_TRUE(log.Contains("WebRequest GET http://127.0.0.1:" + std::to_string(closedPort) + "/x failed: "));
}

TEST_F(WebRequestLoopbackTest, AddressesOutsideHttpNeverGoOut) {
  LogCapture log;
  auto file = WebRequest::Get("file:///etc/hostname");
  auto malformed = WebRequest::Get("http://");
  auto empty = WebRequest::Get("");
  StepUntilDone({file.get(), malformed.get(), empty.get()});
  for (const auto* www : {file.get(), malformed.get(), empty.get()}) {
    ASSERT_TRUE(www->isDone()) << www->url();
    EXPECT_NE(www->error(), "") << www->url();
    EXPECT_TRUE(www->bytes().empty()) << www->url();
  }
}

// An https server on 127.0.0.1 with a certificate nobody vouches for.
class SelfSignedHttpsServer {
 public:
  SelfSignedHttpsServer() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    server_ = std::make_unique<httplib::SSLServer>(cert, key);  // takes its own references
    X509_free(cert);
    EVP_PKEY_free(key);
    server_->Get(".*", [this](const httplib::Request&, httplib::Response& res) {
      ++served_;
      res.set_content("secret page", "text/plain");
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
  }
  ~SelfSignedHttpsServer() {
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    server_->stop();
    thread_.join();
  }
  bool valid() const { return server_->is_valid() && port_ > 0; }
  int port() const { return port_; }
  int served() const { return served_; }

 private:
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  int port_ = -1;
  std::atomic<int> served_{0};
};

TEST_F(WebRequestLoopbackTest, HttpsRefusesAnUnverifiedCertificate) {
  LogCapture log;
  SelfSignedHttpsServer https;
  ASSERT_TRUE(https.valid());
  auto www = WebRequest::Get("https://127.0.0.1:" + std::to_string(https.port()) + "/");
  StepUntilDone({www.get()});
  ASSERT_TRUE(www->isDone());
  EXPECT_NE(www->error().find("certificate"), std::string::npos) << www->error();
  EXPECT_TRUE(www->bytes().empty());
  EXPECT_EQ(https.served(), 0);
}

TEST_F(WebRequestLoopbackTest, SlowReplyTimesOutWhileFramesGoOn) {
  LogCapture log;
  // The handler holds its reply until the test lets it go (or 5 s pass), so
  // the server's shutdown does not wait out a long sleep. The gate is held
  // by the handler too: its thread still leaves the wait after the test ends.
  struct Gate {
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
  };
  auto gate = std::make_shared<Gate>();
  server_.Get("/slow", [gate](const httplib::Request&, httplib::Response& res) {
    std::unique_lock lock(gate->mutex);
    gate->released.wait_for(lock, std::chrono::seconds(5), [&] { return gate->release; });
    res.set_content("late", "text/plain");
  });

  WebRequest slow(server_.Url("/slow"));
  slow.SetTimeout(1.0f);
  slow.Send();
  int otherWork = 0;
  for (int step = 0; step < 300 && !slow.isDone(); ++step) {
    FramePumps::RunAll();
    ++otherWork;  // the rest of the frame
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  {
    std::lock_guard lock(gate->mutex);
    gate->release = true;
  }
  gate->released.notify_all();

  ASSERT_TRUE(slow.isDone());
  EXPECT_EQ(slow.error(), WebRequest::kTimeoutError);
  EXPECT_EQ(slow.responseCode(), 0);
  EXPECT_EQ(server_.requestCount(), 1u);
  // Frames kept coming while the reply was held: a pump that waited on the
  // network would have given a handful of steps in that second.
  EXPECT_GT(otherWork, 20);
}

TEST_F(WebRequestLoopbackTest, LargeBodyArrivesWhole) {
  std::string big(1 << 20, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7919u) >> 3);
  server_.Get("/big", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(big, "application/octet-stream");
  });
  auto www = WebRequest::Get(server_.Url("/big"));
  StepUntilDone({www.get()}, 20000);
  ASSERT_TRUE(www->isDone());
  EXPECT_EQ(www->error(), "");
  ASSERT_EQ(www->bytes().size(), big.size());
  EXPECT_TRUE(std::equal(big.begin(), big.end(), www->bytes().begin(),
                         [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; }));
  EXPECT_EQ(www->progress(), 1.0f);
  EXPECT_EQ(www->GetResponseHeader("Content-Length"), std::to_string(big.size()));
}

// 256 MiB of a JSON list of zeros, streamed without a length (so only the
// body itself can tell its size) and with one: the limit stops both while
// they arrive, and the process's peak memory stays far below the body.
constexpr uint64_t kHuge = 256u << 20;
constexpr uint64_t kLimit = 4u << 20;
constexpr uint64_t kChunkBytes = 65536;

TEST_F(WebRequestLoopbackTest, ABodyPastTheLimitStopsWhileItArrives) {
  // Everything the handlers use is held by them: a server thread may still
  // be writing when the test ends.
  auto chunk = std::make_shared<const std::string>([] {
    std::string c;
    for (uint64_t i = 0; i < kChunkBytes / 2; ++i) c += "0,";
    return c;
  }());
  auto stream = [chunk](httplib::DataSink& sink, uint64_t offset) {
    if (offset == 0) return sink.write("[", 1);
    return sink.write(chunk->data(), std::min<uint64_t>(chunk->size(), kHuge - offset));
  };
  server_.Get("/chunked", [stream](const httplib::Request&, httplib::Response& res) {
    auto sent = std::make_shared<uint64_t>(0);
    res.set_chunked_content_provider("application/json", [stream, sent](size_t, httplib::DataSink& sink) {
      if (*sent >= kHuge) {
        sink.done();
        return true;
      }
      const uint64_t offset = *sent;
      *sent += offset == 0 ? 1 : std::min<uint64_t>(kChunkBytes, kHuge - offset);
      return stream(sink, offset);
    });
  });
  server_.Get("/announced", [stream](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(kHuge, "application/json",
                             [stream](size_t offset, size_t, httplib::DataSink& sink) { return stream(sink, offset); });
  });
  LogCapture log;
  const bool measured = PeakMemory::Reset();
  for (const char* path : {"/chunked", "/announced"}) {
    SCOPED_TRACE(path);
    WebRequest www(server_.Url(path));
    www.SetMaxResponseBytes(kLimit);
    www.Send();
    StepUntilDone({&www}, 20000);
    ASSERT_TRUE(www.isDone());
    EXPECT_EQ(www.error(), WebRequest::kTooLargeError);
    EXPECT_TRUE(www.responseTooLarge());
    EXPECT_GT(www.responseSize(), kLimit);
    EXPECT_TRUE(www.bytes().empty());
    EXPECT_EQ(www.responseCode(), 200);
  }
  EXPECT_EQ(server_.requestCount(), 2u);
  if (measured) {
    EXPECT_LT(PeakMemory::GrowthBytes(), 64u << 20);
  }
  EXPECT_TRUE(log.Contains("Response too large"));
}

TEST_F(WebRequestLoopbackTest, ARedirectIsNotFollowedAndFails) {
  server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("/target", 302);
    res.set_content("[{\"seq\":1,\"code\":0}]", "application/json");
  });
  server_.Get("/target", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  LogCapture quiet;
  auto www = WebRequest::Get(server_.Url("/moved"));
  StepUntilDone({www.get()});
  ASSERT_TRUE(www->isDone());
  EXPECT_EQ(www->responseCode(), 302);
  EXPECT_EQ(www->error(), "302 Found");
  EXPECT_EQ(server_.requestCount(), 1u);
}

// A kept-alive connection that closes after the server acted on a request
// and before any of its reply: the request is not sent again (the server
// counts it once), and the transfer fails as a lost connection does. A GET
// on the same grounds alike; the next request goes through on a new one.
TEST_F(WebRequestLoopbackTest, ARequestWhoseReplyIsLostOnAReusedConnectionIsNotSentAgain) {
  server_.Get("/warm", [](const httplib::Request&, httplib::Response& res) { res.set_content("w", "text/plain"); });
  server_.Post("/act", [](const httplib::Request&, httplib::Response& res) { res.set_content("done", "text/plain"); });
  server_.Get("/look", [](const httplib::Request&, httplib::Response& res) { res.set_content("seen", "text/plain"); });
  CutAfterReplyProxy proxy(server_.port());
  const auto count = [this](const std::string& path) {
    size_t n = 0;
    for (const auto& r : server_.requests()) n += r.path == path ? 1 : 0;
    return n;
  };
  struct Case {
    const char* path;
    bool post;
  };
  for (const Case c : {Case{"/act", true}, Case{"/look", false}}) {
    SCOPED_TRACE(c.path);
    auto warm = WebRequest::Get(proxy.Url("/warm"));
    StepUntilDone({warm.get()});
    ASSERT_EQ(warm->error(), "");
    proxy.CutAfterReply(c.path);
    auto lost = c.post ? WebRequest::Post(proxy.Url(c.path), "n=1", "application/x-www-form-urlencoded")
                       : WebRequest::Get(proxy.Url(c.path));
    StepUntilDone({lost.get()});
    ASSERT_TRUE(lost->isDone());
    EXPECT_EQ(proxy.cutsOnReusedConnections(), proxy.cuts()) << "the cut met a fresh connection";
    EXPECT_EQ(count(c.path), 1u);
    EXPECT_EQ(lost->error(), CurlWebTransport::kConnectionLost);
    auto next = c.post ? WebRequest::Post(proxy.Url(c.path), "n=2", "application/x-www-form-urlencoded")
                       : WebRequest::Get(proxy.Url(c.path));
    StepUntilDone({next.get()});
    EXPECT_EQ(next->error(), "");
    EXPECT_EQ(count(c.path), 2u);
  }
  EXPECT_EQ(proxy.cuts(), 2u);
}

TEST_F(WebRequestLoopbackTest, TextLosesTheByteOrderMark) {
  server_.Get("/bom", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("\xEF\xBB\xBF{\"a\":1}", "application/json; charset=utf-8");
  });
  auto www = WebRequest::Get(server_.Url("/bom"));
  StepUntilDone({www.get()});
  EXPECT_EQ(www->text(), "{\"a\":1}");
  EXPECT_EQ(www->bytes().size(), 10u);
}

}  // namespace
}  // namespace engine
