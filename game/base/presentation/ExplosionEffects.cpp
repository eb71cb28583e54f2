/*
 * Runs the timed and per-frame work of explosion objects. The shutdown and the self-destruct rely
 * on the engine's delays, the burst does everything in its one start step, and the scaler keeps a
 * record of its emitters between frames. The four share no state and do not call one another.
 */
#include "game/base/presentation/ExplosionEffects.h"

#include "engine/assets/Instantiate.h"
#include "engine/math/Random.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void EmitterShutdown::Start() { StartCoroutine(Run()); }

engine::IEnumerator EmitterShutdown::Run() {
  co_await engine::WaitForSeconds{startDelay};
  for (size_t i = 0; i < emitters.size(); ++i) {
    if (engine::ParticleEmitter* emitter = emitters[i].Get()) emitter->SetEmit(false);
    co_await engine::WaitForSeconds{stepDelay};
    // Destroy takes effect at the end of the frame, so the loop goes round once more: the second
    // emitter is switched off in this same frame, and the coroutine then ends with its object.
    engine::Object::Destroy(gameObject());
  }
}

void TimedSelfDestruct::Start() { engine::Object::Destroy(gameObject(), lifetime); }

void BurstSpawner::Start() {
  // Written back to the field, so count then holds the number really thrown: 20 with a variance of
  // 5 becomes 15 to 24, as the integer range leaves out its upper end.
  count += engine::Random::Range(-variance, variance);
  if (count <= 0 || !fragment) return;
  engine::Transform* own = transform();
  for (int32_t i = 0; i < count; ++i) {
    engine::GameObject* piece = engine::Instantiate(fragment, own->position(), own->rotation());
    const float x = engine::Random::Range(-spread, spread);
    const float z = engine::Random::Range(-spread, spread);
    const float y = upwardOnly ? engine::Random::Range(lift * 0.5f, lift) : engine::Random::Range(-lift, lift);
    if (auto* body = piece != nullptr ? piece->GetComponent<engine::Rigidbody>() : nullptr) {
      body->SetVelocity(own->TransformDirection(engine::Vector3(x, y, z)));
    }
  }
}

void ParticleScaler::Update() {
  // Records are matched to emitters by index, so the list must keep its length and order after the
  // first update.
  if (firstStep_) recorded_.assign(emitters.size(), Recorded{});
  for (size_t i = 0; i < emitters.size(); ++i) {
    engine::ParticleEmitter* emitter = emitters[i].Get();
    if (emitter == nullptr) continue;
    Recorded& r = recorded_[i];
    engine::Transform* t = emitter->transform();
    if (firstStep_) {
      r = {emitter->minSize(),       emitter->maxSize(),     emitter->worldVelocity(),
           emitter->localVelocity(), emitter->rndVelocity(), t->localScale()};
    }
    emitter->SetMinSize(r.minSize * scale);
    emitter->SetMaxSize(r.maxSize * scale);
    emitter->SetWorldVelocity(r.worldVelocity * scale);
    emitter->SetLocalVelocity(r.localVelocity * scale);
    emitter->SetRndVelocity(r.rndVelocity * scale);
    t->SetLocalScale(r.localScale * scale);
  }
  firstStep_ = false;
}

}  // namespace game
