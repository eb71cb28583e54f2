/*
 * Keeps one list of raw, unowned model pointers for the whole process and resets the models in the
 * order they were added. Creation through ModelBase adds a model, its destructor removes it, and
 * the client session is handed the full reset.
 */
#include "game/core/ModelRegistry.h"

#include <algorithm>
#include <vector>

#include "game/core/ClientSession.h"
#include "game/core/ModelBase.h"

namespace game {
namespace {

// Never freed: models may be destroyed after other statics at exit.
std::vector<ModelBase*>& Models() {
  static auto* models = new std::vector<ModelBase*>();
  return *models;
}

}  // namespace

void ModelRegistry::Register(ModelBase* model) {
  if (model == nullptr || Contains(model)) return;
  Models().push_back(model);
}

void ModelRegistry::ResetAll() {
  auto& models = Models();
  // Goes by index and reads the size anew each round, because a Reset that creates a model appends
  // to this vector, and a reallocation would invalidate iterators.
  for (size_t i = 0; i < models.size(); ++i) models[i]->Reset();
}

size_t ModelRegistry::Count() { return Models().size(); }

bool ModelRegistry::Contains(const ModelBase* model) {
  const auto& models = Models();
  return std::find(models.begin(), models.end(), model) != models.end();
}

void ModelRegistry::Unregister(const ModelBase* model) {
  auto& models = Models();
  models.erase(std::remove(models.begin(), models.end(), model), models.end());
}

// Enters the client session.
namespace {
const ClientSession::Part kSessionPart(SessionPart::Models, &ModelRegistry::ResetAll, &ModelRegistry::ResetAll);
}  // namespace

}  // namespace game
