/*
 * Exercises how a per-type single component is found in the scene, created when none is there, and
 * refused after its destruction, with the captured log showing which of these paths a lookup took.
 * The tests put components on named objects and then ask Instance() for them. Each test counts on
 * starting with no cached instance and no destroyed mark left over from another. Messages are
 * compared as whole strings, so rewording one in the singleton breaks these tests.
 */
#include "foundation/Singleton.hpp"
#include "support/SceneFixture.hpp"

namespace {

class TestManager : public Singleton<TestManager> {};
class OtherManager : public Singleton<OtherManager> {};

class SingletonTest : public SceneFixture {
protected:
    TestManager* Place(const std::string& name) { return Create(name)->AddComponent<TestManager>(); }
    std::size_t InfoCount() const { return log->Texts(LogLevel::Info).size(); }
};

TEST_F(SingletonTest, PlacedInstanceIsFoundOnceThenServedSilently) {
    TestManager* placed = Place("Managers");
    EXPECT_EQ(TestManager::Instance(), placed);
    EXPECT_EQ(log->Texts(LogLevel::Info),
              (std::vector<std::string>{"[Singleton] Using instance already created: Managers"}));
    EXPECT_EQ(TestManager::Instance(), placed);
    EXPECT_EQ(InfoCount(), 1u) << "a cached hit logs nothing";
}

TEST_F(SingletonTest, MissingInstanceIsCreatedPersistentAndReused) {
    TestManager* made = TestManager::Instance();
    ASSERT_NE(made, nullptr);
    GameObject& holder = made->GetGameObject();
    EXPECT_EQ(holder.Name(), "(singleton) TestManager");
    EXPECT_TRUE(holder.IsPersistentAcrossScenes());
    EXPECT_EQ(log->Texts(LogLevel::Info),
              (std::vector<std::string>{"[Singleton] An instance of TestManager is needed in the scene, so "
                                        "'(singleton) TestManager (GameObject)' was created with "
                                        "PersistentAcrossScenes."}));
    SceneManager::Register("empty", [](Scene&) {});
    SceneManager::LoadScene("empty");
    Step();
    EXPECT_EQ(TestManager::Instance(), made) << "it survives the scene load";
}

// The search that meets two instances reports the error and keeps the one placed first. The second
// lookup leaves the error count at 1, because it is answered from the kept instance without
// searching again.
TEST_F(SingletonTest, DuplicatesAreReportedAndTheFirstIsKept) {
    TestManager* first = Place("a");
    Place("b");
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(log->Texts(LogLevel::Error),
              (std::vector<std::string>{"[Singleton] Something went really wrong  - there should never be more "
                                        "than 1 singleton! Reopening the scene might fix it."}));
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(log->Texts(LogLevel::Error).size(), 1u);
}

TEST_F(SingletonTest, InactiveInstanceIsNotFound) {
    TestManager* hidden = Place("hidden");
    hidden->GetGameObject().SetActive(false);
    TestManager* found = TestManager::Instance();
    // The inactive component still exists, yet the lookup passes it over and makes a holder of its
    // own.
    EXPECT_NE(found, hidden);
    EXPECT_EQ(found->GetGameObject().Name(), "(singleton) TestManager");
}

TEST_F(SingletonTest, AfterDestructionNoneIsMadeAgainButALiveOneIsFound) {
    TestManager* placed = Place("a");
    ASSERT_EQ(TestManager::Instance(), placed);
    // The destruction gets a frame to go through before the next lookup.
    scene->Destroy(&placed->GetGameObject());
    Step();
    const std::string warning = "[Singleton] Instance 'TestManager' already destroyed on application quit. "
                                "Won't create again - returning null.";
    EXPECT_EQ(TestManager::Instance(), nullptr);
    EXPECT_EQ(TestManager::Instance(), nullptr);
    // Unlike a cached hit, a refused lookup is logged each time: two calls, two warnings.
    EXPECT_EQ(log->CountOf(LogLevel::Warning, warning), 2u);

    TestManager* late = Place("late");
    EXPECT_EQ(TestManager::Instance(), late) << "a live instance is still found while quitting";
}

TEST_F(SingletonTest, StaticsArePerType) {
    TestManager* placed = Place("a");
    ASSERT_EQ(TestManager::Instance(), placed);
    scene->Destroy(&placed->GetGameObject());
    Step();
    // If the destroyed mark were shared between types, this lookup would return null because of
    // TestManager.
    EXPECT_NE(OtherManager::Instance(), nullptr);
}

} // namespace
