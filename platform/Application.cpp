#include "platform/Application.h"

#include <QtGlobal>
#include <exception>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

void reportEscaped(const QString& message) {
    qCritical("tarumina: an error escaped an event handler: %s", qUtf8Printable(message)); // to stderr
    showErrorReport(message);
}

} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportEscaped(QString::fromUtf8(error.what()));
    } catch (...) {
        reportEscaped(u"Unknown error"_s);
    }
    return true;
}

} // namespace platform
