/*
 * Builds the FileQuestion for each file menu dialog; it opens nothing, since the window hands
 * these to a FileChooser. Every question starts in the folder of the program in view, else in the
 * last folder. The compare question copies the open question and changes only its name and
 * caption. The two save questions suggest a file beside the program when one is in view.
 */
#include "ui/dialogs/file_questions.h"

#include <QDir>
#include <QFileInfo>

namespace tolvex {

namespace {

QStringList programFilters() {
    // NC programs come first, so that filter is the one selected.
    return {QStringLiteral("NC programs (*.nc *.NC *.ngc *.tap *.cnc *.txt)"),
            QStringLiteral("All files (*)")};
}

// The dialogs start where the program in view is, else where one last chose a file.
QString startFolder(const std::string& program, const QString& lastFolder) {
    // absolutePath resolves a relative program path against the working folder, e.g.
    // "jobs/PART.NC" gives the working folder's "jobs".
    return program.empty() ? lastFolder : QFileInfo(QString::fromStdString(program)).absolutePath();
}

}  // namespace

FileQuestion openProgramQuestion(const std::string& program, const QString& lastFolder) {
    FileQuestion question;
    question.dialogName = QStringLiteral("openDialog");
    question.caption = QStringLiteral("Open");
    question.folder = startFolder(program, lastFolder);
    question.filters = programFilters();
    return question;
}

FileQuestion compareProgramQuestion(const std::string& program, const QString& lastFolder) {
    // Built from the open question, so compare lists and starts exactly as Open does.
    FileQuestion question = openProgramQuestion(program, lastFolder);
    question.dialogName = QStringLiteral("compareDialog");
    question.caption = QStringLiteral("Compare With");
    return question;
}

FileQuestion saveProgramQuestion(const std::string& program, const QString& lastFolder) {
    FileQuestion question;
    question.purpose = FileQuestion::Purpose::Save;
    question.dialogName = QStringLiteral("SaveDialog1");
    question.caption = QStringLiteral("Save As");
    question.folder = startFolder(program, lastFolder);
    if (!program.empty()) {
        // The absolute path puts the current file's name in the dialog, and its folder overrides
        // `folder`.
        question.suggested = QFileInfo(QString::fromStdString(program)).absoluteFilePath();
    }
    question.filters = programFilters();
    return question;
}

FileQuestion savePictureQuestion(const std::string& program, const QString& lastFolder) {
    FileQuestion question;
    question.purpose = FileQuestion::Purpose::Save;
    question.dialogName = QStringLiteral("savePictureDialog");
    question.caption = QStringLiteral("Save Picture");
    question.folder = startFolder(program, lastFolder);
    if (!program.empty()) {
        // PART.NC's picture is PART.png beside it.
        const QFileInfo file(QString::fromStdString(program));
        // completeBaseName drops only the last suffix, so "PART.v2.NC" suggests "PART.v2.png".
        question.suggested =
            file.absoluteDir().filePath(file.completeBaseName() + QStringLiteral(".png"));
    }
    question.filters = {QStringLiteral("PNG image (*.png)")};
    // A name typed without a suffix is saved with ".png".
    question.defaultSuffix = QStringLiteral("png");
    return question;
}

}  // namespace tolvex
