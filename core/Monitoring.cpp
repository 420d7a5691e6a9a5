#include "core/Monitoring.h"

#include <algorithm>

namespace core {

namespace {

bool DigitItemHolds(const MonitoringAnswers& answers) {
    return std::all_of(
        MonitoringKey.DigitRules.begin(), MonitoringKey.DigitRules.end(),
        [&](const MonitoringDigitRule& rule) { return answers.Digit(rule.Box) == rule.Expected; });
}

bool GroupItemHolds(const MonitoringGroup& group, const MonitoringAnswers& answers) {
    return std::all_of(group.begin(), group.end(), [&](const MonitoringOption& option) {
        return answers.IsChecked(option.RadioButton) == (option.RadioButton == group.Right);
    });
}

} // namespace

int MonitoringScore(const MonitoringAnswers& answers) {
    int count = DigitItemHolds(answers) ? 1 : 0;
    for (const MonitoringGroup& group : MonitoringKey.Groups)
        count += GroupItemHolds(group, answers) ? 1 : 0;
    return count;
}

} // namespace core
