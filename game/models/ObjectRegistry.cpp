/*
 * Runs the aiming of an owned item at a building. BeginAiming comes first: it stores the entry,
 * creates the ghost with its label and highlights the buildings. Each Drag then moves the ghost
 * over the ground and, once tracking is on, looks up the building beneath it and stores that as
 * the target, accepted or not. Cancel removes the ghost and the highlights but keeps the aimed
 * entry, which CancelAndForget drops as well. The object sits in a client session slot, so after a
 * reset the next Instance() call makes a new one.
 */
#include "game/models/ObjectRegistry.h"

#include <memory>

#include "engine/io/Screen.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Physics.h"
#include "game/base/BaseView.h"
#include "game/base/Building.h"
#include "game/base/WorldLabelManager.h"
#include "game/core/ClientSession.h"
#include "game/models/GameItem.h"
#include "game/base/presentation/ObjectLayoutView.h"
#include "game/models/SceneRefs.h"
#include "game/base/presentation/TouchCameraController.h"
#include "game/models/BaseGrid.h"
#include "game/ui/kit/Quad2D.h"
#include "game/core/ScreenResolution.h"

namespace game {

namespace {

std::unique_ptr<ObjectRegistry>& Slot() { return ClientSession::Held<ObjectRegistry>(); }

TouchCameraController* BaseCamera() {
  engine::Camera* camera = SceneRefs::mainCamera.Get();
  return camera ? camera->gameObject()->GetComponent<TouchCameraController>() : nullptr;
}

}  // namespace

ObjectRegistry& ObjectRegistry::Instance() {
  // The constructor is private, so the object is made with new here rather than by
  // std::make_unique.
  if (!Slot()) Slot().reset(new ObjectRegistry());
  return *Slot();
}

void ObjectRegistry::ResetToStart() { Slot().reset(); }

// The pointer is borrowed from AimedEntry; null when nothing is aimed.
GameItem* ObjectRegistry::AimedItem() const { return AimedEntry ? AimedEntry->Item.get() : nullptr; }

// Writes point only on a hit. The mask limits the ray to the ground layers, so a building's
// collider does not stop it.
bool ObjectRegistry::GroundPoint(const engine::Vector3& screen, engine::Vector3& point) {
  engine::Camera* camera = SceneRefs::mainCamera.Get();
  if (camera == nullptr) return false;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit, engine::Physics::kInfinity,
                                SceneRefs::groundLayerMask)) {
    return false;
  }
  point = hit.point;
  return true;
}

void ObjectRegistry::BeginAiming(const OwnedItemEntryPtr& entry) {
  AimedEntry = entry;
  // A new drag starts over the item panel: tracking starts off again.
  Tracking = false;
  GameItem* item = AimedItem();
  const engine::Vector3 centre(static_cast<float>(engine::Screen::width()) * 0.5f,
                               static_cast<float>(engine::Screen::height()) * 0.5f, 0.0f);
  CreateGhost(item ? item->GetIcon() : nullptr, centre);
  HighlightEligible();
  // Drops the target of an earlier aim and hides its grid.
  SetTarget(nullptr);
}

// An earlier ghost goes first, so there is at most one. If the ray misses the ground or no label
// can be made, the ghost stays without a label.
void ObjectRegistry::CreateGhost(std::shared_ptr<engine::Texture> icon, const engine::Vector3& screen) {
  ClearGhost();
  engine::GameObject* ghost = engine::GameObject::Create("ItemGhost");
  Ghost = ghost;
  if (engine::GameObject* root = SceneRefs::objectRoot.Get()) {
    ghost->transform()->SetParent(root->transform(), false);
    ghost->SetLayer(root->layer());
  }
  engine::Vector3 point;
  if (!GroundPoint(screen, point)) return;
  ghost->transform()->SetPosition(point);
  WorldLabelManager* labels = SceneRefs::worldLabels.Get();
  engine::GameObject* label = labels ? labels->CreateLabel(kIndicatorLabelKind, ghost->transform()) : nullptr;
  if (label == nullptr) return;
  IndicatorLabel = label;
  if (engine::Transform* iconChild = label->transform()->Find(std::string(kLabelIconChild))) {
    if (auto* quad = iconChild->gameObject()->GetComponent<Quad2D>()) quad->SetTexture(std::move(icon));
    engine::Vector3 p = iconChild->localPosition();
    // Lifts the icon by a tenth of the screen height, 64 on a screen 640 high, so it stands above
    // the ghost's point.
    p.y += static_cast<float>(engine::Screen::height()) * 0.1f;
    iconChild->SetLocalPosition(p);
  }
  if (engine::Transform* detail = label->transform()->Find(std::string(kLabelDetailChild))) {
    detail->gameObject()->SetActive(false);
  }
}

void ObjectRegistry::HighlightEligible() {
  GameItem* item = AimedItem();
  if (item == nullptr) return;
  for (const engine::Ref<Building>& ref : BaseView::Instance().GetBuildings()) {
    Building* b = ref.Get();
    if (b == nullptr) continue;
    b->ResetHighlight();
    // Eligible buildings the item does not fit are highlighted too, as not accepted; the others
    // are only reset.
    if (GameItem::IsEligibleBuilding(b)) b->SetHighlight(item->CanUseOnBuilding(b), true);
  }
}

// Reads TargetAccepted, so callers passing a building set that flag first. The highlight is set on
// each call, but the grid is shown only when the target changes, so dragging on within one
// building does not rebuild it.
void ObjectRegistry::SetTarget(Building* building) {
  Building* current = Target.Get();
  if (current != nullptr && current != building) {
    current->HideValidityGrid();
  }
  const bool same = current != nullptr && current == building;
  Target = building;
  // TargetAccepted may still be true here; GetAcceptedTarget returns null all the same, because
  // Target is empty.
  if (building == nullptr) return;
  building->SetHighlight(TargetAccepted, false);
  if (!same) {
    building->ShowValidityGrid(TargetAccepted ? ObjectLayoutView::kCellValid : ObjectLayoutView::kCellBlocked);
  }
}

void ObjectRegistry::Drag(const engine::Vector3& finger, float dx, float dy) {
  engine::GameObject* ghost = Ghost.Get();
  if (ghost == nullptr) return;
  engine::Vector3 point;
  if (!GroundPoint(finger, point)) return;
  ghost->transform()->SetPosition(point);
  TouchCameraController* camera = BaseCamera();
  if (!Tracking) {
    const float edge = camera ? camera->edgeZoneX : 0.0f;
    // Tracking starts left of the edge zone: with a width of 960 and a zone of 0.2, below 768. It
    // ends only beyond 960, so a finger between the two does not switch it back and forth. The
    // drag that turns it on neither snaps nor scrolls.
    Tracking = finger.x < PanelRect.width * (1.0f - edge);
    return;
  }
  SnapToBuilding();
  // Takes effect from the next drag; this one still scrolls below.
  if (finger.x > PanelRect.width) Tracking = false;
  if (camera != nullptr && PanelRect.width > 0.0f) {
    // Converts from panel to screen width: on a panel 480 wide and a screen 960 wide, 240 becomes
    // 480. A width of 0 is excluded above, as it would divide by zero.
    const float x = finger.x * static_cast<float>(ScreenResolution::GetWidth()) / PanelRect.width;
    camera->EdgeScrollAt(x, finger.y, -dx, -dy);
  }
}

void ObjectRegistry::SnapToBuilding() {
  engine::GameObject* ghost = Ghost.Get();
  if (ghost == nullptr) return;
  const engine::Vector3 local = ghost->transform()->localPosition();
  const GridPoint cell = MapObject::ClampToMapCell(local.x, 0.0f, local.z);
  // The grid cell holds a building id; an id without a building gives null and clears the target.
  Building* building = BaseView::Instance().FindBuildingById(BaseGrid::Instance().GetCell(cell.x, cell.y));
  if (building == nullptr || !GameItem::IsEligibleBuilding(building)) {
    SetTarget(nullptr);
    return;
  }
  GameItem* item = AimedItem();
  if (item == nullptr || !item->CanUseOnBuilding(building)) {
    TargetAccepted = false;
    SetTarget(building);
    return;
  }
  // Drag puts the ghost back under the finger before each snap, so a snapped ghost can still leave
  // the building.
  ghost->transform()->SetLocalPosition(building->transform()->localPosition());
  TargetAccepted = true;
  SetTarget(building);
}

bool ObjectRegistry::AnyEligibleTarget() const {
  GameItem* item = AimedItem();
  if (item == nullptr) return false;
  for (const engine::Ref<Building>& ref : BaseView::Instance().GetBuildings()) {
    Building* b = ref.Get();
    if (b != nullptr && GameItem::IsEligibleBuilding(b) && item->CanUseOnBuilding(b)) return true;
  }
  return false;
}

void ObjectRegistry::StepHighlights() {
  if (!AimedEntry) return;
  for (const engine::Ref<Building>& ref : BaseView::Instance().GetBuildings()) {
    Building* b = ref.Get();
    if (b != nullptr && GameItem::IsEligibleBuilding(b)) b->StepHighlight();
  }
}

// The label goes through its manager while there is one, so the manager's count stays right. The
// references are reset at once, so the getters return null from here on.
void ObjectRegistry::ClearGhost() {
  if (engine::GameObject* label = IndicatorLabel.Get()) {
    if (WorldLabelManager* labels = SceneRefs::worldLabels.Get()) {
      labels->DestroyLabel(label);
    } else {
      engine::Object::Destroy(label);
    }
  }
  if (engine::GameObject* ghost = Ghost.Get()) engine::Object::Destroy(ghost);
  IndicatorLabel.Reset();
  Ghost.Reset();
}

void ObjectRegistry::ClearHighlights() {
  for (const engine::Ref<Building>& ref : BaseView::Instance().GetBuildings()) {
    Building* b = ref.Get();
    if (b == nullptr) continue;
    b->ClearHighlight();
    b->HideValidityGrid();
  }
}

void ObjectRegistry::Cancel() {
  ClearGhost();
  ClearHighlights();
}

void ObjectRegistry::CancelAndForget() {
  AimedEntry.reset();
  Cancel();
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::ObjectRegistry, &ObjectRegistry::ResetToStart);
}  // namespace

}  // namespace game
