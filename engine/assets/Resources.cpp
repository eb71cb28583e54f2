/*
 * Turns resource paths into loaded assets: it checks the path, lists the folder once, picks files
 * by name and extension, then reads, decodes and caches them. Single and folder loads share
 * CachedOrLoad, so a file reached either way is the same object. Prefab paths pass the same check
 * and go on to Prefabs. Asynchronous loads wait in a pump that runs them in a later frame. Root,
 * cache, listings and pump belong to the calling thread, so no lock is taken here.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <map>
#include <utility>

#include "engine/io/Application.h"
#include "engine/io/FileIO.h"
#include "engine/io/Paths.h"
#include "engine/log/Debug.h"
#include "engine/runtime/FramePump.h"
#include "engine/runtime/Services.h"
#include "engine/runtime/ThreadKeep.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

// Cache keys and listing keys are relative to the root, so whoever changes the root must empty
// both maps.
struct State {
  std::string root;  // empty: the default
  // By file below the root, with its extension ("Tables/units.bytes").
  std::map<std::string, std::shared_ptr<Object>, std::less<>> cache;
  // Regular file names of each listed folder, in byte order.
  std::map<std::string, std::vector<std::string>, std::less<>> listings;
};

// Each thread's own: the assets of a thread belong to its runtime.
State& state() {
  thread_local State s;
  return s;
}

void RefuseUnsafe(std::string_view what, std::string_view path) {
  Debug::LogError(std::string(what) + ": refused the unsafe resource path '" + Resources::PrintablePath(path) + "'");
}

// Splits "a/b/c" into "a/b" and "c".
std::pair<std::string_view, std::string_view> SplitLast(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {std::string_view(), path};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

// The returned reference stays valid while other folders are listed, as map nodes do not move, but
// not past a clear of the listings. A folder that cannot be opened is kept as an empty list, so
// files added to it later stay unseen until SetRoot or ResetToStart.
const std::vector<std::string>& Listing(std::string_view folder) {
  State& s = state();
  if (auto it = s.listings.find(folder); it != s.listings.end()) return it->second;
  std::vector<std::string> names;
  std::error_code ec;
  const std::filesystem::path dir(PathCombine(Resources::root(), folder));
  // The error_code forms do not throw on a file system error: the walk just ends and the names
  // gathered so far are kept.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // A separate code, so that one entry that cannot be examined is skipped without ending the
    // walk.
    std::error_code fileEc;
    if (it->is_regular_file(fileEc)) names.push_back(it->path().filename().string());
  }
  // Directory iteration has no specified order; sorting makes the results repeatable.
  std::sort(names.begin(), names.end());
  return s.listings.emplace(std::string(folder), std::move(names)).first->second;
}

// An empty folder adds no slash: "Tables" and "units.txt" give "Tables/units.txt", while "" and
// "units.txt" give "units.txt".
std::string Join(std::string_view folder, std::string_view name) {
  return folder.empty() ? std::string(name) : std::string(folder) + "/" + std::string(name);
}

// The cached asset of a file, loading it on a miss. `stem` names the asset.
std::shared_ptr<Object> CachedOrLoad(std::string_view folder, std::string_view stem, std::string_view extension) {
  State& s = state();
  // The extension is part of the key, so "x.txt" and "x.png" are cached side by side.
  const std::string key = Join(folder, std::string(stem) + std::string(extension));
  if (auto it = s.cache.find(key); it != s.cache.end()) {
    if (it->second->alive()) return it->second;
    s.cache.erase(it);  // destroyed by someone: load it afresh
  }
  auto bytes = FileIO::ReadAllBytes(PathCombine(Resources::root(), key));
  // An unreadable file and an extension without a loader give nullptr without a log line; content
  // the loader rejects is logged below. No failure is cached, so a later call tries again.
  if (!bytes) return nullptr;
  auto loader = AssetLoaders::ForExtension(extension);
  if (!loader) return nullptr;
  std::shared_ptr<Object> asset = AssetLoaders::Load(*loader, std::string(stem), *bytes);
  if (!asset) {
    Debug::LogWarning("Resources: '" + key + "' could not be read as " + loader->typeName);
    return nullptr;
  }
  // emplace leaves an existing entry alone, which is why a dead one has to be erased above before
  // the new asset can take its key.
  s.cache.emplace(key, asset);
  return asset;
}

// Loads the asynchronous requests, each in a frame after the one it was made
// in. Registered with FramePumps while requests wait.
class ResourceLoadPump final : public FramePump {
 public:
  using Load = std::function<void(const std::string& path, ResourceRequest& request)>;

  static ResourceLoadPump& Instance() {
    // One per thread, never destroyed: requests may be queued from other
    // statics' teardown.
    thread_local ResourceLoadPump* pump = ThreadKeep::Keep(new ResourceLoadPump);
    return *pump;
  }

  void Add(std::shared_ptr<ResourceRequest> request, std::string path, Load load) {
    // The current frame number is stored with the request; Pump compares against it.
    pending_.push_back({std::move(request), std::move(path), std::move(load), Time::frameCount()});
    if (!registered_) {
      FramePumps::Add(this);
      registered_ = true;
    }
  }

  void Pump() override {
    const int now = Time::frameCount();
    // Due requests are moved out before any of them runs, because a load may call Add and so
    // reallocate pending_.
    std::vector<Pending> due;
    for (size_t i = 0; i < pending_.size();) {
      // Strictly earlier: with requests from frames 4, 5 and 4 and now at 5, the first and third
      // run in that order and the second waits. The index stays put after an erase, since the next
      // element has moved into its place.
      if (pending_[i].frame < now) {
        due.push_back(std::move(pending_[i]));
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
    // A load may queue another; that one waits for a later frame.
    for (Pending& p : due) {
      // A std::exception from one load is logged and the remaining ones still run.
      try {
        p.load(p.path, *p.request);
      } catch (const std::exception& e) {
        Debug::LogException("Resources.LoadAsync", e.what());
      }
      // Covers a load that threw before completing its request: it finishes with no asset, so a
      // coroutine waiting on it can go on.
      if (!p.request->isDone()) p.request->Complete(nullptr, nullptr);
    }
    // Requests queued during the loop above keep the pump registered.
    if (pending_.empty()) Clear();
  }

  void Clear() {
    pending_.clear();
    if (registered_) {
      FramePumps::Remove(this);
      registered_ = false;
    }
  }

 private:
  struct Pending {
    std::shared_ptr<ResourceRequest> request;
    std::string path;
    Load load;
    int frame;
  };
  std::vector<Pending> pending_;
  bool registered_ = false;
};

}  // namespace

// Loads still queued are kept and will read below the new root, since the root is looked up when
// they run.
void Resources::SetRoot(std::string dir) {
  State& s = state();
  s.root = std::move(dir);
  s.cache.clear();
  s.listings.clear();
}

// The default is worked out on each call rather than stored, so it follows
// Application::dataPath().
std::string Resources::root() {
  const State& s = state();
  return s.root.empty() ? PathCombine(Application::dataPath(), "Resources") : s.root;
}

bool Resources::IsSafeResourcePath(std::string_view path) {
  if (path.empty()) return false;
  // Every folder name and the file name pass the single-name check, which
  // also refuses a leading '/' (an empty first name).
  size_t start = 0;
  // For "Tables/units" the first turn checks "Tables" and moves start to 7; the second finds no
  // slash, checks "units" and accepts. A trailing slash leaves an empty last name, which is
  // refused.
  while (true) {
    const size_t slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (!IsSafePathComponent(part)) return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

std::string Resources::PrintablePath(std::string_view path) {
  std::string out;
  // At most 200 bytes are printed, which bounds the log line. Bytes from 0x80 up fail one of the
  // two comparisons whether char is signed or not.
  for (char c : path.substr(0, 200)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
  return out;
}

std::shared_ptr<Object> Resources::LoadFile(std::string_view path, Accepts accepts) {
  if (!IsSafeResourcePath(path)) {
    RefuseUnsafe("Resources.Load", path);
    return nullptr;
  }
  const auto [folder, base] = SplitLast(path);
  // The dot belongs to the prefix, so "units" does not match "units2.txt".
  const std::string prefix = std::string(base) + ".";
  std::vector<std::string_view> extensions;
  for (const std::string& name : Listing(folder)) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string_view ext = std::string_view(name).substr(base.size());  // with the dot
    // For the base "x", "x.old.txt" leaves ".old.txt", whose second dot rules it out; that file is
    // reached as "x.old".
    if (ext.find('.', 1) == std::string_view::npos) extensions.push_back(ext);
  }
  std::sort(extensions.begin(), extensions.end());
  for (std::string_view ext : extensions) {
    std::shared_ptr<Object> asset = CachedOrLoad(folder, base, ext);
    // A file of the wrong type stays cached and the search moves on to the next extension.
    if (asset && accepts(*asset)) return asset;
  }
  return nullptr;
}

std::vector<std::shared_ptr<Object>> Resources::LoadFolder(std::string_view folder, Accepts accepts) {
  std::vector<std::shared_ptr<Object>> out;
  // The empty folder means the root here, so it has to bypass a check that refuses empty paths.
  if (!folder.empty() && !IsSafeResourcePath(folder)) {
    RefuseUnsafe("Resources.LoadAll", folder);
    return out;
  }
  // A copy: loading may list other folders.
  const std::vector<std::string> names = Listing(folder);
  for (const std::string& name : names) {
    const size_t dot = name.rfind('.');
    if (name.front() == '.' || dot == std::string::npos) continue;  // a hidden file, or no extension
    const std::string_view view(name);
    // Split at the last dot, so "x.old.txt" gives "x.old" and ".txt", the same cache key that
    // LoadFile makes for the path "x.old".
    std::shared_ptr<Object> asset = CachedOrLoad(folder, view.substr(0, dot), view.substr(dot));
    if (asset && accepts(*asset)) out.push_back(std::move(asset));
  }
  return out;
}

GameObject* Resources::LoadPrefab(std::string_view path, bool logRefusal) {
  if (!IsSafeResourcePath(path)) {
    // LoadAsync<Object> turns the log off because it goes on to LoadFile, which reports the same
    // path; otherwise the refusal would be logged twice.
    if (logRefusal) RefuseUnsafe("Resources.Load", path);
    return nullptr;
  }
  return Prefabs::GetTemplate(path);
}

std::vector<GameObject*> Resources::LoadPrefabFolder(std::string_view folder) {
  std::vector<GameObject*> out;
  if (!folder.empty() && !IsSafeResourcePath(folder)) {
    RefuseUnsafe("Resources.LoadAll", folder);
    return out;
  }
  // PathsIn returns copies made under its lock, so builders run by GetTemplate may register or
  // unregister prefabs during the loop.
  for (const std::string& path : Prefabs::PathsIn(folder)) {
    if (GameObject* prefab = Prefabs::GetTemplate(path)) out.push_back(prefab);
  }
  return out;
}

std::shared_ptr<ResourceRequest> Resources::QueueLoad(
    std::string path, std::function<void(const std::string& path, ResourceRequest& request)> load) {
  auto request = std::make_shared<ResourceRequest>();
  // The pump shares the request, so the load still runs when the caller drops its pointer.
  ResourceLoadPump::Instance().Add(request, std::move(path), std::move(load));
  return request;
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
  auto& cache = state().cache;
  std::vector<std::shared_ptr<Object>> unused;
  for (auto it = cache.begin(); it != cache.end();) {
    // A count of 1 means the cache is the sole owner; a ResourceRequest holding the asset counts
    // as another. Assets destroyed elsewhere leave the cache even when someone still holds them.
    if (it->second.use_count() == 1 || !it->second->alive()) {
      unused.push_back(std::move(it->second));
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
  // After the walk: destroying one may let go of another cache entry.
  for (auto& asset : unused) Object::DestroyImmediate(asset.get());
  auto done = std::make_shared<AsyncOperation>();
  done->MarkDone();
  return done;
}

// Counts entries, including assets that were destroyed but not yet looked up again or unloaded.
size_t Resources::cachedCount() { return state().cache.size(); }

void Resources::ResetToStart() {
  State& s = state();
  s.root.clear();
  s.cache.clear();
  s.listings.clear();
  ResourceLoadPump::Instance().Clear();
}

// Enters the engine's services.
namespace {
const Services::Entry kService(Service::Resources, &Resources::ResetToStart);
}  // namespace

}  // namespace engine
