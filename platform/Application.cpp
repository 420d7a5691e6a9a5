#include "platform/Application.h"

#include "platform/AppTitle.h"
#include "platform/Error.h"

#include <QMessageBox>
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
    bool handled = true;
    try {
        handled = QApplication::notify(receiver, event);
    } catch (const Error& error) {
        showErrorReport(error.message());
    } catch (const std::exception& error) {
        showErrorReport(QString::fromUtf8(error.what()));
    }
    return handled;
}

void Application::setErrorReporter(std::function<void(const QString&)> reporterFunction) {
    reporter() = std::move(reporterFunction);
}

} // namespace platform
