/*
 * Draws the faces of buttons, toggles and text fields pixel by pixel and keeps one material for
 * each size and look, handed out to every control that asks for it. The Dress overloads round the
 * control's size, leave it alone if a side is too small, and replace only images that still have
 * the kit's plain look. ShowSelected later swaps the pressed image between two of these faces and
 * recognises a dressed button by the material's name.
 */
#include "game/ui/kit/ButtonLook.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/media/MeshRenderer.h"
#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "game/ui/kit/BlankImage.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/ui/kit/Quad2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/kit/Toggle2D.h"
#include "game/ui/kit/VeskerUI.h"

namespace game {
namespace {

// A side of 4 leaves a fill 2 pixels wide inside the 1-px edges. Dress skips smaller controls, and
// Face and FieldFace clamp whatever size they are given into this range.
constexpr int32_t kLeast = 4;
constexpr int32_t kMost = 1024;

std::shared_ptr<engine::Texture2D> Draw(int32_t w, int32_t h, ButtonLook::Look look) {
  auto texture = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGBA32, false);
  texture->SetFilterMode(engine::FilterMode::Point);
  texture->SetWrapMode(engine::TextureWrapMode::Clamp);
  using Look = ButtonLook::Look;
  const engine::Color32 fill = look == Look::Pressed    ? ButtonLook::kPressedFill
                               : look == Look::Selected ? ButtonLook::kSelectedFill
                                                        : ButtonLook::kFill;
  const engine::Color32 upper = look == Look::Pressed    ? ButtonLook::kDark
                                : look == Look::Selected ? ButtonLook::kSelectedRim
                                                         : ButtonLook::kLight;
  const engine::Color32 lower = look == Look::Pressed    ? ButtonLook::kLight
                                : look == Look::Selected ? ButtonLook::kSelectedRim
                                                         : ButtonLook::kDark;
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      // Rows run from the bottom: y = h - 1 is the top edge.
      const bool top = y == h - 1, left = x == 0, bottom = y == 0, right = x == w - 1;
      // The upper colour is tested first, so it also takes the top-right and bottom-left corners.
      // A 4 by 4 face gets 7 upper, 5 lower and 4 fill pixels.
      texture->SetPixel32(x, y, top || left ? upper : bottom || right ? lower : fill);
    }
  }
  return texture;
}

std::shared_ptr<engine::Texture2D> DrawField(int32_t w, int32_t h) {
  auto texture = std::make_shared<engine::Texture2D>(w, h, engine::TextureFormat::RGBA32, false);
  texture->SetFilterMode(engine::FilterMode::Point);
  texture->SetWrapMode(engine::TextureWrapMode::Clamp);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      texture->SetPixel32(x, y, border ? ButtonLook::kFieldOutline : ButtonLook::kFieldFill);
    }
  }
  return texture;
}

// Judged by the name of the shared material; a quad without a renderer or a material does not
// count as plain and so is never dressed.
bool PlainLook(const Quad2D& quad) {
  const auto* renderer = quad.GetComponent<engine::MeshRenderer>();
  if (renderer == nullptr || !renderer->sharedMaterial()) return false;
  return std::string_view(renderer->sharedMaterial()->name()).starts_with(Quad2D::kSharedPrefix);
}

void Put(Quad2D* quad, const std::shared_ptr<engine::Material>& face) {
  if (quad == nullptr || !PlainLook(*quad) || quad->GetComponent<BlankImage>() != nullptr) return;
  quad->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(face);
}

}  // namespace

// In the order of the Look enumerators, since Face indexes this by the look's value. ShowSelected
// relies on entries 1 and 2 being the pressed and the selected face.
constexpr std::string_view kFaceNames[] = {"KitButton", "KitButtonPressed", "KitButtonSelected"};

std::shared_ptr<engine::Material> ButtonLook::Face(int32_t width, int32_t height, Look look) {
  static std::map<std::tuple<int32_t, int32_t, Look>, std::shared_ptr<engine::Material>> made;
  const int32_t w = std::clamp(width, kLeast, kMost), h = std::clamp(height, kLeast, kMost);
  // The lookup inserts an empty pointer for a new key, and the reference lets the block below fill
  // it in place. Keys use the clamped size, so widths 1024 and 2000 share an entry. The material
  // is shared by all controls of that size, so changing it for one changes it for all.
  auto& slot = made[{w, h, look}];
  if (!slot) {
    slot = std::make_shared<engine::Material>(VeskerUI::GetQuadShader());
    slot->SetName(std::string(kFaceNames[static_cast<size_t>(look)]));
    slot->SetMainTexture(Draw(w, h, look));
  }
  return slot;
}

// The toggle's Dress compares materials by pointer, so this has to give the same material on each
// call for an on image to be recognised.
std::shared_ptr<engine::Material> ButtonLook::OnLook() { return KitMaterials::Flat(engine::Color32{52, 96, 168, 255}); }

std::shared_ptr<engine::Material> ButtonLook::FieldFace(int32_t width, int32_t height) {
  static std::map<std::pair<int32_t, int32_t>, std::shared_ptr<engine::Material>> made;
  const int32_t w = std::clamp(width, kLeast, kMost), h = std::clamp(height, kLeast, kMost);
  auto& slot = made[{w, h}];
  if (!slot) {
    slot = std::make_shared<engine::Material>(VeskerUI::GetQuadShader());
    slot->SetName("KitField");
    slot->SetMainTexture(DrawField(w, h));
  }
  return slot;
}

void ButtonLook::Dress(TextField2D& field) {
  const auto w = static_cast<int32_t>(std::lround(field.size.x)), h = static_cast<int32_t>(std::lround(field.size.y));
  // Tested after rounding: a side of 3.4 becomes 3 and is left alone, while 3.5 becomes 4 and is
  // drawn.
  if (w < kLeast || h < kLeast) return;
  Put(field.imageQuad.Get(), FieldFace(w, h));
}

void ButtonLook::Dress(Button2D& button) {
  const auto w = static_cast<int32_t>(std::lround(button.size.x)), h = static_cast<int32_t>(std::lround(button.size.y));
  if (w < kLeast || h < kLeast) return;
  // Its area draws nothing over what the window shows.
  if (TapsAnywhere(button)) {
    for (Quad2D* quad : {button.imageQuad.Get(), button.pressedImage.Get()}) {
      // A full-screen button with a picture of its own keeps showing it; only plain quads are made
      // blank.
      if (quad == nullptr || !PlainLook(*quad)) continue;
      if (quad->GetComponent<BlankImage>() == nullptr) quad->gameObject()->AddComponent<BlankImage>();
      BlankImage::Follow(*quad);
    }
    return;
  }
  Put(button.imageQuad.Get(), Face(w, h, Look::Normal));
  Put(button.pressedImage.Get(), Face(w, h, Look::Pressed));
}

void ButtonLook::Dress(Toggle2D& toggle) {
  const auto w = static_cast<int32_t>(std::lround(toggle.size.x)), h = static_cast<int32_t>(std::lround(toggle.size.y));
  // A field keeps its sunk face and its focus look.
  if (w < kLeast || h < kLeast || dynamic_cast<const TextField2D*>(&toggle) != nullptr) return;
  Put(toggle.imageQuad.Get(), Face(w, h, Look::Normal));
  Quad2D* on = toggle.onImage.Get();
  if (on == nullptr || on->GetComponent<BlankImage>() != nullptr) return;
  auto* renderer = on->GetComponent<engine::MeshRenderer>();
  // An on image that no longer has the kit's flat on look was given its own and keeps it.
  if (renderer != nullptr && renderer->sharedMaterial() == OnLook()) renderer->SetSharedMaterial(Face(w, h, Look::Selected));
}

void ButtonLook::ShowSelected(Button2D& button, bool selected) {
  Quad2D* pressed = button.pressedImage.Get();
  if (pressed == nullptr || !pressed->baseMaterial()) return;
  const std::string& name = pressed->baseMaterial()->name();
  // Any other name means the pressed image has a picture of its own, which selecting must not
  // replace.
  if (name != kFaceNames[1] && name != kFaceNames[2]) return;
  const auto w = static_cast<int32_t>(std::lround(button.size.x)), h = static_cast<int32_t>(std::lround(button.size.y));
  pressed->SetBaseMaterial(Face(w, h, selected ? Look::Selected : Look::Pressed));
}

bool ButtonLook::TapsAnywhere(const Button2D& button) {
  constexpr float kTapAnywhereShare = 0.9f;
  // Both sides must reach the share: on the 960 x 640 design screen that is 864 by 576, so a bar
  // of full width but little height is still dressed as a button.
  return button.size.x >= VeskerUI::kDesignWidth * kTapAnywhereShare &&
         button.size.y >= VeskerUI::kDesignHeight * kTapAnywhereShare;
}

}  // namespace game
