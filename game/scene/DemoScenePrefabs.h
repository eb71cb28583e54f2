#pragma once
// Our own demo prefabs of the client's scene-level presentation, which the
// original kept among its resources: the full-screen fade and the view
// switch's overlay that ScreenFader loads, the tutorial's scripted overlay
// (its GuidedSequencePlayer), and the visiting craft of the reward flow
// (listed in the effect bundle, from which the flow spawns it).
//
// Register runs once the battle content's effect bundle is being written
// (the client's main job does so as it starts).

namespace game {

class DemoScenePrefabs {
 public:
  static constexpr const char* kVisitorPrefabFolder = "scene/visitors/";
  // The sequence the demo tutorial's first action plays
  // (content/tables/tutorial_actions.csv).
  static constexpr const char* kTutorialIntroSequence = "TutorialIntro";
  // False when the effect bundle could not be written again.
  static bool Register();
};

}  // namespace game
