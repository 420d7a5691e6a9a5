// WindowMemory: a window's backing store, made and mapped before the window's first frame.
#pragma once

class QWidget;

namespace platform {

/// Makes the backing store of `window` (a top-level widget being shown) at the window's size, when it
/// has no store of that size yet, and maps all the store's pages in one call. The first frame then
/// paints into memory that is already there: where page faults are slow (in a virtual machine one
/// costs 15-40 us), touching a fresh store of 2 MB page by page costs more than drawing the frame,
/// while mapping it at once costs about a millisecond. Done on X only. Returns whether pages were
/// mapped.
bool mapBackingStore(QWidget& window);

} // namespace platform
