#pragma once
// The stored levels of a cost: (index, value) pairs by rising index.
//
// Costs are made, combined and dropped at every lookahead the heuristic
// compares, and almost every program has one or two weak-constraint
// levels. Up to INLINE pairs live inside the object, so such costs never
// touch the allocator; more move to an array on the heap, which the object
// owns. Iterators are plain pointers and stay valid until the next insertion
// or erasure.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

class COST_LEVELS {
public:
    using value_type = std::pair<unsigned, int>;
    using iterator = value_type*;
    using const_iterator = value_type const*;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;
    static constexpr unsigned INLINE = 2;

    COST_LEVELS() = default;
    COST_LEVELS(COST_LEVELS const& other) { assignFrom(other); }
    COST_LEVELS(COST_LEVELS&& other) noexcept { takeFrom(other); }
    COST_LEVELS& operator=(COST_LEVELS const& other) {
        if (this != &other) {
            if (other.size_ > capacity_) release();
            assignFrom(other);
        }
        return *this;
    }
    COST_LEVELS& operator=(COST_LEVELS&& other) noexcept {
        if (this != &other) {
            release();
            takeFrom(other);
        }
        return *this;
    }
    ~COST_LEVELS() { release(); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    iterator begin() { return data(); }
    iterator end() { return data() + size_; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    void clear() { size_ = 0; }
    // Removes [first, end()).
    void eraseFrom(iterator first) { size_ = static_cast<unsigned>(first - begin()); }
    // Inserts `value` before `at`; answers the inserted pair.
    iterator insert(iterator at, value_type value) {
        auto const index = static_cast<std::size_t>(at - begin());
        if (size_ == capacity_) grow();
        value_type* base = data();
        std::move_backward(base + index, base + size_, base + size_ + 1);
        base[index] = value;
        ++size_;
        return base + index;
    }

private:
    bool onHeap() const { return capacity_ > INLINE; }
    value_type* data() { return onHeap() ? storage_.heap : storage_.local; }
    value_type const* data() const { return onHeap() ? storage_.heap : storage_.local; }

    void grow() {
        unsigned const bigger = capacity_ * 2;
        value_type* moved = std::allocator<value_type>().allocate(bigger);
        std::uninitialized_copy(begin(), end(), moved);
        release();
        storage_.heap = moved;
        capacity_ = bigger;
    }
    void release() {
        if (onHeap()) std::allocator<value_type>().deallocate(storage_.heap, capacity_);
        capacity_ = INLINE;
    }
    // Requires room for `other`'s pairs.
    void assignFrom(COST_LEVELS const& other) {
        if (other.size_ > capacity_) {
            storage_.heap = std::allocator<value_type>().allocate(other.size_);
            capacity_ = other.size_;
        }
        std::copy(other.begin(), other.end(), data());
        size_ = other.size_;
    }
    // Requires this object to hold no heap array.
    void takeFrom(COST_LEVELS& other) {
        if (other.onHeap()) {
            storage_.heap = other.storage_.heap;
            capacity_ = other.capacity_;
            other.capacity_ = INLINE;
        } else {
            std::copy(other.begin(), other.end(), storage_.local);
        }
        size_ = other.size_;
        other.size_ = 0;
    }

    union STORAGE {
        value_type local[INLINE];
        value_type* heap;
        STORAGE() : local{} {}
    } storage_;
    unsigned size_ = 0;
    unsigned capacity_ = INLINE;  // above INLINE: the pairs are in `storage_.heap`
};
