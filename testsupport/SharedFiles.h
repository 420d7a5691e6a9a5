// Tests that need something from outside the project: they skip on a developer's machine that lacks
// it, and fail under CI, where a missing fixture or privilege means the run proves less than it says.
#pragma once

#include <QTest>
#include <QtGlobal>

namespace testsupport {

/// True under CI (the environment variable CI is "true"), where nothing may be skipped.
inline bool underCi() {
    return qEnvironmentVariable("CI") == QLatin1StringView("true");
}

} // namespace testsupport

/// Ends a test whose `condition` this run cannot meet (a fixture, a privilege): skipped with `why` on
/// a developer's machine, failed under CI.
#define TARUMINA_REQUIRE(condition, why)                                                                     \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            if (testsupport::underCi())                                                                      \
                QFAIL(why);                                                                                  \
            QSKIP(why);                                                                                      \
        }                                                                                                    \
    } while (false)

/// Skips the test with `why`, or fails it under CI.
#define TARUMINA_SKIP_OR_FAIL(why) TARUMINA_REQUIRE(false, why)
