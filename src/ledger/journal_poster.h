// JournalPoster: posting the lines of a journal grid (the sales journal, the cash receipts
// journal) into the ledger, the same for both.
//
// - The "Post Ref." column (4) shows "X" on a line exactly when the ledger holds its
//   posting (posted_lines.h); every display and every posting reads the marks back from
//   the ledger, so they last without being stored anywhere.
// - Post: an already posted line is posted again only when the user says so; the question
//   for the record number proposes the one account of the line's name; an account of
//   another name is taken only when the user confirms it. The account is shown on the AR
//   Ledger tab with the posting stored in it, and only then is the line marked.
// - Post Unposted… (the grid's context menu): every unposted line that has exactly one
//   account of its name, after one question; each account is written once, whole, with
//   all its new lines; a progress dialog lets the user stop between two accounts. The
//   lines left out are listed in one message afterwards.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ledger/posted_lines.h"

class QAction;
class QMenu;

namespace kit {
class Grid;
class Page;
}  // namespace kit

namespace ledger {

class LedgerPage;
struct UnpostedPlan;

class JournalPoster : public QObject {
  Q_OBJECT
 public:
  // What the journal page tells of its lines.
  struct Lines {
    std::function<int()> listed;                  // rows 1 to listed() hold lines
    std::function<PostingLine(int row)> at;       // the line of such a row
    std::function<std::vector<PostingLine>()> all;  // every line, row 1 first, in one pass
  };

  // Posts the lines of `grid`, a grid of `page`, into `ledger`. Adds "Post Unposted…" to
  // `menu`, the grid's context menu.
  JournalPoster(kit::Page& page, kit::Grid& grid, LedgerPage& ledger, Lines lines, QMenu& menu);

  // Rewrites the "Post Ref." column of the listed lines from the ledger. A ledger that
  // cannot be read is said so, and the column is left empty.
  void showMarks();
  // Posts the line of `row` (1 to listed) as described above.
  void post(int row);
  // Posts every unposted line of the journal that has one account of its name.
  void postUnposted();

  QAction* postUnpostedAction() const { return postUnposted_; }

 private:
  struct Ledger {
    std::int16_t number;  // the file number it is open under
    std::vector<records::LedgerRecord> accounts;
  };
  // Reads every account of the ledger file; nothing when the user was told why not.
  std::optional<Ledger> readLedger();
  std::vector<PostingLine> allLines() const;
  void showMarks(const std::vector<std::int32_t>& postedTo);
  bool amountCanBePosted(const Posting& posting);
  QString refusedList(const UnpostedPlan& plan, const std::vector<PostingLine>& lines) const;

  kit::Page& page_;
  kit::Grid& grid_;
  LedgerPage& ledger_;
  Lines lines_;
  QAction* postUnposted_;
};

}  // namespace ledger
