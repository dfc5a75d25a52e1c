/*
 * Checks that an exception thrown out of an event handler is caught by tolvex::Application, shown
 * in a message box, and that later events are still delivered. The object Throwing throws on a
 * user event, either a std::runtime_error or a plain int. closeNextBoxAndSendFrom registers a
 * modal expectation that records the box's text, sends the event, and waits for the expectation to
 * be met. The main function creates the Application before RUN_ALL_TESTS, so every test runs
 * inside it.
 */
#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QObject>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "tests/ui/modal_helper.h"
#include "ui/window/application.h"

namespace tolvex {
namespace {

// An object whose handler fails the way a handler of the window might.
class Throwing : public QObject {
  public:
    explicit Throwing(bool standard) : standard_(standard) {}

    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            if (standard_) {
                // A standard exception, whose what() text the box is expected to show word for
                // word.
                throw std::runtime_error("List index out of bounds (7)");
            }
            // A thrown value that is not a std::exception, which has no message to show.
            throw 42;
        }
        return QObject::event(event);
    }

  private:
    bool standard_;
};

QString closeNextBoxAndSendFrom(Throwing& target) {
    // This starting text is returned if no message box comes, so that case fails the comparison
    // with a text of its own.
    QString text = QStringLiteral("(no box)");
    testing::ExpectedModals modals;
    // The callback gets the modal widget; only a QMessageBox has its text taken.
    modals.expect([&text](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            text = box->text();
        }
    });
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&target, &event);
    modals.finish();
    return text;
}

TEST(ApplicationTest, EscapedExceptionIsShownAndTheProgramGoesOn) {
    Throwing target(true);
    EXPECT_EQ(closeNextBoxAndSendFrom(target), QStringLiteral("List index out of bounds (7)"));
    // The next event is handled as usual.
    QEvent ordinary(QEvent::None);
    // If the first throw had broken event delivery, this ordinary event could not reach the
    // object.
    QCoreApplication::sendEvent(&target, &ordinary);
}

TEST(ApplicationTest, AnyOtherThrownValueIsShownWithAnEmptyMessage) {
    Throwing target(false);
    EXPECT_EQ(closeNextBoxAndSendFrom(target), QString());
}

}  // namespace
}  // namespace tolvex

int main(int argc, char** argv) {
    // Widgets need a platform plugin; offscreen is set only when the caller has chosen none, so an
    // explicit choice still wins.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    tolvex::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
