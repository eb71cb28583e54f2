#pragma once
// A developer's scene component for judging where frame time goes: a
// frame-rate meter and switches that hide parts of the scene, simplify its
// rendering or stop the battle world. The object lists are collected from
// the scene once, on first use: the base's buildings without the clearable
// obstacles (A), the parents of the particle systems (B), the animated
// models (C), the line renderers (D) and the text meshes (E), and four
// objects found by name. Nothing in the game calls the
// switches (the panel draws no interface); every entry, the meter included,
// does nothing unless BuildConfig::DevelopmentAids is on.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Renderer;
class Texture2D;
}

namespace game {

class DiagnosticsPanel : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kFrameCount = 10;
  // Renderers under a root object whose lower-case name holds this keep
  // their textures and shaders.
  static constexpr const char* kExemptRootText = "interface";
  static constexpr const char* kSimpleShaderName = "Diagnostics/Simple";
  static inline const engine::Color kFlatColour{0.780392f, 0.929412f, 0.8f, 1.0f};
  static constexpr const char* kNamedObjectName = "Ground";
  static constexpr std::array<const char*, 3> kNamedGroupNames = {"Sky", "Water", "Clouds"};

  // Every frame: the frame time into the ring; each tenth frame the rate
  // over the last ten.
  void Update() override;
  void ResetFrameTimes();
  float GetFramesPerSecond() const { return framesPerSecond; }

  // ---- switches over the base's buildings ----
  void HideBuildingKind8();
  void ShowOnlyBuildingKind8();
  void HideBuildingKind12();
  void ShowOnlyBuildingKind12();
  void ShowOnlyType106();  // obstacles of type 106
  void ShowOnlyTypes106And107();

  // ---- switches over the collected objects ----
  void SetRenderersA(bool on);  // every renderer under each building of A
  void SetObjectsB(bool on);
  void SetObjectsC(bool on);
  void SetNamedObject(bool on);
  void SetNamedGroup(bool on);
  void SetRenderersD(bool on);
  // Collects the lists, then deactivates the selected map object (when one is).
  void HideSelected();
  // Each animated model freezes into a still mesh: every skinned renderer
  // below it bakes its pose onto the mesh filter of its object, whose mesh
  // renderer takes over its material; its animations stop; then the battle
  // world stops.
  void BakeAnimatedModels();

  // ---- switches over the scene's rendering ----
  // Every renderer not under an exempt root draws with one flat 1x1 texture
  // and no shadows.
  void FlatTextures();
  // The same renderers take the simple shader (when it is found).
  void SimpleShaders();
  void SetShadows(bool on);
  // Shows or hides every window the window manager holds, and the text
  // meshes of E.
  void SetInterface(bool on);

  // ---- the battle ----
  // An on and an off handler for each of the battle world's eight switches;
  // switch 0 is the world's stopped flag.
  void SetWorldSwitch0On() { SetWorldSwitch(0, true); }
  void SetWorldSwitch0Off() { SetWorldSwitch(0, false); }
  void SetWorldSwitch1On() { SetWorldSwitch(1, true); }
  void SetWorldSwitch1Off() { SetWorldSwitch(1, false); }
  void SetWorldSwitch2On() { SetWorldSwitch(2, true); }
  void SetWorldSwitch2Off() { SetWorldSwitch(2, false); }
  void SetWorldSwitch3On() { SetWorldSwitch(3, true); }
  void SetWorldSwitch3Off() { SetWorldSwitch(3, false); }
  void SetWorldSwitch4On() { SetWorldSwitch(4, true); }
  void SetWorldSwitch4Off() { SetWorldSwitch(4, false); }
  void SetWorldSwitch5On() { SetWorldSwitch(5, true); }
  void SetWorldSwitch5Off() { SetWorldSwitch(5, false); }
  void SetWorldSwitch6On() { SetWorldSwitch(6, true); }
  void SetWorldSwitch6Off() { SetWorldSwitch(6, false); }
  void SetWorldSwitch7On() { SetWorldSwitch(7, true); }
  void SetWorldSwitch7Off() { SetWorldSwitch(7, false); }
  void StartCommandRecording();
  void StopCommandRecording();

  std::array<float, kFrameCount> frameTimes{};
  int32_t frameIndex = 0;
  float framesPerSecond = 0.0f;
  std::shared_ptr<engine::Texture2D> flatTexture;
  std::optional<std::vector<engine::Ref<engine::GameObject>>> objectsA, objectsB, objectsC, objectsE;
  std::optional<std::vector<engine::Ref<engine::Renderer>>> renderersD;
  std::optional<engine::Ref<engine::GameObject>> namedObject;
  std::optional<std::array<engine::Ref<engine::GameObject>, 3>> namedGroup;

 private:
  void CollectObjects();
  void SetWorldSwitch(int32_t index, bool on);
  // Deactivates every building for which hide answers true.
  template <class Hide>
  void HideBuildings(Hide hide);
  template <class Change>
  void ForEachSceneRenderer(bool skipExempt, Change change);
};

}  // namespace game
