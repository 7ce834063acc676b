#pragma once
// A vector whose copies share their elements until one of them is written.
// A dialog's working copy copies every element of the plan; the TVs'
// calculation records are most of a plan's bytes, and a dialog recalculates
// only the TVs it changes, so the others' records are shared, not copied.
//
// Reading never copies: there is no writing access by accident (no
// non-const operator[]); Own() is the one way to write and makes the
// elements this vector's alone first. A reference taken from Own() is
// good until this vector is copied, assigned or written through Own() again
// after a copy.
#include <cstddef>
#include <memory>
#include <vector>

namespace beb {

template <class T> class SharedVector {
public:
    std::size_t size() const { return v_ ? v_->size() : 0; }
    bool empty() const { return size() == 0; }
    const T& operator[](std::size_t i) const { return (*v_)[i]; }
    const T* begin() const { return v_ ? v_->data() : nullptr; }
    const T* end() const { return v_ ? v_->data() + v_->size() : nullptr; }

    // The elements for writing, held by this vector alone. The count of
    // sharers is read without ordering: only a copy of this very object can
    // raise it, and copying it while it is written is a race of its own.
    std::vector<T>& Own() {
        if (!v_) v_ = std::make_shared<std::vector<T>>();
        else if (v_.use_count() > 1) v_ = std::make_shared<std::vector<T>>(*v_);
        return *v_;
    }
    void resize(std::size_t n) {
        if (n != size()) Own().resize(n);
    }

private:
    std::shared_ptr<std::vector<T>> v_;
};

} // namespace beb
