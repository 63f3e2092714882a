// Delimited text read back by Python's csv module, a reader this program did not write, so
// that what a spreadsheet would see is checked by other hands than the writer's.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace testing_support {

using Table = std::vector<QStringList>;

// The rows of a UTF-8 file, a byte-order mark at its start skipped, read with the csv
// module's default (Excel) dialect and `delimiter`, strictly: a badly quoted field fails
// the test.
Table ReadCsvFileWithPython(const std::string& path, char delimiter);

// The rows of tab-separated text as a spreadsheet's paste reads it (the "excel-tab"
// dialect).
Table ReadTabTextWithPython(const QString& text);

}  // namespace testing_support
