#include "support/SceneFixture.hpp"

#include "platform/app/GameFrame.hpp"

void SceneFixture::SetUp() {
    Time::Reset();
    Random::Seed(1);
    Screen::SetSize(1080, 1920);
    SceneManager::Reset();
    log = std::make_unique<LogCapture>();
    scene = std::make_unique<Scene>();
}

void SceneFixture::TearDown() {
    scene.reset();
    log.reset();
}

void SceneFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        GameFrame::Step(*scene, Time::FixedStep);
    }
}
