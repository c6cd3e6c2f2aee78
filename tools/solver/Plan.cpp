#include "Plan.h"

#include <cmath>
#include <cstdio>

namespace solver {

namespace {
double Dist(engine::Vec2 a, engine::Vec2 b) { return std::hypot(double(a.x - b.x), double(a.y - b.y)); }

// Frames of the stroke's drag, as the driver counts them, rounded up so the nose is
// never asked to turn before it reached a corner.
double StrokeSeconds(const Stroke& st, engine::Vec2 start, const ScriptSettings& s, std::vector<double>* legs) {
    double total = 0;
    engine::Vec2 at = start;
    for (const engine::Vec2& p : st.points) {
        double t = std::max(s.frameTime, std::ceil(Dist(at, p) / s.speed / s.frameTime) * s.frameTime);
        if (legs) legs->push_back(t);
        total += t;
        at = p;
    }
    return total;
}

// The nose comes home a few points a frame, one point per frame it grew.
double HomeSeconds(double dragSeconds, const ScriptSettings& s) {
    return dragSeconds / std::max(1.0, s.returnRate) + 0.25;
}

std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}
}  // namespace

std::string LeadInScript(const ScriptSettings& s) {
    // Half a frame short, so rounding can never add a frame.
    return s.leadInFrames > 0 ? "{\"wait\": " + Num(s.frameTime * (s.leadInFrames - 0.5)) + "}\n" : "";
}

double Plan::Length(engine::Vec2 start) const {
    double total = 0;
    for (const Stroke& st : strokes) {
        engine::Vec2 at = start;
        for (const engine::Vec2& p : st.points) {
            total += Dist(at, p);
            at = p;
        }
    }
    return total;
}

size_t Plan::Turns() const {
    size_t n = 0;
    for (const Stroke& st : strokes) n += st.points.size();
    return n;
}

std::string ToScript(const Plan& plan, const ScriptSettings& s, bool leadIn, bool tail) {
    std::string out;
    if (leadIn) out += LeadInScript(s);
    for (const Stroke& st : plan.strokes) {
        if (st.points.empty()) continue;
        if (st.wait > 0) out += "{\"wait\": " + Num(st.wait) + "}\n";
        out += "{\"press\": [" + Num(s.press.x) + ", " + Num(s.press.y) + "]}\n";
        std::vector<double> legs;
        double drag = StrokeSeconds(st, s.press, s, &legs);
        for (size_t i = 0; i < st.points.size(); ++i)
            out += "{\"move\": [" + Num(st.points[i].x) + ", " + Num(st.points[i].y) + "], \"over\": " + Num(legs[i]) +
                   "}\n";
        out += "{\"wait\": " + Num(s.frameTime * 2) + "}\n";
        out += "{\"release\": true}\n";
        out += "{\"wait\": " + Num(HomeSeconds(drag, s)) + "}\n";
    }
    // Time for the win animation and the hand-over to the game manager.
    if (tail) out += "{\"wait\": 2.5}\n";
    return out;
}

double ScriptSeconds(const Plan& plan, const ScriptSettings& s) {
    double total = 2.5;
    for (const Stroke& st : plan.strokes) {
        if (st.points.empty()) continue;
        double drag = StrokeSeconds(st, s.press, s, nullptr);
        total += st.wait + drag + s.frameTime * 2 + HomeSeconds(drag, s);
    }
    return total;
}

}  // namespace solver
