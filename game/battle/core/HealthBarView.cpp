/*
 * Draws the health and shield bars and fades them out. Show stores the fractions, restarts the
 * clock and marks the bar dirty; Update then redraws once and runs the fade on each call. Start
 * finds the child parts by name and records their full-size geometry, from which every later
 * placement is computed. The four materials are taken when a redraw first needs them, shared by
 * redrawing and fading, and destroyed with the view.
 */
#include "game/battle/core/HealthBarView.h"

#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/Renderer.h"
#include "engine/media/Shader.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Time.h"
#include "game/battle/core/RangeRing.h"
#include "game/battle/units/EntityModelView.h"

namespace game {

namespace {

const engine::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

// The child's own material instance, taken once.
void TakeMaterial(engine::Transform* child, std::shared_ptr<engine::Material>& material) {
  // When the child or its renderer is missing the pointer stays empty, and Paint then skips that
  // part.
  if (material || child == nullptr) return;
  if (auto* renderer = child->gameObject()->GetComponent<engine::Renderer>()) material = renderer->material();
}

void Paint(const std::shared_ptr<engine::Material>& material, const char* shader, const engine::Color& colour) {
  if (!material || !material->alive()) return;
  // A null name, or one that Find does not know, leaves the current shader in place; the colour is
  // set either way.
  if (shader != nullptr) {
    if (auto found = engine::Shader::Find(shader)) material->SetShader(std::move(found));
  }
  material->SetColor(HealthBarView::kColourProperty, colour);
}

void SetActive(engine::Transform* child, bool active) {
  if (child != nullptr) child->gameObject()->SetActive(active);
}

// An empty colour list (a faulty prefab) draws white rather than reading
// past its end.
engine::Color ColourAt(const std::vector<engine::Color>& colours, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= colours.size()) return kWhite;
  return colours[static_cast<size_t>(index)];
}

engine::Color WithAlpha(engine::Color colour, float alpha) {
  colour.a = alpha;
  return colour;
}

}  // namespace

int32_t HealthBarView::ColourIndex(float fraction, float step, int32_t count) {
  // With four colours and a step of 0.25, a fraction of 0.75 first fits at d = 3 and gives index
  // 1, while 0.2 fits at d = 1 and gives 3. A count of 0 skips the loop and gives 0, which
  // ColourAt turns into white.
  for (int32_t d = 1; d <= count; ++d) {
    if (fraction <= static_cast<float>(d) * step) return count - d;
  }
  return 0;
}

void HealthBarView::Show(float shieldFraction, float healthFraction) {
  if (healthFraction <= 0.0f) {
    SetVisible(false);
    return;
  }
  healthFraction_ = healthFraction;
  shieldFraction_ = shieldFraction;
  // The redraw is needed even for unchanged fractions, since an earlier fade may have left the
  // materials transparent.
  dirty_ = true;
  shownAt_ = engine::Time::time();
  alpha_ = 1.0f;
  SetVisible(true);
}

void HealthBarView::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  gameObject()->SetActive(visible);
}

void HealthBarView::Start() {
  engine::Transform* own = transform();
  healthBar_ = own->Find(kHealthBarName);
  shieldBar_ = own->Find(kShieldBarName);
  healthBack_ = own->Find(kHealthBackName);
  shieldBack_ = own->Find(kShieldBackName);
  if (engine::Transform* bar = healthBar_.Get()) {
    healthBarPosition_ = bar->localPosition();
    barScale_ = bar->localScale();
    auto* filter = bar->gameObject()->GetComponent<engine::MeshFilter>();
    if (filter != nullptr && filter->sharedMesh()) {
      // Measured before PlaceBar first scales the bar, so this is the width of a full one. The
      // absolute value keeps it positive under a mirrored scale.
      barWidth_ = filter->sharedMesh()->bounds().size().x * std::fabs(bar->lossyScale().x);
    }
  }
  if (engine::Transform* bar = shieldBar_.Get()) shieldBarPosition_ = bar->localPosition();
  healthStep_ = healthColours.empty() ? 1.0f : 1.0f / static_cast<float>(healthColours.size());
  shieldStep_ = shieldColours.empty() ? 1.0f : 1.0f / static_cast<float>(shieldColours.size());
  // No Show came first: the bar starts hidden.
  if (!dirty_) {
    // visible_ is set to true first because SetVisible does nothing when the value stays the same,
    // and the object would remain active.
    visible_ = true;
    SetVisible(false);
  }
}

void HealthBarView::Update() {
  const int32_t healthIndex = ColourIndex(healthFraction_, healthStep_, static_cast<int32_t>(healthColours.size()));
  const int32_t shieldIndex = ColourIndex(shieldFraction_, shieldStep_, static_cast<int32_t>(shieldColours.size()));
  if (dirty_) {
    dirty_ = false;
    Redraw(healthIndex, shieldIndex);
  }
  Fade(healthIndex, shieldIndex);
}

void HealthBarView::Redraw(int32_t healthIndex, int32_t shieldIndex) {
  TakeMaterial(healthBar_.Get(), healthMaterial_);
  TakeMaterial(healthBack_.Get(), healthBackMaterial_);
  // The highlight is read only during a redraw, so a bar that is not dirty keeps its look when the
  // highlight changes.
  if (EntityModelView::HighlightOn()) {
    Paint(healthMaterial_, kHighlightShader, kWhite);
    Paint(healthBackMaterial_, kHighlightShader, kWhite);
  } else {
    Paint(healthMaterial_, kBarShader, ColourAt(healthColours, healthIndex));
    Paint(healthBackMaterial_, kBackShader, kWhite);
  }
  PlaceBar(healthBar_.Get(), healthBarPosition_, healthFraction_);
  // A bar that has never had a shield returns before its shield materials are taken, so Fade finds
  // them empty and paints only the health parts.
  if (shieldFraction_ <= 0.0f) {
    SetActive(shieldBar_.Get(), false);
    SetActive(shieldBack_.Get(), false);
    return;
  }
  SetActive(shieldBar_.Get(), true);
  SetActive(shieldBack_.Get(), true);
  TakeMaterial(shieldBar_.Get(), shieldMaterial_);
  TakeMaterial(shieldBack_.Get(), shieldBackMaterial_);
  Paint(shieldMaterial_, nullptr, ColourAt(shieldColours, shieldIndex));
  Paint(shieldBackMaterial_, nullptr, kWhite);
  PlaceBar(shieldBar_.Get(), shieldBarPosition_, shieldFraction_);
}

void HealthBarView::PlaceBar(engine::Transform* bar, const engine::Vector3& position, float fraction) const {
  if (bar == nullptr) return;
  bar->SetLocalScale({barScale_.x * fraction, barScale_.y, barScale_.z});
  // Moves the bar by half the width it lost, which holds the +x end of a centred mesh still: width
  // 2 at fraction 0.25 shifts by 2 * 0.75 * 0.5 = 0.75. Starting from the recorded position keeps
  // repeated calls from adding up. Both bars use the scale and width measured on the health bar.
  bar->SetLocalPosition({position.x + barWidth_ * (1.0f - fraction) * 0.5f, position.y, position.z});
}

void HealthBarView::Fade(int32_t healthIndex, int32_t shieldIndex) {
  const float d = engine::Time::time() - shownAt_;
  if (d > holdTime + fadeTime) {
    SetVisible(false);
    return;
  }
  if (d <= holdTime) {
    alpha_ = 1.0f;
    return;
  }
  // With a hold of 2 and a fade of 0.5, 2.25 seconds give an alpha of 0.5. A fade time of 0 never
  // reaches this division, as one of the two returns above is then taken.
  alpha_ = engine::Mathf::Lerp(1.0f, 0.0f, (d - holdTime) / fadeTime);
  Paint(healthMaterial_, nullptr, WithAlpha(ColourAt(healthColours, healthIndex), alpha_));
  Paint(healthBackMaterial_, nullptr, WithAlpha(kWhite, alpha_));
  Paint(shieldMaterial_, nullptr, WithAlpha(ColourAt(shieldColours, shieldIndex), alpha_));
  Paint(shieldBackMaterial_, nullptr, WithAlpha(kWhite, alpha_));
}

void HealthBarView::OnDestroy() {
  for (std::shared_ptr<engine::Material>* m :
       {&healthBackMaterial_, &shieldBackMaterial_, &healthMaterial_, &shieldMaterial_}) {
    DestroyMaterialNow(*m);
  }
}

}  // namespace game
