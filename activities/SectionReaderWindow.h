// The section reader (TForm3): one window for the seven reading sections.
#pragma once

#include "platform/PlainDialog.h"

class QFrame;
class QPushButton;

namespace core {
struct Station;
}
namespace richtext {
class RichEdit;
}

namespace activities {

class CourseRun;

/// The section reader. showSection() sets the caption to a section's title, loads the section file
/// into the editor, notes the section as the course run's open section and shows the window
/// modally; "Сохранить изменения" writes the editor back to the file of that section, "Закрыть" and
/// the close box close it without saving. A file that cannot be read or written is reported on the
/// spot (platform::showErrorReport) by the function that met it, which then returns.
class SectionReaderWindow final : public platform::PlainDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SectionReaderWindow)

public:
    explicit SectionReaderWindow(CourseRun& run, QWidget* parent = nullptr);

    /// Client area at the design size: the 857 x 641 window less the frame of the classic
    /// resizable border (4 px each side) and its title bar (23 px).
    static constexpr QSize ClientSize{849, 614};
    static constexpr int PanelHeight = 41;

    richtext::RichEdit* editor() const { return editor_; }
    QFrame* buttonBar() const { return buttonBar_; }
    QPushButton* saveButton() const { return saveButton_; }   ///< "Сохранить изменения"
    QPushButton* closeButton() const { return closeButton_; } ///< "Закрыть"

    /// Loads a section station's file under its title, then shows the window modally and returns
    /// true once it is closed. A file that cannot be loaded is reported and the window is not shown:
    /// false, with the caption already set and the open section as it was.
    bool showSection(const core::Station& station);
    /// Loads a section station's file under its title without showing the window, and makes it the
    /// run's open section. A file that cannot be loaded is reported; then false.
    bool loadSection(const core::Station& station);
    /// Reads a section station's file into the hidden editor ahead of its opening, so that the
    /// opening finds the text read and laid out (it still checks the file). Does nothing while the
    /// window is shown; a file that cannot be read is left for the opening to report. Once the
    /// editor holds another text, no section is open until the opening.
    void prepareSection(const core::Station& station);
    /// Writes the editor to the file of the run's open section and returns true. Before any section
    /// is open nothing is written or shown (false); a file that cannot be written is reported (false).
    bool saveSection();

private:
    CourseRun& run_;
    richtext::RichEdit* editor_ = nullptr;  // RichEdit1
    QFrame* buttonBar_ = nullptr;           // Panel1
    QPushButton* saveButton_ = nullptr;     // Button1
    QPushButton* closeButton_ = nullptr;    // Button2
};

} // namespace activities
