/*
 * Moves and hides a set of child pieces in time with a particle system. Start collects the pieces,
 * their resting places and the renderers; Update then follows the system's life and lifts each
 * piece from its stored place, so no error builds up over time.
 */
#include "game/base/presentation/ParticleSparks.h"

#include <cmath>
#include <cstddef>

#include "engine/media/ParticleSystem.h"
#include "engine/media/Renderer.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"

namespace game {

void ParticleSparks::Start() {
  system_ = GetComponent<engine::ParticleSystem>();
  for (int i = 0; i < transform()->childCount(); ++i) {
    engine::Transform* piece = transform()->GetChild(i);
    // Both lists grow together, so one index serves a piece and its place.
    pieces_.emplace_back(piece);
    places_.push_back(piece->localPosition());
  }
  for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
    renderers_.emplace_back(renderer);
  }
  SetShown(system_ && system_->IsAlive());
}

void ParticleSparks::Update() {
  const bool alive = system_ && system_->IsAlive();
  SetShown(alive);
  if (!alive) {
    clock_ = 0.0f;
    return;
  }
  const float lifetime = system_->startLifetime() > 0.0f ? system_->startLifetime() : 1.0f;
  clock_ += engine::Time::deltaTime();
  // Pieces rise out of step with each other, as separate particles would.
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    if (!pieces_[i]) continue;
    // With four pieces and a lifetime of 2, piece 1 at clock 1 has phase 0.5 + 0.25 = 0.75.
    const float phase = std::fmod(clock_ / lifetime + static_cast<float>(i) / static_cast<float>(pieces_.size()), 1.0f);
    engine::Vector3 place = places_[i];
    place.y += phase * rise;
    pieces_[i]->SetLocalPosition(place);
  }
}

void ParticleSparks::SetShown(bool shown) {
  // The flag starts true, so a system that is dead at Start still gets its renderers switched off.
  if (shown == shown_) return;
  shown_ = shown;
  for (auto& renderer : renderers_) {
    if (renderer) renderer->SetEnabled(shown);
  }
}

}  // namespace game
