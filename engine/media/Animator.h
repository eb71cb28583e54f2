#pragma once
// The state-machine animation component, reduced to what the game drives:
// playing a state by name and setting parameters. Headless: there is no state
// graph and no transitions; the component records the state asked for (per
// layer) and the parameter values, so tests can read what would show.
// A trigger is a bool parameter that stays set until ResetTrigger (no
// transition consumes it).

#include <cstdint>
#include <limits>
#include <map>
#include <string>

#include "engine/object/Component.h"

namespace engine {

class Animator : public Behaviour {
 public:
  Animator() = default;

  // layer -1 means the base layer (0). normalizedTime is recorded as given;
  // minus infinity (the default) means "from the state's start".
  void Play(const std::string& stateName, int32_t layer = -1,
            float normalizedTime = -std::numeric_limits<float>::infinity());
  // The state last played on the layer; empty before any Play.
  std::string currentStateName(int32_t layer = 0) const;
  float lastNormalizedTime() const { return lastNormalizedTime_; }

  // Unknown parameters read as false / 0.
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int32_t value) { ints_[name] = value; }
  int32_t GetInteger(const std::string& name) const;
  void SetTrigger(const std::string& name) { bools_[name] = true; }
  void ResetTrigger(const std::string& name) { bools_[name] = false; }

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

 private:
  std::map<int32_t, std::string> states_;
  float lastNormalizedTime_ = -std::numeric_limits<float>::infinity();
  std::map<std::string, bool> bools_;
  std::map<std::string, float> floats_;
  std::map<std::string, int32_t> ints_;
  float speed_ = 1.0f;
};

}  // namespace engine
