#include "platform/app/GameFrame.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/MainThread.hpp"
#include "platform/physics/ContactSystem.hpp"
#include "platform/tween/Tweener.hpp"

void GameFrame::Step(Scene& scene, float deltaTime) {
    Time::BeginFrame(deltaTime);
    // Only scenes that ever had a collider have the service.
    if (auto* contacts = scene.FindService<ContactSystem>()) contacts->Step();
    scene.RunUpdate();
    if (auto* tweener = scene.FindService<Tweener>()) tweener->Advance(Time::DeltaTime());
    MainThread::Drain();
    scene.EndFrame();
}
