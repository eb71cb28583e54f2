#pragma once
// Everything the transport knows about the server, class-wide: the bootstrap
// address list of each server environment, the ten service endpoints (each a
// host-name address and a numeric address), the call paths and links, the
// transfer timings and switches, and the compression masks. Defaults hold
// from the first use; the bootstrap configuration reply fills the endpoint
// addresses, links and masks, and the game-constants table overrides four of
// the timings and the retry count.
//
// Endpoint lists are built on first use, host-name address first. The
// bootstrap handler must store the addresses before that (or call one of the
// two order operations after): a stored address does not rebuild the lists.
// After a request or batch succeeded on a retry the network manager rebuilds
// every list by the kind of address that worked (numeric first, or host name
// first); the choice lasts until the next such success.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/json/JsonCodec.h"

namespace game {

enum class Endpoint {
  Config,       // bootstrap requests 2 and 3
  Account,      // account session calls
  Game,         // command batches
  Chat,         // chat calls
  Download,     // resource bundle and file downloads
  Friends,      // friends-list calls
  Achievement,  // achievement progress calls
  Service,      // nothing reads it
  Spare,        // nothing reads it
  Session,      // keepalive, idle report and session calls
};

enum class ChatPath {
  FetchChannel,
  SendChannel,
  FetchClan,
  SendClan,
  ClanLatestId,
  FetchBoardA,
  SendBoardA,
  FetchBoardB,
  SendBoardB,
  BoardLatestId,
  FetchSecondChannel,
  SendSecondChannel,
  Block,
  BlockList,
  Unblock,
  AddFriend,
  RemoveFriend,
};

class ServerConfig {
 public:
  static constexpr int kEndpointCount = 10;
  static constexpr int kLinkCount = 7;

  using UrlList = std::vector<std::string>;

  // ---- fixed texts ----
  // Each host name or numeric address received for an endpoint is stored as
  // prefix + address + suffix; the game endpoint's and the download
  // endpoint's take a suffix of their own. The prefix is a setting (https by
  // default; a local or test server speaks http).
  static constexpr std::string_view kAddressPrefix = "https://";
  static const std::string& addressPrefix();
  static void SetAddressPrefix(std::string prefix);
  static constexpr std::string_view kAddressSuffix = "/";
  static constexpr std::string_view kCommandSuffix = "/game";
  static constexpr std::string_view kDownloadSuffix = "/cdn/";
  // Put before the first two links of the links reply (the others take the
  // address prefix).
  static constexpr std::string_view kLinkPrefix = "https://www.vesker.example/";
  // Paths appended to a base address (which ends in the suffix).
  static constexpr std::string_view kBootstrapEndpointsPath = "boot/endpoints";
  static constexpr std::string_view kBootstrapLinksPath = "boot/links";
  static constexpr std::string_view kBootstrapVersionsPath = "boot/versions";
  static constexpr std::string_view kAccountPath = "account/call";
  // The chat server's paths, one per operation (ChatPath indexes them).
  static constexpr std::array<std::string_view, 17> kChatPaths = {
      "chat/channel/fetch", "chat/channel/send", "chat/clan/fetch",   "chat/clan/send",
      "chat/clan/latest",   "chat/board_a/fetch", "chat/board_a/send", "chat/board_b/fetch",
      "chat/board_b/send",  "chat/board/latest", "chat/second/fetch", "chat/second/send",
      "chat/block",         "chat/block/list",   "chat/unblock",       "chat/friend/add",
      "chat/friend/remove"};
  // The friend service's paths: the three list fetches (friends, friend
  // details, friend requests), remove a friend, send, accept and decline a
  // friend request.
  static constexpr std::array<std::string_view, 7> kFriendPaths = {
      "friends/list",         "friends/details",        "friends/requests",       "friends/remove",
      "friends/request/send", "friends/request/accept", "friends/request/decline"};
  static constexpr std::string_view kAchievementPath = "achievement/call";
  static constexpr std::string_view kKeepalivePath = "session/keepalive";
  static constexpr std::string_view kUserReportPath = "session/report";
  static constexpr std::string_view kDeviceReportPath = "session/device";
  static constexpr std::string_view kClanPresencePath = "clan/presence";
  static constexpr std::array<std::string_view, 3> kServicePaths = {"service/a", "service/b", "service/c"};

  static std::string_view GetChatPath(ChatPath path) { return kChatPaths[static_cast<size_t>(path)]; }

  // ---- account session paths (on the account endpoint) ----
  static constexpr std::string_view kAvatarChangePath = "account/avatar";            // entry 33
  static constexpr std::string_view kNicknameChangePath = "account/nickname";        // entry 34
  static constexpr std::string_view kSocialLinkPath = "account/social_link";         // entry 35
  static constexpr std::string_view kSocialFriendsPath = "account/social_friends";   // entry 36
  static constexpr std::string_view kWebUserIdPath = "account/web_user_id";          // entry 38
  static constexpr std::string_view kWebUserIdReportPath = "account/web_user_report";  // entry 39
  static constexpr std::string_view kLoginPath = "account/login";                    // entry 43
  static constexpr std::string_view kSwitchAccountPath = "account/switch";           // entry 44
  // Serves both the platform link and the lookup of the bound account.
  static constexpr std::string_view kPlatformLinkPath = "account/platform_link";     // entry 45
  static constexpr std::string_view kTransferCodePath = "account/transfer_code";     // entry 46
  static constexpr std::string_view kTransferRedeemPath = "account/transfer_redeem";  // entry 47

  // ---- bootstrap ----
  // The list of the server environment BuildConfig selects (0 to 4; 4 in
  // the shipped build); nullptr for any other selector.
  static const UrlList* GetBootstrapUrls();
  // Points the bootstrap at one list whatever the selector (the local server
  // and tests); none goes back to the lists by selector.
  static void SetBootstrapUrls(std::optional<UrlList> urls);

  // ---- endpoints ----
  // The endpoint's address list, built first (in normal order) when it has
  // not been yet; nullptr when both of its addresses are empty.
  static const UrlList* GetUrls(Endpoint endpoint);
  static const UrlList* GetConfigUrls() { return GetUrls(Endpoint::Config); }
  static const UrlList* GetAccountUrls() { return GetUrls(Endpoint::Account); }
  static const UrlList* GetGameUrls() { return GetUrls(Endpoint::Game); }
  static const UrlList* GetChatUrls() { return GetUrls(Endpoint::Chat); }
  static const UrlList* GetDownloadUrls() { return GetUrls(Endpoint::Download); }
  static const UrlList* GetFriendsUrls() { return GetUrls(Endpoint::Friends); }
  static const UrlList* GetAchievementUrls() { return GetUrls(Endpoint::Achievement); }
  static const UrlList* GetServiceUrls() { return GetUrls(Endpoint::Service); }
  static const UrlList* GetSpareUrls() { return GetUrls(Endpoint::Spare); }
  static const UrlList* GetSessionUrls() { return GetUrls(Endpoint::Session); }

  // Stores the endpoint's two base addresses (whole addresses, prefix and
  // suffix included). Does not rebuild the lists.
  static void SetEndpointAddresses(Endpoint endpoint, std::string hostAddress, std::string numericAddress);
  static const std::string& GetHostAddress(Endpoint endpoint);
  static const std::string& GetNumericAddress(Endpoint endpoint);

  // [first, second], or the one that is not empty, or no list (empty).
  static UrlList MakeEndpointList(const std::string& first, const std::string& second);
  static void ApplyNormalOrder();        // host-name address first
  static void ApplyAddressFirstOrder();  // numeric address first

  // ---- links (opened with the engine's open-URL call) ----
  // Seven links, 0 to 6, in the order the links reply's entries name them.
  static const std::string& GetLink(int index);  // empty for an index outside 0..6
  static void SetLink(int index, std::string link);
  // The address the tutorial's guide dialog opens from its link button;
  // empty unless configured.
  static const std::string& GuideLinkUrl();
  static void SetGuideLinkUrl(std::string url);

  // ---- timings and switches ----
  static float keepaliveInterval();  // 10 s: a keepalive after this long with nothing queued
  static void SetKeepaliveInterval(float seconds);
  static float idleReportTime();  // 300 s without a touch: the main scene's idle report
  static void SetIdleReportTime(float seconds);
  static float backgroundLimit();  // 30 s in the background: the main scene disables the queue
  static void SetBackgroundLimit(float seconds);
  static float requestTimeout();  // 30 s: an unfinished transfer has timed out
  static void SetRequestTimeout(float seconds);
  static float batchInterval();  // 0.5 s between two batch posts
  static void SetBatchInterval(float seconds);
  static bool batching();  // off: every command travels alone
  static void SetBatching(bool on);
  static bool keepalive();  // off: no keepalives
  static void SetKeepalive(bool on);
  static int32_t retryCount();  // 3 retries after a transport failure or time-out
  static void SetRetryCount(int32_t count);
  // Bit k: replies to requests of kind k are zlib-compressed.
  static int32_t replyCompressionMask();
  static void SetReplyCompressionMask(int32_t mask);
  // ANDed with the batch kind bit: batch bodies are compressed.
  static int32_t requestCompressionMask();
  static void SetRequestCompressionMask(int32_t mask);
  static constexpr int32_t kBatchKindBit = 1;  // the mask bit of command batches (kind 0)
  static bool BatchRequestCompressed() { return (requestCompressionMask() & kBatchKindBit) != 0; }
  static bool BatchReplyCompressed() { return (replyCompressionMask() & kBatchKindBit) != 0; }
  // The largest reply the client takes: a longer body is stopped while it
  // arrives, and a compressed reply may inflate to no more. 4 MiB.
  static uint64_t maxReplyBytes();
  static void SetMaxReplyBytes(uint64_t bytes);
  // The most values (list elements, object members and the whole) a batch
  // reply may hold, which bounds the memory its value tree takes. 262,144.
  static size_t maxReplyValues();
  static void SetMaxReplyValues(size_t values);
  // The budget every reader of JSON from outside (a batch or signed reply,
  // a web-service reply, a saved battle report) reads with: at most
  // maxReplyBytes bytes and maxReplyValues values, so no such text takes
  // more memory than a batch reply may.
  static JsonReadOptions ReplyReadOptions();
  // Appended to a batch payload before it is hashed; empty in the shipped
  // build. A secret: registered with DebugLog so no log line shows it.
  static const std::string& batchSigningSuffix();
  static void SetBatchSigningSuffix(std::string suffix);

  // Back to the defaults (tests).
  static void ResetToStart();
};

}  // namespace game
