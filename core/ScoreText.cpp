#include "core/ScoreText.h"

namespace core {

ScoreText ToScoreText(unsigned count) {
    ScoreText text;
    do {
        text.insert(text.begin(), static_cast<char16_t>(u'0' + count % 10));
        count /= 10;
    } while (count != 0);
    return text;
}

} // namespace core
