#pragma once
// Pauses and resumes every pausable component under a scene object at once
// (a building lifted off the map and put down again).

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class ComponentPauseSet {
 public:
  // Every running pausable component on the object and its children
  // (inactive ones too) is paused; nothing for a null object.
  static void PauseAll(engine::GameObject* object);
  // Every paused one is running again, told how long it was held.
  static void ResumeAll(engine::GameObject* object);
};

}  // namespace game
