/*
 * Checks how paths split into folder, name and extension, and how backup names are chosen. Each
 * split case also checks that pathWithoutExtension, fileNameOf and extensionOf agree with
 * splitPath. The backup tests ask backupPathFor for a free name through an existence callback
 * answered from a set of names, so no file system is touched.
 */
#include "util/paths.h"

#include <set>
#include <string>

#include <gtest/gtest.h>
#include "tests/support/case_name.h"

namespace tolvex {
namespace {

struct PathCase {
    const char* name;
    const char* path;
    const char* dir;
    const char* stem;
    const char* ext;
};

class SplitPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(SplitPathTest, SplitsIntoFolderNameAndExtension) {
    const PathCase& c = GetParam();
    const PathParts parts = splitPath(c.path);
    EXPECT_EQ(parts.dir, c.dir);
    EXPECT_EQ(parts.name, c.stem);
    EXPECT_EQ(parts.ext, c.ext);
    // For example, "/data/part.old.nc" gives "/data/part.old": only the last dot after the last
    // slash starts the extension.
    EXPECT_EQ(pathWithoutExtension(c.path), std::string(c.dir) + c.stem);
    EXPECT_EQ(fileNameOf(c.path), std::string(c.stem) + c.ext);
    EXPECT_EQ(extensionOf(c.path), c.ext);
}

// A leading dot belongs to the name, so ".profile" has no extension while ".config.bak" has
// ".bak"; "." and ".." stay whole names, and a trailing dot is an extension on its own.
INSTANTIATE_TEST_SUITE_P(
    Paths, SplitPathTest,
    ::testing::Values(
        PathCase{"LastDotStartsTheExtension", "/data/part.old.nc", "/data/", "part.old", ".nc"},
        PathCase{"NoExtension", "/work/PROG", "/work/", "PROG", ""},
        PathCase{"NoFolder", "PART.NC", "", "PART", ".NC"},
        PathCase{"HiddenFile", "/home/u/.profile", "/home/u/", ".profile", ""},
        PathCase{"HiddenFileWithExtension", "/home/u/.config.bak", "/home/u/", ".config", ".bak"},
        PathCase{"DotInTheFolder", "/srv/v1.2/PROG", "/srv/v1.2/", "PROG", ""},
        PathCase{"FolderOnly", "/srv/v1.2/", "/srv/v1.2/", "", ""},
        PathCase{"ParentFolder", "/a/..", "/a/", "..", ""},
        PathCase{"CurrentFolder", ".", "", ".", ""},
        PathCase{"TrailingDot", "name.", "", "name", "."}, PathCase{"Empty", "", "", "", ""},
        PathCase{"Japanese", "/部品/加工.nc", "/部品/", "加工", ".nc"}),
    CaseName());

// A set of existing files stands in for the file system.
std::optional<std::string> backupAmong(const std::string& path, std::set<std::string> existing) {
    // The callback counts as existing exactly the names in the set.
    return backupPathFor(path, [&](const std::string& p) { return existing.count(p) > 0; });
}

TEST(BackupPathTest, FirstBackupGetsOld) {
    // "_old" goes between the name and the extension.
    EXPECT_EQ(backupAmong("/work/PART.NC", {}), "/work/PART_old.NC");
}

TEST(BackupPathTest, TakenNamesGetTwoDigitNumbers) {
    EXPECT_EQ(backupAmong("/work/PART.NC", {"/work/PART_old.NC"}), "/work/PART_old-01.NC");
    EXPECT_EQ(backupAmong("/work/PART.NC", {"/work/PART_old.NC", "/work/PART_old-01.NC"}),
              "/work/PART_old-02.NC");
}

// The lowest free number is taken, so a gap at 01 is used before 03.
TEST(BackupPathTest, GapIsFilledFirst) {
    EXPECT_EQ(backupAmong("/work/PART.NC", {"/work/PART_old.NC", "/work/PART_old-02.NC"}),
              "/work/PART_old-01.NC");
}

TEST(BackupPathTest, NumbersGrowPastTwoDigits) {
    std::set<std::string> existing{"/w/P_old"};
    for (int n = 1; n <= 99; ++n) {
        // Zero-pads 1 to 9, giving "-01" through "-99".
        existing.insert("/w/P_old-" + std::string(n < 10 ? "0" : "") + std::to_string(n));
    }
    // With all two-digit numbers taken, the next is 100, with three digits.
    EXPECT_EQ(backupAmong("/w/P", existing), "/w/P_old-100");
}

TEST(BackupPathTest, NameWithoutExtension) {
    EXPECT_EQ(backupAmong("/work/PROG", {}), "/work/PROG_old");
}

TEST(BackupPathTest, DottedFolderAndHiddenFile) {
    EXPECT_EQ(backupAmong("/srv/v1.2/PROG", {}), "/srv/v1.2/PROG_old");
    EXPECT_EQ(backupAmong("/home/u/.nc", {}), "/home/u/.nc_old");
}

TEST(BackupPathTest, GivesUpWhenEverythingExists) {
    // When every name exists the search ends with no name, rather than returning a taken one.
    EXPECT_EQ(backupPathFor("/w/P.nc", [](const std::string&) { return true; }), std::nullopt);
}

}  // namespace
}  // namespace tolvex
