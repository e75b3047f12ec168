#include "hud/ResumeCountdown.hpp"

#include <string>
#include <utility>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/tween/Tweener.hpp"
#include "platform/ui/Text.hpp"

namespace {
// Each number arrives a little large and settles in a fifth of its second.
constexpr float PopScale = 1.35f;
constexpr float SettleTime = 0.2f;
} // namespace

void ResumeCountdown::Run(std::function<void()> done) {
    GetGameObject().GetScene().Service<Tweener>().CancelAll(GetGameObject());
    whenDone = std::move(done);
    GetGameObject().SetActive(true);
    ShowNumber(From);
}

void ResumeCountdown::ShowNumber(int value) {
    Tweener& tweener = GetGameObject().GetScene().Service<Tweener>();
    if (value <= 0) {
        number = 0;
        GetGameObject().SetActive(false);
        auto done = std::move(whenDone);
        whenDone = nullptr;
        if (done) done();
        return;
    }
    number = value;
    if (Label) Label->SetText(std::to_string(value));
    Transform& transform = GetTransform();
    transform.SetLocalScale(glm::vec3(PopScale, PopScale, 1.0f));
    tweener.Scale(transform, glm::vec3(1.0f), SettleTime).SetEase(Ease::EaseOutQuad);
    tweener.DelayedCall(&GetGameObject(), NumberTime, [this, value] { ShowNumber(value - 1); });
}

void ResumeCountdown::OnDisable() {
    // Hidden from outside (the level cleared): the count is over without its ending.
    if (number == 0) return;
    number = 0;
    whenDone = nullptr;
    GetGameObject().GetScene().Service<Tweener>().CancelAll(GetGameObject());
}
