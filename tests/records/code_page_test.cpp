/*
 * Checks the conversion between UTF-8 and Windows-1252. Two tables feed the parameterized suites:
 * kMappings holds characters that must convert both ways, kUnmappable holds texts whose result
 * contains question marks and so cannot be turned back. The plain tests take whole strings: all
 * 256 bytes there and back, mixed and long texts, appending to a filled buffer, and embedded NULs.
 * They share no changing state.
 */
#include "records/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using records::FromCodePage;
using records::ToCodePage;

struct Mapping {
  const char* utf8;
  unsigned char byte;
  // The byte is printed through int, since an unsigned char would go to the stream as a character.
  friend void PrintTo(const Mapping& m, std::ostream* os) { *os << m.utf8 << " = " << int(m.byte); }
};

// Characters whose Windows-1252 byte is well known, from all parts of the code page.
const Mapping kMappings[] = {
    {"A", 0x41},        {" ", 0x20},        {"\"", 0x22},       {"~", 0x7E},        {"\u20AC", 0x80},
    {"\u201A", 0x82},   {"\u0160", 0x8A},   {"\u017D", 0x8E},   {"\u2018", 0x91},   {"\u2122", 0x99},
    {"\u0178", 0x9F},   {"\u00A0", 0xA0},   {"\u00A3", 0xA3},   {"\u00E9", 0xE9},   {"\u00FF", 0xFF},
};

class CodePageMapping : public testing::TestWithParam<Mapping> {};

TEST_P(CodePageMapping, EncodesAndDecodesTheWindows1252Byte) {
  const Mapping m = GetParam();
  EXPECT_EQ(ToCodePage(m.utf8), std::string(1, static_cast<char>(m.byte)));
  EXPECT_EQ(FromCodePage(std::string(1, static_cast<char>(m.byte))), m.utf8);
}

INSTANTIATE_TEST_SUITE_P(Characters, CodePageMapping, testing::ValuesIn(kMappings));

TEST(CodePage, EveryByteSurvivesTextAndBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(ToCodePage(FromCodePage(all)), all);
}

// Windows-1252 leaves these five bytes unassigned; giving each its own code point is what lets the
// round trip over all 256 bytes succeed.
TEST(CodePage, UndefinedBytesBecomeTheC1ControlsOfTheSameNumber) {
  EXPECT_EQ(FromCodePage("\x81\x8D\x8F\x90\x9D"), "\u0081\u008D\u008F\u0090\u009D");
  EXPECT_EQ(ToCodePage("\u0081\u008D\u008F\u0090\u009D"), "\x81\x8D\x8F\x90\x9D");
}

struct Unmappable {
  const char* name;
  std::string utf8;
  std::string expected;
  friend void PrintTo(const Unmappable& u, std::ostream* os) { *os << u.name; }
};

// One mark stands for one character or one rejected run of bytes. E2 82 is a valid start cut
// short, so both bytes give a single mark; in ED A0 80 the A0 cannot follow ED, so each of the
// three bytes is rejected alone.
const Unmappable kUnmappable[] = {
    {"LatinExtended", "a\u0100b", "a?b"},
    {"Cyrillic", "\u0416", "?"},
    {"Cjk", "\u4E2D\u6587", "??"},
    {"C1ControlThatWindows1252Uses", "\u0080", "?"},  // 0x80 is the euro sign there
    {"NonBmpIsOneQuestionMark", "x\U0001F600y", "x?y"},
    {"LoneContinuationByte", "a\x80z", "a?z"},
    {"ByteFF", "\xFF", "?"},
    {"TruncatedAtEnd", "ab\xE2\x82", "ab?"},
    {"TruncatedBeforeAscii", "\xC3" "A", "?A"},
    {"OverlongSlash", "\xC0\xAF", "??"},
    {"Surrogate", "\xED\xA0\x80", "???"},
    {"BeyondUnicode", "\xF4\x90\x80\x80", "????"},
};

class CodePageUnmappable : public testing::TestWithParam<Unmappable> {};

TEST_P(CodePageUnmappable, BecomesQuestionMarks) {
  EXPECT_EQ(ToCodePage(GetParam().utf8), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, CodePageUnmappable, testing::ValuesIn(kUnmappable),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CodePage, MixedTextConvertsCharacterByCharacter) {
  const std::string text = "Caf\u00E9 \u20AC12 \u2013 Stra\u00DFe";
  // The literals are split because a hex escape takes in every hex digit that follows: \x80 would
  // swallow the 12, and \xDF the e.
  const std::string bytes = "Caf\xE9 \x80" "12 \x96 Stra\xDF" "e";
  EXPECT_EQ(ToCodePage(text), bytes);
  EXPECT_EQ(FromCodePage(bytes), text);
}

// A long text goes through eight bytes at a time: a byte beyond ASCII converts wherever it
// stands, first, last or anywhere between, alone or beside another.
TEST(CodePage, AByteBeyondAsciiConvertsWhereverItStandsInALongText) {
  const std::string ascii = "Harbor Supply Co. #12";  // 21 bytes
  for (const Mapping& m : kMappings) {
    if (m.byte < 0x80) continue;
    for (std::size_t at = 0; at <= ascii.size(); ++at) {
      std::string bytes = ascii;
      // One offset serves both strings: what stands before it is ASCII, one byte per character in
      // either encoding.
      bytes.insert(at, 1, static_cast<char>(m.byte));
      std::string text = ascii;
      text.insert(at, m.utf8);
      EXPECT_EQ(FromCodePage(bytes), text) << int(m.byte) << " at " << at;
      bytes.insert(at, 1, static_cast<char>(m.byte));
      text.insert(at, m.utf8);
      EXPECT_EQ(FromCodePage(bytes), text) << int(m.byte) << " twice at " << at;
    }
  }
  std::string appended = "Ref: ";
  records::AppendFromCodePage(appended, "Stra\xDF" "e 12, M\xFC" "nchen");
  EXPECT_EQ(appended, "Ref: Stra\u00DFe 12, M\u00FCnchen") << "after what the buffer held";
}

TEST(CodePage, EmbeddedNulIsKept) {
  // The length 3 is passed because a string built from the bare literal would end at the NUL.
  EXPECT_EQ(ToCodePage(std::string("a\0b", 3)), std::string("a\0b", 3));
  EXPECT_EQ(FromCodePage(std::string("a\0b", 3)), std::string("a\0b", 3));
}

}  // namespace
