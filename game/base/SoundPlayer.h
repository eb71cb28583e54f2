#pragma once
// The component through which the client plays short sound effects, named by
// their sound id, and commander voices. One lives on a named object of the
// main scene and SceneRefs::soundPlayer holds it; callers reach it there.
//
// The sound table turns an id into a clip name; the clip is loaded once and
// kept in a clip cache shared by every instance, then played one-shot on the
// component's own AudioSource at the settings' sound volume. In the attack
// and campaign modes a voice lowers the battle sound and the music while it
// plays.
//
// played() and playedNames() keep what callers asked for, in order (ids and
// names), whether or not a clip could be found: the screens' sounds can be
// checked without content.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "game/base/BattleResultKind.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class SoundPlayer : public engine::MonoBehaviour {
 public:
  // The clip of the tutorial pointer and other plain notices.
  static constexpr std::string_view kDefaultClipName = "notice";
  // Resource folder of the clips played by name.
  static constexpr std::string_view kSoundFolder = "Sounds/";
  static constexpr int32_t kVictorySound = 69;
  static constexpr int32_t kDefeatSound = 70;
  // Ducking of a voice in battle: battle sound to 30 %, music to 40 %.
  static constexpr float kDuckedBattleShare = 0.3f;
  static constexpr float kDuckedMusicShare = 0.4f;
  static constexpr float kVoiceLeadIn = 0.3f;
  static constexpr float kVoiceTail = 0.1f;

  // Takes the AudioSource of its own object.
  void Awake() override;

  // The table row's clip through the shared clip cache.
  void Play(int32_t soundId);
  // The row's clip straight from the spawner's loader, past the clip cache.
  void PlayWithSharedLoader(int32_t soundId);
  // A clip by its name: the clip cache, else the sound folder of the
  // resources. Anything that is not a clip plays nothing.
  void PlayByName(std::string_view name);
  void PlayDefaultClip() { PlayByName(kDefaultClipName); }
  // The one place sound is produced: a one-shot at the settings' sound
  // volume; nothing while sound is off or without a live clip or source.
  void PlayClip(const std::shared_ptr<engine::AudioClip>& clip);
  // Plays the sound unless an earlier throttled sound is still within its
  // quiet interval (seconds of scaled game time).
  void PlayThrottled(int32_t soundId, float quietSeconds);
  bool throttled() const { return throttled_; }
  // The victory or the defeat sound; another kind plays nothing.
  void PlayResultSound(BattleResultKind kind);
  // A voice line of the commander of that kind; nothing without one.
  void PlayUnitVoice(int32_t commanderId, int32_t kind);
  // A voice clip; in the attack and campaign modes with ducking.
  void PlayVoice(std::string_view clipName);
  // The selection sound of a unit type: 69 for type 1, 70 for type 2;
  // nothing for the others.
  void PlayUnitTypeSound(int32_t unitType);

  // Empties the clip cache shared by every instance.
  static void ClearClipCache();
  static const std::vector<std::shared_ptr<engine::AudioClip>>& ClipCache() { return Cache(); }

  const std::vector<int32_t>& played() const { return played_; }
  const std::vector<std::string>& playedNames() const { return playedNames_; }
  // The volumes saved by the running voices (entry 0: the first voice's).
  const std::vector<float>& savedBattleVolumes() const { return savedBattleVolumes_; }
  const std::vector<int32_t>& savedMusicVolumes() const { return savedMusicVolumes_; }

 private:
  static std::vector<std::shared_ptr<engine::AudioClip>>& Cache();
  static std::shared_ptr<engine::AudioClip> FindCached(std::string_view name);
  static void AddToCache(const std::shared_ptr<engine::AudioClip>& clip);
  engine::IEnumerator EndQuietAfter(float seconds);
  engine::IEnumerator VoiceDuckRoutine(std::string clipName);

  engine::Ref<engine::AudioSource> audioSource_;
  std::vector<float> savedBattleVolumes_;
  std::vector<int32_t> savedMusicVolumes_;
  bool throttled_ = false;
  std::vector<int32_t> played_;
  std::vector<std::string> playedNames_;
};

}  // namespace game
