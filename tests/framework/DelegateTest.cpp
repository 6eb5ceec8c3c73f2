/*
 * Exercises delegates, which bind a free function or an object with one of its methods, and
 * signals, which hold delegates and call them on Emit. The bound functions append a line to the
 * shared vector calls, so a test sees both who ran and in what order; SelfRemover counts its calls
 * instead. The fixture empties the vector before each test, and a test that checks several
 * emissions clears it in between.
 */
#include "framework/Delegate.h"
#include "framework/Signal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> calls;

struct Base {
    virtual ~Base() = default;
    virtual void hit(int value) { calls.push_back("base " + std::to_string(value)); }
    void ping() { calls.push_back("ping " + name); }
    void pong() { calls.push_back("pong " + name); }
    // The parameter is taken by value and then changed, so the test can tell whether the change
    // reaches the caller's string.
    void take(std::string text) { text += "!"; calls.push_back(text); }
    std::string name = "b";
};

struct Derived : Base {
    void hit(int value) override { calls.push_back("derived " + std::to_string(value)); }
};

void freeFunction(int value) { calls.push_back("free " + std::to_string(value)); }

struct SelfRemover {
    Signal0<void>* signal = nullptr;
    int called = 0;
    void fire()
    {
        ++called;
        // Disconnect gets no handle: the delegate to remove is built again from the same object
        // and method and found by equality. This runs inside Emit, so the signal must cope with
        // losing the very delegate it is calling.
        signal->Disconnect(this, &SelfRemover::fire);
    }
};

class DelegateTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
};

TEST_F(DelegateTest, EmptyUntilBoundAndAfterNull)
{
    Delegate1<void, int> d;
    EXPECT_TRUE(d.empty());
    d = &freeFunction;
    EXPECT_FALSE(d.empty());
    d(3);
    EXPECT_EQ(calls, std::vector<std::string>{"free 3"});
    d = nullptr;
    EXPECT_TRUE(d.empty());
}

TEST_F(DelegateTest, VirtualMethodReachesDynamicClass)
{
    Derived derived;
    // The cast makes the object's type agree with &Base::hit. Calling through a pointer to a
    // virtual method still dispatches on the real class, hence "derived 7".
    Delegate1<void, int> d(static_cast<Base*>(&derived), &Base::hit);
    d(7);
    EXPECT_EQ(calls, std::vector<std::string>{"derived 7"});
}

TEST_F(DelegateTest, StringArgumentIsTheCalleesOwnCopy)
{
    Base b;
    Delegate1<void, std::string> d(&b, &Base::take);
    std::string text = "word";
    d(text);
    EXPECT_EQ(text, "word");
    EXPECT_EQ(calls, std::vector<std::string>{"word!"});
}

TEST_F(DelegateTest, EqualityAndOrderFollowObjectThenFunction)
{
    Base first;
    Base second;
    Delegate0<void> a(&first, &Base::ping);
    Delegate0<void> b(&first, &Base::ping);
    Delegate0<void> c(&second, &Base::ping);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // std::less gives a total order even for pointers to unrelated objects, which the built-in
    // operator does not promise.
    EXPECT_EQ(a < c, std::less<const void*>()(&first, &second));
    EXPECT_FALSE(a < b);
    // Equal delegates must not be less than each other in either direction, or an ordered
    // container would keep both.
    EXPECT_FALSE(b < a);
}

TEST_F(DelegateTest, SignalKeepsOneOfEqualDelegatesAndCallsEveryObject)
{
    Base first;
    first.name = "first";
    Base second;
    second.name = "second";
    Signal0<void> signal;
    signal.Connect(&first, &Base::ping);
    signal.Connect(&first, &Base::ping);
    signal.Connect(&second, &Base::ping);
    signal.Emit();
    ASSERT_EQ(calls.size(), 2u);
    // Calls run in ascending order of the bound object's address.
    std::vector<std::string> expected = std::less<const void*>()(&first, &second)
        ? std::vector<std::string>{"ping first", "ping second"}
        : std::vector<std::string>{"ping second", "ping first"};
    EXPECT_EQ(calls, expected);
}

// The objects of an array lie in ascending address order, so the emission order is known
// whatever order they were connected in: by object, then by function, a free function (no
// object) first; each distinct delegate once.
TEST_F(DelegateTest, EmissionFollowsDelegateOrderNotConnectionOrder)
{
    Derived objects[4];
    for (int i = 0; i < 4; ++i) {
        objects[i].name = std::to_string(i);
    }
    // Objects 2 and 0 appear twice, so six connections must lead to four calls.
    const int connectionOrder[] = {2, 0, 3, 1, 2, 0};
    Signal0<void> signal;
    for (int i : connectionOrder) {
        signal.Connect(static_cast<Base*>(&objects[i]), &Base::ping);
    }
    signal.Emit();
    EXPECT_EQ(calls, (std::vector<std::string>{"ping 0", "ping 1", "ping 2", "ping 3"}));

    // Two methods of one object are two delegates, called in the order of their function bytes.
    calls.clear();
    Signal0<void> both;
    both.Connect(static_cast<Base*>(&objects[1]), &Base::pong);
    both.Connect(static_cast<Base*>(&objects[1]), &Base::ping);
    both.Emit();
    const Delegate0<void> ping(static_cast<Base*>(&objects[1]), &Base::ping);
    const Delegate0<void> pong(static_cast<Base*>(&objects[1]), &Base::pong);
    // If the two compared equal, the signal would keep one of them and the expected pair below
    // would make no sense.
    ASSERT_NE(ping, pong);
    // The source does not fix which function sorts first, so the expectation asks the delegates'
    // own comparison.
    EXPECT_EQ(calls, ping < pong ? (std::vector<std::string>{"ping 1", "pong 1"})
                                 : (std::vector<std::string>{"pong 1", "ping 1"}));

    // A free function has no object, so it comes before every bound delegate; the virtual
    // method reaches each object's override.
    calls.clear();
    Signal1<void, int> hits;
    hits.Connect(static_cast<Base*>(&objects[3]), &Base::hit);
    hits.Connect(Delegate1<void, int>(&freeFunction));
    hits.Connect(static_cast<Base*>(&objects[0]), &Base::hit);
    hits.Emit(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"free 5", "derived 5", "derived 5"}));
}

TEST_F(DelegateTest, DisconnectingUnknownDelegateChangesNothing)
{
    Base connected;
    Base stranger;
    Signal1<void, int> signal;
    signal.Connect(static_cast<Base*>(&connected), &Base::hit);
    // The method is the same and just the object differs, so a match on the function alone would
    // wrongly remove the connected delegate.
    signal.Disconnect(static_cast<Base*>(&stranger), &Base::hit);
    signal.Emit(1);
    EXPECT_EQ(calls, std::vector<std::string>{"base 1"});
}

TEST_F(DelegateTest, DelegateMayDisconnectItselfWhileEmitting)
{
    Signal0<void> signal;
    SelfRemover remover{&signal};
    signal.Connect(&remover, &SelfRemover::fire);
    signal.Emit();
    // By now the signal is empty, and emitting it must do nothing; the count therefore stays at 1.
    signal.Emit();
    EXPECT_EQ(remover.called, 1);
    EXPECT_TRUE(signal.empty());
}

} // namespace
