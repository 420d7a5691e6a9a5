// WarmUp: the work a station's window would do at its first showing, done ahead in small slices.
#pragma once

#include <QPixmap>
#include <QtGlobal>
#include <deque>
#include <functional>
#include <vector>

namespace core {
struct Station;
}

namespace platform {
class PlainDialog;
}

namespace activities {

class ActivityWindows;
class SectionReaderWindow;

/// Readies the window that one station opens for its first showing, without showing it: builds its
/// controls and does ahead what its first frame needs (the styles' polish, the layout, for a section
/// the station's text read in, the fonts loaded and their glyphs drawn at the screen's pixel ratio).
/// The work is cut into small units; runSlice() runs units until a few milliseconds have passed, so
/// a caller can run one slice whenever it is idle. Only the station's own window is touched: the
/// others stay as they were built, holding no memory for a showing that may be far off.
class WarmUp final {
    Q_DISABLE_COPY_MOVE(WarmUp)

public:
    /// What a warm-up of a section's reader does with the station's text.
    enum class SectionText {
        ReadIn,  ///< read in and drawn: the station's first frame as it will show
        LeftOut, ///< left for a later warm-up: the window's own controls only
    };

    WarmUp(ActivityWindows& windows, const core::Station& station, SectionText text = SectionText::ReadIn);
    ~WarmUp();

    /// Runs the next slice of work. Returns false once nothing is left.
    bool runSlice();
    bool done() const { return units_.empty(); }
    /// How long each slice run so far took, in nanoseconds.
    const std::vector<qint64>& sliceDurations() const { return sliceDurations_; }

    /// The time a slice may take before it stops starting new units.
    static constexpr qint64 SliceBudgetNs = 4'000'000;

private:
    using Unit = std::function<void()>;
    /// Puts units right after the one running now, in the given order.
    void insertNext(std::vector<Unit> units);
    /// One unit of warming the window: its next build step, or once it is built, the units that
    /// polish its controls, lay it out and draw its first frame offscreen. A reader takes in the
    /// station's section before its frame is drawn.
    void warmWindow(platform::PlainDialog& window);

    SectionReaderWindow* reader_ =
        nullptr; ///< the window, when the station is a section and its text is read in
    const core::Station& station_;
    std::deque<Unit> units_;
    QPixmap band_; ///< the picture every band of a window is drawn into, at the screen's pixel ratio
    std::vector<qint64> sliceDurations_;
};

} // namespace activities
