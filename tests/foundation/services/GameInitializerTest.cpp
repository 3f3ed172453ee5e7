/*
 * Runs the service initializer against fake services, stepping the frame loop by hand and
 * comparing what happened with exact expectations. A test typically builds the initializer first,
 * hangs services under it, calls DoInit and then steps frames. Services and the initializer's
 * events write to one journal, so a single list shows in which frame and phase each start, finish
 * and report took place. Timing matters: initialisation without waits runs inside DoInit, while
 * its success or failure is reported at the end of a later frame. Other tests check flags, logs
 * and the run's task for failures, cancellation, missing dependencies and repeated runs.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "tests/foundation/services/ServicesTestSupport.h"

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Tovrik::GameInitializer::GameServicesBase;

namespace {

class Pipeline : public ServicesTesting::ServicesFixture {};

TEST_F(Pipeline, ServicesStartByOrderAndWaitersSeeTheirServicesOneUpdateAfterTheirEndOfFrame) {
    auto* initializer = MakeInitializer();
    auto* audio = AddService("Audio", 1);
    auto* level = AddService("Level", 2, nullptr, {Ref<GameServicesBase>(audio)});
    // One wait makes Level span two updates: it starts in frame 2, when Audio is seen, and
    // finishes in frame 3.
    level->initFrames = 1;
    auto* shop = AddService("Shop", 3, nullptr, {Ref<GameServicesBase>(level), Ref<GameServicesBase>(audio)});
    AddService("Haptics", 0);

    // The task is kept so its outcome can be checked at the end; no frame has been stepped yet,
    // hence the "f0 outside" stamps.
    Task<void> run = initializer->DoInit();
    // Services without waits run their initialisation inside DoInit itself, by order.
    EXPECT_THAT(journal, ElementsAre("f0 outside: init Haptics", "f0 outside: done Haptics",
                                     "f0 outside: init Audio", "f0 outside: done Audio"));
    // An assertion that stops the test, because the indexes 0 and 3 below need four entries.
    ASSERT_EQ(initializer->servicesList().size(), 4u);
    EXPECT_EQ(initializer->servicesList()[0]->serviceName(), "Haptics");
    EXPECT_EQ(initializer->servicesList()[3]->serviceName(), "Shop");

    // The last expected line falls in frame 4, so the fifth step also shows that nothing further
    // is written.
    Frames(5);
    EXPECT_THAT(journal, ElementsAre("f0 outside: init Haptics", "f0 outside: done Haptics",
                                     "f0 outside: init Audio", "f0 outside: done Audio",
                                     // initialised one end of frame after their initialisation
                                     "f1 end: ok Haptics", "f1 end: ok Audio",
                                     // Level sees Audio at the next update and takes one frame
                                     "f2 update: init Level", "f3 update: done Level", "f3 end: ok Level",
                                     // Shop waits for both, so for Level
                                     "f4 update: init Shop", "f4 update: done Shop", "f4 end: ok Shop"));
    EXPECT_TRUE(shop->isInitialized());
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_TRUE(initializer->isInitialized());
}

TEST_F(Pipeline, InitializerIsInitialisedOnlyWhenItsLastServiceIs) {
    auto* initializer = MakeInitializer();
    auto* slow = AddService("Slow", 1);
    slow->initFrames = 2;
    initializer->DoInit().Forget("test run");
    // Slow is suspended twice: frame 1 ends its first wait and frame 2 its second, so one step
    // must leave the initializer unfinished.
    Frames(1);
    EXPECT_FALSE(initializer->isInitialized());
    Frames(1); // its initialisation ends in frame 2, its success at that frame's end
    EXPECT_TRUE(slow->isInitialized());
    EXPECT_TRUE(initializer->isInitialized());
}

TEST_F(Pipeline, EqualOrdersStartInHierarchyOrderAndInactiveServicesAreLeftOut) {
    auto* initializer = MakeInitializer();
    auto* first = AddService("First", 5);
    // This service sits on a child of First's object, so with equal orders it comes directly after
    // First and before First's later siblings.
    AddService("FirstChild", 5, &first->GetGameObject());
    auto* grouping = GameObject::Create("Group", _root);
    AddService("Nested", 5, grouping);
    AddService("Last", 5);
    // Created fifth and nested in the group, yet order 1 puts it ahead of everything with order 5.
    AddService("Early", 1, grouping);
    auto* inactive = AddService("Inactive", 0);
    // With order 0 it would head the list if it counted, so its absence from the journal below
    // shows that it was left out.
    inactive->GetGameObject().SetActive(false);

    initializer->DoInit().Forget("test run");
    EXPECT_THAT(journal,
                ElementsAre("f0 outside: init Early", "f0 outside: done Early", "f0 outside: init First",
                            "f0 outside: done First", "f0 outside: init FirstChild",
                            "f0 outside: done FirstChild", "f0 outside: init Nested",
                            "f0 outside: done Nested", "f0 outside: init Last", "f0 outside: done Last"));
    // Six services were added; the inactive one is not listed.
    EXPECT_EQ(initializer->servicesList().size(), 5u);
    Frames(1);
    EXPECT_TRUE(initializer->isInitialized());
    EXPECT_EQ(inactive->initCount, 0);
}

TEST_F(Pipeline, FailingServiceIsReportedAndNoLongerHoldsUpStartUp) {
    LogCapture log;
    auto* initializer = MakeInitializer();
    auto* broken = AddService("Broken", 1);
    broken->initFrames = 1;
    // Thrown after the single wait, so the failure happens in the update of frame 1 and is
    // reported at that frame's end.
    broken->failWith = "the table has no rows";
    auto* dependent = AddService("Dependent", 2, nullptr, {Ref<GameServicesBase>(broken)});

    Task<void> run = initializer->DoInit();
    Frames(4);
    EXPECT_THAT(journal, ElementsAre("f0 outside: init Broken",
                                     // reported like a success, one end of frame after the failure
                                     "f1 end: error Broken (the table has no rows)",
                                     // the service waiting for it goes on at the next update
                                     "f2 update: init Dependent", "f2 update: done Dependent",
                                     "f2 end: ok Dependent"));
    EXPECT_FALSE(broken->isInitialized());
    EXPECT_TRUE(broken->hasInitError());
    EXPECT_TRUE(dependent->isInitialized());
    EXPECT_TRUE(initializer->isInitialized());
    // A service's failure goes to the error event and its own flag; the run's task still succeeds.
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_TRUE(log.Contains("Broken | OnError: the table has no rows"));
    EXPECT_TRUE(log.Contains("Dependent goes on without Broken"));
    // The exception must be taken up by the pipeline and not surface as the failure of a task
    // nobody looked at.
    EXPECT_FALSE(log.Contains("unhandled failure"));
}

TEST_F(Pipeline, FailureBeforeTheFirstWaitIsReportedToo) {
    auto* initializer = MakeInitializer();
    auto* broken = AddService("Broken", 1);
    // With initFrames left at 0 the exception is thrown during the DoInit call itself, before any
    // suspension, yet the error event still waits for the end of frame 1.
    broken->failWith = "no save record";
    initializer->DoInit().Forget("test run");
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("f0 outside: init Broken", "f1 end: error Broken (no save record)"));
    EXPECT_TRUE(initializer->isInitialized());

    // A later run tries it again; once it works it reports success.
    broken->failWith.clear();
    // This run starts between frames 1 and 2, so its success is reported at the end of frame 2.
    initializer->DoInit().Forget("second run");
    Frames(1);
    EXPECT_TRUE(broken->isInitialized());
    EXPECT_FALSE(broken->hasInitError());
    // The journal still holds the first run's lines, so just the newest one is compared.
    EXPECT_EQ(journal.back(), "f2 end: ok Broken");
}

TEST_F(Pipeline, WaitsForServicesTheRunNeverStartsAreLoggedAndSkipped) {
    LogCapture log;
    auto* initializer = MakeInitializer();
    // Created without a parent, so it is active but lies outside the initializer's hierarchy.
    auto* elsewhere = GameObject::Create("Elsewhere")->AddComponent<ServicesTesting::FakeService>();
    elsewhere->SetServiceName("Elsewhere");
    auto* inactive = AddService("Sleeping", 0);
    inactive->GetGameObject().SetActive(false);
    auto* gone = AddService("Gone", 0);
    // The reference is taken while the service exists and so outlives its target, giving the third
    // kind of wait that cannot be met.
    Ref<GameServicesBase> goneRef(gone);
    Object::DestroyImmediate(&gone->GetGameObject());
    auto* waiting = AddService("Waiting", 1, nullptr,
                               {Ref<GameServicesBase>(elsewhere), Ref<GameServicesBase>(inactive), goneRef});

    initializer->DoInit().Forget("test run");
    Frames(1);
    EXPECT_THAT(journal,
                ElementsAre("f0 outside: init Waiting", "f0 outside: done Waiting", "f1 end: ok Waiting"));
    EXPECT_TRUE(waiting->isInitialized());
    EXPECT_TRUE(initializer->isInitialized());
    EXPECT_TRUE(log.Contains("Waiting waits for Elsewhere, which is not an active service under Services"));
    EXPECT_TRUE(log.Contains("Waiting waits for Sleeping, which is not an active service under Services"));
    EXPECT_TRUE(log.Contains("Waiting waits for a service that does not exist"));
}

TEST_F(Pipeline, ProgressIsTheMeanOfTheListedServices) {
    auto* initializer = MakeInitializer();
    EXPECT_FLOAT_EQ(initializer->GetProgress(), 1.0f); // never run

    auto* quick = AddService("Quick", 1);
    auto* slow = AddService("Slow", 2);
    slow->initFrames = 3;
    initializer->DoInit().Forget("test run");
    // Quick finished inside DoInit and stands at 1, Slow is still at 0, so the mean is (1 + 0) / 2
    // = 0.5.
    EXPECT_FLOAT_EQ(initializer->GetProgress(), 0.5f);
    // Slow's three waits end in frame 3, which raises its progress to 1.
    Frames(3);
    EXPECT_FLOAT_EQ(initializer->GetProgress(), 1.0f);
    EXPECT_TRUE(quick->isInitialized());
}

TEST_F(Pipeline, RunWithNoServicesCompletesAtOnce) {
    auto* initializer = MakeInitializer();
    // No frame is stepped here: without services there is no end of frame to wait for.
    Task<void> run = initializer->DoInit();
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_TRUE(initializer->isInitialized());
    EXPECT_THAT(initializer->servicesList(), IsEmpty());
    EXPECT_FLOAT_EQ(initializer->GetProgress(), 1.0f);
}

TEST_F(Pipeline, SecondRunCancelsTheFirstAndStartsOnlyUninitialisedServices) {
    auto* initializer = MakeInitializer();
    auto* ready = AddService("Ready", 1);
    auto* slow = AddService("Slow", 2);
    slow->initFrames = 3;
    Task<void> first = initializer->DoInit();
    // After this frame Ready has reported success, while Slow has finished one of its three waits.
    Frames(1);
    ASSERT_TRUE(ready->isInitialized());

    Task<void> second = initializer->DoInit();
    // Slow starts afresh between frames 1 and 2, so its waits end in frames 2, 3 and 4, and frame
    // 5 is spare.
    Frames(4);
    EXPECT_TRUE(first.IsCancelled());
    EXPECT_TRUE(second.IsSucceeded());
    EXPECT_EQ(ready->initCount, 1);
    EXPECT_EQ(slow->initCount, 2); // the first attempt was cancelled at its wait
    EXPECT_TRUE(slow->isInitialized());
}

TEST_F(Pipeline, CancelledRunLeavesWaitingServicesUninitialised) {
    auto* initializer = MakeInitializer();
    auto* slow = AddService("Slow", 1);
    slow->initFrames = 2;
    Task<void> run = initializer->DoInit();
    initializer->DoCancel();
    // Three frames exceed Slow's two waits, so an initialisation that survived the cancel would
    // have written its "done" line by now.
    Frames(3);
    EXPECT_TRUE(run.IsCancelled());
    EXPECT_FALSE(slow->isInitialized());
    EXPECT_FALSE(initializer->isInitialized());
    // Neither an "ok" nor an "error" line follows: cancellation is not reported as a failure.
    EXPECT_THAT(journal, ElementsAre("f0 outside: init Slow"));
}

TEST_F(Pipeline, ServiceDestroyedMidLoadDoesNotStallTheRun) {
    LogCapture log;
    auto* initializer = MakeInitializer();
    auto* doomed = AddService("Doomed", 1);
    // Five waits are more than the four frames stepped here, so Doomed cannot finish by itself and
    // After can go on only because Doomed was destroyed.
    doomed->initFrames = 5;
    auto* after = AddService("After", 2, nullptr, {Ref<GameServicesBase>(doomed)});
    Task<void> run = initializer->DoInit();
    Frames(1);
    Object::Destroy(&doomed->GetGameObject());
    Frames(3);
    EXPECT_TRUE(run.IsSucceeded());
    EXPECT_TRUE(after->isInitialized());
    EXPECT_TRUE(initializer->isInitialized());
    EXPECT_TRUE(log.Contains("Doomed stopped before it was initialised"));
}

TEST_F(Pipeline, DirectLoadOfAnInitialisedServiceDoesNothingUnlessForced) {
    auto* initializer = MakeInitializer();
    auto* service = AddService("Service", 1);
    initializer->DoInit().Forget("test run");
    Frames(1);
    ASSERT_TRUE(service->isInitialized());

    int successes = 0;
    // Captures the local counter by reference, so the counter must outlive both loads below.
    auto countSuccess = [&](const std::string&) { ++successes; };
    service->DoLoadService(countSuccess, nullptr, {}, false).Forget("again");
    Frames(1);
    EXPECT_EQ(service->initCount, 1);
    // The skipped load does not call the success callback either.
    EXPECT_EQ(successes, 0);

    Task<void> forced = service->DoLoadService(countSuccess, nullptr, {}, true);
    EXPECT_FALSE(service->isInitialized()); // uninitialised until its success step
    Frames(1);
    EXPECT_TRUE(forced.IsSucceeded());
    // One start came from DoInit and one from the forced load; the unforced call added none.
    EXPECT_EQ(service->initCount, 2);
    EXPECT_EQ(successes, 1);
}

} // namespace
