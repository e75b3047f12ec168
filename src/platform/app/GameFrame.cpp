#include "platform/app/GameFrame.hpp"

#include "platform/app/FrameTimings.hpp"
#include "platform/core/AppContext.hpp"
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

FramePhase& GameFrame::Phase() {
    struct Running {
        FramePhase phase = FramePhase::Input;
    };
    return AppContext::Current().Get<Running>().phase;
}

void GameFrame::Step(Scene& scene, float deltaTime, FrameTimings* timings) {
    Time::BeginFrame(deltaTime);
    Phase() = FramePhase::Contacts;
    // Only scenes that ever had a collider have the service.
    if (auto* contacts = scene.FindService<ContactSystem>()) contacts->Step();
    MarkPhase(timings, FramePhase::Contacts);
    Phase() = FramePhase::Update;
    scene.RunUpdate();
    MarkPhase(timings, FramePhase::Update);
    Phase() = FramePhase::Tweens;
    if (auto* tweener = scene.FindService<Tweener>()) tweener->Advance(Time::DeltaTime());
    MarkPhase(timings, FramePhase::Tweens);
    // The ad network's frame-locked clock runs its due work now, so what it posts is
    // drained on this very frame.
    Phase() = FramePhase::MainThread;
    AdsSdk::AdvanceClock(Time::DeltaTime());
    MainThread::Drain();
    MarkPhase(timings, FramePhase::MainThread);
    Phase() = FramePhase::EndOfFrame;
    scene.EndFrame();
    MarkPhase(timings, FramePhase::EndOfFrame);
    Phase() = FramePhase::Input;
}
