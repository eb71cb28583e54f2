#pragma once
// The player's clan. So far the part the ranking lists use: the clan id
// (0 while the player is in no clan).

#include <cstdint>

#include "game/base/ModelBase.h"

namespace game {

class ClanModel : public ModelBase {
 public:
  static ClanModel& Instance() { return InstanceOf<ClanModel>(); }

  void Reset() override { clanId_ = 0; }

  int32_t GetClanId() const { return clanId_; }
  bool IsInClan() const { return clanId_ != 0; }
  void SetClanId(int32_t clanId) { clanId_ = clanId; }

 private:
  friend class ModelBase;
  ClanModel() = default;

  int32_t clanId_ = 0;
};

}  // namespace game
