/*
 * Pins down the company file: five lines of quoted code-page text, turned into a CompanyInfo and
 * back. The tests of CompanyFileBytes and ParseCompanyFile work on strings alone, while most of
 * the CompanyFileTest fixture's tests go through WriteCompanyFile and ReadCompanyFile on a real
 * file. The failure tests pass in a FaultySysCalls set to fail, then check the FileError number
 * and, for saves, that the old file is untouched.
 */
#include "records/company_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "fault_sys_calls.h"
#include "records/file_error.h"
#include "support/temp_dir.h"

namespace {

using records::CompanyFileBytes;
using records::CompanyInfo;
using records::FileError;
using records::ParseCompanyFile;
using records::ReadCompanyFile;
using records::WriteCompanyFile;
using records_test::Call;
using records_test::FaultySysCalls;
using records_test::FolderEntries;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;
using Bytes = std::vector<unsigned char>;

Bytes TextBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

const CompanyInfo kAcme{"Acme Supply", "1 Main St", "Boston", "MA", "02134"};

class CompanyFileTest : public testing::Test {
 protected:
  TempDir dir;
  // The name is relative, so the working folder has to be the one dir stands for:
  // FailedSaveLeavesTheOldFile lists dir.path() and expects to find company there.
  std::string path = records::CompanyFileName;  // in the working folder, as the program keeps it
};

TEST_F(CompanyFileTest, IsFiveQuotedCrLfLinesAndSavingTwiceGivesTheSameBytes) {
  WriteCompanyFile(path, kAcme);
  const Bytes first = ReadBytes(path);
  EXPECT_EQ(first, TextBytes("\"Acme Supply\"\r\n\"1 Main St\"\r\n\"Boston\"\r\n\"MA\"\r\n\"02134\"\r\n"));
  WriteCompanyFile(path, ReadCompanyFile(path));
  EXPECT_EQ(ReadBytes(path), first);
  EXPECT_EQ(ReadCompanyFile(path), kAcme);
  EXPECT_EQ(ReadCompanyFile(path).zip, "02134");  // leading zero kept: it is text
}

TEST_F(CompanyFileTest, EmptyValuesAreEmptyQuotes) {
  EXPECT_EQ(CompanyFileBytes(CompanyInfo{}), "\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n");
}

class CompanyValue : public testing::TestWithParam<std::string> {};

// Each round starts from a fresh kAcme and changes one field, so a value that spilled over its
// line would also show up in the neighbouring fields.
TEST_P(CompanyValue, ReadsBackAsWritten) {
  for (int field = 0; field < 5; ++field) {
    CompanyInfo info = kAcme;
    std::string* fields[] = {&info.name, &info.address, &info.city, &info.state, &info.zip};
    *fields[field] = GetParam();
    EXPECT_EQ(ParseCompanyFile(CompanyFileBytes(info)), info) << "field " << field;
  }
}

// Quotes are the hard part: a value of one quote is doubled and then enclosed, so its line is four
// quotes, and reading must drop the outer pair and halve the rest.
INSTANTIATE_TEST_SUITE_P(Values, CompanyValue,
                         testing::Values("Smith, Jones & Co", "Say \"hi\" now", "\"Quoted start", "ends quoted\"",
                                         "\"", "\"\"", "\"\"\"", "\"both\"", "a,\"b\",c", "", "  padded  ",
                                         "Caf\u00E9 \u20AC", "O'Brien's"));

TEST(CompanyFileBytes, DoublesInnerQuotes) {
  CompanyInfo info;
  info.name = "Say \"hi\"";
  const std::string bytes = CompanyFileBytes(info);
  EXPECT_EQ(bytes.substr(0, bytes.find('\n') + 1), "\"Say \"\"hi\"\"\"\r\n");
}

TEST(CompanyFileBytes, LineBreaksInsideAValueBecomeBlanks) {
  CompanyInfo info = kAcme;
  info.address = "1 Main St\r\nSuite 2";
  const std::string bytes = CompanyFileBytes(info);
  // CR and LF turn into one blank each, hence the two blanks below. A break left in the value
  // would add a sixth line, and the zip would then be read from the line holding MA.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 5);
  EXPECT_EQ(ParseCompanyFile(bytes).address, "1 Main St  Suite 2");
  EXPECT_EQ(ParseCompanyFile(bytes).zip, "02134");
}

struct ParseCase {
  const char* name;
  std::string bytes;
  CompanyInfo expected;
  friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }
};

class CompanyParse : public testing::TestWithParam<ParseCase> {};

TEST_P(CompanyParse, ReadsWhatOlderAndHandWrittenFilesHold) {
  EXPECT_EQ(ParseCompanyFile(GetParam().bytes), GetParam().expected);
}

// A line's value runs from its first quote to its last, and a lone quote between them is kept, so
// "ab"c" gives ab"c. With a single quote it runs to the end of the line; with none it is the whole
// line. One CR is dropped before the LF: a second one stays in the unquoted B but falls outside
// the quotes around A.
INSTANTIATE_TEST_SUITE_P(
    Files, CompanyParse,
    testing::Values(
        ParseCase{"UndoubledQuoteOfAnOlderVersion", "\"ab\"c\"\r\n", {"ab\"c", "", "", "", ""}},
        ParseCase{"LfOnly", "\"A\"\n\"B\"\n\"C\"\n\"D\"\n\"E\"\n", {"A", "B", "C", "D", "E"}},
        ParseCase{"NoFinalLineBreak", "\"A\"\r\n\"B\"\r\n\"C\"\r\n\"D\"\r\n\"E\"", {"A", "B", "C", "D", "E"}},
        ParseCase{"MissingLines", "\"A\"\r\n\"B\"\r\n", {"A", "B", "", "", ""}},
        ParseCase{"Empty", "", {}},
        ParseCase{"LinesBeyondFiveIgnored", "1\n2\n3\n4\n5\n6\n", {"1", "2", "3", "4", "5"}},
        ParseCase{"NoQuotesTakenWhole", "Acme, Inc\r\n  1 Main  \r\n", {"Acme, Inc", "  1 Main  ", "", "", ""}},
        ParseCase{"SingleQuoteTakesWhatFollows", "x\"Acme\r\nBoston\"\r\n", {"Acme", "", "", "", ""}},
        ParseCase{"TextOutsideTheQuotesDropped", " \"Acme\" ;\r\n", {"Acme", "", "", "", ""}},
        ParseCase{"OnlyOneCrStripped", "\"A\"\r\r\nB\r\r\n", {"A", "B\r", "", "", ""}},
        ParseCase{"CodePageBytes", "\"Caf\xE9 \x80\"\r\n\"\x81\"\r\n", {"Caf\u00E9 \u20AC", "\u0081", "", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CompanyFileTest, NonAsciiNamesAreStoredInTheCodePage) {
  CompanyInfo info = kAcme;
  info.name = "Caf\u00E9 \u20AC";
  info.city = "\u039A\u03C9s";  // Greek is outside the code page
  WriteCompanyFile(path, info);
  const Bytes bytes = ReadBytes(path);
  // The first line is 10 bytes: six characters at one byte each, two quotes, CR and LF.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 10), TextBytes("\"Caf\xE9 \x80\"\r\n"));
  const CompanyInfo read = ReadCompanyFile(path);
  EXPECT_EQ(read.name, info.name);
  EXPECT_EQ(read.city, "??s");
}

TEST_F(CompanyFileTest, MissingFileReadsEmpty) { EXPECT_EQ(ReadCompanyFile(path), CompanyInfo{}); }

TEST_F(CompanyFileTest, OtherReadFailuresAreFileErrors) {
  struct Case {
    const char* name;
    std::function<void(FaultySysCalls&)> inject;
    int number;
  };
  // The file exists beforehand, so the errors below come from the injected faults and not from its
  // absence, which would read as empty.
  WriteCompanyFile(path, kAcme);
  for (const Case& c : {Case{"Refused", [](FaultySysCalls& s) { s.fail(Call::Open, EACCES); }, 70},
                        Case{"ReadError", [](FaultySysCalls& s) { s.fail(Call::Pread, EIO); }, 57}}) {
    SCOPED_TRACE(c.name);
    FaultySysCalls sys;
    c.inject(sys);
    try {
      ReadCompanyFile(path, sys);
      ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
      EXPECT_EQ(e.number(), c.number);
    }
  }
  std::filesystem::create_directory(dir.file("folder"));
  EXPECT_THROW(ReadCompanyFile(dir.file("folder")), FileError);
}

TEST_F(CompanyFileTest, InterruptedShortReadsReadTheWholeFile) {
  WriteCompanyFile(path, kAcme);
  FaultySysCalls sys;
  // A reader that took a short read for the end of the file would lose the later fields here.
  sys.choppy(3);
  EXPECT_EQ(ReadCompanyFile(path, sys), kAcme);
}

TEST_F(CompanyFileTest, FailedSaveLeavesTheOldFile) {
  WriteCompanyFile(path, kAcme);
  const Bytes before = ReadBytes(path);
  CompanyInfo changed = kAcme;
  changed.name = "Changed";
  struct Case {
    const char* name;
    std::function<void(FaultySysCalls&)> inject;
    int number;
  };
  // The cases run against the same file, so each relies on the one before having left it intact.
  // The new content is 49 bytes (11 + 13 + 10 + 6 + 9), so a limit of 20 falls inside the address
  // line.
  for (const Case& c : {Case{"DiskFull", [](FaultySysCalls& s) { s.fail(Call::Pwrite, ENOSPC); }, 61},
                        Case{"DiskFillsMidWrite", [](FaultySysCalls& s) { s.diskSpace(20); }, 61},
                        Case{"RenameRefused", [](FaultySysCalls& s) { s.fail(Call::Rename, EACCES); }, 70},
                        Case{"ReadOnlyFolder", [](FaultySysCalls& s) { s.fail(Call::Mkstemp, EROFS); }, 70}}) {
    SCOPED_TRACE(c.name);
    FaultySysCalls sys;
    c.inject(sys);
    try {
      WriteCompanyFile(path, changed, sys);
      ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
      EXPECT_EQ(e.number(), c.number);
    }
    EXPECT_EQ(ReadBytes(path), before);
    // A temporary file left behind would show up as a second entry.
    EXPECT_EQ(FolderEntries(dir.path()), std::set<std::string>{"company"});
  }
}

}  // namespace
