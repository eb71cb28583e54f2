#pragma once
// A wall cell of the battle map (world category 6). The wall grid tells each
// wall which neighbours are walls; the wall turns that into the shape code
// whose bits say which of its seven model pieces it shows: 0 the post, 1 and
// 2 the straight segments along x and y, 3 to 6 the half segments toward
// x - 1, x + 1, y - 1 and y + 1. Segment models point toward +x (map x + 1)
// before they are turned; a positive turn about the upward axis takes +x
// toward -z (map y - 1).
//
// States: 0 idle, 7 active, 4 destroyed. In a battle the wall is a target
// while activated.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/battle/units/CombatEntity.h"
#include "game/data/BattleSettingsValues.h"

namespace game {

class EntityRecord;

class Wall : public CombatEntity {
 public:
  static constexpr int32_t kPieceCount = 7;
  static constexpr int32_t kStateActive = 7;
  // Model names: base, clamped level, suffix.
  static constexpr const char* kPostBase = "wall";
  static constexpr const char* kStraightBase = "wallstraight";
  static constexpr const char* kHalfBase = kPostBase;
  static constexpr const char* kPostSuffix = "_post";
  static constexpr const char* kHalfSuffix = "_half";
  // The turn of each piece about the upward axis, in degrees.
  static constexpr std::array<float, kPieceCount> kPieceTurns = {0.0f, 0.0f, 90.0f, 180.0f, 0.0f, 90.0f, -90.0f};

  // Category 6.
  void Init() override;
  // Full health and the inventory health bonus; a wall idle after its start
  // stops stepping itself.
  void OnStart() override;
  // 7 and 4 step it again; 4 takes it out of the world.
  void EnterState() override;
  // A wall's step is the script's alone.
  bool StepIsIdle() const override { return ScriptAtRest(); }
  void OnRemoved() override;
  // The custom action replaces the whole model.
  void OnCustomAction(const ScriptAction& action) override { OnModelEvent(action); }

  // mask bits: 1 wall at x - 1, 2 at x + 1, 4 at y - 1, 8 at y + 1.
  void SetShapeByMask(int32_t mask);
  static int32_t ShapeCodeOf(int32_t mask);
  // Highest level with a model of its own; higher levels reuse it. Written
  // by the battle settings table (BattleSettingsValues').
  static inline int32_t& MaxModelLevel = BattleSettingsValues::MaxModelLevel;
  // The level in model names: at most MaxModelLevel, 1 below 2.
  int32_t GetModelLevel() const;
  static int32_t ModelLevelOf(int32_t level);
  // Bit i of the code: piece i is shown. Missing pieces are created,
  // pieces no longer shown destroyed.
  void ApplyShape(int32_t code);
  int32_t GetShapeCode() const { return shapeCode_; }
  // The model name of piece i at the wall's level.
  std::string PieceModelName(int32_t index) const;
  // Spawns piece i under the wall, turned by its angle; it also becomes
  // the entity's model. Null when its model is missing.
  engine::GameObject* CreatePiece(int32_t index);
  engine::GameObject* GetPiece(int32_t index) const { return pieces_.at(static_cast<size_t>(index)).Get(); }

  // Battle start and stop: a wall target while activated.
  void Activate();
  void Deactivate();
  const std::shared_ptr<EntityRecord>& GetTargetRegistration() const { return target_; }

  // Replaces the wall's whole model (and every piece) by the one the
  // action names, at the wall's level.
  void OnModelEvent(const ScriptAction& action);

  // The base's group moves turn every piece by 90 degrees, saving their
  // rotations the first time, and restore them afterwards.
  void SpinPieces();
  void RestorePieces();

  // The wall's cell in the wall grid and whether it holds that cell.
  int32_t cellX = 0;
  int32_t cellY = 0;
  bool onGrid = false;

 private:
  void DropTarget();

  int32_t shapeCode_ = 0;
  std::array<engine::Ref<engine::GameObject>, kPieceCount> pieces_;
  std::shared_ptr<EntityRecord> target_;
  std::optional<std::array<engine::Quaternion, kPieceCount>> savedRotations_;
};

}  // namespace game
