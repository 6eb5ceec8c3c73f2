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
    EXPECT_EQ(a < c, std::less<const void*>()(&first, &second));
    EXPECT_FALSE(a < b);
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

TEST_F(DelegateTest, DisconnectingUnknownDelegateChangesNothing)
{
    Base connected;
    Base stranger;
    Signal1<void, int> signal;
    signal.Connect(static_cast<Base*>(&connected), &Base::hit);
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
    signal.Emit();
    EXPECT_EQ(remover.called, 1);
    EXPECT_TRUE(signal.empty());
}

} // namespace
