#include "platform/app/GameFrame.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/MainThread.hpp"

void GameFrame::Step(Scene& scene, float deltaTime) {
    Time::BeginFrame(deltaTime);
    scene.RunUpdate();
    MainThread::Drain();
    scene.EndFrame();
}
