#include "engine/io/Application.h"

#include <atomic>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Services.h"

namespace engine {
namespace {

constexpr std::string_view kDefaultRoot = "client-data";

struct Folder {
  const char* name;
  bool ownerOnly = false;  // made and kept 0700: the keychain lives there
  bool attempted = false;
};

struct State {
  RuntimePlatform platform = RuntimePlatform::IPhonePlayer;
  SystemLanguage language = SystemLanguage::English;
  std::string version = "1.0";
  std::string identifier = "com.vesker.client";
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  bool runInBackground = false;
  std::vector<std::string> openedUrls;
  std::vector<std::pair<int32_t, Application::OpenURLListener>> openURLListeners;
  int32_t lastOpenURLListener = 0;
  std::string root;  // empty until first resolved
  Folder data{"data"};
  Folder persistent{"persistent", true};
  Folder streaming{"streaming"};
  std::string builtInData;  // set: dataPath() is this folder, not <root>/data
};

State& S() {
  static State state;
  return state;
}

// What the runtime of a thread sets and reads, the thread's own: a battle
// played on another thread starts and stops its runtime on its own.
struct RunState {
  int32_t targetFrameRate = -1;
  bool isPlaying = false;
  bool quitRequested = false;
};

RunState& R() {
  thread_local RunState state;
  return state;
}

std::string Absolute(std::string_view dir) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(std::filesystem::path(dir), ec);
  if (ec) p = std::filesystem::path(dir);
  std::string out = p.lexically_normal().string();
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

std::string FolderPath(Folder& folder) {
  std::string path = PathCombine(Application::dataRoot(), folder.name);
  if (!folder.attempted) {
    folder.attempted = true;
    if (folder.ownerOnly) {
      // Created 0700 from the start, so no other user can ever plant or
      // swap a file in it; a folder an earlier run left open is closed.
      FileIO::CreateDirectories(Application::dataRoot());
      ::mkdir(path.c_str(), 0700);
      if (!FileIO::DirectoryExists(path)) {
        Debug::LogError("Application: cannot create data folder " + path);
      } else if (::chmod(path.c_str(), 0700) != 0) {
        Debug::LogError("Application: cannot make data folder owner-only: " + path);
      }
    } else if (!FileIO::CreateDirectories(path)) {
      Debug::LogError("Application: cannot create data folder " + path);
    }
  }
  return path;
}

bool IsSchemeChar(char c, bool first) {
  bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (first) return alpha;
  return alpha || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

RuntimePlatform Application::platform() { return S().platform; }
void Application::SetPlatform(RuntimePlatform platform) { S().platform = platform; }

SystemLanguage Application::systemLanguage() { return S().language; }
void Application::SetSystemLanguage(SystemLanguage language) { S().language = language; }

int32_t Application::targetFrameRate() { return R().targetFrameRate; }
void Application::SetTargetFrameRate(int32_t fps) { R().targetFrameRate = fps; }

bool Application::isPlaying() { return R().isPlaying; }
void Application::SetIsPlaying(bool playing) { R().isPlaying = playing; }

const std::string& Application::version() { return S().version; }
void Application::SetVersion(std::string version) { S().version = std::move(version); }

const std::string& Application::identifier() { return S().identifier; }
void Application::SetIdentifier(std::string identifier) { S().identifier = std::move(identifier); }

NetworkReachability Application::internetReachability() { return S().reachability; }
void Application::SetInternetReachability(NetworkReachability reachability) {
  S().reachability = reachability;
}

bool Application::runInBackground() { return S().runInBackground; }
void Application::SetRunInBackground(bool run) { S().runInBackground = run; }

std::string Application::LoggableUrl(std::string_view url) {
  size_t colon = 0;
  while (colon < url.size() && IsSchemeChar(url[colon], colon == 0)) ++colon;
  if (colon == 0 || colon >= url.size() || url[colon] != ':') return "(no scheme)";
  std::string scheme(url.substr(0, colon));
  std::string_view rest = url.substr(colon + 1);
  if (!rest.starts_with("//")) return scheme + ":";
  rest.remove_prefix(2);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // user:password@host -> host
  if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  return scheme + "://" + std::string(authority);
}

void Application::OpenURL(std::string_view url) {
  S().openedUrls.emplace_back(url);
  Debug::Log("Application.OpenURL: " + LoggableUrl(url));
}

const std::vector<std::string>& Application::OpenedUrls() { return S().openedUrls; }

int32_t Application::AddOpenURLListener(OpenURLListener listener) {
  State& s = S();
  const int32_t id = ++s.lastOpenURLListener;
  s.openURLListeners.emplace_back(id, std::move(listener));
  return id;
}

void Application::RemoveOpenURLListener(int32_t id) {
  auto& listeners = S().openURLListeners;
  std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

size_t Application::openURLListenerCount() { return S().openURLListeners.size(); }

void Application::PostOpenURL(std::string_view url) {
  OpenURLUserInfo userInfo;
  userInfo.insert_or_assign(std::string(kOpenURLKey), std::string(url));
  // A copy: a listener may add or remove listeners while it runs; one
  // removed meanwhile is not called.
  const auto listeners = S().openURLListeners;
  for (const auto& [id, listener] : listeners) {
    const auto& live = S().openURLListeners;
    const bool registered =
        std::any_of(live.begin(), live.end(), [id = id](const auto& entry) { return entry.first == id; });
    if (registered && listener) listener(userInfo);
  }
}

void Application::Quit() { R().quitRequested = true; }
bool Application::quitRequested() { return R().quitRequested; }
void Application::ClearQuitRequest() { R().quitRequested = false; }

namespace {
// Never reset: a kept count must not come round again.
std::atomic<uint64_t>& PathChanges() {
  static std::atomic<uint64_t> changes{0};
  return changes;
}
}  // namespace

void Application::SetDataRoot(std::string_view dir) {
  State& s = S();
  std::string root = Absolute(dir.empty() ? kDefaultRoot : dir);
  if (root == s.root) return;
  ++PathChanges();
  s.root = std::move(root);
  s.data.attempted = s.persistent.attempted = s.streaming.attempted = false;
}

const std::string& Application::dataRoot() {
  State& s = S();
  if (s.root.empty()) s.root = Absolute(kDefaultRoot);
  return s.root;
}

std::string Application::dataPath() {
  State& s = S();
  return s.builtInData.empty() ? FolderPath(s.data) : s.builtInData;
}

void Application::SetBuiltInDataPath(std::string_view dir) {
  ++PathChanges();
  S().builtInData = dir.empty() ? std::string() : Absolute(dir);
}

uint64_t Application::pathChanges() { return PathChanges(); }
std::string Application::persistentDataPath() { return FolderPath(S().persistent); }
std::string Application::streamingAssetsPath() { return FolderPath(S().streaming); }

void Application::ResetToStart() {
  ++PathChanges();
  S() = State{};
  R() = RunState{};
}

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::Application, &Application::ResetToStart);
}  // namespace

}  // namespace engine
