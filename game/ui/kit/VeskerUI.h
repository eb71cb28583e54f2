#pragma once
// The root of the interface kit: one component on the interface's root
// object, reached through VeskerUI::Instance().
//
// - Screen adaptation: interfaces are designed for 960 x 640 design units.
//   At start-up the root reduces the largest screens, sizes its cameras and
//   publishes the visible size in design units, the margins by which it
//   exceeds the design size, a pixel-to-design scale and the adapted flag,
//   which elements read when they set themselves up.
// - Touch routing: every frame it reads the first touch, turns its phase
//   into a touch state with a 5-pixel drag threshold, casts a ray from the
//   interface camera and tells the interactive element under the finger. It
//   also tells the game's world input whether the touch is the interface's.
// - Drag-and-drop and exclusive modes.
// - Interface sounds, shared materials and shaders, and the real-time frame
//   delta all kit animations and timers use (they go on while the game's
//   time scale is 0).
//
// Layers: elements are drawn and hit on layer 31; exclusive mode moves the
// chosen elements to layer 30 and limits the ray to it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Color32.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/media/Material.h"
#include "engine/media/Shader.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace game {

class Element2D;
class InteractiveElement2D;
class Slot2D;

enum class TouchState : int32_t { None = 0, Began = 1, Moved = 2, Stationary = 3, Ended = 4 };

class VeskerUI : public engine::MonoBehaviour {
 public:
  static constexpr int32_t kInterfaceLayer = 31;
  static constexpr int32_t kExclusiveLayer = 30;
  static constexpr float kDesignWidth = 960.0f;
  static constexpr float kDesignHeight = 640.0f;
  // How a quad without texture pixels draws in a capture.
  static constexpr engine::Color32 kUntexturedTexel{255, 255, 255, 40};
  static constexpr engine::Color32 kUntexturedOutline{230, 236, 255, 150};
  // The palette's window fill (under a framed or full-screen window's
  // content) and the dimming a popup lays over what is under it.
  static constexpr engine::Color32 kWindowFill{30, 36, 52, 255};
  static constexpr engine::Color32 kPopupDim{0, 0, 0, 140};
  // Pixels a touch may wander from its start before it counts as moved.
  static constexpr float kDragThreshold = 5.0f;
  // How far the touch ray reaches from its origin at z -200.
  static constexpr float kRayLength = 400.0f;

  static constexpr std::string_view kSharedMaterialPath = "UI/Materials/KitAtlasA";
  static constexpr std::string_view kSharedMaterialPathHigh = "UI/Materials/KitAtlasA_hd";
  static constexpr std::string_view kSharedMaterialAltPath = "UI/Materials/KitAtlasB";
  static constexpr std::string_view kSharedMaterialAltPathHigh = "UI/Materials/KitAtlasB_hd";
  static constexpr std::string_view kQuadShaderName = "Vesker/UI Quad";
  static constexpr std::string_view kUnavailableShaderName = "Vesker/UI Unavailable";
  static constexpr std::string_view kExtraShaderName = "Vesker/UI Extra";
  static constexpr std::string_view kTextShaderName = "Vesker/UI Text";
  // The interface root: an orthographic interface camera drawing the
  // interface layer, an audio source and the kit root.
  static constexpr std::string_view kRootPrefabPath = "UI/InterfaceRoot";

  using AudioClipRef = std::shared_ptr<engine::AudioClip>;

  // Scene settings.
  bool startupSetting = true;   // load language 0 at start-up and fill the lists' first cells
  bool routingSuspended = false;
  bool autoSetup = true;
  engine::Ref<engine::Camera> interfaceCamera;
  engine::Ref<engine::Camera> secondCamera;
  engine::Ref<engine::Camera> extraCamera1;
  engine::Ref<engine::Camera> extraCamera2;
  AudioClipRef pressClip;
  AudioClipRef releaseClip;

  ~VeskerUI() override;

  static engine::GameObject* BuildRootPrefab(engine::Transform* parent);
  // What the kit brings along: its shaders and default materials, the
  // dynamic-text prefabs and the interface root prefab.
  static void RegisterKitContent();

  // The root, or null (with a log line) when there is none.
  static VeskerUI* Instance();
  // The root without the log line (for code that copes with none).
  static VeskerUI* Find();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // A camera that stands and sees as the interface camera does (and draws
  // the interface layers), on an object of that name beside it; null
  // without a root.
  static engine::Camera* CopyInterfaceCamera(const std::string& name);

  static void SetTouchEnabled(bool enabled);
  static bool IsTouchEnabled();
  TouchState GetTouchState() const { return touchState_; }
  engine::Vector3 GetTouchPosition() const { return touchPosition_; }
  engine::Vector3 GetTouchDelta() const { return {touchDelta_.x, touchDelta_.y, 0.0f}; }
  // What the game's world input reads each frame.
  bool beganOnInterface() const { return beganOnInterface_; }
  bool worldTouchAllowed() const { return worldTouchAllowed_; }
  bool exclusive() const { return exclusive_; }
  InteractiveElement2D* pressedElement() const;

  static void BeginDrag(Slot2D* slot);
  static void EndDrag();
  bool dragMode() const { return dragMode_; }
  int32_t dragKind() const { return dragKind_; }
  Slot2D* dragObject() const;
  void BeginExclusive(const std::vector<Element2D*>& elements, bool blockWorld);
  void EndExclusive();
  int32_t rayMask() const { return rayMask_; }

  void PlaySound(const AudioClipRef& clip);
  void PlayPressSound();
  void PlayReleaseSound();
  const std::vector<AudioClipRef>& playedClips() const { return playedClips_; }
  // Written by the client settings.
  // The interface sound source (may be absent).
  engine::AudioSource* GetAudioSource() const { return audioSource_.Get(); }
  static void SetSoundsOn(bool on);
  static bool soundsOn();
  static void SetVolume(float volume);
  static float volume();

  static std::shared_ptr<engine::Material> GetSharedMaterial();
  static std::shared_ptr<engine::Material> GetSharedMaterialAlt();
  static void LoadSharedMaterials();
  static std::shared_ptr<engine::Shader> GetQuadShader();
  static std::shared_ptr<engine::Shader> GetUnavailableShader();
  static std::shared_ptr<engine::Shader> GetExtraShader();
  static std::shared_ptr<engine::Shader> GetTextShader();

  bool IsHighResolution() const { return highResolution_; }
  static void SetupResolution(int32_t width, int32_t height);
  static void SetCameraSize(float size);

  // Published by screen adaptation.
  static engine::Vector2 margins();
  static bool adapted();
  engine::Vector2 visibleSize() const { return visibleSize_; }
  engine::Vector2 fittedSize() const { return fittedSize_; }
  float scale() const { return scale_; }
  engine::Vector3 cameraHome() const { return cameraHome_; }
  // Seconds of real time between the last two frames.
  static float realDelta();

  // Back to the defaults of a new process (no root, no materials, sounds on).
  static void ResetToStart();

 private:
  // A high-resolution screen: the flag, also handed to the resource loader.
  void SetHighResolution();
  bool PlayOnce(const AudioClipRef& clip);
  void ReadTouch();
  void RouteTouch();
  void RouteDrag(const engine::Ray& ray);
  void RouteNormal(const engine::Ray& ray);
  int32_t CameraMask() const;

  TouchState touchState_ = TouchState::None;
  engine::Vector3 touchPosition_{0.0f, 0.0f, 0.0f};
  engine::Vector2 touchDelta_{0.0f, 0.0f};
  engine::Vector3 touchStart_{0.0f, 0.0f, 0.0f};
  bool moved_ = false;
  engine::Ref<InteractiveElement2D> pressed_;
  engine::Ref<InteractiveElement2D> hit_;
  bool touchEnabled_ = true;
  bool beganOnInterface_ = false;
  bool worldTouchAllowed_ = true;
  bool exclusive_ = false;
  float realTime_ = 0.0f;
  float previousRealTime_ = 0.0f;
  int32_t rayMask_ = 1;
  engine::Vector2 fittedSize_{kDesignWidth, kDesignHeight};
  float scale_ = 1.0f;
  engine::Vector2 visibleSize_{kDesignWidth, kDesignHeight};
  engine::Vector3 cameraHome_{0.0f, 0.0f, 0.0f};
  bool dragMode_ = false;
  int32_t dragKind_ = -1;
  engine::Ref<Slot2D> dragObject_;
  engine::Ref<Slot2D> dropTarget_;
  engine::Ref<Slot2D> previousDropTarget_;
  engine::Ref<engine::AudioSource> audioSource_;
  std::vector<AudioClipRef> playedClips_;
  std::vector<engine::Ref<Element2D>> exclusiveElements_;
  bool highResolution_ = false;
  engine::Vector3 previousTouchPosition_{0.0f, 0.0f, 0.0f};
};

}  // namespace game
