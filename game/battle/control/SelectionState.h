#pragma once
// Which map object is selected, and which one is highlighted as part of a
// group: one instance for the process. The objects' selection hooks run in
// pairs through here, so every object that was selected is deselected once
// (unless the scene is rebuilt and the state cleared). Destroyed objects
// count as none.

#include "engine/object/Ref.h"
#include "game/battle/control/MapObject.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class SelectionState {
 public:
  static SelectionState& Instance();

  // The object becomes the selected one; the one before (when it differs)
  // is deselected first. Selecting the selected object runs no hook.
  void Select(MapObject* object);
  void Deselect();
  // The same pattern for the group highlight.
  void SelectSecondary(MapObject* object);
  void DeselectSecondary();
  // Forgets the selected and previous objects without a hook (the scene is
  // rebuilt).
  void Clear();
  // Forgets the selected object without its hook.
  void ForgetSelected() { selected_.Reset(); }

  MapObject* GetSelected() const { return selected_.Get(); }
  MapObject* GetPrevious() const { return previous_.Get(); }
  MapObject* GetGroupSelected() const { return groupSelected_.Get(); }
  static engine::GameObject* GetGameObjectOf(const engine::Component* component);

  static void ResetToStart();

 private:
  engine::Ref<MapObject> selected_;
  engine::Ref<MapObject> previous_;
  engine::Ref<MapObject> groupSelected_;
  engine::Ref<MapObject> previousGroup_;
};

}  // namespace game
