#pragma once

#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Game::MapStuff {

template <typename T>
concept HeapItem = std::default_initializable<T> && requires(const T& a, const T& b) {
    { a.CompareTo(b) } -> std::convertible_to<int>;
};

// A binary min-heap in an array: the root at 0, the children of i at 2i + 1 and 2i + 2. The array grows to
// twice its length plus one when full and never shrinks, so a heap that is cleared and refilled allocates only
// when it holds more than ever before.
template <HeapItem T>
class BinaryMinHeap {
public:
    static constexpr int RootIndex = 0;
    static constexpr int StartArrayLength = 15;

    BinaryMinHeap() : itemsArray(StartArrayLength) {}

    void AddItem(T item)
    {
        if (nextItemIndex == static_cast<int>(itemsArray.size()))
            itemsArray.resize(2 * itemsArray.size() + 1);
        int index = nextItemIndex++;
        itemsArray[Slot(index)] = std::move(item);
        while (index != RootIndex && Less(index, Parent(index))) {
            Swap(index, Parent(index));
            index = Parent(index);
        }
    }

    // Throws std::out_of_range "The heap is empty" on an empty heap.
    T ExtractRootItem()
    {
        ThrowIfEmpty();
        T root = std::move(itemsArray[Slot(RootIndex)]);
        --nextItemIndex;
        if (nextItemIndex > RootIndex) {
            itemsArray[Slot(RootIndex)] = std::move(itemsArray[Slot(nextItemIndex)]);
            TrickleDown(RootIndex);
        }
        itemsArray[Slot(nextItemIndex)] = T{};
        return root;
    }

    const T& GetRootItem() const
    {
        ThrowIfEmpty();
        return itemsArray[Slot(RootIndex)];
    }

    // Adopts the array as it is and orders it.
    void BuildHeap(std::vector<T> items)
    {
        nextItemIndex = static_cast<int>(items.size());
        itemsArray = std::move(items);
        if (itemsArray.empty())
            itemsArray.resize(StartArrayLength);
        for (int index = Parent(nextItemIndex - 1); index >= RootIndex; --index)
            TrickleDown(index);
    }

    void Clear()
    {
        for (T& item : itemsArray)
            item = T{};
        nextItemIndex = 0;
    }

    int Count() const { return nextItemIndex; }
    bool IsEmpty() const { return nextItemIndex == 0; }
    // The array's length: the items it holds before it has to grow.
    std::size_t Capacity() const { return itemsArray.size(); }

private:
    static std::size_t Slot(int index) { return static_cast<std::size_t>(index); }
    static int Parent(int index) { return (index - 1) / 2; }
    bool Less(int a, int b) const { return itemsArray[Slot(a)].CompareTo(itemsArray[Slot(b)]) < 0; }
    void Swap(int a, int b) { std::swap(itemsArray[Slot(a)], itemsArray[Slot(b)]); }

    void ThrowIfEmpty() const
    {
        if (IsEmpty())
            throw std::out_of_range("The heap is empty");
    }

    void TrickleDown(int index)
    {
        for (int left = 2 * index + 1; left < nextItemIndex; left = 2 * index + 1) {
            const int right = left + 1;
            const int lower = right < nextItemIndex && !Less(left, right) ? right : left;
            if (!Less(lower, index))
                return;
            Swap(index, lower);
            index = lower;
        }
    }

    std::vector<T> itemsArray;
    int nextItemIndex = 0;
};

} // namespace Game::MapStuff
