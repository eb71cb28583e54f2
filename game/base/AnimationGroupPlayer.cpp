/*
 * Forwards a clip name to the Animation of each listed object: PlayAll calls Play and QueueAll
 * calls PlayQueued, and both test the entry before asking it for a component.
 */
#include "game/base/AnimationGroupPlayer.h"

#include "engine/media/Animation.h"
#include "engine/object/GameObject.h"

namespace game {

void AnimationGroupPlayer::PlayAll(const std::string& clip) {
  for (const auto& object : objects) {
    if (!object) continue;
    if (engine::Animation* animation = object->GetComponent<engine::Animation>()) animation->Play(clip);
  }
}

void AnimationGroupPlayer::QueueAll(const std::string& clip) {
  for (const auto& object : objects) {
    if (!object) continue;
    if (engine::Animation* animation = object->GetComponent<engine::Animation>()) animation->PlayQueued(clip);
  }
}

}  // namespace game
