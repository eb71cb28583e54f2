#pragma once
// The picture grid the two picker windows share: a list of cells, each with
// its picture, the current mark, a check element and a lock cover, in that
// part order. Cells are reused, so each fill sets every part both ways.

#include <cstddef>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "game/ui/kit/ListItem2D.h"
#include "game/ui/kit/UiEventHandler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Button2D;
class Element2D;
class ListView2D;
class PrefabBuilder;

class PickerList {
 public:
  static constexpr size_t kPicture = 0;
  static constexpr size_t kCurrentMark = 1;
  static constexpr size_t kCheck = 2;
  static constexpr size_t kLockCover = 3;
  static constexpr engine::Vector2 kCellSize{110.0f, 110.0f};
  static constexpr int32_t kCellsPerLine = 6;
  static constexpr std::string_view kCellPrefabPath = "UI/Cells/PickerPicture";

  // A picker window's elements: its frame and title, the list of cells
  // from the shared cell prefab (six to a line), two close buttons and the
  // confirm button.
  struct Elements {
    engine::Ref<ListView2D>& list;
    engine::Ref<Button2D>& closeButton;
    engine::Ref<Button2D>& closeButtonB;
    engine::Ref<Button2D>& confirmButton;
  };
  static void Build(PrefabBuilder& b, std::string_view titleKey, const Elements& elements);
  // The listeners of the first show, each added once: both close buttons,
  // the list's cell tap and the confirm button.
  static void Wire(const Elements& elements, const UiEventHandler& close, const UiEventHandler& tapped,
                   const UiEventHandler& confirm);

  // The part at that position as a T; null when the cell lacks it.
  template <class T>
  static T* Part(Element2D* cell, size_t index) {
    auto* item = dynamic_cast<ListItem2D*>(cell);
    if (item == nullptr || index >= item->parts.size() || !item->parts[index]) return nullptr;
    return item->parts[index]->GetComponent<T>();
  }
  static void SetPartShown(Element2D* cell, size_t index, bool shown);
  // The check element's look: selected or normal.
  static void SetChecked(Element2D* cell, bool checked);

 private:
  static engine::GameObject* BuildCell(engine::Transform* parent);
};

}  // namespace game
