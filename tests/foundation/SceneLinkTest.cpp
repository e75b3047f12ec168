#include <gtest/gtest.h>

#include "foundation/SceneLink.hpp"
#include "support/SceneFixture.hpp"

namespace {

class Answer {
public:
    virtual ~Answer() = default;
    virtual int Value() const = 0;
};

class FixedAnswer : public Answer {
public:
    explicit FixedAnswer(int value) : value(value) {}
    int Value() const override { return value; }

private:
    int value;
};

using AnswerLink = SceneLink<Answer>;

class SceneLinkTest : public SceneFixture {};

TEST_F(SceneLinkTest, ASceneWithNothingLinkedAnswersNone) { EXPECT_EQ(AnswerLink::Of(*scene), nullptr); }

TEST_F(SceneLinkTest, TheLinkedObjectAnswersUntilItUnlinks) {
    FixedAnswer answer(7);
    AnswerLink::Link(*scene, answer);
    ASSERT_NE(AnswerLink::Of(*scene), nullptr);
    EXPECT_EQ(AnswerLink::Of(*scene)->Value(), 7);
    AnswerLink::Unlink(*scene, answer);
    EXPECT_EQ(AnswerLink::Of(*scene), nullptr);
}

// A scene load builds the new game manager before the old one is disabled: the old
// one's unlinking must not take the new one's link away.
TEST_F(SceneLinkTest, AnOldObjectUnlinkingLeavesTheNewerLinkInPlace) {
    FixedAnswer old(1);
    FixedAnswer newer(2);
    AnswerLink::Link(*scene, old);
    AnswerLink::Link(*scene, newer);
    AnswerLink::Unlink(*scene, old);
    ASSERT_NE(AnswerLink::Of(*scene), nullptr);
    EXPECT_EQ(AnswerLink::Of(*scene)->Value(), 2);
}

} // namespace
