#pragma once
// The action codes of the state scripts (the value under ScriptKeys::Action).
// The combat entity's script runner handles the common ones; every other
// code goes to the entity's own OnScriptAction, where armed structures,
// units and traps give them their meaning.

#include <cstdint>

namespace game {

enum ScriptActionCode : int16_t {
  // ---- run by every combat entity ----
  kActionNone = 0,
  kActionJump = 1,               // to the action at Index
  kActionStopList = 2,
  kActionCustom = 3,             // the entity's custom-action hook (a model swap)
  kActionPlayAnimation = 6,
  kActionStopAnimation = 7,
  kActionCrossFadeAnimation = 8,
  kActionShowEffect = 9,
  kActionHideEffect = 10,
  kActionSound = 11,
  kActionRotateChild = 12,
  kActionMoveChild = 13,
  kActionStopChildTweens = 14,
  kActionShakeChild = 15,
  kActionLookAtTarget = 16,
  kActionMessage = 18,
  kActionFinish = 19,
  kActionRandomWait = 21,
  kActionShakeCamera = 22,
  kActionChangeState = 25,
  kActionStop = 26,              // the entity's stop-action hook
  // ---- the entity's own (OnScriptAction) ----
  kActionLaunch = 17,            // fire a shot at the target
  kActionScan = 20,              // structures search for a target; units run their model hook
  kActionHeal = 29,              // a healer heals the hurt allies around its target
  kActionAreaDamage = 30,        // strike everything in the area radius
  kActionRaiseOrConvert = 31,    // units raise the fallen from graves or take enemies over
};

}  // namespace game
