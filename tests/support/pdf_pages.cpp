/*
 * Runs poppler's tools through the shell and hands back the text they print or the page they draw.
 * Their error output is discarded, so a failure shows only as an empty text or a null image, and
 * the caller has to check for it.
 */
#include "support/pdf_pages.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>


namespace testing_support {
namespace {

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

}  // namespace

std::string PdfText(const std::string& pdf, bool layout) {
  const std::string command =
      std::string("pdftotext -q -enc UTF-8 ") + (layout ? "-layout " : "") + Quoted(pdf) + " - 2>/dev/null";
  // pclose is the deleter, so the pipe is closed and the child waited for on return; it is not
  // called for a null pipe.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return {};
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) text.append(buffer, n);
  return text;
}

QImage PdfFirstPage(const std::string& pdf, int width) {
  std::string folder = (std::filesystem::temp_directory_path() / "quillmere-page-XXXXXX").string();
  if (!mkdtemp(folder.data())) return {};
  // Built only after mkdtemp, which replaces the X's in `folder` in place.
  const std::string stem = folder + "/page";
  const std::string command = "pdftoppm -q -png -singlefile -f 1 -l 1 -scale-to-x " + std::to_string(width) +
                              " -scale-to-y -1 " + Quoted(pdf) + " " + Quoted(stem) + " 2>/dev/null";
  QImage page;
  if (std::system(command.c_str()) == 0) page = QImage(QString::fromStdString(stem + ".png"));
  std::error_code ignored;
  // The image is already in memory here, so its file can go. The error code keeps a failed removal
  // from throwing.
  std::filesystem::remove_all(folder, ignored);
  return page;
}

}  // namespace testing_support
