#pragma once
// Base of the windows that belong to one ability (countdown, confirmation
// and similar panels). The client opens an ability's panel as the ability
// begins and closes and destroys it as it plays the ability's end, which is
// after the ability is gone: a panel reads the ability through its
// null-checked reference, and its view through the record that outlives it.
// A panel's close operations end the ability through
// AbilityRegistry::RemoveAbility(GetAbility()).
//
// Some panel kinds hold the ability view while they show: each keeps a
// class-wide showing flag and enters it with RegisterExclusiveFlag once. An
// ability that ends while one of them is set leaves the view to that panel;
// the registry's end-of-battle reset clears them all.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

class BattleAbility;
class MessageBoxPopup;
struct AbilityView;

class AbilityPanel : public Screen2DHandler {
 public:
  engine::Ref<BattleAbility> ability;
  std::shared_ptr<AbilityView> abilityView;

  // The ability and its view record.
  void SetAbility(BattleAbility* owner);
  BattleAbility* GetAbility() const;
  // The ability's own camera, null without one (also once the ability is
  // gone, if the camera went with it).
  engine::Camera* OwnCamera() const;
  // The gunship and the diving strike ask before a stop button ends them.
  static bool AsksBeforeStop(int32_t abilityType);

  // A panel kind's class-wide showing flag; entered once however often given.
  static void RegisterExclusiveFlag(bool* flag);
  static bool AnyExclusiveShowing();
  static void ClearExclusiveFlags();

  // The question the panel has open (stop, cancel or leave): it closes
  // with the panel.
  engine::Ref<MessageBoxPopup> confirmBox;
  using Screen2DHandler::Close;
  void Close(bool flag) override;

 protected:
  // What the panels that draw an aiming line share. Held: the panel shown,
  // the battle input off, the main camera's object off and the ability's
  // view camera's on; not held, the reverse.
  void HoldView(bool held);
  // A confirmed line turns red: a line renderer's colours, else the colour
  // of the line model's renderer (nothing without either).
  static void MarkLineConfirmed(engine::GameObject* line);
  // Activates the battle map root's child of that name, when present.
  static void ShowMapChild(const char* name);

 private:
  static std::vector<bool*>& exclusiveFlags();
};

}  // namespace game
