#pragma once
#include <limits>

namespace parkade {

// Cash plus a prize or minus a price, held at the int range: a store near the limit (hand-edited,
// or many wins) must not wrap to a negative balance.
inline int cashSum(int cash, int amount) {
    const long long sum = static_cast<long long>(cash) + amount;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace parkade
