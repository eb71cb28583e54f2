#pragma once
// Test support only: command messages end to end through the real
// NetworkManager against the test server. Each case enqueues a message, lets
// the server answer it with a scripted element, and then checks what the
// server received (the batch body read back with nlohmann's parser, so the
// order of the parameters counts) and what the message holds afterwards.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/json/JsonCodec.h"
#include "game/net/TransportTestFixture_test.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/messages/MessageTestSupport_test.h"

namespace game {

class CatalogueTest : public TransportTest {
 protected:
  struct RoundTrip {
    const char* name;
    MessageFactory make;
    const char* params;                            // what the server must receive, in order
    int64_t code;                                  // the reply element's result code
    const char* payload;                           // its payload (JSON text)
    bool answered;                                 // whether the message is answered by it
    std::function<void(ServerRequest&)> check;     // the message afterwards (may be empty)
  };

  // The parameters of the last command of that number in the batches received.
  OrderedJson SentParams(int32_t command) const {
    OrderedJson found;
    for (const FakeGameServer::Batch& batch : server_->batches()) {
      const OrderedJson body = OrderedJson::parse(batch.payload);
      for (const OrderedJson& c : body.at(std::string(ProtocolKeys::kData))) {
        if (c.at(std::string(ProtocolKeys::kCommand)) == std::to_string(command)) {
          found = c.value(std::string(ProtocolKeys::kParams), OrderedJson::object());
        }
      }
    }
    return found;
  }

  void Run(const RoundTrip& c) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<ServerRequest> message = c.make();
    bool completed = false;
    message->callback = std::make_shared<ServerRequestCallback>([&completed](ServerRequest&) { completed = true; });
    const int64_t code = c.code;
    const std::string payload = c.payload;
    server_->SetReply(message->command, [code, payload](const FakeGameServer::Command&) {
      return FakeGameServer::Element(code, JsonCodec::Deserialize(payload));
    });
    const size_t before = server_->CommandsOf(message->command).size();
    net().Enqueue(message, true);
    ASSERT_TRUE(PumpUntil([&] { return server_->CommandsOf(message->command).size() > before; }));
    ASSERT_TRUE(PumpUntil([&] { return message->answered || message->malformed || message->dropped; }));
    EXPECT_EQ(SentParams(message->command), OrderedJson::parse(c.params));
    EXPECT_EQ(message->answered, c.answered);
    EXPECT_EQ(completed, c.answered);
    if (c.answered) {
      EXPECT_EQ(message->resultCode, c.code);
    }
    if (c.check) c.check(*message);
    // An unanswered message would travel again: settle the queue for the next case.
    net().Reset();
  }
};

}  // namespace game
