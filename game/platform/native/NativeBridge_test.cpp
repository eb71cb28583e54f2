/*
 * Drives the bridge through its exported C entries and through posted open-URL notifications, then
 * compares the JSON that reaches a recorder in the scene with exact texts. The recorder must exist
 * before an event is sent, because a message without a receiver is dropped. Each bridge test
 * starts and ends with a session restart, so no bridge or listener carries over. The base64 and
 * prefix tests need no runtime and use plain TEST.
 */
#include "game/platform/native/NativeBridge.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Application.h"
#include "engine/platform/NotificationServices.h"
#include "engine/platform/PlatformQueue.h"
#include "engine/platform/SocialPlatform.h"
#include "game/core/DebugLog.h"
#include "game/json/JsonCodec.h"
#include "game/platform/native/NSDataAdditions.h"
#include "testing/RuntimeFixture.h"
#include "game/core/ClientSession.h"

namespace game {
namespace {

// Stands where the scripts' bridge object stands and keeps every message.
class MessageRecorder : public engine::MonoBehaviour {
 public:
  // The pointer form of any_cast gives null for a payload that is not a std::string, so such a
  // message is not recorded and the test fails on its message count instead of throwing.
  void Awake() override {
    RegisterMessage(native::kReceiveMethod, [this](const engine::MessageArg& arg) {
      if (const auto* text = std::any_cast<std::string>(&arg)) messages.push_back(*text);
    });
  }
  std::vector<std::string> messages;
};

// Takes ownership of the returned buffer: the text is copied before free. Null becomes nullopt,
// which keeps "no value" distinct from an empty text.
std::optional<std::string> Take(char* native) {
  if (native == nullptr) return std::nullopt;
  std::string text(native);
  std::free(native);
  return text;
}

class NativeBridgeTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Reset();
    // The secrecy checks loop over the log's lines and would pass without testing a thing on an
    // empty log, so logging is switched on.
    DebugLog::SetEnabled(true);
    recorder_ = engine::GameObject::Create(native::kBridgeObject)->AddComponent<MessageRecorder>();
  }
  // Undoes SetUp in reverse: the session is restarted while the runtime is still up.
  void TearDown() override {
    Reset();
    RuntimeTest::TearDown();
  }
  // The bridge goes with the session, its listener with it; the runtime
  // restarts the application.
  static void Reset() { ClientSession::Restart(); }
  MessageRecorder* recorder_ = nullptr;
};

TEST_F(NativeBridgeTest, RequestsGetTheirFixedReplies) {
  struct Case {
    const char* request;  // null: the native null text
    std::string_view reply;
  };
  // A command counts only as a string under "CMD" of an object root, matched with its case: a
  // capital G, the number 5 and an array all get the invalid reply, as do text that fails to parse
  // and null.
  const Case cases[] = {
      {R"({"CMD":"generateIdentityVerificationSignature"})", NativeBridge::kAwaitingReply},
      {"{}", NativeBridge::kInvalidReply},
      {"not json", NativeBridge::kInvalidReply},
      {nullptr, NativeBridge::kInvalidReply},
      {R"({"CMD":"GenerateIdentityVerificationSignature"})", NativeBridge::kInvalidReply},
      {R"({"CMD":5})", NativeBridge::kInvalidReply},
      {R"(["CMD"])", NativeBridge::kInvalidReply},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Take(NativeBridgeHandleRequest(c.request)), std::string(c.reply)) << (c.request ? c.request : "null");
  }
  // The count covers the whole loop: of the seven requests only the first carries the exact
  // command.
  EXPECT_EQ(engine::SocialPlatform::authenticateCalls(), 1) << "only the signature command signs in";

  engine::Application::SetIdentifier("com.example.game");
  EXPECT_EQ(Take(NativeBridgeBundleIdentifier()), "com.example.game");
  // An empty identifier counts as none, so the entry returns null and not an empty string.
  engine::Application::SetIdentifier("");
  EXPECT_EQ(Take(NativeBridgeBundleIdentifier()), std::nullopt);
}

TEST_F(NativeBridgeTest, TheSignatureEventCarriesBase64AndTheTimestampAndTheLogOnlyItsName) {
  engine::SocialPlatform::ScriptSignedIn({"player", "G:1", false});
  // The bytes FB FF 01 split into the six-bit values 62, 63, 60 and 1, giving "+/8B", which pins
  // the standard alphabet and an unescaped slash in the JSON. The timestamp is the largest
  // unsigned 64-bit value; it travels as text because a JSON number read as a double would lose
  // digits.
  engine::SocialPlatform::ScriptNextSignature({"https://keys.example/k", {0xFB, 0xFF, 0x01}, {0x66, 0x6F}, 18446744073709551615u});
  Take(NativeBridgeHandleRequest(R"({"CMD":"generateIdentityVerificationSignature"})"));
  // The request itself returns just the awaiting reply; the event is looked for after the runtime
  // has stepped.
  Steps(3);
  ASSERT_EQ(recorder_->messages.size(), 1u);
  EXPECT_EQ(recorder_->messages[0],
            R"({"event":"identityVerificationSignature","content":{"publicKeyUrl":"https://keys.example/k",)"
            R"("signature":"+/8B","salt":"Zm8=","timestamp":"18446744073709551615"}})");
  EXPECT_EQ(JsonCodec::Serialize(JsonData(NativeBridge::sharedInstance().sigInfo())),
            R"({"publicKeyUrl":"https://keys.example/k","signature":"+/8B","salt":"Zm8=","timestamp":"18446744073709551615"})");
  // Shows that the event did reach the log, so the loop below has something to examine.
  EXPECT_TRUE(log().Contains("identityVerificationSignature"));
  for (const auto& line : log().lines()) {
    EXPECT_EQ(line.text.find("+/8B"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("Zm8="), std::string::npos) << line.text;
  }
}

TEST_F(NativeBridgeTest, RedirectsOfTheOwnSchemeBecomeLinkEvents) {
  const std::string own = std::string(NativeBridge::kUrlScheme) + std::string(NativeBridge::kRedirectPath);
  struct Case {
    std::string url;
    const char* content;  // null: no event
  };
  // Order of the keys does not matter. A code without a state yields "error" for both, while a
  // missing code still sends an event, with empty content. In the encoded case %2B and %2F become
  // + and /, the plus becomes a space, the malformed %zz stays as written and the fragment is cut
  // off. The scheme matches in either case, but the own address must start the URL: inside another
  // site's query it is ignored.
  const Case cases[] = {
      {own + "?code=A1&state=S9", R"({"code":"A1","state":"S9"})"},
      {own + "?state=S9&code=A1", R"({"code":"A1","state":"S9"})"},
      {own + "cb?code=A1", R"({"code":"error","state":"error"})"},
      {own + "?state=S9", "{}"},
      {own, "{}"},
      // Exact keys: error_code is not the code, and what follows the state
      // is not part of it.
      {own + "?error_code=E7&state=S9", "{}"},
      {own + "?error_code=E7&state=S9&code=A1&scope=x", R"({"code":"A1","state":"S9"})"},
      {own + "?code=A%2B1%2F&state=S+9%zz#frag", R"({"code":"A+1/","state":"S 9%zz"})"},
      {"VESKER" + std::string(NativeBridge::kRedirectPath) + "?code=A1&state=S9", R"({"code":"A1","state":"S9"})"},
      {"https://example.com/?code=A1&state=S9", nullptr},
      {"https://example.com/?next=" + own + "?code=A1&state=S9", nullptr},
      {std::string(NativeBridge::kUrlScheme) + "://other/?code=A1&state=S9", nullptr},
  };
  // Nothing is listened for before the first request creates the bridge.
  engine::Application::PostOpenURL(own + "?code=A1&state=S9");
  EXPECT_TRUE(recorder_->messages.empty());
  // Even a request answered with an error creates the bridge, and that is what starts the
  // listening.
  Take(NativeBridgeHandleRequest("{}"));

  for (const Case& c : cases) {
    recorder_->messages.clear();
    // The event is checked right after posting, with no step between, so delivery has to happen
    // inside this call.
    engine::Application::PostOpenURL(c.url);
    if (c.content == nullptr) {
      EXPECT_TRUE(recorder_->messages.empty()) << c.url;
      continue;
    }
    ASSERT_EQ(recorder_->messages.size(), 1u) << c.url;
    EXPECT_EQ(recorder_->messages[0], std::string(R"({"event":"linkAccountReceived","content":)") + c.content + "}")
        << c.url;
  }
  for (const auto& line : log().lines()) {
    EXPECT_EQ(line.text.find("A1"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("S9"), std::string::npos) << line.text;
  }

  // A destroyed bridge stops listening.
  NativeBridge::ResetToStart();
  // Zero also shows that no listener from an earlier bridge is left behind.
  EXPECT_EQ(engine::Application::openURLListenerCount(), 0u);
}

TEST_F(NativeBridgeTest, UserNotificationsRegisterTheMask) {
  // The C entry takes a plain int, so the combined flags are cast here and must come back as the
  // same typed mask.
  RegisterUserNotifications(static_cast<int>(engine::NotificationType::Badge | engine::NotificationType::Alert));
  ASSERT_EQ(engine::NotificationServices::calls().registrations.size(), 1u);
  EXPECT_EQ(engine::NotificationServices::calls().registrations[0],
            engine::NotificationType::Badge | engine::NotificationType::Alert);
}

TEST(NSDataAdditionsTest, Base64FollowsTheStandardVectors) {
  struct Case {
    std::string plain;
    std::string encoded;
  };
  // Lengths 0 to 6 cover each remainder modulo 3, and so no, one and two padding signs.
  const Case cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const Case& c : cases) {
    const NSDataAdditions::Data data(c.plain.begin(), c.plain.end());
    EXPECT_EQ(NSDataAdditions::base64Encoding(data), c.encoded) << c.plain;
    EXPECT_EQ(NSDataAdditions::dataWithBase64EncodedString(c.encoded), data) << c.encoded;
    EXPECT_EQ(NSDataAdditions::initWithBase64EncodedString(c.encoded), data) << c.encoded;
  }
  // In turn: a group of three characters, a single data character (6 bits, less than a byte), a
  // sign outside the alphabet, a space, and padding before data. Line feeds are accepted, as the
  // next test shows.
  for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "Zm 9v", "=Zm9"}) {
    EXPECT_EQ(NSDataAdditions::dataWithBase64EncodedString(bad), std::nullopt) << bad;
  }
}

TEST(NSDataAdditionsTest, LineBreaksFollowFullGroupsAndReadBack) {
  const std::string plain = "foobarfoobar";  // 16 characters encoded
  const NSDataAdditions::Data data(plain.begin(), plain.end());
  struct Case {
    int32_t lineLength;
    std::string text;
  };
  // A break comes only after a whole group of four, once the line has reached the length: 6
  // therefore breaks at 8. No break follows the last group, so 16 gives one line, and zero or a
  // negative length turns breaking off.
  const Case cases[] = {{0, "Zm9vYmFyZm9vYmFy"},
                        {-3, "Zm9vYmFyZm9vYmFy"},
                        {4, "Zm9v\nYmFy\nZm9v\nYmFy"},
                        {6, "Zm9vYmFy\nZm9vYmFy"},
                        {8, "Zm9vYmFy\nZm9vYmFy"},
                        {16, "Zm9vYmFyZm9vYmFy"},
                        {64, "Zm9vYmFyZm9vYmFy"}};
  for (const Case& c : cases) {
    EXPECT_EQ(NSDataAdditions::base64EncodingWithLineLength(data, c.lineLength), c.text) << c.lineLength;
    EXPECT_EQ(NSDataAdditions::dataWithBase64EncodedString(c.text), data) << c.lineLength;
  }
}

TEST(NSDataAdditionsTest, PrefixesMustBeNonEmptyAndFit) {
  const NSDataAdditions::Data data{1, 2, 3};
  struct Case {
    NSDataAdditions::Data prefix;
    bool expected;
  };
  // An empty prefix never matches, not even against empty data, and one longer than the data is
  // refused.
  const Case cases[] = {{{1}, true}, {{1, 2, 3}, true}, {{}, false}, {{1, 2, 3, 4}, false}, {{2}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(NSDataAdditions::hasPrefix(data, c.prefix), c.expected) << c.prefix.size();
    EXPECT_EQ(NSDataAdditions::hasPrefixBytes(data, c.prefix.data(), c.prefix.size()), c.expected);
  }
  // A null pointer with a nonzero length must give false and not be read.
  EXPECT_FALSE(NSDataAdditions::hasPrefixBytes(data, nullptr, 1));
  EXPECT_FALSE(NSDataAdditions::hasPrefix({}, {}));
}

}  // namespace
}  // namespace game
