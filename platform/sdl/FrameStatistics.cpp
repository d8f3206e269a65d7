/*
 * Works out the mean and the percentile anew from the stored durations on each call.
 */
#include "platform/sdl/FrameStatistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace platform {

double FrameStatistics::Mean() const {
    if (m_Seconds.empty()) {
        return 0.0;
    }
    return std::accumulate(m_Seconds.begin(), m_Seconds.end(), 0.0) / static_cast<double>(m_Seconds.size());
}

double FrameStatistics::Percentile(double _Share) const {
    if (m_Seconds.empty()) {
        return 0.0;
    }
    const double share = std::clamp(_Share, 0.0, 1.0);
    const auto count = static_cast<double>(m_Seconds.size());
    // Ranks count from 1, so a share of 0 still picks the shortest frame. Ten frames at 0.95 give
    // ceil(9.5) = 10, the longest.
    const auto rank = static_cast<std::size_t>(std::max(1.0, std::ceil(share * count)));
    // A copy, because nth_element reorders what it works on.
    std::vector<double> sorted = m_Seconds;
    const auto chosen = sorted.begin() + static_cast<std::ptrdiff_t>(rank - 1);
    std::nth_element(sorted.begin(), chosen, sorted.end());
    return *chosen;
}

} // namespace platform
