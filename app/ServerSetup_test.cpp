// The set-up client against a loopback server: it reads its replies within
// the game's byte cap and value budget, and posts a call again whose
// connection was cut on the way.

#include "app/ServerSetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/net/WebTransport.h"
#include "game/core/ServerConfig.h"
#include "game/json/JsonCodec.h"
#include "testing/CutAfterReplyProxy.h"
#include "testing/LoopbackHttpServer.h"
#include "testing/PeakMemory.h"

namespace app {
namespace {

using Keys = game::LocalServerSetupKeys;

class ServerSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = engine::WebTransport::SetCurrent(nullptr);
    server_.Post(std::string(Keys::kSetupPath), [this](const httplib::Request& req, httplib::Response& res) {
      const game::JsonData args = game::JsonCodec::Deserialize(req.body);
      const std::string op = args.Get<game::JsonObject>().at(Keys::kOp).Get<std::string>();
      if (op == "big") {
        big_(res);
        return;
      }
      res.set_content(R"({"value":1})", "application/json");
    });
  }
  void TearDown() override { engine::WebTransport::SetCurrent(previous_); }

  size_t PostsOf(const std::string& op) const {
    size_t n = 0;
    for (const auto& r : server_.requests()) n += r.body.find("\"" + op + "\"") != std::string::npos ? 1 : 0;
    return n;
  }

  engine::LoopbackHttpServer server_;
  std::function<void(httplib::Response&)> big_;
  std::shared_ptr<engine::WebTransport> previous_;
};

// 512 MiB announced, 512 MiB sent without a length, and a reply within the
// byte cap that holds far more values than the budget: each is refused
// with a line that says so, and memory stays bounded.
TEST_F(ServerSetupTest, ALargeReplyIsRefusedWithAClearLineAndBoundedMemory) {
  std::unique_ptr<ServerSetup> setup = ServerSetup::Connect(server_.Url(""));
  ASSERT_NE(setup, nullptr);
  constexpr size_t kHuge = size_t{512} << 20;
  const auto zeros = [](size_t offset, size_t length, httplib::DataSink& sink) {
    static const std::string chunk = [] {
      std::string c;
      for (int i = 0; i < 32768; ++i) c += "0,";
      return c;
    }();
    const std::string& piece = offset == 0 ? "[" + chunk.substr(1) : chunk;
    sink.write(piece.data(), std::min(length, piece.size()));
    return true;
  };
  struct Case {
    const char* name;
    std::function<void(httplib::Response&)> reply;
    const char* lineHas;
  };
  const Case cases[] = {
      {"announced", [&](httplib::Response& res) { res.set_content_provider(kHuge, "application/json", zeros); },
       "big: the reply is too large ("},
      {"chunked", [&](httplib::Response& res) {
         res.set_chunked_content_provider("application/json", [&, sent = size_t{0}](size_t offset, httplib::DataSink& sink) mutable {
           if (sent >= kHuge) {
             sink.done();
             return true;
           }
           sent += 65536;
           return zeros(offset, 65536, sink);
         });
       },
       "big: the reply is too large ("},
      {"many values", [](httplib::Response& res) {
         std::string many = "{\"value\":[0";
         for (int i = 0; i < 400000; ++i) many += ",0";
         res.set_content(many + "]}", "application/json");
       },
       "big: the reply is past the read budget ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    big_ = c.reply;
    const bool measured = engine::PeakMemory::Reset();
    const game::JsonData reply = setup->Call("big");
    if (measured) {
      EXPECT_LT(engine::PeakMemory::GrowthBytes(), 64u << 20);
    }
    EXPECT_EQ(setup->lastError().rfind(c.lineHas, 0), 0u) << setup->lastError();
    EXPECT_TRUE(reply.Get<game::JsonObject>().contains(Keys::kError));
  }
}

// A call whose reply the connection lost is posted again and answers.
TEST_F(ServerSetupTest, ACutCallIsPostedAgain) {
  engine::CutAfterReplyProxy proxy(server_.port());
  std::unique_ptr<ServerSetup> setup = ServerSetup::Connect(proxy.Url(""));
  ASSERT_NE(setup, nullptr);
  proxy.CutAfterReply(std::string(Keys::kSetupPath));
  const game::JsonData reply = setup->Call("again");
  EXPECT_EQ(setup->lastError(), "");
  EXPECT_EQ(reply.Get<game::JsonObject>().at(Keys::kValue).Get<int64_t>(), 1);
  EXPECT_EQ(proxy.cuts(), 1u);
  EXPECT_EQ(PostsOf("again"), 2u);
}

}  // namespace
}  // namespace app
