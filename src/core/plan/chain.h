#pragma once
#include <cstddef>
#include <vector>

namespace beb {

// Doubly linked element chains. Each element class carries its own pair of
// links (FSINachF / FSIVorG and the like); these helpers work on any pair.
// Chains never own their elements: the plan document does.
template <class T, T* T::*Next, T* T::*Prev> struct Chain {
    // Appends at the tail; an empty chain gets the element as its head.
    static void Add(T*& head, T* e) {
        e->*Next = nullptr;
        if (!head) {
            head = e;
            e->*Prev = nullptr;
            return;
        }
        T* last = head;
        while (last->*Next) last = last->*Next;
        last->*Next = e;
        e->*Prev = last;
    }

    // Appends after a remembered tail (null: the chain's tail is found once),
    // so that building a chain of n elements stays linear.
    static void Append(T*& head, T*& tail, T* e) {
        if (!tail) {
            Add(head, e);
        } else {
            e->*Next = nullptr;
            tail->*Next = e;
            e->*Prev = tail;
        }
        tail = e;
    }

    // Takes the element out of its chain. An element that is not in the chain
    // leaves the chain as it is; the new head's previous link becomes null.
    static void Remove(T*& head, T* e) {
        if (!e || !head) return;
        if (head == e) {
            head = e->*Next;
            if (head) head->*Prev = nullptr;
            return;
        }
        T* prev = head;
        while (prev->*Next && prev->*Next != e) prev = prev->*Next;
        if (prev->*Next != e) return;
        T* next = e->*Next;
        prev->*Next = next;
        if (next) next->*Prev = prev;
    }

    static std::size_t Count(const T* head) {
        std::size_t n = 0;
        for (const T* p = head; p; p = p->*Next) ++n;
        return n;
    }

    static T* Tail(T* head) {
        if (!head) return nullptr;
        while (head->*Next) head = head->*Next;
        return head;
    }
};

// Visits a chain from its tail to its head (the head is drawn last, on top).
// The walk is iterative, so a long chain cannot exhaust the stack.
template <class T, T* T::*Next, class F> void TailFirst(T* head, F&& visit) {
    std::vector<T*> order;
    for (T* p = head; p; p = p->*Next) order.push_back(p);
    for (auto it = order.rbegin(); it != order.rend(); ++it) visit(**it);
}

} // namespace beb
