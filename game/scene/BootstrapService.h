#pragma once
// The three start-up bootstrap requests and their tables. At every start the
// boot sequence resets the service, sends the endpoints request, then the
// links request, then the versions request, polling GetStatus each frame in
// between. The replies fill ServerConfig (the service endpoints, the links,
// the compression masks), hand the signing suffixes to the services that sign
// their own requests, and fill the bundle version and size tables and the
// lowest client version the server accepts.
//
// Flags: 1 a reply failed, 2 endpoints in flight, 4 versions in flight, 8
// links in flight, 0x10 the server named another platform than this build's.
//
// Replies are outside input: an endpoint entry whose host or address is not
// host[:port] is skipped (and logged without its text); a versions reply
// whose minimum version or a bundle size is not a decimal integer fails
// whole and writes nothing. The signing texts never reach the log.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/net/GenericServerRequest.h"

namespace game {

class BootstrapService {
 public:
  static constexpr int32_t kFlagFailed = 1;
  static constexpr int32_t kFlagEndpoints = 2;
  static constexpr int32_t kFlagVersions = 4;
  static constexpr int32_t kFlagLinks = 8;
  static constexpr int32_t kFlagPlatformMismatch = 0x10;

  static constexpr int32_t kStatusIdle = 0;
  static constexpr int32_t kStatusBusy = 1;
  static constexpr int32_t kStatusFailed = 2;
  static constexpr int32_t kStatusMismatch = 3;

  static constexpr int32_t kRequestKind = 8;
  static constexpr int32_t kDefaultLinksSetting = 120;
  // A signing text this short is replaced by one built at run time.
  static constexpr size_t kShortSigningText = 15;

  // The endpoint entries' type texts, agreed with the server, in the order
  // account, game, chat, download, service, friends, achievement, spare,
  // session, configuration.
  static constexpr std::array<std::string_view, 10> kEndpointTypes = {
      "account", "game", "chat", "download", "service", "friends", "achievement", "spare", "session", "config"};

  // The signing suffix of the three bootstrap requests: a setting, shared
  // with the server. A secret: never logged.
  static inline std::string SigningText = "vesker-boot";
  // The text the requests are signed with: a short configured text is
  // replaced, once, by one built from it at run time.
  static const std::string& ResolveSigningText();

  static BootstrapService& Instance();
  static void ResetToStart();

  // Clears the flags and both bundle tables.
  void Reset();
  // The boot sequence's entry: the endpoints request.
  void Start() { SendEndpointsRequest(); }
  // Each queues its request and sets its in-flight bit; a request that cannot
  // be queued (no address list) sets the failed bit.
  void SendEndpointsRequest();
  void SendLinksRequest();
  void SendVersionsRequest();
  void OnEndpointsReply(GenericServerRequest& request);
  void OnLinksReply(GenericServerRequest& request);
  void OnVersionsReply(GenericServerRequest& request);

  // 0 idle, 1 busy (a request in flight), 2 failed, 3 platform mismatch.
  // Reporting 2 or 3 clears every flag; a failure wins over a mismatch.
  int32_t GetStatus();

  int32_t flags = 0;
  // The lowest client version number the server accepts; this build's own
  // until the versions reply names one.
  int32_t minimumClientVersion;
  // Required version and expected download size of each bundle, by name.
  std::map<std::string, int32_t, std::less<>> bundleVersions;
  std::map<std::string, int32_t, std::less<>> bundleSizes;
  // The links reply's setting value (0 when it is missing or not a number).
  int32_t linksSetting = kDefaultLinksSetting;
  // What the first failure since the last Reset was: which request and what
  // was wrong with its reply (outside text quoted escaped). Empty without one.
  std::string failure;

  // The loading window's tag; not used by the requests.
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  const std::string& GetTag() const { return tag_; }

  // The premium price of skipping that many seconds of remaining time (the
  // remaining-time price list); 0 for 0 or less and without the table.
  int32_t GetTimeSkipCost(int32_t seconds) const;

  // host[:port]: dot-separated labels of letters, digits and '-', and an
  // optional port from 1 to 65535.
  static bool IsHostAndPort(std::string_view text);

 private:
  BootstrapService();
  // Sets the failed bit and, unless one is noted already, the failure.
  void Fail(std::string why);
  // Queues one signed post and sets its in-flight bit.
  void Queue(const std::vector<std::string>* urls, std::string_view path, GenericParameters parameters,
             void (BootstrapService::*reply)(GenericServerRequest&), int32_t inFlightBit);

  std::string tag_;
};

}  // namespace game
