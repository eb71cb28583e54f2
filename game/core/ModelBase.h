#pragma once
// Base of every client model (the classes holding server-filled state). Each
// model starts in the state its Reset gives and is entered in ModelRegistry,
// so that a new sign-in puts every model that exists back into its initial
// state in one pass.
//
// A base constructor cannot reach the derived Reset, so models are made by
// Create (construct, Reset, register), and singletons by InstanceOf:
//
//   class ClanModel : public ModelBase {
//    public:
//     static ClanModel& Instance() { return InstanceOf<ClanModel>(); }
//     void Reset() override { ... }
//   };
//
// (A model class makes ModelBase a friend when its constructor is private.)
// A model that is destroyed leaves the registry, so the registry never holds
// a dead model; the session keeps its instances to the end of the process.

#include <memory>
#include <utility>

#include "game/core/ClientSession.h"
#include "game/core/ModelRegistry.h"

namespace game {

class ModelBase {
 public:
  virtual ~ModelBase() { ModelRegistry::Unregister(this); }
  ModelBase(const ModelBase&) = delete;
  ModelBase& operator=(const ModelBase&) = delete;

  // Puts the model back into its initial state.
  virtual void Reset() = 0;

  template <class T, class... Args>
  static std::unique_ptr<T> Create(Args&&... args) {
    std::unique_ptr<T> model(new T(std::forward<Args>(args)...));
    model->Reset();
    ModelRegistry::Register(model.get());
    return model;
  }

  // The session's instance of T, made by Create on first use and kept in
  // the session's store.
  template <class T>
  static T& InstanceOf() {
    std::unique_ptr<T>& held = ClientSession::Held<T>();
    if (!held) held = Create<T>();
    return *held;
  }

 protected:
  ModelBase() = default;
};

}  // namespace game
