// The unit detail window's 3D preview: the selected commander's model in a
// variant, posed as a standing unit, framed by its variant, with a backdrop
// behind it, and turned by a finger or mouse drag that began on it.

#include <algorithm>
#include <array>
#include <string>

#include "engine/input/Input.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/CommanderUnit.h"
#include "game/data/GameDataRegistry.h"
#include "game/data/PrefabSpawner.h"
#include "game/data/rows/CommanderVariantRow.h"
#include "game/models/ProgressRecord.h"
#include "game/base/presentation/ModelPresenter.h"
#include "game/screens/commanders/UnitDetailWindow.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Element3D.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/kit/VeskerUI.h"
#include "game/ui/windows/TimescaleIndependentAnimation.h"
#include "game/models/SceneRefs.h"
#include "engine/runtime/Coroutine.h"

namespace game {
namespace {

constexpr float kPreviewSpin = 0.2f;  // degrees per second
constexpr float kFirstTurn = -90.0f;
// Turn uses just the direction of a movement, so this is the whole step of one call in degrees,
// and a drag's speed depends on how many frames report movement, not on how far the pointer
// travels.
constexpr float kDragTurn = 8.0f;
// The preview unit's side value: the first side, off every battle layer.
constexpr int32_t kPreviewSide = 3;
constexpr int32_t kLargeFramedCommander = 12;
constexpr int32_t kNarrowBackdropCommander = 13;
// This id stands in neither table. BuildPreviewModel tests for it before any table search and
// picks one of the two constants below by its currentVariant argument.
constexpr int32_t kTwoFramedVariant = 39;
constexpr int32_t kItemPage = 3;

// Up to six variant ids per row; variant ids start at 1, so 0 pads a row.
struct Framing {
  std::array<int32_t, 6> ids;
  // Orthographic half-height of the view: a larger value shows more space, so the model looks
  // smaller.
  float size;
  engine::Vector3 position;
  // Extra degrees about the model's own vertical axis, added to the first turn. With kFirstTurn at
  // -90, a row's 30 leaves the model at -60.
  float turn;
};

// The two build operations' own table; every id it lacks goes to the other.
const Framing kMainFraming[] = {
    {{26}, 0.8f, {-0.03f, 0.75f, -1}, 0},
    {{30}, 0.64f, {0, 0.61f, -1}, 0},
    {{31}, 0.67f, {0, 0.63f, -1}, 0},
    {{32, 33}, 0.63f, {0, 0.59f, -1}, 0},
    {{34, 43}, 0.64f, {0, 0.59f, -1}, 0},
    {{35, 42}, 0.62f, {0, 0.59f, -1}, 0},
    {{36}, 0.58f, {0, 0.55f, -1}, 0},
    {{37}, 0.6f, {0, 0.57f, -1}, 0},
    {{38}, 0.61f, {0, 0.57f, -1}, 0},
    {{40}, 0.63f, {0, 0.57f, -1}, 0},
    {{41}, 0.62f, {0, 0.58f, -1}, 0},
    {{44, 45, 46, 1131}, 0.58f, {0.08f, 0.36f, -1}, 30},
    {{47}, 0.68f, {-0.03f, 0.66f, -1}, 0},
    {{53}, 0.7f, {-0.03f, 0.66f, -1}, 0},
};
// Variant 39 as the current variant, and as the variant page previews it.
const Framing kCurrentVariant39{{kTwoFramedVariant}, 0.66f, {0, 0.63f, -1}, 0};
const Framing kPreviewedVariant39{{kTwoFramedVariant}, 0.64f, {0, 0.6f, -1}, 0};

// Searched only for a variant that kMainFraming lacks, so an id entered in both tables would take
// its main row.
const Framing kOtherFraming[] = {
    {{5, 6, 29, 153, 154, 1151}, 0.61f, {-0.03f, 0.57f, -1}, 0},
    {{17, 18, 50, 54}, 0.62f, {-0.03f, 0.57f, -1}, 0},
    {{21}, 0.63f, {-0.03f, 0.6f, -1}, 0},
    {{24, 162, 164}, 0.65f, {-0.03f, 0.62f, -1}, 0},
    {{161, 163}, 0.65f, {-0.03f, 0.6f, -1}, 0},
    {{1011}, 0.7f, {0.1f, 0.6f, -1}, 0},
    {{1021}, 0.78f, {-0.03f, 0.63f, -1}, 0},
    {{1031}, 0.69f, {-0.03f, 0.58f, -1}, 0},
    {{1041}, 0.67f, {-0.03f, 0.58f, -1}, 0},
    {{1051}, 0.58f, {-0.03f, 0.49f, -1}, 0},
    {{1061}, 0.65f, {-0.03f, 0.57f, -1}, 0},
    {{1071}, 0.62f, {-0.03f, 0.53f, -1}, 0},
    {{1081}, 0.6f, {-0.03f, 0.5f, -1}, 0},
    {{1091}, 0.67f, {-0.03f, 0.55f, -1}, 0},
    {{1111, 1121, 1141}, 0.65f, {0.06f, 0.57f, -1}, 0},
    {{1161}, 0.7f, {-0.03f, 0.66f, -1}, 0},
};

// The framing that remains when neither the commander nor the variant has one of its own.
constexpr engine::Vector3 kBaseFraming{-0.03f, 0.57f, -1};
constexpr float kBaseSize = 0.6f;
constexpr engine::Vector3 kLargeFraming{-0.03f, 0.61f, -1};
constexpr float kLargeSize = 0.64f;

template <size_t N>
const Framing* FramingOf(const Framing (&table)[N], int32_t variant) {
  // The rows are padded with 0, so without this test a variant of 0 would match the padding of the
  // first row that has some.
  if (variant <= 0) return nullptr;
  for (const Framing& framing : table) {
    // The first row holding the id wins. The result points into the static table, so it stays
    // valid after the call.
    if (std::find(framing.ids.begin(), framing.ids.end(), variant) != framing.ids.end()) return &framing;
  }
  return nullptr;
}

// Replaces the camera's size and position but adds to the model's rotation. Calling it twice for
// the same model would therefore turn the model twice, while the camera would end up the same.
void Apply(const Framing& framing, engine::Camera& camera, engine::GameObject* model) {
  camera.SetOrthographicSize(framing.size);
  camera.transform()->SetLocalPosition(framing.position);
  if (framing.turn != 0.0f && model != nullptr) {
    model->transform()->Rotate(engine::Vector3{0.0f, framing.turn, 0.0f}, engine::Space::Self);
  }
}

// Turns against the sign of the movement by one fixed step: a dx of 3 and a dx of 40 both give -8
// degrees, a dx of -1 gives 8. A dx of 0 does nothing, so a pointer at rest leaves the model as it
// is.
void Turn(engine::GameObject* model, float dx) {
  if (model == nullptr || dx == 0.0f) return;
  model->transform()->Rotate(engine::Vector3{0.0f, dx < 0.0f ? kDragTurn : -kDragTurn, 0.0f}, engine::Space::Self);
}

}  // namespace

// Looks up the row of the selected record's own commander and variant and builds it as the current
// variant. Without a view, a record or a row the present preview is left untouched.
void UnitDetailWindow::ShowCommanderModel() {
  if (!PreviewView || !SelectedRecord) return;
  BattleWorld::Instance().stopped = false;
  const auto row = GameDataRegistry::Instance().GetCommanderVariantRow(SelectedRecord->commanderId,
                                                                       SelectedRecord->variant);
  if (!row) return;
  BuildPreviewModel(*row, true);
}

// Previews a row chosen by the caller, whatever variant the selected record has. Passing false
// matters only for variant 39, which is framed differently here.
void UnitDetailWindow::ShowVariantModel(const CommanderVariantRow* row) {
  if (row == nullptr || !PreviewView) return;
  BattleWorld::Instance().stopped = false;
  BuildPreviewModel(*row, false);
}

// Spawns the model, hands it to the view, poses it, then frames it from general to specific: base,
// commander, variant. Each later step overwrites the camera values of the one before, so the order
// decides which framing wins. A failed spawn returns before any member is changed.
void UnitDetailWindow::BuildPreviewModel(const CommanderVariantRow& row, bool currentVariant) {
  engine::GameObject* model = PrefabSpawner::SpawnEffectB(row.modelName);
  if (model == nullptr) return;
  engine::Ref<CommanderUnit> commander(model->GetComponent<CommanderUnit>());
  if (commander) commander->commanderId = row.commanderId;
  model->AddComponent<ModelPresenter>()->TurnSpeed = kPreviewSpin;
  const engine::Ref<engine::GameObject> alive(model);
  if (!alive) return;
  Element3D* view = PreviewView.Get();
  view->SetModel(model);
  PreviewUnit = model->GetComponent<BattleUnit>();
  if (BattleUnit* unit = PreviewUnit.Get()) {
    // The state is set here so that the unit stands in the preview without being registered in the
    // battle.
    unit->ChangeState(BattleUnit::kStateUnregistered);
    unit->movementLayer = kPreviewSide;
  }
  model->transform()->Rotate(engine::Vector3{0.0f, kFirstTurn, 0.0f}, engine::Space::Self);
  if (engine::Camera* camera = view->previewCamera.Get()) {
    camera->transform()->SetLocalPosition(kBaseFraming);
    camera->SetOrthographicSize(kBaseSize);
    // Only a fallback for commander 12: if its variant has a row of its own, the calls below
    // replace this position and size.
    if (commander && commander->commanderId == kLargeFramedCommander) {
      camera->transform()->SetLocalPosition(kLargeFraming);
      camera->SetOrthographicSize(kLargeSize);
    }
    if (row.variant == kTwoFramedVariant) {
      Apply(currentVariant ? kCurrentVariant39 : kPreviewedVariant39, *camera, model);
    } else if (const Framing* framing = FramingOf(kMainFraming, row.variant)) {
      Apply(*framing, *camera, model);
    } else {
      // Reads the model back from the view, so it depends on SetModel having been called above.
      FrameOtherVariant(row.variant);
    }
    // Commander 13 gets a closer near plane, so parts of its model between 0.1 and 0.3 units from
    // the camera are still drawn.
    camera->SetNearClipPlane(row.commanderId == kNarrowBackdropCommander ? 0.1f : 0.3f);
  }
  if (engine::GameObject* backdrop = PreviewBackdrop.Get()) {
    const bool narrow = row.commanderId == kNarrowBackdropCommander;
    backdrop->transform()->SetLocalPosition({narrow ? 182.0f : 189.0f, 276.0f, -6.0f});
    backdrop->transform()->SetLocalScale({narrow ? 342.0f : 400.0f, 400.0f, 1.0f});
  }
  // RotatePreview turns the model through this reference, so drags act on the new model from here
  // on.
  PreviewModel = model;
}

// Takes the model from the view instead of an argument. A variant without a row keeps the framing
// that the camera already has.
void UnitDetailWindow::FrameOtherVariant(int32_t variant) {
  Element3D* view = PreviewView.Get();
  engine::Camera* camera = view != nullptr ? view->previewCamera.Get() : nullptr;
  const Framing* framing = FramingOf(kOtherFraming, variant);
  if (camera == nullptr || framing == nullptr) return;
  Apply(*framing, *camera, view->GetModel());
}

void UnitDetailWindow::LateUpdate() { UpdatePreviewInput(); }

// Refreshes the touch and drops ended drags first, then looks for a new drag, then turns the
// model. A drag that begins in this frame can thus reach RotatePreview in the same frame.
void UnitDetailWindow::UpdatePreviewInput() {
  if (engine::Input::touchCount() == 0) {
    // -1 means that no finger holds the preview. It is reset only once all touches are gone.
    PreviewFingerId = -1;
  } else {
    PreviewTouch = engine::Input::GetTouch(0);
  }
  if (engine::Input::GetMouseButtonUp(0) && PreviewMouseDrag) PreviewMouseDrag = false;
  // The search for a new drag is skipped only while a finger and the mouse both hold the preview.
  if (PreviewFingerId == -1 || !PreviewMouseDrag) BeginPreviewDrag();
  if (PreviewFingerId == PreviewTouch.fingerId || PreviewMouseDrag) RotatePreview();
}

// Casts a ray from the interface camera through the point, against the preview layer only, so
// colliders on other layers can't block it. The nearest hit counts if its tag equals the touch
// target's tag; it need not be the target object itself.
bool UnitDetailWindow::HitsPreviewTarget(engine::Vector2 screenPoint) const {
  VeskerUI* kit = VeskerUI::Instance();
  engine::Camera* camera = kit != nullptr ? kit->interfaceCamera.Get() : nullptr;
  const engine::GameObject* target = PreviewTouchTarget.Get();
  if (camera == nullptr || target == nullptr) return false;
  const int32_t mask = engine::LayerMask::GetMask({std::string(kPreviewLayer)});
  engine::RaycastHit hit;
  const engine::Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
  if (!engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity, mask) || hit.collider == nullptr) return false;
  return hit.collider->gameObject()->CompareTag(target->tag());
}

void UnitDetailWindow::BeginPreviewDrag() {
  // A touch that has just begun settles the frame, hit or miss, so the mouse is not asked as well.
  // A touch in a later phase falls through to the mouse test.
  if (engine::Input::touchCount() > 0 && PreviewTouch.phase == engine::TouchPhase::Began) {
    PreviewPointer = PreviewTouch.position;
    if (HitsPreviewTarget(PreviewPointer)) PreviewFingerId = PreviewTouch.fingerId;
    return;
  }
  if (!engine::Input::GetMouseButtonDown(0)) return;
  const engine::Vector3 mouse = engine::Input::mousePosition();
  // Start point for the first mouse difference in RotatePreview; without it the first step would
  // be measured from an older drag.
  PreviewPointer = {mouse.x, mouse.y};
  if (HitsPreviewTarget(PreviewPointer)) PreviewMouseDrag = true;
}

void UnitDetailWindow::RotatePreview() {
  // On this page the model turns only while the list is visible; a drag already begun stays held
  // but has no effect.
  if (PageMode == kItemPage && !(ListView && ListView->IsVisible())) return;
  if (PreviewFingerId == PreviewTouch.fingerId && PreviewTouch.phase == engine::TouchPhase::Moved) {
    // The return keeps one movement from being applied a second time through the mouse branch.
    Turn(PreviewModel.Get(), PreviewTouch.deltaPosition.x);
    return;
  }
  if (PreviewMouseDrag && engine::Input::GetMouseButton(0)) {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    Turn(PreviewModel.Get(), mouse.x - PreviewPointer.x);
    // Moves the reference point along, so the next difference covers one frame only and a change
    // of direction shows at once.
    PreviewPointer = {mouse.x, mouse.y};
  }
}

// ---- the banner and the preview's action ----

namespace {

constexpr int32_t kIdleState = 0;
constexpr int32_t kFirstPoseState = 1;
constexpr int32_t kSecondPoseState = 5;

engine::IEnumerator HideBannerAfter(engine::Ref<UnitDetailWindow> window) {
  // The window may be gone when the wait ends, so the reference is tested afterwards and not
  // before.
  co_await engine::WaitForSeconds{UnitDetailWindow::kBannerCloseSeconds};
  if (window && window->banner) window->banner->SetVisible(false);
}

}  // namespace

// Tapping the banner is allowed only from the moment its animation reports the waiting clip;
// OnBannerTap ignores earlier taps.
void UnitDetailWindow::OnIntroAnimationEvent(const UiEvent& event) {
  auto* sender = event.GetSenderAs<Element2D>();
  auto* animation = sender != nullptr ? sender->GetComponent<TimescaleIndependentAnimation>() : nullptr;
  if (animation != nullptr && animation->GetCurrentClipName() == kBannerWaitClip) BannerWaiting = true;
}

void UnitDetailWindow::OnBannerTap(const UiEvent&) {
  if (!BannerWaiting) return;
  // Cleared before anything else, so a second tap during the closing clip does nothing.
  BannerWaiting = false;
  if (bannerTapPart) bannerTapPart->SetVisible(false);
  if (Element2D* motion = bannerAnimation.Get()) {
    if (auto* animation = motion->GetComponent<TimescaleIndependentAnimation>()) animation->Play(std::string(kBannerCloseClip));
  }
  SceneRefs::DisableCameraComponent(SceneRefs::mainCamera.Get());
  // The banner stays visible for the closing clip and is hidden by the coroutine after
  // kBannerCloseSeconds.
  HideBannerLater();
}

void UnitDetailWindow::HideBannerLater() { StartCoroutine(HideBannerAfter(engine::Ref<UnitDetailWindow>(this))); }

// Stops the spin, faces the unit to a fixed angle and steps its state round the cycle 0, 1, 5, 0.
// In any other state the unit is still stopped and faced, but its state is kept.
void UnitDetailWindow::OnPreviewActionClick(const UiEvent&) {
  BattleUnit* unit = PreviewUnit.Get();
  if (unit == nullptr) return;
  if (auto* spin = unit->GetComponent<ModelPresenter>()) spin->TurnSpeed = 0.0f;
  // Sets an absolute angle, so whatever the spin and earlier drags added is discarded.
  unit->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  const int32_t state = unit->GetState();
  if (state == kIdleState) {
    unit->ChangeState(kFirstPoseState);
  } else if (state == kFirstPoseState) {
    unit->ChangeState(kSecondPoseState);
  } else if (state == kSecondPoseState) {
    unit->ChangeState(kIdleState);
  }
}

}  // namespace game
