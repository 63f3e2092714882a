// Painting statements into a print job: one account after the other, each starting on a
// page of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/ui.h"
#include "records/layouts.h"
#include "reports/statement.h"

class QPainter;
class QPagedPaintDevice;

namespace reports {

struct NumberedAccount {
  std::int32_t number;
  records::LedgerRecord account;
};

enum class Painted { All, Cancelled, DeviceFailed };

// Paints the statements of `accounts` on `device`, laid out for its paper. Each account is
// a step of `progress` (when given); stops as soon as the user cancels there, or the device
// cannot start a page.
Painted PaintStatements(QPainter& painter, QPagedPaintDevice& device, const std::vector<NumberedAccount>& accounts,
                     const StatementSetting& setting, kit::Progress* progress);

}  // namespace reports
