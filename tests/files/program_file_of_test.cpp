/*
 * Checks how programFileOf turns a path into the program file it means. An existing folder,
 * whether named directly, through a link, with trailing slashes or through .., gets /NcFile.NC
 * added once. A file, a link to a file, a missing path or a missing folder with a slash comes back
 * as given. Each case gets its own scratch folder, named after the case and the process id, built
 * in SetUp and removed in TearDown.
 */
#include "files/program_file.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include "tests/support/case_name.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;

struct ProgramFileCase {
    const char* name;
    const char* path;      // in the scratch folder
    const char* expected;  // in the scratch folder
};

void PrintTo(const ProgramFileCase& c, std::ostream* os) {
    *os << c.name;
}

const ProgramFileCase kProgramFileCases[] = {
    {"File", "part.nc", "part.nc"},
    {"MissingFile", "missing.nc", "missing.nc"},
    {"MissingFolderWithSlash", "missing/", "missing/"},
    {"Folder", "job", "job/NcFile.NC"},
    {"FolderWithASlash", "job/", "job/NcFile.NC"},
    {"FolderWithSlashes", "job///", "job/NcFile.NC"},
    {"FolderThroughASymbolicLink", "link", "link/NcFile.NC"},
    {"FolderNamedLikeAProgram", "folder.nc", "folder.nc/NcFile.NC"},
    {"DotDotInTheFolder", "job/../job", "job/../job/NcFile.NC"},
    // Only one level: a folder named NcFile.NC is the file it means, and reading it fails.
    {"NcFileThatIsAFolder", "nested", "nested/NcFile.NC"},
    {"LinkToAFile", "file_link", "file_link"},
};

class ProgramFileOfTest : public ::testing::TestWithParam<ProgramFileCase> {
  protected:
    void SetUp() override {
        scratch =
            fs::temp_directory_path() / ("tolvex_program_file_" + std::string(GetParam().name) +
                                         "_" + std::to_string(::getpid()));
        // Clears what a killed earlier run of the same case may have left, so the creates below
        // start from nothing.
        fs::remove_all(scratch);
        fs::create_directories(scratch / "job");
        fs::create_directories(scratch / "folder.nc");
        // A folder named NcFile.NC inside a folder: the name is added only once, and not again
        // inside it.
        fs::create_directories(scratch / "nested" / "NcFile.NC");
        std::ofstream(scratch / "part.nc") << "G01X1.\n";
        // Relative link targets resolve against scratch, so link leads to job and file_link to
        // part.nc.
        fs::create_directory_symlink("job", scratch / "link");
        fs::create_symlink("part.nc", scratch / "file_link");
    }

    void TearDown() override { fs::remove_all(scratch); }

    fs::path scratch;
};

TEST_P(ProgramFileOfTest, NamesTheFileThePathMeans) {
    const ProgramFileCase& c = GetParam();
    const std::string folder = scratch.string() + "/";
    EXPECT_EQ(programFileOf(folder + c.path), folder + c.expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, ProgramFileOfTest, ::testing::ValuesIn(kProgramFileCases),
                         CaseName());

TEST(programFileOf, TheRootFolderGetsNoDoubledSlash) {
    // The root gets the name right after its slash, and a doubled root slash collapses into one.
    EXPECT_EQ(programFileOf("/"), "/NcFile.NC");
    EXPECT_EQ(programFileOf("//"), "/NcFile.NC");
}

TEST(programFileOf, AnEmptyPathStaysEmpty) {
    EXPECT_EQ(programFileOf(""), "");
}

}  // namespace
}  // namespace tolvex
