#pragma once
// Writes the frame rate into a label once per measuring interval (scaled
// time), or, while the network manager's request timing is on, the last and
// the longest request duration every frame.

#include <string_view>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class TextMesh;
}  // namespace engine

namespace game {

class FrameRateMeter : public engine::MonoBehaviour {
 public:
  static constexpr int kDigits = 4;
  static constexpr std::string_view kSeparator = " / ";

  void Start() override;
  // A frame without scaled time (time scale 0) counts nothing, so the shown
  // value stays the last one.
  void Update() override;

  float interval = 0.5f;  // scene setting
  engine::Ref<engine::TextMesh> label;
  float accumulated = 0.0f;
  float frames = 0.0f;
  float timeLeft = 0.0f;

 private:
  // The request durations last written, and the label they went to.
  const engine::TextMesh* timingLabel_ = nullptr;
  float shownLast_ = 0.0f;
  float shownLongest_ = 0.0f;
};

}  // namespace game
