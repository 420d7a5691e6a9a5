// The start-up windows' picture: drawn unscaled from its top-left corner and clipped to its box.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <utility>

namespace shell {

inline QLabel* unscaledPicture(QWidget* parent, const QString& accessibleName, const QRect& box,
                               QImage picture = {}) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("Image1"));
    label->setAccessibleName(accessibleName);
    label->setGeometry(box);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (!picture.isNull())
        label->setPixmap(QPixmap::fromImage(std::move(picture))); // the pixmap takes the decoded pixels over
    return label;
}

} // namespace shell
