/*
 * Tells whether an export path would land on a book, judged by its extension or by its being the
 * same file as a chosen book or the company file.
 */
#include "kit/export_target.h"

#include <QObject>
#include <filesystem>
#include <system_error>

#include "records/company_file.h"

namespace kit {
namespace {

bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code error;
  // Only existing files can be equivalent; otherwise the resolved paths are compared, so a name
  // not yet on disk still matches through ".." or a link.
  if (std::filesystem::equivalent(a, b, error)) return true;
  return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}

}  // namespace

std::optional<QString> BookInTheWay(const FormState& state, const std::string& path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  const bool bookKind = extension == ".iv" || extension == ".arl" || extension == ".cr";
  bool chosenBook = false;
  for (const std::string* book : {&state.InvoiceFileName, &state.LedgerFileName, &state.ReceiptFileName})
    chosenBook = chosenBook || SameFile(path, *book);
  if (bookKind || chosenBook || SameFile(path, records::CompanyFileName))
    return QObject::tr("it is one of the books; choose another name");
  return std::nullopt;
}

}  // namespace kit
