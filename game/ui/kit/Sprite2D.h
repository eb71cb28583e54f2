#pragma once
// A frame-sequence element: a list of frames and a current index that steps
// at a frame rate (on real time), forward or backward, once or in a loop.
// Owners also set the index directly (the clock's digits). Drawing a frame
// is the OnFrameUpdate hook's work; the kit's own sprite leaves it empty.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Object.h"
#include "game/ui/kit/Element2D.h"

namespace game {

class Sprite2D : public Element2D {
 public:
  // Prefab settings.
  std::vector<std::shared_ptr<engine::Object>> frames;  // only the count matters to the stepping
  bool autoPlay = false;
  bool reverse = false;
  bool loop = true;
  int32_t frameRate = 0;  // below 1: one step per engine frame

  void Awake() override;
  void Update() override;

  void Play() { playing_ = true; }
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  void Step();
  void SetFrame(int32_t index) { frameIndex_ = index; }
  int32_t GetFrame() const { return frameIndex_; }

 protected:
  virtual void OnFrameUpdate() {}

 private:
  int32_t frameInterval_ = 0;  // milliseconds
  float elapsed_ = 0.0f;
  int32_t frameIndex_ = 0;
  bool playing_ = false;
};

}  // namespace game
