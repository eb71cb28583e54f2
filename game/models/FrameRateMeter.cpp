#include "game/models/FrameRateMeter.h"

#include <string>

#include "engine/media/TextMesh.h"
#include "engine/runtime/Time.h"
#include "engine/text/NumberText.h"
#include "game/net/NetworkManager.h"

namespace game {

void FrameRateMeter::Start() { timeLeft = interval; }

void FrameRateMeter::Update() {
  if (NetworkManager::RequestTimingOn) {
    // Every frame shows the durations; they are formatted again only once
    // either changed (or the label is another), as the text would be the same.
    engine::TextMesh* shown = label.Get();
    if (shown != nullptr && (shown != timingLabel_ || NetworkManager::LastRequestSeconds != shownLast_ ||
                             NetworkManager::LongestRequestSeconds != shownLongest_)) {
      shown->SetText(engine::FormatG(NetworkManager::LastRequestSeconds, kDigits) + std::string(kSeparator) +
                     engine::FormatG(NetworkManager::LongestRequestSeconds, kDigits));
      timingLabel_ = shown;
      shownLast_ = NetworkManager::LastRequestSeconds;
      shownLongest_ = NetworkManager::LongestRequestSeconds;
    }
    return;
  }
  timingLabel_ = nullptr;
  const float dt = engine::Time::deltaTime();
  // Time scale 0 gives frames of no time: dividing by them would show NaN.
  if (!(dt > 0.0f)) return;
  timeLeft -= dt;
  accumulated += engine::Time::timeScale() / dt;
  frames += 1.0f;
  if (timeLeft > 0.0f) return;
  if (label) label->SetText(engine::FormatG(accumulated / frames, kDigits));
  timeLeft = interval;
  accumulated = 0.0f;
  frames = 0.0f;
}

}  // namespace game
