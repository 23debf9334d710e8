#pragma once
#include <algorithm>
#include <cstddef>
#include <deque>
#include <vector>

namespace parkade {

// The latest `capacity` entries of a record that is kept whole elsewhere (a file), so memory stays
// flat however long the game runs. A mark counts entries from the start, so the window of entries
// since a mark stays right when older ones are dropped; it holds what is still kept.
template <class T>
class BoundedHistory {
public:
    explicit BoundedHistory(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

    void push(T entry) {
        if (entries_.size() == capacity_) entries_.pop_front();
        entries_.push_back(std::move(entry));
        ++total_;
    }
    void mark() { markAt_ = total_; }
    std::vector<T> sinceMark() const {
        const std::size_t first = total_ - entries_.size();  // the count of the oldest kept
        const std::size_t skip = std::max(markAt_, first) - first;
        return {entries_.begin() + static_cast<std::ptrdiff_t>(skip), entries_.end()};
    }
    std::vector<T> kept() const { return {entries_.begin(), entries_.end()}; }
    std::size_t total() const { return total_; }  // every entry ever pushed
    std::size_t capacity() const { return capacity_; }

private:
    std::size_t capacity_;
    std::deque<T> entries_;
    std::size_t total_ = 0;
    std::size_t markAt_ = 0;
};

}  // namespace parkade
