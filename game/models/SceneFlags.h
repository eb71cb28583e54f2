#pragma once
// Which base the main scene shows and how, written by the scene's rebuilds
// and builders and read by the models, the api's replies and the base. The
// main scene's controller names them as its own (it derives from this
// class).

namespace game {

struct SceneFlags {
  // Another base is shown (a visit, an attack or a replay; the map is
  // read-only), and the own base is laid out for a battle on it.
  static inline bool visitView = false;
  static inline bool ownBaseBattle = false;
  // A base is shown: the own one, or with visitView a visited one.
  static inline bool baseView = true;
  // True while the main scene holds a battle layout (a battle, a replay or
  // the tutorial battle); the scene builders set and clear it.
  static inline bool IsBattleLayout = false;
};

}  // namespace game
