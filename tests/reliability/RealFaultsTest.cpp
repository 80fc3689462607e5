// Faults of the real world: read-only folders, files held by other processes, files that
// change between the preview and the run, links named like the outputs, a full disk.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/Conversion.h"
#include "engine/Restore.h"
#include "platform/PosixFileSystem.h"
#include "support/FaultyFileSystem.h"
#include "support/RecordingFakes.h"
#include "support/TempFolder.h"

namespace orvanta::test {
namespace {

// Fixture that runs the engine against the real file system through fs, which a test may point at
// a fault-injecting wrapper before calling preview; the prompter and events record what the engine
// tells the user.
class RealFaults : public ::testing::Test {
protected:
    // Loads every file of a folder (the fixture's by default) and previews the conversion.
    void preview(const std::string& path = {}) {
        // A true result from LoadFolder stops the test at once, so the preview runs only after a
        // load without error.
        ASSERT_FALSE(LoadFolder(*fs, path.empty() ? folder.path() : path, loaded));
        // Fills the plan in loaded, which convert then carries out, so preview must come before
        // convert.
        PreviewConversion(loaded, options.backup, context);
    }
    RunSummary convert() { return RunConversion(loaded, options, context); }
    DatabaseLoadStatus loadDatabase(const std::string& path) {
        // Loads into the same loaded that convert and RunRestore work on.
        return LoadDatabase(*fs, path, loaded, context);
    }
    // True once the user has been shown at least one message.
    bool told() const { return !prompter.told().empty(); }

    TempFolder folder;
    PosixFileSystem real;
    FileSystem* fs = &real;
    Options options;
    RecordingEvents events;
    ScriptedPrompter prompter;
    // Declared after prompter and events, so both exist before the context is built from them.
    RunContext context{prompter, events};
    LoadedNames loaded;
};

// A second process that holds a lock until it is killed: a record lock on a file, as an
// editor would, or the run lock of a folder, as another run would.
class LockHolder {
public:
    enum class What { File, Folder };

    // The constructor waits until the child reports through the pipe whether it took the lock, so
    // the test never runs ahead of the lock.
    explicit LockHolder(const std::string& path, What what = What::File) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        m_pid = ::fork();
        if (m_pid == 0) {
            bool locked = false;
            if (what == What::File) {
                const int fd = ::open(path.c_str(), O_RDWR);
                // Value-initialised, so l_start and l_len are zero, and a zero length locks from
                // the start to the end of the file.
                struct flock lock {};
                lock.l_type = F_WRLCK;
                lock.l_whence = SEEK_SET;
                locked = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0;
            } else {
                const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
                // Non-blocking, so a lock already held makes the child answer '0' instead of
                // hanging.
                locked = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            }
            const char ok = locked ? '1' : '0';
            (void)::write(ready[1], &ok, 1);
            ::pause();
            ::_exit(0);
        }
        char ok = 0;
        EXPECT_EQ(::read(ready[0], &ok, 1), 1);
        EXPECT_EQ(ok, '1');
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~LockHolder() { release(); }
    // Ends the holder; the kernel releases its lock.
    void release() {
        // m_pid of -1 marks a holder already released, so the destructor after an explicit release
        // does nothing.
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

private:
    pid_t m_pid = -1;
};

struct CliResult {
    int status = -1;
    std::string errors;
};

// Runs the command-line program and collects its exit status and standard error.
CliResult RunCli(const std::vector<std::string>& args) {
    // Holds the child's standard error until it is read back, after the child has ended.
    TempFolder scratch;
    const std::string errorsPath = scratch.path() + "errors";
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen(errorsPath.c_str(), "w", stderr);
        // Standard input reads as empty, so any question the program asks meets end of input.
        std::freopen("/dev/null", "r", stdin);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(ORVANTA_CLI_PATH));
        for (const auto& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(ORVANTA_CLI_PATH, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gives -1; a failed execv gives 127.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, scratch.read("errors")};
}

TEST_F(RealFaults, ReadOnlyFolderRefusesBeforeRenaming) {
    // Permissions do not bind the superuser; a file system mounted read-only does.
    TempFolder mountPoint;
    // Mounting needs root. For root, a tmpfs remounted read-only makes a folder root cannot write;
    // for any other user, chmod to 0555 does.
    const bool mounted = ::geteuid() == 0 && ::mount("orvanta-test", mountPoint.path().c_str(),
                                                     "tmpfs", 0, "size=64k") == 0;
    // Unmounts on every way out of the test, skips and failed assertions included.
    struct Unmount {
        bool mounted;
        std::string path;
        ~Unmount() {
            if (mounted) {
                ::umount2(path.c_str(), MNT_DETACH);
            }
        }
    } unmount{mounted, mountPoint.path()};
    // Skipped only for root when the mount failed; other users go on with chmod.
    if (::geteuid() == 0 && !mounted) {
        GTEST_SKIP() << "cannot make a read-only folder here";
    }
    FILE* f = std::fopen((mountPoint.path() + "Щука.txt").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    // The preview runs while the folder is writable, so only the run meets the fault.
    preview(mountPoint.path());
    if (mounted) {
        ASSERT_EQ(::mount("orvanta-test", mountPoint.path().c_str(), "tmpfs",
                          MS_REMOUNT | MS_RDONLY, nullptr),
                  0);
    } else {
        ::chmod(mountPoint.path().c_str(), 0555);
    }
    // The mode is restored right after the run so that the folder can be removed afterwards.
    const RunSummary summary = convert();
    ::chmod(mountPoint.path().c_str(), 0755);
    EXPECT_EQ(summary.status, RunStatus::Refused);
    EXPECT_EQ(summary.renamed, 0u);
    EXPECT_TRUE(told());
    // Refused before any rename: the user is told and the file keeps its name.
    EXPECT_EQ(::access((mountPoint.path() + "Щука.txt").c_str(), F_OK), 0);
}

TEST_F(RealFaults, ReportHeldByAnotherProcess) {
    folder.write("Щука.txt");
    folder.write("Orvanta.rtf", "open in a word processor");
    options.report = true;
    preview();
    {
        LockHolder holder(folder.path() + "Orvanta.rtf");
        // The lock is held only for the length of this run.
        EXPECT_EQ(convert().status, RunStatus::Refused);
    }
    ASSERT_TRUE(told());
    // The file name and the reason are joined by a carriage return.
    EXPECT_EQ(prompter.messages[0].text,
              "Orvanta.rtf\rThe process cannot access the file because it is being used by "
              "another process");
    // A refused run leaves the locked report as it was.
    EXPECT_EQ(folder.read("Orvanta.rtf"), "open in a word processor");
    EXPECT_TRUE(folder.exists("Щука.txt"));
}

TEST_F(RealFaults, DatabaseHeldByAnotherProcessIsNotLoaded) {
    folder.write("Щука.txt");
    preview();
    convert();
    const std::string database = folder.path() + "Orvanta.vesk";
    LockHolder holder(database);
    // A locked database is reported as in use and nothing is loaded from it.
    EXPECT_EQ(loadDatabase(database), DatabaseLoadStatus::InUse);
    EXPECT_TRUE(told());
    EXPECT_TRUE(loaded.plan.empty());
    EXPECT_FALSE(loaded.folder);
}

// Two faults at once: the source of one entry is gone and the planned new name of the other exists
// already; both entries fail and no file is touched.
TEST_F(RealFaults, FilesChangedBetweenPreviewAndRun) {
    folder.write("Щука.txt", "pike");
    folder.write("Жук.txt", "beetle");
    preview();
    ::unlink((folder.path() + "Щука.txt").c_str());  // deleted
    folder.write("Zhuk.txt", "newcomer");            // the new name is taken
    const RunSummary summary = convert();
    EXPECT_EQ(summary.failed, 2u);
    EXPECT_EQ(summary.renamed, 0u);
    EXPECT_FALSE(summary.clean());
    // The file already at the new name is not overwritten.
    EXPECT_EQ(folder.read("Zhuk.txt"), "newcomer");
    EXPECT_EQ(folder.read("Жук.txt"), "beetle");
    for (const PlanEntry& e : loaded.plan.entries()) {
        EXPECT_EQ(e.result, Result::Failed);
    }
}

// Another process takes a new name while the run is under way: that file fails, none is
// replaced.
TEST_F(RealFaults, NameTakenDuringTheRun) {
    folder.write("Я.txt", "mine");
    folder.write("Щука.txt", "pike");
    FaultyFileSystem racing(real);
    // The hook writes Ya.txt before the rename of Я.txt goes ahead, so that rename finds its
    // target taken.
    racing.pauseAt(FaultyFileSystem::Kind::Rename, [&](int, const std::string& from) {
        if (from == "Я.txt") {
            folder.write("Ya.txt", "raced");
        }
    });
    // The preview goes through the wrapper as well, but it renames nothing, so the hook only fires
    // during the run.
    fs = &racing;
    preview();
    const RunSummary summary = convert();
    EXPECT_EQ(summary.renamed, 1u);
    EXPECT_EQ(summary.failed, 1u);
    EXPECT_EQ(folder.read("Ya.txt"), "raced");
    EXPECT_EQ(folder.read("Я.txt"), "mine");

    // The database lists only the file that was renamed; the restore finds it.
    fs = &real;
    ASSERT_EQ(loadDatabase(folder.path() + "Orvanta.vesk"), DatabaseLoadStatus::Loaded);
    // Only the renamed file was recorded.
    EXPECT_EQ(loaded.plan.size(), 1u);
    EXPECT_TRUE(RunRestore(loaded, options, context).clean());
    EXPECT_EQ(folder.read("Щука.txt"), "pike");
}

TEST_F(RealFaults, LinkNamedLikeTheReportIsReplacedNotFollowed) {
    TempFolder elsewhere;
    elsewhere.write("target.rtf", "someone else's document");
    ASSERT_EQ(::symlink((elsewhere.path() + "target.rtf").c_str(),
                        (folder.path() + "Orvanta.rtf").c_str()),
              0);
    folder.write("Щука.txt");
    options.report = true;
    preview();
    // Answers yes to the first question the run asks.
    prompter.answers = {true};
    EXPECT_EQ(convert().status, RunStatus::Completed);
    // The link's target is untouched.
    EXPECT_EQ(elsewhere.read("target.rtf"), "someone else's document");
    // Reading through a remaining link would give the target's text, so an RTF start shows that
    // the link itself was replaced by the report.
    EXPECT_EQ(folder.read("Orvanta.rtf").rfind("{\\rtf1", 0), 0u);
}

// A small file system that fills up part-way through the database.
TEST_F(RealFaults, FullFileSystemStopsWithEveryRenameRecorded) {
    // 16 KB of space but plenty of inodes, so the empty files fit and the database fills the disk.
    TempFolder mountPoint;
    if (::mount("orvanta-test", mountPoint.path().c_str(), "tmpfs", 0, "size=16k,nr_inodes=4096") !=
        0) {
        GTEST_SKIP() << "cannot mount a small file system here";
    }
    struct Unmount {
        std::string path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{mountPoint.path()};

    std::vector<std::string> names;
    // Creates empty files until creation fails or 2000 exist; names keeps only those created.
    for (int i = 0; i < 2000; ++i) {
        const std::string name = "Очень длинное имя файла для заполнения базы " + std::to_string(i);
        FILE* f = std::fopen((mountPoint.path() + name).c_str(), "w");
        if (f == nullptr) {
            break;
        }
        std::fclose(f);
        names.push_back(name);
    }
    preview(mountPoint.path());
    const RunSummary summary = convert();
    EXPECT_NE(summary.status, RunStatus::Completed);
    EXPECT_FALSE(summary.clean());
    EXPECT_TRUE(told());

    // Whatever was renamed comes back.
    const std::string database = mountPoint.path() + "Orvanta.vesk";
    // With a database, whatever it records is restored; without one, no file may have been
    // renamed.
    if (::access(database.c_str(), F_OK) == 0) {
        ASSERT_EQ(loadDatabase(database), DatabaseLoadStatus::Loaded);
        RunRestore(loaded, options, context);
    } else {
        EXPECT_EQ(summary.renamed, 0u);
    }
    // Every file that was created has its name at the end.
    for (const auto& name : names) {
        EXPECT_EQ(::access((mountPoint.path() + name).c_str(), F_OK), 0) << name;
    }
}

// Another process runs in the folder: the engine and the command line refuse at once and
// change nothing; once that process ends, the kernel releases its lock and a run goes ahead.
TEST_F(RealFaults, FolderLockedByAnotherProcess) {
    folder.write("Щука.txt", "pike");
    preview();
    // The exact message the engine must show, with the folder path inside it.
    const std::string busy = "Another run is working in the folder «" + folder.path() +
                             "».\rTry again when it has finished.";
    LockHolder holder(folder.path(), LockHolder::What::Folder);
    const RunSummary summary = convert();
    EXPECT_EQ(summary.status, RunStatus::Refused);
    // The user gets this one message and nothing else.
    EXPECT_EQ(prompter.told(), std::vector<std::string>{busy});

    const CliResult cli = RunCli({"convert", folder.path()});
    // The command line exits with 2 when refused.
    EXPECT_EQ(cli.status, 2);
    EXPECT_NE(cli.errors.find("Another run is working in the folder"), std::string::npos)
        << cli.errors;
    // Neither refusal changed the folder.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"Щука.txt"});

    holder.release();
    // Once the holder is gone, the kernel has released its lock, so the run goes ahead.
    EXPECT_EQ(RunCli({"convert", folder.path()}).status, 0);
    EXPECT_TRUE(folder.exists("Wuka.txt"));

    // The same for a restore.
    LockHolder again(folder.path(), LockHolder::What::Folder);
    const CliResult restore = RunCli({"restore", folder.path() + "Orvanta.vesk"});
    EXPECT_EQ(restore.status, 2);
    EXPECT_NE(restore.errors.find("Another run is working in the folder"), std::string::npos);
    // The refused restore leaves both the database and the renamed file.
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"Orvanta.vesk", "Wuka.txt"}));
    again.release();
    EXPECT_EQ(RunCli({"restore", folder.path() + "Orvanta.vesk"}).status, 0);
    // A completed restore deletes the database and leaves only the original name.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"Щука.txt"});
}

}  // namespace
}  // namespace orvanta::test
