/*
 * Runs the root of the interface: it sets up the cameras, fits them to the screen, turns the first
 * finger into calls on interface elements, and hands out shared sounds, materials and shaders. One
 * root may live at a time, and the static calls reach it through a reference in a process-wide
 * record that also keeps the settings outliving it. Awake enters the root there before sizing the
 * cameras, because sizing looks it up again. Each Update then takes the time, reads the touch and
 * routes it to the element under the finger or, during a drag, to the slots.
 */
#include "game/ui/kit/VeskerUI.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Prefabs.h"
#include "engine/input/Input.h"
#include "engine/media/Animation.h"
#include "engine/media/SoftwareRaster.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Collider.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Time.h"
#include "game/core/ClientSession.h"
#include "game/core/LocalizedStringTable.h"
#include "game/data/ResourceLoader.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/FontRegistry.h"
#include "game/ui/kit/InteractiveElement2D.h"
#include "game/ui/kit/KitMaterials.h"
#include "game/core/ScreenResolution.h"
#include "game/ui/kit/Slot2D.h"
#include "game/ui/kit/TouchKeyboardService.h"
#include "game/ui/kit/TextMeshFormatter.h"
#include "game/ui/kit/UITextInstance.h"
#include "game/ui/windows/AnimatedCamera.h"
#include "game/ui/windows/PopupBackdropEffect.h"
#include "game/ui/windows/Screen2DHandler.h"

namespace game {
namespace {

// State that belongs to no single root. Destroying the root empties just the instance reference;
// margins, sound settings, materials and shaders stay for the next root until ResetToStart.
struct KitStatics {
  std::shared_ptr<engine::Material> sharedMaterial;
  std::shared_ptr<engine::Material> sharedMaterialAlt;
  // Failed loads of the shared materials still allowed; a screen setup that adapts the cameras
  // sets it back to 3.
  int32_t loadAttempts = 3;
  engine::Ref<VeskerUI> instance;
  float realDelta = 0.0f;
  engine::Vector2 margins{0.0f, 0.0f};
  bool adapted = false;
  bool soundsOn = true;
  float volume = 1.0f;
  std::shared_ptr<engine::Shader> quadShader;
  std::shared_ptr<engine::Shader> unavailableShader;
  std::shared_ptr<engine::Shader> extraShader;
  std::shared_ptr<engine::Shader> textShader;
};

// Built at the first call, so code that runs during static initialisation can use it whatever the
// order of the source files.
KitStatics& S() {
  static KitStatics statics;
  return statics;
}

// The kit's shaders ship with the kit: found by name, registered when the
// registry does not know them yet.
std::shared_ptr<engine::Shader> KitShader(std::shared_ptr<engine::Shader>& slot, std::string_view name) {
  // The slot keeps the shader, so the registry is asked once. Finding comes before registering so
  // that a shader registered earlier is reused when a reset has emptied the slot.
  if (!slot) {
    slot = engine::Shader::Find(std::string(name));
    if (!slot) {
      slot = engine::Shader::Register(std::string(name), {"_Color", "_MainTex", "_OverlayColor"}, true,
                                      engine::Shader::kTransparentQueue);
    }
  }
  return slot;
}

}  // namespace

VeskerUI::~VeskerUI() = default;

namespace {

// Shared by the clips and their curves, which have to end together.
constexpr float kTransitionSeconds = 0.2f;

// The second interface camera: the animated camera of screen transitions,
// with its show and hide clips and its backdrop effect.
engine::Camera* TransitionCamera(engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create("TransitionCamera", parent);
  go->SetActive(false);  // woken whole, once its parts are on
  auto* camera = go->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(VeskerUI::kDesignHeight / 2.0f);
  camera->SetCullingMask(1 << VeskerUI::kInterfaceLayer);
  // Clears depth but not colour, so the picture of the cameras drawn earlier stays behind the
  // interface.
  camera->SetClearFlags(engine::CameraClearFlags::Depth);
  // Just above the interface camera: what it takes over stays in its place.
  camera->SetDepth(10.5f);
  // Between transitions it draws no window (the interface camera does).
  engine::SoftwareRaster::SetGroupRange(*camera, std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
  auto* animation = go->AddComponent<engine::Animation>();
  // The clips must wait for a transition to ask for them and not run when the object wakes.
  animation->SetPlayAutomatically(false);
  animation->AddClip(std::string(AnimatedCamera::kShowClip), kTransitionSeconds, engine::WrapMode::Once);
  animation->AddClip(std::string(AnimatedCamera::kHideClip), kTransitionSeconds, engine::WrapMode::Once);
  PopupBackdropEffect::RegisterShader();
  // On from the start, so that it has started (its material made) when the
  // first transition asks it to capture; before that it passes frames
  // through, and each transition's end switches it off.
  go->AddComponent<PopupBackdropEffect>();
  auto* animated = go->AddComponent<AnimatedCamera>();
  animated->active = true;
  animated->useBackdrop = true;
  // A popup pops in from four fifths of its size, unseen to whole, and
  // leaves the other way.
  animated->SetCurves(AnimatedCamera::kShowClip, {{{0.0f, 1.25f}, {kTransitionSeconds, 1.0f}},
                                                  {{0.0f, 0.0f}, {kTransitionSeconds, 1.0f}},
                                                  {{0.0f, 1.0f}}});
  // The show curves run backwards, from whole to 0.8 of the size and unseen.
  animated->SetCurves(AnimatedCamera::kHideClip, {{{0.0f, 1.0f}, {kTransitionSeconds, 1.25f}},
                                                  {{0.0f, 1.0f}, {kTransitionSeconds, 0.0f}},
                                                  {{0.0f, 1.0f}}});
  go->SetActive(true);
  return camera;
}

}  // namespace

// Puts the camera, the audio source and the root component on one object and the transition camera
// on a child, so both cameras move together.
engine::GameObject* VeskerUI::BuildRootPrefab(engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create("InterfaceRoot", parent);
  go->transform()->SetLocalPosition({0.0f, 0.0f, -100.0f});
  auto* camera = go->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  // An orthographic size is half the visible height, so the whole design height is in view until
  // SetupResolution changes it.
  camera->SetOrthographicSize(kDesignHeight / 2.0f);
  camera->SetCullingMask(1 << kInterfaceLayer);
  camera->SetClearFlags(engine::CameraClearFlags::Depth);
  camera->SetDepth(10.0f);
  // Has to sit on the same object as the root component, whose Awake looks for it there.
  go->AddComponent<engine::AudioSource>();
  auto* root = go->AddComponent<VeskerUI>();
  root->interfaceCamera = camera;
  root->secondCamera = TransitionCamera(go->transform());
  return go;
}


// Has to run before anything asks for this content by path. The root prefab is registered as a
// function, so its objects are made when the prefab is used, not here.
void VeskerUI::RegisterKitContent() {
  KitMaterials::RegisterDefaults();
  UITextInstance::RegisterDynamicTextPrefabs();
  engine::Prefabs::Register(std::string(kRootPrefabPath), &VeskerUI::BuildRootPrefab);
}

// Logs when there is no root and returns null, which callers have to test.
VeskerUI* VeskerUI::Instance() {
  VeskerUI* root = S().instance.Get();
  if (root == nullptr) engine::Debug::Log("VeskerUI: there is no interface root in the scene");
  return root;
}

// Like Instance but silent, for callers to whom a missing root is ordinary, such as
// CopyInterfaceCamera.
VeskerUI* VeskerUI::Find() { return S().instance.Get(); }

void VeskerUI::Awake() {
  // Refuses a second root only while the first lives; the reference empties when its object is
  // destroyed, so a new root may follow an old one.
  if (S().instance && S().instance.Get() != this) {
    throw std::logic_error("VeskerUI: a second interface root is not allowed");
  }
  // Must come before SetupResolution, which finds the root through Instance and would return
  // without adapting anything.
  S().instance = this;
  ResourceLoader::SetHighResolution(highResolution_);
  if (autoSetup) SetupResolution(ScreenResolution::GetWidth(), ScreenResolution::GetHeight());
  rayMask_ = CameraMask();
  // The interface layers are the kit cameras' own: a preview or world
  // camera that takes every layer leaves them alone.
  engine::SoftwareRaster::SetReservedLayers((1 << kInterfaceLayer) | (1 << kExclusiveLayer));
  // Interface layers are now reserved, so each kit camera has to be named as an owner to go on
  // drawing them. Cameras that are not set are passed over.
  for (const engine::Ref<engine::Camera>* camera : {&interfaceCamera, &secondCamera, &extraCamera1, &extraCamera2}) {
    if (engine::Camera* c = camera->Get()) engine::SoftwareRaster::AddLayerOwner(*c);
  }
  // The interface camera is required, unlike the other three: this line and CameraMask use it
  // without a test.
  cameraHome_ = interfaceCamera->transform()->position();
  if (startupSetting) LocalizedStringTable::Instance().SwitchLanguage(0);
  FontRegistry::Instance().LoadAll();
  audioSource_ = GetComponent<engine::AudioSource>();
  playedClips_.clear();
  // Called for their effect: each call fills its slot and registers the shader if its name is
  // unknown. The text shader is left to its first use.
  GetQuadShader();
  GetUnavailableShader();
  GetExtraShader();
}

void VeskerUI::OnDestroy() {
  // A root that is not the registered one, such as a second one refused by Awake, must leave the
  // living root's entry and resolution flag alone.
  if (S().instance.Get() == this) {
    S().instance.Reset();
    ResourceLoader::SetHighResolution(false);
  }
  Screen2DHandler::ClearOpenList();
  TextMeshFormatter::Instance().Clear();
}

// Joins the layers drawn by the interface camera and the transition camera. The extra cameras add
// nothing, so a layer drawn only by them receives no touches.
int32_t VeskerUI::CameraMask() const {
  int32_t mask = interfaceCamera->cullingMask();
  if (secondCamera) mask |= secondCamera->cullingMask();
  return mask;
}

InteractiveElement2D* VeskerUI::pressedElement() const { return pressed_.Get(); }

Slot2D* VeskerUI::dragObject() const { return dragObject_.Get(); }

// Makes a camera beside the interface camera with the same view, drawing order and layers, or
// returns null when there is no root or camera. The values are copied once: a later SetCameraSize
// reaches the copy only if it has been set as one of the root's own cameras.
engine::Camera* VeskerUI::CopyInterfaceCamera(const std::string& name) {
  VeskerUI* root = Find();
  engine::Camera* kit = root != nullptr ? root->interfaceCamera.Get() : nullptr;
  if (kit == nullptr) return nullptr;
  engine::Transform* at = kit->transform();
  engine::GameObject* copy = engine::GameObject::Create(name, at->parent());
  copy->transform()->SetPosition(at->position());
  copy->transform()->SetRotation(at->rotation());
  copy->SetLayer(kit->gameObject()->layer());
  auto* camera = copy->AddComponent<engine::Camera>();
  camera->SetOrthographic(kit->orthographic());
  camera->SetOrthographicSize(kit->orthographicSize());
  camera->SetNearClipPlane(kit->nearClipPlane());
  camera->SetFarClipPlane(kit->farClipPlane());
  camera->SetDepth(kit->depth());
  camera->SetCullingMask(kit->cullingMask());
  camera->SetClearFlags(kit->clearFlags());
  camera->SetBackgroundColor(kit->backgroundColor());
  camera->SetRect(kit->rect());
  // Without this the copy would draw none of the reserved interface layers, although its culling
  // mask names them.
  engine::SoftwareRaster::AddLayerOwner(*camera);
  return camera;
}

// While touch is off, Update neither reads nor routes, so an element held at that moment hears
// nothing more until touch is on again.
void VeskerUI::SetTouchEnabled(bool enabled) {
  if (VeskerUI* root = Instance()) root->touchEnabled_ = enabled;
}

bool VeskerUI::IsTouchEnabled() {
  VeskerUI* root = Instance();
  return root != nullptr && root->touchEnabled_;
}

// ---- per-frame step -------------------------------------------------------

void VeskerUI::Update() {
  realTime_ = engine::Time::realtimeSinceStartup();
  // Measured on the real clock, so interface timing goes on when game time is slowed or stopped.
  S().realDelta = realTime_ - previousRealTime_;
  previousRealTime_ = realTime_;
  // Before the touch test: closing the keyboard turns touch back on.
  TouchKeyboardService::Instance().Update();
  if (!touchEnabled_) return;
  ReadTouch();
  // The finger is gone without an Ended phase, as when the system cancels the touch; after a
  // normal end RouteTouch has already emptied pressed_. The element gets a cancel here so that it
  // does not stay pressed.
  if (touchState_ == TouchState::None && pressed_) {
    pressed_->OnTouchCancel();
    pressed_.Reset();
  }
  RouteTouch();
}

// ---- modes ----------------------------------------------------------------

void VeskerUI::BeginDrag(Slot2D* slot) {
  VeskerUI* root = Instance();
  if (root == nullptr) return;
  root->dragMode_ = true;
  root->dragObject_ = slot;
  root->dropTarget_.Reset();
  root->previousDropTarget_.Reset();
  // -1 stands for no kind, which RouteDrag lets into any slot that accepts drops.
  root->dragKind_ = slot != nullptr ? slot->itemKind : -1;
}

// Routing hands the drop to the dragged slot but does not leave drag mode by itself; it takes this
// call. No highlight is hidden here, as RouteDrag has done that at the end of the touch.
void VeskerUI::EndDrag() {
  VeskerUI* root = Instance();
  if (root == nullptr) return;
  root->dragMode_ = false;
  root->dragObject_.Reset();
  root->dropTarget_.Reset();
  root->previousDropTarget_.Reset();
}

// Narrows touches to the given elements by moving them to a layer of their own and letting the
// touch ray hit that layer alone. Pair it with EndExclusive before calling it again, because the
// list of moved elements is replaced.
void VeskerUI::BeginExclusive(const std::vector<Element2D*>& elements, bool blockWorld) {
  rayMask_ = 1 << kExclusiveLayer;
  exclusiveElements_.clear();
  for (Element2D* e : elements) {
    if (e == nullptr) continue;
    e->SetLayer(kExclusiveLayer);
    exclusiveElements_.emplace_back(e);
  }
  exclusive_ = blockWorld;
  // Turned on even if it was off before, as the chosen elements could not be touched otherwise;
  // EndExclusive does not turn it back.
  touchEnabled_ = true;
}

void VeskerUI::EndExclusive() {
  // Worked out afresh from the cameras, so a culling mask changed in the meantime is taken up.
  rayMask_ = CameraMask();
  // Elements destroyed in the meantime are skipped. The others go to the interface layer, whatever
  // layer they were on before.
  for (auto& e : exclusiveElements_) {
    if (e) e->SetLayer(kInterfaceLayer);
  }
  exclusiveElements_.clear();
  exclusive_ = false;
}

// ---- sounds ---------------------------------------------------------------

bool VeskerUI::PlayOnce(const AudioClipRef& clip) {
  // False means nothing was played: no audio source, sounds switched off, or an empty clip.
  if (!audioSource_ || !S().soundsOn || !clip) return false;
  // Set at every play, so a changed volume takes effect with the next sound.
  audioSource_->SetVolume(S().volume);
  audioSource_->PlayOneShot(clip);
  return true;
}

void VeskerUI::PlaySound(const AudioClipRef& clip) {
  if (!PlayOnce(clip)) return;
  // Each clip is remembered once, in the order of first playing, and only if it did play. Press
  // and release sounds go straight to PlayOnce and are not listed.
  if (std::find(playedClips_.begin(), playedClips_.end(), clip) == playedClips_.end()) playedClips_.push_back(clip);
}

void VeskerUI::PlayPressSound() { PlayOnce(pressClip); }

void VeskerUI::PlayReleaseSound() { PlayOnce(releaseClip); }
void VeskerUI::SetSoundsOn(bool on) { S().soundsOn = on; }
bool VeskerUI::soundsOn() { return S().soundsOn; }
void VeskerUI::SetVolume(float volume) { S().volume = volume; }
float VeskerUI::volume() { return S().volume; }

// ---- shared materials and shaders -----------------------------------------

std::shared_ptr<engine::Material> VeskerUI::GetSharedMaterial() {
  // One load fetches both materials, so asking for either fills the other as well. The result is
  // null when loading failed.
  if (!S().sharedMaterial) LoadSharedMaterials();
  return S().sharedMaterial;
}

std::shared_ptr<engine::Material> VeskerUI::GetSharedMaterialAlt() {
  if (!S().sharedMaterialAlt) LoadSharedMaterials();
  return S().sharedMaterialAlt;
}

// Each failed load uses up one attempt. Starting from 3, three failures bring the count to 0 and
// the fourth call gives up before asking for the materials again. A call without a root costs no
// attempt.
void VeskerUI::LoadSharedMaterials() {
  VeskerUI* root = Instance();
  if (root == nullptr) {
    engine::Debug::LogError("VeskerUI: shared materials need an interface root");
    return;
  }
  if (S().loadAttempts <= 0) {
    engine::Debug::LogError("VeskerUI: gave up loading the shared materials");
    return;
  }
  if (root->highResolution_) {
    engine::Debug::Log("VeskerUI: loading the high-resolution shared materials");
    S().sharedMaterial = KitMaterials::Load(kSharedMaterialPathHigh);
    S().sharedMaterialAlt = KitMaterials::Load(kSharedMaterialAltPathHigh);
  } else {
    engine::Debug::Log("VeskerUI: loading the shared materials");
    S().sharedMaterial = KitMaterials::Load(kSharedMaterialPath);
    S().sharedMaterialAlt = KitMaterials::Load(kSharedMaterialAltPath);
  }
  if (S().sharedMaterial && S().sharedMaterialAlt) return;
  // Each part brings its own leading space, giving "missing the first", "missing the second" or
  // "missing the first and the second".
  std::string missing;
  if (!S().sharedMaterial) missing += " the first";
  if (!S().sharedMaterialAlt) missing += missing.empty() ? " the second" : " and the second";
  engine::Debug::LogError("VeskerUI: missing" + missing + " shared material");
  --S().loadAttempts;
}

std::shared_ptr<engine::Shader> VeskerUI::GetQuadShader() { return KitShader(S().quadShader, kQuadShaderName); }
std::shared_ptr<engine::Shader> VeskerUI::GetUnavailableShader() {
  std::shared_ptr<engine::Shader> shader = KitShader(S().unavailableShader, kUnavailableShaderName);
  // Its program draws the picture in greys: a face out of use keeps its picture.
  shader->SetTone(engine::Shader::Tone::Grey);
  return shader;
}
std::shared_ptr<engine::Shader> VeskerUI::GetExtraShader() { return KitShader(S().extraShader, kExtraShaderName); }
std::shared_ptr<engine::Shader> VeskerUI::GetTextShader() { return KitShader(S().textShader, kTextShaderName); }

// ---- screen adaptation ----------------------------------------------------

void VeskerUI::SetupResolution(int32_t w, int32_t h) {
  engine::Debug::Log("VeskerUI: screen " + std::to_string(w) + " x " + std::to_string(h));
  VeskerUI* root = Instance();
  if (root == nullptr) return;
  int32_t W = w;
  int32_t H = h;
  // A screen 1920 wide is treated as 1280 wide with its height in proportion: 1920 x 1200 becomes
  // 1280 x 800. Everything below works with W and H, not with the real size.
  if (w == 1920) {
    W = 1280;
    H = h * 1280 / 1920;
    root->SetHighResolution();
  }
  // Likewise a height of 1080 becomes 720: 2340 x 1080 gives W = 2340 * 720 / 1080 = 1560.
  if (H == 1080) {
    W = W * 720 / 1080;
    H = 720;
    root->SetHighResolution();
  }
  // The layout is made for this size, so the cameras, margins, touch scale and loaded materials
  // stay as they are.
  if (W == 960 && H == 640) return;
  S().adapted = true;

  const auto fw = static_cast<float>(W);
  const auto fh = static_cast<float>(H);
  float cameraSize = 0.0f;
  if (H < 640) {
    // True for a screen taller in shape than 3:2. The full width of 960 is then kept and more
    // height shown: 480 x 480 gives a camera size of 480 and a visible 960 x 960.
    if (fh * 960.0f > fw * 640.0f) {
      cameraSize = fh * 960.0f / (2.0f * fw);
      root->visibleSize_ = {960.0f, 2.0f * cameraSize};
    } else {
      // A wider screen keeps the full height of 640 and shows more width: 800 x 480 sees 800 * 640
      // / 480, about 1067 units.
      cameraSize = 320.0f;
      root->visibleSize_ = {fw * 640.0f / fh, 640.0f};
    }
  } else {
    // Tall screens are halved until the height is below 1280, so that the interface does not
    // become tiny: 2048 x 1536 is laid out as 1024 x 768, and the high-resolution pictures are
    // switched on.
    int32_t h2 = H;
    while (h2 >= 1280) h2 >>= 1;
    if (H > 2000 && W > 2000) h2 = static_cast<int32_t>(static_cast<float>(h2) / 1.276f);
    int32_t w2 = W * h2 / H;
    if (H < 1280) {
      h2 = H;
      w2 = W;
    } else {
      root->SetHighResolution();
    }
    // Half the visible height, rounded down for an odd one: 721 gives 360.
    cameraSize = static_cast<float>(h2 / 2);
    root->visibleSize_ = {static_cast<float>(w2), static_cast<float>(h2)};
  }
  SetCameraSize(cameraSize);
  // The space seen beyond the design size on each side, negative on an axis where less than the
  // design size is visible.
  S().margins = {(root->visibleSize_.x - kDesignWidth) / 2.0f, (root->visibleSize_.y - kDesignHeight) / 2.0f};

  if (W < 960 || H < 640) {
    // Finds the largest 3:2 area inside the screen. At 800 x 480 the height decides and the area
    // is 720 x 480.
    if (fh * 960.0f > fw * 640.0f) {
      root->fittedSize_ = {fw, fw * 640.0f / 960.0f};
    } else {
      root->fittedSize_ = {fh * 960.0f / 640.0f, fh};
    }
    // Turns a finger's way in pixels into interface units: for 800 x 480 it is 960 / 720, about
    // 1.33, so 30 pixels move a dragged thing by 40 units.
    root->scale_ = 960.0f / root->fittedSize_.x;
  } else {
    root->fittedSize_ = {fw, fh};
    // One factor of 0.5 for each halving of the height above, because a pixel then covers half a
    // unit.
    for (int32_t rest = H; rest >= 1280; rest >>= 1) root->scale_ *= 0.5f;
  }
  if (w == 1920 && W == 1280) root->scale_ *= 0.6666667f;
  if (h == 1080 && H == 720) root->scale_ *= 0.6666667f;

  // Which shared materials fit depends on the resolution just settled, so the loaded ones are let
  // go and the next request loads again with all attempts restored.
  S().loadAttempts = 3;
  S().sharedMaterial.reset();
  S().sharedMaterialAlt.reset();
}

void VeskerUI::SetCameraSize(float size) {
  engine::Debug::Log("VeskerUI: camera size " + std::to_string(size));
  VeskerUI* root = Instance();
  if (root == nullptr) return;
  root->interfaceCamera->SetOrthographicSize(size);
  // Read back so that the other cameras take the size the interface camera really has. They must
  // agree, or the picture would jump when one takes over from another.
  const float s = root->interfaceCamera->orthographicSize();
  if (root->secondCamera) root->secondCamera->SetOrthographicSize(s);
  if (root->extraCamera1) root->extraCamera1->SetOrthographicSize(s);
  if (root->extraCamera2) root->extraCamera2->SetOrthographicSize(s);
}

engine::Vector2 VeskerUI::margins() { return S().margins; }
bool VeskerUI::adapted() { return S().adapted; }
float VeskerUI::realDelta() { return S().realDelta; }

// Puts every shared setting back to its default at once. A root still alive is forgotten, not
// destroyed, so Instance no longer finds it. The loader's flag is kept outside the record and
// needs its own reset.
void VeskerUI::ResetToStart() {
  S() = KitStatics{};
  ResourceLoader::SetHighResolution(false);
}

void VeskerUI::SetHighResolution() {
  highResolution_ = true;
  // The icon loaders pick their high-resolution variants from now on.
  ResourceLoader::SetHighResolution(true);
}

// ---- touch ----------------------------------------------------------------

void VeskerUI::ReadTouch() {
  if (engine::Input::touchCount() <= 0) {
    touchState_ = TouchState::None;
    return;
  }
  // The first finger is the one that counts; further fingers are ignored.
  const engine::Touch& touch = engine::Input::touches()[0];
  const engine::Vector3 position{touch.position.x, touch.position.y, 0.0f};
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      touchStart_ = position;
      moved_ = false;
      touchState_ = TouchState::Began;
      break;
    case engine::TouchPhase::Moved:
      // Small trembling is reported as Stationary until the finger is more than kDragThreshold
      // from its start on one axis. After that every move counts for the rest of the touch, even
      // back near the start.
      if (moved_) {
        touchState_ = TouchState::Moved;
      } else if (std::fabs(touchStart_.x - position.x) > kDragThreshold ||
                 std::fabs(touchStart_.y - position.y) > kDragThreshold) {
        moved_ = true;
        touchState_ = TouchState::Moved;
      } else {
        touchState_ = TouchState::Stationary;
      }
      break;
    case engine::TouchPhase::Stationary: touchState_ = TouchState::Stationary; break;
    case engine::TouchPhase::Ended: touchState_ = TouchState::Ended; break;
    // A cancelled touch becomes None, which makes Update cancel the pressed element.
    default: touchState_ = TouchState::None; break;
  }
  touchPosition_ = position;
  // Measured from the last frame, so the way covered below the threshold is not made up later.
  // Both routes use it only in the Moved state: at Began the previous position still belongs to an
  // earlier touch.
  touchDelta_ = {(position.x - previousTouchPosition_.x) * scale_, (position.y - previousTouchPosition_.y) * scale_};
  previousTouchPosition_ = position;
}

void VeskerUI::RouteTouch() {
  if (routingSuspended) return;
  if (touchState_ == TouchState::None) {
    // With no finger down, the world may take touches again.
    beganOnInterface_ = false;
    worldTouchAllowed_ = true;
    // A touch that ends without an Ended phase still drops.
    if (dragMode_ && dragObject_) dragObject_->DropOn(dropTarget_.Get());
    return;
  }
  engine::Ray ray = interfaceCamera->ScreenPointToRay(touchPosition_);
  // The prefab places the camera at z -100; starting the ray at -200 also catches colliders that
  // lie nearer than the camera.
  ray.SetOrigin({ray.origin().x, ray.origin().y, -200.0f});
  if (dragMode_) {
    RouteDrag(ray);
  } else {
    RouteNormal(ray);
  }
  // Without this the next frame, which has no touch, would send a cancel to an element that has
  // already received its end.
  if (touchState_ == TouchState::Ended) pressed_.Reset();
}

void VeskerUI::RouteDrag(const engine::Ray& ray) {
  Slot2D* target = nullptr;
  // The first hit on a slot that accepts drops is taken, and it may be the dragged slot itself.
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray, kRayLength, rayMask_)) {
    auto* slot = hit.collider->GetComponent<Slot2D>();
    if (slot != nullptr && slot->dropEnabled) {
      target = slot;
      break;
    }
  }
  // Kinds must match unless either side is -1: kind 2 over a slot for kind 3 gives no target, over
  // a slot for -1 it does. No further slot is tried behind a refused one.
  if (target != nullptr && dragKind_ != -1 && target->acceptedKind != -1 && target->acceptedKind != dragKind_) {
    target = nullptr;
  }
  Slot2D* dragged = dragObject_.Get();
  Slot2D* previous = previousDropTarget_.Get();
  dropTarget_ = target;
  // Highlights change only when the target does, so each slot is told once on entering and once on
  // leaving. The dragged slot is never highlighted as its own target.
  if (target != previous) {
    if (previous != nullptr && previous != dragged) previous->HideDropHighlight();
    if (target != nullptr && target != dragged) target->ShowDropHighlight();
  }
  if (touchState_ == TouchState::Ended) {
    if (target != nullptr && target != dragged) target->HideDropHighlight();
    // The target is null when the finger is let go over no fitting slot, so DropOn has to handle a
    // drop on nothing.
    if (dragged != nullptr) dragged->DropOn(target);
  } else if (touchState_ == TouchState::Moved) {
    if (dragged != nullptr) dragged->DragBy(touchDelta_.x, touchDelta_.y);
  }
  // Taken from the member and not from target: if DropOn has ended the drag, EndDrag emptied the
  // member, and the finished drag must leave no target behind.
  previousDropTarget_ = dropTarget_;
}

namespace {

// The hit a finger meets: on the window drawn on top, then the nearest; on
// equal distances one inside the other (a button on a list's cell, drawn
// over the cell), else the collider created first. A lower window never
// gets a touch its upper one holds, however near its collider lies.
bool TopHit(const engine::Ray& ray, float length, int32_t mask, engine::RaycastHit& out) {
  const std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(ray, length, mask);
  const engine::RaycastHit* best = nullptr;
  int bestGroup = 0;
  for (const engine::RaycastHit& hit : hits) {
    const int group = engine::SoftwareRaster::DrawGroupOf(*hit.collider->transform());
    // Used only once best is set, as the test below checks that first. Equal distances arise when
    // a button lies in the same plane as its cell.
    const auto inside = [&hit, &best] {
      return hit.distance == best->distance && hit.collider->transform() != best->collider->transform() &&
             hit.collider->transform()->IsChildOf(best->collider->transform());
    };
    // The group outweighs distance: a hit in group 2 at distance 150 beats one in group 1 at 100.
    // Strict comparisons leave the earlier hit in place on a full tie.
    if (best == nullptr || group > bestGroup || (group == bestGroup && (hit.distance < best->distance || inside()))) {
      best = &hit;
      bestGroup = group;
    }
  }
  if (best == nullptr) return false;
  out = *best;
  return true;
}

}  // namespace

void VeskerUI::RouteNormal(const engine::Ray& ray) {
  engine::RaycastHit hit;
  if (!TopHit(ray, kRayLength, rayMask_, hit)) {
    // The finger has slid off every collider, so the held element is cancelled. Who owns the touch
    // is decided at Began alone; sliding off later does not hand it to the world.
    if (pressed_) pressed_->OnTouchCancel();
    if (touchState_ == TouchState::Began) {
      beganOnInterface_ = false;
      worldTouchAllowed_ = true;
    }
    pressed_.Reset();
    return;
  }
  // Empty when the collider carries no interactive element; such a collider still stops the touch
  // from reaching what lies behind it.
  hit_ = hit.collider->GetComponent<InteractiveElement2D>();
  // Leaving the pressed element for another collider cancels it, also when
  // that collider carries no element, so no button stays pressed.
  if (pressed_ && pressed_ != hit_) pressed_->OnTouchCancel();
  InteractiveElement2D* element = hit_.Get();
  const engine::Vector3 p = touchPosition_;
  switch (touchState_) {
    case TouchState::Began:
      beganOnInterface_ = true;
      if (element != nullptr) {
        // The element decides whether the world may react to this touch as well.
        worldTouchAllowed_ = element->GetPassThrough();
        element->OnTouchBegan(p.x, p.y);
      }
      break;
    case TouchState::Moved:
      // Goes to the element under the finger now, which need not be the one where the touch began.
      if (element != nullptr) element->OnTouchMoved(p.x, p.y, touchDelta_.x, touchDelta_.y);
      break;
    case TouchState::Stationary:
      if (element != nullptr) element->OnTouchStationary();
      break;
    case TouchState::Ended:
      if (element != nullptr) element->OnTouchEnded(p.x, p.y);
      break;
    default: break;
  }
  // Whatever lies under the finger becomes the pressed element, even when the finger slid onto it.
  // It is copied from the reference and not from the plain pointer, since the callbacks above may
  // have destroyed the element.
  pressed_ = hit_;
  hit_.Reset();
}

// Enters the client session.
namespace {
// Constructing this object at program start ties ResetToStart to its session part, so no other
// code here has to register it.
const ClientSession::Part kSessionPart(SessionPart::VeskerUI, &VeskerUI::ResetToStart);
}  // namespace

}  // namespace game
