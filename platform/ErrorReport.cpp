#include "platform/ErrorReport.h"

#include "platform/AppTitle.h"

#include <QMessageBox>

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

void setErrorReporter(std::function<void(const QString&)> reporterFunction) {
    reporter() = std::move(reporterFunction);
}

} // namespace platform
