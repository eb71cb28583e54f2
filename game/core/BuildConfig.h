#pragma once
// The settings fixed when the client is built: the server environment, the
// platform and version texts, and one block of boolean switches numbered by
// their position. Only the version number cache changes after start-up (and
// tests, which flip switches and call ResetToStart afterwards).
//
// Switches are read by number (`BuildConfig::switches[41]`) or through the
// named references below, which alias the same storage.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The switches the client is built with: these on, all others off.
inline constexpr std::array<bool, 89> kBuildSwitchDefaults = [] {
  std::array<bool, 89> on{};
  for (int n : {8, 38, 39, 46, 47, 69, 70, 73, 74, 76, 77, 82, 84, 86, 87}) on[n] = true;
  return on;
}();

class BuildConfig {
 public:
  static constexpr int kSwitchCount = 89;

  // Selects the bootstrap endpoint list (0 to 4).
  static inline int32_t serverEnvironment = 4;
  // Sent as a fixed value with the bootstrap and player-info requests.
  static inline std::string platformText = "ios";
  // Dotted decimal client version.
  static inline std::string versionText = "1.0.0";
  // The user id the social-network bridge reports while it runs offline.
  static inline std::string testSocialUserId = "offline-social-user";
  // The social-network bridge simulates a logged-in player without the SDK.
  static inline bool SocialOffline = false;
  // Sent under one fixed key by every signed parameter request; not the version label.
  static inline std::string ClientCode = "1";
  // The development switch: every development aid (debug panels, test
  // inputs) is shown or honoured only while it is on. Off when shipped.
  static inline bool DevelopmentAids = false;
  // The contact line the text edit window puts into its label's text.
  static inline std::string ContactText = "support@vesker.example";
  // The clan war is offered in this build.
  static inline bool ClanWarEnabled = true;
  // Keys of the outside analytics and attribution services: settings of the
  // build, empty unless the build gives them (the services then stay off).
  // Never logged.
  static inline std::string AnalyticsAppKey;
  static inline std::string AttributionDevKey;
  static inline std::string AttributionAppId;

  static inline std::array<bool, kSwitchCount> switches = kBuildSwitchDefaults;

  // Named switches.
  static inline bool& SkipTutorial = switches[6];
  // On in the shipped build: a commander skill cast skips its slow motion,
  // and the main scene does not keep asking for the reward inbox.
  // NoNetwork (offline) is the one that stops the request pump and loading.
  static inline bool& NoRequestPump = switches[8];
  static inline bool& NoNetwork = switches[9];
  static inline bool& RequireDataBundle = switches[37];
  static inline bool& CompressedBundlesSwitch = switches[38];  // downloaded bundles are compressed
  static inline bool& IgnoreServerBundleVersions = switches[40];
  // The built-in copies of the resource bundles may be opened.
  static inline bool AllowBuiltInBundles = true;
  static inline bool& TraceLogSwitch = switches[41];
  static inline bool& ColourLogSwitch = switches[42];
  static inline bool& TimingLogSwitch = switches[43];
  static inline bool& TutorialLogSwitch = switches[44];
  static inline bool& NotificationCheckSwitch = switches[46];
  static inline bool& PushEnabled = switches[47];
  static inline bool& EnglishOnlySwitch = switches[64];
  static inline bool& ChineseOnlySwitch = switches[65];
  static inline bool& ExtendedLanguagesSwitch = switches[66];
  static inline bool& LanguageTenSwitch = switches[67];
  static inline bool& AlternativeVisitorSwitch = switches[71];
  // Environment preset 1 runs the second environment effect.
  static inline bool& PresetOneEffect = switches[83];
  // The battle hub offers the feature lobby's tile.
  static inline bool& LobbySwitch = switches[87];
  static inline bool& MarketingSdkSwitch = switches[73];
  static inline bool& AttributionSdkSwitch = switches[74];
  // A data file that fails its integrity test makes the application quit.
  static inline bool& QuitOnIntegrityFailure = switches[86];
  // The owned-item lists (340001) are requested; its number in the block is
  // not fixed yet, so it stands apart, on.
  static inline bool KeyedListsSwitch = true;
  // The player data loader's bonus list (140002) is requested; with the
  // test switch its reply also gets three test entries; with the empty-list
  // switch the keyed-list reply is taken as an empty list.
  static inline bool BonusListSwitch = true;
  static inline bool TestBonusSwitch = false;
  static inline bool EmptyKeyedListSwitch = false;
  // The base action bar: the object placement button (24) on placeable
  // kinds, and no befriend button (13) on a visited base.
  static inline bool ObjectPlacementSwitch = false;
  static inline bool HideBefriendSwitch = false;
  // The item use and bundle requests (340002, 340004) are built but not
  // sent: the item applies on the client only.
  static inline bool& SuppressItemReports = switches[78];
  // The slot swap reply is taken as confirming the sent values without being read.
  static inline bool& EchoSlotSwapReply = switches[80];
  // The options window's free resource grant (130005), a cheat path: off
  // as built, so the request is never sent.
  static inline bool ResourceGrantSwitch = false;

  // ---- the options page ----
  // Their numbers in the block are not fixed; they stand apart, off as
  // built. The social badge shows; the language list skips its work (with
  // the single-language switch, LanguageTenSwitch); the switch-gated row
  // hides.
  static inline bool SocialBadgeSwitch = false;
  static inline bool LanguageListSwitch = false;
  static inline bool OptionsRowSwitch = false;

  // The version number of versionText, computed on the first call.
  static int32_t GetVersionNumber();
  // Each dotted part counts a hundred times the part after it: "1.2.3" is
  // 10203, "2.10" is 210. Stores the result as the cached version number.
  // A part that is not a decimal number is a build error: std::invalid_argument.
  static int32_t ParseVersion(std::string_view text);

  // Back to the values the client is built with.
  static void ResetToStart();

 private:
  static inline int32_t versionNumber_ = 0;
};

}  // namespace game
