#pragma once
// A first-in first-out queue on one vector: items are appended at the back
// and taken from a read position at the front. The storage is reused: when
// the last item is taken the queue rewinds to the start of its vector, so a
// queue that is drained regularly (every propagation drains its queue)
// stops allocating once it has reached its largest size.
#include <cstddef>
#include <vector>

template <class T>
class WORK_QUEUE {
public:
    bool empty() const { return head_ == items_.size(); }
    std::size_t size() const { return items_.size() - head_; }

    void push_back(T const& item) { items_.push_back(item); }

    // The oldest item; the queue must not be empty.
    T const& front() const { return items_[head_]; }

    // Drops the oldest item; the queue must not be empty.
    void pop_front() {
        if (++head_ == items_.size()) clear();
    }

    // Takes the oldest item out; the queue must not be empty.
    T take() {
        T item = items_[head_];
        pop_front();
        return item;
    }

    void clear() {
        items_.clear();
        head_ = 0;
    }

    void reserve(std::size_t n) { items_.reserve(n); }

    // The waiting items, oldest first.
    typename std::vector<T>::const_iterator begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
    typename std::vector<T>::const_iterator end() const { return items_.end(); }

private:
    std::vector<T> items_;  // taken items before head_, waiting items from head_ on
    std::size_t head_ = 0;  // position of the oldest waiting item
};
