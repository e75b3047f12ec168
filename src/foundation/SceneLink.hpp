#pragma once

#include "platform/core/Scene.hpp"

// The one object of a scene that answers for an interface a lower folder declares: the
// tunnel's items and the heroine ask their questions through such an interface, and the
// game manager, which sits above them, links itself in while it is enabled. A scene
// with nothing linked answers nullptr, and callers treat that as "no level in play".
template <class Interface>
class SceneLink : public SceneService {
public:
    explicit SceneLink(Scene& /*scene*/) {}

    static Interface* Of(const Scene& scene) {
        const SceneLink* link = scene.FindService<SceneLink>();
        return link ? link->linked : nullptr;
    }

    static void Link(Scene& scene, Interface& target) { scene.Service<SceneLink>().linked = &target; }

    // Only the linked object unlinks itself, so a new one linked before the old one was
    // disabled stays linked.
    static void Unlink(Scene& scene, const Interface& target) {
        SceneLink* link = scene.FindService<SceneLink>();
        if (link && link->linked == &target) link->linked = nullptr;
    }

private:
    Interface* linked = nullptr;
};
