/*
 * Drives one reward icon from its appearance near the interface camera to a counter on the
 * display. After the appear delay, Update runs the scale, amount, bounce and slide steps in a
 * fixed order. StartFlight switches to the launch countdown, ScaleStep then starts the tween, and
 * the tween's completion callback leads to the final shrink and Finish. Bounce and slide move the
 * root object while the tween moves its child, so the two motions add up. The steps reach scene
 * objects through handles and do without those that are empty.
 */
#include "game/scene/RewardFlyIcon.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/math/Convert.h"
#include "engine/media/Camera.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/base/WorldLabelManager.h"
#include "game/battle/units/VeskerAnimation.h"
#include "game/data/ResourceLoader.h"
#include "game/models/SceneRefs.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/Quad2D.h"
#include "game/core/ScreenResolution.h"
#include "game/ui/kit/UILabel3D.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {
namespace {

// Where the icon appears, relative to the interface camera.
constexpr engine::Vector3 kAppearOffset{0.0f, -5.0f, 2.0f};

engine::Camera* KitCamera() {
  VeskerUI* root = VeskerUI::Instance();
  return root != nullptr ? root->interfaceCamera.Get() : nullptr;
}

engine::GameObject* Child(engine::GameObject* parent, std::string_view name) {
  if (parent == nullptr) return nullptr;
  engine::Transform* child = parent->transform()->Find(std::string(name));
  return child != nullptr ? child->gameObject() : nullptr;
}

template <class T>
T* ChildComponent(engine::GameObject* parent, std::string_view name) {
  engine::GameObject* child = Child(parent, name);
  return child != nullptr ? child->GetComponent<T>() : nullptr;
}

engine::GameObject* FindObject(std::string_view name) { return engine::GameObject::Find(std::string(name)); }

// Kinds 2 to 7 index the icon table from 0, so kind 4 takes entry 2, and the given texture is
// ignored. Other kinds keep it; it may be null, in which case SetUpView leaves the label's texture
// alone.
std::shared_ptr<engine::Texture> KindTexture(int32_t kind, int32_t sizeClass, std::shared_ptr<engine::Texture> given) {
  if (kind < 2 || kind > 7) return given;
  std::string_view name = RewardFlyIcon::kKindIcons[kind - 2];
  if (kind == RewardFlyIcon::kTwoIconKind && sizeClass >= RewardFlyIcon::kLargeIconSizeClass) {
    name = RewardFlyIcon::kKind5LargeIcon;
  }
  return ResourceLoader::Instance().LoadCategory14Icon(name);
}

}  // namespace

RewardFlyIcon::RewardFlyIcon(int32_t kind, int32_t index, int32_t count, std::shared_ptr<engine::Texture> texture,
                             std::string_view amountText, std::string_view captionText, int32_t sizeClass)
    : kind(kind), slideStart(engine::Time::time()), index(index), count(count) {
  texture = KindTexture(kind, sizeClass, std::move(texture));
  WorldLabelManager* labels = SceneRefs::worldLabels.Get();
  engine::GameObject* object = labels != nullptr ? labels->CreateLabel(kLabelKind, nullptr) : nullptr;
  iconObject = object;
  // A frame of zero height is passed over, since Layout divides by baseSize.
  if (auto* frame = ChildComponent<Quad2D>(object, kFrameChild); frame != nullptr && frame->GetSize().y > 0.0f) {
    baseSize = frame->GetSize().y;
  }
  engine::Camera* camera = KitCamera();
  const engine::Vector3 at = (camera != nullptr ? camera->transform()->position() : engine::Vector3{}) + kAppearOffset;
  // floorY starts as an offset and becomes a world height here: an offset of -32 with the camera
  // at 40 gives 40 - 5 - 32 = 3.
  floorY += at.y;
  if (object != nullptr) {
    object->transform()->SetPosition(at);
    ApplyScale(object);
    SetUpView(texture, amountText, captionText);
  }
  Layout(at.x);
}

RewardFlyIcon::~RewardFlyIcon() {
  // The callback holds a bare pointer to this icon, so an animation that outlives the icon must
  // not keep it.
  if (VeskerAnimation* animation = tween.Get()) animation->onComplete = nullptr;
}

void RewardFlyIcon::SetUpView(const std::shared_ptr<engine::Texture>& texture, std::string_view amountText,
                              std::string_view captionText) {
  engine::GameObject* object = iconObject.Get();
  if (auto* label3d = object->GetComponent<UILabel3D>()) label3d->scaleByDistance = false;
  if (engine::GameObject* icon = Child(object, kIconChild)) {
    if (auto* label = icon->GetComponent<Label2D>(); label != nullptr && texture) label->SetTexture(texture);
    if (auto* animation = icon->GetComponent<VeskerAnimation>()) {
      tween = animation;
      // StartFlightNow reads the target without a null check, so it has to be set along with the
      // tween.
      animation->SetTarget(icon);
      animation->onComplete = [this] { OnArrived(); };
    }
  }
  if (auto* amount = ChildComponent<Label2D>(object, kAmountChild)) {
    amountLabel = amount;
    amount->SetText(amountText);
    amount->SetVisible(true);
  }
  if (auto* element = ChildComponent<Element2D>(object, kMarkerChild)) {
    marker = element;
    element->SetVisible(false);
  }
  if (auto* caption = ChildComponent<Label2D>(object, kCaptionChild)) {
    caption->SetText(captionText);
    caption->SetVisible(true);
  }
}

// Places the slot for index in a row centred on x. With unit 100 and three icons the spread is 300
// and the step 150, so the slots lie at -150, 0 and 150 from x.
void RewardFlyIcon::Layout(float x) {
  if (engine::Camera* camera = KitCamera()) unit = camera->orthographicSize() / 3.0f;
  maxScale = scaleSpeed = unit / baseSize;
  int32_t spread = engine::SaturateToInt32(unit * static_cast<float>(count - 1) * 1.5f);
  const int32_t limit = engine::SaturateToInt32(static_cast<float>(ScreenResolution::GetWidth()) * 3.0f * 0.25f);
  int32_t step = 0;
  // A limit of 852 for eight icons gives a whole-number step of 852 / 7 = 121, so the last slot
  // lies at -426 + 847 = 421 rather than 426.
  if (spread > limit) {
    // Only a row of two or more spreads at all.
    step = limit / (count - 1);
    spread = limit;
  } else {
    step = engine::SaturateToInt32(unit * 1.5f);
  }
  slideStartX = x;
  slideTargetX = x - static_cast<float>(spread) * 0.5f + static_cast<float>(index * step);
  // Fast at first, easing into the slot at the end of the slide.
  const float dx = slideTargetX - x;
  slideSpeed = dx / slideSeconds * 1.5f;
  slideAcceleration = 2.0f * (dx - slideSeconds * slideSpeed);
}

// Rows of up to four leave 0.25 s between launches; longer ones share out one second. Of three
// icons index 0 waits 0.5 s and index 2 not at all; of eight, index 0 waits 0.875 s.
void RewardFlyIcon::StartFlight(std::function<void(int32_t)> callback) {
  state = FlyIconState::Launching;
  onFinished = std::move(callback);
  const float step = count < 5 ? 0.25f : 1.0f / static_cast<float>(count);
  launchDelay = step * static_cast<float>(count - index - 1);
}

void RewardFlyIcon::Update() {
  if (state == FlyIconState::Done) return;
  const float dt = engine::Time::deltaTime();
  if (appearDelay > 0.0f) {
    appearDelay -= dt;
    // Reaching 0 exactly starts the slide too, or it would count from the
    // icon's creation.
    if (appearDelay <= 0.0f) {
      appearDelay = 0.0f;
      slideStart = engine::Time::time();
    }
    return;
  }
  ScaleStep(dt);
  // ScaleStep may have called Finish, which destroys the object the later steps move.
  if (state == FlyIconState::Done) return;
  AmountStep(dt);
  BounceStep(dt);
  SlideStep();
}

void RewardFlyIcon::ApplyScale(engine::GameObject* object) const {
  if (object != nullptr) object->transform()->SetLocalScale({scale, scale, scale});
}

// Appearing grows the icon to maxScale. Launching first waits, then brings the scale to 1 and
// takes off in the frame after it gets there. Arrived shrinks to 0 and finishes.
void RewardFlyIcon::ScaleStep(float dt) {
  switch (state) {
    case FlyIconState::Appearing:
      if (scale < maxScale) {
        scale = std::min(scale + dt * scaleSpeed, maxScale);
        ApplyScale(iconObject.Get());
      }
      break;
    case FlyIconState::Launching:
      if (launchDelay > 0.0f) {
        launchDelay = std::max(launchDelay - dt, 0.0f);
        break;
      }
      // An exact compare works because the clamps below end on precisely 1.
      if (scale == 1.0f) {
        StartFlightNow();
        break;
      }
      scale = scale < 1.0f ? std::min(scale + dt * scaleSpeed, 1.0f) : std::max(scale - dt * scaleSpeed, 1.0f);
      ApplyScale(iconObject.Get());
      break;
    case FlyIconState::Arrived: {
      scale -= dt * scaleSpeed;
      const bool gone = scale <= 0.0f;
      if (gone) scale = 0.0f;
      VeskerAnimation* animation = tween.Get();
      // Shrinks the child the tween moved, not the root; without a tween the scale still counts
      // down, so Finish is reached.
      ApplyScale(animation != nullptr ? animation->GetTarget() : nullptr);
      if (gone) Finish();
      break;
    }
    default:
      break;
  }
}

void RewardFlyIcon::AmountStep(float dt) {
  const auto s = static_cast<int32_t>(state);
  Label2D* label = amountLabel.Get();
  if (launchDelay > 0.0f || s < 1 || s > 99 || label == nullptr) return;
  engine::Vector3 local = label->transform()->localScale();
  if (local.x <= 0.0f) return;
  // Squeezes the width alone: from 1, at 4 per second, it is gone in a quarter of a second.
  local.x = std::max(local.x - 4.0f * dt, 0.0f);
  label->transform()->SetLocalScale(local);
}

void RewardFlyIcon::BounceStep(float dt) {
  engine::GameObject* object = iconObject.Get();
  if (bounceDone || object == nullptr) return;
  engine::Vector3 at = object->transform()->position();
  if (at.y <= floorY) return;
  bounceSpeed -= dt * gravity;
  float height = at.y + dt * bounceSpeed;
  if (height < floorY) {
    // With a damping of 3, hitting at a speed of -90 and ending 6 below the floor gives a speed of
    // 30 and a height 2 above it. Three rebounds are allowed, and the fourth contact rests the
    // icon on the floor.
    if (bounceCount <= 2) {
      // Each rebound leaves at a third of the speed it came with.
      ++bounceCount;
      bounceSpeed = -bounceSpeed / bounceDamping;
      height = floorY + (floorY - height) / bounceDamping;
    } else {
      bounceDone = true;
      bounceSpeed = 0.0f;
      height = floorY;
    }
  }
  at.y = height;
  object->transform()->SetPosition(at);
}

void RewardFlyIcon::SlideStep() {
  engine::GameObject* object = iconObject.Get();
  if (slideDone || object == nullptr) return;
  const float s = engine::Time::time() - slideStart;
  // The slot itself is the default, so the last step lands on it exactly, however long that frame
  // was.
  float x = slideTargetX;
  if (s < slideSeconds) {
    x = slideStartX + s * slideSpeed + s * s * slideAcceleration * 0.5f;
  } else {
    slideDone = true;
  }
  engine::Vector3 at = object->transform()->position();
  at.x = x;
  object->transform()->SetPosition(at);
}

void RewardFlyIcon::StartFlightNow() {
  if (state != FlyIconState::Appearing && state != FlyIconState::Launching) return;
  state = FlyIconState::Flying;
  engine::GameObject* anchor = FindObject(kHudAnchor);
  if (anchor == nullptr) {
    // Nowhere to fly to: the icon is done at once, its kind still reported.
    Finish();
    return;
  }
  engine::Vector3 target = anchor->transform()->position();
  engine::GameObject* counter = nullptr;
  switch (kind) {
    case 1: counter = FindObject(kHudCounterA); break;
    case 2: counter = FindObject(kHudCounterB); break;
    case 3: counter = FindObject(kHudCounterC); break;
    case 4:
      counter = FindObject(kHudCounterD);
      if (counter == nullptr) counter = FindObject(kHudCounterC);
      break;
    case 5: counter = FindObject(kHudCounterE); break;
    default: break;
  }
  if (counter != nullptr) {
    target = counter->transform()->position();
    if (kind == 1) {
      // Counter A's icon sits at its element's corner.
      if (auto* quad = counter->GetComponent<Quad2D>()) {
        target += engine::Vector3{quad->GetSize().x * 0.5f, -quad->GetSize().y * 0.5f, 0.0f};
      }
    }
  }
  VeskerAnimation* animation = tween.Get();
  if (animation == nullptr) {
    // No tween to carry it: it has arrived where it is.
    OnArrived();
    return;
  }
  // Converted once, at launch: the child flies relative to its root, so the end point moves along
  // if the root still slides or bounces.
  const engine::Vector3 local = animation->transform()->InverseTransformPoint(target);
  if (animation->IsPlaying()) animation->Reset();
  const engine::Vector3 current = animation->GetTarget()->transform()->localPosition();
  const float tx = local.x;
  const float ty = local.y;
  // The way point lies a quarter of the way across and a tenth of the height change to the other
  // side: from (0, 0) to (200, 100) it is (50, -10), so the icon dips before it rises.
  animation->PlayPath({{tx * 0.25f + current.x * 0.75f, current.y + (ty - current.y) / -10.0f, 0.0f}, {tx, ty, 0.0f}},
                      kFlightSeconds, kFlightEasing, true);
}

void RewardFlyIcon::Finish() {
  // Done is set before the callback, so code called from it sees a finished icon whose object is
  // already let go.
  state = FlyIconState::Done;
  DestroyObject();
  if (onFinished) onFinished(kind);
}

void RewardFlyIcon::SetMarkerVisible(bool visible) {
  if (Element2D* element = marker.Get()) element->SetVisible(visible);
}

// A second call finds the handle empty and does nothing, so both Finish and the drop may call
// this.
void RewardFlyIcon::DestroyObject() {
  engine::GameObject* object = iconObject.Get();
  if (object == nullptr) return;
  // The label manager forgets labels whose object is gone.
  engine::Object::Destroy(object);
  iconObject.Reset();
}

}  // namespace game
