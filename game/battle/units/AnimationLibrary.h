#pragma once
// The central store of animation presets: a text asset of binary
// ANIMATIONDATA records from which a VeskerAnimation takes a preset by name
// or index before it plays. The library loads once, on first use; it can be
// rebuilt from the components in the scene and written back to its file
// (authoring).
//
// The file, little-endian: an int32 entry count, then per entry its name
// (UTF-8, its byte length first as a 7-bit variable-length number), type
// (int32), delay, target x, y, z (floats), move to path, orient to path,
// look at (bytes 0/1), look mode (int32), look point x, y, z, look time,
// local, relative, time, speed, ease type (int32), loop type (byte), and for
// type 3 only a point count (int32) and that many (x, y, z) floats. Every
// count is checked against the bytes left before anything is allocated: a
// bad file loads nothing and logs an error.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

namespace game {

class VeskerAnimation;

struct ANIMATIONDATA {
  std::string name;
  int32_t type = 0;
  float delay = 0.0f;
  engine::Vector3 target;
  bool moveToPath = false;
  bool orientToPath = false;
  bool lookAt = false;
  int32_t lookMode = 0;
  engine::Vector3 lookPoint;
  float lookTime = 0.0f;
  bool local = false;
  bool relative = false;
  float time = 0.0f;
  float speed = 0.0f;
  int32_t easeType = 0;
  uint8_t loopType = 0;
  // Type 3 only.
  std::vector<engine::Vector3> path;
};

class AnimationLibrary {
 public:
  static constexpr const char* kResourceName = "animation_presets";
  static constexpr const char* kExportFolder = "Resources";
  static constexpr const char* kExportExtension = ".bytes";
  // The first of GetNames: no preset.
  static constexpr const char* kNoPresetName = "(none)";

  // Load, once.
  static void EnsureLoaded();
  // Reads the library asset; a missing asset leaves the library empty.
  static void Load();
  // The first entry of that name; nothing when none has it.
  static void ApplyByName(VeskerAnimation& component, std::string_view name);
  // Entry index - 1 (1-based), every field; nothing for an index outside
  // the list.
  static void Apply(VeskerAnimation& component, int32_t index);
  static void ApplySelected(VeskerAnimation& component);
  // 0-based; null outside the list.
  static const ANIMATIONDATA* GetEntry(int32_t index);
  // kNoPresetName, then the entries' names in order.
  static std::vector<std::string> GetNames();

  // ---- authoring ----
  // The entries become those of every VeskerAnimation of the active objects,
  // each under its object's name.
  static void ScanScene();
  // Writes the entries to the data folder's kExportFolder/kResourceName
  // kExportExtension, whole or not at all.
  static void Export();
  static void Rebuild();
  // Exports when the component names a preset.
  static void SaveFrom(const VeskerAnimation& component);

  // The file's bytes for the entries, and back: false (out untouched) for
  // anything that is not a whole library.
  static std::string Write(const std::vector<ANIMATIONDATA>& entries);
  static bool Read(std::string_view bytes, std::vector<ANIMATIONDATA>& out);

  static const std::vector<ANIMATIONDATA>& Entries();
  static bool IsLoaded();
  static void ResetForTesting();
};

}  // namespace game
