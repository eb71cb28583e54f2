#pragma once
// Test support only: golden checks of command messages. The request a message
// writes is read back with an independent JSON parser (nlohmann's, in member
// order, so the order of the parameters counts); replies are handed to the
// message as the transport would, through OnReply with code 0.
//
// A flat reply (an object of single values) is described once as a table of
// its keys in read order, and CheckFlatReply derives every case from it: the
// whole reply, each required key missing (the reader fails and the fields
// read before it stay), each optional key missing (the field keeps its
// default), each key with a value that must not read, and a payload that is
// not an object.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/json/JsonCodec.h"
#include "game/net/ReplyReader.h"
#include "game/net/ServerRequest.h"
#include "game/net/keys/EnvelopeKeys.h"

namespace game {

using OrderedJson = nlohmann::ordered_json;

inline OrderedJson WrittenRequest(ServerRequest& message) {
  return OrderedJson::parse(JsonCodec::Serialize(message.ToRequestObject()));
}

// Settles the message with {code: 0, data: payload}.
inline void Answer(ServerRequest& message, const OrderedJson& payload) {
  OrderedJson element;
  element[std::string(ProtocolKeys::kCode)] = 0;
  element[std::string(ProtocolKeys::kData)] = payload;
  message.OnReply(JsonCodec::Deserialize(element.dump()).Get<JsonObject>());
}

inline std::string Str(const std::optional<std::string>& v) { return v ? "'" + *v + "'" : "none"; }
inline std::string Str(const std::string& v) { return "'" + v + "'"; }
inline std::string Str(int32_t v) { return std::to_string(v); }
inline std::string Str(const std::optional<int32_t>& v) { return v ? std::to_string(*v) : "none"; }
inline std::string Str(int64_t v) { return std::to_string(v); }
inline std::string Str(bool v) { return v ? "true" : "false"; }

using MessageFactory = std::function<std::shared_ptr<ServerRequest>()>;

template <class T>
MessageFactory Make(std::function<void(T&)> setup = nullptr) {
  return [setup] {
    auto message = std::make_shared<T>(nullptr);
    if (setup) setup(*message);
    return std::shared_ptr<ServerRequest>(message);
  };
}

struct RequestCase {
  const char* name;
  MessageFactory make;
  int32_t command;
  const char* params;  // JSON text, in the order the command sends them
};

inline void CheckRequest(const RequestCase& c) {
  SCOPED_TRACE(c.name);
  std::shared_ptr<ServerRequest> message = c.make();
  const OrderedJson request = WrittenRequest(*message);
  EXPECT_EQ(message->command, c.command);
  EXPECT_EQ(request.at(std::string(ProtocolKeys::kCommand)), std::to_string(c.command));
  EXPECT_EQ(request.at(std::string(ProtocolKeys::kParams)), OrderedJson::parse(c.params));
}

struct ReplyKey {
  const char* key;
  bool required;
  const char* value;             // JSON text of the value in the fixture reply
  std::string read;              // the field after reading it (as Str gives it)
  const char* bad = nullptr;     // JSON text of a value that must not read
  const char* absent = nullptr;  // the field when an optional key is missing (default: a new message's)
};

struct FlatReplyCase {
  const char* name;
  MessageFactory make;
  // One field per key, in key order, as Str gives them.
  std::function<std::vector<std::string>(ServerRequest&)> fields;
  std::vector<ReplyKey> keys;
};

template <class T, class F>
std::function<std::vector<std::string>(ServerRequest&)> Fields(F f) {
  return [f](ServerRequest& m) { return f(static_cast<T&>(m)); };
}

inline void CheckFlatReply(const FlatReplyCase& c) {
  SCOPED_TRACE(c.name);
  const size_t n = c.keys.size();
  const std::vector<std::string> defaults = c.fields(*c.make());
  std::vector<std::string> full(n);
  for (size_t i = 0; i < n; ++i) full[i] = c.keys[i].read;

  // Without key `skip`, or with `bad` in its place.
  auto payload = [&](size_t skip, const char* bad) {
    OrderedJson p = OrderedJson::object();
    for (size_t i = 0; i < n; ++i) {
      if (i != skip) p[c.keys[i].key] = OrderedJson::parse(c.keys[i].value);
      if (i == skip && bad != nullptr) p[c.keys[i].key] = OrderedJson::parse(bad);
    }
    return p;
  };
  // Read up to key i: the keys before it stay read, the rest keep their defaults.
  auto stoppedAt = [&](size_t i) {
    std::vector<std::string> expected = defaults;
    for (size_t j = 0; j < i; ++j) expected[j] = full[j];
    return expected;
  };

  {
    auto m = c.make();
    Answer(*m, payload(n, nullptr));
    EXPECT_TRUE(m->answered) << "whole reply";
    EXPECT_EQ(c.fields(*m), full) << "whole reply";
  }
  for (size_t i = 0; i < n; ++i) {
    const ReplyKey& k = c.keys[i];
    SCOPED_TRACE(k.key);
    auto m = c.make();
    Answer(*m, payload(i, nullptr));
    if (k.required) {
      EXPECT_FALSE(m->answered) << "required key missing";
      EXPECT_TRUE(m->malformed);
      EXPECT_EQ(c.fields(*m), stoppedAt(i)) << "required key missing";
    } else {
      std::vector<std::string> expected = full;
      expected[i] = k.absent != nullptr ? k.absent : defaults[i];
      EXPECT_TRUE(m->answered) << "optional key missing";
      EXPECT_EQ(c.fields(*m), expected) << "optional key missing";
    }
    if (k.bad != nullptr) {
      auto b = c.make();
      Answer(*b, payload(i, k.bad));
      EXPECT_FALSE(b->answered) << "bad value " << k.bad;
      EXPECT_TRUE(b->malformed);
      EXPECT_EQ(c.fields(*b), stoppedAt(i)) << "bad value " << k.bad;
    }
  }
}

// A payload that is none or not an object is refused and changes nothing.
inline void CheckRefusesNonObject(const FlatReplyCase& c) {
  SCOPED_TRACE(c.name);
  const std::vector<std::string> defaults = c.fields(*c.make());
  for (const char* p : {"null", "[]", "\"text\""}) {
    auto m = c.make();
    Answer(*m, OrderedJson::parse(p));
    EXPECT_FALSE(m->answered) << p;
    EXPECT_EQ(c.fields(*m), defaults) << p;
  }
}

// A reply handed to a new message: whether it is answered, and what the
// message holds afterwards (as `read` writes it).
struct ReplyCase {
  const char* name;
  MessageFactory make;
  const char* payload;  // JSON text
  bool answered;
  std::function<std::string(ServerRequest&)> read;
  const char* expected;
};

template <class Cases>
void CheckReplies(const Cases& cases) {
  for (const ReplyCase& c : cases) {
    auto m = c.make();
    Answer(*m, OrderedJson::parse(c.payload));
    EXPECT_EQ(m->answered, c.answered) << c.name;
    EXPECT_EQ(c.read(*m), c.expected) << c.name;
  }
}

}  // namespace game
