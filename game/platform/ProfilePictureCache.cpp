/*
 * Routes a picture text to a local icon, a cached texture or the download queue, and settles
 * waiting labels when a result comes back. A waiting label carries its address as tag and a click
 * handler, so being clickable doubles as the sign that it waits. The transport pulls addresses and
 * reports results through the hooks set in Instance(), and both success and giving up end in
 * OnPictureDownloaded.
 */
#include "game/platform/ProfilePictureCache.h"

#include <algorithm>

#include "engine/media/Texture.h"
#include "engine/media/Texture2D.h"
#include "engine/platform/SocialSdk.h"
#include "game/core/ClientSession.h"
#include "game/data/ResourceLoader.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/UiEventKind.h"
#include "game/ui/kit/Label2D.h"

namespace game {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool WithinLimits(const engine::Texture& texture) {
  return texture.width() >= 1 && texture.width() <= engine::Texture2D::kMaxSize && texture.height() >= 1 &&
         texture.height() <= engine::Texture2D::kMaxSize;
}

}  // namespace

ProfilePictureCache& ProfilePictureCache::Instance() {
  static ProfilePictureCache cache;
  // The transport downloads the queue and reports each result here.
  static const bool offered = [] {
    // Set once, on the first Instance() call; until then the transport has no hooks from here.
    NetworkManager::PictureCache = {
        [] { return cache.GetNextDownload(); },
        [](const std::string& address, std::shared_ptr<engine::Texture2D> texture) {
          cache.OnPictureDownloaded(address, std::move(texture));
        },
        [](const std::string& address) { cache.OnPictureDownloadFailed(address); },
        [] { cache.Clear(); },
    };
    return true;
  }();
  (void)offered;
  return cache;
}

void ProfilePictureCache::ShowPlaceholder(Label2D* label) {
  label->SetTexture(ResourceLoader::Instance().LoadPictureIcon(kPlaceholderIcon));
}

void ProfilePictureCache::Detach(Label2D* label) {
  // The click event reaches OnLabelDetached, which releases the label from the queue, so it must
  // be sent before the handler is cleared.
  label->DispatchEvent(ElementEvent(UiEventKind::LabelClick, label));
  label->ClearClickHandler();
}


std::string ProfilePictureCache::AddressPrefix() { return "https://" + PictureHost + "/"; }

void ProfilePictureCache::ShowPictureEx(Label2D* label, const std::string& picture, bool otherPlayer) {
  if (label == nullptr) return;
  std::string p = picture;
  // A repeated marker is dropped whole: "##7" becomes "pic_7".
  if (StartsWith(p, kNameMarker)) {
    while (StartsWith(p, kNameMarker)) p.erase(0, 1);
    p = std::string(kNamePrefix) + p;
  }
  if (!StartsWith(p, AddressPrefix())) {
    if (label->IsClickable()) Detach(label);
    label->SetTexture(ResourceLoader::Instance().LoadPictureIcon(p));
    return;
  }
  if (!engine::SocialSdk::isLoggedIn()) {
    ShowPlaceholder(label);
    return;
  }
  if (!otherPlayer) ownPicture_ = p;
  // An entry with a null texture means the address was given up, which differs from having no
  // entry.
  if (const auto* cached = cache_.find(p)) {
    if (*cached) {
      if (label->IsClickable()) Detach(label);
      label->SetTexture(*cached);
      return;
    }
    // Given up: the placeholder, and no new download.
    ShowPlaceholder(label);
    return;
  }
  downloads_.Wait(label, p);
  hasAttempts_ = true;
  // A count already there is kept, so another label asking does not grant new attempts.
  if (!attempts_.contains(p)) attempts_.insert_or_assign(p, 0);
  if (label->IsClickable()) {
    // Same address as before: the handler is already bound and the label goes on waiting.
    if (label->GetTag() == p) {
      ShowPlaceholder(label);
      return;
    }
    Detach(label);
  }
  label->SetTag(p);
  label->SetClickHandler(UiEventHandler::Bind(this, &ProfilePictureCache::OnLabelDetached));
  ShowPlaceholder(label);
}

std::optional<std::string> ProfilePictureCache::GetNextDownload() const { return downloads_.Peek(); }

void ProfilePictureCache::OnLabelDetached(const UiEvent& event) { downloads_.Release(event.GetSenderAs<Label2D>()); }

void ProfilePictureCache::OnPictureDownloaded(const std::string& address, std::shared_ptr<engine::Texture> texture) {
  if (texture && !WithinLimits(*texture)) texture.reset();
  downloads_.Deliver(address, [&](Label2D& label) { label.SetTexture(texture); });
  // After Clear() a late result is not stored until an address is queued again.
  if (!hasAttempts_) return;
  attempts_.erase(address);
  if (auto* cached = cache_.find(address)) {
    *cached = texture;
    return;
  }
  cache_.insert_or_assign(address, texture);
  // Given-up entries take no place in the count.
  if (!texture) return;
  if (++cachedCount_ <= kMaxCached) return;
  // Removes one other texture, the first in map order. The key is copied because erase destroys
  // the entry it refers to, and the loop must stop there.
  for (const auto& [key, cachedTexture] : cache_) {
    if (cachedTexture && key != address && key != ownPicture_) {
      cache_.erase(std::string(key));
      break;
    }
  }
}

void ProfilePictureCache::OnPictureDownloadFailed(const std::string& address) {
  auto* count = attempts_.find(address);
  if (count == nullptr) return;
  // With a limit of 2, the first failure leaves the address queued and the second stores a null
  // texture.
  if (++*count >= kMaxAttempts) OnPictureDownloaded(address, nullptr);
}

void ProfilePictureCache::Clear() {
  ownPicture_.clear();
  cachedCount_ = 0;
  downloads_.Clear();
  attempts_.clear();
  hasAttempts_ = false;
  cache_.clear();
}

void ProfilePictureCache::ResetToStart() { Instance().Clear(); }

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::ProfilePictureCache, &ProfilePictureCache::ResetToStart);
}  // namespace

}  // namespace game
