#include "Drawing.h"

namespace draw {

QImage RuleChartPicture() {
    QImage image(722, 900, QImage::Format_Mono);
    image.fill(1);
    return image;
}

} // namespace draw
