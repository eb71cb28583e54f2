#pragma once
// Test support only: command messages end to end through the real network
// manager against the test server. Each exchange names a message, the result
// code and payload the server answers its command with; SendAll puts every
// message into one batch, pumps until each has settled, and hands back the
// parameters of each command as posted, read with an independent JSON parser
// in member order.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "game/json/JsonCodec.h"
#include "game/net/TransportTestFixture_test.h"
#include "game/net/keys/EnvelopeKeys.h"
#include "game/net/messages/MessageTestSupport_test.h"

namespace game {

class CatalogueFlowTest : public TransportTest {
 protected:
  struct Exchange {
    std::shared_ptr<ServerRequest> message;
    const char* payload = "{}";  // JSON text of the reply payload
    int64_t code = 0;
  };

  // The posted parameters of each command, by command number (the last one
  // posted when a number travels twice).
  std::map<int32_t, nlohmann::ordered_json> SendAll(const std::vector<Exchange>& exchanges) {
    for (const Exchange& e : exchanges) {
      const std::string text = e.payload;
      const int64_t code = e.code;
      server_->SetReply(e.message->command, [text, code](const FakeGameServer::Command&) {
        return FakeGameServer::Element(code, JsonCodec::Deserialize(text));
      });
    }
    for (const Exchange& e : exchanges) net().Enqueue(e.message, false);
    Advance(1.0f);
    EXPECT_TRUE(PumpUntil([&] {
      for (const Exchange& e : exchanges) {
        if (!e.message->settled()) return false;
      }
      return true;
    }));
    std::map<int32_t, nlohmann::ordered_json> posted;
    for (const FakeGameServer::Batch& batch : server_->batches()) {
      const auto body = nlohmann::ordered_json::parse(batch.payload, nullptr, false);
      if (!body.is_object() || !body.contains(std::string(ProtocolKeys::kData))) continue;
      for (const auto& command : body.at(std::string(ProtocolKeys::kData))) {
        const int32_t number = std::stoi(command.at(std::string(ProtocolKeys::kCommand)).get<std::string>());
        posted[number] = command.value(std::string(ProtocolKeys::kParams), nlohmann::ordered_json());
      }
    }
    return posted;
  }
};

// The same, with the models the readers write reset before and after each test.
template <void (*ResetModels)()>
class CatalogueModelFlowTest : public CatalogueFlowTest {
 protected:
  void SetUp() override {
    CatalogueFlowTest::SetUp();
    ResetModels();
  }
  void TearDown() override {
    ResetModels();
    CatalogueFlowTest::TearDown();
  }
};

// A reply, and whether the message reads it (true) or is left unanswered.
struct AnswerCase {
  const char* name;
  MessageFactory make;
  const char* payload;  // JSON text
  bool answered;
};

// Each case on a new message, with the models its reader writes reset
// before and after.
inline void CheckAnswers(std::span<const AnswerCase> cases, const std::function<void()>& reset) {
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    reset();
    auto m = c.make();
    Answer(*m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m->answered, c.answered);
  }
  reset();
}

}  // namespace game
