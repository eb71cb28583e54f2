// The social graph helper: result texts, the query, and the screenshot upload
// that only the player's share action starts.

#include "game/models/SocialGraphBehaviour.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/platform/SocialSdk.h"
#include "testing/RuntimeFixture.h"

namespace game {
namespace {

// Brings the SDK to a logged-in state before each test and puts the component on a fresh object.
// The login success is scripted before the login call that it answers, and a Step follows each of
// the two SDK calls so that it can finish before the next stage.
class SocialGraphTest : public engine::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::SocialSdk::Init([] {});
    Step();
    engine::AccessToken token;
    token.tokenString = "token";
    engine::SocialSdk::ScriptNextLoginSuccess(token);
    engine::SocialSdk::LogInWithReadPermissions({}, [](const engine::LoginResult&) {});
    Step();
    graph_ = engine::GameObject::Create("social")->AddComponent<SocialGraphBehaviour>();
  }
  // The graph calls the SDK recorded, in order: in the second test index 0 is the query and index
  // 1 the upload.
  static const std::vector<engine::SocialSdk::GraphCall>& Calls() { return engine::SocialSdk::calls().graph; }
  SocialGraphBehaviour* graph_ = nullptr;
};

TEST_F(SocialGraphTest, ResultTexts) {
  const struct {
    const char* error;
    const char* raw;
    const char* shown;
  } cases[] = {{"", "", "Empty response"}, {"", "{\"id\":1}", "Success: {\"id\":1}"}, {"denied", "x", "Error: denied"}};
  for (const auto& c : cases) {
    engine::GraphResult result;
    result.error = c.error;
    result.rawResult = c.raw;
    graph_->HandleResult(result);
    EXPECT_EQ(graph_->lastResponse, c.shown);
  }
}

TEST_F(SocialGraphTest, TheQueryAndTheUploadOnlyFromAShareAction) {
  // The reply is registered under the query text, so it has to be in place before RunQuery sends
  // that text.
  engine::SocialSdk::ScriptGraphReply(graph_->query, "me");
  graph_->RunQuery();
  for (int i = 0; i < 3; ++i) Step();
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].method, engine::HttpMethod::Get);
  EXPECT_EQ(graph_->lastResponse, "Success: me");

  // Starts the coroutine directly, bypassing OnShareAction, so the flag is still false and the
  // call count must stay at 1.
  graph_->StartCoroutine(graph_->UploadScreenshot());
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_EQ(Calls().size(), 1u) << "no share action: nothing uploaded";

  graph_->OnShareAction();
  for (int i = 0; i < 3; ++i) Step();
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[1].query, SocialGraphBehaviour::kPhotoQuery);
  EXPECT_EQ(Calls()[1].method, engine::HttpMethod::Post);
  const std::string* image = Calls()[1].formData.find(std::string(SocialGraphBehaviour::kImageField));
  ASSERT_NE(image, nullptr);
  // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of 1.
  EXPECT_EQ(image->substr(1, 3), "PNG");
}

}  // namespace
}  // namespace game
