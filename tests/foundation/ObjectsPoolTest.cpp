/*
 * Checks named pools that hand out scene objects and take them back for reuse. MakePools sets up
 * an ObjectsPool from a list of entries, Take asks it for an object by pool name, and a returned
 * object finds its pool through the poolName in its PoolObject component. Idle copies wait
 * inactive in a last-in, first-out stack; an empty pool either grows by one or, when its size is
 * fixed, answers null. The last tests turn to PooledRef, a handle that stops resolving once its
 * object has been given back.
 */
#include "foundation/ObjectsPool.hpp"
#include "foundation/PooledRef.hpp"
#include "support/SceneFixture.hpp"

namespace {

class ObjectsPoolTest : public SceneFixture {
protected:
    // The pool list is assigned between BeginBuild and EndBuild, so it is complete by the time the
    // build is closed, and the tests can take objects as soon as this returns.
    ObjectsPool* MakePools(std::vector<PoolInfo> infos) {
        scene->BeginBuild();
        auto* pools = Create("Pools")->AddComponent<ObjectsPool>();
        pools->poolInfo = std::move(infos);
        scene->EndBuild();
        return pools;
    }
    // Null comes back for an unknown pool name and for a fixed pool that has run dry. glm::quat
    // takes w first, so (1, 0, 0, 0) is no rotation.
    GameObject* Take(ObjectsPool* pools, const std::string& name) {
        return pools->GetObjectFromPool(name, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    }

    // Pool entries are given the address of a prefab, not a copy, so a prefab has to live as long
    // as a pool may still create objects from it.
    Prefab thing{"Thing", [](Scene& s) { return s.CreateGameObject("Thing"); }};
};

TEST_F(ObjectsPoolTest, LastReturnedIsHandedOutFirst) {
    // The entry's fields are the pool name, the prefab, the number of copies made up front and
    // whether that number is fixed.
    ObjectsPool* pools = MakePools({{"X", &thing, 3, true}});
    GameObject* a = Take(pools, "X");
    GameObject* b = Take(pools, "X");
    GameObject* c = Take(pools, "X");
    pools->ReturnObjectToPool(a);
    pools->ReturnObjectToPool(b);
    pools->ReturnObjectToPool(c);
    EXPECT_EQ(Take(pools, "X"), c);
    EXPECT_EQ(Take(pools, "X"), b);
    EXPECT_EQ(Take(pools, "X"), a);
}

TEST_F(ObjectsPoolTest, EmptyGrowablePoolGrowsByOneWithoutTheContainer) {
    // With no copies made up front and growth allowed, the very first Take has to create one,
    // which brings the size from 0 to 1.
    ObjectsPool* pools = MakePools({{"Grow", &thing, 0, false}});
    GameObject* first = Take(pools, "Grow");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Growing pool Grow. New size: 1"));
    EXPECT_EQ(first->GetTransform().Parent(), nullptr) << "a grown copy never passed through the container";
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(pools->FindPool("Grow")->PoolSize(), 1);
}

TEST_F(ObjectsPoolTest, FixedPoolRunsDryThenRecovers) {
    ObjectsPool* pools = MakePools({{"F", &thing, 2, true}});
    GameObject* a = Take(pools, "F");
    Take(pools, "F");
    EXPECT_EQ(Take(pools, "F"), nullptr);
    // One failed Take logs twice: first that the pool could not grow, then that there was nothing
    // to hand out.
    EXPECT_EQ(log->Texts(LogLevel::Warning),
              (std::vector<std::string>{"No object available & cannot grow pool: F",
                                        "No object available in pool. Consider setting fixedSize to false.: F"}));
    pools->ReturnObjectToPool(a);
    EXPECT_EQ(Take(pools, "F"), a);
}

TEST_F(ObjectsPoolTest, ReturningTwiceKeepsOneEntry) {
    ObjectsPool* pools = MakePools({{"X", &thing, 1, true}});
    GameObject* a = Take(pools, "X");
    pools->ReturnObjectToPool(a);
    // A second entry for the same object would later hand it to two callers at once, so the
    // repeated return is only reported.
    pools->ReturnObjectToPool(a);
    EXPECT_TRUE(log->Contains(LogLevel::Warning,
                              "Thing is already in pool. Why are you trying to return it again? Check usage."));
    EXPECT_EQ(pools->FindPool("X")->IdleCount(), 1);
}

TEST_F(ObjectsPoolTest, WrongPoolIsRefusedAndBothStacksStay) {
    ObjectsPool* pools = MakePools({{"X", &thing, 1, true}, {"Y", &thing, 1, true}});
    GameObject* x = Take(pools, "X");
    // Calls pool Y directly, since ObjectsPool would pick the pool by the object's own poolName
    // and never reach the wrong one. Both pools share a prefab, so only that recorded name tells
    // their copies apart.
    pools->FindPool("Y")->ReturnObjectToPool(x->GetComponent<PoolObject>());
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Trying to add object to incorrect pool X Y"));
    // The refused copy still counts as handed out: X has none idle, and the one in Y is Y's own.
    EXPECT_EQ(pools->FindPool("X")->IdleCount(), 0);
    EXPECT_EQ(pools->FindPool("Y")->IdleCount(), 1);
}

TEST_F(ObjectsPoolTest, ConfigurationFaultsAreReported) {
    Prefab other{"Other", [](Scene& s) { return s.CreateGameObject("Other"); }};
    ObjectsPool* pools = MakePools({{"A", &thing, 1, true}, {"", &thing, 0, true}, {"A", &other, 1, true}});
    EXPECT_EQ(log->Texts(LogLevel::Error),
              (std::vector<std::string>{"Pool 0 & 2 have the same name. Assign different names.",
                                        "Pool 1 does not have a name!"}))
        << "each index reports its own name, then its later duplicates";
    EXPECT_EQ(Take(pools, "A")->Name(), "Other") << "the later entry serves the name";
    EXPECT_EQ(Take(pools, "nope"), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Invalid pool name specified: nope"));
}

TEST_F(ObjectsPoolTest, ForeignObjectsAreIgnoredOnReturn) {
    ObjectsPool* pools = MakePools({{"X", &thing, 1, true}});
    // Two ways not to belong: the stranger has no PoolObject at all, while the orphan has one that
    // names a pool which does not exist.
    GameObject* stranger = Create("Stranger");
    pools->ReturnObjectToPool(stranger);
    GameObject* orphan = Create("Orphan");
    orphan->AddComponent<PoolObject>()->poolName = "Gone";
    pools->ReturnObjectToPool(orphan);
    EXPECT_EQ(log->Texts(LogLevel::Warning),
              (std::vector<std::string>{"Specified object is not a pooled inst: Stranger",
                                        "No pool available with name: Gone"}));
}

TEST_F(ObjectsPoolTest, IdleCopiesSitInactiveUnderTheContainer) {
    ObjectsPool* pools = MakePools({{"X", &thing, 1, true}});
    GameObject* a = Take(pools, "X");
    GameObject* container = pools->FindPool("X")->Container();
    EXPECT_EQ(container->Name(), "_Pooled_X");
    EXPECT_EQ(a->GetTransform().Parent(), &container->GetTransform()) << "handed-out copies keep the container";
    // The copy is still a child of the container, so this holds only if the container itself stays
    // active; idle copies are switched off one by one.
    EXPECT_TRUE(a->ActiveInHierarchy());
    // Moved away before the return, so the position checked at the end must come from the second
    // take and not from what the first user left.
    a->GetTransform().SetLocalPosition({3, 4, 0});
    pools->ReturnObjectToPool(a);
    EXPECT_EQ(a->GetTransform().Parent(), &container->GetTransform());
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_TRUE(a->GetComponent<PoolObject>()->isPooled);
    GameObject* again = pools->GetObjectFromPool("X", {1, 2, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(again->GetTransform().Position(), glm::vec3(1, 2, 0));
}

// A component on the pooled copies, as the tunnel's items are.
class Marker : public Component {};

TEST_F(ObjectsPoolTest, TakeHandsOutTheComponentOrGivesTheCopyBack) {
    Prefab marked{"Marked", [](Scene& s) {
                      GameObject* copy = s.CreateGameObject("Marked");
                      copy->AddComponent<Marker>();
                      return copy;
                  }};
    ObjectsPool* pools = MakePools({{"M", &marked, 1, true}, {"X", &thing, 1, true}});
    // The second argument names the caller and is put in front of the error message, as the check
    // below shows.
    Marker* marker = pools->Take<Marker>("M", "Spawner");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->GetGameObject().ActiveSelf());
    EXPECT_EQ(pools->FindPool("M")->IdleCount(), 0);

    EXPECT_EQ(pools->Take<Marker>("X", "Spawner"), nullptr);
    EXPECT_EQ(log->Texts(LogLevel::Error),
              std::vector<std::string>{"Spawner: pool 'X' hands out objects without a Marker: give its template one"});
    EXPECT_EQ(pools->FindPool("X")->IdleCount(), 1) << "the copy went straight back";
    // The only copy in M is still out with marker, so this null means an empty pool and not a
    // missing component.
    EXPECT_EQ(pools->Take<Marker>("M", "Spawner"), nullptr) << "a fixed pool run dry";
}

TEST_F(ObjectsPoolTest, AHandleTakenBeforeARecycleReadsAsNone) {
    Prefab marked{"Marked", [](Scene& s) {
                      GameObject* copy = s.CreateGameObject("Marked");
                      copy->AddComponent<Marker>();
                      return copy;
                  }};
    ObjectsPool* pools = MakePools({{"M", &marked, 1, true}});
    GameObject* copy = Take(pools, "M");
    // The same hand-out is held in four ways: by the object, by a component on it, by its
    // PoolObject and by a plain Ref for contrast.
    const PooledRef<GameObject> object(copy);
    const PooledRef<Marker> component(copy->GetComponent<Marker>());
    const PooledRef<PoolObject> pooled(copy->GetComponent<PoolObject>());
    const Ref<GameObject> plain(copy);
    EXPECT_EQ(object.Get(), copy);
    EXPECT_EQ(component.Get(), copy->GetComponent<Marker>());
    EXPECT_TRUE(pooled);

    pools->ReturnObjectToPool(copy);
    EXPECT_FALSE(object) << "given back";
    // With a single copy the pool must give out the same address again, so comparing pointers
    // cannot tell the old item from the new one; a PooledRef has to notice that the hand-out it
    // was taken for is over.
    EXPECT_EQ(Take(pools, "M"), copy) << "the pool hands out the same object";
    EXPECT_EQ(object.Get(), nullptr) << "the new item is not the one the handle was taken for";
    EXPECT_EQ(component.Get(), nullptr);
    EXPECT_EQ(pooled.Get(), nullptr);
    EXPECT_EQ(plain.Get(), copy) << "a plain Ref cannot tell";
    EXPECT_EQ(PooledRef<GameObject>(copy).Get(), copy) << "a handle taken now reaches the new item";
}

TEST_F(ObjectsPoolTest, AHandleToAnObjectOutsideThePoolsReadsAsARef) {
    GameObject* loose = Create("Loose");
    const PooledRef<GameObject> handle(loose);
    EXPECT_EQ(handle.Get(), loose);
    scene->Destroy(loose);
    // Checking after a Step makes the result independent of whether Destroy removes the object at
    // once or at the end of the frame.
    Step();
    EXPECT_EQ(handle.Get(), nullptr) << "destroyed";
}

} // namespace
