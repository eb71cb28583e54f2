#pragma once
// The component through which the client plays short sound effects, named by
// their sound id. One lives on a named object of the main scene and
// SceneRefs::soundPlayer holds it; callers reach it there.
//
// The sound table lookup and the clip cache are not in the client yet:
// Play keeps the ids it was asked for, in order, so the base scene's sounds
// can be checked without audio.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/runtime/Coroutine.h"

namespace game {

class SoundPlayer : public engine::MonoBehaviour {
 public:
  void Play(int32_t soundId);
  // Plays the sound unless an earlier throttled sound is still within its
  // quiet interval (seconds of scaled game time).
  void PlayThrottled(int32_t soundId, float quietSeconds);
  bool throttled() const { return throttled_; }
  // A clip by its name (cached or loaded).
  void PlayByName(std::string_view name);
  // The clip of the tutorial pointer and other plain notices.
  static constexpr std::string_view kDefaultClipName = "notice";
  void PlayDefaultClip() { PlayByName(kDefaultClipName); }
  // A voice line of the commander of that kind; nothing without one.
  void PlayUnitVoice(int32_t commanderId, int32_t kind);
  const std::vector<std::string>& playedNames() const { return playedNames_; }

  const std::vector<int32_t>& played() const { return played_; }

 private:
  engine::IEnumerator EndQuietAfter(float seconds);

  bool throttled_ = false;
  std::vector<int32_t> played_;
  std::vector<std::string> playedNames_;
};

}  // namespace game
