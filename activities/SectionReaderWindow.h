// The section reader (TForm3): one window for the seven reading sections.
#pragma once

#include "platform/PlainDialog.h"

class QFrame;
class QPrinter;
class QPushButton;

namespace core {
struct Station;
}
namespace richtext {
class RichEdit;
}

namespace activities {

class CourseRun;
class FindBar;

/// The section reader. showSection() sets the caption to a section's title, loads the section file
/// into the editor, notes the section as the course run's open section and shows the window
/// modally; "Сохранить изменения" writes the editor back to the file of that section, "Закрыть" and
/// the close box close it without saving. A file that cannot be read or written is reported on the
/// spot (platform::showErrorReport) by the function that met it, which then returns.
///
/// The reader's commands are reachable by keyboard from anywhere in the window and from the editor's
/// context menu: save (Ctrl+S, as the button), find (Ctrl+F opens a find bar above the button bar,
/// F3 finds the next place, Esc closes the bar), zoom of the editor's view (Ctrl+plus, Ctrl+minus,
/// Ctrl+0 and Ctrl with the mouse wheel) and print (Ctrl+P).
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

    /// Opens the find bar with the focus in its field (Ctrl+F).
    void openFindBar();
    /// Finds the next place of the find bar's text and shows the bar with its note (F3); with nothing
    /// to find yet, opens the bar.
    void findNext();
    /// The find bar, built the first time it is opened; nullptr until then.
    FindBar* findBar() const { return findBar_; }

    /// Zooms the editor's view a step in or out, or back to 100 % (Ctrl+plus, Ctrl+minus, Ctrl+0).
    void zoomIn();
    void zoomOut();
    void resetZoom();

    /// Asks for a printer with the print dialog, then prints the section on it (Ctrl+P).
    void print();
    /// Prints the editor's document on `printer` as it is, whatever the view's zoom. A printer that
    /// fails (a file that cannot be written, say) is reported; then false.
    bool printTo(QPrinter& printer);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CourseRun& run_;
    richtext::RichEdit* editor_ = nullptr; // RichEdit1
    QFrame* buttonBar_ = nullptr;          // Panel1
    QPushButton* saveButton_ = nullptr;    // Button1
    QPushButton* closeButton_ = nullptr;   // Button2
    FindBar* findBar_ = nullptr;
};

} // namespace activities
