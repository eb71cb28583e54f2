#pragma once
// Picks how many of an item to use at once: a quantity from 1 to a maximum,
// raised and lowered by two buttons, with the value it amounts to; the
// confirm button closes the popup after its callback ran, which reads the
// quantity back. Calls no model.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace engine {
class GameObject;
class Texture;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Label2D;
class UiEvent;

class QuantityPickerPopup : public Screen2DHandler {
 public:
  static constexpr std::string_view kPrefabPath = "UI/Popups/QuantityPicker";

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  static void RegisterWindow();

  void Show() override;
  // The quantity starts at 1 (0 for a maximum below 1).
  void Setup(const std::string& title, const std::string& name, int32_t maximum, int32_t valuePerItem,
             std::shared_ptr<engine::Texture> icon, const UiEventHandler& confirm);
  int32_t GetQuantity() const { return quantity_; }
  void SetQuantity(int32_t quantity);

  engine::Ref<Label2D> titleLabel;
  engine::Ref<Label2D> nameLabel;
  engine::Ref<Label2D> iconLabel;
  engine::Ref<Label2D> quantityLabel;
  engine::Ref<Label2D> valueLabel;
  engine::Ref<Button2D> minusButton;
  engine::Ref<Button2D> plusButton;
  engine::Ref<Button2D> confirmButton;
  engine::Ref<Button2D> closeButton;

 private:
  void OnMinus(const UiEvent& event);
  void OnPlus(const UiEvent& event);
  void OnConfirm(const UiEvent& event);
  void OnClose(const UiEvent& event);
  void Redraw();

  int32_t quantity_ = 0;
  int32_t maximum_ = 0;
  int32_t valuePerItem_ = 0;
  UiEventHandler confirm_;
};

}  // namespace game
