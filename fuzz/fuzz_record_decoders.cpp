// The three record decoders over any bytes: a record read and written back is the same
// bytes, also through the text of the window's fields (code page to UTF-8 and back), so
// showing a record never changes it.
#include <cstring>

#include "fuzz_support.h"
#include "records/code_page.h"
#include "records/layouts.h"

namespace {

template <class Record>
void RoundTrip(const std::uint8_t* data, std::size_t size) {
  typename Record::Bytes bytes = Record{}.encode();  // a short input is completed blank
  std::memcpy(bytes.data(), data, std::min(size, bytes.size()));
  const Record record = Record::decode(bytes);
  if (record.encode() != bytes) std::abort();
  const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (records::ToCodePage(records::FromCodePage(raw)) != raw) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  switch (data[0] % 3) {
    case 0: RoundTrip<records::InvoiceRecord>(data + 1, size - 1); break;
    case 1: RoundTrip<records::LedgerRecord>(data + 1, size - 1); break;
    case 2: RoundTrip<records::CashReceiptRecord>(data + 1, size - 1); break;
  }
  return 0;
}
