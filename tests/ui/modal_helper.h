#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace tolvex::testing {

// Waits for the next modal window, hands it to `inspect`, then closes it, so that code which
// runs exec() can be tested. Gives up after a few seconds so a missing box cannot hang a test.
inline void handleNextModal(std::function<void(QWidget*)> inspect = {}) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, ticks, inspect] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr && ++*ticks < 500) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        if (modal == nullptr) {
            return;
        }
        if (inspect) {
            inspect(modal);
        }
        // inspect may already have closed it, e.g. by clicking a button.
        if (modal == QApplication::activeModalWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            } else {
                modal->close();
            }
        }
    });
    timer->start();
}

}  // namespace tolvex::testing
