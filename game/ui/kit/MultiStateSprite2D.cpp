/*
 * Cuts the sprite's frame list into one list per state at Start, then changes state by swapping
 * that list and its loop flag into the sprite. Start has to run first: until then the per-state
 * lists are empty and SetStateIndex throws.
 */
#include "game/ui/kit/MultiStateSprite2D.h"

#include <stdexcept>

namespace game {

void MultiStateSprite2D::Start() {
  // Kept because frames is overwritten with a single state's run below.
  AllFrames = frames;
  if (States.empty()) return;
  std::vector<FrameList> built;
  built.reserve(States.size());
  for (const SpriteState& state : States) {
    // Both ends count, so frames 3 to 5 make 3. A last frame just before the first gives an empty
    // run, which is accepted.
    const int32_t length = state.LastFrame - state.FirstFrame + 1;
    if (state.FirstFrame < 0 || length < 0 ||
        static_cast<size_t>(state.FirstFrame) + static_cast<size_t>(length) > AllFrames.size()) {
      throw std::out_of_range("MultiStateSprite2D: state '" + state.Name + "' leaves the frame list");
    }
    built.emplace_back(AllFrames.begin() + state.FirstFrame, AllFrames.begin() + state.FirstFrame + length);
  }
  // Stored only once every state has passed the check.
  StateFrames = std::move(built);
  frames = StateFrames[0];
  if (autoPlay) Play();
  Init();
}

void MultiStateSprite2D::SetStateIndex(int32_t index) {
  CurrentState = index;
  SetFrame(0);
  if (index < 0 || static_cast<size_t>(index) >= States.size() || static_cast<size_t>(index) >= StateFrames.size()) {
    throw std::out_of_range("MultiStateSprite2D: no state " + std::to_string(index));
  }
  loop = States[static_cast<size_t>(index)].Loop;
  frames = StateFrames[static_cast<size_t>(index)];
}

void MultiStateSprite2D::PlayState(int32_t index) {
  SetStateIndex(index);
  Play();
}

void MultiStateSprite2D::SetStateByName(std::string_view name) {
  for (size_t i = 0; i < States.size(); ++i) {
    if (States[i].Name == name) {
      SetStateIndex(static_cast<int32_t>(i));
      break;
    }
  }
  Play();
}

}  // namespace game
