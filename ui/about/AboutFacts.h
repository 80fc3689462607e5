#pragma once

// The system lines of the About box and the caption it shows once active. The composing
// functions are pure so that the lines can be tested without the machine they describe.

#include <QString>

#include <string>
#include <string_view>

namespace orvanta {

// The three system lines as the box shows them.
struct AboutFacts {
    QString distribution;  // the distribution's name
    QString kernel;        // the kernel's version; empty hides its panel
    QString processor;     // the processor line
};

// What the processor line is made of.
struct ProcessorLine {
    bool is64Bit = false;  // a 64-bit system
    std::string processorName;
    bool coProcessor = false;
    int processorCount = 1;
    double clockMHz = 0.0;
};

// "(64) " when 64-bit, the processor name, ", «CoProcessor»,  " or ", ", the processor count
// and a blank unless there is one processor, "CPU, ", and the clock in GHz with two decimals
// and the given separators.
std::string ComposeProcessorLine(const ProcessorLine& line, std::string_view decimalPoint,
                                 std::string_view thousands);

// The clock in MHz as GHz with two decimals, rounded, and " GHz" ("2.40 GHz").
std::string FormatGigahertz(double mhz, std::string_view decimalPoint, std::string_view thousands);

// "major.minor.build " followed by the rest of the kernel release ("6.1.0 18-amd64"); empty
// when the release is unknown (empty).
std::string ComposeKernelLine(std::string_view kernelRelease);

// " About for «" + the executable's file name without its extension + "» ...".
QString AboutCaption(std::string_view executablePath);

// Reads the system's facts and measures the processor's clock (about half a second, during
// which pending events are handled). Numbers follow the user's locale.
AboutFacts GatherAboutFacts();

}  // namespace orvanta
