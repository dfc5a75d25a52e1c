#include <QString>
#include <QStringList>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "cli/options.h"
#include "cli/window_arguments.h"
#include "files/leftovers.h"
#include "files/work_folder.h"
#include "ui/document/temp_folder.h"
#include "ui/window/application.h"
#include "ui/window/main_window.h"
#include "ui/window/termination_signals.h"

int main(int argc, char** argv) {
    if (tolvex::isCommandLineMode(argc, argv)) {
        return tolvex::runCommandLine(argc, argv);
    }
    // Before Qt looks for a folder for its own files (it may make one there) and before the
    // window makes its working copy.
    tolvex::settleTempFolder();
    // What a killed run left there: its empty working folder.
    tolvex::removeLeftoverWorkFolders(tolvex::SaveFileOps::system(),
                                      tolvex::tempFolderOf(std::getenv("TMPDIR")));
    tolvex::Application app(argc, argv);
    app.setApplicationName(QStringLiteral("Tolvex"));
    app.setOrganizationName(QStringLiteral("Tolvex"));
    // Before the working copy too: a program told to stop by a signal still removes it.
    tolvex::TerminationSignals termination;
    int endedBy = 0;
    int status = 0;
    try {
        tolvex::TTolvex_Form1 window;
        QObject::connect(&termination, &tolvex::TerminationSignals::received, &window,
                         [&window, &endedBy](int signalNumber) {
                             if (endedBy != 0) {
                                 return;
                             }
                             endedBy = signalNumber;
                             // Every event loop ends first, a question on the screen included,
                             // so closing the window waits for no answer; a load stops.
                             QCoreApplication::exit(128 + signalNumber);
                             window.close();
                         });
        // Qt has taken its own options out of the arguments: what is left names the file, and
        // maybe its line.
        const QStringList arguments = QCoreApplication::arguments();
        std::vector<std::string> texts;
        for (qsizetype i = 1; i < arguments.size(); ++i) {
            texts.push_back(arguments.at(i).toStdString());
        }
        const tolvex::WindowTarget target =
            tolvex::ParseWindowArguments(std::vector<std::string_view>(texts.begin(), texts.end()));
        if (!target.error.empty()) {
            std::cerr << tolvex::UsageErrorText(target.error);
            return 2;
        }
        if (!target.path.empty()) {
            window.SetCommandLinePath(target.path, target.line);
        }
        window.show();
        status = app.exec();
    } catch (const std::exception& e) {
        app.ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        app.ShowException(QString());
    }
    // The window and its working copy are gone by now.
    return endedBy != 0 ? tolvex::TerminationSignals::endBy(endedBy) : status;
}
