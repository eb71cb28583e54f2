#pragma once
// A battle report saved by the client (--save-report) for a later --replay:
// the report's bytes as the server received them, after a short header with
// the outcome the recorded battle had, so a replay can say whether it came
// out the same:
//
//   vesker battle report 1
//   frames 656                 ticks the battle ran
//   ticks 0123456789abcdef     digest of every tick's state hash, in order
//   final 0123456789abcdef     the last tick's state hash
//   stars 3
//   destruction 100
//   loot 120 80 0
//   map map_outpost            the battle map it was played on (a base
//                              battle has no map line)
//   wave 1 130 48              a wave-defence stage's battle: the stage, the
//                              frame its fight began at (-1: none), its
//                              first unit id,
//   wave-drops 25 25 12        one square for all its timed drops, in a
//                              file an earlier client saved (the report's
//                              records now carry each placement's square),
//   wave-layout 16 <integers>  the base it was fought on, eleven
//                              integers a building as a report lists them,
//   wave-states 16 <integers>  each of those buildings' state (absent in a
//                              file an earlier client saved: all idle),
//   wave-garrisons 1 <ints>    its garrisons: building id, used space,
//                              capacity, unit count, then id, count and
//                              level of each unit,
//   wave-presets 1 <ints>      its garrison presets in the same shape,
//   wave-queue 1 10            the buildings queued to let them out,
//   wave-pickups 1 <ints>      and the pickups its set-up reply registered:
//                              key, kind, type and four values each
//   digest 0123456789abcdef    FNV-1a (64-bit, the standard offset basis) of
//                              the report's bytes: a changed byte refuses the
//                              file, and so does a file an earlier client
//                              saved with a basis one digit short
//   report 1234                the byte count of the report that follows
//   <the report's bytes>
//
// A file without the first line is taken as a bare report (no outcome to
// compare with). Everything is checked before it is used: a header line out
// of place, a number out of range or a byte count that does not match the
// file refuses the whole file.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct BattleOutcome {
  int32_t frames = 0;
  uint64_t tickDigest = 0;
  uint64_t finalHash = 0;
  int32_t stars = 0;
  int32_t destruction = 0;
  std::array<int32_t, 3> loot{};

  bool operator==(const BattleOutcome&) const = default;
  // FNV-1a over the hashes' bytes, low byte first.
  static uint64_t Digest(const std::vector<uint64_t>& tickHashes);
};

// A wave-defence stage's start as the client recorded it beside the report.
struct SavedWaveStart {
  int32_t stage = 0;
  int32_t fightTick = -1;
  int32_t firstUnitId = 1;
  // Centre x, centre z, half size: an earlier client's one square.
  std::optional<std::array<int32_t, 3>> dropArea;
  std::vector<std::array<int32_t, 11>> layout;
  // The own garrisons: building id, used space, capacity, and each unit's
  // id, count and level.
  struct Garrison {
    std::array<int32_t, 3> head{};
    std::vector<std::array<int32_t, 3>> units;
    bool operator==(const Garrison&) const = default;
  };
  std::vector<Garrison> garrisons;
  // The garrison presets (building id, 0, 0 and their units) and the
  // buildings queued to let theirs out.
  std::vector<Garrison> presets;
  std::vector<int32_t> queuedPresets;
  // The set-up reply's pickups: key, kind, type and four values.
  std::vector<std::array<int32_t, 7>> pickups;
  // Each layout building's state, in the layout's order; empty in a file
  // an earlier client saved.
  std::vector<int32_t> layoutStates;
  bool operator==(const SavedWaveStart&) const = default;
  static constexpr size_t kMaxBuildings = 4096;
};

struct SavedReport {
  std::string report;
  std::optional<BattleOutcome> outcome;
  // The battle map's name: letters, digits, '_' and '-' only, since the
  // replay opens the map's file by it.
  std::string map;
  std::optional<SavedWaveStart> waveStart;

  static bool IsMapName(const std::string& name);

  static constexpr const char* kMagic = "vesker battle report 1";
  static constexpr size_t kMaxFileBytes = 16u << 20;

  std::string Encode() const;
  // The file's content, or nullopt with `error` saying what is wrong.
  static std::optional<SavedReport> Decode(const std::string& bytes, std::string& error);
  // Written whole or not at all.
  bool Save(const std::string& path, std::string& error) const;
  static std::optional<SavedReport> Load(const std::string& path, std::string& error);
};

}  // namespace app
