/*
 * Builds the quantity popup, registers it as a window and keeps its figures within bounds. Setup
 * stores the limit, the value per item and the confirm callback; the plus and minus handlers then
 * move the quantity. These paths all go through SetQuantity, which clamps first and redraws
 * afterwards, so both figures follow the stored quantity. The label and button handles are filled
 * while the prefab is built.
 */
#include "game/ui/windows/QuantityPickerPopup.h"

#include <algorithm>
#include <limits>

#include "engine/assets/Prefabs.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/ClickBinding.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

constexpr int32_t kWindowRow = 7393;

}  // namespace

engine::GameObject* QuantityPickerPopup::BuildPrefab(engine::Transform* parent) {
  PrefabBuilder b("QuantityPicker", parent);
  auto* popup = b.Window<QuantityPickerPopup>();
  b.Modal(popup->screen.Get());
  b.Image("Panel", {0, 0}, {560, 400});
  b.Label("Title", {0, 160}, {500, 36}).Bind(popup->titleLabel);
  b.Image("Icon", {-180, 60}, {96, 96}).Bind(popup->iconLabel);
  b.Label("Name", {60, 80}, {320, 30}).Bind(popup->nameLabel);
  b.Button("Minus", {-120, -20}, {64, 64}).Text("-").Bind(popup->minusButton);
  // Each figure with its caption: how many items, and what they give.
  b.Label("QuantityCaption", {0, 6}, {150, 24}).TextKey("picker_quantity");
  b.Label("Quantity", {0, -20}, {120, 40}).Bind(popup->quantityLabel);
  b.Button("Plus", {120, -20}, {64, 64}).Text("+").Bind(popup->plusButton);
  b.Label("ValueCaption", {-100, -80}, {110, 30}).TextKey("picker_value").AlignInBox(2);
  b.Label("Value", {40, -80}, {160, 30}).AlignInBox(0).Bind(popup->valueLabel);
  b.Button("Confirm", {0, -150}, {220, 60}).Text("OK").Bind(popup->confirmButton);
  b.Button("Close", {250, 170}, {48, 48}).Text("X").Bind(popup->closeButton);
  return b.root();
}

void QuantityPickerPopup::RegisterWindow() {
  // The row and the builder are registered under the same kPrefabPath, so a change of path must
  // reach both calls.
  WindowManager::Instance().AddRow<QuantityPickerPopup>(kWindowRow, std::string(kPrefabPath));
  engine::Prefabs::Register(std::string(kPrefabPath), &QuantityPickerPopup::BuildPrefab);
}

void QuantityPickerPopup::Show() {
  Screen2DHandler::Show();
  // Open calls Show only while shownOnce_ is false, and the base Show sets that flag, so reopening
  // the popup does not bind the buttons again.
  BindClick(minusButton, this, &QuantityPickerPopup::OnMinus);
  BindClick(plusButton, this, &QuantityPickerPopup::OnPlus);
  BindClick(confirmButton, this, &QuantityPickerPopup::OnConfirm);
  BindClick(closeButton, this, &QuantityPickerPopup::OnClose);
}

void QuantityPickerPopup::Setup(const std::string& title, const std::string& name, int32_t maximum,
                                int32_t valuePerItem, std::shared_ptr<engine::Texture> icon,
                                const UiEventHandler& confirm) {
  // A negative maximum counts as 0. The limit and the value per item must be stored before
  // SetQuantity below, which clamps with one and redraws with the other.
  maximum_ = std::max(maximum, 0);
  valuePerItem_ = valuePerItem;
  confirm_ = confirm;
  if (titleLabel) titleLabel->SetText(title);
  if (nameLabel) nameLabel->SetText(name);
  if (iconLabel && icon) iconLabel->SetTexture(std::move(icon));
  SetQuantity(1);
}

void QuantityPickerPopup::SetQuantity(int32_t quantity) {
  // The lower bound is 1, or 0 when the maximum is 0, because std::clamp needs a low bound no
  // higher than the high one. With a maximum of 5, 0 becomes 1 and 6 becomes 5; with a maximum of
  // 0 the result is 0.
  quantity_ = std::clamp(quantity, std::min(1, maximum_), maximum_);
  Redraw();
}

void QuantityPickerPopup::Redraw() {
  if (quantityLabel) quantityLabel->SetText(std::to_string(quantity_));
  // Widening before the multiplication keeps the product from overflowing 32 bits: 50000 items
  // worth 50000 each make 2500000000, which the label then shows capped at 2147483647.
  const int64_t value = static_cast<int64_t>(quantity_) * valuePerItem_;
  if (valueLabel) valueLabel->SetText(std::to_string(std::min<int64_t>(value, std::numeric_limits<int32_t>::max())));
}

// At quantity 1 this asks for 0 and the clamp returns 1, so the handler needs no check of its own.
void QuantityPickerPopup::OnMinus(const UiEvent&) { SetQuantity(quantity_ - 1); }

void QuantityPickerPopup::OnPlus(const UiEvent&) { SetQuantity(quantity_ + 1); }

void QuantityPickerPopup::OnConfirm(const UiEvent& event) {
  // A picker with nothing to pick confirms nothing.
  if (quantity_ >= 1 && confirm_) confirm_(event);
  Close();
}

void QuantityPickerPopup::OnClose(const UiEvent&) { Close(); }

}  // namespace game
