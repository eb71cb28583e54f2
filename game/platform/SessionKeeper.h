#pragma once
// The persistent component that initialises the account session once per
// process: its start step purges the downloaded bundles once, then, the
// first time only, marks the session initialised, builds its login machine,
// keeps its object across scene loads and initialises the social network
// bridge. A later keeper (a reloaded scene) initialises nothing again.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class SessionKeeper : public engine::MonoBehaviour {
 public:
  void Start() override { InitialiseSession(); }
  void InitialiseSession();
  // The first-run scene (5) in place of the current one.
  static void LoadStartScene();

  // The object kept across scene loads; its own object when unset.
  engine::Ref<engine::GameObject> keptObject;
};

}  // namespace game
