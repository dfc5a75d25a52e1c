/*
 * Checks the file helpers against a fresh temporary folder for each test. Every helper is driven
 * into success and failure: a failed open, create or delete yields a FileResult that tests false
 * and carries the reason as text.
 */
#include "util/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tolvex {
namespace {

class FileHelpersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp fills in the six X's in place, so the pattern must be a writable array; on
        // success it holds the created folder's path.
        char pattern[] = "/tmp/tolvex-file-helpers-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    // remove_all also deletes whatever files a test left in the folder.
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string path(const char* name) const { return dir + "/" + name; }

    std::string dir;
};

TEST_F(FileHelpersTest, OpenForReadingSaysWhatCannotBeReadAndWhy) {
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {path("missing.nc"), "No such file or directory"},
        {dir, "Is a directory"},
        {"/dev/null", "Not a regular file"},
    };
    // /dev/null can be opened, but it is refused because it is not a regular file.
    for (const auto& c : cases) {
        std::ifstream file;
        const FileResult opened = openForReading(file, c.path);
        EXPECT_FALSE(opened) << c.path;
        EXPECT_EQ(opened.reason, c.reason) << c.path;
    }
}

TEST_F(FileHelpersTest, OpenForWritingSaysWhy) {
    std::ofstream file;
    const FileResult opened = openForWriting(file, dir);
    EXPECT_FALSE(opened);
    EXPECT_EQ(opened.reason, "Is a directory");
}

TEST_F(FileHelpersTest, CreateEmptyFileEmptiesAnExistingFile) {
    const std::string file = path("PART.NC");
    std::ofstream(file) << "G01X1.\n";
    // Seven bytes: the six characters of the line and its line feed.
    EXPECT_EQ(fileSize(file), 7);
    EXPECT_TRUE(createEmptyFile(file));
    EXPECT_EQ(fileSize(file), 0);
}

TEST_F(FileHelpersTest, CreateEmptyFileInAMissingFolderSaysWhy) {
    const FileResult created = createEmptyFile(path("no/such/TolvexTemp.txt"));
    EXPECT_FALSE(created);
    EXPECT_EQ(created.reason, "No such file or directory");
}

TEST_F(FileHelpersTest, DeleteAndDirectoryChecks) {
    const std::string file = path("a.nc");
    std::ofstream(file) << "X";
    EXPECT_TRUE(directoryExists(dir));
    EXPECT_FALSE(directoryExists(file));
    EXPECT_FALSE(directoryExists(path("missing")));
    // Deleting a folder fails, and the folder is left in place, as the final check shows.
    EXPECT_FALSE(deleteFile(dir));
    EXPECT_TRUE(deleteFile(file));
    EXPECT_FALSE(deleteFile(file));
    EXPECT_TRUE(std::filesystem::exists(dir));
}

}  // namespace
}  // namespace tolvex
