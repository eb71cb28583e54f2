#pragma once
// Wire keys of the session keepalive, device reports, login, account requests, achievements, purchases and the friend service.

#include <string_view>

namespace game::ProtocolKeys {

// ---- session keepalive and device reports (signed parameter requests) ----
inline constexpr std::string_view kClientCode = "client";
inline constexpr std::string_view kSessionChanged = "session_changed";
inline constexpr std::string_view kSceneState = "scene_state";
inline constexpr std::string_view kConstant = "constant";
inline constexpr std::string_view kClientNumber = "client_number";
inline constexpr std::string_view kUserList = "users";
inline constexpr std::string_view kDeviceId = "device_id";
inline constexpr std::string_view kDeviceName = "device_name";
inline constexpr std::string_view kAdvertisingId = "ad_id";

// ---- achievements and purchases (the achievement service's calls) ----
// One achievement's values in a progress post and in the service's replies.
inline constexpr std::string_view kAchievementValues = "achievement_values";

// ---- account session: login, account requests, identity proof ----
inline constexpr std::string_view kPlatformCode = "platform_code";
inline constexpr std::string_view kDeviceIdentity = "device_identity";
inline constexpr std::string_view kStoredIdentity = "stored_identity";
// Sent with the login and the link, and read from the login's profile.
inline constexpr std::string_view kLinkedPlatformId = "linked_platform_id";
inline constexpr std::string_view kSpareText = "spare";
inline constexpr std::string_view kOperatingSystem = "os";
// The login data's account id (not the requests' user id key kUserId).
inline constexpr std::string_view kAccountId = "account_id";
inline constexpr std::string_view kProfile = "profile";
inline constexpr std::string_view kSessionToken = "session_token";
// The login profile's wait is kWaitSeconds.
inline constexpr std::string_view kWaitReason = "wait_reason";
inline constexpr std::string_view kChatBanSeconds = "chat_ban_seconds";
inline constexpr std::string_view kLinkFlag = "link_flag";
// Beside a refusal's result text: true when asking again cannot change it.
inline constexpr std::string_view kFinalRefusal = "final";
inline constexpr std::string_view kTransferCode = "transfer_code";
inline constexpr std::string_view kSocialUserId = "social_user_id";
inline constexpr std::string_view kSocialAccessToken = "social_access_token";
inline constexpr std::string_view kFriendIds = "friend_ids";
inline constexpr std::string_view kWebUserId = "web_user_id";
// The lookup's second display value is kSecondValue, the nickname
// kNickname, the new nickname kNewNickname, the avatar kAvatar.
// The platform identity proof sent with the lookup and the switch.
inline constexpr std::string_view kProofPublicKeyUrl = "proof_public_key_url";
inline constexpr std::string_view kProofSignature = "proof_signature";
inline constexpr std::string_view kProofSalt = "proof_salt";
inline constexpr std::string_view kProofTimestamp = "proof_timestamp";
inline constexpr std::string_view kProofPlayerId = "proof_player_id";
inline constexpr std::string_view kProofBundleId = "proof_bundle_id";

// ---- account models: the friend service ----
// A request's own user id (the other player goes under kPlayerId, the
// records' user-id key); the records' further keys are kNickname, kAvatar,
// kNote, kLevel, kScore, kClanId, kClanName, kClanBadge, the payload kData
// and the service text kClientCode.
inline constexpr std::string_view kFriendOwnId = "own_user_id";
inline constexpr std::string_view kFriendExtraText = "extra_text";
inline constexpr std::string_view kFriendListNumber = "list_number";

}  // namespace game::ProtocolKeys
