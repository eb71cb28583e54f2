/*
 * Turns each bootstrap request into one round: a Send method gathers parameters, Queue posts them
 * and sets an in-flight bit, and the matching reply handler unpacks the data value, stores the
 * results and clears that bit. Anything unreadable goes through Fail, whose bit GetStatus reports
 * ahead of the in-flight bits. The endpoints round has to come first, because it settles the
 * signing text all three requests share and supplies the configuration addresses the other two are
 * sent to. Most results land outside the object, in ServerConfig and in the signing suffixes of
 * other services; the object itself keeps the flags, the tables and the first failure text.
 */
#include "game/platform/AchievementService.h"
#include "game/core/ClientSession.h"
#include "game/scene/BootstrapService.h"

#include <memory>
#include <optional>
#include <set>

#include "engine/text/NumberText.h"
#include "engine/text/OutsideText.h"
#include "game/models/CategoryTrackModel.h"
#include "game/core/DebugLog.h"
#include "game/core/DeviceUtil.h"
#include "game/net/ServerCallParams.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/ResourceNames.h"
#include "game/data/TimeSkipCost.h"
#include "game/json/JsonCodec.h"
#include "game/models/FriendListService.h"
#include "game/net/SignedReply.h"
#include "game/net/NetworkManager.h"
#include "game/core/ServerConfig.h"
#include "game/net/keys/AccountKeys.h"
#include "game/net/keys/BootstrapKeys.h"
#include "game/net/keys/OpponentKeys.h"
#include "game/platform/AccountSession.h"
#include "game/platform/PlatformServices.h"
#include "game/core/BuildConfig.h"
#include "game/models/ChatModel.h"

namespace game {
namespace {

namespace K = ProtocolKeys;

// A function-local static is built on first use, so the slot exists whatever order the files'
// static objects are initialised in.
std::unique_ptr<BootstrapService>& Slot() {
  static std::unique_ptr<BootstrapService> instance;
  return instance;
}

void Log(std::string_view text) { DebugLog::Log(std::string("bootstrap: ").append(text)); }

// Where an endpoint entry of each type goes: its endpoint, the suffix its
// addresses take, and who receives the signing text (none for nobody).
struct EndpointTarget {
  Endpoint endpoint;
  std::string_view suffix;
  void (*handOver)(const std::string& suffix);
};

void ToBatches(const std::string& s) { ServerConfig::SetBatchSigningSuffix(s); }
void ToChat(const std::string& s) { ChatModel::SigningSuffix = s; }
void ToFriends(const std::string& s) { FriendListService::SigningSuffix = s; }
void ToCategoryTrack(const std::string& s) { CategoryTrackModel::SigningSuffix = s; }
void ToCallParams(const std::string& s) { ServerCallParams::SigningSuffix = s; }
void ToAchievements(const std::string& s) {
  AchievementService::SigningSuffix = s;
  DebugLog::AddSecret(s);
}

// In the order of BootstrapService::kEndpointTypes. The account entry's
// signing text is handled apart; the service endpoint has no signer of its
// own in this client.
constexpr std::array<EndpointTarget, 10> kTargets = {{
    {Endpoint::Account, ServerConfig::kAddressSuffix, nullptr},
    {Endpoint::Game, ServerConfig::kCommandSuffix, &ToBatches},
    {Endpoint::Chat, ServerConfig::kAddressSuffix, &ToChat},
    {Endpoint::Download, ServerConfig::kDownloadSuffix, nullptr},
    {Endpoint::Service, ServerConfig::kAddressSuffix, nullptr},
    {Endpoint::Friends, ServerConfig::kAddressSuffix, &ToFriends},
    {Endpoint::Achievement, ServerConfig::kAddressSuffix, &ToAchievements},
    {Endpoint::Spare, ServerConfig::kAddressSuffix, &ToCategoryTrack},
    {Endpoint::Session, ServerConfig::kAddressSuffix, &ToCallParams},
    {Endpoint::Config, ServerConfig::kAddressSuffix, nullptr},
}};

// The data value of a reply {"data": ...}; none for any other shape, with
// `why` saying what the reply was.
std::optional<JsonData> ReadData(const GenericServerRequest& request, std::string& why) {
  return SignedReply::Payload(request, &why);
}

// A member as text: a string as it is, a number as its digits; none when
// the member is missing or null.
std::optional<std::string> TextAt(const JsonObject& object, std::string_view key) {
  // The test against null comes before the string case, so a JSON null counts as missing and is
  // not turned into text. The number 1200 and the string "1200" both come out as the text 1200,
  // which lets the server send either form.
  const JsonData* value = object.find(key);
  if (value == nullptr || value->IsNull()) return std::nullopt;
  if (const std::string* text = value->If<std::string>()) return *text;
  return JsonCodec::Serialize(*value);
}

// Folds missing, null and empty into one case, for callers that treat all three as "nothing
// given".
std::string TextOrEmpty(const JsonObject& object, std::string_view key) {
  return TextAt(object, key).value_or(std::string());
}

// Clears the output before parsing, so a caller that ignores the result still reads 0 for a
// missing member. Callers that must tell a bad number from a real 0 have to check the return
// value.
bool ParseDecimal(const std::optional<std::string>& text, int32_t& out) {
  out = 0;
  return text && engine::TryParseInt32(*text, out);
}

// The run-time signing suffix: the digest of the configured text and the
// platform, 32 characters.
std::string BuildSigningText(const std::string& seed) {
  // The result has 32 hex digits, more than kShortSigningText, so ResolveSigningText does not take
  // it for a short text and digest it again.
  return DeviceUtil::Md5Hex(seed + "|" + BuildConfig::platformText + "|vesker");
}

// The parameter common to all three requests. Each call returns a fresh set, to which the caller
// adds its own entries.
GenericParameters PlatformParameters() {
  return GenericParameters{{std::string(K::kBootPlatform), BuildConfig::platformText}};
}

// The endpoint list of the links and versions requests (built from the
// configuration endpoint of the endpoints reply).
const ServerConfig::UrlList* ConfigUrls() { return ServerConfig::GetConfigUrls(); }

}  // namespace

BootstrapService::BootstrapService() : minimumClientVersion(BuildConfig::GetVersionNumber()) {}

BootstrapService& BootstrapService::Instance() {
  // The constructor is private, so std::make_unique could not call it; hence the plain new handed
  // straight to the slot. A reference obtained here is valid only until the next ResetToStart,
  // which destroys the object.
  if (!Slot()) Slot().reset(new BootstrapService());
  return *Slot();
}

// SigningText is a static member and outlives the instance, so it has to be put back separately.
// Otherwise the next start would go on with the digest built for this one.
void BootstrapService::ResetToStart() {
  Slot().reset();
  SigningText = "vesker-boot";
}

// The tables have to be emptied before a new round, because OnVersionsReply keeps entries that are
// already there. The minimum version, the links setting, the tag and the signing text are left
// alone.
void BootstrapService::Reset() {
  flags = 0;
  failure.clear();
  bundleVersions.clear();
  bundleSizes.clear();
}

bool BootstrapService::IsHostAndPort(std::string_view text) {
  // Without a colon find gives npos, and substr then takes the whole text as the host. The host
  // ends at the first colon, so a bracketed IPv6 address such as [::1]:80 leaves "[" as its host
  // and is refused.
  const size_t colon = text.find(':');
  std::string_view host = text.substr(0, colon);
  // 253 characters is the longest host name DNS allows, and 63, checked below, its longest label.
  if (host.empty() || host.size() > 253) return false;
  // Length of the label being read. A dot that finds it at 0 means a leading dot or two in a row;
  // a 0 after the loop means a trailing dot.
  size_t label = 0;
  for (char c : host) {
    if (c == '.') {
      if (label == 0) return false;
      label = 0;
      continue;
    }
    // Refusing everything else keeps '/', '?', '@' and spaces out, so the text cannot add a path,
    // a query or a user name to the URL built around it.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    if (!ok || ++label > 63) return false;
  }
  if (label == 0) return false;
  if (colon == std::string_view::npos) return true;
  const std::string_view port = text.substr(colon + 1);
  // Five digits at most keep the value at 99999 or below, so the sum in the loop cannot overflow.
  // "65536" passes this check and is refused by the range at the end.
  if (port.empty() || port.size() > 5) return false;
  int32_t value = 0;
  for (char c : port) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 65535;
}

// ---- requests ----

void BootstrapService::Queue(const std::vector<std::string>* urls, std::string_view path,
                             GenericParameters parameters, void (BootstrapService::*reply)(GenericServerRequest&),
                             int32_t inFlightBit) {
  // The request is signed with SigningText as it stands now, so the text must have been resolved
  // before this point. The member pointer lets one callback serve all three reply handlers.
  auto request = NetworkManager::Instance().SendGeneric(
      urls, path, std::move(parameters), SigningText, [this, reply](GenericServerRequest& r) { (this->*reply)(r); },
      kRequestKind);
  if (!request) {
    // No address list: fail now rather than stay busy for ever.
    Log("a request has no address list");
    Fail("the " + std::string(path) + " request has no address to go to");
    return;
  }
  request->SetRetryable(true);
  // Set only once a request exists. A request that could not be queued leaves just the failed bit,
  // so GetStatus reports failure and not busy.
  flags |= inFlightBit;
}

const std::string& BootstrapService::ResolveSigningText() {
  // The default text has 11 characters, so the first call replaces it with the 32-character
  // digest; later calls find a long text and return it unchanged. A configured text of 16
  // characters or more is used as it is.
  if (SigningText.size() <= kShortSigningText) SigningText = BuildSigningText(SigningText);
  return SigningText;
}

void BootstrapService::SendEndpointsRequest() {
  // Resolving comes before Queue reads SigningText, and the links and versions requests rely on it
  // having been done here. The text is registered as a secret before any request carries it.
  DebugLog::AddSecret(ResolveSigningText());
  GenericParameters parameters = PlatformParameters();
  parameters.emplace(K::kBootVersion, std::to_string(BuildConfig::GetVersionNumber()));
  parameters.emplace(K::kBootOs, BuildConfig::platformText);
  parameters.emplace(K::kDeviceId, AccountSession::Instance().GetDeviceIdentity());
  Queue(ServerConfig::GetBootstrapUrls(), ServerConfig::kBootstrapEndpointsPath, std::move(parameters),
        &BootstrapService::OnEndpointsReply, kFlagEndpoints);
}

// ConfigUrls is filled by the configuration entry of the endpoints reply. Sent without an address
// list, the request fails in Queue.
void BootstrapService::SendLinksRequest() {
  Queue(ConfigUrls(), ServerConfig::kBootstrapLinksPath, PlatformParameters(), &BootstrapService::OnLinksReply,
        kFlagLinks);
}

void BootstrapService::SendVersionsRequest() {
  GenericParameters parameters = PlatformParameters();
  parameters.emplace(K::kBootOsName, BuildConfig::platformText);
  Queue(ConfigUrls(), ServerConfig::kBootstrapVersionsPath, std::move(parameters), &BootstrapService::OnVersionsReply,
        kFlagVersions);
}

// ---- replies ----

void BootstrapService::Fail(std::string why) {
  // The request's in-flight bit is left set; GetStatus looks at the failed bit first and then
  // clears them all. Only the first reason is kept, and it stays readable after GetStatus has
  // reported the failure, until Reset.
  flags |= kFlagFailed;
  if (failure.empty()) failure = std::move(why);
}

void BootstrapService::OnEndpointsReply(GenericServerRequest& request) {
  std::string why;
  std::optional<JsonData> data = ReadData(request, why);
  // Points into data, which therefore has to stay alive for the whole walk.
  const JsonList* entries = data ? data->If<JsonList>() : nullptr;
  if (entries == nullptr) {
    Log("endpoints reply is not readable");
    Fail("the endpoints reply is " + (data ? "not a list under its data member" : why));
    return;
  }
  const std::string& prefix = ServerConfig::addressPrefix();
  for (size_t i = 0; i < entries->size(); ++i) {
    const JsonObject* entry = (*entries)[i].If<JsonObject>();
    if (entry == nullptr) {
      Log("endpoints reply holds an entry that is not an object");
      Fail("the endpoints reply's entry " + std::to_string(i) + " is not an object");
      // Leaves the loop, not the method: entries already applied stay, the address lists are still
      // put in order below, and the failed bit keeps the round from ending as idle.
      break;
    }
    // An empty host or address counts as none.
    const std::string host = TextOrEmpty(*entry, K::kBootHost);
    const std::string address = TextOrEmpty(*entry, K::kBootAddress);
    const std::string type = TextOrEmpty(*entry, K::kBootType);
    // One malformed text drops the whole entry, even when the other is well formed, and does so
    // before the platform check and the signing step. An entry with neither text passes and keeps
    // the stored addresses.
    if ((!host.empty() && !IsHostAndPort(host)) || (!address.empty() && !IsHostAndPort(address))) {
      Log("endpoint entry " + std::to_string(i) + " skipped: its host or address is not host[:port]");
      continue;
    }
    // Read afresh for every entry, because an account entry changes it during the walk. While it
    // is empty nothing is handed on, so an entry placed before the first account entry leaves its
    // service's suffix as it was.
    const std::string key = PlatformServices::GetSigningSuffix();
    // A missing platform counts as a match, and switch 10 turns the check off. A mismatch only
    // raises the flag; the entry's addresses are still applied.
    if (const std::optional<std::string> platform = TextAt(*entry, K::kBootPlatform);
        platform && *platform != BuildConfig::platformText && !BuildConfig::switches[10]) {
      flags |= kFlagPlatformMismatch;
    }

    // The position found here also indexes kTargets, so a new type has to be added to both arrays
    // at the same place.
    size_t index = 0;
    while (index < kEndpointTypes.size() && kEndpointTypes[index] != type) ++index;
    if (index == kEndpointTypes.size()) continue;  // a type this client does not know
    const EndpointTarget& target = kTargets[index];
    const std::string suffix(target.suffix);
    const std::string hostUrl = host.empty() ? std::string() : prefix + host + suffix;
    const std::string addressUrl = address.empty() ? std::string() : prefix + address + suffix;
    ServerConfig::SetEndpointAddresses(
        target.endpoint, hostUrl.empty() ? ServerConfig::GetHostAddress(target.endpoint) : hostUrl,
        addressUrl.empty() ? ServerConfig::GetNumericAddress(target.endpoint) : addressUrl);

    if (target.endpoint == Endpoint::Account) {
      // Entries after this one hand on the bootstrap's own signing text.
      PlatformServices::SetSigningSuffix(SigningText);
      AccountSession::Instance().SetRequestSigningSuffix(SigningText);
    } else if (target.handOver != nullptr && !key.empty()) {
      DebugLog::AddSecret(key);
      target.handOver(key);
    }
  }
  // The lists follow the new addresses.
  ServerConfig::ApplyNormalOrder();
  // Once the reply has failed the in-flight bit may stay, since GetStatus clears it together with
  // the failed bit.
  if ((flags & kFlagFailed) == 0) flags &= ~kFlagEndpoints;
}

void BootstrapService::OnLinksReply(GenericServerRequest& request) {
  std::string why;
  std::optional<JsonData> data = ReadData(request, why);
  const JsonObject* links = data ? data->If<JsonObject>() : nullptr;
  if (links == nullptr) {
    Log("links reply is not readable");
    Fail("the links reply is " + (data ? "not an object under its data member" : why));
    return;
  }
  // A missing or unreadable setting gives 0; kDefaultLinksSetting holds only until the first links
  // reply has been read.
  ParseDecimal(TextAt(*links, K::kBootSetting), linksSetting);

  // A link the reply leaves empty stays empty: the prefix alone opens nothing.
  const auto link = [&](int index, std::string_view linkPrefix, std::string_view key) {
    // A missing link overwrites the one from an earlier reply with an empty text, so the links
    // always come from the latest reply.
    const std::string value = TextOrEmpty(*links, key);
    ServerConfig::SetLink(index, value.empty() ? std::string() : std::string(linkPrefix) + value);
  };
  const std::string prefix = ServerConfig::addressPrefix();
  // The first argument is the link's slot in ServerConfig and does not follow the order of the
  // keys: A and B go to slots 4 and 5 with their own prefix, the others take the address prefix.
  link(4, ServerConfig::kLinkPrefix, K::kBootLinkA);
  link(5, ServerConfig::kLinkPrefix, K::kBootLinkB);
  link(0, prefix, K::kBootLinkC);
  link(1, prefix, K::kBootLinkD);
  link(2, prefix, K::kBootLinkE);
  link(3, prefix, K::kBootLinkF);
  link(6, prefix, K::kBootLinkG);

  // Both masks are written on every links reply, so one that is left out goes back to 0 and does
  // not keep its earlier value.
  int32_t mask = 0;
  ParseDecimal(TextAt(*links, K::kBootCompressionMask), mask);
  ServerConfig::SetReplyCompressionMask(mask);
  int32_t compressionSwitch = 0;
  ParseDecimal(TextAt(*links, K::kBootCompressionSwitch), compressionSwitch);
  ServerConfig::SetRequestCompressionMask(compressionSwitch);
  flags &= ~kFlagLinks;
}

void BootstrapService::OnVersionsReply(GenericServerRequest& request) {
  std::string why;
  std::optional<JsonData> data = ReadData(request, why);
  const JsonList* entries = data ? data->If<JsonList>() : nullptr;
  if (entries == nullptr) {
    Log("versions reply is not readable");
    Fail("the versions reply is " + (data ? "not a list under its data member" : why));
    return;
  }
  // Read whole first: a reply that cannot be applied changes nothing.
  std::optional<int32_t> minimum;
  std::map<std::string, int32_t, std::less<>> versions;
  std::map<std::string, int32_t, std::less<>> sizes;
  std::set<std::string, std::less<>> seen;  // a repeated name keeps its first entry
  for (const JsonData& element : *entries) {
    const JsonObject* entry = element.If<JsonObject>();
    if (entry == nullptr) continue;
    const std::optional<std::string> name = TextAt(*entry, K::kName);
    // The name is noted before its values are read, so the first entry counts even when its
    // version is not a number: after "v5" a second entry with "5" is still ignored.
    if (!name || !seen.insert(*name).second) continue;
    if (*name == K::kBootClientVersionName) {
      int32_t value = 0;
      // A missing version fails here just like a malformed one, since an entry with this name has
      // to state a minimum.
      if (!ParseDecimal(TextAt(*entry, K::kBootVersion), value)) {
        Log("versions reply: the minimum client version is not a decimal number");
        Fail("the versions reply's minimum client version is not a decimal number");
        return;
      }
      minimum = value;
      continue;
    }
    // Placed after the minimum version, which therefore still applies when the server's bundle
    // versions are ignored.
    if (BuildConfig::IgnoreServerBundleVersions) continue;
    int32_t version = 0;
    // A bundle version that does not parse only leaves the bundle out of the table, while a size
    // that is present but malformed fails the whole reply.
    if (ParseDecimal(TextAt(*entry, K::kBootVersion), version)) versions.emplace(*name, version);
    if (const std::optional<std::string> size = TextAt(*entry, K::kBootSize)) {
      int32_t bytes = 0;
      if (!ParseDecimal(size, bytes)) {
        Log("versions reply: a bundle size is not a decimal number");
        Fail("the versions reply's size of bundle " + engine::Excerpt(*name, 60) + " is not a decimal number");
        return;
      }
      sizes.emplace(*name, bytes);
    }
  }
  if (minimum) minimumClientVersion = *minimum;
  // try_emplace keeps values already in the table, so without a Reset in between a second reply
  // adds new names but changes no old one.
  for (auto& [name, version] : versions) bundleVersions.try_emplace(name, version);
  for (auto& [name, bytes] : sizes) bundleSizes.try_emplace(name, bytes);
  if (BuildConfig::IgnoreServerBundleVersions) {
    // Overwrites whatever the table held, so every built-in bundle name ends at version 1.
    for (std::string_view name : ResourceNames::kBundleFileNames) bundleVersions.insert_or_assign(std::string(name), 1);
  }
  flags &= ~kFlagVersions;
}

// Reading a failure or a mismatch consumes it: the next call reports idle. The caller has to act
// on the first such value. Both are tested before the in-flight bits, because a failed reply
// leaves its own bit set and would otherwise look busy for ever.
int32_t BootstrapService::GetStatus() {
  if ((flags & kFlagFailed) != 0) {
    flags = 0;
    return kStatusFailed;
  }
  if ((flags & kFlagPlatformMismatch) != 0) {
    flags = 0;
    return kStatusMismatch;
  }
  if ((flags & (kFlagEndpoints | kFlagVersions | kFlagLinks)) != 0) return kStatusBusy;
  return kStatusIdle;
}

int32_t BootstrapService::GetTimeSkipCost(int32_t seconds) const { return TimeSkipCost(seconds); }

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::BootstrapService, &BootstrapService::ResetToStart);
}  // namespace

}  // namespace game
