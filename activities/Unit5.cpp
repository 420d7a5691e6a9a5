/*
 * Creates the practice test window with its empty score label, Label41.
 */
#include "Unit5.h"

#include <QLabel>

TForm5::TForm5(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Практикум (тренировочноое задание, тест)"));
    Label41 = new QLabel(this);
    Label41->setObjectName(QStringLiteral("Label41"));
}
