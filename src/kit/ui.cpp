#include "kit/ui.h"

namespace kit {

QStringList NameFiltersFromDialogFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty() && parts[i + 1].isEmpty()) continue;
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << parts[i] + QStringLiteral(" (") + patterns.simplified() + QLatin1Char(')');
  }
  // A description without a pattern ("All Files (*.*)" alone) shows every file.
  if (filters.isEmpty() && !filter.isEmpty()) filters << parts.first() + QStringLiteral(" (*)");
  return filters;
}

std::optional<FileChoice> Ui::fileDialogWithFilter(const FileDialogSpec& spec, const QString& currentName) {
  std::optional<QString> path = fileDialog(spec, currentName);
  if (!path) return std::nullopt;
  return FileChoice{*path, spec.filterIndex};
}

// A Ui that knows no better: the plain input box (empty meaning cancelled), no page
// printing (as if cancelled), and a task that runs to its end unseen.
std::optional<QString> Ui::askText(const QString& prompt, const QString&) {
  QString text = inputBox(prompt);
  if (text.isEmpty()) return std::nullopt;
  return text;
}

std::unique_ptr<PagePrinter> Ui::printPagesDialog(const QString&) { return nullptr; }

std::unique_ptr<Progress> Ui::progress(const QString&, int) {
  struct Unseen : Progress {
    bool advance(int) override { return true; }
  };
  return std::make_unique<Unseen>();
}

}  // namespace kit
