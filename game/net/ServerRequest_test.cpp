/*
 * Checks how a message settles from its reply element or from a drop, what its request object
 * looks like as text, and which values the ReplyReader conversions take or refuse. No transport is
 * involved: the tests play its part by calling OnReply and Drop themselves, and variables captured
 * by the callbacks record what ran and in what state. The table-driven tests build a fresh message
 * or reader for each row, so no row sees what an earlier one left behind.
 */
#include "game/net/ServerRequest.h"

#include <gtest/gtest.h>

#include "game/json/JsonCodec.h"
#include "game/net/ReplyReader.h"
#include "game/net/messages/service/ErrorReportRequest.h"
#include "game/net/messages/clan/FixedIdSetRequest.h"
#include "game/net/messages/WalletReplyRequest.h"

namespace game {
namespace {

JsonObject Parse(std::string_view text) { return JsonCodec::Deserialize(text).Get<JsonObject>(); }

// Records what the base hands to its overrides.
class ProbeRequest : public ServerRequest {
 public:
  explicit ProbeRequest(ServerRequestCallbackPtr callback) : ServerRequest(std::move(callback)) { command = 150002; }
  // Ignores what the payload holds and answers accept, so each row decides whether the reading
  // succeeds; reads shows whether OnReply got this far at all.
  bool ReadReply(const JsonData* payload) override {
    ++reads;
    sawNullPayload = payload == nullptr;
    return accept;
  }
  bool accept = true;
  int reads = 0;
  bool sawNullPayload = false;
};

TEST(ServerRequestTest, OnReplySettlesByResultCode) {
  struct Case {
    const char* element;
    bool accept;  // what the reader returns
    int64_t code;
    bool answered;
    bool completed;
    bool malformed;
    int reads;
    bool nullPayload;
  };
  // Code 0 with a payload entry calls the reader. Another integer, or the 1 set for a missing
  // code, goes to the base HandleError, which returns false and leaves the message unanswered. The
  // remaining rows are malformed before the reader runs; where the code itself has the wrong kind,
  // resultCode keeps its initial 0.
  const Case cases[] = {
      {R"({"code":0,"data":{"a":"1"}})", true, 0, true, true, false, 1, false},
      {R"({"code":0,"data":null})", true, 0, true, true, false, 1, true},  // the reader gets none
      {R"({"code":0,"data":{}})", false, 0, false, false, true, 1, false},  // the reader refused
      {R"({"data":{}})", true, 1, false, false, false, 0, false},           // no code: 1, error path
      {R"({"code":-7})", true, -7, false, false, false, 0, false},          // negative: error path
      {R"({"code":1009014,"data":{}})", true, 1009014, false, false, false, 0, false},
      {R"({"code":"0","data":{}})", true, 0, false, false, true, 0, false},  // code as text
      {R"({"code":0.0,"data":{}})", true, 0, false, false, true, 0, false},  // code as fraction
      {R"({"code":null,"data":{}})", true, 0, false, false, true, 0, false},
      {R"({"code":0})", true, 0, false, false, true, 0, false},  // code 0 without its payload
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    int calls = 0;
    // Starts at the value the success path must not show, so the check below fails unless the
    // callback overwrote it.
    bool answeredInCallback = true;
    auto callback = std::make_shared<ServerRequestCallback>([&](ServerRequest& m) {
      ++calls;
      answeredInCallback = m.answered;
    });
    ProbeRequest message(callback);
    message.accept = c.accept;
    message.OnReply(Parse(c.element));
    EXPECT_EQ(message.resultCode, c.code);
    EXPECT_EQ(message.answered, c.answered);
    EXPECT_EQ(calls, c.completed ? 1 : 0);
    EXPECT_EQ(message.malformed, c.malformed);
    EXPECT_EQ(message.reads, c.reads);
    if (c.reads > 0) {
      EXPECT_EQ(message.sawNullPayload, c.nullPayload);
    }
    // On the success path the callback runs before the message is marked answered.
    if (c.completed) {
      EXPECT_FALSE(answeredInCallback);
    }
  }
}

TEST(ServerRequestTest, HandledErrorCompletesWithItsCode) {
  int64_t seen = 0;
  bool answeredInCallback = false;
  auto callback = std::make_shared<ServerRequestCallback>([&](ServerRequest& m) {
    seen = m.resultCode;
    answeredInCallback = m.answered;
  });
  FixedIdSetRequest tolerated(callback);
  EXPECT_EQ(tolerated.command, 220001);
  EXPECT_EQ(tolerated.ToleratedCodes.size(), 31u);
  // HandleError is expected to take 1008030: OnReply sets answered from its result and then runs
  // Complete, the reverse of the order for code 0.
  tolerated.OnReply(Parse(R"({"code":1008030})"));
  EXPECT_TRUE(tolerated.answered);
  EXPECT_EQ(seen, 1008030);
  EXPECT_TRUE(answeredInCallback);  // the error path marks it answered first

  seen = 0;
  FixedIdSetRequest other(callback);
  other.OnReply(Parse(R"({"code":1008006})"));  // not in the list
  EXPECT_FALSE(other.answered);
  EXPECT_EQ(seen, 0);
}

TEST(ServerRequestTest, RequestObjectCarriesNumberTextAndParams) {
  ProbeRequest message(nullptr);
  message.sequence = 42;
  // The comparison is on text, so it also fixes the key order and the kinds: seq is a number, cmd
  // a text, and params the empty object of the base GetParams.
  EXPECT_EQ(JsonCodec::Serialize(message.ToRequestObject()), R"({"seq":42,"cmd":"150002","params":{}})");

  ErrorReportRequest report;
  report.sequence = 7;
  report.errorReportText = "cmd 5 error boom";
  EXPECT_EQ(JsonCodec::Serialize(report.ToRequestObject()),
            R"({"seq":7,"cmd":"260001","params":{"report":"cmd 5 error boom","kind":"no"}})");
}

TEST(ServerRequestTest, CallbackChainRunsInOrderAndDropRunsOnce) {
  std::string order;
  auto chain = std::make_shared<ServerRequestCallback>([&](ServerRequest&) { order += "a"; });
  chain->Add([&](ServerRequest&) { order += "b"; });
  int drops = 0;
  ProbeRequest message(chain);
  message.failureCallback = std::make_shared<ServerRequestCallback>([&](ServerRequest& m) {
    ++drops;
    EXPECT_EQ(m.resultCode, 401);
  });
  // Complete runs the chain without setting answered, so the message is still unsettled and the
  // first Drop below takes effect.
  message.Complete();
  EXPECT_EQ(order, "ab");

  message.Drop(401);
  message.Drop(201);
  EXPECT_EQ(drops, 1);
  EXPECT_TRUE(message.dropped);

  ProbeRequest answered(nullptr);
  // Shares the failure callback, so drops would become 2 if this message were dropped as well.
  answered.failureCallback = message.failureCallback;
  answered.OnReply(Parse(R"({"code":0,"data":{}})"));
  answered.Drop(401);  // an answered message is never dropped
  EXPECT_EQ(drops, 1);
  EXPECT_FALSE(answered.dropped);
}

TEST(ServerRequestTest, WalletReplyReadsSixTexts) {
  struct Case {
    const char* payload;
    bool ok;
    const char* wallet3;  // nullptr: none
    const char* extra2;
  };
  // A missing or null res3 gives no value and is no failure, while a missing res2 or a number
  // under it fails the whole read.
  const Case cases[] = {
      {R"({"res1":"10","res2":"20","premium":"5"})", true, nullptr, nullptr},
      {R"({"res1":"10","res2":"20","res3":"30","premium":"5","counter_points":"1","capped_points":"2"})", true, "30",
       "2"},
      {R"({"res1":"10","res2":"20","res3":null,"premium":"5"})", true, nullptr, nullptr},
      {R"({"res1":"10","premium":"5"})", false, nullptr, nullptr},  // resource 2 is required
      {R"({"res1":"10","res2":20,"premium":"5"})", false, nullptr, nullptr},  // a number is not a text
      {R"([])", false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payload);
    WalletReplyRequest message(nullptr);
    const JsonData payload = JsonCodec::Deserialize(c.payload);
    EXPECT_EQ(message.ReadReply(&payload), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(message.replyWallet1, "10");
    EXPECT_EQ(message.replyWallet4, "5");
    EXPECT_EQ(message.replyWallet3.has_value(), c.wallet3 != nullptr);
    if (c.wallet3) {
      EXPECT_EQ(*message.replyWallet3, c.wallet3);
    }
    EXPECT_EQ(message.replyExtra2.has_value(), c.extra2 != nullptr);
  }
  WalletReplyRequest none(nullptr);
  EXPECT_FALSE(none.ReadReply(nullptr));
}

TEST(ReplyReaderTest, ConversionsAcceptAndRefuseByKind) {
  // big and huge both exceed the 32-bit maximum of 2147483647 and fit 64 bits; big is a text and
  // huge a number, so the range limits are tried on both kinds.
  const JsonObject p = Parse(R"({"digits":"123","number":45,"big":"9000000000","neg":"-8","empty":"",
      "word":"abc","null":null,"frac":"1.5","list":[1,2],"obj":{"x":1},"one":1,"flagtext":"1","dbl":2.5,
      "huge":3000000000})");
  enum Kind { IntText, Int, LongText, Text, FloatText, Flag, Long, TextForm, FloatForm };
  struct Case {
    Kind kind;
    const char* key;
    bool ok;
    bool decodeFailure;
  };
  // A row with both ok and decodeFailure false stands for a missing Required key, a refusal that
  // failed() does not report; "absent" is the row for it.
  const Case cases[] = {
      {IntText, "digits", true, false},  {IntText, "number", false, true},  // a JSON number is not a text
      {IntText, "empty", false, true},   {IntText, "word", false, true},
      {IntText, "null", false, true},    {IntText, "big", false, true},     // beyond 32 bits
      {IntText, "neg", true, false},     {IntText, "absent", false, false},  // required and missing
      {Int, "digits", true, false},      {Int, "number", true, false},
      {Int, "dbl", false, true},         {Int, "huge", false, true},         {Int, "null", false, true},
      {LongText, "big", true, false},    {LongText, "number", false, true},
      {Text, "word", true, false},       {Text, "null", true, false},        {Text, "number", false, true},
      {Text, "list", false, true},       {FloatText, "frac", true, false},  {FloatText, "dbl", false, true},
      {Flag, "one", true, false},        {Flag, "flagtext", true, false},    {Flag, "word", false, true},
      {Long, "huge", true, false},       {Long, "big", true, false},         {Long, "dbl", false, true},
      {Long, "null", false, true},       {TextForm, "number", true, false},  {TextForm, "dbl", true, false},
      {TextForm, "word", true, false},   {TextForm, "null", false, true},    {TextForm, "list", false, true},
      {FloatForm, "dbl", true, false},   {FloatForm, "frac", true, false},   {FloatForm, "number", true, false},
      {FloatForm, "word", false, true},  {FloatForm, "null", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // A new reader per row, because one that has returned false refuses every read after it.
    ReplyReader r;
    // The start values are ones no key in p converts to, so a write during a failed read would
    // show in i and t.
    int32_t i = -1;
    int64_t l = -1;
    std::string t = "unset";
    float f = -1;
    bool b = false;
    bool ok = false;
    switch (c.kind) {
      case IntText: ok = r.IntText(p, c.key, i); break;
      case Int: ok = r.Int(p, c.key, i); break;
      case LongText: ok = r.LongText(p, c.key, l); break;
      case Text: ok = r.Text(p, c.key, t); break;
      case FloatText: ok = r.FloatText(p, c.key, f); break;
      case Flag: ok = r.Flag(p, c.key, b); break;
      case Long: ok = r.Long(p, c.key, l); break;
      case TextForm: ok = r.TextForm(p, c.key, t); break;
      case FloatForm: ok = r.FloatForm(p, c.key, f); break;
    }
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(r.failed(), c.decodeFailure);
    if (!ok) {
      // Nothing written on failure.
      EXPECT_EQ(i, -1);
      EXPECT_EQ(t, "unset");
    }
  }
  // The text form of a number is its decimal text.
  ReplyReader r;
  std::string t;
  float f = 0.0f;
  int64_t l = 0;
  EXPECT_TRUE(r.TextForm(p, "number", t) && t == "45");
  EXPECT_TRUE(r.TextForm(p, "dbl", t) && t == "2.5");
  // 1.5 has an exact binary form, so the float can be compared with ==.
  EXPECT_TRUE(r.FloatForm(p, "frac", f) && f == 1.5f);
  EXPECT_TRUE(r.Long(p, "huge", l) && l == 3000000000);
}

TEST(ReplyReaderTest, ReadingStopsAtTheFirstFalseAndKeepsWhatCameBefore) {
  const JsonObject p = Parse(R"({"a":"1","b":5,"c":"3","inner":{"d":"4"},"items":7})");
  ReplyReader r;
  int32_t a = 0, b = 0, c = 0, d = 0;
  const JsonObject* inner = nullptr;
  // The address serves as a marker and is not read through: it shows that List writes nullptr for
  // another kind instead of leaving the output alone.
  const JsonList* items = reinterpret_cast<const JsonList*>(&p);  // anything but null
  EXPECT_TRUE(r.IntText(p, "a", a));
  EXPECT_TRUE(r.Object(p, "inner", inner));
  ASSERT_NE(inner, nullptr);
  EXPECT_TRUE(r.IntText(*inner, "d", d));
  EXPECT_TRUE(r.List(p, "items", items));  // another kind: no list, not a failure
  EXPECT_EQ(items, nullptr);
  EXPECT_TRUE(r.IntText(p, "missing", c, KeyUse::Optional));
  EXPECT_FALSE(r.IntText(p, "b", b));  // a number under an int-text key
  EXPECT_TRUE(r.failed());
  EXPECT_NE(r.failure().find("'b'"), std::string::npos);
  // c holds "3", a text that IntText would accept from a running reader, so c staying 0 shows that
  // the stop, not the value, refused it.
  EXPECT_FALSE(r.IntText(p, "c", c));  // stopped: nothing more is read
  EXPECT_EQ(a, 1);
  EXPECT_EQ(d, 4);
  EXPECT_EQ(c, 0);

  // The same missing key gives two outcomes: Untested ends in a decoding failure, Required in
  // missing(), which is true when the reader stopped without a failure.
  ReplyReader untested;
  EXPECT_FALSE(untested.IntText(p, "gone", c, KeyUse::Untested));
  EXPECT_TRUE(untested.failed());
  ReplyReader required;
  EXPECT_FALSE(required.IntText(p, "gone", c));
  EXPECT_TRUE(required.missing());
  EXPECT_FALSE(required.failed());
  ReplyReader object;
  EXPECT_FALSE(object.Object(p, "a", inner));  // a text where an object is needed
  EXPECT_TRUE(object.failed());
}

}  // namespace
}  // namespace game
