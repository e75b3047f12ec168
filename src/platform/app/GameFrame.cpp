#include "platform/app/GameFrame.hpp"

#include "platform/app/FrameTimings.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/MainThread.hpp"
#include "platform/services/ads/AdsSdk.hpp"
#include "platform/physics/ContactSystem.hpp"
#include "platform/tween/Tweener.hpp"

namespace {
void MarkPhase(FrameTimings* timings, FramePhase phase) {
    if (timings) timings->Mark(phase);
}
} // namespace

void GameFrame::Step(Scene& scene, float deltaTime, FrameTimings* timings) {
    Time::BeginFrame(deltaTime);
    // Only scenes that ever had a collider have the service.
    if (auto* contacts = scene.FindService<ContactSystem>()) contacts->Step();
    MarkPhase(timings, FramePhase::Contacts);
    scene.RunUpdate();
    MarkPhase(timings, FramePhase::Update);
    if (auto* tweener = scene.FindService<Tweener>()) tweener->Advance(Time::DeltaTime());
    MarkPhase(timings, FramePhase::Tweens);
    // The ad network's frame-locked clock runs its due work now, so what it posts is
    // drained on this very frame.
    AdsSdk::AdvanceClock(Time::DeltaTime());
    MainThread::Drain();
    MarkPhase(timings, FramePhase::MainThread);
    scene.EndFrame();
    MarkPhase(timings, FramePhase::EndOfFrame);
}
