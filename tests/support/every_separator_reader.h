// Delimited text read as a spreadsheet's import dialog reads a file opened by a
// double-click, with comma, semicolon and tab ticked as separators at once: outside double
// quotes any of them ends a field. Written here by hand, apart from the program's writer.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// The rows of UTF-8 text (a byte-order mark at its start skipped). Inside double quotes
// every character belongs to the field and "" is one quote; rows end in CR LF or LF.
inline std::vector<QStringList> ReadSplittingOnEverySeparator(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<QStringList> rows;
  QStringList row;
  std::string field;
  bool quoted = false;
  const auto endField = [&] {
    row << QString::fromStdString(field);
    field.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',' || c == ';' || c == '\t') {
      endField();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      // the LF ends the row
    } else if (c == '\n') {
      endField();
      rows.push_back(row);
      row.clear();
    } else {
      field += c;
    }
  }
  if (!field.empty() || !row.isEmpty()) {
    endField();
    rows.push_back(row);
  }
  return rows;
}

}  // namespace testing_support
