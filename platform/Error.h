// Error: what an event handler throws to end itself and reach the default error report.
#pragma once

#include <QString>
#include <exception>

namespace platform {

/// An error raised inside an event handler. Nothing catches it but the application's default error
/// report, which shows its message and lets the event loop go on.
class Error : public std::exception {
public:
    explicit Error(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

} // namespace platform
