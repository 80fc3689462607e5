/*
 * Tests ProfileFile, the reader and writer of the bracketed-section settings file. ParseInteger
 * accepts only whole decimal or hexadecimal text that fits 32 bits. Reads match section and key
 * names without regard to case and use only the first matching section and the first matching key.
 * Writes change just the needed line, keep every other byte, leave only the settings file behind,
 * keep its permissions and create missing folders. Failures come back as errno values such as
 * ENOTDIR, EACCES and EINVAL.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <ostream>
#include <string>

#include "platform/ProfileFile.h"
#include "support/TempFolder.h"

namespace orvanta {
namespace {

using test::TempFolder;

// --- Numbers -------------------------------------------------------------------------------

struct NumberCase {
    const char* text;
    std::optional<std::int32_t> value;
};

// Stable, readable test names.
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << "[";
    // Text is printed between brackets with spaces shown as '_', so the empty case and "1 1" can
    // be told apart in failure output.
    for (const char* p = c.text; *p != '\0'; ++p) {
        *os << (*p == ' ' ? '_' : *p);
    }
    *os << "]";
}

class ProfileNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ProfileNumbers, ParsesDecimalAndHexadecimalOnly) {
    // Hexadecimal may use all 32 bits and is taken as a bit pattern, so 0xFFFFFFFF gives -1 while
    // 0x100000000 is refused. Decimal must fit int32 exactly, so 2147483648 is refused. Text
    // counts as a number only if all of it parses, so "1abc", "1 1" and "1.0" give nullopt.
    EXPECT_EQ(ProfileFile::ParseInteger(GetParam().text), GetParam().value)
        << "\"" << GetParam().text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Values, ProfileNumbers,
    ::testing::Values(NumberCase{"0", 0}, NumberCase{"1", 1}, NumberCase{"2", 2},
                      NumberCase{"-1", -1}, NumberCase{"+7", 7}, NumberCase{"0x1", 1},
                      NumberCase{"0X1f", 31}, NumberCase{"0x0", 0}, NumberCase{"-0x1", -1},
                      NumberCase{"0xFFFFFFFF", -1}, NumberCase{"2147483647", 2147483647},
                      NumberCase{"-2147483648", INT32_MIN},
                      // Not numbers: the caller's default applies.
                      NumberCase{"", std::nullopt}, NumberCase{"yes", std::nullopt},
                      NumberCase{"1abc", std::nullopt}, NumberCase{"0x", std::nullopt},
                      NumberCase{"0x1G", std::nullopt}, NumberCase{"-", std::nullopt},
                      NumberCase{"1 1", std::nullopt}, NumberCase{"2147483648", std::nullopt},
                      NumberCase{"0x100000000", std::nullopt},
                      NumberCase{"99999999999", std::nullopt}, NumberCase{"1.0", std::nullopt}));

// --- Reading -------------------------------------------------------------------------------

struct ReadCase {
    const char* name;
    const char* content;
    std::optional<std::string> value;  // of key "Beep" in section "Parameters"
};

// Stable, readable test names.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ProfileReads : public ::testing::TestWithParam<ReadCase> {};

// The cases show how reading works. Blanks around the brackets, the name and the value are
// trimmed. One pair of surrounding double quotes is removed. A leading UTF-8 byte order mark and
// "\r" before the line end are skipped. A matching key in a second [Parameters] section is never
// looked at.
TEST_P(ProfileReads, FindsTheFirstKeyOfTheFirstSection) {
    TempFolder folder;
    folder.write("a.ini", GetParam().content);
    const ProfileFile file(folder.path() + "a.ini");
    EXPECT_EQ(file.readString("Parameters", "Beep"), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ProfileReads,
    ::testing::Values(
        ReadCase{"Plain", "[Parameters]\nBeep=1\n", "1"},
        ReadCase{"AnyCase", "[pArAmEtErS]\nbEEP=2\n", "2"},
        ReadCase{"BlanksAround", "  [ Parameters ]  \n  Beep =  0x1  \n", "0x1"},
        ReadCase{"Quoted", "[Parameters]\nBeep=\"1\"\n", "1"},
        ReadCase{"EmptyValue", "[Parameters]\nBeep=\n", ""},
        ReadCase{"CrLf", "[Parameters]\r\nBeep=1\r\n", "1"},
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBF[Parameters]\nBeep=1\n", "1"},
        ReadCase{"NoLastLineEnd", "[Parameters]\nBeep=1", "1"},
        ReadCase{"OtherKeysFirst", "[Parameters]\nLine=0\n; note\nBeep=1\nClear=0\n", "1"},
        ReadCase{"FirstKeyCounts", "[Parameters]\nBeep=1\nBeep=0\n", "1"},
        ReadCase{"FirstSectionCounts", "[Parameters]\nLine=1\n[Parameters]\nBeep=1\n",
                 std::nullopt},
        ReadCase{"OtherSection", "[Other]\nBeep=1\n[Parameters]\nLine=1\n", std::nullopt},
        ReadCase{"BeforeAnySection", "Beep=1\n[Parameters]\n", std::nullopt},
        ReadCase{"Commented", "[Parameters]\n;Beep=1\n", std::nullopt},
        ReadCase{"Empty", "", std::nullopt}));

// Reading a missing file returns each caller's default and must not create the file; names() stays
// empty.
TEST(ProfileFile, MissingFileReadsDefaultsAndIsNotCreated) {
    TempFolder folder;
    const ProfileFile file(folder.path() + "none.ini");
    EXPECT_EQ(file.readString("Parameters", "Beep"), std::nullopt);
    EXPECT_EQ(file.readInteger("Parameters", "Beep", 5), 5);
    EXPECT_TRUE(file.readBool("Parameters", "Line", true));
    EXPECT_TRUE(folder.names().empty());
}

// Any value that parses as a nonzero number reads as true (2, -1, 0x1). Zero in either base reads
// as false. Text that is not a number, such as "yes", yields the given default.
TEST(ProfileFile, BooleansFollowNumbers) {
    TempFolder folder;
    folder.write("a.ini", "[Parameters]\nA=2\nB=-1\nC=yes\nD=0x1\nE=0\nF=0x0\n");
    const ProfileFile file(folder.path() + "a.ini");
    EXPECT_TRUE(file.readBool("Parameters", "A", false));
    EXPECT_TRUE(file.readBool("Parameters", "B", false));
    EXPECT_TRUE(file.readBool("Parameters", "C", true));
    EXPECT_FALSE(file.readBool("Parameters", "C", false));
    EXPECT_TRUE(file.readBool("Parameters", "D", false));
    EXPECT_FALSE(file.readBool("Parameters", "E", true));
    EXPECT_FALSE(file.readBool("Parameters", "F", true));
}

// --- Writing -------------------------------------------------------------------------------

struct WriteCase {
    const char* name;
    const char* before;  // nullptr: no file
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

// Stable, readable test names.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class ProfileWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrites, ChangesOnlyWhatItMust) {
    const WriteCase& c = GetParam();
    TempFolder folder;
    if (c.before != nullptr) {
        folder.write("a.ini", c.before);
    }
    ProfileFile file(folder.path() + "a.ini");
    // writeString returns 0 on success; otherwise it returns the errno value of the failure.
    ASSERT_EQ(file.writeString(c.section, c.key, c.value), 0);
    EXPECT_EQ(folder.read("a.ini"), c.after);
    // The private file is gone.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"a.ini"});
}

// Traces: an existing key gets its value replaced in place, with its spelling and blanks kept. A
// new key goes right after the last key line of the first matching section, ahead of blank lines
// and later comments. A missing section is added at the end after one blank line, and any missing
// final line end is added first. The file's own "\r\n" endings are used for the inserted line.
INSTANTIATE_TEST_SUITE_P(
    Files, ProfileWrites,
    ::testing::Values(
        WriteCase{"NewFile", nullptr, "Parameters", "Beep", "1", "[Parameters]\nBeep=1\n"},
        WriteCase{"EmptyFile", "", "Parameters", "Beep", "1", "[Parameters]\nBeep=1\n"},
        WriteCase{"ReplacesValueInPlace", "[Parameters]\nBeep=0\nLine=1\n", "Parameters", "Beep",
                  "1", "[Parameters]\nBeep=1\nLine=1\n"},
        WriteCase{"KeepsKeySpellingAndBlanks", "[PARAMETERS]\n  bEEp = 0\n", "Parameters", "Beep",
                  "1", "[PARAMETERS]\n  bEEp = 1\n"},
        WriteCase{"AppendsAfterLastKeyOfSection",
                  "; settings\n[Parameters]\nBeep=0\n\n[Other]\nX=y\n", "Parameters", "Line", "1",
                  "; settings\n[Parameters]\nBeep=0\nLine=1\n\n[Other]\nX=y\n"},
        WriteCase{"EmptySectionGetsKeyAfterHeader", "[Parameters]\n[Other]\nX=y\n", "Parameters",
                  "Beep", "1", "[Parameters]\nBeep=1\n[Other]\nX=y\n"},
        WriteCase{"NewSectionAtEnd", "[Other]\nX=y\n", "Parameters", "Beep", "1",
                  "[Other]\nX=y\n\n[Parameters]\nBeep=1\n"},
        WriteCase{"NoLastLineEnd", "[Other]\nX=y", "Parameters", "Beep", "1",
                  "[Other]\nX=y\n\n[Parameters]\nBeep=1\n"},
        WriteCase{"KeepsCrLf", "[Parameters]\r\nBeep=0\r\n; x\r\n", "Parameters", "Line", "1",
                  "[Parameters]\r\nBeep=0\r\nLine=1\r\n; x\r\n"},
        WriteCase{"KeepsStrangeBytes", "\xEF\xBB\xBF[Parameters]\nName=\xD0\x96\xFF\nBeep=0\n",
                  "Parameters", "Beep", "1",
                  "\xEF\xBB\xBF[Parameters]\nName=\xD0\x96\xFF\nBeep=1\n"},
        WriteCase{"FirstOfTwoSections", "[Parameters]\nA=1\n[Parameters]\nBeep=0\n", "Parameters",
                  "Beep", "1", "[Parameters]\nA=1\nBeep=1\n[Parameters]\nBeep=0\n"}));

// Rewriting Language keeps the line where its first write put it, and the later writes add keys
// after it.
TEST(ProfileFile, NewKeysKeepTheOrderOfTheirFirstWrite) {
    TempFolder folder;
    ProfileFile file(folder.path() + "a.ini");
    ASSERT_EQ(file.writeBool("Parameters", "Language", true), 0);
    ASSERT_EQ(file.writeBool("Parameters", "Beep", false), 0);
    ASSERT_EQ(file.writeBool("Parameters", "Line", true), 0);
    ASSERT_EQ(file.writeBool("Parameters", "Language", false), 0);
    EXPECT_EQ(folder.read("a.ini"), "[Parameters]\nLanguage=0\nBeep=0\nLine=1\n");
    EXPECT_FALSE(file.readBool("Parameters", "Language", true));
}

// The write puts a regular file in place of the link, carrying over the content read through it,
// and leaves the target untouched.
TEST(ProfileFile, ReplacesSymbolicLinkItselfNeverItsTarget) {
    TempFolder folder;
    folder.write("target.ini", "[Parameters]\nBeep=0\n; the target's own note\n");
    ASSERT_EQ(::symlink((folder.path() + "target.ini").c_str(), (folder.path() + "a.ini").c_str()),
              0);
    ProfileFile file(folder.path() + "a.ini");
    ASSERT_EQ(file.writeBool("Parameters", "Beep", true), 0);

    EXPECT_EQ(folder.read("target.ini"), "[Parameters]\nBeep=0\n; the target's own note\n");
    struct stat st {};
    ASSERT_EQ(::lstat((folder.path() + "a.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(folder.read("a.ini"), "[Parameters]\nBeep=1\n; the target's own note\n");
}

// The rewritten file keeps the 0640 mode of the file it replaced, rather than taking the process
// defaults.
TEST(ProfileFile, KeepsThePermissionsOfTheOldFile) {
    TempFolder folder;
    folder.write("a.ini", "[Parameters]\nBeep=0\n");
    ASSERT_EQ(::chmod((folder.path() + "a.ini").c_str(), 0640), 0);
    ProfileFile file(folder.path() + "a.ini");
    ASSERT_EQ(file.writeBool("Parameters", "Beep", true), 0);
    struct stat st {};
    ASSERT_EQ(::stat((folder.path() + "a.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Both config/ and config/orvanta are created before the file is written.
TEST(ProfileFile, CreatesMissingFolders) {
    TempFolder folder;
    ProfileFile file(folder.path() + "config/orvanta/a.ini");
    ASSERT_EQ(file.writeBool("Parameters", "Beep", true), 0);
    EXPECT_EQ(folder.read("config/orvanta/a.ini"), "[Parameters]\nBeep=1\n");
}

TEST(ProfileFile, RefusedWriteReportsAndLeavesNothing) {
    TempFolder folder;
    folder.write("plain", "not a folder");
    // A path through a file fails for every user, root included.
    ProfileFile file(folder.path() + "plain/a.ini");
    EXPECT_EQ(file.writeBool("Parameters", "Beep", true), ENOTDIR);
    EXPECT_EQ(folder.read("plain"), "not a folder");
}

// Users such as root can write despite mode 0555, so the test is skipped when the write succeeds.
// Otherwise the error must be EACCES and the file must be unchanged.
TEST(ProfileFile, ReadOnlyFolderRefusesTheWrite) {
    TempFolder folder;
    folder.makeFolder("locked");
    folder.write("locked/a.ini", "[Parameters]\nBeep=0\n");
    ASSERT_EQ(::chmod((folder.path() + "locked").c_str(), 0555), 0);
    ProfileFile file(folder.path() + "locked/a.ini");
    const SysError error = file.writeBool("Parameters", "Beep", true);
    if (error == 0) {
        GTEST_SKIP() << "this user may write into read-only folders";
    }
    EXPECT_EQ(error, EACCES);
    EXPECT_EQ(folder.read("locked/a.ini"), "[Parameters]\nBeep=0\n");
}

// Reading fails in both cases, and the write must then refuse rather than replace a file whose
// content could not be read. For the huge file, readString returns nullopt even though it starts
// with Beep=1.
TEST(ProfileFile, UnreadableFileIsNeverOverwritten) {
    TempFolder folder;
    folder.makeFolder("a.ini");  // a folder where the file should be
    ProfileFile file(folder.path() + "a.ini");
    EXPECT_NE(file.writeBool("Parameters", "Beep", true), 0);
    EXPECT_EQ(file.readString("Parameters", "Beep"), std::nullopt);

    // Far larger than any settings file (a file of empty lines, which would cost the most to
    // read): not read, and never overwritten.
    const std::string huge = "[Parameters]\nBeep=1\n" + std::string(1u << 20, '\n');
    folder.write("b.ini", huge);
    ProfileFile large(folder.path() + "b.ini");
    EXPECT_EQ(large.readString("Parameters", "Beep"), std::nullopt);
    EXPECT_NE(large.writeBool("Parameters", "Beep", false), 0);
    EXPECT_EQ(folder.read("b.ini"), huge);
}

struct InvalidCase {
    const char* name;
    const char* section;
    const char* key;
    const char* value;
};

// Stable, readable test names.
void PrintTo(const InvalidCase& c, std::ostream* os) {
    *os << c.name;
}

class ProfileRefusals : public ::testing::TestWithParam<InvalidCase> {};

// Each input would parse back differently: ']' or a line end would end the section name, '=' would
// split the key, a leading '[' or ';' would read as a header or a comment, and a line end in the
// value would start a new line. The call returns EINVAL before touching the disk, so nothing is
// created.
TEST_P(ProfileRefusals, NamesAndValuesThatWouldReadBackOtherwise) {
    TempFolder folder;
    ProfileFile file(folder.path() + "a.ini");
    EXPECT_EQ(file.writeString(GetParam().section, GetParam().key, GetParam().value), EINVAL);
    EXPECT_TRUE(folder.names().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ProfileRefusals,
    ::testing::Values(InvalidCase{"EmptySection", "", "Beep", "1"},
                      InvalidCase{"BracketInSection", "Para]meters", "Beep", "1"},
                      InvalidCase{"LineEndInSection", "Param\neters", "Beep", "1"},
                      InvalidCase{"EmptyKey", "Parameters", "", "1"},
                      InvalidCase{"EqualsInKey", "Parameters", "A=B", "1"},
                      InvalidCase{"KeyLikeSection", "Parameters", "[Beep", "1"},
                      InvalidCase{"KeyLikeComment", "Parameters", ";Beep", "1"},
                      InvalidCase{"LineEndInValue", "Parameters", "Beep", "1\n[Other]"}));

}  // namespace
}  // namespace orvanta
