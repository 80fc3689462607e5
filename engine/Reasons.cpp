/*
 * Turns an entry's reason code into text in the language in force, choosing between the run's
 * failure and the preview's verdict.
 */
#include "engine/Reasons.h"

#include "texts/Texts.h"

namespace orvanta {

std::string ReasonText(PlanKind kind, Reason reason, SysError error) {
    switch (reason) {
        case Reason::None:
            return {};
        case Reason::NameTaken:
            // A restore renames back, so the taken name is the former one.
            return Tr(kind == PlanKind::Restore ? texts::ReasonFormerNameTaken
                                                : texts::ReasonNameTaken);
        case Reason::SameTarget:
            return Tr(texts::ReasonSameTarget);
        case Reason::NotRecordable:
            return Tr(texts::ReasonNotStorable);
        case Reason::TooLong:
            return Tr(texts::ReasonTooLong);
        case Reason::Gone:
            return Tr(texts::ReasonGone);
        case Reason::ReservedName:
            return Tr(kind == PlanKind::Restore ? texts::ReasonRecordNamesAnOutput
                                                : texts::ReasonReservedName);
        case Reason::BadRecord:
            return Tr(texts::ReasonBadRecordName);
        case Reason::BadExtensionNumber:
            return Tr(texts::ReasonBadExtensionNumber);
        case Reason::DatabaseStopped:
            return Tr(texts::ReasonDatabaseStopped);
        case Reason::SystemError:
            // Only this reason uses error, the errno kept with the entry.
            return SystemErrorText(error);
        case Reason::NotText:
            return Tr(texts::ReasonNotText);
    }
    // Reached only by a value outside the enumeration; it gives no text.
    return {};
}

std::string EntryReason(const Plan& plan, std::size_t index) {
    const PlanEntry& e = plan.entry(index);
    // A run's failure takes precedence over the preview's verdict.
    if (e.result == Result::Failed) {
        return ReasonText(plan.kind(), e.failure, e.error);
    }
    if (e.result == Result::NotRun && e.verdict == Verdict::WillFail) {
        return ReasonText(plan.kind(), e.reason);
    }
    // Renamed, unchanged, already restored and planned renames give no reason.
    return {};
}

}  // namespace orvanta
