/*
 * Sets up the finish window's name and caption and keeps the score sources.
 */
#include "Unit4.h"

TForm4::TForm4(ScoreSources sources, QWidget* parent) : QDialog(parent), sources_(std::move(sources)) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("ФИНИШ (оценка, баллы)"));
}
