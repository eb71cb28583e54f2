#pragma once
// One signed parameter request outside the command protocol (bootstrap,
// login, keepalive, chat, friends, achievements): text parameters posted as
// form fields in the signing key order (SigningKeyOrder), with an MD5 signature over them and the
// caller's signing suffix. The reply text is handed to the callback. Created
// by NetworkManager::SendGeneric, it waits in the signed-request list and is
// sent in sequence order with the command batches.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/WWWForm.h"

namespace game {

class GenericServerRequest;

using GenericReplyCallback = std::function<void(GenericServerRequest&)>;

// The order signed parameters are posted and signed in: the platform's
// culture-aware string sort (CultureTextOrder), not code-unit order. The
// server sorts with it too, so both sides sign the same text.
struct SigningKeyOrder {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

// Parameters by key, kept in the signing order.
using GenericParameters = std::map<std::string, std::string, SigningKeyOrder>;

class GenericServerRequest {
 public:
  GenericServerRequest(int32_t sequence, std::vector<std::string> addresses,
                       std::optional<GenericParameters> parameters, std::string signingSuffix,
                       GenericReplyCallback callback, bool replyCompressed);

  // The address a retry counter selects: entry `retries`, or the first when
  // that is past the end; an empty entry gives the first non-empty one. The
  // empty text when there are no addresses.
  std::string GetUrl(int32_t retries) const;

  // No parameters: none (the request is a plain GET). Otherwise one field
  // per parameter in key order, then the signature field: the MD5 hex of
  // "k1=v1&...&kn=vn" followed by the suffix (the suffix alone for an empty
  // parameter set).
  std::optional<engine::WWWForm> BuildForm() const;
  // The text BuildForm signs (tests; never logged: it holds the suffix).
  std::string SignedText() const;

  const std::string& GetReplyText() const { return replyText_; }
  void SetReplyText(std::string text) { replyText_ = std::move(text); }
  void SetRetryable(bool on) { retryable_ = on; }
  bool IsRetryable() const { return retryable_; }
  void SetCompleteOnFailure(bool on) { completeOnFailure_ = on; }
  bool IsCompleteOnFailure() const { return completeOnFailure_; }
  bool IsReplyCompressed() const { return replyCompressed_; }
  void InvokeCallback();

  int32_t sequence() const { return sequence_; }
  const std::vector<std::string>& addresses() const { return addresses_; }
  const std::optional<GenericParameters>& parameters() const { return parameters_; }

 private:
  int32_t sequence_;
  std::vector<std::string> addresses_;
  std::optional<GenericParameters> parameters_;
  std::string signingSuffix_;  // a secret: never logged
  bool retryable_ = false;
  bool completeOnFailure_ = false;
  bool replyCompressed_ = false;
  std::string replyText_;
  GenericReplyCallback callback_;
};

}  // namespace game
