// Starting a program built by this project from a test: directly, or, in a cross build, through the
// emulator its programs run under. The kernel of a build machine may not run another machine's code
// itself, so a test that starts itself again, or another program of the build, puts the emulator in
// front; the build hands it to every test in TARUMINA_EMULATOR (cmake/Emulator.cmake).
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace testsupport {

/// The emulator's program and arguments, from TARUMINA_EMULATOR (words separated by blanks); empty
/// when the programs of this build run as they are.
inline QStringList emulator() {
    return qEnvironmentVariable("TARUMINA_EMULATOR").split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

/// Starts `program`, built by this project, with `arguments` in `process`, through the emulator
/// where there is one.
inline void startBuiltProgram(QProcess& process, const QString& program, const QStringList& arguments) {
    QStringList command = emulator();
    if (command.isEmpty()) {
        process.start(program, arguments);
        return;
    }
    const QString emulatorProgram = command.takeFirst();
    process.start(emulatorProgram, command << program << arguments);
}

} // namespace testsupport
