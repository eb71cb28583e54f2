#pragma once
// Where the kit finds its materials (the shared quad materials and the
// bitmap fonts' materials) by resource path.
//
// The engine's resources have no material loader yet, so a material can be
// registered here under its path; Load gives a registered material first and
// otherwise asks the engine's resources, so nothing changes for callers when
// materials become loadable files.

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color32.h"
#include "engine/media/Material.h"

namespace game {

class KitMaterials {
 public:
  static void Register(std::string path, std::shared_ptr<engine::Material> material);
  // Null when neither a registered material nor a loadable one exists.
  static std::shared_ptr<engine::Material> Load(std::string_view path);
  // A plain material with the kit's quad shader for each shared material and
  // with its text shader for each bitmap font: what the demo content needs.
  static void RegisterDefaults();
  // A quad material of one opaque colour (a white texel tinted, where the
  // kit's untextured quads are faint): one shared material a colour.
  static std::shared_ptr<engine::Material> Flat(engine::Color32 colour);

  static void ResetToStart();
};

}  // namespace game
