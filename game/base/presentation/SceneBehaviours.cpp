/*
 * Holds small scene components that work apart from one another: a debug panel, a texture sheet
 * player, a trail reset, a look switch for an object that blocks the view, and the walking
 * animation of a battle unit. Each keeps its own state between frames. The last one does more than
 * animate, as its Update also advances the unit along its path.
 */
#include "game/base/presentation/SceneBehaviours.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/io/Screen.h"
#include "engine/media/Animation.h"
#include "engine/media/Camera.h"
#include "engine/media/GUI.h"
#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/media/TrailRenderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Time.h"
#include "game/battle/core/BattleClock.h"
#include "game/battle/core/BattleEntity.h"
#include "game/battle/core/BattleWorld.h"
#include "game/battle/core/FixedVector.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/MaterialSwap.h"
#include "game/models/SceneObjects.h"
#include "game/models/BaseGrid.h"

namespace game {

// ---- DebugTogglePanel ----

void DebugTogglePanel::Start() { Press(0); }

// The button's index goes straight to Press, so the order of kButtons must match the cases there.
void DebugTogglePanel::OnGUI() {
  for (size_t i = 0; i < kButtons.size(); ++i) {
    if (engine::GUI::Button(kButtons[i].rect, std::string(kButtons[i].label))) Press(i);
  }
}

// Start also presses button 0, so the panel begins with every object hidden. The other buttons
// touch only the objects they name and leave the rest as they were.
void DebugTogglePanel::Press(size_t button) {
  // Buttons 2 to 8 (index 1 to 7): each pair of objects shows one of two;
  // object 5 has a button of its own.
  switch (button) {
    case 0:
      for (size_t i = 0; i < objects.size(); ++i) SetShown(i, false);
      break;
    case 1:
      SetShown(0, true), SetShown(1, false);
      break;
    case 2:
      SetShown(0, false), SetShown(1, true);
      break;
    case 3:
      SetShown(2, true), SetShown(3, false);
      break;
    case 4:
      SetShown(2, false), SetShown(3, true);
      break;
    case 5:
      SetShown(4, true);
      break;
    case 6:
      SetShown(5, true), SetShown(6, false);
      break;
    case 7:
      SetShown(5, false), SetShown(6, true);
      break;
    default:
      break;
  }
}

void DebugTogglePanel::SetShown(size_t object, bool shown) {
  // An empty slot is passed over. The cases reach index 6, so the list needs seven entries for
  // at() to succeed.
  if (engine::GameObject* target = objects.at(object).Get()) target->SetActive(shown);
}

// ---- TextureSheetAnimator ----

void TextureSheetAnimator::Start() {
  frameCount = columns * rows;
  timer = frameTime;
  frame = 0;
}

void TextureSheetAnimator::Update() {
  engine::Renderer* renderer = GetComponent<engine::Renderer>();
  timer -= engine::Time::deltaTime();
  bool stepped = false;
  // One long frame can advance several pictures. With a frame time of 0.1 and the timer at -0.25,
  // three rounds bring it to 0.05 and the frame moves on by three.
  while (timer < 0.0f) {
    stepped = true;
    if (frame < frameCount - 1) {
      ++frame;
    } else if (loop) {
      frame = 0;
    } else if (renderer != nullptr) {
      // Without looping the last frame is kept and the renderer is switched off instead of
      // starting over.
      renderer->SetEnabled(false);
    }
    timer += frameTime;
    if (frameTime <= 0.0f) break;  // a zero frame time would never catch up
  }
  if (!stepped || renderer == nullptr || columns <= 0 || rows <= 0) return;
  // With 4 columns and 2 rows, frame 5 is column 1 of row 1, which gives the offset (0.25, 0.5).
  // The check above keeps both divisors positive.
  offset = engine::Vector2(static_cast<float>(frame % columns) / static_cast<float>(columns),
                           static_cast<float>(frame / columns) / static_cast<float>(rows));
  // The instance is remembered so that OnDestroy can destroy it; the offset never reaches the
  // shared asset.
  material_ = renderer->material();
  if (material_) material_->SetMainTextureOffset(offset);
}

void TextureSheetAnimator::OnDestroy() {
  if (material_) engine::Object::DestroyImmediate(material_.get());
  material_.reset();
}

// ---- TrailClearer ----

void TrailClearer::Awake() { trail_ = GetComponent<engine::TrailRenderer>(); }

// An object moved while inactive would otherwise draw a streak from its old place to the new one.
// Awake runs before the first enable, so the trail is already looked up.
void TrailClearer::OnEnable() {
  if (trail_) trail_->Clear();
}

// ---- OccluderFade ----

void OccluderFade::Update() {
  const float n = static_cast<float>(BaseGrid::GridRows);
  const std::array<engine::Vector3, 4> ground = {{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, n}, {n, 0.0f, 0.0f}, {n, 0.0f, n}}};
  engine::GameObject* root = SceneObjects::objectRoot.Get();
  const engine::Vector3 centre{static_cast<float>(engine::Screen::width() / 2),
                               static_cast<float>(engine::Screen::height() / 2), 0.0f};
  engine::Vector3 focus;
  // The second camera takes precedence when it is set. With neither camera the focus stays at the
  // origin.
  if (engine::Camera* second = SceneObjects::activeEffect.Get()) {
    focus = second->ScreenToWorldPoint(centre);
  } else if (engine::Camera* main = SceneObjects::mainCamera.Get()) {
    focus = main->ScreenToWorldPoint(centre);
  }
  // The mask holds one bit for one layer, and the & 31 keeps the shift within 32 bits. Layer 8,
  // for example, gives 256.
  const int32_t mask = 1 << (SceneObjects::layers[0] & 31);
  bool counted = false;
  for (const engine::Vector3& g : ground) {
    // Through the battle's ground point, as the base's own corners are kept.
    const FixedVector corner = FixedVector::FromVector3(g);
    // The battle's ground point has two axes, and its y becomes the scene's z.
    engine::Vector3 from{corner.x.ToFloat(), 0.0f, corner.y.ToFloat()};
    if (root != nullptr) from = root->transform()->TransformPoint(from);
    engine::RaycastHit hit;
    if (!engine::Physics::Linecast(from, focus, hit, mask) || hit.transform == nullptr) continue;
    engine::GameObject* hitObject = hit.transform->gameObject();
    // The match is by name, not identity, so the switcher found may sit on another object of the
    // same name. One blocked corner is enough to end the search.
    if (hitObject->name() != gameObject()->name()) continue;
    auto* swap = hitObject->GetComponent<MaterialSwap>();
    if (swap == nullptr) continue;
    lookSwitcher = swap;
    counted = true;
    break;
  }
  occluding = counted;
  // The switcher from an earlier hit is kept when no corner is blocked now, which is what allows
  // the normal look to be put back.
  MaterialSwap* swap = lookSwitcher.Get();
  if (swap == nullptr) return;
  // Applied only when the state changes, not in every frame.
  if (occluding != wasOccluding) swap->Apply(occluding ? MaterialSwap::kSeeThrough : MaterialSwap::kNormal);
  wasOccluding = occluding;
}

// ---- UnitPathAnimator ----

void UnitPathAnimator::Awake() {
  unit_ = GetComponent<BattleUnit>();
  if (engine::Transform* holder = transform()->Find(std::string(kModelHolderName))) modelHolder_ = holder->gameObject();
  if (engine::Transform* child = transform()->Find(std::string(kMovingChildName))) movingChild_ = child->gameObject();
}

void UnitPathAnimator::PlayClip(std::string_view clip) {
  engine::GameObject* holder = modelHolder_.Get();
  if (holder == nullptr) return;
  auto* animation = holder->GetComponent<engine::Animation>();
  const std::string name(clip);
  // A model without this clip is left as it is, so units need not have both clips.
  if (animation != nullptr && (*animation)[name] != nullptr) animation->Play(name);
}

void UnitPathAnimator::ShowMovingChild(bool shown) {
  if (engine::GameObject* child = movingChild_.Get()) child->SetActive(shown);
}

void UnitPathAnimator::Update() {
  BattleUnit* unit = unit_.Get();
  if (!BattleEntity::Present(unit) || BattleWorld::Instance().stopped) return;
  if (!unit->homeBase) {
    // While the path goes on, the method ends here, so the fall and the standing clip wait until
    // no step is left.
    if (unit->StepAlongPath()) {
      if (unit->GetState() == BattleUnit::kStateWalking) {
        PlayClip(kMovingClip);
        ShowMovingChild(true);
      }
      return;
    }
    engine::Transform* t = transform();
    engine::Vector3 p = t->position();
    if (p.y > 0.0f) {
      // The fall runs on battle time, and the lower bound keeps a long step from taking the unit
      // below height 0.
      p.y = std::max(0.0f, p.y - BattleClock::GetDeltaTime().ToFloat() * kFallSpeed);
      t->SetPosition(p);
    }
  }
  // Home base units come straight here, as they take no path step. The state check keeps the
  // standing clip from replacing the animation of any state other than walking.
  if (unit->GetState() == BattleUnit::kStateWalking) {
    PlayClip(kStandingClip);
    ShowMovingChild(false);
  }
}

}  // namespace game
