/*
 * Simulates particles in world space and draws each as a rotated, tinted quad. Update passes the
 * frame time to Simulate, which moves and removes old particles, then fires bursts and steady
 * emission through Emit, and runs the stop action once emission has ended and no particle is left.
 * Play and Stop only switch emission and its clock, so particles already alive finish their lives
 * unless cleared. BuildDraw reads the same particle list and puts them all in one batch with one
 * texture.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;

// A 32 px disc with a soft edge, made once.
const Texture* DotTexture() {
    static std::shared_ptr<Texture> tex = [] {
        constexpr int n = 32;
        std::vector<uint8_t> px(n * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // Opaque out to three quarters of the radius, then fading to nothing at the rim: d
                // = 0.9 gives 0.4, stored as 102.
                float a = Clamp01((1.0f - d) * 4.0f);
                uint8_t* p = &px[size_t(y * n + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = uint8_t(std::lround(a * 255));
            }
        return Texture::FromRgba(n, n, px.data(), "particle-dot");
    }();
    return tex.get();
}
}  // namespace

void ParticleSystem::Awake() {
    if (main.playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // A pooled effect coming back plays again from the start.
    if (Started() && main.playOnAwake) {
        particles_.clear();
        Play();
    }
}

void ParticleSystem::Play() {
    // A second call while playing leaves the clock alone. A real start resets clock, debt and
    // bursts but keeps particles still alive.
    if (playing_) return;
    playing_ = true;
    stopActionDone_ = false;
    time_ = 0;
    emitDebt_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    // The stop action is not run here; Simulate runs it once the list is empty.
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // A running emitter asks for none on most frames: its pose is not needed then.
    if (count <= 0 || int(particles_.size()) >= main.maxParticles) return;
    Random& rng = Engine::Current().Rng();
    Transform& t = transform();
    Vec2 origin = t.Position().XY();
    Vec3 up3 = t.Up();
    float baseAngle = std::atan2(up3.y, up3.x);
    for (int i = 0; i < count && int(particles_.size()) < main.maxParticles; ++i) {
        Particle p;
        float spread = main.shapeAngle * kDeg2Rad;
        // shapeAngle is the full spread around the object's up direction: 60 degrees gives up to
        // 30 either side.
        float ang = baseAngle + (rng.Value() - 0.5f) * spread;
        Vec2 dir{std::cos(ang), std::sin(ang)};
        // The square root spreads particles evenly over the disc's area; without it they would
        // crowd the centre. A draw of 0.25 lands at half the radius.
        float r = main.shapeRadius * std::sqrt(rng.Value());
        float ra = rng.Value() * 2 * kPi;
        p.position = origin + Vec2{std::cos(ra), std::sin(ra)} * r;
        p.velocity = dir * rng.Range(main.startSpeedMin, main.startSpeedMax);
        // Kept above zero because BuildDraw divides the age by it.
        p.lifetime = std::max(1e-3f, rng.Range(main.startLifetimeMin, main.startLifetimeMax));
        p.size = rng.Range(main.startSizeMin, main.startSizeMax);
        p.rotation = rng.Range(main.startRotationMin, main.startRotationMax);
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    for (auto& p : particles_) {
        p.velocity.y -= kGravity * main.gravityModifier * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    // Removal comes before emission, so the dead free their places under maxParticles, and new
    // particles start unmoved at age 0.
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles_.end());
    if (playing_) {
        float prev = time_;
        time_ += dt;
        float dur = std::max(main.duration, 1e-3f);
        // Bursts whose time has come in this step (all of them on a loop wrap).
        while (true) {
            // Bursts must be sorted by time, since the scan stops at the first one still to come.
            // With duration 1, a step from 0.9 to 1.2 fires the remaining bursts due, wraps to 0.2
            // and fires those up to 0.2.
            for (; nextBurst_ < main.bursts.size(); ++nextBurst_) {
                if (main.bursts[nextBurst_].time > time_) break;
                Emit(main.bursts[nextBurst_].count);
            }
            if (time_ < dur) break;
            if (!main.looping) {
                playing_ = false;
                break;
            }
            time_ -= dur;
            prev -= dur;
            nextBurst_ = 0;
        }
        // prev is the time before this step, so the step in which a one-shot effect ends still
        // emits its share.
        if (playing_ || prev < dur) {
            emitDebt_ += main.rateOverTime * dt;
            // The fraction is carried over: a rate of 10 at 0.016 s adds 0.16 a step, so the
            // seventh step reaches 1.12, emits one and keeps 0.12.
            int n = int(emitDebt_);
            emitDebt_ -= float(n);
            Emit(n);
        }
    }
    // Checked after emission, so particles born in the last step delay the action until they die.
    if (!playing_ && particles_.empty() && !stopActionDone_) RunStopAction();
}

void ParticleSystem::RunStopAction() {
    // Set before acting, so that if the action leads to Play, the flag Play resets stays reset.
    stopActionDone_ = true;
    switch (main.stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            gameObject().SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            Object::Destroy(&gameObject());
            break;
        case ParticleStopAction::Recycle:
            Engine::Current().Pool().Recycle(&gameObject());
            break;
    }
}

void ParticleSystem::BuildDraw(DrawList& list, const Viewport& view) {
    if (particles_.empty()) return;
    const Texture* tex = nullptr;
    PixelRect uv{0, 0, 1, 1};
    float maxSize = 0;
    // One texture serves the whole batch, so it is chosen for the largest starting size.
    for (const auto& p : particles_) maxSize = std::max(maxSize, p.size);
    if (sprite)
        tex = sprite->TextureFor(maxSize * view.pixelsPerUnit, maxSize * view.pixelsPerUnit, &uv);
    else
        tex = DotTexture();
    if (!tex) return;
    auto span = list.AddTriangles(tex, int(particles_.size()) * 4, int(particles_.size()) * 6);
    if (!span.vertices) return;
    const Vec2 corner[4] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    const Vec2 tc[4] = {{uv.x, uv.y}, {uv.x + uv.w, uv.y}, {uv.x + uv.w, uv.y + uv.h}, {uv.x, uv.y + uv.h}};
    for (size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        float life = Clamp01(p.age / p.lifetime);
        float s = p.size * Lerp(main.sizeOverLifetimeStart, main.sizeOverLifetimeEnd, life);
        Color c = main.startColor * Color::Lerp(main.colorOverLifetimeStart, main.colorOverLifetimeEnd, life);
        float rc = std::cos(p.rotation * kDeg2Rad), rs = std::sin(p.rotation * kDeg2Rad);
        for (int k = 0; k < 4; ++k) {
            Vec2 o = corner[k] * s;
            Vec2 w = p.position + Vec2{o.x * rc - o.y * rs, o.x * rs + o.y * rc};
            Vec2 px = view.WorldToPixel(w);
            DrawVertex& v = span.vertices[i * 4 + size_t(k)];
            v.x = px.x;
            v.y = px.y;
            v.u = tc[k].x;
            v.v = tc[k].y;
            SetVertexColor(v, c);
        }
        static constexpr int q[6] = {0, 1, 2, 0, 2, 3};
        // Particle i owns four vertices and six indices: particle 2 has vertices 8 to 11 and
        // indices 12 to 17, its two triangles sharing the diagonal 0-2.
        for (int k = 0; k < 6; ++k) span.indices[i * 6 + size_t(k)] = span.base + int(i) * 4 + q[k];
    }
}

}  // namespace engine
