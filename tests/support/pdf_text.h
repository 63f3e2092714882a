// Reading a PDF file back with poppler's pdftotext and pdftoppm (Debian poppler-utils), as
// a reader of the file would see it.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace testing_support {

// pdftotext with `options` on `pdf`; the text, or a test failure when the tool is missing
// or fails.
QString PdfToText(const std::string& pdf, const QStringList& options);

// The text lines of `pdf` laid out on a grid of fixed columns `columnWidth` points wide:
// a word's column is where it starts on the page.
QStringList PdfLinesOnGrid(const std::string& pdf, double columnWidth);

// A word of a page and the box it is drawn in, in points from the top left corner.
struct PdfWord {
  QString text;
  double left, top;
  int page;  // 1 for the first
  double right = 0, bottom = 0;
};
std::vector<PdfWord> PdfWords(const std::string& pdf);

// The number of pages of `pdf` (pdfinfo), or a test failure.
int PdfPageCount(const std::string& pdf);

// The size of the pages of `pdf` in points (pdftotext -bbox's first page).
struct PdfPageSize {
  double width = 0, height = 0;
};
PdfPageSize PdfFirstPageSize(const std::string& pdf);

// The fonts of `pdf` as pdffonts lists them: name and whether it is embedded.
struct PdfFont {
  QString name;
  bool embedded;
};
std::vector<PdfFont> PdfFonts(const std::string& pdf);

// The first page of `pdf` drawn `width` pixels wide; a null image, and a test failure,
// when pdftoppm fails.
QImage PdfFirstPage(const std::string& pdf, int width);

// The average character width of `font` in a PDF, in points: the width of its text columns.
double AverageCharWidthInPoints(const QFont& font);

}  // namespace testing_support
