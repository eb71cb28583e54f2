#pragma once
// Puts pictures that live on a web server on interface labels. A label asks
// for the picture of an address: it shows a placeholder at once, the address
// is queued for the network manager, and the picture, once fetched, goes to
// every label still waiting for it, into memory and into a file cache, so
// later asks (after a restart too) need no download. A text that is no web
// address names a local picture icon.
//
// Only http and https addresses are ever fetched. A cached file is named by
// the MD5 hex of the whole address: no server text reaches a path, and two
// addresses never share a file.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/platform/LabelDownloadQueue.h"

namespace engine {
class Texture2D;
}

namespace game {

class Label2D;
class UiEvent;

class DownloadedImageCache {
 public:
  // Stores after which every further store evicts one picture from memory.
  static constexpr int32_t kMaxStored = 20;
  // Failed downloads after which an address is given up for the run.
  static constexpr int32_t kMaxAttempts = 2;
  // The size a picture from the file cache is made at (the file decides).
  static constexpr int kImageWidth = 280;
  static constexpr int kImageHeight = 120;
  // An address beginning with the prefix is relative to the picture base.
  static constexpr std::string_view kRelativePrefix = "/";
  static inline std::string PictureBaseAddress = "https://images.game.example/";
  // A text holding the marker is a web address.
  static constexpr std::string_view kWebMarker = "://";
  static constexpr std::string_view kDefaultPicture = "picture_placeholder";

  static DownloadedImageCache& Instance();

  void ShowImage(Label2D* label, const std::string& address);
  // The oldest queued address, or none.
  std::optional<std::string> PeekQueue() const;
  // A fetched picture (null: given up) for the labels waiting, the memory
  // and, when there is none yet, the file cache.
  void StorePicture(const std::string& address, std::shared_ptr<engine::Texture2D> texture);
  // The second failure of an address gives it up.
  void DownloadFailed(const std::string& address);
  // A label no longer waits for its address; an address nobody waits for
  // leaves the queue.
  void OnLabelReleased(const UiEvent& event);

  // Where the picture of an address is cached on disk.
  static std::string CacheFilePath(std::string_view address);

  // Inspection.
  const std::vector<std::string>& Queue() const { return downloads_.Queue(); }
  bool IsStored(const std::string& address) const { return textures_.contains(address); }
  // The picture held for an address; null when none is (or it was given up).
  std::shared_ptr<engine::Texture2D> Stored(const std::string& address) const;
  int32_t StoredCount() const { return storedCount_; }
  int32_t Failures(const std::string& address) const;

  static void ResetToStart();

 private:
  DownloadedImageCache() = default;
  static void ShowPlaceholder(Label2D* label);
  static void Release(Label2D* label);
  // True for the http and https addresses a download may go to.
  static bool IsFetchable(std::string_view address);
  void LoadFromFile(Label2D* label, const std::string& address);

  LabelDownloadQueue downloads_;
  engine::OrderedMap<std::string, int32_t> failures_;
  engine::OrderedMap<std::string, std::shared_ptr<engine::Texture2D>> textures_;
  int32_t storedCount_ = 0;
};

}  // namespace game
