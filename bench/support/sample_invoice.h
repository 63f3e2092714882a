// A fully filled invoice for the benchmarks: every text set, five item lines whose totals
// add up. Varies with `i` so that records differ.
#pragma once

#include <cstdint>
#include <string>

#include "records/layouts.h"

namespace bench_support {

inline records::InvoiceRecord SampleInvoice(int i) {
  records::InvoiceRecord r;
  r.InvoiceNumber.assign("INV-" + std::to_string(i));
  r.InvoiceDate.assign("03/15/2024");
  r.CustomerName.assign("Caf\u00E9 Supply Company");
  r.Address.assign("1200 Harbor Boulevard, Suite 400");
  r.City.assign("Springfield");
  r.State.assign("MA");
  r.Zip.assign("02134");
  std::int64_t subtotal = 0;
  for (int n = 0; n < records::InvoiceRecord::LineCount; ++n) {
    auto& line = r.Lines[n];
    line.LineDate.assign("03/15/2024");
    line.Description.assign("Hex bolts, zinc plated, box of " + std::to_string(100 + n));
    line.Units = static_cast<std::int16_t>(1 + (i + n) % 40);
    line.Price = money::Currency::fromRaw(12345 + 1000 * n);
    line.LineTotal = money::Currency::fromRaw(line.Units * line.Price.raw());
    subtotal += line.LineTotal.raw();
  }
  r.Subtotal = money::Currency::fromRaw(subtotal);
  r.SalesTax = money::Currency::fromRaw(subtotal / 100 * 6);
  r.InvoiceTotal = money::Currency::fromRaw(subtotal + r.SalesTax.raw());
  return r;
}

}  // namespace bench_support
