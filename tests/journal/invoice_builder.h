// Invoices for the journal's tests: only what the journal reads.
#pragma once

#include <cstdint>
#include <string>

#include "records/layouts.h"

namespace journal_testing {

// An invoice with a customer, its total and tax in ten-thousandths, and optional texts.
inline records::InvoiceRecord Invoice(const std::string& customer, std::int64_t totalRaw, std::int64_t taxRaw = 0,
                                      const std::string& number = "", const std::string& date = "") {
  records::InvoiceRecord r;
  r.CustomerName.assign(customer);
  r.InvoiceNumber.assign(number);
  r.Lines[0].LineDate.assign(date);
  r.InvoiceTotal = money::Currency::fromRaw(totalRaw);
  r.SalesTax = money::Currency::fromRaw(taxRaw);
  return r;
}

}  // namespace journal_testing
