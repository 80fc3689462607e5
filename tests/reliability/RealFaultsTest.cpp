// Faults of the real world: read-only folders, files held by other processes, files that
// change between the preview and the run, links named like the outputs, a full disk.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/Engine.h"
#include "engine/FolderListing.h"
#include "platform/PosixFileSystem.h"
#include "support/RecordingFakes.h"
#include "support/TempFolder.h"

namespace orvanta::test {
namespace {

class RealFaults : public ::testing::Test {
protected:
    RealFaults() { state.workingFolder = folder.path(); }

    Engine& engine() {
        if (!m_engine) {
            m_engine = std::make_unique<Engine>(state, *fs, view, progress, prompter);
        }
        return *m_engine;
    }
    void preview() {
        view.clearList();
        ListFolderFiles(*fs, state.workingFolder, state.sourceNames);
        engine().BuildPreview();
    }
    bool told() const { return !prompter.messages.empty(); }

    TempFolder folder;
    PosixFileSystem real;
    FileSystem* fs = &real;
    WorkState state;
    RecordingView view;
    RecordingProgress progress;
    ScriptedPrompter prompter;
    std::unique_ptr<Engine> m_engine;
};

// A second process that holds a lock on a file until it is killed.
class LockHolder {
public:
    explicit LockHolder(const std::string& path) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        m_pid = ::fork();
        if (m_pid == 0) {
            const int fd = ::open(path.c_str(), O_RDWR);
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            const char ok = fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0 ? '1' : '0';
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
    ~LockHolder() {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }

private:
    pid_t m_pid = -1;
};

TEST_F(RealFaults, ReadOnlyFolderRefusesBeforeRenaming) {
    // Permissions do not bind the superuser; a file system mounted read-only does.
    TempFolder mountPoint;
    const bool mounted = ::geteuid() == 0 && ::mount("orvanta-test", mountPoint.path().c_str(),
                                                     "tmpfs", 0, "size=64k") == 0;
    struct Unmount {
        bool mounted;
        std::string path;
        ~Unmount() {
            if (mounted) {
                ::umount2(path.c_str(), MNT_DETACH);
            }
        }
    } unmount{mounted, mountPoint.path()};
    if (::geteuid() == 0 && !mounted) {
        GTEST_SKIP() << "cannot make a read-only folder here";
    }
    state.workingFolder = mountPoint.path();
    FILE* f = std::fopen((mountPoint.path() + "Щука.txt").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    preview();
    if (mounted) {
        ASSERT_EQ(::mount("orvanta-test", mountPoint.path().c_str(), "tmpfs",
                          MS_REMOUNT | MS_RDONLY, nullptr),
                  0);
    } else {
        ::chmod(mountPoint.path().c_str(), 0555);
    }
    const RunOutcome outcome = engine().RunConversion();
    ::chmod(mountPoint.path().c_str(), 0755);
    EXPECT_EQ(outcome.status, RunStatus::Refused);
    EXPECT_TRUE(told());
    EXPECT_EQ(::access((mountPoint.path() + "Щука.txt").c_str(), F_OK), 0);
}

TEST_F(RealFaults, ReportHeldByAnotherProcess) {
    folder.write("Щука.txt");
    folder.write("Orvanta.rtf", "open in a word processor");
    state.options.report = true;
    preview();
    {
        LockHolder holder(folder.path() + "Orvanta.rtf");
        EXPECT_EQ(engine().RunConversion().status, RunStatus::Refused);
    }
    EXPECT_TRUE(told());
    EXPECT_EQ(prompter.messages[0].text,
              "Orvanta.rtf\rThe process cannot access the file because it is being used by "
              "another process");
    EXPECT_EQ(folder.read("Orvanta.rtf"), "open in a word processor");
    EXPECT_TRUE(folder.exists("Щука.txt"));
}

TEST_F(RealFaults, DatabaseHeldByAnotherProcessIsNotLoaded) {
    folder.write("Щука.txt");
    preview();
    engine().RunConversion();
    state.databasePath = folder.path() + "Orvanta.vesk";
    LockHolder holder(state.databasePath);
    EXPECT_EQ(engine().LoadDatabase(), LoadStatus::InUse);
    EXPECT_TRUE(told());
    EXPECT_FALSE(state.listPending);
}

TEST_F(RealFaults, FilesChangedBetweenPreviewAndRun) {
    folder.write("Щука.txt", "pike");
    folder.write("Жук.txt", "beetle");
    state.options.clear = false;
    preview();
    ::unlink((folder.path() + "Щука.txt").c_str());  // deleted
    folder.write("Zhuk.txt", "newcomer");            // the new name is taken
    const RunOutcome outcome = engine().RunConversion();
    EXPECT_EQ(outcome.failed, 2);
    EXPECT_EQ(folder.read("Zhuk.txt"), "newcomer");
    EXPECT_EQ(folder.read("Жук.txt"), "beetle");
    EXPECT_TRUE(told());
}

// Another process takes a new name while the run is under way: that file fails, none is
// replaced.
class RacingFileSystem final : public FileSystem {
public:
    RacingFileSystem(FileSystem& real, std::string folder)
        : m_real(real), m_folder(std::move(folder)) {}
    SysError renameNoReplace(int dir, const std::string& from, const std::string& to) override {
        if (to == "Ya.txt") {
            FILE* f = std::fopen((m_folder + to).c_str(), "w");
            std::fputs("raced", f);
            std::fclose(f);
        }
        return m_real.renameNoReplace(dir, from, to);
    }
    SysError canonicalFolder(const std::string& p, std::string& o) override {
        return m_real.canonicalFolder(p, o);
    }
    SysError openFolder(const std::string& p, int& f) override { return m_real.openFolder(p, f); }
    void closeFolder(int f) override { m_real.closeFolder(f); }
    SysError syncFolder(int f) override { return m_real.syncFolder(f); }
    SysError removeFile(int f, const std::string& n) override { return m_real.removeFile(f, n); }
    SysError status(int f, const std::string& n, FileStatus& o) override {
        return m_real.status(f, n, o);
    }
    SysError checkInUse(const std::string& p, bool& u) override { return m_real.checkInUse(p, u); }
    SysError createOutput(int f, const std::string& n, bool l,
                          std::unique_ptr<OutputFile>& o) override {
        return m_real.createOutput(f, n, l, o);
    }
    SysError readFile(const std::string& p, std::uint64_t m, std::string& o) override {
        return m_real.readFile(p, m, o);
    }
    SysError listFolder(const std::string& p, const std::function<void(const FolderEntry&)>& v,
                        bool sizes) override {
        return m_real.listFolder(p, v, sizes);
    }

private:
    FileSystem& m_real;
    std::string m_folder;
};

TEST_F(RealFaults, NameTakenDuringTheRun) {
    folder.write("Я.txt", "mine");
    folder.write("Щука.txt", "pike");
    RacingFileSystem racing(real, folder.path());
    fs = &racing;
    preview();
    const RunOutcome outcome = engine().RunConversion();
    EXPECT_EQ(outcome.renamed, 1);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(folder.read("Ya.txt"), "raced");
    EXPECT_EQ(folder.read("Я.txt"), "mine");

    // The database lists only the file that was renamed; the restore finds it.
    fs = &real;
    m_engine.reset();
    state.databasePath = folder.path() + "Orvanta.vesk";
    ASSERT_EQ(engine().LoadDatabase(), LoadStatus::Loaded);
    EXPECT_EQ(state.restoreNames.size(), 1u);
    engine().RunRestore();
    EXPECT_EQ(folder.read("Щука.txt"), "pike");
}

TEST_F(RealFaults, LinkNamedLikeTheReportIsReplacedNotFollowed) {
    TempFolder elsewhere;
    elsewhere.write("target.rtf", "someone else's document");
    ASSERT_EQ(::symlink((elsewhere.path() + "target.rtf").c_str(),
                        (folder.path() + "Orvanta.rtf").c_str()),
              0);
    folder.write("Щука.txt");
    state.options.report = true;
    preview();
    prompter.answers = {true};
    EXPECT_EQ(engine().RunConversion().status, RunStatus::Completed);
    EXPECT_EQ(elsewhere.read("target.rtf"), "someone else's document");
    EXPECT_EQ(folder.read("Orvanta.rtf").rfind("{\\rtf1", 0), 0u);
}

// A small file system that fills up part-way through the database.
TEST_F(RealFaults, FullFileSystemStopsWithEveryRenameRecorded) {
    TempFolder mountPoint;
    if (::mount("orvanta-test", mountPoint.path().c_str(), "tmpfs", 0, "size=16k,nr_inodes=4096") !=
        0) {
        GTEST_SKIP() << "cannot mount a small file system here";
    }
    struct Unmount {
        std::string path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{mountPoint.path()};

    state.workingFolder = mountPoint.path();
    std::vector<std::string> names;
    for (int i = 0; i < 2000; ++i) {
        const std::string name = "Очень длинное имя файла для заполнения базы " + std::to_string(i);
        FILE* f = std::fopen((mountPoint.path() + name).c_str(), "w");
        if (f == nullptr) {
            break;
        }
        std::fclose(f);
        names.push_back(name);
    }
    preview();
    const RunOutcome outcome = engine().RunConversion();
    EXPECT_NE(outcome.status, RunStatus::Completed);
    EXPECT_TRUE(told());

    // Whatever was renamed comes back.
    m_engine.reset();
    state.databasePath = mountPoint.path() + "Orvanta.vesk";
    if (::access(state.databasePath.c_str(), F_OK) == 0) {
        ASSERT_EQ(engine().LoadDatabase(), LoadStatus::Loaded);
        engine().RunRestore();
    } else {
        EXPECT_EQ(outcome.renamed, 0);
    }
    for (const auto& name : names) {
        EXPECT_EQ(::access((mountPoint.path() + name).c_str(), F_OK), 0) << name;
    }
}

}  // namespace
}  // namespace orvanta::test
