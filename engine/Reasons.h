#pragma once

#include <string>

#include "engine/Plan.h"
#include "platform/FileSystem.h"

namespace orvanta {

// Why an entry will not be, or was not, renamed, in the language in force; for a failed
// rename the system's own text.
std::string ReasonText(PlanKind kind, Reason reason, SysError error = 0);

// The reason that applies to an entry now: the run's when it ran, else the preview's.
std::string EntryReason(const Plan& plan, std::size_t index);

}  // namespace orvanta
