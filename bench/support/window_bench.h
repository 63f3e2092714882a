// What the window's benchmarks share: a working folder of their own, a Ui that shows
// nothing, windows shown and painted as the user sees them, and a main with the
// QApplication the window needs, in the program's style.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/program_style.h"
#include "kit/ui.h"

namespace bench_support {

// A fresh folder made the working folder (the company file is looked for there), removed
// with everything in it afterwards.
class BenchFolder {
 public:
  BenchFolder() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create the benchmark folder");
    path_ = pattern;
    std::filesystem::current_path(path_);
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// Makes each book that does not exist yet an empty file: the window would ask before it
// starts a new book, and the question is not what a benchmark measures.
inline void MakeMissingBooks(std::initializer_list<std::string> paths) {
  for (const std::string& path : paths)
    if (!std::filesystem::exists(path)) std::ofstream{path};
}

// Answers the file dialogs from a queue and counts the messages: a benchmark that shows
// one has measured something else.
class QuietUi : public kit::Ui {
 public:
  std::deque<QString> files;
  int messages = 0;

  // A question is answered from `answers` (and is no message); anything else is counted.
  kit::Answer messageBox(const QString&, int style) override {
    if ((style & 0x0F) == kit::MsgStyle::YesNo && !answers.empty()) {
      const kit::Answer answer = answers.front();
      answers.pop_front();
      return answer;
    }
    ++messages;
    return kit::Answer::Ok;
  }
  std::deque<QString> inputs;
  std::deque<kit::Answer> answers;

  QString inputBox(const QString&, const QString& = QString()) override {
    if (inputs.empty()) return {};
    QString text = inputs.front();
    inputs.pop_front();
    return text;
  }
  void beep() override {}
  std::optional<QString> fileDialog(const kit::FileDialogSpec&, const QString&) override {
    if (files.empty()) return std::nullopt;
    QString file = files.front();
    files.pop_front();
    return file;
  }
  std::unique_ptr<kit::PrintDocument> printDialog(const QString&, QFont&) override { return nullptr; }
  bool printWindowImage(QWidget&) override { return false; }
  void endProgram() override {}
};

// Shows `window` and waits until it is on screen, so that what a benchmark measures
// includes painting it.
inline bool ShowOnScreen(QWidget& window) {
  window.show();
  const bool exposed = QTest::qWaitForWindowExposed(&window);
  QApplication::processEvents();
  return exposed;
}

// Lets the window paint what the step just changed, as the event loop would before the
// user sees it.
inline void Repaint() { QApplication::processEvents(); }

// What SharedWindow hands out; emptied by RunWindowBenchmarks while the QApplication still
// exists (a window in a function-static would be destroyed after it, and crash).
inline std::vector<std::shared_ptr<void>>& SharedWindows() {
  static std::vector<std::shared_ptr<void>> windows;
  return windows;
}

// One `Window` (default-constructible) for every benchmark of a program that asks for it,
// built on first use.
template <class Window>
Window& SharedWindow() {
  static std::weak_ptr<Window> shared;
  if (auto existing = shared.lock()) return *existing;
  auto window = std::make_shared<Window>();
  shared = window;
  SharedWindows().push_back(window);
  return *window;
}

// `first` runs once the QApplication exists, before the benchmarks (a one-off
// measurement); `last` after them (clean-up).
inline int RunWindowBenchmarks(int argc, char** argv, const std::function<void()>& first = {},
                               const std::function<void()>& last = {}) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  kit::UseProgramStyle();  // as main() does: the style paints what the benchmarks time
  if (first) first();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SharedWindows().clear();
  if (last) last();
  return 0;
}

}  // namespace bench_support
