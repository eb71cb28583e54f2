/*
 * Turns a request's reply text into JSON in two steps: Read parses it, and Payload builds on Read
 * to take out the data member. Parse exceptions stop in Read and become nullopt plus a reason.
 * `why` is written only on failure, so after a success it still holds its earlier content.
 */
#include "game/net/SignedReply.h"

#include <exception>

#include "engine/text/OutsideText.h"
#include "game/core/ServerConfig.h"
#include "game/json/JsonCodec.h"
#include "game/net/GenericServerRequest.h"
#include "game/net/keys/EnvelopeKeys.h"

namespace game {
namespace {

// How much of a refused reply a failure reason quotes.
constexpr size_t kQuotedBytes = 60;

}  // namespace

std::optional<JsonData> SignedReply::Read(const GenericServerRequest& request, std::string* why) {
  const std::string& text = request.GetReplyText();
  try {
    return JsonCodec::Deserialize(text, ServerConfig::ReplyReadOptions());
  } catch (const JsonReadError& e) {
    if (why != nullptr) {
      *why = std::string(e.kind() == JsonReadError::Kind::Budget ? "past the read budget (" : "not JSON (") + e.what() +
             "): " + engine::Excerpt(text, kQuotedBytes);
    }
  } catch (const std::exception& e) {
    if (why != nullptr) *why = std::string("not readable (") + e.what() + ")";
  }
  return std::nullopt;
}

std::optional<JsonData> SignedReply::Payload(const GenericServerRequest& request, std::string* why) {
  std::optional<JsonData> reply = Read(request, why);
  // Read has already put the parse failure in `why`, so it is left alone.
  if (!reply) return std::nullopt;
  JsonObject* root = reply->If<JsonObject>();
  JsonData* data = root ? root->find(ProtocolKeys::kData) : nullptr;
  if (data == nullptr) {
    if (why != nullptr) {
      *why = std::string(root ? "an object without its data member" : "not an object") + ": " +
             engine::Excerpt(request.GetReplyText(), kQuotedBytes);
    }
    return std::nullopt;
  }
  // `data` points into the local `reply`, so the value is moved out before `reply` is destroyed.
  return std::move(*data);
}

}  // namespace game
