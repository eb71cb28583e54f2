#pragma once
// The kit's button faces, drawn in code: a fill with a 1-px bevel (light
// above and left, dark below and right), its pressed form (darker, the
// bevel turned over) and its selected form (a chosen tab, a check box that
// is on: brighter, lit all round), so a button reads apart from the flat
// panels it stands on. A face out of use keeps its picture in greys (the
// kit's unavailable look). One picture per button size and look, shared.

#include <cstdint>
#include <memory>

#include "engine/math/Color32.h"
#include "engine/media/Material.h"

namespace game {

class Button2D;
class TextField2D;
class Toggle2D;

class ButtonLook {
 public:
  static constexpr engine::Color32 kFill{58, 84, 130, 255};
  static constexpr engine::Color32 kLight{118, 148, 196, 255};
  static constexpr engine::Color32 kDark{24, 34, 56, 255};
  static constexpr engine::Color32 kPressedFill{38, 56, 92, 255};
  static constexpr engine::Color32 kSelectedFill{60, 112, 196, 255};
  static constexpr engine::Color32 kSelectedRim{150, 186, 236, 255};
  // A text field: sunk below the panel, inside a 1-px outline; dark
  // enough that its grey placeholder still reads.
  static constexpr engine::Color32 kFieldFill{14, 18, 28, 255};
  static constexpr engine::Color32 kFieldOutline{118, 148, 196, 255};

  enum class Look { Normal, Pressed, Selected };
  static std::shared_ptr<engine::Material> Face(int32_t width, int32_t height, Look look);
  // Puts the faces on a button still drawn with the kit's plain look; one
  // made blank or given a look of its own keeps it, and a tap anywhere
  // draws nothing.
  static void Dress(Button2D& button);
  // A toggle's off look the button's face, its on look the selected one,
  // where they are still the kit's plain and on looks: for a toggle that is
  // a control of its own (a check box), not the touch of a row or a tab
  // drawn on its window's fills.
  static void Dress(Toggle2D& toggle);
  // The kit's flat on look a toggle is built with (the text field's focus).
  static std::shared_ptr<engine::Material> OnLook();
  // The selected or the pressed face behind a dressed button's pressed image.
  static void ShowSelected(Button2D& button, bool selected);
  static std::shared_ptr<engine::Material> FieldFace(int32_t width, int32_t height);
  // The field's face, where it still has the kit's plain look.
  static void Dress(TextField2D& field);
  // A button of (nearly) the whole design screen: a tap anywhere, such as a
  // close-up's exit, not a button to look at.
  static bool TapsAnywhere(const Button2D& button);
};

}  // namespace game
