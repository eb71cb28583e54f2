#pragma once
// The feed listing service. A registered client model with nothing to
// reset; no code of the client sends its requests yet.

#include "game/core/ModelBase.h"

namespace game {

class FeedService : public ModelBase {
 public:
  static FeedService& Instance() { return InstanceOf<FeedService>(); }
  void Reset() override {}

 private:
  friend class ModelBase;
  FeedService() = default;
};

}  // namespace game
