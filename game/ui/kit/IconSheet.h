#pragma once
// The kit's pictograms, drawn in code as the glyph sheet is (the demo
// content ships no pictures): each resource, the heads-up display's
// functions, item kinds, and the small marks (star, lock, info, close,
// add).
// Each is a 12 x 12 picture in its own colour, made once and shared; an
// element shows one through its image quad.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/media/Material.h"
#include "engine/media/Texture2D.h"

namespace game {

class Label2D;

enum class Icon : int32_t {
  Resource1,
  Resource2,
  Resource3,
  Premium,
  Catalogue,
  Campaign,
  Shop,
  Settings,
  Commanders,
  Players,
  Notice,
  Event,
  Offers,
  Inbox,
  Rank,
  Unit,
  Item,
  Star,
  Lock,
  Info,
  Close,
  Add,
  CappedPoints,
  CounterPoints,
  Clock,
  // A unit by its kind (`ForTroop`): Unit is the one that fights close.
  UnitRanged,
  UnitFlying,
  UnitHeavy,
  UnitSupport,
  // A star not won, a battle won (a tick), a replay to watch.
  StarEmpty,
  Check,
  Replay,
  // A place won, lost or kept in a ranking.
  Rise,
  Fall,
  Steady,
  // The rotating shop's own currency.
  ShopToken,
  // A building of the base, by its type.
  Building,
  // A count on its way to a target: a bar partly filled.
  Progress,
  // A battle ability with no picture of its own: a bolt.
  Ability,
  // A fight's controls: hold it, play the stage again, leave the run.
  Pause,
  Restart,
  Leave,
};

struct TroopRow;

class IconSheet {
 public:
  static constexpr int32_t kSize = 12;
  static constexpr int32_t kCount = static_cast<int32_t>(Icon::Leave) + 1;

  // Names of the icons' materials: the kit's shared ones start otherwise.
  static constexpr std::string_view kMaterialPrefix = "KitIcon";

  // The pictogram's picture, made on first use, and a material that draws it.
  static std::shared_ptr<engine::Texture2D> Texture(Icon icon);
  static std::shared_ptr<engine::Material> Material(Icon icon);
  // The icon for resource 1 to 3, or 4 for the premium currency.
  static Icon ForResource(int32_t resource);
  // The unit's kind from its row: flying, doing no harm (a decoy, a
  // helper), shooting from afar, heavy (three army spaces or more), or
  // fighting close. No row: the plain unit.
  static Icon ForTroop(const TroopRow* row);
  // Puts the pictogram on the element's image quad; the element is handed back.
  static Label2D* Show(Label2D* element, Icon icon);
  // The content's picture on the element, or the kind's pictogram where the
  // content has none: a count under an empty frame says nothing.
  static Label2D* ShowOr(Label2D* element, std::shared_ptr<engine::Texture> picture, Icon kind);
  // The pictogram on an element left without a picture of its own (its
  // image draws a plain face), after whatever filled it had its turn.
  static Label2D* ShowWhereBare(Label2D* element, Icon kind);
};

}  // namespace game
