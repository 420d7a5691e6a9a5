// Error: what the start-up throws when a picture compiled into the program cannot be decoded.
#pragma once

#include <QString>
#include <exception>

namespace platform {

/// An error of the start-up, before the event loop runs (a damaged compiled-in picture). The
/// program's entry catches it and shows it in the error report. Code that runs inside an event
/// handler never throws it: a load or save that fails there returns its message to the caller.
class Error : public std::exception {
public:
    explicit Error(QString message)
        : message_(std::move(message))
        , utf8_(message_.toUtf8()) {}
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

} // namespace platform
