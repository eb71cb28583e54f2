#include "game/net/ServerRequest.h"

#include <string>

#include "game/net/keys/EnvelopeKeys.h"

namespace game {

ServerRequestCallback::ServerRequestCallback(Function function) { Add(std::move(function)); }

void ServerRequestCallback::Add(Function function) {
  if (function) parts_.push_back(std::move(function));
}

void ServerRequestCallback::Invoke(ServerRequest& message) const {
  // By index: a part may add to the chain while it runs.
  for (size_t i = 0; i < parts_.size(); ++i) parts_[i](message);
}

ServerRequest::ServerRequest(ServerRequestCallbackPtr callback) : callback(std::move(callback)) {}

// g++ 12 at -O1 takes the variant's inactive members for uninitialized when a
// number is moved into a JsonData here (a known false positive).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
JsonData ServerRequest::ToRequestObject() {
  JsonObject object;
  object.reserve(3);
  object.insert_or_assign(std::string(ProtocolKeys::kSequence), JsonData(sequence));
  object.insert_or_assign(std::string(ProtocolKeys::kCommand), JsonData(std::to_string(command)));
  if (std::optional<JsonData> params = GetParams()) {
    object.insert_or_assign(std::string(ProtocolKeys::kParams), std::move(*params));
  }
  return JsonData(std::move(object));
}
#pragma GCC diagnostic pop

std::optional<JsonData> ServerRequest::GetParams() { return JsonData(JsonObject()); }

void ServerRequest::OnReply(const JsonObject& element) {
  malformed = false;
  if (const JsonData* code = element.find(ProtocolKeys::kCode)) {
    const int64_t* value = code->If<int64_t>();
    if (value == nullptr) {
      // A fraction, a text, a flag or null: nothing to settle by.
      malformed = true;
      return;
    }
    resultCode = *value;
  } else {
    resultCode = 1;
  }

  if (resultCode == 0) {
    const JsonData* payload = element.find(ProtocolKeys::kData);
    if (payload == nullptr) {
      malformed = true;
      return;
    }
    if (!ReadReply(payload->IsNull() ? nullptr : payload)) {
      malformed = true;
      return;
    }
    // The callback sees answered == false on this path, as the original did.
    Complete();
    answered = true;
    return;
  }

  answered = HandleError();
  if (answered) Complete();
}

bool ServerRequest::HandleError() { return false; }

bool ServerRequest::ReadReply(const JsonData*) { return true; }

void ServerRequest::Complete() {
  if (callback) callback->Invoke(*this);
}

void ServerRequest::Drop(int64_t code) {
  if (settled()) return;
  resultCode = code;
  dropped = true;
  OnDropped();
}

void ServerRequest::OnDropped() {
  if (failureCallback) failureCallback->Invoke(*this);
}

}  // namespace game
