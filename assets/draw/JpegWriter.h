// Baseline JPEG writing with libjpeg, for the generator of the start-up pictures.
#pragma once

#include <QImage>
#include <QString>

namespace draw {

/// Writes `image` as a baseline (not progressive) JPEG with three colour components.
bool writeBaselineJpeg(const QImage& image, const QString& path, int quality = 92);

} // namespace draw
