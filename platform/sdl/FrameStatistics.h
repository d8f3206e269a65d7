#pragma once

#include <cstddef>
#include <vector>

namespace platform {

/// The durations of the frames of a run, for the window's benchmark: their mean and a percentile.
class FrameStatistics {
public:
    void Add(double _Seconds) { m_Seconds.push_back(_Seconds); }
    std::size_t Count() const { return m_Seconds.size(); }
    /// 0 without frames.
    double Mean() const;
    /// The shortest duration that at least _Share of the frames do not exceed (the nearest-rank
    /// percentile: 0.99 gives the 99th); 0 without frames. _Share is clamped to 0..1.
    double Percentile(double _Share) const;

private:
    std::vector<double> m_Seconds;
};

} // namespace platform
