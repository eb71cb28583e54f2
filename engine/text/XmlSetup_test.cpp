#include "engine/text/XmlSetup.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(XmlSetup, RefusesDocumentTypesAndOversizeTexts) {
  struct Case {
    std::string text;
    bool admitted;
  };
  const Case cases[] = {
      {"<a/>", true},
      {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- x <!DOCTYPE -->\n<?pi ?><a/>", true},
      {"<a><!DOCTYPE a></a>", true},  // not in the prolog: libxml2 refuses it as malformed
      {"<!DOCTYPE a><a/>", false},
      {"<?xml version=\"1.0\"?><!-- c --> <!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", false},
      {"<!ENTITY e \"x\"><a/>", false},
      {std::string(XmlSetup::kMaxBytes + 1, ' '), false},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(XmlSetup::Admit(c.text, error), c.admitted) << c.text.substr(0, 80);
    EXPECT_EQ(error.empty(), c.admitted);
    // Both readers refuse what is not admitted, before parsing.
    std::string treeError, readerError;
    const bool tree = XmlSetup::ReadDocument(c.text, "t.xml", treeError) != nullptr;
    if (!c.admitted) {
      EXPECT_FALSE(tree);
      EXPECT_EQ(XmlSetup::OpenReader(c.text, "t.xml", readerError), nullptr);
    }
  }
}

TEST(XmlSetup, NoExternalEntityIsFetchedAndErrorsComeBackAsText) {
  // Without a document type an entity reference is undeclared: malformed.
  std::string error;
  EXPECT_EQ(XmlSetup::ReadDocument("<a>&ext;</a>", "t.xml", error), nullptr);
  EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  // Nesting beyond libxml2's own limit is refused, not followed.
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  EXPECT_EQ(XmlSetup::ReadDocument(deep, "t.xml", error), nullptr);
  const XmlSetup::Document doc = XmlSetup::ReadDocument("<a b=\"&amp;&#65;\">t</a>", "t.xml", error);
  ASSERT_NE(doc, nullptr);
  xmlChar* value = xmlGetNoNsProp(xmlDocGetRootElement(doc.get()), reinterpret_cast<const xmlChar*>("b"));
  EXPECT_STREQ(reinterpret_cast<const char*>(value), "&A");
  xmlFree(value);
}

}  // namespace
}  // namespace engine
