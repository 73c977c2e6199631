// Reading simple XML documents through libxml2: the child elements of the root with their
// attributes. The network and external entities stay off; malformed text gives false.
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;  // in document order
  // Value of the first attribute of that name (exact); "" when absent.
  std::string Attribute(std::string_view attribute) const;
};

// The element children of the document's root, in document order. False (and `out` empty)
// when the text is not well-formed XML.
bool ReadXmlRootChildren(std::string_view text, std::vector<XmlElement>& out);

} // namespace plat
