#pragma once
// Lets the player type a short text and send it about the panel's subject: a
// text field, a live character counter, a confirm button and a cancel
// button. The owning window calls Setup whenever it is shown and Show when
// it refreshes; confirm and cancel close the owning window.

#include <cstdint>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/json/JsonData.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/TextField2D.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {

class TextEntryPanel : public engine::MonoBehaviour {
 public:
  static constexpr std::string_view kCounterSuffix = " characters";

  engine::Ref<Screen2DHandler> OwnerHandler;
  engine::Ref<InteractiveElement2D> ConfirmButton;
  engine::Ref<InteractiveElement2D> CancelButton;
  engine::Ref<TextField2D> EntryField;
  engine::Ref<Label2D> CounterLabel;
  engine::Ref<engine::GameObject> PanelObject;
  JsonData EntrySubject;
  int32_t ShownLength = 0;

  // Registers both handlers once, however often it runs, and empties the field.
  void Setup();
  void Show();
  // The counter follows the field's length (in UTF-16 units) a frame later.
  void Update() override;

  void Confirm(const UiEvent& event);
  void Cancel(const UiEvent& event);

 private:
  void SetCounter(int32_t length);
  void Hide();
};

}  // namespace game
