#include "tools/localserver/LocalAccountWeb.h"

#include <charconv>
#include <exception>

#include "engine/crypto/Base64.h"
#include "game/json/JsonCodec.h"
#include "game/platform/AccountWebClient.h"
#include "tools/fakeserver/FakeGameServer.h"

namespace localserver {
namespace {

using game::AccountWebClient;
using game::FakeGameServer;
using game::JsonData;
using game::JsonObject;
using Keys = AccountWebClient::Keys;

FakeGameServer::WebReply Refuse(int status, const std::string& why) {
  JsonObject body;
  body.insert_or_assign("error", JsonData(why));
  return {status, game::JsonCodec::Serialize(JsonData(std::move(body)))};
}

const std::string* Text(const JsonObject& object, const char* key) {
  const JsonData* value = object.find(key);
  return value != nullptr ? value->If<std::string>() : nullptr;
}

// Why the proof is not whole; empty when it is.
std::string CheckProof(const JsonObject& proof) {
  const std::string* key = Text(proof, Keys::kPublicKeyUrl);
  if (key == nullptr || key->rfind("https://", 0) != 0) return "the public key is not an https address";
  for (const char* field : {Keys::kSignature, Keys::kSalt}) {
    const std::string* text = Text(proof, field);
    const auto bytes = text != nullptr ? engine::Base64Decode(*text) : std::nullopt;
    if (!bytes || bytes->empty()) return std::string(field) + " is not Base64";
  }
  const JsonData* stamp = proof.find(Keys::kTimestamp);
  int64_t timestamp = 0;
  if (const std::string* text = stamp != nullptr ? stamp->If<std::string>() : nullptr) {
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), timestamp);
    if (error != std::errc() || end != text->data() + text->size()) return "the timestamp is not a number";
  } else if (stamp == nullptr || !stamp->IsInt()) {
    return "no timestamp";
  }
  const std::string* player = Text(proof, Keys::kPlatformUserId);
  if (player == nullptr || player->empty()) return "no player";
  const std::string* bundle = Text(proof, Keys::kBundleId);
  if (bundle == nullptr || *bundle != LocalAccountWeb::kBundleId) return "another application's proof";
  return {};
}

}  // namespace

LocalAccountWeb::LocalAccountWeb(FakeGameServer& server, std::function<int64_t()> now)
    : state_(std::make_shared<State>()) {
  state_->now = std::move(now);
  const std::shared_ptr<State> state = state_;
  const std::string signIn = std::string(kPrefix) + AccountWebClient::Paths::kProofSignIn;
  server.ServeWeb(signIn, [state](const FakeGameServer::WebCall& call) -> FakeGameServer::WebReply {
    if (call.method != "POST") return Refuse(405, "sign in with a POST");
    JsonData body;
    try {
      body = game::JsonCodec::Deserialize(call.body);
    } catch (const std::exception&) {
      ++state->refused;
      return Refuse(400, "not JSON");
    }
    const JsonObject* root = body.If<JsonObject>();
    const JsonData* wrapped = root != nullptr ? root->find(Keys::kWrapper) : nullptr;
    const JsonObject* proof = wrapped != nullptr ? wrapped->If<JsonObject>() : nullptr;
    const std::string why = proof != nullptr ? CheckProof(*proof) : "no proof";
    if (!why.empty()) {
      ++state->refused;
      return Refuse(401, why);
    }
    ++state->signIns;
    const int64_t now = state->now ? state->now() : 0;
    state->token = "svc-" + std::to_string(state->signIns) + "-" + std::to_string(now);
    JsonObject reply;
    reply.insert_or_assign(Keys::kUserId, JsonData(std::string(kUserId)));
    reply.insert_or_assign(Keys::kToken, JsonData(state->token));
    reply.insert_or_assign(Keys::kExpiry, JsonData(now + kTokenSeconds));
    return {200, game::JsonCodec::Serialize(JsonData(std::move(reply)))};
  });
  const std::string users = std::string(kPrefix) + AccountWebClient::Paths::kUsers;
  server.ServeWeb(users, [state, users](const FakeGameServer::WebCall& call) -> FakeGameServer::WebReply {
    const std::string wanted = users + kUserId + AccountWebClient::Paths::kIdentities;
    if (call.path != wanted) return Refuse(404, "no such account");
    if (state->token.empty() || call.authorization.find(state->token) == std::string::npos) {
      return Refuse(401, "no service token");
    }
    JsonObject reply;
    reply.insert_or_assign(Keys::kUserId, JsonData(std::string(kUserId)));
    reply.insert_or_assign(Keys::kList, JsonData(game::JsonList{}));
    return {200, game::JsonCodec::Serialize(JsonData(std::move(reply)))};
  });
}

void LocalAccountWeb::PointClientAt(const std::string& url) {
  AccountWebClient::accountServiceAddress = url;
  AccountWebClient::identityServiceAddress = url;
}

}  // namespace localserver
