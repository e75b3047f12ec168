/*
 * Checks the order in which a registry lists pointers to its members: by the comparison passed to
 * Sorted, with ties settled by the order of registration. The members belong to the tests, and
 * their keys can change without the registry noticing until MarkUnsorted is called.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/SortedRegistry.hpp"

namespace {

struct Member {
    std::string name;
    int key;
};

// Strictly less, so members with equal keys are equivalent and the registry's tie rule decides
// between them.
bool LowerKeyFirst(const Member& a, const Member& b) { return a.key < b.key; }

std::vector<std::string> Names(const std::vector<Member*>& members) {
    std::vector<std::string> names;
    for (const Member* m : members) names.push_back(m->name);
    return names;
}

TEST(SortedRegistryTest, EqualKeysFollowTheRegistrationOrderEitherWay) {
    // b has the lowest key and leads both lists. The other three tie on 1, and only their order is
    // reversed.
    Member a{"a", 1}, b{"b", 0}, c{"c", 1}, d{"d", 1};
    SortedRegistry<Member> oldest(SortedRegistry<Member>::Ties::OldestFirst);
    SortedRegistry<Member> newest(SortedRegistry<Member>::Ties::NewestFirst);
    for (Member* m : {&a, &b, &c, &d}) {
        oldest.Add(m);
        newest.Add(m);
    }
    EXPECT_EQ(Names(oldest.Sorted(LowerKeyFirst)), (std::vector<std::string>{"b", "a", "c", "d"}));
    EXPECT_EQ(Names(newest.Sorted(LowerKeyFirst)), (std::vector<std::string>{"b", "d", "c", "a"}));
}

TEST(SortedRegistryTest, AKeyChangeShowsOnlyAfterMarkUnsorted) {
    Member a{"a", 1}, b{"b", 2};
    SortedRegistry<Member> registry(SortedRegistry<Member>::Ties::OldestFirst);
    registry.Add(&a);
    registry.Add(&b);
    EXPECT_EQ(Names(registry.Sorted(LowerKeyFirst)), (std::vector<std::string>{"a", "b"}));
    // The key is now 3 against b's 2, so the stored order is out of date.
    a.key = 3;
    EXPECT_EQ(Names(registry.Sorted(LowerKeyFirst)), (std::vector<std::string>{"a", "b"})) << "the order is kept";
    registry.MarkUnsorted();
    EXPECT_EQ(Names(registry.Sorted(LowerKeyFirst)), (std::vector<std::string>{"b", "a"}));
}

TEST(SortedRegistryTest, AddingTwiceListsOnceAndRemovingTakesItOut) {
    Member a{"a", 0}, b{"b", 0};
    SortedRegistry<Member> registry(SortedRegistry<Member>::Ties::OldestFirst);
    registry.Add(&a);
    registry.Add(&b);
    registry.Add(&a);
    EXPECT_EQ(Names(registry.Sorted(LowerKeyFirst)), (std::vector<std::string>{"a", "b"}))
        << "a keeps its first registration";
    registry.Remove(&a);
    EXPECT_EQ(Names(registry.Sorted(LowerKeyFirst)), (std::vector<std::string>{"b"}));
    // Removal forgets the old place, so a now comes behind b.
    registry.Add(&a);
    EXPECT_EQ(Names(registry.Sorted(LowerKeyFirst)), (std::vector<std::string>{"b", "a"})) << "registered anew, last";
}

} // namespace
