#pragma once
// What XmlPushParser reports, in document order. The attribute list is the
// parser's own and is cleared after the call: copy what must outlive it.

#include <string>

#include "game/core/XmlAttributeList.h"

namespace game {

class XmlPushParser;

class XmlParseHandler {
 public:
  virtual ~XmlParseHandler() = default;

  virtual void OnDocumentStart(XmlPushParser& parser) = 0;
  virtual void OnElementStart(const std::string& name, const XmlAttributeList& attributes) = 0;
  virtual void OnElementEnd(const std::string& name) = 0;
  virtual void OnText(const std::string& text) = 0;
  // Only after a whole, well-formed parse.
  virtual void OnDocumentEnd(XmlPushParser& parser) = 0;
};

}  // namespace game
