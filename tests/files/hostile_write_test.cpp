// Writes that another user or a signal could spoil: a link planted in a shared folder, and a
// process ended half-way through a write.
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/careful_save.h"
#include "files/signal_cleanup.h"
#include "tests/files/save_sandbox.h"
#include "tests/support/case_name.h"

namespace tolvex {
namespace {

// A user of the system made for the test and removed after it; `made` is false (and `why`
// says why) where none can be made.
class OtherUser {
  public:
    OtherUser() {
        if (::geteuid() != 0) {
            why = "only root can make another user";
            return;
        }
        name = "tolvexlink";
        name += std::to_string(::getpid() % 100000);
        const std::string add =
            "useradd --system --no-create-home --shell /usr/sbin/nologin " + name + " 2>/dev/null";
        if (std::system(add.c_str()) != 0) {
            why = "useradd could not make a user";
            return;
        }
        const struct passwd* entry = ::getpwnam(name.c_str());
        if (entry == nullptr) {
            why = "the user made cannot be found";
            return;
        }
        uid = entry->pw_uid;
        gid = entry->pw_gid;
        made = true;
    }
    ~OtherUser() {
        if (made) {
            std::system(("userdel " + name + " 2>/dev/null").c_str());
        }
    }
    OtherUser(const OtherUser&) = delete;
    OtherUser& operator=(const OtherUser&) = delete;

    bool made = false;
    std::string why;
    std::string name;
    uid_t uid = 0;
    gid_t gid = 0;
};

// A link in a sticky folder that anyone may write, as /tmp is, leading to another file of the
// user (victim/SECRET). The kernel follows such a link only for its owner or the folder's.
struct SharedLinkCase {
    const char* name;
    bool linkByOther;      // the link belongs to the other user, else to this one
    bool folderOfOther;    // the folder belongs to the other user, else to this one
    const char* written;   // the name written, below work/shared
    const char* linkName;  // the link, below work/shared
    const char* linkTo;    // where it leads
    bool followed;
};

void PrintTo(const SharedLinkCase& c, std::ostream* os) {
    *os << c.name;
}

const SharedLinkCase kSharedLinkCases[] = {
    {"AnotherUsersLinkIsNotFollowed", true, false, "evil.png", "evil.png", "../../victim/SECRET",
     false},
    {"AnotherUsersLinkToAFolderIsNotFollowed", true, false, "dir/evil.png", "dir", "../../victim",
     false},
    {"TheFolderOwnersLinkIsFollowed", true, true, "evil.png", "evil.png", "../../victim/SECRET",
     true},
    {"OwnLinkIsFollowed", false, false, "evil.png", "evil.png", "../../victim/SECRET", true},
};

class SharedLinkTest : public ::testing::TestWithParam<SharedLinkCase> {};

TEST_P(SharedLinkTest, FollowsOnlyWhereTheKernelWould) {
    const SharedLinkCase& c = GetParam();
    OtherUser other;
    if (!other.made) {
        GTEST_SKIP() << "no other user to plant the link: " << other.why;
    }
    Sandbox box;
    const std::string shared = box.at("work/shared");
    ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    if (c.folderOfOther) {
        ASSERT_EQ(::chown(shared.c_str(), other.uid, other.gid), 0);
    }
    std::string planted = "work/shared/";
    planted += c.linkName;
    box.link(planted, c.linkTo);
    if (c.linkByOther) {
        const std::string link = shared + "/" + c.linkName;
        ASSERT_EQ(::lchown(link.c_str(), other.uid, other.gid), 0);
    }

    const SaveResult result = replaceCarefully(box.ops(), shared + "/" + c.written, kNew, nullptr);

    EXPECT_EQ(result.saved, c.followed) << result.failure;
    if (c.followed) {
        return;
    }
    EXPECT_EQ(result.failure, "The link " + shared + "/" + c.linkName +
                                  " is in a shared folder and belongs to another user, so it is "
                                  "not followed, as the system does not follow it either. Nothing "
                                  "was written.");
    EXPECT_EQ(testing::readBytes(box.at("victim/SECRET")), kSecret);
    EXPECT_FALSE(std::filesystem::exists(box.at("victim/evil.png")));
}

INSTANTIATE_TEST_SUITE_P(Links, SharedLinkTest, ::testing::ValuesIn(kSharedLinkCases), CaseName());

// The hidden files beside `name`'s folder that a write makes.
std::vector<std::string> temporaryFiles(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(kSaveTemporaryMark) != std::string::npos) {
            found.push_back(name);
        }
    }
    return found;
}

struct SignalCase {
    const char* name;
    int signal;
};

void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << c.name;
}

const SignalCase kSignalCases[] = {
    {"Interrupt", SIGINT},
    {"Terminate", SIGTERM},
    {"HangUp", SIGHUP},
};

class SignalCleanupTest : public ::testing::TestWithParam<SignalCase> {};

// The signal comes once the new picture is whole beside the old one and not yet renamed over
// it: the process ends as the signal asks, the old picture stays, and nothing is left beside.
TEST_P(SignalCleanupTest, TheWritesTemporaryFileGoesWithTheProcess) {
    const int signalNumber = GetParam().signal;
    Sandbox box;
    box.file("work/PART.png", kOld);
    const std::string picture = box.at("work/PART.png");
    const SaveFileOps base = box.ops();

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        removeTemporaryOnSignals();
        SaveFileOps ops = withTemporaryWatched(base);
        ops.between = [signalNumber](SaveStep step) {
            if (step == SaveStep::Written) {
                ::raise(signalNumber);
            }
        };
        replaceCarefully(ops, picture, kNew);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << status;
    EXPECT_EQ(testing::readBytes(picture), kOld);
    EXPECT_EQ(temporaryFiles(box.work()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalCleanupTest, ::testing::ValuesIn(kSignalCases), CaseName());

// Without the watch (the window ends its writes in order), a file made but not renamed is what
// a later write removes.
TEST(SignalCleanup, AWriteAfterAKillRemovesWhatItLeft) {
    Sandbox box;
    box.file("work/PART.png", kOld);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SaveFileOps ops = box.ops();
        ops.between = [](SaveStep step) {
            if (step == SaveStep::Written) {
                ::raise(SIGKILL);
            }
        };
        replaceCarefully(ops, box.at("work/PART.png"), kNew);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(temporaryFiles(box.work()).size(), 1u);

    EXPECT_TRUE(replaceCarefully(box.ops(), box.at("work/PART.png"), kNew).saved);
    EXPECT_EQ(temporaryFiles(box.work()), std::vector<std::string>{});
}

}  // namespace
}  // namespace tolvex
