// The local server's account web service: a whole identity proof signs in
// and its token opens the linked identities; a proof with a part missing or
// malformed is refused with the reason, and nothing is handed out for it.

#include "tools/localserver/LocalAccountWeb.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "game/json/JsonCodec.h"
#include "game/platform/AccountWebClient.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace localserver {
namespace {

using game::JsonCodec;
using game::JsonData;
using game::JsonObject;
using Keys = game::AccountWebClient::Keys;

// The body the client sends, with one field replaced (or dropped for null).
std::string Proof(const char* field = nullptr, const JsonData* value = nullptr) {
  JsonObject proof;
  proof.insert_or_assign(Keys::kPublicKeyUrl, JsonData(std::string("https://player-keys.invalid/key-1.cer")));
  proof.insert_or_assign(Keys::kSignature, JsonData(std::string("AAECAwQFBgc=")));
  proof.insert_or_assign(Keys::kSalt, JsonData(std::string("CAkK")));
  proof.insert_or_assign(Keys::kTimestamp, JsonData(int64_t{1700000000000}));
  proof.insert_or_assign(Keys::kPlatformUserId, JsonData(std::string("G:1000001")));
  proof.insert_or_assign(Keys::kBundleId, JsonData(std::string(LocalAccountWeb::kBundleId)));
  if (field != nullptr) {
    if (value != nullptr) {
      proof.insert_or_assign(field, *value);
    } else {
      proof.erase(field);
    }
  }
  JsonObject body;
  body.insert_or_assign(Keys::kWrapper, JsonData(std::move(proof)));
  return JsonCodec::Serialize(JsonData(std::move(body)));
}

TEST(LocalAccountWebTest, AWholeProofSignsInAndItsTokenOpensTheIdentitiesOthersAreRefused) {
  game::FakeGameServer server;
  LocalAccountWeb web(server, [] { return int64_t{1700000000}; });
  httplib::Client client("127.0.0.1", server.port());
  const std::string signIn = std::string(LocalAccountWeb::kPrefix) + game::AccountWebClient::Paths::kProofSignIn;
  const std::string identities = std::string(LocalAccountWeb::kPrefix) + game::AccountWebClient::Paths::kUsers +
                                 LocalAccountWeb::kUserId + game::AccountWebClient::Paths::kIdentities;

  // Before any sign-in the identities are closed.
  auto closed = client.Get(identities);
  ASSERT_TRUE(closed);
  EXPECT_EQ(closed->status, 401);

  const JsonData plainKey(std::string("http://player-keys.invalid/key-1.cer"));
  const JsonData notBase64(std::string("not base64!"));
  const JsonData textStamp(std::string("12x"));
  const JsonData otherBundle(std::string("com.other.app"));
  struct Case {
    std::string body;
    int status;
  };
  const Case refused[] = {
      {"not json at all", 401},
      {R"({"auth":"nothing"})", 401},
      {Proof(Keys::kPublicKeyUrl, &plainKey), 401},
      {Proof(Keys::kSignature, &notBase64), 401},
      {Proof(Keys::kSalt), 401},
      {Proof(Keys::kTimestamp, &textStamp), 401},
      {Proof(Keys::kPlatformUserId), 401},
      {Proof(Keys::kBundleId, &otherBundle), 401},
  };
  for (const Case& c : refused) {
    auto reply = client.Post(signIn, c.body, "application/json");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, c.status) << c.body;
    EXPECT_EQ(reply->body.find(Keys::kToken), std::string::npos) << c.body;
  }
  EXPECT_EQ(web.refused(), 8);
  EXPECT_EQ(web.signIns(), 0);

  auto signedIn = client.Post(signIn, Proof(), "application/json");
  ASSERT_TRUE(signedIn);
  ASSERT_EQ(signedIn->status, 200) << signedIn->body;
  const JsonData reply = JsonCodec::Deserialize(signedIn->body);
  const JsonObject& fields = reply.Get<JsonObject>();
  EXPECT_EQ(fields.find(Keys::kUserId)->Get<std::string>(), LocalAccountWeb::kUserId);
  EXPECT_EQ(fields.find(Keys::kExpiry)->Get<int64_t>(), 1700000000 + LocalAccountWeb::kTokenSeconds);
  const std::string token = fields.find(Keys::kToken)->Get<std::string>();
  EXPECT_EQ(web.signIns(), 1);

  // Its token opens the own identities; another's stay unknown.
  const httplib::Headers bearer{{"Authorization", "Bearer " + token}};
  auto opened = client.Get(identities, bearer);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->status, 200);
  EXPECT_NE(opened->body.find(Keys::kList), std::string::npos);
  auto wrongToken = client.Get(identities, httplib::Headers{{"Authorization", "Bearer other"}});
  ASSERT_TRUE(wrongToken);
  EXPECT_EQ(wrongToken->status, 401);
  auto other = client.Get(std::string(LocalAccountWeb::kPrefix) + game::AccountWebClient::Paths::kUsers + "5" +
                              game::AccountWebClient::Paths::kIdentities,
                          bearer);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 404);
}

}  // namespace
}  // namespace localserver
