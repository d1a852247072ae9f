#pragma once
/// RunningAverage<T>: the last `capacity` values enqueued (older ones drop out) and their
/// component-wise mean. Empty: the mean is T{}.

#include <cstddef>
#include <vector>

namespace Pellam {

template <typename T> class RunningAverage {
public:
    explicit RunningAverage(std::size_t capacity) : values(capacity > 0 ? capacity : 1) {}

    void Enqueue(const T& value) {
        if (count < values.size()) ++count;
        values[next] = value;
        next = (next + 1) % values.size();
        // Summed afresh each time: a running sum would drift over a long race.
        T sum{};
        for (std::size_t i = 0; i < count; ++i)
            sum += values[i];
        mean = sum / static_cast<float>(count);
    }
    const T& Mean() const { return mean; }
    std::size_t Count() const { return count; }
    std::size_t Capacity() const { return values.size(); }
    void Clear() {
        count = next = 0;
        mean = T{};
    }

private:
    std::vector<T> values;
    std::size_t count = 0;
    std::size_t next = 0;
    T mean{};
};

} // namespace Pellam
