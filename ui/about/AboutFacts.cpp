/*
 * Turns the system summary into the About box's three lines: the distribution name, the kernel
 * version, and a processor line ending in the clock in gigahertz written with the locale's decimal
 * point and thousands separator. GatherAboutFacts reads the summary, measures the clock while
 * letting Qt process events, and composes the lines; the other functions only format the values
 * they are given.
 */
#include "ui/about/AboutFacts.h"

#include <langinfo.h>

#include <QCoreApplication>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "common/QtText.h"
#include "platform/NumberFormat.h"
#include "platform/ProgramLocations.h"
#include "platform/SystemSummary.h"
#include "texts/AboutTexts.h"

namespace orvanta {

namespace {

// Reads the item for the current locale; a null result becomes an empty string.
std::string LocaleString(nl_item item) {
    const char* value = ::nl_langinfo(item);
    return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

// Non-finite or non-positive input prints as 0.00; otherwise the value is rounded to hundredths:
// 2394.6 MHz is 2.3946 GHz, 239 hundredths, printed as 2, the decimal point and 39, then the unit.
std::string FormatGigahertz(double mhz, std::string_view decimalPoint, std::string_view thousands) {
    const double ghz = std::isfinite(mhz) && mhz > 0.0 ? mhz / 1000.0 : 0.0;
    const auto hundredths = static_cast<std::int64_t>(std::llround(ghz * 100.0));
    const auto fraction = static_cast<int>(hundredths % 100);
    std::string text = FormatCountWith(hundredths / 100, thousands);
    // An empty decimal point falls back to ".", so the fraction is never glued to the whole part.
    text += decimalPoint.empty() ? std::string_view(".") : decimalPoint;
    text += static_cast<char>('0' + fraction / 10);
    text += static_cast<char>('0' + fraction % 10);
    text += texts::about::GhzUnit;
    return text;
}

std::string ComposeProcessorLine(const ProcessorLine& line, std::string_view decimalPoint,
                                 std::string_view thousands) {
    namespace t = texts::about;
    std::string text;
    if (line.is64Bit) {
        text += t::Mark64Bit;
    }
    text += line.processorName;
    text += line.coProcessor ? t::CoProcessorPart : t::PlainSeparator;
    // A count of one or less is left out, so the count only appears with several processors.
    if (line.processorCount > 1) {
        text += std::to_string(line.processorCount);
        text += ' ';
    }
    text += t::CpuPart;
    text += FormatGigahertz(line.clockMHz, decimalPoint, thousands);
    return text;
}

std::string ComposeKernelLine(std::string_view kernelRelease) {
    if (kernelRelease.empty()) {
        return {};
    }
    const KernelVersion version = ParseKernelRelease(kernelRelease);
    // Enough room for three int values of up to 11 characters each, their dots and the trailing
    // space.
    char numbers[48];
    std::snprintf(numbers, sizeof numbers, "%d.%d.%d ", version.major, version.minor,
                  version.build);
    return numbers + version.extra;
}

QString AboutCaption(std::string_view executablePath) {
    std::string name = FileNameOf(executablePath);
    // Only the last extension is removed, and only when the dot is not the first character:
    // "app.bin" gives "app", ".hidden" stays whole.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) {
        name.resize(dot);
    }
    return FromUtf8(texts::about::CaptionLead) + FromUtf8(name) +
           FromUtf8(texts::about::CaptionTail);
}

AboutFacts GatherAboutFacts() {
    const SystemSummary summary = ReadSystemSummary();
    ProcessorLine line;
    line.is64Bit = summary.is64Bit;
    // The processor name is filled in only for x86 machines and left empty otherwise.
    line.processorName = IsX86Machine(summary.machine) ? texts::about::X86ProcessorName : "";
    line.coProcessor = summary.coProcessor;
    line.processorCount = summary.processorCount;
    // The callback processes pending Qt events, so the interface can keep responding during the
    // measurement.
    line.clockMHz = CpuClockMHz([] { QCoreApplication::processEvents(); });

    AboutFacts facts;
    facts.distribution = FromUtf8(summary.distributionName);
    facts.kernel = FromUtf8(ComposeKernelLine(summary.kernelRelease));
    facts.processor =
        FromUtf8(ComposeProcessorLine(line, LocaleString(RADIXCHAR), LocaleString(THOUSEP)));
    return facts;
}

}  // namespace orvanta
