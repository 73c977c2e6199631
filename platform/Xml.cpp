// Reading the root's child elements of an XML document with libxml2, network and DTD loading off.
#include "platform/Xml.h"

#include <climits>

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace plat {
namespace {

// libxml2 reports every problem through its error handler: keep them off stderr.
void Quiet(void*, const char*, ...) {}

std::string Text(const xmlChar* s) { return s ? std::string(reinterpret_cast<const char*>(s)) : std::string(); }

} // namespace

std::string XmlElement::Attribute(std::string_view attribute) const {
  for (const auto& a : attributes)
    if (a.first == attribute) return a.second;
  return "";
}

bool ReadXmlRootChildren(std::string_view text, std::vector<XmlElement>& out) {
  out.clear();
  if (text.empty() || text.size() > static_cast<size_t>(INT_MAX)) return false;
  xmlSetGenericErrorFunc(nullptr, Quiet);
  // No network, no external DTD or entities (XML_PARSE_NOENT and DTDLOAD stay off).
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "regions.xml", nullptr, options);
  if (!doc) return false;
  const xmlNode* root = xmlDocGetRootElement(doc);
  if (root) {
    for (const xmlNode* n = root->children; n; n = n->next) {
      if (n->type != XML_ELEMENT_NODE) continue;
      XmlElement e;
      e.name = Text(n->name);
      for (const xmlAttr* a = n->properties; a; a = a->next) {
        xmlChar* v = xmlNodeListGetString(doc, a->children, 1);
        e.attributes.emplace_back(Text(a->name), Text(v));
        xmlFree(v);
      }
      out.push_back(std::move(e));
    }
  }
  xmlFreeDoc(doc);
  return root != nullptr;
}

} // namespace plat
