// Helpers of the invoice page's tests: golden pages written with plain line feeds, and
// the page read back by a real HTML parser.
#pragma once

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace html_testing {

// A golden page as the file holds it: every line ended by CR LF.
inline std::string Crlf(std::string_view lines) {
  std::string out;
  for (const char c : lines) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

inline std::size_t LineCount(std::string_view page) {
  std::size_t count = 0;
  for (std::size_t at = page.find("\r\n"); at != std::string_view::npos; at = page.find("\r\n", at + 2)) ++count;
  return count;
}

// The page as libxml2's HTML parser reads it, in the code page the file is written in.
struct ParsedPage {
  std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc{nullptr, xmlFreeDoc};

  explicit ParsedPage(const std::string& bytes) {
    doc.reset(htmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, "windows-1252",
                             HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING));
  }

  // The texts a reader sees, in page order: each text node without the blanks and line
  // ends around it, empty ones left out.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    if (doc) collectTexts(xmlDocGetRootElement(doc.get()), out);
    return out;
  }

  // How many elements of this (lower-case) name the parser built.
  int elements(const std::string& name) const { return doc ? countElements(xmlDocGetRootElement(doc.get()), name) : 0; }

 private:
  static void collectTexts(xmlNodePtr node, std::vector<std::string>& out) {
    for (; node; node = node->next) {
      if (node->type == XML_TEXT_NODE && node->content) {
        std::string text(reinterpret_cast<const char*>(node->content));
        const auto first = text.find_first_not_of(" \r\n\t");
        if (first != std::string::npos) out.push_back(text.substr(first, text.find_last_not_of(" \r\n\t") - first + 1));
      }
      collectTexts(node->children, out);
    }
  }
  static int countElements(xmlNodePtr node, const std::string& name) {
    int count = 0;
    for (; node; node = node->next) {
      if (node->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(node->name)) ++count;
      count += countElements(node->children, name);
    }
    return count;
  }
};

}  // namespace html_testing
