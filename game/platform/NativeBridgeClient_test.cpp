/*
 * Drives the bridge client in two ways: by a request that runs through the native handler to a
 * scripted social platform and returns as an event some frames later, and by raw JSON handed
 * straight to ReceiveMessageFromNative. The fixture's listeners turn what arrives into plain
 * strings, so each test compares whole records. Platform answers must be scripted before the
 * request that uses them.
 */
#include "game/platform/NativeBridgeClient.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/io/Application.h"
#include "engine/platform/SocialPlatform.h"
#include "game/platform/native/NativeBridge.h"
#include "testing/RuntimeFixture.h"
#include "game/core/ClientSession.h"

namespace game {
namespace {

class NativeBridgeClientTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ClientSession::Restart();
    client_ = engine::GameObject::Create(native::kBridgeObject)->AddComponent<NativeBridgeClient>();
    // Missing texts are recorded as empty, so a null url with signature s, salt a and timestamp
    // -42 reads "|s|a|-42".
    client_->SignatureListener = [this](const NativeBridgeClient::Text& url, const NativeBridgeClient::Text& sig,
                                        const NativeBridgeClient::Text& salt, int64_t timestamp) {
      signatures_.push_back(url.value_or("") + "|" + sig.value_or("") + "|" + salt.value_or("") + "|" +
                            std::to_string(timestamp));
    };
    // LinkAccountListener stays unset here, so a test can first check link events that nobody
    // listens to.
    client_->MessageListener = [this](const std::string& raw) { messages_.push_back(raw); };
  }
  NativeBridgeClient* client_ = nullptr;
  std::vector<std::string> signatures_;
  std::vector<std::string> messages_;
};

TEST_F(NativeBridgeClientTest, EditorPlatformsAnswerFixedTexts) {
  for (auto platform : {engine::RuntimePlatform::OSXEditor, engine::RuntimePlatform::WindowsEditor}) {
    engine::Application::SetPlatform(platform);
    EXPECT_EQ(client_->RequestIdentitySignature(), std::string(NativeBridgeClient::kEditorReply));
    EXPECT_EQ(NativeBridgeClient::GetBundleIdentifier(), std::string(NativeBridgeClient::kEditorBundleIdentifier));
  }
  // A frame passes before the count is read, so that work put off to the next frame would show
  // too.
  Step();
  EXPECT_EQ(engine::SocialPlatform::authenticateCalls(), 0) << "no native code ran";
}

TEST_F(NativeBridgeClientTest, TheSignatureComesBackAsAnEvent) {
  engine::Application::SetIdentifier("com.example.game");
  EXPECT_EQ(NativeBridgeClient::GetBundleIdentifier(), "com.example.game");
  // The native entry point returns a C string that the caller owns and must release with free.
  char* invalid = NativeBridgeHandleRequest(R"({"CMD":"other"})");
  EXPECT_STREQ(invalid, R"({"error":"Invalid CMD"})");
  std::free(invalid);
  // No request at all gets the same answer as an unknown command.
  EXPECT_EQ(NativeBridgeClient::HandleRequest(std::nullopt), R"({"error":"Invalid CMD"})");

  engine::SocialPlatform::ScriptSignedIn({"player", "G:1", false});
  engine::SocialPlatform::ScriptNextSignature({"https://keys.example/k", {1, 2, 3}, {4, 5}, 1700000000123});
  // The reply only acknowledges the request; the signature itself follows as an event, hence the
  // frames stepped before the check.
  EXPECT_EQ(client_->RequestIdentitySignature(), R"({"response":"OK. Awaiting Game Center response."})");
  Steps(3);
  // The byte arrays travel as Base64: 1, 2, 3 becomes AQID, and 4, 5 becomes BAU= with its
  // padding. The timestamp needs 64 bits.
  EXPECT_EQ(signatures_, std::vector<std::string>{"https://keys.example/k|AQID|BAU=|1700000000123"});

  // The same event without a listener calls nothing and raises nothing.
  client_->SignatureListener = nullptr;
  engine::SocialPlatform::ScriptNextSignature({"u", {1}, {2}, 5});
  client_->RequestIdentitySignature();
  Steps(3);
  // A signature event that nobody listens to must not fall through to the message listener.
  EXPECT_TRUE(messages_.empty());
  for (const auto& line : log().lines()) EXPECT_EQ(line.text.find("rejected"), std::string::npos) << line.text;

  // A failed sign-in reaches the message listener as the error event.
  engine::SocialPlatform::ScriptSignedOut();
  // The player is signed out first, so the request has to authenticate, and the scripted error
  // text becomes the event's content.
  engine::SocialPlatform::ScriptNextAuthenticate(false, {}, "cancelled");
  client_->RequestIdentitySignature();
  Steps(3);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], R"({"event":"identityVerificationSignatureError","content":"cancelled"})");
}

TEST_F(NativeBridgeClientTest, MalformedEventsAreRejectedBeforeAnyListener) {
  // Each entry breaks one rule: a timestamp must be digits to its end (12a is not read as 12) and
  // not empty, the salt must be present, the content must be an object, the url must not be a
  // number, and the event name must be a text. A link event needs its content even while no
  // listener is set.
  const char* rejected[] = {
      R"({"event":"identityVerificationSignature","content":{"publicKeyUrl":"u","signature":"s","salt":"a","timestamp":"12a"}})",
      R"({"event":"identityVerificationSignature","content":{"publicKeyUrl":"u","signature":"s","salt":"a","timestamp":""}})",
      R"({"event":"identityVerificationSignature","content":{"publicKeyUrl":"u","signature":"s","timestamp":"1"}})",
      R"({"event":"identityVerificationSignature","content":"x"})",
      R"({"event":"identityVerificationSignature","content":{"publicKeyUrl":1,"signature":"s","salt":"a","timestamp":"1"}})",
      R"({"error":"Could not json encode signature info."})",
      R"({"event":5})",
      R"([1])",
      R"(not json)",
      R"({"event":"linkAccountReceived"})",
  };
  for (const char* message : rejected) {
    EXPECT_THROW(client_->ReceiveMessageFromNative(message), std::runtime_error) << message;
  }
  EXPECT_TRUE(signatures_.empty());
  EXPECT_TRUE(messages_.empty());

  // Accepted: white space and a sign around the digits.
  client_->ReceiveMessageFromNative(
      R"({"event":"identityVerificationSignature","content":{"publicKeyUrl":null,"signature":"s","salt":"a","timestamp":" -42 "}})");
  // A url that is present but null is accepted and recorded as empty, while the missing salt above
  // was rejected.
  EXPECT_EQ(signatures_, std::vector<std::string>{"|s|a|-42"});

  // Link events with content are ignored without a listener, whatever it holds.
  client_->ReceiveMessageFromNative(R"({"event":"linkAccountReceived","content":7})");
  client_->ReceiveMessageFromNative(R"({"event":"linkAccountReceived","content":{}})");
  EXPECT_TRUE(messages_.empty());
  std::vector<std::string> links;
  client_->LinkAccountListener = [&](const NativeBridgeClient::Text& code, const NativeBridgeClient::Text& state) {
    links.push_back(code.value_or("<null>") + "/" + state.value_or("<null>"));
  };
  // A state that is not a text arrives as null and the code is still delivered; link events are
  // more lenient here than signature events, where a numeric url is rejected.
  client_->ReceiveMessageFromNative(R"({"event":"linkAccountReceived","content":{"code":"c1","state":3}})");
  EXPECT_EQ(links, std::vector<std::string>{"c1/<null>"});

  // Other names, in any letter case, go to the message listener whole.
  const std::string other = R"({"event":"IdentityVerificationSignature","content":{}})";
  // Taken as a signature event, the empty content would throw. Reaching the message listener
  // unchanged shows that names are matched by exact case.
  client_->ReceiveMessageFromNative(other);
  EXPECT_EQ(messages_, std::vector<std::string>{other});
}

}  // namespace
}  // namespace game
