// The window's Save Picture writes by the program save's rules: what is at the chosen name
// decides whether the picture is written at all.
#include "ui/views/picture_file.h"

#include <sys/stat.h>

#include <QImage>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;

// Each case prepares the scratch folder, names the file chosen there, and gives the end of the
// failure message expected, or an empty `says` when the write must succeed.
struct PictureCase {
    const char* name;
    const char* file;  // chosen in the scratch folder
    std::function<void(const testing::ScratchFolder&)> arrange;
    const char* says;  // the end of the failure; "" when written
};

// Google Test finds this by argument lookup and prints a case by its name alone, not by the bytes
// of its struct with the `std::function` inside.
void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

// What a picture written earlier begins with: only such a file is written over.
const std::string kEarlierPicture = std::string("\x89PNG\r\n\x1a\n", 8) + "old";

const PictureCase kPictureCases[] = {
    {"NewFile", "PART.png", [](const testing::ScratchFolder&) {}, ""},
    {"OverAnEarlierPicture", "PART.png",
     [](const testing::ScratchFolder& dir) {
         // An existing file that begins like a PNG may be replaced, so this case expects success.
         testing::writeBytes(dir.at("PART.png"), kEarlierPicture);
     },
     ""},
    {"ThroughALink", "shown.png",
     [](const testing::ScratchFolder& dir) {
         testing::writeBytes(dir.at("PART.png"), kEarlierPicture);
         // The link target is relative, so it resolves in the link's own folder: shown.png leads
         // to PART.png beside it.
         fs::create_symlink("PART.png", dir.at("shown.png"));
     },
     ""},
    // The file finally written is judged: notes named .png, or linked from such a name, stay.
    {"OverAFileThatIsNoPicture", "PART.png",
     [](const testing::ScratchFolder& dir) { testing::writeBytes(dir.at("PART.png"), "notes"); },
     "is not a PNG picture, so it is not written over. Nothing was written."},
    {"ThroughALinkToNotes", "shown.png",
     [](const testing::ScratchFolder& dir) {
         testing::writeBytes(dir.at("notes.txt"), "notes");
         fs::create_symlink("notes.txt", dir.at("shown.png"));
     },
     "is not a PNG picture, so it is not written over. Nothing was written."},
    // Written in place, a reader could meet half a picture.
    {"HardLinked", "PART.png",
     [](const testing::ScratchFolder& dir) {
         testing::writeBytes(dir.at("PART.png"), kEarlierPicture);
         // After this, PART.png and OTHER.png are two names for the same file, and the write is
         // expected to be refused.
         fs::create_hard_link(dir.at("PART.png"), dir.at("OTHER.png"));
     },
     "Nothing was written; write to a new name instead."},
    {"Fifo", "PART.png",
     [](const testing::ScratchFolder& dir) {
         // `ASSERT_EQ` may appear here because the lambda returns void; if it fails, only the
         // lambda returns, and the test goes on to its own checks.
         ASSERT_EQ(::mkfifo(dir.at("PART.png").c_str(), 0644), 0);
     },
     "is a FIFO, not a regular file. Nothing was written."},
    {"Folder", "PART.png",
     [](const testing::ScratchFolder& dir) { fs::create_directory(dir.at("PART.png")); },
     "is a folder, not a regular file. Nothing was written."},
    {"ReadOnlyFile", "PART.png",
     [](const testing::ScratchFolder& dir) {
         testing::writeBytes(dir.at("PART.png"), kEarlierPicture);
         // `fs::permissions` replaces the permission bits by default, so the file is left readable
         // by its owner alone.
         fs::permissions(dir.at("PART.png"), fs::perms::owner_read);
     },
     "is read-only. Nothing was written; the original file is unchanged."},
    {"TheProgramItself", "PART.png",
     [](const testing::ScratchFolder& dir) {
         // PART.NC is made a link to PART.png, and PART.NC is the program path given to
         // `writePicturePng` below, so the chosen picture name and the program name lead to the
         // same file.
         fs::create_symlink("PART.png", dir.at("PART.NC"));
         testing::writeBytes(dir.at("PART.png"), "G01 X1.\n");
     },
     "That is the program file itself; the picture must not replace it."},
    {"NotAPngName", "PART.jpg", [](const testing::ScratchFolder&) {},
     "The picture's file name must end in .png."},
};

class PictureFileTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureFileTest, WritesOnlyWhereAProgramWouldBeSaved) {
    const PictureCase& c = GetParam();
    testing::ScratchFolder dir("picture");
    c.arrange(dir);
    const std::string chosen = dir.at(c.file);
    // `symlink_status` does not follow links, so for the link cases this records the type of the
    // link itself.
    const fs::file_status before = fs::symlink_status(chosen);
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::white);

    const std::string failure = writePicturePng(picture, chosen, dir.at("PART.NC"));

    if (*c.says == '\0') {
        EXPECT_EQ(failure, "");
        EXPECT_EQ(QImage(QString::fromStdString(chosen)).size(), QSize(8, 6));
        // On success, a name that did not exist must now be a regular file, and an existing name
        // keeps its type; for ThroughALink the name must still be a link, so the picture went
        // through it to PART.png instead of replacing the link.
        EXPECT_EQ(fs::symlink_status(chosen).type(), before.type() == fs::file_type::not_found
                                                         ? fs::file_type::regular
                                                         : before.type());
    } else {
        // Only the end of the message is compared, so the text before it is free to vary.
        EXPECT_TRUE(failure.ends_with(c.says)) << failure;
        // A refused write leaves the name as it was: the FIFO stays a FIFO, the folder stays a
        // folder, and the read-only file keeps only its owner-read bit.
        EXPECT_EQ(fs::symlink_status(chosen).type(), before.type());
        EXPECT_EQ(fs::symlink_status(chosen).permissions(), before.permissions());
    }
}

// `CaseName` gives each instance the case's `name`, for example
// Names/PictureFileTest.WritesOnlyWhereAProgramWouldBeSaved/Fifo.
INSTANTIATE_TEST_SUITE_P(Names, PictureFileTest, ::testing::ValuesIn(kPictureCases), CaseName());

}  // namespace
}  // namespace tolvex
