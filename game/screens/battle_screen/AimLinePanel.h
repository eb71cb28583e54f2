#pragma once
// What the panels share that show while the player drags an aiming line on
// the map (the bombing run's and the line strike's): a text over a hint that
// fades out, a cancel button that asks before it ends the ability, a second
// button kept disabled, the map's guide while no line is drawn, and the line
// the ability draws. While it shows, the panel holds the ability view through
// its kind's class-wide flag. Each kind keeps its own parts, texts and line.

#include <cstdint>

#include "engine/object/Ref.h"
#include "game/screens/battle_screen/AbilityPanel.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/UiEvent.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class PrefabBuilder;

class AimLinePanel : public AbilityPanel {
 public:
  static constexpr int32_t kCancelTitleTextId = 1994;
  // The hint fades over its first half second of kit time.
  static constexpr float kFadeSeconds = 0.5f;

  engine::Ref<Button2D> cancelButton;

  // ---- state ----
  float fadeTime = 0.0f;
  bool fading = false;
  // Set once a cancel was confirmed: the line stays away for good.
  bool cancelled = false;

  void Show() override;
  using AbilityPanel::Open;
  // The refresh: holds the view, restarts the hint, takes the line away and
  // shows the kind's text.
  void Open(bool flag) override;
  void Update() override;

  void OnCancelConfirmed(const UiEvent& event);

 protected:
  // What a kind shows and holds.
  struct Kind {
    bool* showing;
    int32_t textId;
    int32_t cancelMessageTextId;
    // The map root's child that shows while no line is drawn.
    const char* guideName;
  };
  explicit AimLinePanel(const Kind& kind) : kind_(kind) {}

  // The text, the hint and the second button at their places, each under its
  // kind's name; the cancel button is the same for both.
  struct PartNames {
    const char* text;
    const char* hint;
    const char* second;
  };
  static void PlaceParts(PrefabBuilder& b, AimLinePanel& panel, const PartNames& names, engine::Ref<Label2D>& text,
                         engine::Ref<Label2D>& hint, engine::Ref<Button2D>& second);

  virtual Label2D* TextLabel() const = 0;
  virtual Label2D* Hint() const = 0;
  virtual engine::Ref<engine::GameObject>& Line() = 0;
  // A confirmed cancel clears what the ability marked on the map.
  virtual void ClearAbilityMarks(BattleAbility* owner) = 0;

  // The question before a cancel; the line goes at once.
  void AskToCancel(const UiEvent& event);
  void DestroyAimLine();
  // The panel's ability out of the registry and destroyed.
  void RemoveOwnAbility();

 private:
  Kind kind_;
};

}  // namespace game
