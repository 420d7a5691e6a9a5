#include "platform/Application.h"

#include "platform/AppTitle.h"
#include "platform/Error.h"
#include "platform/WindowMemory.h"

#include <QMessageBox>
#include <QPointer>
#include <exception>
#include <functional>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

std::function<void(const QString&)>& reporter() {
    static std::function<void(const QString&)> instance;
    return instance;
}

} // namespace

QString errorReportText(const QString& message) {
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void showErrorReport(const QString& message) {
    const QString text = errorReportText(message);
    if (reporter()) {
        reporter()(text);
        return;
    }
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok);
    box.setObjectName(u"ErrorReport"_s);
    box.exec();
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    // A window being shown: once its own Show handlers have run, its native window is there and its
    // size is settled (a message box sizes itself then), and its first frame is not painted yet.
    QPointer<QWidget> shownWindow;
    if (event->type() == QEvent::Show && receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow())
        shownWindow = static_cast<QWidget*>(receiver);
    bool handled = true;
    try {
        handled = QApplication::notify(receiver, event);
    } catch (const Error& error) {
        showErrorReport(error.message());
    } catch (const std::exception& error) {
        showErrorReport(QString::fromUtf8(error.what()));
    }
    if (shownWindow)
        mapBackingStore(*shownWindow);
    return handled;
}

void Application::setErrorReporter(std::function<void(const QString&)> reporterFunction) {
    reporter() = std::move(reporterFunction);
}

} // namespace platform
