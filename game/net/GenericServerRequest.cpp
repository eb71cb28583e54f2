/*
 * Holds one request's addresses, parameters and suffix, and turns them into a target URL and a
 * signed form. BuildForm walks the same sorted map as SignedText, so posted fields and hashed text
 * agree in order. Reply text must be set before InvokeCallback, which passes the callback the
 * request itself.
 */
#include "game/net/GenericServerRequest.h"

#include <array>
#include <utility>

#include "game/core/CultureTextOrder.h"
#include "game/core/DeviceUtil.h"
#include "game/net/keys/EnvelopeKeys.h"

namespace game {

bool SigningKeyOrder::operator()(std::string_view a, std::string_view b) const {
  // Keys that compare as 0 are one key to the map, which keeps a single entry for them.
  return CultureTextOrder::Compare(a, b) < 0;
}

GenericServerRequest::GenericServerRequest(int32_t sequence, std::vector<std::string> addresses,
                                           std::optional<GenericParameters> parameters, std::string signingSuffix,
                                           GenericReplyCallback callback, bool replyCompressed)
    : sequence_(sequence),
      addresses_(std::move(addresses)),
      parameters_(std::move(parameters)),
      signingSuffix_(std::move(signingSuffix)),
      replyCompressed_(replyCompressed),
      callback_(std::move(callback)) {}

std::string GenericServerRequest::GetUrl(int32_t retries) const {
  if (addresses_.empty()) return {};
  // With {A, "", C}, retries 2 gives C, 3 falls back to A, and 1 meets the empty entry and gives
  // A.
  size_t index = retries < 0 ? 0 : static_cast<size_t>(retries);
  if (index >= addresses_.size()) index = 0;
  if (!addresses_[index].empty()) return addresses_[index];
  for (const std::string& address : addresses_) {
    if (!address.empty()) return address;
  }
  return {};
}

std::string GenericServerRequest::SignedText() const {
  std::string signedText;
  if (parameters_) {
    bool first = true;
    for (const auto& [key, value] : *parameters_) {
      if (!first) signedText += ProtocolKeys::kPairSeparator;
      first = false;
      signedText += key;
      signedText += ProtocolKeys::kKeyValueSeparator;
      signedText += value;
    }
  }
  // Joined without a trailing separator, so an empty set signs the suffix alone.
  signedText += signingSuffix_;
  return signedText;
}

std::optional<engine::WWWForm> GenericServerRequest::BuildForm() const {
  if (!parameters_) return std::nullopt;
  engine::WWWForm form;
  for (const auto& [key, value] : *parameters_) form.AddField(key, value);
  // Hashed from the parameters, not the form, so the signature does not cover itself.
  form.AddField(ProtocolKeys::kFormSignature, DeviceUtil::Md5Hex(SignedText()));
  return form;
}

void GenericServerRequest::InvokeCallback() {
  // Calling an empty std::function would throw.
  if (callback_) callback_(*this);
}

}  // namespace game
