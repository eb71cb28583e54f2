#pragma once
// An image with nothing to show until a picture is put on it (an effect
// that plays, a highlight, a tap area, a picture still to come): it draws
// nothing rather than an empty frame, and its picture shows once it has
// pixels. Its text and its touches stay as they are.

#include "engine/object/Component.h"

namespace game {

class Label2D;
class Quad2D;

class BlankImage : public engine::Component {
 public:
  // On the element's image quad; the element is handed back.
  static Label2D* Apply(Label2D* element);
  // The quad's renderer on exactly while its material carries a picture
  // with pixels; nothing for a quad not made blank.
  static void Follow(Quad2D& quad);
};

}  // namespace game
