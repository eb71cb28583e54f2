#pragma once
// The player's clan. Only the clan id is here yet; the clan's records and
// request flows join it later.

#include <cstdint>

#include "game/base/ModelBase.h"

namespace game {

class ClanModel : public ModelBase {
 public:
  static ClanModel& Instance() { return InstanceOf<ClanModel>(); }
  void Reset() override { clanId_ = 0; }

  // 0 while the player is in no clan.
  int32_t GetClanId() const { return clanId_; }
  void SetClanId(int32_t id) { clanId_ = id; }

 private:
  friend class ModelBase;
  ClanModel() = default;
  int32_t clanId_ = 0;
};

}  // namespace game
