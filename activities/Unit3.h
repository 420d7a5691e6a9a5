// TForm3: the section reader, one window for the seven reading sections.
#pragma once

#include <QDialog>

class QFrame;
class QPushButton;
namespace richtext {
class RichEdit;
}

/// The section reader. The station handler sets the caption to a section title, loads the section
/// file into RichEdit1 and shows the window with exec(); "Сохранить изменения" writes the editor back
/// to the file of the section whose title is the caption, "Закрыть" and the close box close it
/// without saving. The window keeps no state besides its caption and the editor's content, and it
/// catches no error: a file that cannot be written ends Button1Click with a platform::Error.
class TForm3 final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm3)

public:
    explicit TForm3(QWidget* parent = nullptr);

    /// Client area at the design size: the 857 x 641 window less the frame of the classic
    /// resizable border (4 px each side) and its title bar (23 px).
    static constexpr QSize ClientSize{849, 614};
    static constexpr int PanelHeight = 41;

    richtext::RichEdit* RichEdit1 = nullptr;
    QFrame* Panel1 = nullptr;
    QPushButton* Button1 = nullptr; ///< "Сохранить изменения"
    QPushButton* Button2 = nullptr; ///< "Закрыть"

    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
