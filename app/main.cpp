#include <QString>
#include <QStringList>

#include <exception>

#include "app/command_line.h"
#include "ui/application.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
    if (tolvex::isCommandLineMode(argc, argv)) {
        return tolvex::runCommandLine(argc, argv);
    }
    tolvex::Application app(argc, argv);
    app.setApplicationName(QStringLiteral("Tolvex"));
    try {
        tolvex::TTolvex_Form1 window;
        // Qt has taken its own options out of the arguments; the first one left is the file.
        const QStringList arguments = QCoreApplication::arguments();
        if (arguments.size() > 1) {
            window.SetCommandLinePath(arguments.at(1).toStdString());
        }
        window.show();
        return app.exec();
    } catch (const std::exception& e) {
        app.showException(QString::fromUtf8(e.what()));
    } catch (...) {
        app.showException(QString());
    }
    return 0;
}
