#pragma once
// What the models ask of the battle's control: the base's selection let go,
// and the battle items back to their start or to no kind selected. Each
// owner gives its step as the program loads, so the models hold this small
// door instead of the controls; a program without the owner has nothing of
// it to change, and the call does nothing.

namespace game {

class ControlLink {
 public:
  // The scene's map selection, when it stands, selects nothing.
  static void Deselect() {
    if (deselect != nullptr) deselect();
  }
  // The battle items' model back to its start (nothing selected, a fresh
  // record of every kind), and its selection to no kind.
  static void ResetBattleItems() {
    if (resetBattleItems != nullptr) resetBattleItems();
  }
  static void ClearBattleItemKind() {
    if (clearBattleItemKind != nullptr) clearBattleItemKind();
  }

  static inline void (*deselect)() = nullptr;
  static inline void (*resetBattleItems)() = nullptr;
  static inline void (*clearBattleItemKind)() = nullptr;
};

}  // namespace game
