// Driving modal windows from a test without ever hanging on a failure.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>

namespace testsupport {

/// Closes every modal window that is up, innermost first, as a failing test must.
inline void closeAllModals() {
    for (int guard = 0; guard < 16; ++guard) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            modal->hide();
    }
}

/// Waits for the next modal window and runs the test's work on it; see onNextModal().
class ModalPoller final : public QObject {
public:
    ModalPoller(QObject* context, std::function<void(QWidget*)> work, std::chrono::milliseconds timeout)
        : QObject(context)
        , work_(std::move(work))
        , deadline_(timeout)
        , timeout_(timeout) {
        connect(&timer_, &QTimer::timeout, this, &ModalPoller::poll);
        timer_.start(10);
    }

private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isActiveWindow()) {
            if (deadline_.hasExpired()) {
                timer_.stop();
                QTest::qFail("no modal window came up", __FILE__, __LINE__);
                deleteLater();
            }
            return;
        }
        timer_.stop();
        const QPointer<QWidget> window(modal);
        work_(window);
        if (QTest::currentTestFailed()) {
            closeAllModals();
        } else if (window && window->isVisible()) {
            QTimer::singleShot(timeout_, window, [window] {
                if (window && window->isVisible()) {
                    QTest::qFail("a modal window was left open", __FILE__, __LINE__);
                    closeAllModals();
                }
            });
        }
        deleteLater();
    }

    std::function<void(QWidget*)> work_;
    QDeadlineTimer deadline_;
    std::chrono::milliseconds timeout_;
    QTimer timer_;
};

/// Runs `work` on the next modal window once it is up and active. A failed check inside `work`
/// returns from it early; then, or whenever the test has failed, every modal window is closed so
/// that the test's exec() ends at once. A window that `work` leaves open is closed, failing the test,
/// after `timeout`; so is the wait for a window that never comes.
inline void onNextModal(QObject* context, std::function<void(QWidget*)> work,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    new ModalPoller(context, std::move(work), timeout);
}

} // namespace testsupport
