#pragma once
// What the client knows about itself and the device it reports: platform,
// language, version, frame rate, the data folders, and requests the runtime
// acts on (quit) or the outside world would (opening a URL). All values are
// settable, by the client's command-line options and by tests.
//
// Data folders, all below one data root chosen by the client (--data-dir):
//   <root>/data        dataPath()            built-in content, read only
//   <root>/persistent  persistentDataPath()  what the client keeps (prefs, downloads)
//   <root>/streaming   streamingAssetsPath() loose files shipped with the client
// Each folder is created the first time it is asked for; the persistent one
// (it holds the keychain) is made owner-only (0700) whatever the umask. Without SetDataRoot
// the root is "client-data" below the current folder. Paths carry no
// trailing slash.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/OrderedMap.h"

namespace engine {

// Values are the ones the game compares against; gaps are platforms we never report.
enum class RuntimePlatform : int32_t {
  OSXEditor = 0,
  OSXPlayer = 1,
  WindowsPlayer = 2,
  WindowsEditor = 7,
  IPhonePlayer = 8,
  Android = 11,
  LinuxPlayer = 13,
  LinuxEditor = 16,
};

enum class SystemLanguage : int32_t {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Hugarian = 18,  // the historical misspelling, kept so either name compiles
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,
};

enum class NetworkReachability : int32_t {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

class Application {
 public:
  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform platform);  // default IPhonePlayer

  static SystemLanguage systemLanguage();
  static void SetSystemLanguage(SystemLanguage language);  // default English

  // -1 means the platform's default rate. The frame rate, the playing flag
  // and the quit request are the calling thread's, as is its runtime.
  static int32_t targetFrameRate();
  static void SetTargetFrameRate(int32_t fps);

  static bool isPlaying();
  static void SetIsPlaying(bool playing);  // the runtime sets it while its loop runs

  static const std::string& version();
  static void SetVersion(std::string version);
  // The bundle identifier.
  static const std::string& identifier();
  static void SetIdentifier(std::string identifier);

  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability reachability);

  static bool runInBackground();
  static void SetRunInBackground(bool run);

  // Nothing is opened headless: the address is recorded for tests and logged
  // with its scheme and host only (queries, paths and user info can carry tokens).
  static void OpenURL(std::string_view url);
  static const std::vector<std::string>& OpenedUrls();

  // The shell's open-URL notification: the system hands the application an
  // address meant for it (a redirect to its own URL scheme). Every listener
  // gets it in registration order, with the address under the user-info key
  // "url". Headless the driver or a test posts it (PostOpenURL). Addresses are
  // not logged: a redirect carries codes.
  using OpenURLUserInfo = OrderedMap<std::string, std::string>;
  using OpenURLListener = std::function<void(const OpenURLUserInfo& userInfo)>;
  static constexpr std::string_view kOpenURLKey = "url";
  // Returns the listener's id (never 0), for RemoveOpenURLListener.
  static int32_t AddOpenURLListener(OpenURLListener listener);
  static void RemoveOpenURLListener(int32_t id);  // unknown ids are ignored
  static size_t openURLListenerCount();
  static void PostOpenURL(std::string_view url);

  // A request only: the runtime reads quitRequested() after the frame and stops.
  static void Quit();
  static bool quitRequested();
  static void ClearQuitRequest();

  // Moves every data folder below `dir` (made absolute); empty restores the
  // default. Services keeping files there (PlayerPrefs, the device id) reload
  // from the new root on their next use.
  static void SetDataRoot(std::string_view dir);
  static const std::string& dataRoot();
  static std::string dataPath();
  // The built-in content shipped with the client lives apart from the
  // player's data root (an installed client reads it from its own folder);
  // empty goes back to <root>/data.
  static void SetBuiltInDataPath(std::string_view dir);
  // Moves with every change of the folders above (and every reset): what
  // was worked out from the folders' paths is kept under it.
  static uint64_t pathChanges();
  static std::string persistentDataPath();
  static std::string streamingAssetsPath();

  // "scheme://host" of an address, the part of it that is safe to log.
  static std::string LoggableUrl(std::string_view url);

  static void ResetToStart();
};

}  // namespace engine
