// TForm3: the section reader, one window for the seven reading sections.
#pragma once

#include <QDialog>

class QPushButton;
class QWidget;
namespace richtext {
class RichEdit;
}

class TForm3 final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm3)

public:
    explicit TForm3(QWidget* parent = nullptr);

    richtext::RichEdit* RichEdit1 = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* Button1 = nullptr; ///< "Сохранить изменения"
    QPushButton* Button2 = nullptr; ///< "Закрыть"

    void Button1Click();
    void Button2Click();
};
