/*
 * Checks how an Event calls its handlers, removes them and drops them, also while a raise is under
 * way. The first two tests need only the Event and a list that records the calls. In the
 * EventDestroy tests Raiser raises its event from Update, so stepping a frame drives the handlers,
 * and these destroy the raiser's own object while it is still raising. Ref handles then show when
 * the object is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "tests/platform/core/CoreTestSupport.h"

using namespace Platform;
using CoreTest::Frames;

namespace {

TEST(EventTest, HandlersRunInOrderAndAreRemovedByIdOrOwner) {
    Event<int> changed;
    std::vector<std::string> calls;
    int owner = 0;
    int first = changed.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    changed.Add(&owner, [&](int v) { calls.push_back("b" + std::to_string(v)); });
    changed.Add(&owner, [&](int v) { calls.push_back("c" + std::to_string(v)); });
    changed.Invoke(1);
    // Remove reports whether the id was still subscribed, so the same id gives true once and false
    // after that.
    EXPECT_TRUE(changed.Remove(first));
    EXPECT_FALSE(changed.Remove(first));
    changed.Invoke(2);
    EXPECT_EQ(changed.RemoveOwner(&owner), 2);
    changed.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "b2", "c2"}));
    EXPECT_TRUE(changed.Empty());
}

TEST(EventTest, RemovalsAndAdditionsDuringARaise) {
    Event<> raised;
    std::vector<std::string> calls;
    int selfId = 0, laterId = 0;
    selfId = raised.Add([&] {
        calls.push_back("self");
        raised.Remove(selfId);
    });
    raised.Add([&] {
        calls.push_back("remover");
        raised.Remove(laterId);
        raised.Add([&] { calls.push_back("added"); });
    });
    // The remover captured laterId by reference; it gets its value here, before the first Invoke,
    // so the right handler is removed.
    laterId = raised.Add([&] { calls.push_back("later"); });
    raised.Invoke();
    // A handler removed before its turn is skipped, and one added during the raise waits for the
    // next raise.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "remover"}));
    calls.clear();
    raised.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "added"}));
}

// Raises its event from Update; the handlers may destroy it.
class Raiser : public Component {
public:
    Event<Raiser&> OnTick;
    void Update() override { OnTick.Invoke(*this); }
};

class EventDestroy : public CoreTest::CoreFixture {};

TEST_F(EventDestroy, AHandlerMayDestroyTheRaiserAtOnceOrAtTheEndOfTheFrame) {
    auto* object = GameObject::Create("raiser");
    auto* raiser = object->AddComponent<Raiser>();
    Ref<GameObject> handle(object);
    int later = 0;
    raiser->OnTick.Add([](Raiser& r) { Object::DestroyImmediate(&r.GetGameObject()); });
    raiser->OnTick.Add([&](Raiser&) { ++later; });
    Frames(1);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(later, 1); // subscribed handlers still hear the raise that ended the raiser

    auto* deferred = GameObject::Create("deferred")->AddComponent<Raiser>();
    Ref<Raiser> deferredHandle(deferred);
    int ticks = 0;
    deferred->OnTick.Add([&](Raiser& r) {
        ++ticks;
        Object::Destroy(&r.GetGameObject());
        EXPECT_TRUE(deferredHandle); // alive until the end of the frame
        EXPECT_FALSE(r.IsActiveAndEnabled());
    });
    Frames(2);
    // Destroy deactivates the object at once, so the second frame brings no further Update and no
    // second tick.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(deferredHandle, nullptr);
    EXPECT_TRUE(World::Instance().Roots().empty());
}

TEST_F(EventDestroy, HandlersOfADestroyedOwnerAreDropped) {
    Event<int> changed;
    auto* listener = GameObject::Create("listener")->AddComponent<Raiser>();
    int heard = 0;
    changed.Add(listener, [&](int) { ++heard; });
    changed.Invoke(1);
    Object::DestroyImmediate(&listener->GetGameObject()); // without removing its handler
    // The listener doubles as the owner key; once it is destroyed its handler is neither called
    // nor counted.
    changed.Invoke(2);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(changed.Count(), 0);
}

} // namespace
