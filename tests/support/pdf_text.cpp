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
  if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
    ADD_FAILURE() << "pdftotext (Debian poppler-utils) failed on " << pdf << ": " << tool.errorString().toStdString()
                  << " " << tool.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(tool.readAllStandardOutput());
}

QStringList PdfLinesOnGrid(const std::string& pdf, double columnWidth) {
  const QString text = PdfToText(pdf, {QStringLiteral("-layout"), QStringLiteral("-fixed"), QString::number(columnWidth)});
  return text.split(QLatin1Char('\n'));
}

std::vector<PdfWord> PdfWords(const std::string& pdf) {
  const QString xml = PdfToText(pdf, {QStringLiteral("-bbox")});
  static const QRegularExpression tag(
      QStringLiteral(R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re"));
  std::vector<PdfWord> words;
  int page = 0;
  for (auto it = tag.globalMatch(xml); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured(0).startsWith(QLatin1String("<page"))) {
      ++page;
      continue;
    }
    words.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble(), page});
  }
  return words;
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
  return QImage(stem + QStringLiteral(".png"));
}

double AverageCharWidthInPoints(const QFont& font) {
  // Measured finely, then scaled: at 72 dpi Qt rounds it.
  QBuffer sink;
  sink.open(QIODevice::WriteOnly);
  QPdfWriter fine(&sink);
  fine.setResolution(1200);
  return QFontMetricsF(font, &fine).averageCharWidth() * 72.0 / 1200.0;
}

}  // namespace testing_support
