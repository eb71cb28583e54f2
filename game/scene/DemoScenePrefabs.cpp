#include "game/scene/DemoScenePrefabs.h"

#include <memory>
#include <string>

#include <algorithm>

#include "engine/assets/Prefabs.h"
#include "engine/assets/Resources.h"
#include "engine/math/Color.h"
#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/media/MeshFilter.h"
#include "engine/media/MeshRenderer.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleEmitter.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/TrailRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/media/Animation.h"
#include "engine/media/AnimationState.h"
#include "engine/runtime/Time.h"
#include "game/base/AnimationGroupPlayer.h"
#include "game/base/Building.h"
#include "game/battle/core/EffectPrefabs.h"
#include "game/base/ResourceBuilding.h"
#include "game/ui/kit/IconSheet.h"
#include "game/base/HangarBuilding.h"
#include "game/base/UpgradeLaneBuilding.h"
#include "game/base/ProductionBuilding.h"
#include "game/base/WorldLabelManager.h"
#include "game/base/presentation/AnimationMaterial.h"
#include "game/base/presentation/ExplosionEffects.h"
#include "game/base/presentation/RollingFlyer.h"
#include "game/base/presentation/SceneBehaviours.h"
#include "game/base/presentation/SoundOnStart.h"
#include "game/battle/units/ParticleDelayRandomizer.h"
#include "game/battle/units/VeskerAnimation.h"
#include "game/core/AxisSpinner.h"
#include "game/core/InputRotator.h"
#include "game/core/ParticleObjectSpawner.h"
#include "game/base/presentation/FadeOverlay.h"
#include "game/base/presentation/ParticleSparks.h"
#include "game/base/presentation/RendererTint.h"
#include "game/base/presentation/SceneComponents.h"
#include "game/battle/core/EffectPrefabs.h"
#include "game/battle/demo/DemoBattleContent.h"
#include "game/battle/demo/DemoBody.h"
#include "game/battle/units/BattleUnit.h"
#include "engine/media/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "game/battle/demo/DemoModelPrefabs.h"
#include "game/models/LookAtTarget.h"
#include "game/models/RewardSceneController.h"
#include "game/models/SceneStateController.h"
#include "game/models/SpawnEntryModel.h"
#include "game/models/StateFlowMachine.h"
#include "game/models/VisitorCraft.h"
#include "game/models/BaseGrid.h"
#include "game/scene/GuidedSequence.h"
#include "game/scene/GuidedSequencePlayer.h"
#include "game/scene/ScreenFader.h"
#include "game/tween/TweenEngine.h"
#include "game/ui/kit/Button2D.h"
#include "game/ui/kit/Element2D.h"
#include "game/ui/kit/Label2D.h"
#include "game/ui/kit/PrefabBuilder.h"
#include "game/ui/kit/ProgressBar2D.h"
#include "game/ui/kit/UILabel3D.h"
#include "game/ui/windows/InterfaceRootLoader.h"
#include "game/ui/windows/WindowManager.h"

namespace game {
namespace {

// A small texture of one colour; the overlay stretches it over the screen.
std::shared_ptr<engine::Texture> Plain(const engine::Color& colour) {
  auto texture = std::make_shared<engine::Texture2D>(4, 4, engine::TextureFormat::RGBA32, false);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, colour);
  }
  texture->Apply();
  return texture;
}

void RegisterOverlay(std::string_view path, const engine::Color& first, const engine::Color& second) {
  engine::Prefabs::Register(std::string(path), [path, first, second](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(std::string(path.substr(path.rfind('/') + 1)), parent);
    auto* overlay = root->AddComponent<FadeOverlay>();
    overlay->firstTexture = Plain(first);
    overlay->secondTexture = Plain(second);
    return root;
  });
}

// A drawn quad of its own material, for the effects to animate.
engine::GameObject* Quad(engine::Transform* parent, const std::string& name, const engine::Color& colour) {
  engine::GameObject* part = engine::GameObject::Create(name, parent);
  auto mesh = std::make_shared<engine::Mesh>();
  constexpr float h = 0.2f;
  mesh->SetVertices({{-h, 0.0f, -h}, {h, 0.0f, -h}, {h, 0.0f, h}, {-h, 0.0f, h}});
  mesh->SetTriangles({0, 3, 2, 0, 2, 1});
  part->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
  auto material = std::make_shared<engine::Material>(nullptr);
  material->SetColor(colour);
  material->SetMainTexture(Plain(colour));
  part->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  return part;
}

// The visiting craft's effects: an exhaust that shows after a moment and
// scrolls, a beacon that flips through its sheet, a glow that stops after
// its time, and a puff that rises once and is gone.
void AddVisitorEffects(engine::GameObject& root) {
  engine::GameObject* exhaust = Quad(root.transform(), "exhaust", engine::Color(1.0f, 0.6f, 0.2f, 1.0f));
  exhaust->transform()->SetLocalPosition({0.0f, 0.5f, -1.0f});
  exhaust->AddComponent<DelayedReveal>()->delay = 0.3f;
  exhaust->AddComponent<TextureScroller>()->speed = {0.0f, 1.5f};
  exhaust->AddComponent<RandomTextureOffset>();
  engine::GameObject* beacon = Quad(root.transform(), "beacon", engine::Color(0.9f, 0.1f, 0.1f, 1.0f));
  beacon->transform()->SetLocalPosition({0.0f, 1.5f, 0.0f});
  auto* sheet = beacon->AddComponent<SpriteSheetAnimator>();
  sheet->columns = 2;
  sheet->rows = 2;
  sheet->framesPerSecond = 4;
  engine::GameObject* glow = Quad(root.transform(), "glow", engine::Color(0.6f, 0.8f, 1.0f, 1.0f));
  glow->AddComponent<RandomStartOffset>()->radius = 0.2f;
  auto* stop = glow->AddComponent<TimedEmitterStop>();
  stop->lifetime = 3.0f;
  stop->hideRenderers = true;
  engine::GameObject* puff = Quad(root.transform(), "puff", engine::Color(0.8f, 0.8f, 0.8f, 1.0f));
  TweenEngine::MoveBy(puff, engine::Vector3{0.0f, 2.0f, 0.0f}, 1.0f);
  puff->AddComponent<TweenEndDestroyer>();
  // The craft's model tints its drawn parts as a unit's model does.
  if (engine::Transform* model = root.transform()->Find("model")) {
    auto* tint = model->gameObject()->AddComponent<RendererTint>();
    for (engine::GameObject* part : {exhaust, beacon}) tint->Renderers.push_back(part->GetComponent<engine::MeshRenderer>());
  }
}

// One piece of the landing's debris: thrown by the burst, gone soon after.
constexpr const char* kLandingFragmentPrefab = "scene/effects/landing_fragment";

void RegisterLandingFragment() {
  engine::Prefabs::Register(kLandingFragmentPrefab, [](engine::Transform* parent) {
    engine::GameObject* piece = Quad(parent, "fragment", engine::Color(0.5f, 0.45f, 0.4f, 1.0f));
    piece->AddComponent<engine::Rigidbody>();
    piece->AddComponent<TimedSelfDestruct>()->lifetime = 1.5f;
    return piece;
  });
}

// The craft's landing: a dust cloud that throws a few pieces of debris,
// keeps its size to the craft's scale, stops emitting and is gone; a trail
// emptied whenever it is switched on; running lights that cycle their sheet.
void AddLandingEffects(engine::GameObject& root) {
  engine::GameObject* dust = engine::GameObject::Create("landing_dust", root.transform());
  auto* emitter = dust->AddComponent<engine::ParticleEmitter>();
  emitter->SetEmit(true);
  auto* shutdown = dust->AddComponent<EmitterShutdown>();
  shutdown->emitters.push_back(emitter);
  shutdown->startDelay = 0.5f;
  shutdown->stepDelay = 1.0f;
  dust->AddComponent<ParticleScaler>()->emitters.push_back(emitter);
  auto* burst = dust->AddComponent<BurstSpawner>();
  burst->fragment = engine::Resources::Load<engine::GameObject>(kLandingFragmentPrefab);
  burst->count = 6;
  burst->variance = 2;
  burst->spread = 2.0f;
  burst->lift = 3.0f;
  burst->upwardOnly = true;
  dust->AddComponent<TimedSelfDestruct>()->lifetime = 3.0f;
  // Its sound with it, and its puffs started a little apart.
  dust->AddComponent<engine::AudioSource>();
  dust->AddComponent<SoundOnStart>();
  dust->AddComponent<engine::ParticleSystem>();
  dust->AddComponent<ParticleDelayRandomizer>()->maximumDelay = 0.4f;
  // The longest-lived of its puffs settle as pebbles, a few reused in turn,
  // each gone a moment later.
  emitter->SetMinEnergy(2.0f);
  emitter->SetMaxEnergy(6.0f);
  engine::GameObject* pebble = Quad(dust->transform(), "pebble", engine::Color(0.45f, 0.4f, 0.35f, 1.0f));
  pebble->AddComponent<TimedSelfDestruct>()->lifetime = 2.0f;
  pebble->SetActive(false);
  auto* settle = dust->AddComponent<ParticleObjectSpawner>();
  settle->SpawnEnabled = true;
  settle->SpawnPrefab = pebble;
  settle->PoolSize = 6;
  engine::GameObject* trail = engine::GameObject::Create("trail", root.transform());
  trail->AddComponent<engine::TrailRenderer>();
  trail->AddComponent<TrailClearer>();
  engine::GameObject* lights = Quad(root.transform(), "lights", engine::Color(1.0f, 1.0f, 0.6f, 1.0f));
  lights->transform()->SetLocalPosition({0.0f, 1.2f, 0.8f});
  auto* sheet = lights->AddComponent<TextureSheetAnimator>();
  sheet->columns = 4;
  sheet->frameCount = 4;
  sheet->frameTime = 0.25f;
  // Their colour is the one a clip would animate, written into their material.
  lights->AddComponent<AnimationMaterial>()->tint = engine::Color(1.0f, 0.9f, 0.5f, 1.0f);
  // The beacon turns on its mount, the radar dish sweeps.
  if (engine::Transform* beacon = root.transform()->Find("beacon")) beacon->gameObject()->AddComponent<AxisSpinner>();
  engine::GameObject* radar = Quad(root.transform(), "radar", engine::Color(0.7f, 0.7f, 0.75f, 1.0f));
  radar->transform()->SetLocalPosition({0.0f, 1.8f, -0.4f});
  radar->AddComponent<InputRotator>()->SpeedY = 45.0f;
  // A drone that circles above the craft, rolling now and then.
  engine::GameObject* drone = Quad(root.transform(), "drone", engine::Color(0.3f, 0.3f, 0.35f, 1.0f));
  drone->transform()->SetLocalPosition({0.0f, 3.0f, 0.0f});
  auto* flight = drone->AddComponent<VeskerAnimation>();
  flight->pathPoints = {{2.0f, 3.0f, 0.0f}, {0.0f, 3.0f, 2.0f}, {-2.0f, 3.0f, 0.0f}, {0.0f, 3.0f, -2.0f}};
  flight->pathSeconds = 8.0f;
  flight->playOnStart = true;
  drone->AddComponent<RollingFlyer>();
  // The craft's searchlight follows the drone.
  engine::GameObject* light = Quad(root.transform(), "searchlight", engine::Color(1.0f, 1.0f, 0.9f, 1.0f));
  light->transform()->SetLocalPosition({0.0f, 1.6f, 0.6f});
  light->AddComponent<LookAtTarget>()->target = drone->transform();
}

bool RegisterVisitor(std::string_view name) {
  const std::string path = DemoScenePrefabs::kVisitorPrefabFolder + std::string(name.substr(name.rfind('/') + 1));
  engine::Prefabs::Register(path, [](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("visitor", parent);
    // A figure of the base like the walkers: a battle unit with a model,
    // taking no part in a battle.
    root->AddComponent<BattleUnit>()->SetModel(engine::GameObject::Create("model", root->transform()));
    root->AddComponent<VisitorCraft>();
    AddVisitorEffects(*root);
    AddLandingEffects(*root);
    DemoBody::Attach(*root, DemoBodyKind::Flyer);
    return root;
  });
  return DemoBattleContent::AddEffectPrefab(std::string(name), path);
}

// The tutorial's scripted overlay of that sequence name (a row of the
// tutorial action table names it): one short sequence with nothing to move,
// the pause the tutorial holds before its first dialog.
void RegisterTutorialOverlay(const std::string& name) {
  engine::Prefabs::Register(ScreenFader::overlayPathPrefix + name, [name](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    auto* player = root->AddComponent<GuidedSequencePlayer>();
    GuidedSequence pause;
    pause.startDelay = 0.5f;
    pause.endDelay = 0.5f;
    player->sequences.push_back(std::move(pause));
    player->scriptText = "[]";
    return root;
  });
}

// One label of every world-label kind, following its target over the base
// with the parts its owner fills and nothing more: a building's name and
// level (19), a work timer with its bar and free-finish button (20), a
// production's progress with the unit's icon or the upgrade lane's bubble
// (23), the hangar's time (28);
// the other kinds are indicators whose owners only place them, kept
// without a picture of their own.
void BuildWorldLabelParts(PrefabBuilder& b, int32_t kind) {
  const auto timeAndBar = [&b](float y) {
    b.Label(std::string(Building::kTimeTextChild), {0, y + 8}, {120, 20}).Fit();
    b.Element<ProgressBar2D>(std::string(Building::kProgressBarChild), {0, y - 8}, {120, 8});
  };
  switch (kind) {
    case Building::kNameLabelKind:
      b.Label(std::string(Building::kNameTextChild), {0, 12}, {160, 22}).Fit();
      b.Label(std::string(Building::kLevelTextChild), {0, -10}, {160, 20}).Fit();
      b.Element<Element2D>(std::string(Building::kLevelBadgeChild), {-70, -10}, {18, 18});
      break;
    case Building::kTimerLabelKind:
      for (std::string_view name : {Building::kTimerPartChild, Building::kAltTimerPartChild}) {
        auto part = b.Element<Element2D>(std::string(name), {0, 0}, {140, 40});
        b.Into(part);
        timeAndBar(0);
        b.Button(std::string(Building::kFreeFinishChild), {0, 0}, {120, 32}).Hidden();
        b.Out();
        if (name == Building::kAltTimerPartChild) part->gameObject()->SetActive(false);
      }
      break;
    case ProductionBuilding::kProgressLabelKind:
      // Also the upgrade lane's bubble, which fills its own parts of it.
      static_assert(ProductionBuilding::kProgressLabelKind == UpgradeLaneBuilding::kBubbleLabelKind);
      timeAndBar(0);
      b.Image(std::string(ProductionBuilding::kUnitIconChild), {-80, 0}, {28, 28});
      b.Element<Element2D>(std::string(ProductionBuilding::kSpareChild), {80, 0}, {20, 20});
      b.Element<ProgressBar2D>(std::string(UpgradeLaneBuilding::kFillChild), {0, -8}, {120, 8});
      b.Label(std::string(UpgradeLaneBuilding::kFrameChild), {0, 0}, {140, 40});
      b.Button(std::string(UpgradeLaneBuilding::kFinishChild), {0, 0}, {120, 32}).Hidden();
      break;
    case HangarBuilding::kStatusLabelKind:
      b.Label(std::string(Building::kTimeTextChild), {0, 0}, {120, 20}).Fit();
      break;
    case 14:
    case ResourceBuilding::kCollectIndicator1:
    case ResourceBuilding::kCollectIndicator2:
    case ResourceBuilding::kCollectIndicator3: {
      // A resource waiting to be collected: its pictogram on a button the
      // player taps, and the full-storage pulse the producer plays.
      const Icon icon = kind == ResourceBuilding::kCollectIndicator2   ? Icon::Resource2
                        : kind == ResourceBuilding::kCollectIndicator3 ? Icon::Resource3
                                                                       : Icon::Resource1;
      auto collect = b.Button("Collect", {0, 0}, {40, 40});
      b.Into(collect);
      b.Pictogram("Icon", {0, 0}, {28, 28}, icon);
      b.Out();
      auto full = b.Element<Element2D>(std::string(ResourceBuilding::kFullAnimationChild), {0, 0}, {44, 44});
      full->gameObject()->AddComponent<engine::Animation>()->AddClip("full_pulse", 1.0f, engine::WrapMode::Loop);
      break;
    }
    default:
      break;
  }
}

// A gain, damage or notice text that rises from its world point and fades,
// then tells the label manager it has ended.
class RisingText : public engine::MonoBehaviour {
 public:
  static constexpr float kSeconds = 1.2f;
  static constexpr float kRise = 60.0f;

  void Update() override {
    if (ended_) return;
    elapsed_ += engine::Time::deltaTime();
    const float t = std::min(1.0f, elapsed_ / kSeconds);
    if (auto* follow = GetComponentInParent<UILabel3D>()) follow->screenOffset.y = kStartOffset + kRise * t;
    auto* label = GetComponent<Label2D>();
    if (label == nullptr) return;
    label->SetAlpha(1.0f - std::max(0.0f, t - 0.6f) / 0.4f);
    if (t < 1.0f) return;
    ended_ = true;
    label->RaiseAnimationEnd();
  }

  static constexpr float kStartOffset = 30.0f;

 private:
  float elapsed_ = 0.0f;
  bool ended_ = false;
};

// The colour of a floating text by kind: the three resources, experience,
// premium, then pickups, notices, damage and points.
engine::Color FloatingTextColor(int32_t kind) {
  switch (kind) {
    case 1: return {1.0f, 0.85f, 0.2f, 1.0f};
    case 2: return {0.85f, 0.4f, 1.0f, 1.0f};
    case 3: return {0.55f, 0.85f, 1.0f, 1.0f};
    case 4: return {0.6f, 1.0f, 0.5f, 1.0f};
    case 5: return {0.4f, 1.0f, 0.6f, 1.0f};
    case 11:
    case 12: return {1.0f, 0.35f, 0.3f, 1.0f};
    default: return {1.0f, 1.0f, 1.0f, 1.0f};
  }
}

void RegisterFloatingTexts() {
  for (int32_t kind = 1; kind <= 13; ++kind) {
    engine::Prefabs::Register(
        std::string(WorldLabelManager::kFloatingTextPrefabPrefix) + std::to_string(kind), [kind](engine::Transform* parent) {
          PrefabBuilder b("Text" + std::to_string(kind), parent);
          b.root()->AddComponent<UILabel3D>()->screenOffset = {0.0f, RisingText::kStartOffset};
          auto text = b.Label("Gain", {0, 0}, {120, 24}).Font(13).Fit();
          const engine::Color colour = FloatingTextColor(kind);
          text->SetTextColor(colour.r, colour.g, colour.b, colour.a);
          text->gameObject()->AddComponent<RisingText>();
          return b.root();
        });
  }
}

// The construction scaffold of a footprint width: a post at each corner
// and rails round the top, all raised by the opening clip, looping while
// the work lasts and lowered by the closing one.
class ScaffoldRise : public engine::MonoBehaviour {
 public:
  void LateUpdate() override {
    auto* animation = GetComponent<engine::Animation>();
    if (animation == nullptr) return;
    float height = 1.0f;
    if (engine::AnimationState* open = (*animation)[std::string(Building::kScaffoldOpenClip)]; open && open->enabled()) {
      height = std::min(1.0f, open->normalizedTime());
    } else if (engine::AnimationState* close = (*animation)[std::string(Building::kScaffoldCloseClip)];
               close && close->enabled()) {
      height = std::max(0.0f, 1.0f - close->normalizedTime());
    }
    transform()->SetLocalScale({1.0f, std::max(0.05f, height), 1.0f});
  }
};

void RegisterScaffolds() {
  for (int32_t width = EffectPrefabs::kMinScaffoldWidth; width <= EffectPrefabs::kMaxScaffoldWidth; ++width) {
    engine::Prefabs::Register(std::string(EffectPrefabs::kScaffoldPrefix) + std::to_string(width),
                              [width](engine::Transform* parent) {
                                engine::GameObject* root = engine::GameObject::Create("Scaffold", parent);
                                engine::GameObject* frame = engine::GameObject::Create("Frame", root->transform());
                                auto* animation = frame->AddComponent<engine::Animation>();
                                animation->AddClip(std::string(Building::kScaffoldOpenClip), 0.8f);
                                animation->AddClip(std::string(Building::kScaffoldLoopClip), 2.0f, engine::WrapMode::Loop);
                                animation->AddClip(std::string(Building::kScaffoldCloseClip), Building::kScaffoldCloseSeconds);
                                frame->AddComponent<ScaffoldRise>();
                                const engine::Color wood{0.85f, 0.6f, 0.25f, 1.0f};
                                const float half = static_cast<float>(width) / 2.0f - 0.1f;
                                const float height = 1.6f + 0.1f * static_cast<float>(width);
                                for (const float x : {-half, half}) {
                                  for (const float z : {-half, half}) {
                                    DemoBody::AddBox(frame->transform(), "post", {x, 0.0f, z}, {0.12f, height, 0.12f}, wood);
                                  }
                                  DemoBody::AddBox(frame->transform(), "rail", {x, height - 0.1f, 0.0f},
                                                   {0.1f, 0.1f, 2.0f * half}, wood);
                                  DemoBody::AddBox(frame->transform(), "rail", {0.0f, height - 0.1f, x},
                                                   {2.0f * half, 0.1f, 0.1f}, wood);
                                }
                                root->AddComponent<AnimationGroupPlayer>()->objects.emplace_back(frame);
                                return root;
                              });
  }
}

// The building effects and markers of the base: the anchor figures stand
// under, the can-upgrade arrow, and the courier's landing pad and marker.
void RegisterBuildingMarkers() {
  engine::Prefabs::Register(std::string(Building::kDisplayAnchorPrefab), [](engine::Transform* parent) {
    return engine::GameObject::Create("DisplayAnchor", parent);
  });
  engine::Prefabs::Register(std::string(EffectPrefabs::kUpgradeMarker), [](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("UpgradeMarker", parent);
    const engine::Color green{0.3f, 0.95f, 0.35f, 1.0f};
    DemoBody::AddBox(root->transform(), "stem", {0.0f, 0.0f, 0.0f}, {0.12f, 0.35f, 0.12f}, green);
    DemoBody::AddBox(root->transform(), "head", {0.0f, 0.35f, 0.0f}, {0.3f, 0.12f, 0.3f}, green);
    return root;
  });
  engine::Prefabs::Register(std::string(HangarBuilding::kPadMarkerName), [](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(std::string(HangarBuilding::kPadMarkerName), parent);
    DemoBody::AddBox(root->transform(), "pad", {0.0f, 0.05f, 0.0f}, {1.6f, 0.03f, 1.6f}, {0.95f, 0.8f, 0.2f, 1.0f});
    return root;
  });
  engine::Prefabs::Register(std::string(HangarBuilding::kLandingMarkerName), [](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(std::string(HangarBuilding::kLandingMarkerName), parent);
    const engine::Color light{0.3f, 0.9f, 1.0f, 1.0f};
    for (const float x : {-0.7f, 0.7f}) {
      DemoBody::AddBox(root->transform(), "edge", {x, 0.0f, 0.0f}, {0.08f, 0.03f, 1.5f}, light);
      DemoBody::AddBox(root->transform(), "edge", {0.0f, 0.0f, x}, {1.5f, 0.03f, 0.08f}, light);
    }
    return root;
  });
}

// A building's particle effects, each a system the building plays and
// stops, drawn as small pieces that rise while it runs: the busy smoke, the
// two boosts' sparks and the two collections' coins (of the first resource
// and of the other two).
void RegisterBuildingEffect(std::string_view path, const engine::Color& colour, bool loop, float height) {
  engine::Prefabs::Register(std::string(path), [path, colour, loop, height](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(std::string(path.substr(path.rfind('/') + 1)), parent);
    auto* particles = root->AddComponent<engine::ParticleSystem>();
    particles->SetPlayOnAwake(false);
    particles->SetLoop(loop);
    particles->SetDuration(loop ? 2.0f : 0.5f);
    particles->SetStartLifetime(loop ? 1.6f : 0.8f);
    particles->SetStartColor(colour);
    constexpr float kSpread = 0.35f;
    const engine::Vector3 places[] = {{-kSpread, height, 0.0f}, {kSpread, height, kSpread}, {0.0f, height, -kSpread}};
    for (const engine::Vector3& place : places) DemoBody::AddBox(root->transform(), "piece", place, {0.14f, 0.14f, 0.14f}, colour);
    root->AddComponent<ParticleSparks>()->rise = loop ? 1.2f : 0.8f;
    return root;
  });
}

void RegisterBuildingEffects() {
  RegisterBuildingEffect(EffectPrefabs::kBusyEffect, {0.75f, 0.75f, 0.72f, 1.0f}, true, 1.4f);
  RegisterBuildingEffect(EffectPrefabs::kBoostEffect0, {1.0f, 0.85f, 0.2f, 1.0f}, true, 0.8f);
  RegisterBuildingEffect(EffectPrefabs::kBoostEffect1, {0.35f, 0.75f, 1.0f, 1.0f}, true, 0.8f);
  RegisterBuildingEffect(EffectPrefabs::kFirstResourceCollectEffect, {1.0f, 0.8f, 0.15f, 1.0f}, false, 1.0f);
  RegisterBuildingEffect(EffectPrefabs::kOtherResourceCollectEffect, {0.7f, 0.45f, 1.0f, 1.0f}, false, 1.0f);
}

void RegisterWorldLabels() {
  for (int32_t kind = 14; kind <= 35; ++kind) {
    engine::Prefabs::Register(
        std::string(WorldLabelManager::kLabelPrefabPrefix) + std::to_string(kind), [kind](engine::Transform* parent) {
          PrefabBuilder b("Label" + std::to_string(kind), parent);
          b.root()->AddComponent<UILabel3D>()->screenOffset = {0.0f, 40.0f};
          BuildWorldLabelParts(b, kind);
          return b.root();
        });
  }
}

// The reward presentation the state machine's rewards spawn from the model
// bundle: fifteen crates at their spawn points, cloned from a crate prefab
// of their own and tinted by the reward's tier, an opening animator, the
// collider the swipe is read over and a marker hidden as the scene wakes.
constexpr const char* kRewardPresentationPath = "scene/reward/reward_presentation";
constexpr const char* kRewardObjectPath = "scene/reward/reward_object";

void RegisterRewardScene() {
  engine::Prefabs::Register(kRewardObjectPath, [](engine::Transform* parent) {
    engine::GameObject* crate = engine::GameObject::Create("reward_object", parent);
    DemoBody::AddBox(crate->transform(), "body", {0.0f, 0.0f, 0.0f}, {0.7f, 0.5f, 0.5f}, {0.6f, 0.4f, 0.2f, 1.0f});
    DemoBody::AddBox(crate->transform(), "lid", {0.0f, 0.5f, 0.0f}, {0.76f, 0.12f, 0.56f}, {0.8f, 0.65f, 0.25f, 1.0f});
    return crate;
  });
  engine::Prefabs::Register(kRewardPresentationPath, [](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("reward_presentation", parent);
    // Over the middle of the base, above its buildings, where the camera
    // looks while the reward scene's window stands.
    root->transform()->SetLocalPosition({static_cast<float>(BaseGrid::GridRows) / 2.0f, 3.0f,
                                         static_cast<float>(BaseGrid::GridColumns) / 2.0f});
    auto* scene = root->AddComponent<RewardSceneController>();
    scene->templateObject = engine::Prefabs::Build(kRewardObjectPath, root->transform(), false, [](engine::GameObject&) {});
    // Three rows of five, the middle of the last row (the fifteenth) the
    // one the opening takes.
    for (int32_t i = 0; i < RewardSceneController::kSpawnCount; ++i) {
      engine::GameObject* point = engine::GameObject::Create("spawn_" + std::to_string(i), root->transform());
      point->transform()->SetLocalPosition(
          {static_cast<float>(i % 5 - 2) * 1.2f, 0.0f, static_cast<float>(i / 5 - 1) * 1.2f});
      scene->spawnPoints.emplace_back(point->transform());
    }
    const engine::Color tiers[RewardSceneController::kTierCount] = {{0.7f, 0.5f, 0.3f, 1.0f},
                                                                    {0.75f, 0.75f, 0.8f, 1.0f},
                                                                    {0.95f, 0.8f, 0.2f, 1.0f},
                                                                    {0.4f, 0.8f, 1.0f, 1.0f},
                                                                    {0.8f, 0.4f, 1.0f, 1.0f}};
    for (const engine::Color& tier : tiers) {
      scene->tierTexturesA.push_back(Plain(tier));
      scene->tierTexturesB.push_back(Plain(tier));
    }
    scene->animator = root->AddComponent<engine::Animator>();
    scene->sceneCollider = root->AddComponent<engine::BoxCollider>();
    scene->marker = engine::GameObject::Create("marker", root->transform());
    return root;
  });
}

// What a spawn entry places in a battle: a flag for the entries of the
// model kind, a flat marker for the others.
constexpr const char* kSpawnModelPath = "scene/spawn/spawn_model";
constexpr const char* kSpawnMarkerPath = "scene/spawn/spawn_marker";

bool RegisterSpawnEntries() {
  engine::Prefabs::Register(kSpawnModelPath, [](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("spawn_model", parent);
    DemoBody::AddBox(root->transform(), "pole", {0.0f, 0.0f, 0.0f}, {0.08f, 1.4f, 0.08f}, {0.9f, 0.9f, 0.9f, 1.0f});
    DemoBody::AddBox(root->transform(), "flag", {0.25f, 1.0f, 0.0f}, {0.45f, 0.3f, 0.04f}, {1.0f, 0.85f, 0.1f, 1.0f});
    return root;
  });
  engine::Prefabs::Register(kSpawnMarkerPath, [](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("spawn_marker", parent);
    DemoBody::AddBox(root->transform(), "disc", {0.0f, 0.02f, 0.0f}, {0.6f, 0.03f, 0.6f}, {1.0f, 0.85f, 0.1f, 1.0f});
    return root;
  });
  const std::string model = std::string(SpawnEntryModel::kModelPrefix) + std::string(SpawnEntryModel::kModelName) +
                            std::string(SpawnEntryModel::kModelSuffix);
  return DemoModelPrefabs::AddModel(model, kSpawnModelPath) &&
         DemoModelPrefabs::AddModel(std::string(SpawnEntryModel::kSpawnPrefab), kSpawnMarkerPath);
}

// The interface roots the start-up preloads into the window manager's
// slots are the windows of those rows: each root builds its row's prefab,
// looked up when it is built (the rows are in the table by then); a row
// the table leaves empty gets a bare root, which no window opens from.
void RegisterInterfaceRoots() {
  for (size_t slot = 0; slot < InterfaceRootLoader::kRootPaths.size(); ++slot) {
    const int32_t row = InterfaceRootLoader::kSlotRows[slot];
    engine::Prefabs::Register(std::string(InterfaceRootLoader::kRootPaths[slot]), [row](engine::Transform* parent) {
      const std::string path = WindowManager::Instance().GetRowPath(row);
      if (path.empty()) return engine::GameObject::Create("InterfaceRoot", parent);
      return engine::Prefabs::Build(path, parent, true, [](engine::GameObject&) {});
    });
  }
}

}  // namespace

bool DemoScenePrefabs::Register() {
  RegisterInterfaceRoots();
  RegisterWorldLabels();
  RegisterFloatingTexts();
  RegisterScaffolds();
  RegisterBuildingMarkers();
  RegisterBuildingEffects();
  RegisterRewardScene();
  RegisterLandingFragment();
  RegisterTutorialOverlay(kTutorialIntroSequence);
  // The fade covers in black; its second picture (the alternate reveal) is
  // the loading screen's dark blue.
  RegisterOverlay(ScreenFader::kFadePrefabPath, engine::Color(0.0f, 0.0f, 0.0f, 1.0f),
                  engine::Color(0.05f, 0.08f, 0.16f, 1.0f));
  RegisterOverlay(ScreenFader::kViewSwitchPrefabPath, engine::Color(1.0f, 1.0f, 1.0f, 1.0f),
                  engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  return RegisterSpawnEntries() &&
         DemoModelPrefabs::AddModel(std::string(SceneStateController::kPresentationPrefab), kRewardPresentationPath) &&
         RegisterVisitor(StateFlowMachine::kVisitorPrefab) &&
         RegisterVisitor(StateFlowMachine::kAlternativeVisitorPrefab);
}

}  // namespace game
