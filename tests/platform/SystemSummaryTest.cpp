/*
 * Tests the pure parsers behind the system summary with tables of inputs: values of os-release
 * text, kernel release strings split into numbers and a rest, machine names sorted into x86 and
 * 64-bit, and cpuinfo texts checked for a floating-point unit. Each table has a PrintTo so that
 * gtest labels failing cases readably. The clock tests check the cycle arithmetic and a live
 * measurement, and the last test compares ReadSystemSummary with uname on this machine.
 */
#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <ostream>
#include <string>

#include "platform/SystemSummary.h"

namespace orvanta {
namespace {

// One os-release text and the pretty name expected from it; name only labels the case.
struct OsReleaseCase {
    const char* name;
    const char* text;
    const char* prettyName;
};

// Found by gtest through argument-dependent lookup; without it gtest would print the raw bytes of
// the struct.
void PrintTo(const OsReleaseCase& c, std::ostream* os) {
    *os << c.name;
}

class OsReleaseNames : public ::testing::TestWithParam<OsReleaseCase> {};

TEST_P(OsReleaseNames, GivesThePrettyName) {
    EXPECT_EQ(PrettyNameFromOsRelease(GetParam().text), GetParam().prettyName);
}

// The cases set the rules: either quote kind is removed, backslash escapes are undone, CR before
// LF is dropped, lines starting with # are skipped, spaces before the key are allowed, a later
// line overrides an earlier one, the key must match whole, an unclosed quote keeps the rest of the
// line, and a missing or empty value gives Linux.
INSTANTIATE_TEST_SUITE_P(
    Files, OsReleaseNames,
    ::testing::Values(
        OsReleaseCase{"Debian",
                      "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n"
                      "VERSION_ID=\"12\"\nID=debian\n",
                      "Debian GNU/Linux 12 (bookworm)"},
        OsReleaseCase{"unquoted", "ID=arch\nPRETTY_NAME=Arch\n", "Arch"},
        OsReleaseCase{"single quotes", "PRETTY_NAME='Fedora Linux 40 (Workstation)'\n",
                      "Fedora Linux 40 (Workstation)"},
        OsReleaseCase{"escapes", "PRETTY_NAME=\"My \\\"Own\\\" \\$Linux\\\\\"\n",
                      "My \"Own\" $Linux\\"},
        OsReleaseCase{"CR LF line ends", "NAME=x\r\nPRETTY_NAME=\"Alpine Linux v3.20\"\r\n",
                      "Alpine Linux v3.20"},
        OsReleaseCase{"comment and blank lines",
                      "# PRETTY_NAME=\"commented out\"\n\n  PRETTY_NAME=\"Real\"\n", "Real"},
        OsReleaseCase{"last line wins", "PRETTY_NAME=\"First\"\nPRETTY_NAME=\"Second\"\n",
                      "Second"},
        OsReleaseCase{"a longer key is another key", "PRETTY_NAME_EXTRA=\"No\"\nNAME=x\n", "Linux"},
        OsReleaseCase{"no pretty name", "NAME=\"Something\"\n", "Linux"},
        OsReleaseCase{"empty pretty name", "PRETTY_NAME=\"\"\n", "Linux"},
        OsReleaseCase{"unclosed quote keeps the rest", "PRETTY_NAME=\"Half open\n", "Half open"},
        OsReleaseCase{"no final line break", "PRETTY_NAME=\"Ubuntu 24.04.1 LTS\"",
                      "Ubuntu 24.04.1 LTS"},
        OsReleaseCase{"empty file", "", "Linux"}));

// Keys match case-sensitively and whole, so VERSION misses VERSION_ID and id misses ID; a missing
// key gives an empty string, not the Linux fallback.
TEST(OsReleaseValue, ReadsOtherKeysAndMissesAbsentOnes) {
    const char* text = "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\nID=debian\n";
    EXPECT_EQ(OsReleaseValue(text, "VERSION_ID"), "12");
    EXPECT_EQ(OsReleaseValue(text, "ID"), "debian");
    EXPECT_EQ(OsReleaseValue(text, "VERSION"), "");
    EXPECT_EQ(OsReleaseValue(text, "id"), "");
}

struct KernelCase {
    const char* release;
    int major;
    int minor;
    int build;
    const char* extra;
};

void PrintTo(const KernelCase& c, std::ostream* os) {
    *os << '"' << c.release << '"';
}

class KernelReleases : public ::testing::TestWithParam<KernelCase> {};

TEST_P(KernelReleases, SplitsNumbersAndRest) {
    const KernelVersion version = ParseKernelRelease(GetParam().release);
    EXPECT_EQ(version.major, GetParam().major);
    EXPECT_EQ(version.minor, GetParam().minor);
    EXPECT_EQ(version.build, GetParam().build);
    EXPECT_EQ(version.extra, GetParam().extra);
}

// From these cases, a dash or plus after the numbers is not kept in extra, a fourth number stays
// in extra, missing numbers become 0, text without a leading number goes whole into extra, and a
// number too large for int is held at 2147483647, the int maximum.
INSTANTIATE_TEST_SUITE_P(
    Releases, KernelReleases,
    ::testing::Values(KernelCase{"6.1.0-18-amd64", 6, 1, 0, "18-amd64"},
                      KernelCase{"6.8.0-45-generic", 6, 8, 0, "45-generic"},
                      KernelCase{"5.15.153.1-microsoft-standard-WSL2", 5, 15, 153,
                                 "1-microsoft-standard-WSL2"},
                      KernelCase{"6.10.3-arch1-1", 6, 10, 3, "arch1-1"},
                      KernelCase{"6.11.0+", 6, 11, 0, ""}, KernelCase{"4.19", 4, 19, 0, ""},
                      KernelCase{"6.9-rc1", 6, 9, 0, "rc1"}, KernelCase{"6.x", 6, 0, 0, "x"},
                      KernelCase{"6.1.", 6, 1, 0, ""}, KernelCase{"custom", 0, 0, 0, "custom"},
                      KernelCase{"", 0, 0, 0, ""},
                      KernelCase{"99999999999.1.2", 2147483647, 1, 2, ""}));

struct MachineCase {
    const char* machine;
    bool isX86;
    bool is64Bit;
};

void PrintTo(const MachineCase& c, std::ostream* os) {
    *os << c.machine;
}

class Machines : public ::testing::TestWithParam<MachineCase> {};

TEST_P(Machines, GiveProcessorFamilyAndWidth) {
    EXPECT_EQ(IsX86Machine(GetParam().machine), GetParam().isX86);
    EXPECT_EQ(IsMachine64Bit(GetParam().machine), GetParam().is64Bit);
}

// In these cases only x86_64, amd64, i686 and i386 count as x86, and i786 does not; s390x counts
// as 64-bit along with the names ending in 64, and the empty name is neither.
INSTANTIATE_TEST_SUITE_P(
    Names, Machines,
    ::testing::Values(MachineCase{"x86_64", true, true}, MachineCase{"amd64", true, true},
                      MachineCase{"i686", true, false}, MachineCase{"i386", true, false},
                      MachineCase{"i786", false, false}, MachineCase{"aarch64", false, true},
                      MachineCase{"armv7l", false, false}, MachineCase{"ppc64le", false, true},
                      MachineCase{"s390x", false, true}, MachineCase{"riscv64", false, true},
                      MachineCase{"", false, false}));

struct CpuinfoCase {
    const char* name;
    const char* text;
    bool fpu;
};

void PrintTo(const CpuinfoCase& c, std::ostream* os) {
    *os << c.name;
}

class CpuinfoTexts : public ::testing::TestWithParam<CpuinfoCase> {};

TEST_P(CpuinfoTexts, ReportTheFpu) {
    EXPECT_EQ(CpuinfoReportsFpu(GetParam().text), GetParam().fpu);
}

// An FPU is found from an fpu line saying yes, from fpu among the x86 flags, or from fp or vfp
// among the Features; fpu_exception is a different field, and fp or fpu under model name does not
// count.
INSTANTIATE_TEST_SUITE_P(
    Files, CpuinfoTexts,
    ::testing::Values(
        CpuinfoCase{"x86", "processor\t: 0\nfpu\t\t: yes\nflags\t\t: fpu vme de pse tsc\n", true},
        CpuinfoCase{"x86 without fpu line", "flags\t\t: vme de fpu pse\n", true},
        CpuinfoCase{"x86 fpu no", "fpu\t\t: no\nflags\t\t: vme de\n", false},
        CpuinfoCase{"flag fpu_exception is not fpu", "fpu_exception\t: yes\nflags\t: vme\n", false},
        CpuinfoCase{"arm64", "processor\t: 0\nFeatures\t: fp asimd evtstrm aes\n", true},
        CpuinfoCase{"arm32", "Features\t: half thumb fastmult vfp edsp neon vfpv3\n", true},
        CpuinfoCase{"arm without fp", "Features\t: half thumb fastmult edsp\n", false},
        CpuinfoCase{"fp only in another field", "model name\t: fp fpu\n", false},
        CpuinfoCase{"empty", "", false}));

TEST(ClockMHzFromCounts, DividesCyclesByMicroseconds) {
    // The result is the first count divided by the second, times 1000: 1.2e9 / 5e8 × 1000 = 2400.
    EXPECT_DOUBLE_EQ(ClockMHzFromCounts(1'200'000'000, 500'000'000), 2400.0);
    // More than 2^32 cycles in half a second: a clock above 8.6 GHz is not cut short.
    EXPECT_DOUBLE_EQ(ClockMHzFromCounts(5'000'000'000, 500'000'000), 10000.0);
    EXPECT_EQ(ClockMHzFromCounts(0, 500'000'000), 0.0);
    // A zero second count gives 0 rather than a division by zero.
    EXPECT_EQ(ClockMHzFromCounts(1'000, 0), 0.0);
}

TEST(CpuClockMHz, MeasuresAndLetsPendingWorkRunTwice) {
    int pending = 0;
    // The callback is called twice during one measurement, counted through pending.
    const double mhz = CpuClockMHz([&pending] { ++pending; });
    EXPECT_EQ(pending, 2);
#if defined(__x86_64__) || defined(__i386__)
    // Only on x86 builds is a plausible clock range required; elsewhere the value only has to be
    // non-negative.
    EXPECT_GT(mhz, 100.0);
    EXPECT_LT(mhz, 20000.0);
#else
    EXPECT_GE(mhz, 0.0);
#endif
}

TEST(SystemSummary, DescribesThisMachine) {
    const SystemSummary summary = ReadSystemSummary();
    utsname names{};
    ASSERT_EQ(::uname(&names), 0);
    EXPECT_EQ(summary.kernelRelease, names.release);
    EXPECT_EQ(summary.machine, names.machine);
    EXPECT_GE(summary.processorCount, 1);
    EXPECT_EQ(summary.is64Bit, IsSystem64Bit());
    // Only this direction is checked: a build with 8-byte pointers must find a 64-bit system.
    if (sizeof(void*) == 8) {
        EXPECT_TRUE(summary.is64Bit);
    }
#if defined(__x86_64__) || defined(__i386__)
    EXPECT_TRUE(IsX86Machine(summary.machine));
    EXPECT_TRUE(summary.coProcessor);
#endif
}

}  // namespace
}  // namespace orvanta
