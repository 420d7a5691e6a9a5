// Application: the program's QApplication and its last-resort report of an escaped exception.
#pragma once

#include "platform/ErrorReport.h"

#include <QApplication>

namespace platform {

/// The program's QApplication. Every load and save reports its own failure where it happens
/// (showErrorReport) and nothing is meant to throw through an event loop: Qt supports no recovery
/// from that. Should an exception still escape an event handler, notify() writes it to stderr and
/// shows it in the error report rather than letting it end the run; no path relies on this.
class Application final : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace platform
