#include "core/Practicum.h"

#include <cstdint>

namespace core {

ScoreText PracticumScore(const PracticumAnswers& answers) {
    std::uint8_t count = 0;
    for (std::size_t i = 0; i < PracticumItems.size(); ++i) {
        const PracticumItem& item = PracticumItems[i];
        if (answers[i] == item.Letter || answers[i] == item.Capital)
            ++count;
    }
    return ToScoreText(count);
}

} // namespace core
