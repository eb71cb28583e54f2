/*
 * Times reveals and emitter stops, shifts textures, removes objects whose tween has ended and sets
 * the height of a walking figure's model. The components do not call one another; each looks for
 * its renderers, emitters or children on or under its own object and copes with their absence.
 * Some keep what they find in Refs, which are tested before use because the target may be
 * destroyed in the meantime. DelayedReveal and TimedEmitterStop end by removing only themselves,
 * while TweenEndDestroyer removes its whole object. SurfaceHeightFollower carries two surface
 * flags from frame to frame, and these decide when its climb animation starts.
 */
#include "game/base/presentation/SceneComponents.h"

#include <cmath>
#include <string>

#include "engine/math/Random.h"
#include "engine/math/Ray.h"
#include "engine/media/Animation.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Material.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/Renderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Time.h"
#include "game/battle/core/BattleEntity.h"
#include "game/tween/TweenEngine.h"
#include "game/tween/TweenKeys.h"
#include "game/battle/units/BattleUnit.h"
#include "game/battle/units/EntityModelView.h"

namespace game {

namespace {

// A figure's entity walks in either of the unit's walking states.
bool IsWalking(int32_t state) {
  return state == BattleUnit::kStateWalking || state == BattleUnit::kStateWalkingAlt;
}

// Collects the components on the root and below it, inactive objects included, as Refs, so a
// caller may keep the list while single parts are destroyed.
template <class T>
std::vector<engine::Ref<T>> AllUnder(engine::GameObject* root) {
  std::vector<engine::Ref<T>> found;
  for (T* component : root->GetComponentsInChildren<T>(true)) found.emplace_back(component);
  return found;
}

// Gives null when there is no such child; callers test for it, since the named parts are optional.
engine::Transform* NamedChild(engine::Transform* parent, std::string_view name) {
  return parent->Find(std::string(name));
}

}  // namespace

// ---- DelayedReveal ----

void DelayedReveal::Start() {
  // The lists are taken once, before anything is hidden. Parts added under the object later are
  // neither hidden nor shown by this component.
  emitters_ = AllUnder<engine::ParticleEmitter>(gameObject());
  renderers_ = AllUnder<engine::Renderer>(gameObject());
  SetShown(false);
}

void DelayedReveal::Update() {
  // The frame that uses up the delay still returns, and the reveal comes on the next one. A delay
  // of 0 with 0.1 s frames becomes -0.1 in the first Update and shows in the second; a negative
  // delay shows in the first.
  if (delay >= 0.0f) {
    delay -= engine::Time::deltaTime();
    return;
  }
  SetShown(true);
  engine::Object::Destroy(this);
}

// Sets every listed part to the same state, so the reveal also enables parts that were disabled
// before Start.
void DelayedReveal::SetShown(bool shown) {
  for (auto& emitter : emitters_) {
    if (emitter) emitter->SetEnabled(shown);
  }
  for (auto& renderer : renderers_) {
    if (renderer) renderer->SetEnabled(shown);
  }
}

// ---- RandomStartOffset ----

void RandomStartOffset::Start() {
  // The shift is at most radius long and is taken in the object's own axes. It comes before the
  // emitters are switched on, so they begin at the new place.
  transform()->Translate(engine::Random::insideUnitSphere() * radius, engine::Space::Self);
  for (engine::ParticleEmitter* emitter : gameObject()->GetComponentsInChildren<engine::ParticleEmitter>(true)) {
    emitter->SetEmit(true);
  }
}

// ---- SpriteSheetAnimator ----

void SpriteSheetAnimator::Start() {
  // The share of the texture one cell takes: 4 columns and 2 rows give (0.25, 0.5). Both counts
  // must be above zero, and later changes to them do not reach this size.
  cellSize_ = engine::Vector2(1.0f / static_cast<float>(columns), 1.0f / static_cast<float>(rows));
  engine::Renderer* renderer = GetComponent<engine::Renderer>();
  if (renderer == nullptr) {
    SetEnabled(false);
    return;
  }
  renderer_ = renderer;
  // OnDestroy destroys this material, so it has to be the renderer's own and not the shared one.
  material_ = renderer->material();
  material_->SetMainTextureScale(cellSize_);
}

void SpriteSheetAnimator::Update() {
  if (!material_) return;
  const int32_t cells = columns * rows;
  const auto ticks = static_cast<int32_t>(engine::Time::timeSinceLevelLoad() * static_cast<float>(framesPerSecond));
  // The index only tells that time has moved on; it does not pick the cell. After a slow frame
  // that skips several ticks the sheet still advances by one cell. The test for zero cells avoids
  // a division by zero.
  const int32_t frameIndex = cells != 0 ? ticks % cells : ticks;
  if (frameIndex == lastFrameIndex_) return;
  // Taken before the column moves on, so the current cell is the one shown. With 4 by 2 cells row
  // 1 gives y = 1 - 0.5 = 0.5, the upper half, and row 2 gives 0.
  const engine::Vector2 offset(currentColumn * cellSize_.x, 1.0f - cellSize_.y * currentRow);
  currentColumn += 1.0f;
  // The exact comparison works because the column counts in whole steps: 4 / 4 is 1 and starts the
  // next row. A starting column must therefore be whole and below columns, or the wrap is missed.
  if (currentColumn / static_cast<float>(columns) == 1.0f) {
    currentColumn = 0.0f;
    if (rows > 1) currentRow += 1.0f;
    // Rows count from 1, so after row 2 of 2 the value 3 goes back to 1, not to 0.
    if (currentRow > static_cast<float>(rows)) currentRow = 1.0f;
  }
  material_->SetMainTextureOffset(offset);
  lastFrameIndex_ = frameIndex;
}

void SpriteSheetAnimator::OnDestroy() {
  // The material is empty if Start never ran or found no renderer.
  if (material_) engine::Object::DestroyImmediate(material_.get());
}

// ---- TimedEmitterStop ----

// Its own lifetime ends it; the timed effect's countdown is left endless.
void TimedEmitterStop::Start() { Begin(); }

void TimedEmitterStop::Update() {
  Step();
  timer += engine::Time::deltaTime();
  // A timer equal to the lifetime still waits; the end comes on the first frame that passes it.
  if (timer <= lifetime) return;
  if (stopEmitters) SetEmitting(false);
  if (hideRenderers) {
    for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
      renderer->SetEnabled(false);
    }
  }
  // Only the component goes, so the steps above run once and the object with its remaining parts
  // stays.
  engine::Object::Destroy(this);
}

// Searches anew on each call, so emitters added since the start are reached too, inactive ones
// included.
void TimedEmitterStop::SetEmitting(bool on) {
  for (engine::ParticleEmitter* emitter : gameObject()->GetComponentsInChildren<engine::ParticleEmitter>(true)) {
    emitter->SetEmit(on);
  }
}

// ---- TextureScroller ----

void TextureScroller::Start() {
  engine::Renderer* renderer = GetComponent<engine::Renderer>();
  if (renderer == nullptr) {
    SetEnabled(false);
    return;
  }
  renderer_ = renderer;
  material_ = renderer->material();
}

void TextureScroller::Update() {
  // With no speed on either axis the material is left alone, so an offset set in the field is not
  // written either.
  if (!material_ || (speed.x == 0.0f && speed.y == 0.0f)) return;
  // Takes off one unit at most, which is enough as long as an axis moves no more than 1 per frame:
  // 0.6 + 0.6 = 1.2 becomes 0.2. Exactly 1 or -1 is kept.
  const auto wrap = [](float value) {
    if (value > 1.0f) return value - 1.0f;
    if (value < -1.0f) return value + 1.0f;
    return value;
  };
  const float dt = engine::Time::deltaTime();
  offset.x = wrap(offset.x + speed.x * dt);
  offset.y = wrap(offset.y + speed.y * dt);
  material_->SetMainTextureOffset(offset);
}

void TextureScroller::OnDestroy() {
  if (material_) engine::Object::DestroyImmediate(material_.get());
}

// ---- RandomTextureOffset ----

void RandomTextureOffset::Awake() { renderer_ = GetComponent<engine::Renderer>(); }

void RandomTextureOffset::Start() {
  if (!renderer_) return;
  std::shared_ptr<engine::Material> shared = renderer_->sharedMaterial();
  if (!shared) return;
  const float x = engine::Random::Range(0.0f, 1.0f);
  const float y = engine::Random::Range(0.0f, 1.0f);
  // When several objects share the material, the last Start to run decides the offset for all of
  // them.
  shared->SetMainTextureOffset(engine::Vector2(x, y));
}

// ---- TweenEndDestroyer ----

void TweenEndDestroyer::Awake() {
  // Registered in Awake so that the handler stands before Start points a tween at this object.
  RegisterMessage(std::string(kCompleteMessage),
                  [this](const engine::MessageArg&) { engine::Object::Destroy(gameObject()); });
}

void TweenEndDestroyer::Start() {
  // A tween assigned beforehand is left as it is: its completion target and message must already
  // lead here.
  if (tween) return;
  TweenEngine* found = gameObject()->GetComponentInChildren<TweenEngine>(true);
  if (found == nullptr) return;
  tween = found;
  if (!found->Args) return;
  // The tween's completion goes to this object, under this handler's name
  // unless the prefab named its own.
  found->Args->Set(TweenKeys::CompleteMessageTarget, TweenValue(engine::Ref<engine::GameObject>(gameObject())));
  if (!found->Args->Contains(TweenKeys::CompleteMessage)) {
    found->Args->Set(TweenKeys::CompleteMessage, TweenValue(std::string(kCompleteMessage)));
  } else if (const std::string* name = found->Args->Find(TweenKeys::CompleteMessage)->TryAs<std::string>()) {
    // The default name is already registered in Awake, so only a different one needs its own
    // handler. A tween that sends "Done", for instance, then removes the object as well.
    if (*name != kCompleteMessage) {
      RegisterMessage(*name, [this](const engine::MessageArg&) { engine::Object::Destroy(gameObject()); });
    }
  }
}

// ---- EffectPartObjects ----

void EffectPartObjects::Awake() {
  // A missing child leaves its slot empty instead of moving the others up, so slot 1 always stands
  // for the second name.
  for (size_t i = 0; i < kPartNames.size(); ++i) {
    engine::Transform* child = NamedChild(transform(), kPartNames[i]);
    if (child == nullptr) continue;
    parts_[i] = child->gameObject();
    child->gameObject()->SetActive(false);
  }
}

void EffectPartObjects::SetActive(bool active) {
  if (parts_[1]) parts_[1]->SetActive(active);
}

// Drops the references without touching the objects; from then on SetActive does nothing.
void EffectPartObjects::Forget() { parts_ = {}; }

// ---- SurfaceHeightFollower ----

void SurfaceHeightFollower::Awake() {
  entity_ = GetComponent<BattleEntity>();
  if (engine::Transform* sound = NamedChild(transform(), kSoundChild)) {
    sound_ = sound->gameObject()->GetComponent<engine::AudioSource>();
  }
  if (engine::Transform* foot = transform()->Find(std::string(kFootChild))) foot_ = foot;
  onNormalSurface = true;
}

void SurfaceHeightFollower::Start() {
  // The height at which the figure stands when Start runs counts as ground, so it must be placed
  // before. A figure at 0.5 gets a raised height of 1.5.
  groundHeight = transform()->position().y;
  raisedHeight = groundHeight + 1.0f;
}

engine::Animation* SurfaceHeightFollower::FindAnimation() {
  // Searched again until one is found, as the animated model may be added after this component
  // wakes.
  if (!animated_) {
    if (engine::Animation* animation = gameObject()->GetComponentInChildren<engine::Animation>(true)) {
      animated_ = animation->gameObject();
    }
  }
  return animated_ ? animated_->GetComponent<engine::Animation>() : nullptr;
}

// The figure's own model child, or else the presentation view its entity
// shows (the demo figures carry their model there).
engine::Transform* SurfaceHeightFollower::FindModel() {
  if (engine::Transform* model = NamedChild(transform(), kModelChild)) return model;
  const auto* combat = dynamic_cast<const CombatEntity*>(entity_.Get());
  const EntityModelView* view = combat != nullptr ? combat->GetModelView() : nullptr;
  // The view must lie below this figure. Its transform is moved by Update, so accepting the
  // figure's own would shift the whole figure, and one outside would move something unrelated.
  if (view == nullptr || view->transform() == transform() || !view->transform()->IsChildOf(transform())) return nullptr;
  return view->transform();
}

void SurfaceHeightFollower::PlayAnimation(std::string_view name) {
  engine::Animation* animation = FindAnimation();
  // A model without the clip skips the fade and the effect change, but the sound below still
  // plays.
  if (animation != nullptr && (*animation)[std::string(name)] != nullptr) {
    animation->CrossFade(std::string(name));
    if (name == kSpecialAnimation) {
      animation->CrossFadeQueued(std::string(kAfterSpecialAnimation));
    } else if (engine::Transform* effect = NamedChild(transform(), kEffectChild)) {
      effect->gameObject()->SetActive(false);
    }
  }
  if (sound_) sound_->Play();
}

void SurfaceHeightFollower::PlayStateAnimation() {
  const int32_t state = entity_ ? entity_->GetState() : 0;
  if (state == BattleUnit::kStateUnregistered) {
    PlayAnimation(kIdleAnimation);
  } else if (IsWalking(state)) {
    PlayAnimation(kWalkAnimation);
  } else if (state == BattleUnit::kStateAttacking) {
    PlayAnimation(kAttackingAnimation);
  }
  if (engine::Transform* effect = NamedChild(transform(), kEffectChild)) effect->gameObject()->SetActive(false);
}

void SurfaceHeightFollower::Update() {
  engine::Transform* own = transform();
  lastPositionUp = own->position() + engine::Vector3(0.0f, 1.0f, 0.0f);
  engine::Transform* model = FindModel();
  if (model == nullptr) return;
  // Starts from the present height, so a figure that is not walking gets the same value written
  // back.
  float height = model->position().y;
  const int32_t state = entity_ ? entity_->GetState() : 0;
  if (IsWalking(state)) {
    engine::RaycastHit hit;
    // Looks a short way ahead along the model's facing, so the special surface can raise the model
    // before the foot is on it. A miss leaves the height as it was.
    if (engine::Physics::Raycast(engine::Ray(own->position(), model->forward()), hit, kRayLength,
                                 engine::Physics::AllLayers)) {
      const bool special = hit.collider != nullptr && hit.collider->gameObject()->name() == kSpecialSurface;
      height = special ? raisedHeight : groundHeight;
      if (special) onSpecialSurface = true;
    }
    const engine::Vector3 footPoint = foot_ ? foot_->position() : own->position();
    // The ray under the foot runs second and can override the one ahead: a special surface raises
    // the model, and no hit at all puts it on the ground and stops the sound. The mask leaves out
    // one layer.
    if (engine::Physics::Raycast(engine::Ray(footPoint, -model->up()), hit, kFootRayLength,
                                 ~(1 << kFootIgnoredLayer))) {
      const bool special = hit.collider != nullptr && hit.collider->gameObject()->name() == kSpecialSurface;
      if (special) {
        height = raisedHeight;
        onSpecialSurface = true;
      } else if (!onNormalSurface) {
        height = groundHeight;
        onNormalSurface = true;
        PlayAnimation(kGroundAnimation);
        PlayStateAnimation();
      }
    } else {
      height = groundHeight;
      if (sound_) sound_->Stop();
    }
  }
  // The climb needs both flags, and clearing them means it cannot start again until both have been
  // set once more.
  if (onSpecialSurface && onNormalSurface) {
    onSpecialSurface = false;
    onNormalSurface = false;
    PlayAnimation(kSpecialAnimation);
    if (engine::Transform* effect = NamedChild(own, kEffectChild)) effect->gameObject()->SetActive(true);
  }
  const engine::Vector3 at = model->position();
  // Only the height is replaced; x and z are the model's current ones, so its sideways place stays
  // untouched.
  model->SetPosition(engine::Vector3(at.x, height, at.z));
}

}  // namespace game
