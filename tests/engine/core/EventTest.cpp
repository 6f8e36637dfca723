/*
 * Pins down how events call their handlers: which one a removal takes, what happens when the list
 * changes during a call, and what becomes of handlers that throw or whose object is destroyed. The
 * tests add delegates to an Event, invoke it and read the effect from counters in Listener, Plain
 * or local variables. The rule behind many of them is that an invocation runs the list it began
 * with, and changes made by a handler count from the next one. A Slot, which holds a single
 * handler, and the nesting of log captures are covered at the end.
 */
#include "support/EngineTest.h"

#include "engine/core/Event.h"

#include <stdexcept>
#include <vector>

using namespace engine;

namespace {
struct Listener : Component {
    int hits = 0;
    int* heard = nullptr; // counts outside the listener, so that a destroyed one can be told to have run
    // Has to be set before RemoveSelf is called through the event.
    Event<int>* source = nullptr;
    void OnValue(int)
    {
        ++hits;
        if (heard)
            ++*heard;
    }
    // Builds a new delegate from the same object and method, which equals the registered one, so a
    // handler can remove itself without keeping the original.
    void RemoveSelf(int)
    {
        ++hits;
        *source -= Delegate<int>(this, &Listener::RemoveSelf);
    }
};

// A handler target that is no engine object; it lives on the test's stack beside the event.
struct Plain {
    int total = 0;
    void Add(int v) { total += v; }
};

class EventTest : public EngineTest {};
} // namespace

TEST_F(EventTest, HandlersAreRemovedByIdentity)
{
    Event<int> e;
    Plain a, b;
    e += Delegate<int>(&a, &Plain::Add);
    e += Delegate<int>(&b, &Plain::Add);
    e -= Delegate<int>(&a, &Plain::Add);
    e.Invoke(5);
    EXPECT_EQ(a.total, 0);
    EXPECT_EQ(b.total, 5);

    // Kept in a variable because a lambda has no other identity: this delegate can be removed
    // later, whereas one made from the same source text can't.
    Delegate<int> lambda([&](int v) { a.total += v * 10; });
    e += lambda;
    e -= Delegate<int>([&](int v) { a.total += v * 10; }); // another lambda is another handler
    e.Invoke(1);
    // 10 and not 0 shows that the removal with the other lambda took nothing away.
    EXPECT_EQ(a.total, 10);
    e -= lambda;
    e.Invoke(1);
    EXPECT_EQ(a.total, 10);
}

TEST_F(EventTest, RemovesOnlyTheFirstOfDuplicates)
{
    Event<int> e;
    Plain a;
    e += Delegate<int>(&a, &Plain::Add);
    e += Delegate<int>(&a, &Plain::Add);
    e -= Delegate<int>(&a, &Plain::Add);
    e.Invoke(1);
    EXPECT_EQ(a.total, 1);
}

// The second handler adds another copy of the late one on each call. In the second invocation only
// the copy from the first is in the list, hence a total of 1.
TEST_F(EventTest, InvocationUsesTheListAsItWasWhenItBegan)
{
    Event<int> e;
    auto* first = GameObject::Create("A")->AddComponent<Listener>();
    first->source = &e;
    Plain late;
    e += Delegate<int>(first, &Listener::RemoveSelf);
    e += Delegate<int>([&](int) { e += Delegate<int>(&late, &Plain::Add); });
    e.Invoke(1);
    EXPECT_EQ(first->hits, 1);
    EXPECT_EQ(late.total, 0); // added during the invocation: runs from the next one
    e.Invoke(1);
    EXPECT_EQ(first->hits, 1);
    EXPECT_EQ(late.total, 1);
}

// Room made for later handlers changes nothing a caller sees, even when a handler makes it during an
// invocation (the list being walked must not move under it).
TEST_F(EventTest, RoomMadeAheadKeepsTheHandlersAndTheInvocationInProgress)
{
    Event<int> e;
    e.Reserve(4);
    EXPECT_TRUE(e.Empty());
    std::vector<int> order;
    e += Delegate<int>([&](int) { order.push_back(1); });
    e += Delegate<int>([&](int) {
        order.push_back(2);
        // Large enough to make the list move while it is being walked; the third handler must
        // still run afterwards.
        e.Reserve(256);
    });
    e += Delegate<int>([&](int) { order.push_back(3); });
    e.Invoke(0);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(e.Count(), 3u);
    e.Invoke(0);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 2, 3}));
}

// Clearing empties the event for the next invocation, also from inside a handler: the invocation in progress
// still runs every handler it began with, and handlers added afterwards run alone.
TEST_F(EventTest, ClearingEmptiesTheEventEvenDuringAnInvocation)
{
    Event<int> e;
    Plain a, b, late;
    e += Delegate<int>(&a, &Plain::Add);
    e += Delegate<int>([&](int) { e.Clear(); });
    e += Delegate<int>(&b, &Plain::Add);
    e.Invoke(1);
    // Both ran once, b even though the handler before it had cleared the event.
    EXPECT_EQ(a.total + b.total, 2);
    EXPECT_TRUE(e.Empty());
    e.Invoke(1);
    EXPECT_EQ(a.total + b.total, 2);

    e += Delegate<int>(&a, &Plain::Add);
    e.Clear();
    e += Delegate<int>(&late, &Plain::Add);
    e.Invoke(3);
    // Still 1 from the first invocation: the handler added again was cleared before it could run.
    EXPECT_EQ(a.total, 1);
    EXPECT_EQ(late.total, 3);
    EXPECT_EQ(e.Count(), 1u);
}

TEST_F(EventTest, HandlersOfDestroyedObjectsAreSkipped)
{
    Event<int> e;
    int heard = 0;
    auto* gone = GameObject::Create("A")->AddComponent<Listener>();
    auto* kept = GameObject::Create("B")->AddComponent<Listener>();
    for (Listener* listener : {gone, kept}) {
        listener->heard = &heard;
        e += Delegate<int>(listener, &Listener::OnValue);
    }
    // Destroying the object takes its component along, and the step lets that happen before the
    // event is invoked. The handler is never removed from the event, so skipping it is left to the
    // invocation.
    Object::Destroy(&gone->gameObject());
    runtime.Step(0.0f);
    e.Invoke(1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(kept->hits, 1);
}

TEST_F(EventTest, AThrowingHandlerIsLoggedAndTheRestStillRun)
{
    Event<int> e;
    int total = 0;
    e += [&](int v) { total += v; };
    e += [](int) { throw std::runtime_error("bad value"); };
    e += [](int) { throw 42; };
    e += [&](int v) { total += v * 10; };
    LogCapture log;
    e.Invoke(2);
    // 2 from the first handler and 20 from the last, so neither exception stopped the others. The
    // thrown 42 is no std::exception and has no text to show, hence "unknown exception".
    EXPECT_EQ(total, 22);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "An event handler failed: bad value"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "An event handler failed: unknown exception"));
}

// Setting a second handler replaces the first, so only b receives the 2. Invoke returns whether
// there was a handler to call.
TEST_F(EventTest, SlotHoldsOneHandler)
{
    Slot<int> slot;
    Plain a, b;
    EXPECT_FALSE(slot.Invoke(1));
    slot.Set(Delegate<int>(&a, &Plain::Add));
    slot.Set(Delegate<int>(&b, &Plain::Add));
    EXPECT_TRUE(slot.Invoke(2));
    EXPECT_EQ(a.total, 0);
    EXPECT_EQ(b.total, 2);
    EXPECT_TRUE(slot.Is(Delegate<int>(&b, &Plain::Add)));
    slot.Clear();
    EXPECT_FALSE(slot.IsSet());
}

TEST(LogTest, CaptureRecordsExactMessagesAndNests)
{
    LogCapture outer;
    Log::Warning("outer {}", 1);
    {
        // While it lives, the inner capture takes the messages and the outer one doesn't see them;
        // the scope ends it before the outer is examined.
        LogCapture inner;
        Log::Error("inner");
        EXPECT_TRUE(inner.Contains(LogLevel::Error, "inner"));
    }
    EXPECT_TRUE(outer.Contains(LogLevel::Warning, "outer 1"));
    EXPECT_FALSE(outer.Contains("inner"));
}
