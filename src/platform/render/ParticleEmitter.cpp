/*
 * Simulates a pool of particles and turns them into textured quads for one batch. Burst and Step
 * both pass their births through Kept, which applies the reduced-motion share, and then through
 * Birth, which draws the random launch values. Step ages and moves what is alive before it adds
 * the stream's births. Draw fetches the sprite texture and has AppendQuads project each visible
 * particle from world units to screen pixels.
 */
#include "platform/render/ParticleEmitter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.hpp"
#include "platform/render/ParticleRandom.hpp"
#include "platform/render/RenderBackend.hpp"
#include "platform/render/Sprite.hpp"

namespace {

constexpr float DegreesToRadians = 3.14159265f / 180.0f;

// Image rows run top to bottom: the quad's bottom edge samples v = 1.
constexpr std::array<glm::vec2, 4> SpriteUvs{glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f), glm::vec2(1.0f, 0.0f),
                                             glm::vec2(0.0f, 0.0f)};

} // namespace

ParticleView ParticleView::Of(const Camera& camera, glm::ivec2 screenPixels) {
    const glm::vec2 screen(screenPixels);
    return {camera.DrawnCentre(), screen / camera.ViewSize(), screen * 0.5f};
}

// The random source is kept by pointer and not owned, so it must outlive the emitter.
ParticleEmitter::ParticleEmitter(const ParticleLook& look, int capacity, ParticleRandom& random)
    : look(look), capacity(std::max(capacity, 0)), random(&random) {
    // The member is meant here, not the parameter of the same name: it is clamped to 0, while a
    // negative parameter would turn into a huge size.
    particles.reserve(static_cast<std::size_t>(this->capacity));
    batch.Reserve(this->capacity);
    // The quad keeps the sprite's proportions, its longer side the particle's size.
    if (look.Picture) {
        const glm::vec2 native = look.Picture->NativeSize();
        const float longer = std::max(native.x, native.y);
        // Half extents for a particle of size 1: a 200 by 100 sprite gives 0.5 by 0.25. A sprite
        // without a size keeps the square default.
        if (longer > 0.0f) halfShape = native / (2.0f * longer);
    }
}

// Doubling the half extents makes the longer side 1, so a 200 by 100 sprite with RasterPixels 64
// gives 64 by 32. A very thin sprite still gets one pixel across.
glm::ivec2 ParticleEmitter::RasterSize() const {
    const float side = static_cast<float>(std::max(look.RasterPixels, 1));
    return {std::max(1, static_cast<int>(std::lround(2.0f * halfShape.x * side))),
            std::max(1, static_cast<int>(std::lround(2.0f * halfShape.y * side)))};
}

// The fraction left in owed is shared by bursts and the stream. At a share of 0.25, three bursts
// of one particle birth nothing and the fourth births one.
int ParticleEmitter::Kept(float wanted) {
    owed += wanted * share;
    // A hair over the sum, so shares such as a tenth do not lose a birth to rounding.
    const float whole = std::floor(owed + 1e-4f);
    owed -= whole;
    return static_cast<int>(whole);
}

void ParticleEmitter::Burst(glm::vec2 at, int count, Color colour, glm::vec2 carried) {
    const int births = Kept(static_cast<float>(std::max(count, 0)));
    for (int i = 0; i < births; ++i) Birth(at, colour, carried);
}

void ParticleEmitter::Birth(glm::vec2 at, Color colour, glm::vec2 carried) {
    // A birth refused by a full pool is lost, not postponed, because Kept has already taken it off
    // owed.
    if (static_cast<int>(particles.size()) >= capacity) return;
    ParticleRandom& r = *random;
    const float heading = r.Range(look.AngleMin, look.AngleMax) * DegreesToRadians;
    const float speed = r.Range(look.SpeedMin, look.SpeedMax);
    const float away = r.Range(0.0f, 360.0f) * DegreesToRadians;
    // The square root spreads births evenly over the disc instead of crowding its centre: a value
    // of 0.25 lands at half the radius, which encloses a quarter of the area.
    const float distance = look.SpreadRadius * std::sqrt(r.Value());
    Particle p;
    p.position = at + distance * glm::vec2(std::cos(away), std::sin(away));
    p.velocity = carried + speed * glm::vec2(std::cos(heading), std::sin(heading));
    p.age = 0.0f;
    // The floor keeps age / lifetime defined wherever the look's curves are evaluated.
    p.lifetime = std::max(r.Range(look.LifetimeMin, look.LifetimeMax), 0.001f);
    p.angle = look.RandomRotation ? r.Range(0.0f, 360.0f) : 0.0f;
    p.spin = r.Range(look.SpinMin, look.SpinMax);
    p.size = r.Range(look.SizeMin, look.SizeMax);
    p.tint = colour;
    particles.push_back(p);
}

void ParticleEmitter::Step(float dt) {
    if (dt <= 0.0f) return;
    // Drag as a factor of the step, so a long step never turns the velocity around.
    const float keep = 1.0f / (1.0f + look.Drag * dt);
    std::size_t i = 0;
    while (i < particles.size()) {
        Particle& p = particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Order does not matter to the look: the last one fills the gap.
            p = particles.back();
            // i stays where it is, so the particle moved into the gap, not yet stepped, gets its
            // turn next.
            particles.pop_back();
            continue;
        }
        // Velocity changes before position, so this step's gravity and drag already count in the
        // move. With Drag 2 and a step of 0.5, keep is 0.5.
        p.velocity = (p.velocity + look.Gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
        ++i;
    }
    // Coming after the loop, new births are not aged or moved until the next step.
    if (rate > 0.0f) {
        const int births = Kept(rate * dt);
        for (int k = 0; k < births; ++k) Birth(position, tint, glm::vec2(0.0f));
    }
}

Color ParticleEmitter::CurrentColor(const Particle& p) const { return look.Tint.Evaluate(p.age / p.lifetime) * p.tint; }

void ParticleEmitter::AppendQuads(const ParticleView& view, glm::vec2 screen, QuadBatch& out) const {
    for (const Particle& p : particles) {
        const float t = p.age / p.lifetime;
        const Color colour = CurrentColor(p);
        if (colour.a <= 0.0f) continue;
        const float size = p.size * look.Scale.Evaluate(t);
        glm::vec2 across, up;
        const float speed = glm::length(p.velocity);
        if (look.StretchSeconds > 0.0f && speed > 0.0f) {
            // Laid along the flight: the sprite's up axis points where it goes.
            const glm::vec2 dir = p.velocity / speed;
            // These are half extents, hence the 0.5: at speed 400 and StretchSeconds 0.05 the quad
            // is 20 long, unless the sprite's own height is greater.
            up = dir * std::max(size * halfShape.y, 0.5f * speed * look.StretchSeconds);
            // The flight direction turned a quarter clockwise, so across and up keep the same
            // handedness as in the unstretched case.
            across = glm::vec2(dir.y, -dir.x) * (size * halfShape.x);
        } else {
            const float a = p.angle * DegreesToRadians;
            const glm::vec2 x(std::cos(a), std::sin(a));
            across = x * (size * halfShape.x);
            up = glm::vec2(-x.y, x.x) * (size * halfShape.y);
        }
        const glm::vec2 centre = (p.position - view.Centre) * view.PixelsPerUnit + view.HalfScreen;
        const glm::vec2 a = across * view.PixelsPerUnit, u = up * view.PixelsPerUnit;
        // No corner lies further from the centre than this on either axis, so the test may keep a
        // quad just off screen but never drops a visible one.
        const float reach = std::abs(a.x) + std::abs(a.y) + std::abs(u.x) + std::abs(u.y);
        if (centre.x + reach < 0.0f || centre.y + reach < 0.0f || centre.x - reach > screen.x ||
            centre.y - reach > screen.y) {
            continue;
        }
        // Corners run from the bottom-left counter-clockwise, matching the order of SpriteUvs.
        out.AddQuad({centre - a - u, centre + a - u, centre + a + u, centre - a + u}, colour, SpriteUvs);
    }
}

void ParticleEmitter::Draw(RenderBackend& backend, const ParticleView& view, glm::vec2 screen) {
    if (particles.empty() || !look.Picture) return;
    const TextureId texture = backend.SpriteTexture(*look.Picture, RasterSize());
    if (texture == NoTexture) return;
    batch.Clear();
    AppendQuads(view, screen, batch);
    batch.Draw(backend, texture, look.Blend);
}
