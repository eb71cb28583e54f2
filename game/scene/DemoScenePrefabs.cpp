#include "game/scene/DemoScenePrefabs.h"

#include <memory>
#include <string>

#include "engine/assets/Prefabs.h"
#include "engine/math/Color.h"
#include "engine/media/Texture2D.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/base/presentation/FadeOverlay.h"
#include "game/battle/demo/DemoBattleContent.h"
#include "game/battle/demo/DemoBody.h"
#include "game/battle/units/BattleUnit.h"
#include "game/models/StateFlowMachine.h"
#include "game/models/VisitorCraft.h"
#include "game/scene/GuidedSequence.h"
#include "game/scene/GuidedSequencePlayer.h"
#include "game/scene/ScreenFader.h"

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

bool RegisterVisitor(std::string_view name) {
  const std::string path = DemoScenePrefabs::kVisitorPrefabFolder + std::string(name.substr(name.rfind('/') + 1));
  engine::Prefabs::Register(path, [](engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("visitor", parent);
    // A figure of the base like the walkers: a battle unit with a model,
    // taking no part in a battle.
    root->AddComponent<BattleUnit>()->SetModel(engine::GameObject::Create("model", root->transform()));
    root->AddComponent<VisitorCraft>();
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

}  // namespace

bool DemoScenePrefabs::Register() {
  RegisterTutorialOverlay(kTutorialIntroSequence);
  // The fade covers in black; its second picture (the alternate reveal) is
  // the loading screen's dark blue.
  RegisterOverlay(ScreenFader::kFadePrefabPath, engine::Color(0.0f, 0.0f, 0.0f, 1.0f),
                  engine::Color(0.05f, 0.08f, 0.16f, 1.0f));
  RegisterOverlay(ScreenFader::kViewSwitchPrefabPath, engine::Color(1.0f, 1.0f, 1.0f, 1.0f),
                  engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  return RegisterVisitor(StateFlowMachine::kVisitorPrefab) &&
         RegisterVisitor(StateFlowMachine::kAlternativeVisitorPrefab);
}

}  // namespace game
