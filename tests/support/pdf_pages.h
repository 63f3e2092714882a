// Reading a printed PDF file back, through poppler's command-line tools.
#pragma once

#include <QImage>
#include <string>

namespace testing_support {

// The text of every page of `pdf`; with `layout`, laid out in columns as on the page.
// Empty when the file cannot be read.
std::string PdfText(const std::string& pdf, bool layout = false);

// The first page of `pdf` as an image `width` pixels wide; a null image when the file
// cannot be read.
QImage PdfFirstPage(const std::string& pdf, int width);

}  // namespace testing_support
