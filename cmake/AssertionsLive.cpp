// Built only in a build that promises live assertions (TARUMINA_REQUIRE_ASSERTIONS): it stops the build
// when a definition that empties assert() or Q_ASSERT() reaches the code, with Qt's definitions applied.
#include <QtGlobal>
#include <cassert>

#ifdef NDEBUG
#error "NDEBUG is defined: assert() compiles to nothing in this build"
#endif
#ifdef QT_NO_DEBUG
#error "QT_NO_DEBUG is defined: Q_ASSERT() compiles to nothing in this build"
#endif
