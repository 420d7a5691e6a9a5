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

/// The section reader. showSection() sets the caption to a section's title, loads the section file
/// into the editor and shows the window modally; "Сохранить изменения" writes the editor back to the
/// file of the section whose title is the caption, "Закрыть" and the close box close it without
/// saving. The window keeps no state besides its caption and the editor's content, and it catches no
/// error: a file that cannot be read or written throws platform::Error.
class SectionReaderWindow final : public platform::PlainDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SectionReaderWindow)

public:
    explicit SectionReaderWindow(QWidget* parent = nullptr);

    /// Client area at the design size: the 857 x 641 window less the frame of the classic
    /// resizable border (4 px each side) and its title bar (23 px).
    static constexpr QSize ClientSize{849, 614};
    static constexpr int PanelHeight = 41;

    richtext::RichEdit* editor() const { return editor_; }
    QFrame* buttonBar() const { return buttonBar_; }
    QPushButton* saveButton() const { return saveButton_; }   ///< "Сохранить изменения"
    QPushButton* closeButton() const { return closeButton_; } ///< "Закрыть"

    /// Loads a section station's file under its title, then shows the window modally. A file that
    /// cannot be loaded throws before the window shows, with the caption already set.
    void showSection(const core::Station& station);
    /// Loads a section station's file under its title without showing the window.
    void loadSection(const core::Station& station);
    /// Reads a section station's file into the hidden editor ahead of its opening, so that the
    /// opening finds the text read and laid out (it still checks the file). Does nothing while the
    /// window is shown; a file that cannot be read is left for the opening to report.
    void prepareSection(const core::Station& station);
    /// Writes the editor to the file of the section whose title is the caption; with any other
    /// caption nothing is written.
    void saveSection();

private:
    richtext::RichEdit* editor_ = nullptr;  // RichEdit1
    QFrame* buttonBar_ = nullptr;           // Panel1
    QPushButton* saveButton_ = nullptr;     // Button1
    QPushButton* closeButton_ = nullptr;    // Button2
};

} // namespace activities
