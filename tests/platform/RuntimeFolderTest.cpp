/*
 * Checks the runtime-folder helpers. IsPrivateFolder accepts only a real folder, not a link or
 * file, with mode 0700 and owned by the given user id. PrivateRuntimeFolder uses XDG_RUNTIME_DIR
 * when that folder is private; once the variable is unset it falls back to a per-user folder under
 * /tmp. PeerUserId reports the user at the other end of a local socket.
 */
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/RuntimeFolder.h"
#include "support/ScopedState.h"
#include "support/TempFolder.h"

namespace orvanta::test {
namespace {

TEST(RuntimeFolder, OnlyAFolderOfTheUsersAloneIsPrivate) {
    TempFolder temp;
    const std::string folder = temp.path() + "run";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    EXPECT_TRUE(IsPrivateFolder(folder, ::getuid()));
    EXPECT_FALSE(IsPrivateFolder(folder, ::getuid() + 1));  // another owner

    // Each mode grants group or others at least one bit, and any such bit makes the folder not
    // private.
    for (const mode_t mode : {0710, 0701, 0750, 0705, 0777}) {
        ASSERT_EQ(::chmod(folder.c_str(), mode), 0);
        EXPECT_FALSE(IsPrivateFolder(folder, ::getuid())) << std::oct << mode;
    }
    ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
    // A link to a private folder could be swapped for a link elsewhere.
    ASSERT_EQ(::symlink(folder.c_str(), (temp.path() + "link").c_str()), 0);
    EXPECT_FALSE(IsPrivateFolder(temp.path() + "link", ::getuid()));
    temp.write("file");
    EXPECT_FALSE(IsPrivateFolder(temp.path() + "file", ::getuid()));
    EXPECT_FALSE(IsPrivateFolder(temp.path() + "missing", ::getuid()));
}

TEST(RuntimeFolder, TheUsersRuntimeFolderOrAPrivateOneInTmp) {
    TempFolder temp;
    ScopedEnvironment runtime("XDG_RUNTIME_DIR", temp.path());
    // temp.path() ends with a slash and the returned folder does not, hence the appended slash.
    EXPECT_EQ(PrivateRuntimeFolder() + "/", temp.path());

    // A runtime folder others may enter is not used.
    ASSERT_EQ(::chmod(temp.path().c_str(), 0755), 0);
    // An empty string means there is no usable runtime folder.
    EXPECT_EQ(PrivateRuntimeFolder(), "");
    ASSERT_EQ(::chmod(temp.path().c_str(), 0700), 0);

    runtime.unset();
    const std::string own = "/tmp/orvanta-" + std::to_string(::getuid());
    // The fallback folder must itself pass the privacy check.
    EXPECT_EQ(PrivateRuntimeFolder(), own);
    EXPECT_TRUE(IsPrivateFolder(own, ::getuid()));
}

TEST(RuntimeFolder, PeerOfALocalSocketIsThisUser) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    uid_t uid = 12345;
    EXPECT_TRUE(PeerUserId(pair[0], uid));
    EXPECT_EQ(uid, ::getuid());
    ::close(pair[0]);
    ::close(pair[1]);
    // An invalid descriptor makes the call fail rather than report a user.
    EXPECT_FALSE(PeerUserId(-1, uid));
}

}  // namespace
}  // namespace orvanta::test
