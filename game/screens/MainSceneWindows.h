#pragma once
// The rows and prefabs of every window the main scene and the game flow open
// on it, registered once at start-up by the client (beside the scenes'
// registration, SceneBuilders::RegisterAll).

namespace game {

namespace MainSceneWindows {
void RegisterAll();
}  // namespace MainSceneWindows

}  // namespace game
