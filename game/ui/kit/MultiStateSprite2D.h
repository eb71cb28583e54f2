#pragma once
// A frame-animated sprite whose full frame list is divided into named
// states: each a run of consecutive frames with its own loop flag. Choosing
// a state makes the sprite show and animate only that run. The per-state
// lists are built once, at the start step, which takes the place of the
// sprite's own start (and initialises the element only when there are
// states).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/ui/kit/Sprite2D.h"

namespace game {

struct SpriteState {
  SpriteState() = default;
  SpriteState(std::string name, int32_t first, int32_t last, bool loop)
      : FirstFrame(first), LastFrame(last), Loop(loop), Name(std::move(name)) {}

  int32_t FirstFrame = 0;
  int32_t LastFrame = 0;  // inclusive
  bool Loop = false;
  std::string Name;
};

class MultiStateSprite2D : public Sprite2D {
 public:
  using FrameList = std::vector<std::shared_ptr<engine::Object>>;

  // The sprite's start runs here, not at creation.
  void Awake() override {}
  // std::out_of_range for a state whose frames leave the full list; the
  // sprite keeps its full list and does not play.
  void Start() override;

  // Current without starting playback; std::out_of_range for an index that
  // is no state (after storing it and going to frame 0).
  void SetStateIndex(int32_t index);
  void PlayState(int32_t index);
  // The first state of the name (exact match), if any; plays in any case.
  void SetStateByName(std::string_view name);
  int32_t GetStateIndex() const { return CurrentState; }

  std::vector<SpriteState> States;
  FrameList AllFrames;
  std::vector<FrameList> StateFrames;
  int32_t CurrentState = 0;
};

}  // namespace game
