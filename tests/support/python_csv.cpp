/*
 * Has a Python child process parse delimited text and send the rows back as JSON, so that cells
 * with delimiters, quotes or line breaks in them arrive whole. A file is passed by its path and a
 * text through standard input, both by way of RunReader. A failed run is a test failure and gives
 * an empty table.
 */
#include "support/python_csv.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

namespace testing_support {
namespace {

// Reads the file argv[1] (or standard input when it is "-") with delimiter argv[2] and
// dialect argv[3], and prints the rows as JSON.
constexpr const char* Reader = R"(
import csv, io, json, sys
path, delimiter, dialect = sys.argv[1:4]
source = io.TextIOWrapper(sys.stdin.buffer, encoding="utf-8", newline="") if path == "-" \
    else open(path, encoding="utf-8-sig", newline="")
with source:
    rows = list(csv.reader(source, dialect, delimiter=delimiter, strict=True))
json.dump(rows, sys.stdout)
)";

Table RunReader(const QStringList& arguments, const QByteArray& input) {
  QProcess python;
  python.start(QStringLiteral(QUILLMERE_PYTHON3), QStringList{"-c", Reader} + arguments);
  // Checked apart from the exit code, so that a missing interpreter is not reported as badly
  // formed text.
  if (!python.waitForStarted()) {
    ADD_FAILURE() << "cannot start " << QUILLMERE_PYTHON3;
    return {};
  }
  python.write(input);
  // Gives the script its end of input; without it a read of standard input would wait until the
  // time ran out.
  python.closeWriteChannel();
  python.waitForFinished(60000);
  const QByteArray errors = python.readAllStandardError();
  if (python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
    ADD_FAILURE() << "Python's csv module could not read it:\n" << errors.toStdString();
    return {};
  }
  Table rows;
  // json.dump escapes what is not ASCII, so the texts do not depend on the encoding of Python's
  // standard output.
  for (const QJsonValue& row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
    QStringList cells;
    for (const QJsonValue& cell : row.toArray()) cells << cell.toString();
    rows.push_back(cells);
  }
  return rows;
}

}  // namespace

Table ReadCsvFileWithPython(const std::string& path, char delimiter) {
  return RunReader({QString::fromStdString(path), QString(QChar(delimiter)), "excel"}, {});
}

// Encoded as UTF-8 because the script decodes standard input as that.
Table ReadTabTextWithPython(const QString& text) { return RunReader({"-", "\t", "excel-tab"}, text.toUtf8()); }

}  // namespace testing_support
