/*
 * Prints a plan's entries and a command's summary in one of two forms behind the PlanPrinter
 * interface: tab-separated text with translated results and escaped names, or one JSON object per
 * line with the raw keywords. printEntries, shared by both, builds each entry's full old and new
 * names, picks its keyword with Keyword and passes it to the form's printEntry. It also counts the
 * entries shown as "not renamed" after a run in m_notRenamed, which printSummary then reports, so
 * the summary belongs after the entries. Each form builds its line in the shared m_line buffer and
 * writes it in one call.
 */
#include "cli/PlanPrinter.h"

#include "cli/Escape.h"
#include "engine/Reasons.h"
#include "texts/CliTexts.h"
#include "texts/TextFormat.h"

namespace orvanta::cli {

namespace {

// The keyword of an entry: what the preview expects, or what the run did.
const char* Keyword(const PlanEntry& e, bool ran) {
    // A preview always goes by the verdict; after a run only entries left NotRun do, so a planned
    // rename that was never reached reads "not renamed" rather than "will rename".
    if (!ran || e.result == Result::NotRun) {
        switch (e.verdict) {
            case Verdict::Unchanged:
                return "unchanged";
            case Verdict::Rename:
                return ran ? "not renamed" : "will rename";
            case Verdict::WillFail:
                return ran ? "not renamed" : "will fail";
            case Verdict::AlreadyRestored:
                return "already restored";
        }
    }
    // Otherwise the run's result decides.
    switch (e.result) {
        case Result::Renamed:
            return "renamed";
        case Result::Failed:
            return "failed";
        case Result::Unchanged:
            return "unchanged";
        case Result::AlreadyRestored:
            return "already restored";
        case Result::NotRun:
            break;
    }
    // NotRun falls out of the switch to here, as does any value the switch does not list.
    return "not renamed";
}

// A tree's folder as a line shows it: its path below the top, "./" for the top itself.
std::string FolderShown(std::string_view folder) {
    // The top of a tree is an empty path, shown as "./" so a refused line never has an empty
    // column.
    return folder.empty() ? std::string("./") : std::string(folder);
}

class TextPrinter final : public PlanPrinter {
public:
    explicit TextPrinter(std::FILE* out) : PlanPrinter(out) {}

    void printEntry(std::string_view oldName, std::string_view newName, const char* result,
                    const std::string& reason) override {
        m_line.clear();
        // Names go through the same escaping, so each entry stays on one line with its
        // tab-separated columns intact.
        AppendEscapedName(m_line, oldName);
        m_line += '\t';
        AppendEscapedName(m_line, newName);
        m_line += '\t';
        // The keyword is translated for people, while JSON keeps it as it is.
        m_line += LocalResult(result);
        if (!reason.empty()) {
            m_line += ": ";
            // The reason is escaped like the names.
            m_line += EscapeName(reason);
        }
        m_line += '\n';
        write(m_line);
    }

    void printFolderRefused(std::string_view folder, const std::string& reason) override {
        // A refused folder fills both the old and the new column with its own path, keeping the
        // three columns of entry lines.
        const std::string shown = EscapeName(FolderShown(folder));
        m_line = shown;
        m_line += '\t';
        m_line += shown;
        m_line += '\t';
        m_line += Tr(texts::cli::ResultRefused);
        if (!reason.empty()) {
            m_line += ": ";
            m_line += EscapeName(reason);
        }
        m_line += '\n';
        write(m_line);
    }

    void printSummary(const CommandTotals& t) override {
        printCounts(t);
        // Names listed as not renamed: a run that stopped, a tree's folders left as they are.
        if (m_notRenamed > 0) {
            // Shown only when a run left names not renamed; a preview never counts any, because
            // printEntries adds to m_notRenamed only after a run.
            Line(FormatText(Tr(texts::cli::SummaryNotRenamed), {std::to_string(m_notRenamed)}));
        }
        if (t.tree) {
            // Over a tree, a second line gives the folders in all, those run (or to run, in a
            // preview) and those refused.
            Line(FormatText(Tr(t.ran ? texts::cli::SummaryTreeRun : texts::cli::SummaryTreePreview),
                            {std::to_string(t.folders), std::to_string(t.foldersRun),
                             std::to_string(t.foldersRefused)}));
        }
    }

private:
    void printCounts(const CommandTotals& t) {
        if (!t.ran) {
            // A preview of restore reports to rename, already restored and will fail; any other
            // preview reports to rename, will fail and unchanged.
            if (std::string_view(t.command) == "restore") {
                Line(FormatText(
                    Tr(texts::cli::SummaryRestorePreview),
                    {std::to_string(t.counts.toRename), std::to_string(t.counts.alreadyRestored),
                     std::to_string(t.counts.willFail)}));
            } else {
                Line(FormatText(
                    Tr(texts::cli::SummaryPreview),
                    {std::to_string(t.counts.toRename + 0), std::to_string(t.counts.willFail),
                     std::to_string(t.counts.unchanged)}));
            }
            return;
        }
        // After a run the first line gives renamed and failed; already restored follows only when
        // it is nonzero.
        Line(FormatText(Tr(texts::cli::SummaryRun),
                        {std::to_string(t.run.renamed), std::to_string(t.run.failed)}));
        if (t.run.alreadyRestored > 0) {
            Line(FormatText(Tr(texts::cli::SummaryAlreadyRestored),
                            {std::to_string(t.run.alreadyRestored)}));
        }
    }

    // Maps the keywords from Keyword to translated text; "not renamed" and any other keyword land
    // on ResultNotTried.
    static const char* LocalResult(std::string_view keyword) {
        if (keyword == "renamed") {
            return Tr(texts::cli::ResultRenamed);
        }
        if (keyword == "failed") {
            return Tr(texts::cli::ResultFailed);
        }
        if (keyword == "unchanged") {
            return Tr(texts::cli::ResultUnchanged);
        }
        if (keyword == "will rename") {
            return Tr(texts::cli::ResultWillRename);
        }
        if (keyword == "will fail") {
            return Tr(texts::cli::ResultWillFail);
        }
        if (keyword == "already restored") {
            return Tr(texts::cli::ResultAlreadyRestored);
        }
        return Tr(texts::cli::ResultNotTried);
    }

    void Line(const std::string& text) { write(text + '\n'); }
};

class JsonPrinter final : public PlanPrinter {
public:
    explicit JsonPrinter(std::FILE* out) : PlanPrinter(out) {}

    void printEntry(std::string_view oldName, std::string_view newName, const char* result,
                    const std::string& reason) override {
        m_line = "{\"old\":";
        m_line += JsonString(oldName);
        m_line += ",\"new\":";
        m_line += JsonString(newName);
        m_line += ",\"result\":";
        m_line += JsonString(result);
        if (!reason.empty()) {
            m_line += ",\"reason\":";
            m_line += JsonString(reason);
        }
        m_line += "}\n";
        write(m_line);
    }

    void printFolderRefused(std::string_view folder, const std::string& reason) override {
        m_line = "{\"folder\":";
        m_line += JsonString(FolderShown(folder));
        // A refused folder is told apart from an entry by its "folder" key in place of "old" and
        // "new".
        m_line += ",\"result\":\"refused\"";
        if (!reason.empty()) {
            m_line += ",\"reason\":";
            m_line += JsonString(reason);
        }
        m_line += "}\n";
        write(m_line);
    }

    void printSummary(const CommandTotals& t) override {
        // One object under "summary": a preview gives the planned counts, a run gives the actual
        // counts plus flags for a stop and for the database and report.
        std::string s = "{\"summary\":{\"command\":" + JsonString(t.command);
        auto number = [&](const char* key, std::size_t value) {
            s += ",\"";
            s += key;
            s += "\":";
            s += std::to_string(value);
        };
        auto flag = [&](const char* key, bool value) {
            s += ",\"";
            s += key;
            s += value ? "\":true" : "\":false";
        };
        if (!t.ran) {
            number("will_rename", t.counts.toRename);
            number("will_fail", t.counts.willFail);
            number("unchanged", t.counts.unchanged);
            number("already_restored", t.counts.alreadyRestored);
            number("not_renamed", m_notRenamed);
        } else {
            number("renamed", t.run.renamed);
            number("failed", t.run.failed);
            number("unchanged", t.run.unchanged);
            number("already_restored", t.run.alreadyRestored);
            number("not_renamed", m_notRenamed);
            flag("stopped", t.stopped);
            flag("database_damaged", t.run.damaged);
            flag("database_deleted", t.run.databaseDeleted);
            flag("report_deleted", t.run.reportDeleted);
        }
        if (t.tree) {
            number("folders", t.folders);
            // The same count takes a different key depending on whether the command ran.
            number(t.ran ? "folders_run" : "folders_to_run", t.foldersRun);
            number("folders_refused", t.foldersRefused);
        }
        // exit_status is the code the caller put in the totals.
        number("exit_status", static_cast<std::size_t>(t.exitStatus));
        s += "}}\n";
        write(s);
    }
};

}  // namespace

void PlanPrinter::printEntries(const Plan& plan, bool ran, std::string_view folder) {
    std::string oldName;
    std::string newName;
    std::string name;
    // Entries are printed in plan order, with the three strings reused for every entry.
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const PlanEntry& e = plan.entry(i);
        plan.sourceName(i, name);
        // folder is joined straight before the name, so a non-empty folder must end with "/": "a/"
        // and "x.txt" give "a/x.txt".
        oldName.assign(folder).append(name);
        plan.targetName(i, name);
        newName.assign(folder).append(name);
        const char* keyword = Keyword(e, ran);
        // Only a run adds to the count, matching the summary lines that report it.
        m_notRenamed += ran && std::string_view(keyword) == "not renamed" ? 1 : 0;
        printEntry(oldName, newName, keyword, EntryReason(plan, i));
    }
}

std::unique_ptr<PlanPrinter> MakeTextPrinter(std::FILE* out) {
    return std::make_unique<TextPrinter>(out);
}

std::unique_ptr<PlanPrinter> MakeJsonPrinter(std::FILE* out) {
    return std::make_unique<JsonPrinter>(out);
}

}  // namespace orvanta::cli
