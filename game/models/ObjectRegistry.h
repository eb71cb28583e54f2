#pragma once
// Aims an owned item at a building of the home base: while the player drags
// the item out of the item window, a ghost object with an indicator label
// (the item's icon) follows the finger on the ground, the buildings the item
// can be used on are highlighted, the ghost snaps onto the building under it
// and the base camera scrolls once the finger is over the base. The window
// then takes the accepted target and uses the item on it. A plain singleton.

#include <string_view>

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "game/models/KeyedListRegistry.h"

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

namespace game {

class Building;

class ObjectRegistry {
 public:
  // The indicator label's kind and its two children (of the label prefab).
  static constexpr int32_t kIndicatorLabelKind = 31;
  static constexpr std::string_view kLabelIconChild = "Icon";
  static constexpr std::string_view kLabelDetailChild = "Detail";

  static ObjectRegistry& Instance();
  static void ResetToStart();

  void BeginAiming(const OwnedItemEntryPtr& entry);
  // The finger at a screen position moved by (dx, dy); nothing without a ghost.
  void Drag(const engine::Vector3& finger, float dx, float dy);
  void SetPanelRect(float x, float y, float width, float height) { PanelRect = {x, y, width, height}; }

  OwnedItemEntryPtr GetAimedEntry() const { return AimedEntry; }
  Building* GetTarget() const { return Target.Get(); }
  Building* GetAcceptedTarget() const { return TargetAccepted ? Target.Get() : nullptr; }
  engine::GameObject* GetIndicatorLabel() const { return IndicatorLabel.Get(); }
  engine::GameObject* GetGhost() const { return Ghost.Get(); }
  bool IsTracking() const { return Tracking; }

  // Some eligible building the aimed item can be used on.
  bool AnyEligibleTarget() const;
  // Each frame (the item window's): while an entry is aimed, every
  // eligible building's highlight step; nothing otherwise.
  void StepHighlights();
  void Cancel();
  void CancelAndForget();
  // Every building of the base view: highlight cleared, footprint hidden.
  static void ClearHighlights();

  engine::Ref<engine::GameObject> IndicatorLabel;
  engine::Ref<engine::GameObject> Ghost;
  OwnedItemEntryPtr AimedEntry;
  engine::Ref<Building> Target;
  bool TargetAccepted = false;
  bool Tracking = false;
  engine::Rect PanelRect;

 private:
  ObjectRegistry() = default;
  void CreateGhost(std::shared_ptr<engine::Texture> icon, const engine::Vector3& screen);
  void HighlightEligible();
  void SetTarget(Building* building);
  void SnapToBuilding();
  void ClearGhost();
  // The ground point under a screen position, when the ray hits the ground.
  static bool GroundPoint(const engine::Vector3& screen, engine::Vector3& point);
  GameItem* AimedItem() const;
};

}  // namespace game
