// Texts of a column a word at a time, and the shapes met among them: a text's shape is
// the text with '0' for each of its digits ("C1042" and "C7310" are both "C0000"), so
// that texts of one shape differ only in their digits. Where the font's digits stand for
// each other in every pair a shape's digits take part in (CodePageMeasure::shapeWidth),
// every text of that shape is as wide, and a column needs to measure only the first.
//
// No Qt: the row builders beside the pages use it, once for every text of a book.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kit {

// A text of at most MaxSize bytes in words, zeros past its end in its last word.
class TextWords {
 public:
  static constexpr std::size_t MaxSize = 64;

  TextWords() = default;
  explicit TextWords(std::string_view bytes) { become(bytes); }

  // What a text was to the one it replaced.
  enum class Was { Same, SameShape, Other };
  // Makes this text `bytes` (at most MaxSize), compared with it on the way: done for every
  // line of a book, in one go over the words.
  Was become(std::string_view bytes) {
    const char* const text = bytes.data();
    const std::size_t size = bytes.size();
    bool same = size == size_;
    bool sameShape = same;
    size_ = size;
    std::size_t word = 0;
    const auto take = [&](std::uint64_t next) {
      const std::uint64_t differ = next ^ words_[word];
      if (differ != 0) {
        same = false;
        sameShape = sameShape && (Apart(differ) & ~(Digits(next) & Digits(words_[word]))) == 0;
      }
      words_[word++] = next;
    };
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
      std::uint64_t next;
      std::memcpy(&next, text + at, 8);
      take(next);
    }
    if (at < size) take(Tail(text + at, size - at));
    return same ? Was::Same : sameShape ? Was::SameShape : Was::Other;
  }

  // No text's words: equal to none.
  static TextWords None() {
    TextWords none;
    none.size_ = MaxSize + 1;
    return none;
  }

  bool operator==(const TextWords& other) const {
    if (size_ != other.size_) return false;
    std::uint64_t differ = 0;
    for (std::size_t at = 0; at < wordCount(); ++at) differ |= words_[at] ^ other.words_[at];
    return differ == 0;
  }

  // Makes the text its shape; false when it has no digits (it is its own shape).
  bool foldDigits() {
    std::uint64_t digits = 0;
    for (std::size_t at = 0; at < wordCount(); ++at) {
      const std::uint64_t digit = Digits(words_[at]);
      digits |= digit;
      // '0' to '9' are 0x30 to 0x39: a digit's low four bits cleared (0x10 - 0x01 a byte).
      words_[at] &= ~((digit >> 3) - (digit >> 7));
    }
    return digits != 0;
  }

  std::uint64_t hash() const {
    std::uint64_t hash = size_;
    for (std::size_t at = 0; at < wordCount(); ++at) hash = (hash ^ words_[at]) * 0x9E3779B97F4A7C15;
    return hash;
  }

  std::string_view view() const { return {reinterpret_cast<const char*>(words_.data()), size_}; }

 private:
  static constexpr std::uint64_t Ones = 0x0101010101010101;
  static constexpr std::size_t Words = MaxSize / 8;
  std::size_t wordCount() const { return (size_ + 7) / 8; }

  // A byte's high bit where `differ` has a bit in it.
  static std::uint64_t Apart(std::uint64_t differ) {
    return (((differ & (Ones * 0x7F)) + Ones * 0x7F) | differ) & (Ones * 0x80);
  }

  // A byte's high bit where it is '0' to '9': below 0x80, at least '0' and below ':'. The
  // high bits are cleared first, so no sum carries into the next byte.
  static std::uint64_t Digits(std::uint64_t word) {
    const std::uint64_t low = word & (Ones * 0x7F);
    return (low + Ones * (0x80 - '0')) & ~(low + Ones * (0x80 - ':')) & ~word & (Ones * 0x80);
  }

  // The last 1 to 7 bytes of a text as the first bytes of a word, zeros after them, read
  // without reaching past the text (it lies in a record, among others).
  static std::uint64_t Tail(const char* text, std::size_t size) {
    if constexpr (std::endian::native == std::endian::little) {
      const auto byte = [&](std::size_t at) { return std::uint64_t{static_cast<unsigned char>(text[at])} << (8 * at); };
      if (size >= 4) {
        // Two reads of four that may overlap: an overlapping byte is the same in both.
        std::uint32_t first;
        std::uint32_t last;
        std::memcpy(&first, text, 4);
        std::memcpy(&last, text + size - 4, 4);
        return first | std::uint64_t{last} << (8 * (size - 4));
      }
      return byte(0) | byte(size / 2) | byte(size - 1);
    } else {
      std::uint64_t word = 0;
      std::memcpy(&word, text, size);
      return word;
    }
  }

  std::array<std::uint64_t, Words> words_{};  // past the text's words, those of a longer one before
  std::size_t size_ = 0;
};

// The shapes a column has met, and whether each is known as wide for all its texts.
class ShapesMet {
 public:
  struct Shape {
    TextWords words = TextWords::None();
    bool met = false;
    bool asWide = false;  // every text of the shape is as wide as the first
    std::int64_t widest = -1;  // where known, no text of the shape is wider
  };

  // The place of `shape`: met already, or to be filled in; none when no room is left
  // (a column of more shapes than this measures its texts one by one).
  Shape* find(const TextWords& shape) {
    if (slots_.empty()) slots_.resize(Slots);
    for (std::size_t at = shape.hash() >> (64 - SlotBits), tries = 0; tries < Slots; at = (at + 1) % Slots, ++tries) {
      Shape& slot = slots_[at];
      if (!slot.met) {
        if (count_ == MaxShapes) return nullptr;
        ++count_;
        slot.words = shape;
        return &slot;
      }
      if (slot.words == shape) return &slot;
    }
    return nullptr;
  }

 private:
  static constexpr int SlotBits = 7;
  static constexpr std::size_t Slots = std::size_t{1} << SlotBits;
  static constexpr std::size_t MaxShapes = Slots * 3 / 4;
  std::vector<Shape> slots_;  // made on the first shape
  std::size_t count_ = 0;
};

// The first `Size` bytes of each record of a pass (its text fields, as stored: padding
// included) beside those of the record before, all at once: which bytes differ, and which
// differ other than a digit for a digit. A field as stored before is its text as before;
// one that differs from before in digits alone has blanks where it had them, so its
// trimmed text has the length and the shape of the one before (TextWords::become). A pass
// then leaves a run of such texts to WidestTexts::addNext without trimming or comparing
// each. `InBlocks`: sixteen bytes at a time, where the processor has SSE2 (every x86-64);
// otherwise byte by byte. The tests run both.
#if defined(__SSE2__)
inline constexpr bool CompareRecordsInBlocks = true;
#else
inline constexpr bool CompareRecordsInBlocks = false;
#endif

template <std::size_t Size, bool InBlocks = CompareRecordsInBlocks>
class RecordTexts {
  static_assert(Size >= 16 && Size <= 128);
  static_assert(!InBlocks || CompareRecordsInBlocks, "blocks of sixteen bytes need SSE2");

 public:
  // A bit a byte, byte 0 the lowest bit of the first word.
  using Bytes = std::array<std::uint64_t, 2>;

  struct Change {
    Bytes differ = {~std::uint64_t{0}, ~std::uint64_t{0}};  // every byte of the first record
    Bytes reshaped = {~std::uint64_t{0}, ~std::uint64_t{0}};

    // What the field of `size` bytes at `offset` was to the one before. A field longer
    // than TextWords::MaxSize is always Other (WidestTexts measures its texts one by
    // one), and so is one that does not lie within the bytes compared.
    TextWords::Was was(std::size_t offset, std::size_t size) const {
      if (size == 0 || size > TextWords::MaxSize || offset + size > Size) return TextWords::Was::Other;
      const Bytes field = Field(offset, size);
      return ((differ[0] & field[0]) | (differ[1] & field[1])) == 0       ? TextWords::Was::Same
             : ((reshaped[0] & field[0]) | (reshaped[1] & field[1])) == 0 ? TextWords::Was::SameShape
                                                                           : TextWords::Was::Other;
    }
  };

  // Compares the record's first Size bytes with the record's given before (none before
  // the first: every byte differs), and keeps them for the next.
  Change next(const std::byte* record) {
    Bytes differ{};
    Bytes digits{};
    if constexpr (InBlocks) {
      compareInBlocks(record, differ, digits);
    } else {
      for (std::size_t at = 0; at < Size; ++at) {
        const auto byte = std::to_integer<unsigned char>(record[at]);
        Place(differ, byte != std::to_integer<unsigned char>(before_[at]), at);
        Place(digits, byte >= '0' && byte <= '9', at);
      }
    }
    std::memcpy(before_.data(), record, Size);
    Change change;
    if (any_) {
      change.differ = differ;
      for (std::size_t word = 0; word < 2; ++word)
        change.reshaped[word] = differ[word] & ~(digits[word] & digitsBefore_[word]);
    }
    any_ = true;
    digitsBefore_ = digits;
    return change;
  }

 private:
  void compareInBlocks([[maybe_unused]] const std::byte* record, [[maybe_unused]] Bytes& differ,
                       [[maybe_unused]] Bytes& digits) const {
#if defined(__SSE2__)
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i nine = _mm_set1_epi8(9);
    for (std::size_t at = 0; at < Size; at += 16) {
      // The last sixteen end at Size, over some bytes already compared.
      const std::size_t from = std::min(at, Size - 16);
      const __m128i now = _mm_loadu_si128(reinterpret_cast<const __m128i*>(record + from));
      const __m128i was = _mm_loadu_si128(reinterpret_cast<const __m128i*>(before_.data() + from));
      const auto same = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(now, was)));
      // '0' to '9' less '0' is 0 to 9; every other byte wraps to 10 or more.
      const __m128i offDigit = _mm_sub_epi8(now, zero);
      const auto digit =
          static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(offDigit, nine), offDigit)));
      Place(differ, ~same & 0xFFFFu, from);
      Place(digits, digit, from);
    }
#endif
  }

  // Adds the bits of up to sixteen bytes from byte `from` on.
  static void Place(Bytes& bytes, std::uint64_t bits, std::size_t from) {
    if (from < 64) bytes[0] |= bits << from;
    if (from + 16 > 64) bytes[1] |= from >= 64 ? bits << (from - 64) : bits >> (64 - from);
  }
  static Bytes Field(std::size_t offset, std::size_t size) {
    // size is 1 to 64: its bits, then placed word by word.
    const std::uint64_t bits = size == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << size) - 1;
    return {offset < 64 ? bits << offset : 0,
            offset >= 64 ? bits << (offset - 64) : offset == 0 ? 0 : bits >> (64 - offset)};
  }

  std::array<std::byte, Size> before_{};
  Bytes digitsBefore_{};
  bool any_ = false;  // a record was given
};

}  // namespace kit
