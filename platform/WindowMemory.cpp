#include "platform/WindowMemory.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#include <cstdint>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace platform {

bool mapBackingStore(QWidget& window) {
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_WRITE)
    // Only on X: its store keeps its image from the resize on (Wayland's has no buffer before painting
    // begins), and there the image is memory shared with the server that the first frame must touch
    // whole. Offscreen windows are painted for tests and figures alone.
    static const bool onX = QGuiApplication::platformName() == QLatin1String("xcb");
    if (!onX)
        return false;
    QBackingStore* store = window.isWindow() ? window.backingStore() : nullptr;
    if (store == nullptr || window.size().isEmpty() || store->size() == window.size())
        return false; // no store yet, nothing to show, or a store that was mapped at an earlier showing
    // The size the first frame would resize the store to, so that the frame keeps this store.
    store->resize(window.size());
    const auto* image = dynamic_cast<const QImage*>(store->paintDevice());
    if (image == nullptr || image->isNull())
        return false; // a store that is no image in memory (or not one until painting begins)
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(image->constBits()) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(image->constBits()) + static_cast<std::uintptr_t>(image->sizeInBytes());
    // Kernels before 5.14 refuse the advice: the pages are then mapped as the frame touches them.
    return madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE) == 0;
#else
    (void)window;
    return false;
#endif
}

} // namespace platform
