/*
 * Starts poppler's tools as child processes, without a shell, and turns their output into words,
 * page counts, sizes, fonts and images. Readers of text and boxes go through PdfToText, those of
 * pdfinfo and pdffonts through ToolOutput. Both report a failed run as a test failure that does
 * not stop the test and return an empty string, from which the callers go on to an empty or zero
 * result.
 */
#include "support/pdf_text.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace testing_support {

QString PdfToText(const std::string& pdf, const QStringList& options) {
  QProcess tool;
  tool.start(QStringLiteral("pdftotext"), QStringList(options) << QString::fromStdString(pdf) << QStringLiteral("-"));
  // A tool that is not installed ends up here too, as waitForFinished is false for a process that
  // never started. The exit status is checked before the code because a crashed process has no
  // meaningful code.
  if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
    ADD_FAILURE() << "pdftotext (Debian poppler-utils) failed on " << pdf << ": " << tool.errorString().toStdString()
                  << " " << tool.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(tool.readAllStandardOutput());
}

// After a failed run the list holds one empty line, not none, since splitting an empty string
// gives one part.
QStringList PdfLinesOnGrid(const std::string& pdf, double columnWidth) {
  const QString text = PdfToText(pdf, {QStringLiteral("-layout"), QStringLiteral("-fixed"), QString::number(columnWidth)});
  return text.split(QLatin1Char('\n'));
}

std::vector<PdfWord> PdfWords(const std::string& pdf) {
  const QString xml = PdfToText(pdf, {QStringLiteral("-bbox")});
  // One pattern finds both page openings and words, so the matches come in document order and the
  // pages counted so far give a word's page: words after the second page tag get 2. Captures 1 to
  // 4 are the box, 5 the text.
  static const QRegularExpression tag(
      QStringLiteral(R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
  std::vector<PdfWord> words;
  int page = 0;
  for (auto it = tag.globalMatch(xml); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured(0).startsWith(QLatin1String("<page"))) {
      ++page;
      continue;
    }
    // The values follow the order of PdfWord's fields, which puts the page between the top left
    // corner and the bottom right one.
    words.push_back({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(), page, m.captured(3).toDouble(),
                     m.captured(4).toDouble()});
  }
  return words;
}

namespace {

// The output of a poppler tool, or a test failure.
QString ToolOutput(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    ADD_FAILURE() << tool.toStdString() << " (Debian poppler-utils) failed: " << process.errorString().toStdString()
                  << " " << process.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

int PdfPageCount(const std::string& pdf) {
  // With the multiline option ^ and $ match at each line of the output, so "Pages:   3" is found
  // wherever it stands and gives 3.
  static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption);
  const QRegularExpressionMatch m = pages.match(ToolOutput(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)}));
  if (!m.hasMatch()) ADD_FAILURE() << "pdfinfo names no page count for " << pdf;
  // Without a match the capture is empty and toInt gives 0.
  return m.captured(1).toInt();
}

PdfPageSize PdfFirstPageSize(const std::string& pdf) {
  static const QRegularExpression page(QStringLiteral(R"re(<page width="([0-9.]+)" height="([0-9.]+)")re"));
  // Stopping at page 1 spares the tool the rest of a long file; only the first page tag is read.
  const QRegularExpressionMatch m = page.match(PdfToText(pdf, {QStringLiteral("-bbox"), QStringLiteral("-l"), QStringLiteral("1")}));
  if (!m.hasMatch()) ADD_FAILURE() << "no page size in " << pdf;
  return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

std::vector<PdfFont> PdfFonts(const std::string& pdf) {
  // name type encoding emb sub uni object ID; the first two lines are headings.
  const QStringList lines = ToolOutput(QStringLiteral("pdffonts"), {QString::fromStdString(pdf)}).split(QLatin1Char('\n'));
  std::vector<PdfFont> fonts;
  for (qsizetype i = 2; i < lines.size(); ++i) {
    // A type may itself hold a blank, so the fields are counted from the end: "Sans CID TrueType
    // Identity-H yes yes yes 12 0" has nine, and 9 - 5 = 4 is the first "yes", the embedded mark.
    const QStringList fields = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Also passes over the empty string that follows the last newline.
    if (fields.size() < 7) continue;
    // From the right: object ID (2 fields), uni, sub, emb.
    fonts.push_back({fields.first(), fields[fields.size() - 5] == QLatin1String("yes")});
  }
  return fonts;
}

QImage PdfFirstPage(const std::string& pdf, int width) {
  QTemporaryDir folder;
  const QString stem = folder.filePath(QStringLiteral("page"));
  QProcess tool;
  tool.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"),
                                          QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                          QStringLiteral("-scale-to-x"), QString::number(width),
                                          QStringLiteral("-scale-to-y"), QStringLiteral("-1"),
                                          QString::fromStdString(pdf), stem});
  if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
    ADD_FAILURE() << "pdftoppm (Debian poppler-utils) failed on " << pdf << ": "
                  << tool.readAllStandardError().toStdString();
    return {};
  }
  // The image is loaded before `folder` goes out of scope and removes the file. With -singlefile
  // the name carries no page number, so it is the stem and ".png".
  return QImage(stem + QStringLiteral(".png"));
}

double AverageCharWidthInPoints(const QFont& font) {
  // Measured finely, then scaled: at 72 dpi Qt rounds it.
  QBuffer sink;
  sink.open(QIODevice::WriteOnly);
  QPdfWriter fine(&sink);
  // Set before the metrics are made, because they are taken at the device's resolution at that
  // moment. A width of 100 units at 1200 dpi is 100 * 72 / 1200 = 6 points.
  fine.setResolution(1200);
  return QFontMetricsF(font, &fine).averageCharWidth() * 72.0 / 1200.0;
}

}  // namespace testing_support
