#pragma once
// The records of a guided sequence: a sequence of steps with its delays, a
// step with its kind, and the step's parameters. Each reads itself from and
// writes itself to the script text of the player's prefab; every number is
// written as text, and each nested record as JSON text inside a string.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

enum class GuidedStepKind : int32_t {
  MoveObject = 0,
  FocusBuilding = 1,
  PanCamera = 2,
  CameraBetweenObjects = 3,
  CameraHeight = 4,
  SpawnTroop = 5,
  RunBattleSetup = 6,
  RevealScreen = 7,
  FadeScreen = 8,
  HoldScreen = 9,
};

// The script's keys, chosen once for the reader and the writer.
struct GuidedScriptKeys {
  static constexpr std::string_view kSteps = "steps";
  static constexpr std::string_view kStartDelay = "startdelay";
  static constexpr std::string_view kEndDelay = "enddelay";
  static constexpr std::string_view kWaitForContinue = "wait";
  static constexpr std::string_view kKind = "kind";
  static constexpr std::string_view kData = "data";
  static constexpr std::string_view kFromObject = "from";
  static constexpr std::string_view kToObject = "to";
  static constexpr std::string_view kPrefab = "prefab";
  static constexpr std::string_view kCameraFollow = "follow";
  static constexpr std::string_view kTargetHeight = "height";
  static constexpr std::string_view kCurve = "curve";
  static constexpr std::string_view kBuildingType = "building";
  static constexpr std::string_view kTroopType = "troop";
  static constexpr std::string_view kDuration = "duration";
};

struct GuidedStepData {
  engine::Ref<engine::GameObject> prefab;  // written by its name
  engine::Ref<engine::GameObject> fromObject;
  engine::Ref<engine::GameObject> toObject;
  int32_t cameraFollow = 0;
  int32_t targetHeight = 0;
  int32_t curve = 0;
  int32_t buildingType = 1;
  int32_t troopType = 1;
  float duration = 0.5f;  // seconds
  engine::Ref<engine::GameObject> instance;  // spawned by a move step
  bool fired = false;                        // a one-shot step has acted
  engine::Vector3 savedPosition;
  engine::Ref<engine::GameObject> owner;
  std::string prefabName;

  // The markers are looked up by path under the owner. A value that is not
  // a number reads as 0; a missing key keeps the field.
  void FromJson(std::string_view text, engine::GameObject* owner);
  std::string ToJson() const;
};

struct GuidedStep {
  GuidedStep() = default;
  explicit GuidedStep(int32_t stepKind) : kind(stepKind) {}

  int32_t kind = 0;  // a GuidedStepKind
  GuidedStepData data;
  engine::Ref<engine::GameObject> owner;

  bool Is(GuidedStepKind k) const { return kind == static_cast<int32_t>(k); }
  void FromJson(std::string_view text, engine::GameObject* owner);
  std::string ToJson() const;
};

struct GuidedSequence {
  std::vector<GuidedStep> steps;
  std::vector<GuidedStep> stepArray;  // refreshed by ToJson
  float startDelay = 1.0f;            // seconds
  float endDelay = 1.0f;              // seconds
  int32_t waitForContinue = 0;        // 1 or more: wait for the player
  engine::Ref<engine::GameObject> owner;

  // Replaces the steps with new ones read from the text.
  void FromJson(std::string_view text, engine::GameObject* owner);
  std::string ToJson();
  // The longest step plus both delays.
  float GetRunDuration() const;
};

}  // namespace game
