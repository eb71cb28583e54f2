#pragma once
// The scene's mesh combining: batches of members by material name, in
// creation order, stepped once per frame in the late step. Created once at
// start-up and kept across scene loads; emptied at every scene teardown.

#include <memory>
#include <string>
#include <vector>

#include "engine/text/OrderedMap.h"
#include "game/core/SingletonBehaviour.h"
#include "game/data/MeshCombineBatch.h"

namespace game {

class RendererSetup;

class MeshCombineRegistry : public SingletonBehaviour<MeshCombineRegistry> {
 public:
  static constexpr const char* kObjectName = "MeshCombineRegistry";
  using BatchList = std::vector<std::unique_ptr<MeshCombineBatch>>;

  static void EnsureInstance();

  void Start() override;
  void LateUpdate() override;

  // Into the last batch of its material with room for its vertices, else a
  // new batch with the build delay.
  void Add(RendererSetup* member, int32_t buildDelay);
  // Out of every batch; a batch left empty is destroyed.
  void Remove(RendererSetup* member);
  void ShowAllSeparately();
  void CombineAll();
  void DestroyAll();

  const BatchList* BatchesOf(const std::string& materialName) const { return batches_.find(materialName); }
  size_t MaterialCount() const { return batches_.size(); }

 private:
  engine::OrderedMap<std::string, BatchList> batches_;
};

}  // namespace game
