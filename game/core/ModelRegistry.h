#pragma once
// The list of every client model, in the order they were first created. A new
// sign-in resets them all with ResetAll. Each model is listed once; a model
// leaves the list only when it is destroyed (see ModelBase).

#include <cstddef>

namespace game {

class ModelBase;

class ModelRegistry {
 public:
  // Appends the model unless it is listed already.
  static void Register(ModelBase* model);
  // Resets every listed model in registration order, walking the live list,
  // so a model created during the pass is reset in it too.
  static void ResetAll();

  static size_t Count();
  static bool Contains(const ModelBase* model);
  // Called by a model's destructor.
  static void Unregister(const ModelBase* model);
};

}  // namespace game
