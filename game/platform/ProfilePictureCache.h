#pragma once
// Puts player pictures on labels. A picture text is either the name of a
// local picture icon or the address of a social-network picture: addresses
// come from a cache of downloaded textures or are queued for download, with
// a placeholder shown and every waiting label updated when the texture
// arrives. The network manager downloads the queue one address at a time
// and reports each result here.
//
// Only addresses under AddressPrefix() are ever queued: the prefix ends
// after the host, so a look-alike host never receives a request. The host is
// one setting, PictureHost; the network manager adds the social login's
// token to a picture address of that host only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/text/OrderedMap.h"
#include "game/net/NetworkManager.h"
#include "game/platform/LabelDownloadQueue.h"

namespace engine {
class Texture;
}

namespace game {

class Label2D;
class UiEvent;

class ProfilePictureCache {
 public:
  static constexpr int32_t kMaxCached = 20;
  static constexpr int32_t kMaxAttempts = 2;
  // A picture text beginning with the marker is a short name: the markers
  // are dropped and the prefix put in front.
  static constexpr std::string_view kNameMarker = "#";
  static constexpr std::string_view kNamePrefix = "pic_";
  // The social network's picture host: the transport's one setting.
  static inline std::string& PictureHost = NetworkManager::PictureHost;
  // "https://" PictureHost "/".
  static std::string AddressPrefix();
  static constexpr std::string_view kPlaceholderIcon = "picture_placeholder";

  static ProfilePictureCache& Instance();

  void ShowPicture(Label2D* label, const std::string& picture) { ShowPictureEx(label, picture, true); }
  // Without the other-player flag an address is remembered as the own picture.
  void ShowPictureEx(Label2D* label, const std::string& picture, bool otherPlayer);
  std::optional<std::string> GetNextDownload() const;
  // A null texture, or one outside the engine's texture limits, gives the
  // address up.
  void OnPictureDownloaded(const std::string& address, std::shared_ptr<engine::Texture> texture);
  void OnPictureDownloadFailed(const std::string& address);
  void OnLabelDetached(const UiEvent& event);
  void Clear();

  bool IsCached(const std::string& address) const { return cache_.contains(address); }
  int32_t CachedCount() const { return cachedCount_; }
  const std::vector<std::string>& Queue() const { return downloads_.Queue(); }

  static void ResetToStart();

 private:
  void ShowPlaceholder(Label2D* label);
  void Detach(Label2D* label);

  std::string ownPicture_;
  LabelDownloadQueue downloads_;
  engine::OrderedMap<std::string, int32_t> attempts_;
  bool hasAttempts_ = false;
  engine::OrderedMap<std::string, std::shared_ptr<engine::Texture>> cache_;
  int32_t cachedCount_ = 0;
};

}  // namespace game
