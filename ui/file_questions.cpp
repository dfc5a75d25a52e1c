/*
 * Builds the FileQuestion for each file-menu dialog, setting only the fields that dialog needs and
 * leaving the rest at FileQuestion's defaults. Of the three, only the save-program question uses
 * the program in view; the other two start in the last folder.
 */
#include "ui/file_questions.h"

namespace tolvex {

namespace {

QStringList programFilters() {
    return {QStringLiteral("NC programs (*.nc *.NC *.ngc *.tap *.cnc *.txt)"),
            QStringLiteral("All files (*)")};
}

}  // namespace

FileQuestion openProgramQuestion(const std::string& /*program*/, const QString& lastFolder) {
    FileQuestion question;
    question.dialogName = QStringLiteral("openDialog");
    question.caption = QStringLiteral("Open");
    question.folder = lastFolder;
    question.filters = programFilters();
    return question;
}

FileQuestion saveProgramQuestion(const std::string& program, const QString& /*lastFolder*/) {
    FileQuestion question;
    question.purpose = FileQuestion::Purpose::Save;
    question.dialogName = QStringLiteral("SaveDialog1");
    // The file in view, as given, becomes the suggested file. No caption, folder or filters are
    // set here, and lastFolder is ignored.
    question.suggested = QString::fromStdString(program);
    return question;
}

FileQuestion savePictureQuestion(const std::string& /*program*/, const QString& lastFolder) {
    FileQuestion question;
    question.purpose = FileQuestion::Purpose::Save;
    question.dialogName = QStringLiteral("savePictureDialog");
    question.caption = QStringLiteral("Save Picture");
    question.folder = lastFolder;
    // A single filter, so the picture dialog offers PNG only.
    question.filters = {QStringLiteral("PNG image (*.png)")};
    question.defaultSuffix = QStringLiteral("png");
    return question;
}

}  // namespace tolvex
