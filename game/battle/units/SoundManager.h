#pragma once
// Battle entities play their clips on their own AudioSources, through this
// one object: a clip restarts at most every 0.2 s of game time, at most
// three sources sound one clip at once (a fourth takes over the oldest
// unless the clip's name forbids that), and at most 12 sources are tracked.
// Presentation only: nothing here feeds the battle simulation.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"

namespace engine {
class AudioSource;
}

namespace game {

class SoundManager {
 public:
  static constexpr float kRestartInterval = 0.2f;
  static constexpr int32_t kMaxPerClip = 3;
  static constexpr size_t kMaxTracked = 13;  // trimmed from this many on
  // A clip whose name holds this never takes a source over from its own kind.
  static constexpr std::string_view kNoStealMarker = "_nosteal";

  static SoundManager& Instance();

  // The clip of the name from the battle's clip bundle (else the sound
  // bundle) on the source, at the script sound volume.
  void Play(engine::AudioSource* source, const std::string& clipName, bool fromBattleBundle = true);
  void Stop(engine::AudioSource* source);
  void Clear();
  bool CanPlay(const std::string& clipName);
  void Trim();

  const std::vector<engine::Ref<engine::AudioSource>>& sources() const { return sources_; }
  const std::vector<std::string>& clipNames() const { return clipNames_; }
  int32_t ClipCount(const std::string& clipName) const;

 private:
  friend class Battle;
  SoundManager() = default;
  void Lower(const std::string& clipName);
  // Stops the entry when its source lives and forgets it.
  void Drop(size_t index);

  std::vector<engine::Ref<engine::AudioSource>> sources_;
  std::vector<std::string> clipNames_;
  std::map<std::string, float, std::less<>> lastPlayTimes_;
  std::map<std::string, int32_t, std::less<>> clipCounts_;
};

}  // namespace game
