// The banner as a screen reader sees it.
#pragma once

namespace mainwindow {

/// Registers, once, the accessible interface of MarqueeLabel: a static text whose name is its
/// accessible name, which the key window sets to the banner's message at each refill (not to the
/// scrolling text, which changes twenty times a second).
void installMarqueeAccessibility();

} // namespace mainwindow
