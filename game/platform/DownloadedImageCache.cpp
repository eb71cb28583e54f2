/*
 * Serves pictures to labels from three places in turn: the memory map, the file cache and the
 * network. ShowImage answers from memory if it can; otherwise it registers the label as waiting,
 * shows a placeholder and tries the file. The transport polls PeekQueue and reports back through
 * StorePicture or DownloadFailed. All results, those from a file included, end in StorePicture,
 * which serves the waiting labels and updates both caches. A null picture in the memory map marks
 * an address given up.
 */
#include "game/platform/DownloadedImageCache.h"

#include <algorithm>

#include "engine/io/FileIO.h"
#include "engine/media/Texture2D.h"
#include "engine/text/Ascii.h"
#include "game/core/ClientSession.h"
#include "game/core/DebugLog.h"
#include "game/core/DeviceUtil.h"
#include "game/data/ResourceLoader.h"
#include "game/net/NetworkManager.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::unique_ptr<DownloadedImageCache>& Live() {
  static std::unique_ptr<DownloadedImageCache> cache;
  return cache;
}

}  // namespace

// The callbacks look the cache up through Instance() on each call and hold no pointer, so after
// ResetToStart they reach the new object.
DownloadedImageCache& DownloadedImageCache::Instance() {
  if (!Live()) {
    Live().reset(new DownloadedImageCache());
    // The transport downloads the queue (while it is idle) and reports each
    // result to the live cache.
    NetworkManager::ImageCache = {
        [] { return DownloadedImageCache::Instance().PeekQueue(); },
        [](const std::string& address, std::shared_ptr<engine::Texture2D> texture) {
          DownloadedImageCache::Instance().StorePicture(address, std::move(texture));
        },
        [](const std::string& address) { DownloadedImageCache::Instance().DownloadFailed(address); },
        nullptr,
    };
  }
  return *Live();
}

void DownloadedImageCache::ResetToStart() { Live().reset(); }

std::string DownloadedImageCache::CacheFilePath(std::string_view address) {
  return DeviceUtil::GetDataPath() + DeviceUtil::FileStemFromUrl(address) + std::string(DeviceUtil::ImageCacheSuffix);
}

bool DownloadedImageCache::IsFetchable(std::string_view address) {
  const std::string lower = engine::AsciiToLower(address.substr(0, 8));
  return StartsWith(lower, "https://") || StartsWith(lower, "http://");
}

void DownloadedImageCache::ShowPlaceholder(Label2D* label) {
  label->SetTexture(ResourceLoader::Instance().LoadPictureIcon(kDefaultPicture));
}

void DownloadedImageCache::Release(Label2D* label) {
  // The release event takes the label off the list of its address.
  label->DispatchEvent(ElementEvent(UiEventKind::LabelClick, label));
  label->ClearClickHandler();
}


int32_t DownloadedImageCache::Failures(const std::string& address) const {
  const int32_t* count = failures_.find(address);
  return count ? *count : 0;
}

void DownloadedImageCache::ShowImage(Label2D* label, const std::string& address) {
  if (label == nullptr) return;
  std::string a = address;
  // All leading slashes are dropped since the base already ends in one: "//a.png" becomes the base
  // followed by "a.png".
  if (StartsWith(a, kRelativePrefix)) {
    while (StartsWith(a, kRelativePrefix)) a.erase(0, 1);
    a = PictureBaseAddress + a;
  }
  if (a.find(kWebMarker) != std::string::npos) {
    if (const auto* stored = textures_.find(a)) {
      // A label still waiting for another address is released first, or that picture could arrive
      // later and replace this one.
      if (label->IsClickable()) Release(label);
      if (*stored) {
        label->SetTexture(*stored);
      } else {
        ShowPlaceholder(label);  // given up for this run
      }
      return;
    }
    if (!IsFetchable(a)) {
      // Another scheme (a file, a local service) is never fetched.
      DebugLog::Debug("DownloadedImageCache: an address that is not http or https is shown as the placeholder");
      if (label->IsClickable()) Release(label);
      ShowPlaceholder(label);
      return;
    }
    downloads_.Wait(label, a);
    // An existing count is kept, so asking again does not grant an address extra attempts.
    if (!failures_.contains(a)) failures_.insert_or_assign(a, 0);
    const bool waitingHere = label->IsClickable() && label->GetTag() == a;
    if (!waitingHere) {
      if (label->IsClickable()) Release(label);
      label->SetTag(a);
      label->SetClickHandler(UiEventHandler::Bind(this, &DownloadedImageCache::OnLabelReleased));
    }
    ShowPlaceholder(label);
  } else {
    if (label->IsClickable()) Release(label);
    label->SetTexture(ResourceLoader::Instance().LoadPictureIcon(a));
  }
  // A usable file replaces the placeholder at once and ends the wait; without one the address
  // stays queued for the transport.
  LoadFromFile(label, a);
}

void DownloadedImageCache::LoadFromFile(Label2D* label, const std::string& address) {
  const std::string path = CacheFilePath(address);
  if (!engine::FileIO::Exists(path)) return;
  std::optional<std::string> bytes = engine::FileIO::ReadAllBytes(path);
  if (!bytes) return;
  auto texture = std::make_shared<engine::Texture2D>(kImageWidth, kImageHeight, engine::TextureFormat::RGBA32, false);
  texture->SetFilterMode(engine::FilterMode::Bilinear);
  if (!texture->LoadImage(*bytes)) {
    // A damaged file is not a picture: it goes, and the address is fetched.
    DebugLog::Debug("DownloadedImageCache: a cached picture does not decode and is removed");
    // StorePicture writes only where no file exists, so a damaged file left here would never be
    // replaced.
    engine::FileIO::Delete(path);
    return;
  }
  label->SetTexture(texture);
  StorePicture(address, std::move(texture));
}

std::shared_ptr<engine::Texture2D> DownloadedImageCache::Stored(const std::string& address) const {
  const auto* stored = textures_.find(address);
  return stored ? *stored : nullptr;
}

std::optional<std::string> DownloadedImageCache::PeekQueue() const { return downloads_.Peek(); }

void DownloadedImageCache::OnLabelReleased(const UiEvent& event) { downloads_.Release(event.GetSenderAs<Label2D>()); }

void DownloadedImageCache::StorePicture(const std::string& address, std::shared_ptr<engine::Texture2D> texture) {
  downloads_.Deliver(address, [&](Label2D& label) {
    if (texture) {
      label.SetTexture(texture);
    } else {
      ShowPlaceholder(&label);
    }
  });
  failures_.erase(address);
  if (texture) {
    const std::string path = CacheFilePath(address);
    if (!engine::FileIO::Exists(path) && !engine::FileIO::WriteAllBytes(path, texture->EncodeToPNG())) {
      DebugLog::Debug("DownloadedImageCache: a picture cannot be written to the file cache");
    }
  }
  // Replacing a known entry, even a null one, neither raises the count nor evicts anything.
  if (auto* stored = textures_.find(address)) {
    *stored = std::move(texture);
    return;
  }
  // Noted before the move below empties the pointer.
  const bool exists = static_cast<bool>(texture);
  textures_.insert_or_assign(address, std::move(texture));
  // storedCount_ counts stores and never goes down: the 20th picture returns here, the 21st and
  // each new one after it evict one. Null entries are not counted.
  if (!exists || ++storedCount_ <= kMaxStored) return;
  // Every store past the bound evicts the first other picture held.
  for (const auto& [key, picture] : textures_) {
    if (picture && key != address) {
      // The key is copied because the original lives in the entry being erased, and the loop must
      // stop as the erase changes the map it walks.
      textures_.erase(std::string(key));
      break;
    }
  }
}

void DownloadedImageCache::DownloadFailed(const std::string& address) {
  int32_t* count = failures_.find(address);
  // Without a count the address was never asked for or is already settled, so a late failure
  // changes nothing.
  if (count == nullptr) return;
  // The first failure makes the count 1, the second reaches 2 and stores null. StorePicture erases
  // the count, so the pointer must not be used afterwards.
  if (++*count >= kMaxAttempts) StorePicture(address, nullptr);
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::DownloadedImageCache, &DownloadedImageCache::ResetToStart);
}  // namespace

}  // namespace game
