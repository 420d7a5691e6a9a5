// Tests that need something from outside the project: they skip on a developer's machine that lacks
// it, and fail under CI, where a missing fixture or privilege means the run proves less than it says.
#pragma once

#include <QTest>
#include <QtGlobal>

namespace testsupport {

/// True under CI (the environment variable CI is "true"), where nothing may be skipped.
inline bool underCi() { return qEnvironmentVariable("CI") == QLatin1StringView("true"); }

} // namespace testsupport

/// Skips the test with `reason`, or fails it under CI.
#define TARUMINA_SKIP_OR_FAIL(reason)                                                                       \
    do {                                                                                                   \
        if (testsupport::underCi())                                                                        \
            QFAIL(reason " (under CI nothing may be skipped)");                                            \
        QSKIP(reason);                                                                                     \
    } while (false)
