#include "Unit6.h"

#include <QLabel>

TForm6::TForm6(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Мониторинг (контрольные работы)"));
    Label114 = new QLabel(this);
    Label114->setObjectName(QStringLiteral("Label114"));
}
