// The work the crash test gives its worker: a seeded sequence of stores, appends and
// deletes on three books, one per record layout. The worker carries it out on disk; the
// test replays it in memory to know what every book held before and after each step.
// Record contents are made here from a number, independently of the record code.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace churn {

struct BookSpec {
  const char* name;
  std::int32_t recordLength;
};
inline constexpr std::array<BookSpec, 3> Books{{{"sales.iv", 566}, {"customers.arl", 500}, {"cash.cr", 111}}};
inline constexpr std::int32_t InitialRecords = 300;

using Counts = std::array<std::int32_t, Books.size()>;

// The bytes of the record numbered `id` for a book with records of `length` bytes. Every
// byte depends on the id, so a record torn between two writes equals neither.
inline std::string RecordBytes(std::uint64_t id, std::int32_t length) {
  std::string bytes(static_cast<std::size_t>(length), '\0');
  std::uint64_t state = id * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(length);
  for (char& byte : bytes) {
    // splitmix64
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    byte = static_cast<char>(z ^ (z >> 31));
  }
  return bytes;
}

// The id of record `n` (from 1) of book `book` as the test first writes it.
inline std::uint64_t InitialId(std::size_t book, std::int32_t n) {
  return (static_cast<std::uint64_t>(book + 1) << 32) | static_cast<std::uint32_t>(n);
}

enum class Kind { Store, Append, Delete };

struct Step {
  Kind kind;
  std::size_t book;
  std::int32_t record;  // the record stored over or deleted; count + 1 for an append
  std::uint64_t id;     // the record written by a store or an append
};

class Plan {
 public:
  explicit Plan(std::uint64_t seed) : random_(seed) {}

  // The next step, for books that hold `counts` records.
  Step next(const Counts& counts) {
    const std::size_t book = std::uniform_int_distribution<std::size_t>(0, Books.size() - 1)(random_);
    const int roll = std::uniform_int_distribution<int>(0, 9)(random_);
    const std::int32_t count = counts[book];
    const std::uint64_t id = (std::uint64_t{1} << 48) + ++written_;
    if (count == 0 || (roll >= 4 && roll < 7)) return {Kind::Append, book, count + 1, id};
    const std::int32_t record = std::uniform_int_distribution<std::int32_t>(1, count)(random_);
    return {roll < 4 ? Kind::Store : Kind::Delete, book, record, id};
  }

 private:
  std::mt19937_64 random_;
  std::uint64_t written_ = 0;
};

// A book as a list of record ids, changed by steps as the worker changes the file.
struct ModelBooks {
  std::array<std::vector<std::uint64_t>, Books.size()> ids;

  static ModelBooks Initial() {
    ModelBooks books;
    for (std::size_t b = 0; b < Books.size(); ++b)
      for (std::int32_t n = 1; n <= InitialRecords; ++n) books.ids[b].push_back(InitialId(b, n));
    return books;
  }
  Counts counts() const {
    Counts c{};
    for (std::size_t b = 0; b < Books.size(); ++b) c[b] = static_cast<std::int32_t>(ids[b].size());
    return c;
  }
  void apply(const Step& step) {
    std::vector<std::uint64_t>& book = ids[step.book];
    const auto at = book.begin() + (step.record - 1);
    switch (step.kind) {
      case Kind::Store: *at = step.id; break;
      case Kind::Append: book.push_back(step.id); break;
      case Kind::Delete: book.erase(at); break;
    }
  }
  // The bytes the file of book `b` holds.
  std::string bytes(std::size_t b) const {
    std::string all;
    for (std::uint64_t id : ids[b]) all += RecordBytes(id, Books[b].recordLength);
    return all;
  }
};

}  // namespace churn
