/*
 * Decides whether a clip may sound on a source and keeps the books for that decision. sources_ and
 * clipNames_ are parallel lists, oldest play first, so an index means the same entry in both and
 * they must change together. Play asks CanPlay, which may drop entries to make room, then records
 * the play, trims the list when it has grown, and only then loads and starts the clip. Drop leaves
 * the per-clip count alone, so its callers lower that themselves.
 */
#include "game/battle/units/SoundManager.h"

#include <memory>

#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/runtime/Time.h"
#include "game/battle/core/Battle.h"
#include "game/core/GraphicsSettings.h"
#include "game/data/PrefabSpawner.h"

namespace game {

SoundManager& SoundManager::Instance() { return Battle::Current().sounds(); }

int32_t SoundManager::ClipCount(const std::string& clipName) const {
  const auto it = clipCounts_.find(clipName);
  return it != clipCounts_.end() ? it->second : 0;
}

void SoundManager::Lower(const std::string& clipName) {
  if (auto it = clipCounts_.find(clipName); it != clipCounts_.end()) --it->second;
}

void SoundManager::Drop(size_t index) {
  if (engine::AudioSource* source = sources_[index].Get()) source->Stop();
  sources_.erase(sources_.begin() + static_cast<std::ptrdiff_t>(index));
  clipNames_.erase(clipNames_.begin() + static_cast<std::ptrdiff_t>(index));
}

// More than a query: at the limit it stops and forgets entries of the clip, even if the caller
// then plays nothing.
bool SoundManager::CanPlay(const std::string& clipName) {
  const auto count = clipCounts_.find(clipName);
  if (count == clipCounts_.end()) return true;
  // A count stays in the map at zero once its sources are gone, so the interval still holds for a
  // clip that no longer sounds. Exactly 0.2 s is still refused.
  if (engine::Time::time() - lastPlayTimes_[clipName] <= kRestartInterval) return false;
  if (count->second >= kMaxPerClip) {
    // Sources of this clip that have finished or gone make room first.
    for (size_t i = sources_.size(); i-- > 0;) {
      if (clipNames_[i] != clipName) continue;
      const engine::AudioSource* source = sources_[i].Get();
      if (source != nullptr && source->isPlaying()) continue;
      --count->second;
      Drop(i);
    }
  }
  if (count->second < kMaxPerClip) return true;
  if (clipName.find(kNoStealMarker) != std::string::npos) return false;
  // Entries are in play order, so the first match is the oldest. Its count falls from 3 to 2, and
  // Play brings it back to 3.
  for (size_t i = 0; i < sources_.size(); ++i) {
    if (clipNames_[i] != clipName || !sources_[i]) continue;
    --count->second;
    Drop(i);
    break;
  }
  return true;
}

void SoundManager::Play(engine::AudioSource* source, const std::string& clipName, bool fromBattleBundle) {
  if (source == nullptr || !CanPlay(clipName)) return;
  // Looked up after CanPlay, whose drops shift the indices and may remove this very source.
  size_t tracked = sources_.size();
  for (size_t i = 0; i < sources_.size(); ++i) {
    if (sources_[i] == source) tracked = i;
  }
  ++clipCounts_[clipName];
  lastPlayTimes_[clipName] = engine::Time::time();
  source->Stop();
  if (tracked < sources_.size()) {
    sources_.erase(sources_.begin() + static_cast<std::ptrdiff_t>(tracked));
    sources_.emplace_back(source);
    // The source leaves its former clip, which may be the same one; the count raised above then
    // comes out unchanged.
    Lower(clipNames_[tracked]);
    clipNames_.erase(clipNames_.begin() + static_cast<std::ptrdiff_t>(tracked));
    clipNames_.push_back(clipName);
  } else {
    sources_.emplace_back(source);
    clipNames_.push_back(clipName);
    Trim();
  }
  const std::shared_ptr<engine::AudioClip> clip =
      fromBattleBundle ? PrefabSpawner::GetBundle13Clip(clipName) : PrefabSpawner::GetSoundPrefab(clipName);
  if (!clip) return;  // the bookkeeping stays
  source->SetClip(clip);
  source->SetVolume(GraphicsSettings::Instance().GetSoundVolume());
  source->Play();
}

void SoundManager::Trim() {
  if (sources_.size() < kMaxTracked) return;
  // The newest source is spared.
  for (size_t i = sources_.size() - 1; i-- > 0;) {
    const engine::AudioSource* source = sources_[i].Get();
    if (source != nullptr && source->isPlaying()) continue;
    // The count is lowered first, because Drop erases the name it is looked up by.
    Lower(clipNames_[i]);
    Drop(i);
  }
  if (sources_.size() >= kMaxTracked) {
    Lower(clipNames_[0]);
    Drop(0);
  }
}

void SoundManager::Stop(engine::AudioSource* source) {
  if (source == nullptr) return;
  for (size_t i = 0; i < sources_.size(); ++i) {
    if (!(sources_[i] == source)) continue;
    Lower(clipNames_[i]);
    Drop(i);
    return;
  }
}

// The sources are forgotten but not stopped, and with the play times gone a clip may start again
// at once.
void SoundManager::Clear() {
  sources_.clear();
  clipNames_.clear();
  lastPlayTimes_.clear();
  clipCounts_.clear();
}

}  // namespace game
