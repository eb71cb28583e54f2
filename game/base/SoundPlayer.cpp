/*
 * Turns sound ids, clip names and commander voice lines into one-shots on the component's
 * AudioSource. Each route records the request, finds or loads a clip and ends in PlayClip, where
 * the sound switch and volume are applied. The clip cache is one static list for all instances,
 * while the throttle flag, the saved volumes and the request lists belong to each player. Voices
 * in attack or campaign mode take a longer way through a coroutine that lowers the other volumes,
 * plays and then restores them.
 */
#include "game/base/SoundPlayer.h"

#include <optional>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "game/platform/PlayLink.h"
#include "game/platform/ClientSettings.h"
#include "game/core/GraphicsSettings.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/models/FlowLink.h"
#include "game/models/ProgressRecordManager.h"
#include "game/models/SceneRefs.h"
#include "game/base/BattleResultKind.h"

namespace game {
namespace {

// A pointer can still be held after the engine object behind it was destroyed, so null alone is
// not enough.
bool Live(const std::shared_ptr<engine::AudioClip>& clip) { return clip != nullptr && clip->alive(); }

}  // namespace

std::vector<std::shared_ptr<engine::AudioClip>>& SoundPlayer::Cache() {
  // Built on first use, so it does not depend on the order in which static objects are set up.
  static std::vector<std::shared_ptr<engine::AudioClip>> cache;
  return cache;
}

// Dead entries are skipped, never removed: only ClearClipCache empties it.
std::shared_ptr<engine::AudioClip> SoundPlayer::FindCached(std::string_view name) {
  // Table clips and clips played by name share this list, so a name cached by one route also
  // serves the other.
  for (const auto& clip : Cache()) {
    if (Live(clip) && clip->name() == name) return clip;
  }
  return nullptr;
}

void SoundPlayer::AddToCache(const std::shared_ptr<engine::AudioClip>& clip) {
  // A failed load is not remembered; the next request tries to load again.
  if (Live(clip)) Cache().push_back(clip);
}

void SoundPlayer::ClearClipCache() { Cache().clear(); }

void SoundPlayer::Awake() { audioSource_ = gameObject()->GetComponent<engine::AudioSource>(); }

void SoundPlayer::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
  engine::AudioSource* source = audioSource_.Get();
  if (source == nullptr || !Live(clip)) return;
  const ClientSettings& settings = ClientSettings::Instance();
  if (!settings.IsSoundOn()) return;
  // The setting is a percentage, 75 becoming 0.75. It is applied at each play, so a changed
  // setting counts from the next sound on.
  source->SetVolume(static_cast<float>(settings.GetSoundVolume()) / 100.0f);
  source->PlayOneShot(clip);
}

void SoundPlayer::Play(int32_t soundId) {
  // Recorded before the lookup, so ids without a row or clip show up too.
  played_.push_back(soundId);
  const std::shared_ptr<const SoundRow> row = GameDataRegistry::Instance().GetSoundRow(soundId);
  if (!row) return;
  if (std::shared_ptr<engine::AudioClip> cached = FindCached(row->clipName)) {
    PlayClip(cached);
    return;
  }
  // Both loader choices of the row's flag load from the sound bundle alike.
  std::shared_ptr<engine::AudioClip> clip = PrefabSpawner::GetSoundPrefab(row->clipName);
  AddToCache(clip);
  PlayClip(clip);
}

void SoundPlayer::PlayWithSharedLoader(int32_t soundId) {
  played_.push_back(soundId);
  const std::shared_ptr<const SoundRow> row = GameDataRegistry::Instance().GetSoundRow(soundId);
  if (!row) return;
  PlayClip(PrefabSpawner::GetSoundPrefab(row->clipName));
}

void SoundPlayer::PlayByName(std::string_view name) {
  playedNames_.emplace_back(name);
  if (std::shared_ptr<engine::AudioClip> cached = FindCached(name)) {
    PlayClip(cached);
    return;
  }
  // An asset of another type under that name plays nothing.
  const std::shared_ptr<engine::AudioClip> clip = std::dynamic_pointer_cast<engine::AudioClip>(
      engine::Resources::Load<engine::Object>(std::string(kSoundFolder) + std::string(name)));
  AddToCache(clip);
  PlayClip(clip);
}

void SoundPlayer::PlayThrottled(int32_t soundId, float quietSeconds) {
  if (throttled_) return;
  Play(soundId);
  // One flag covers all ids: during the quiet time another throttled sound is dropped as well,
  // unrecorded and without extending the wait. Plain Play is not held back.
  throttled_ = true;
  StartCoroutine(EndQuietAfter(quietSeconds));
}

engine::IEnumerator SoundPlayer::EndQuietAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  throttled_ = false;
}

void SoundPlayer::PlayResultSound(BattleResultKind kind) {
  if (kind == BattleResultKind::Victory) {
    Play(kVictorySound);
  } else if (kind == BattleResultKind::Defeat) {
    Play(kDefeatSound);
  }
}

void SoundPlayer::PlayUnitTypeSound(int32_t unitType) {
  // Unit type and its sound.
  static constexpr std::pair<int32_t, int32_t> kTypeSounds[] = {{1, 69}, {2, 70}};
  // These are the same ids as the victory and defeat sounds, so a change to their table rows is
  // heard in both places.
  for (const auto& [type, sound] : kTypeSounds) {
    if (type == unitType) Play(sound);
  }
}

void SoundPlayer::PlayUnitVoice(int32_t commanderId, int32_t kind) {
  const std::optional<std::string> voice = ProgressRecordManager::GetVoiceName(commanderId, kind);
  if (voice && !voice->empty()) PlayVoice(*voice);
}

void SoundPlayer::PlayVoice(std::string_view clipName) {
  playedNames_.emplace_back(clipName);
  const FlowLink& flow = FlowLink::Get();
  if (!flow.IsAttackMode() && !flow.IsCampaignMode()) {
    PlayClip(PrefabSpawner::GetSoundPrefab(clipName));
    return;
  }
  // The coroutine gets its own string, because the caller's view may be gone once the first wait
  // returns.
  StartCoroutine(VoiceDuckRoutine(std::string(clipName)));
}

engine::IEnumerator SoundPlayer::VoiceDuckRoutine(std::string clipName) {
  GraphicsSettings& graphics = GraphicsSettings::Instance();
  if (!graphics.IsSoundOn() || clipName.empty()) co_return;
  float savedBattle = 0.0f;
  int32_t savedMusic = 0;
  if (!savedBattleVolumes_.empty() && !savedMusicVolumes_.empty()) {
    // Another voice plays: keep the volumes from before any ducking.
    savedBattle = savedBattleVolumes_.front();
    savedMusic = savedMusicVolumes_.front();
  } else {
    engine::AudioSource* effects = SceneRefs::audioSource.Get();
    savedBattle = effects != nullptr ? effects->volume() : graphics.GetSoundVolume();
    savedMusic = ClientSettings::Instance().GetMusicVolume();
  }
  savedBattleVolumes_.push_back(savedBattle);
  savedMusicVolumes_.push_back(savedMusic);
  // With 0.8 saved the battle sound drops to 0.24, and music at 35 drops to 14.
  graphics.SetSound(true, savedBattle * kDuckedBattleShare);
  if (ClientSettings::Instance().IsMusicOn()) {
    // A volume of 0 would switch the music off for good (the restore only
    // runs while music is on): a low volume ducks to 1.
    const auto ducked = static_cast<int32_t>(static_cast<float>(savedMusic) * kDuckedMusicShare);
    ClientSettings::Instance().SetMusicVolume(savedMusic > 0 && ducked < 1 ? 1 : ducked);
  }
  const std::shared_ptr<engine::AudioClip> clip = PrefabSpawner::GetSoundPrefab(clipName);
  co_await engine::WaitForSeconds{kVoiceLeadIn};

  // Checked after the lead-in, as the clip may have been destroyed meanwhile. Without a clip the
  // volumes still come back, after 0.4 s in all.
  if (!Live(clip)) {
    co_await engine::WaitForSeconds{kVoiceTail};
  } else {
    PlayClip(clip);
    co_await engine::WaitForSeconds{clip->length() + kVoiceTail};
  }

  graphics.SetSound(true, savedBattle);
  if (ClientSettings::Instance().IsMusicOn()) ClientSettings::Instance().SetMusicVolume(savedMusic);
  // The entry removed may belong to another voice. That makes no difference, because later voices
  // copy the first entry and all entries are equal.
  if (!savedBattleVolumes_.empty()) savedBattleVolumes_.pop_back();
  if (!savedMusicVolumes_.empty()) savedMusicVolumes_.pop_back();
}

namespace {
// The services play their sounds through the scene's player by this step.
void PlayThroughTheScene(int32_t soundId) {
  // Without a player in the scene the request is dropped.
  if (SceneRefs::soundPlayer) SceneRefs::soundPlayer->Play(soundId);
}
// The initializer sets the hook during program start; the constant exists only to make that
// assignment run.
[[maybe_unused]] const bool kPlayLinkGiven = (PlayLink::playSound = &PlayThroughTheScene, true);
}  // namespace

}  // namespace game
