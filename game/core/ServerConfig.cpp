/*
 * Holds the server settings in one function-local State, which the accessors read and write
 * directly. Endpoint addresses take two steps: SetEndpointAddresses stores them, and BuildLists
 * later turns them into the lists GetUrls hands out. The first GetUrls triggers that build for all
 * endpoints at once, after which only the two order operations refresh the lists. ResetToStart,
 * entered as a client session part, replaces the whole State, so the next GetUrls builds again.
 */
#include "game/core/ServerConfig.h"

#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/core/BuildConfig.h"


namespace game {
namespace {

// The list is a copy made from the two addresses, so it can lag behind them until the next build.
struct EndpointAddresses {
  std::string host;
  std::string numeric;
  ServerConfig::UrlList list;  // empty: no list
};

// The member initializers are the defaults, and a reset assigns a fresh State; a setting added
// here is therefore reset with the others.
struct State {
  std::array<EndpointAddresses, ServerConfig::kEndpointCount> endpoints{};
  // One flag covers every endpoint: reading one list builds them all.
  bool listsBuilt = false;
  std::array<std::string, ServerConfig::kLinkCount> links{};
  std::string guideLinkUrl;
  float keepaliveInterval = 10.0f;
  float idleReportTime = 300.0f;
  float backgroundLimit = 30.0f;
  float requestTimeout = 30.0f;
  float batchInterval = 0.5f;
  bool batching = true;
  bool keepalive = true;
  int32_t retryCount = 3;
  int32_t replyCompressionMask = 0;
  int32_t requestCompressionMask = 0;
  // 4 shifted left by 20 bits is 4,194,304 bytes.
  uint64_t maxReplyBytes = 4u << 20;
  size_t maxReplyValues = 262144;
  std::string batchSigningSuffix;
  std::string addressPrefix{ServerConfig::kAddressPrefix};
  std::optional<ServerConfig::UrlList> bootstrapUrls;
};

// Created on the first call, so code that runs during static initialization can already use it.
State& state() {
  static State s;
  return s;
}

// Bootstrap addresses by server environment; selector 3 shares the address
// of selector 2. The hosts are placeholders of the reserved .example domain.
const std::array<ServerConfig::UrlList, 5>& BootstrapLists() {
  // The position in the array is the selector, so the order matters. Only the last entry, selector
  // 4, has several addresses.
  static const std::array<ServerConfig::UrlList, 5> lists = {
      ServerConfig::UrlList{"https://boot.dev.vesker.example/"},
      ServerConfig::UrlList{"https://boot.qa.vesker.example/"},
      ServerConfig::UrlList{"https://boot.stage.vesker.example/"},
      ServerConfig::UrlList{"https://boot.stage.vesker.example/"},
      ServerConfig::UrlList{"https://boot1.vesker.example/", "https://boot2.vesker.example/",
                            "https://boot3.vesker.example/"},
  };
  return lists;
}

// Rebuilds every list from the addresses stored now and replaces it in place, so a list pointer
// from GetUrls then shows the new order, while references to its strings no longer hold. The flag
// is set even when all addresses are empty: lists built too early stay empty until an order
// operation runs.
void BuildLists(bool numericFirst) {
  State& s = state();
  for (EndpointAddresses& e : s.endpoints) {
    e.list = numericFirst ? ServerConfig::MakeEndpointList(e.numeric, e.host)
                          : ServerConfig::MakeEndpointList(e.host, e.numeric);
  }
  s.listsBuilt = true;
}

// The index is not checked, so the value must be one of the named endpoints.
EndpointAddresses& At(Endpoint endpoint) { return state().endpoints[static_cast<size_t>(endpoint)]; }

}  // namespace

// A list that was set wins over the selector, even an empty one, which comes back as a non-null
// pointer to no addresses. That pointer holds only until the list is set again or the settings are
// reset.
const ServerConfig::UrlList* ServerConfig::GetBootstrapUrls() {
  if (state().bootstrapUrls) return &*state().bootstrapUrls;
  const int32_t selector = BuildConfig::serverEnvironment;
  if (selector < 0 || selector >= static_cast<int32_t>(BootstrapLists().size())) return nullptr;
  return &BootstrapLists()[static_cast<size_t>(selector)];
}

void ServerConfig::SetBootstrapUrls(std::optional<UrlList> urls) { state().bootstrapUrls = std::move(urls); }

const std::string& ServerConfig::addressPrefix() { return state().addressPrefix; }
void ServerConfig::SetAddressPrefix(std::string prefix) { state().addressPrefix = std::move(prefix); }

// An empty list becomes null here, so a caller that gets a pointer can count on at least one
// address.
const ServerConfig::UrlList* ServerConfig::GetUrls(Endpoint endpoint) {
  if (!state().listsBuilt) ApplyNormalOrder();
  const UrlList& list = At(endpoint).list;
  return list.empty() ? nullptr : &list;
}

void ServerConfig::SetEndpointAddresses(Endpoint endpoint, std::string hostAddress, std::string numericAddress) {
  EndpointAddresses& e = At(endpoint);
  e.host = std::move(hostAddress);
  e.numeric = std::move(numericAddress);
}

const std::string& ServerConfig::GetHostAddress(Endpoint endpoint) { return At(endpoint).host; }
const std::string& ServerConfig::GetNumericAddress(Endpoint endpoint) { return At(endpoint).numeric; }

// An empty address is left out rather than kept as a blank entry: "" and "n" give one entry, "n",
// whichever comes first.
ServerConfig::UrlList ServerConfig::MakeEndpointList(const std::string& first, const std::string& second) {
  if (!first.empty() && !second.empty()) return {first, second};
  if (!first.empty()) return {first};
  if (!second.empty()) return {second};
  return {};
}

void ServerConfig::ApplyNormalOrder() { BuildLists(false); }
void ServerConfig::ApplyAddressFirstOrder() { BuildLists(true); }

const std::string& ServerConfig::GetLink(int index) {
  // Static because a reference to it is returned and must outlive the call.
  static const std::string empty;
  if (index < 0 || index >= kLinkCount) return empty;
  return state().links[static_cast<size_t>(index)];
}

void ServerConfig::SetLink(int index, std::string link) {
  // A link for an index outside 0 to 6 is dropped silently.
  if (index < 0 || index >= kLinkCount) return;
  state().links[static_cast<size_t>(index)] = std::move(link);
}

const std::string& ServerConfig::GuideLinkUrl() { return state().guideLinkUrl; }
void ServerConfig::SetGuideLinkUrl(std::string url) { state().guideLinkUrl = std::move(url); }

float ServerConfig::keepaliveInterval() { return state().keepaliveInterval; }
void ServerConfig::SetKeepaliveInterval(float seconds) { state().keepaliveInterval = seconds; }
float ServerConfig::idleReportTime() { return state().idleReportTime; }
void ServerConfig::SetIdleReportTime(float seconds) { state().idleReportTime = seconds; }
float ServerConfig::backgroundLimit() { return state().backgroundLimit; }
void ServerConfig::SetBackgroundLimit(float seconds) { state().backgroundLimit = seconds; }
float ServerConfig::requestTimeout() { return state().requestTimeout; }
void ServerConfig::SetRequestTimeout(float seconds) { state().requestTimeout = seconds; }
float ServerConfig::batchInterval() { return state().batchInterval; }
void ServerConfig::SetBatchInterval(float seconds) { state().batchInterval = seconds; }
bool ServerConfig::batching() { return state().batching; }
void ServerConfig::SetBatching(bool on) { state().batching = on; }
bool ServerConfig::keepalive() { return state().keepalive; }
void ServerConfig::SetKeepalive(bool on) { state().keepalive = on; }
int32_t ServerConfig::retryCount() { return state().retryCount; }
void ServerConfig::SetRetryCount(int32_t count) { state().retryCount = count; }
int32_t ServerConfig::replyCompressionMask() { return state().replyCompressionMask; }
void ServerConfig::SetReplyCompressionMask(int32_t mask) { state().replyCompressionMask = mask; }
int32_t ServerConfig::requestCompressionMask() { return state().requestCompressionMask; }
void ServerConfig::SetRequestCompressionMask(int32_t mask) { state().requestCompressionMask = mask; }
uint64_t ServerConfig::maxReplyBytes() { return state().maxReplyBytes; }
void ServerConfig::SetMaxReplyBytes(uint64_t bytes) { state().maxReplyBytes = bytes; }
size_t ServerConfig::maxReplyValues() { return state().maxReplyValues; }
void ServerConfig::SetMaxReplyValues(size_t values) { state().maxReplyValues = values; }
// Reads both limits at each call, so a changed limit applies to options made afterwards, not to
// those already handed out.
JsonReadOptions ServerConfig::ReplyReadOptions() {
  return JsonReadOptions{.maxValues = maxReplyValues(), .maxBytes = static_cast<size_t>(maxReplyBytes())};
}
const std::string& ServerConfig::batchSigningSuffix() { return state().batchSigningSuffix; }
// The old suffix is unregistered first, so setting the same text again still leaves it registered.
// The new one is registered before the move, which leaves the parameter without a dependable
// value.
void ServerConfig::SetBatchSigningSuffix(std::string suffix) {
  DebugLog::RemoveSecret(state().batchSigningSuffix);
  DebugLog::AddSecret(suffix);
  state().batchSigningSuffix = std::move(suffix);
}

// The suffix must be unregistered while State still holds it; after the assignment its text is
// gone.
void ServerConfig::ResetToStart() {
  DebugLog::RemoveSecret(state().batchSigningSuffix);
  state() = State{};
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::ServerConfig, &ServerConfig::ResetToStart);
}  // namespace

}  // namespace game
