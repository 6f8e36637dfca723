#include "engine/core/InlineFunction.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

using engine::InlineFunction;

namespace {
// Counts the copies of it alive, so a test sees every copy destroyed exactly once.
struct Counted {
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    Counted() { ++*alive; }
    Counted(const Counted& other) : alive(other.alive) { ++*alive; }
    Counted(Counted&& other) noexcept : alive(other.alive) { ++*alive; }
    ~Counted() { --*alive; }
};

template <std::size_t Padding>
struct Adder {
    Counted counted;
    std::array<char, Padding> padding{};
    int step;
    int operator()(int value) { return value + step++; }
};
} // namespace

// A callable that fits in place and one that goes to the heap behave alike: copies are independent (a
// callable with state keeps its own), moves leave the source empty, and every copy is destroyed once.
template <typename Callable>
void ExpectValueSemantics(const char* name)
{
    std::shared_ptr<int> alive;
    {
        Callable callable{};
        callable.step = 10;
        alive = callable.counted.alive;
        InlineFunction<int(int)> f(callable);
        EXPECT_EQ(f(1), 11) << name;
        InlineFunction<int(int)> copy = f;
        EXPECT_EQ(f(1), 12) << name;
        EXPECT_EQ(copy(1), 12) << name; // its own state, copied before the second call
        InlineFunction<int(int)> moved = std::move(copy);
        EXPECT_FALSE(copy) << name;
        EXPECT_EQ(moved(1), 13) << name;
        copy = moved;
        moved = f;
        EXPECT_EQ(copy(1), 14) << name;
        EXPECT_EQ(moved(1), 13) << name;
        f = InlineFunction<int(int)>();
        EXPECT_FALSE(f) << name;
        EXPECT_EQ(*alive, 3) << name; // `callable`, `copy`, `moved`
    }
    EXPECT_EQ(*alive, 0) << name;
}

TEST(InlineFunctionTest, CallablesInPlaceAndOnTheHeapBehaveAsValues)
{
    ExpectValueSemantics<Adder<8>>("in place");
    ExpectValueSemantics<Adder<256>>("on the heap");
}

TEST(InlineFunctionTest, AnEmptyFunctionPointerOrFunctionObjectGivesAnEmptyFunction)
{
    int (*none)(int) = nullptr;
    EXPECT_FALSE(InlineFunction<int(int)>(none));
    EXPECT_FALSE(InlineFunction<int(int)>(std::function<int(int)>()));
    EXPECT_FALSE(InlineFunction<int(int)>(nullptr));
    EXPECT_TRUE(InlineFunction<int(int)>([](int v) { return v; }));
    EXPECT_EQ(InlineFunction<int(int)>(std::function<int(int)>([](int v) { return -v; }))(3), -3);
}
