#include "game/net/GenericServerRequest.h"

#include <array>
#include <utility>

#include "engine/text/Utf16.h"
#include "game/core/DeviceUtil.h"
#include "game/net/keys/EnvelopeKeys.h"

namespace game {
namespace {

// The list of step 1 of SigningKeyOrder, after the control characters and
// before the digits.
constexpr std::string_view kSpaceAndSymbols = "\t\n\v\f\r _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$";

struct Weights {
  std::array<uint16_t, 128> place{};  // step 1
  std::array<uint8_t, 128> upper{};   // step 2: 1 for an upper-case letter
};

constexpr Weights MakeWeights() {
  Weights w;
  uint16_t next = 0;
  for (int c = 0; c < 128; ++c) {
    if (kSpaceAndSymbols.find(static_cast<char>(c)) == std::string_view::npos && !(c >= '0' && c <= '9') &&
        !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z')) {
      w.place[static_cast<size_t>(c)] = next++;
    }
  }
  for (char c : kSpaceAndSymbols) w.place[static_cast<unsigned char>(c)] = next++;
  for (int c = '0'; c <= '9'; ++c) w.place[static_cast<size_t>(c)] = next++;
  for (int c = 'a'; c <= 'z'; ++c) {
    w.place[static_cast<size_t>(c)] = next;
    w.place[static_cast<size_t>(c - 'a' + 'A')] = next++;
    w.upper[static_cast<size_t>(c - 'a' + 'A')] = 1;
  }
  return w;
}
constexpr Weights kWeights = MakeWeights();

// Place and case of the character at `pos`, which then moves past it.
std::pair<uint32_t, uint8_t> NextWeight(std::string_view text, size_t& pos) {
  const auto c = static_cast<unsigned char>(text[pos]);
  if (c < 0x80) {
    ++pos;
    return {kWeights.place[c], kWeights.upper[c]};
  }
  const engine::Utf8Char ch = engine::DecodeUtf8(text, pos);
  pos += ch.length;
  return {128 + static_cast<uint32_t>(ch.codePoint), 0};
}

}  // namespace

bool SigningKeyOrder::operator()(std::string_view a, std::string_view b) const {
  // Steps 1 and 2 in one walk: the first case difference is kept for a tie.
  int caseOrder = 0;
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const auto [placeA, upperA] = NextWeight(a, i);
    const auto [placeB, upperB] = NextWeight(b, j);
    if (placeA != placeB) return placeA < placeB;
    if (caseOrder == 0 && upperA != upperB) caseOrder = upperA < upperB ? -1 : 1;
  }
  if (i < a.size() || j < b.size()) return j < b.size();
  if (caseOrder != 0) return caseOrder < 0;
  return a < b;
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
  form.AddField(ProtocolKeys::kFormSignature, DeviceUtil::Md5Hex(SignedText()));
  return form;
}

void GenericServerRequest::InvokeCallback() {
  if (callback_) callback_(*this);
}

}  // namespace game
