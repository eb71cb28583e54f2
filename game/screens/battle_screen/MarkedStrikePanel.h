#pragma once
// The panel of the marked strike while its marks are placed: a counter of
// the marks still to place, a flash when it opens, a confirm element that
// comes alive once every mark is down, and a cancel button that asks
// before it ends the ability. While it shows it holds the ability view
// (busyFlag), so an ability that ends meanwhile leaves the camera to it.
//
// The one-mark, tap strike and artillery strike panels are this panel with
// their own texts, mark count and flag (the hooks below).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "game/screens/battle_screen/AbilityPanel.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/UiEvent.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class MessageBoxPopup;

class MarkedStrikePanel : public AbilityPanel {
 public:
  static constexpr int32_t kCounterTextId = 965;
  static constexpr int32_t kCancelTitleTextId = 1994;
  static constexpr int32_t kCancelMessageTextId = 2151;
  static constexpr int32_t kMarks = 3;
  // The token of the counter text that the count replaces, what it shows
  // as the panel opens, and what follows a count.
  static constexpr const char* kCountToken = "{0}";
  static constexpr const char* kInitialCount = "3";
  static constexpr const char* kCountSuffix = "";
  static constexpr float kFlashSeconds = 0.5f;

  // Set while the panel holds the aiming view.
  static bool busyFlag;

  // ---- prefab elements (any may be missing) ----
  engine::Ref<Button2D> cancelButton;
  engine::Ref<Button2D> confirmButton;
  engine::Ref<Label2D> counterLabel;
  engine::Ref<Label2D> flash;

  // ---- state ----
  float flashTime = 0.0f;
  bool flashing = false;

  static engine::GameObject* BuildPrefab(engine::Transform* parent);
  // Under the ability's panel name in the ability base's panel folder.
  static void RegisterPrefab();

  void Show() override;
  using AbilityPanel::Open;
  // Holds the view, starts the flash, shows the initial count and puts the
  // confirm element out of use.
  void Open(bool flag) override;
  // The flash fades over its first half second of real time.
  void Update() override;

  // The counter shows the marks left; once the panel's number of marks is
  // down, confirm comes alive and cancel goes out of use.
  void UpdateCounter(int32_t marks);
  void OnCancel(const UiEvent& event);
  void OnCancelConfirmed(const UiEvent& event);
  // Back to the battle view: the panel hidden, deployment touches on, the
  // main camera instead of the ability's.
  void RestoreView();
  // Ends the ability without asking.
  void DiscardAbility();

  // The counter text with the token replaced; empty when the text has none.
  static std::string CounterText(int32_t textId, const std::string& value);

 protected:
  // ---- what the panels of the family set apart ----
  virtual bool& BusyFlag() { return busyFlag; }
  // The flag holds the view: an ability's end leaves the camera to it.
  virtual bool BusyFlagHoldsView() const { return true; }
  // The marks that bring confirm alive; -1 for a panel without one.
  virtual int32_t MarksToConfirm() const { return kMarks; }
  virtual int32_t CancelMessageTextId() const { return kCancelMessageTextId; }
  virtual void ShowInitialCounter();
  virtual void ShowMarksLeft(int32_t marks);
  // The ability's markers cleared before a confirmed cancel ends it.
  virtual void ClearAbilityMarkers();
  // Builds the elements of a panel of the family under `name`.
  template <class P>
  static engine::GameObject* BuildFamilyPrefab(const char* name, engine::Transform* parent, bool withConfirm = true);
  void SetUsable(Button2D* button, bool usable);
};

template <class P>
engine::GameObject* MarkedStrikePanel::BuildFamilyPrefab(const char* name, engine::Transform* parent,
                                                         bool withConfirm) {
  PrefabBuilder b(name, parent);
  auto* panel = b.Window<P>();
  b.Image("Flash", {0, 0}, {2048, 2048}).Bind(panel->flash);
  b.Label("Counter", {0, 280}, {600, 48}).Bind(panel->counterLabel);
  if (withConfirm) b.Button("Confirm", {420, -200}, {160, 64}).Text("OK").Bind(panel->confirmButton);
  b.Button("Cancel", {420, -280}, {160, 64}).Text("X").Bind(panel->cancelButton);
  return b.root();
}

}  // namespace game
