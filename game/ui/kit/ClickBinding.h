#pragma once
// One line per button: what a window's click (or another event of an
// element) calls.
//
//   BindClick(closeButton, this, &ShopWindow::OnCloseClicked);
//   BindEvent(languageList, UiEventKind::ItemClicked, this, &OptionsWindow::OnLanguageSelected);
//
// A missing element (a prefab without that button, a destroyed one) binds
// nothing. Binding again is harmless: the equal handler registered earlier
// goes first, so a window that binds on every Show still has one listener,
// and it ends last in the element's list, where it would be bound fresh.
// Replace... is for an element whose action changes with the window's state:
// every earlier listener of that kind goes, whoever bound it.

#include <string_view>
#include <type_traits>

#include "engine/object/Ref.h"
#include "game/ui/kit/EventDispatcher.h"
#include "game/ui/kit/UiEventHandler.h"
#include "game/ui/kit/UiEventKind.h"

namespace game {

namespace click_binding {
inline EventDispatcher* Dispatcher(EventDispatcher* element) { return element; }
template <class E>
EventDispatcher* Dispatcher(const engine::Ref<E>& element) {
  return element.Get();
}
}  // namespace click_binding

template <class Element>
void BindEvent(const Element& element, std::string_view kind, const UiEventHandler& handler) {
  EventDispatcher* dispatcher = click_binding::Dispatcher(element);
  if (dispatcher == nullptr) return;
  dispatcher->RemoveListener(kind, handler);
  dispatcher->AddListener(kind, handler);
}

template <class Element, class T>
void BindEvent(const Element& element, std::string_view kind, std::type_identity_t<T>* target,
               void (T::*method)(const UiEvent&)) {
  BindEvent(element, kind, UiEventHandler::Bind(target, method));
}

template <class Element>
void BindClick(const Element& element, const UiEventHandler& handler) {
  BindEvent(element, UiEventKind::Click, handler);
}

template <class Element, class T>
void BindClick(const Element& element, std::type_identity_t<T>* target, void (T::*method)(const UiEvent&)) {
  BindEvent(element, UiEventKind::Click, UiEventHandler::Bind(target, method));
}

template <class Element>
void ReplaceEvent(const Element& element, std::string_view kind, const UiEventHandler& handler) {
  EventDispatcher* dispatcher = click_binding::Dispatcher(element);
  if (dispatcher == nullptr) return;
  dispatcher->RemoveAllListeners(kind);
  dispatcher->AddListener(kind, handler);
}

template <class Element, class T>
void ReplaceEvent(const Element& element, std::string_view kind, std::type_identity_t<T>* target,
                  void (T::*method)(const UiEvent&)) {
  ReplaceEvent(element, kind, UiEventHandler::Bind(target, method));
}

template <class Element, class T>
void ReplaceClick(const Element& element, std::type_identity_t<T>* target, void (T::*method)(const UiEvent&)) {
  ReplaceEvent(element, UiEventKind::Click, UiEventHandler::Bind(target, method));
}

}  // namespace game
