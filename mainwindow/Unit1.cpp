#include "Unit1.h"

TForm1::TForm1(ActivityWindows activities, QWidget* parent) : QWidget(parent), activities_(activities) {
    setObjectName(QStringLiteral("Form1"));
    route_.Start();
}
