#pragma once
// The client's copy of the player's campaign progress. So far the stage the
// next campaign battle plays (1-based chapter and stage) and whether the
// progress was received; the chapter and stage records and their operations
// join it with the campaign screens.

#include <cstdint>

#include "game/base/ModelBase.h"

namespace game {

class CampaignProgressModel : public ModelBase {
 public:
  static CampaignProgressModel& Instance() { return InstanceOf<CampaignProgressModel>(); }
  void Reset() override {
    currentChapter = 0;
    currentStage = 0;
    isLoaded = false;
  }

  int32_t currentChapter = 0;
  int32_t currentStage = 0;
  bool isLoaded = false;

 private:
  friend class ModelBase;
  CampaignProgressModel() = default;
};

}  // namespace game
