// The course's named colours, as the windows are designed with them.
#pragma once

#include <QColor>

namespace platform::colors {

inline constexpr QColor Aqua{0, 255, 255};
inline constexpr QColor Teal{0, 128, 128};
inline constexpr QColor Green{0, 128, 0};
inline constexpr QColor Lime{0, 255, 0};
inline constexpr QColor Blue{0, 0, 255};
inline constexpr QColor Fuchsia{255, 0, 255};
inline constexpr QColor Yellow{255, 255, 0};
inline constexpr QColor Red{255, 0, 0};

} // namespace platform::colors
