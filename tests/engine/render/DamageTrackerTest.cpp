/*
 * Checks which parts of the target must be drawn again when one draw list follows another. Each
 * test passes lists to DamageTracker::Update in frame order, then reads Full and Rects, which
 * describe the change since the Update before; the first call therefore only sets the frame to
 * compare with. Marked and Join work out the expected rectangles apart from the tracker. The case
 * table covers pairs of lists, and the later tests cover texture changes, target size, merging and
 * scaled quads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DamageTracker.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace damagetracker {

constexpr int kW = 200, kH = 200;

// Quad bounds as the tracker marks them: whole pixels and one more on each side.
ClipRect Marked(float x, float y, float w, float h) {
    // Marked(10, 10, 20, 20) runs from 9 to 31 on both axes, giving {9, 9, 22, 22}.
    const int x0 = int(std::floor(x)) - 1, y0 = int(std::floor(y)) - 1;
    const int x1 = int(std::ceil(x + w)) + 1, y1 = int(std::ceil(y + h)) + 1;
    // The extra pixel must not leave the target: a 4 pixel quad at 0 gives -1 to 5, cut to 0 to 5.
    return ClipRect{x0, y0, x1 - x0, y1 - y0}.Intersect({0, 0, kW, kH});
}

// The smallest rectangle around both, including ground that neither covers. An empty rectangle is
// not skipped: {0, 0, 0, 0} would stretch the result to the origin.
ClipRect Join(const ClipRect& a, const ClipRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// Draw lists take these as raw pointers, so a Textures object has to outlive the lists built from
// it. The first two are the same size, which leaves only their identity to tell them apart.
struct Textures {
    std::shared_ptr<Texture> a = Texture::FromRgba(4, 4, nullptr, "a");
    std::shared_ptr<Texture> b = Texture::FromRgba(4, 4, nullptr, "b");
    std::shared_ptr<Texture> big = Texture::FromRgba(64, 64, nullptr, "big");
};

using Build = std::function<void(DrawList&, Textures&)>;

// The three quads lie far apart, so a change to one gives a rectangle that touches no other.
void Scene(DrawList& l, Textures& t) {
    l.AddRect({10, 10, 20, 20}, Color::White(), t.a.get());
    l.AddRect({100, 100, 30, 30}, Color::White(), t.b.get());
    l.AddRect({150, 20, 10, 10}, Color::White());
}

// A 10x10 picture at (x, y) under an 80x80 grey panel at (panelX, 10) of that alpha, or
// over it.
Build Panel(float x, float y, float panelX = 10, float alpha = 1, bool over = false) {
    // Captures by value because the builder runs after Panel has returned.
    return [=](DrawList& l, Textures& t) {
        if (over) l.AddRect({panelX, 10, 80, 80}, Color{0.5f, 0.5f, 0.5f, alpha});
        l.AddRect({x, y, 10, 10}, Color::White(), t.a.get());
        // Later quads paint over earlier ones. A panel at x 10 reaches to 90, so it hides a
        // picture at 20 or 40 but not one at 120, and with alpha below 1 it hides nothing.
        if (!over) l.AddRect({panelX, 10, 80, 80}, Color{0.5f, 0.5f, 0.5f, alpha});
    };
}

// A pair of frames and the damage the second should give. The first frame is always cleared to
// black; clearAfter applies to the second.
struct Case {
    std::string name;
    Build before, after;
    Color clearAfter = Color::Black();
    std::vector<ClipRect> expected;  // empty: nothing; {full}: the whole target
};

const ClipRect kFull{0, 0, kW, kH};

std::vector<Case> Cases() {
    return {
        {"unchanged", Scene, Scene, Color::Black(), {}},
        {"moved",
         Scene,
         [](DrawList& l, Textures& t) {
             // The old bounds, 9 to 31, and the new ones, 13 to 35, overlap, so a single rectangle
             // {9, 9, 26, 22} is expected.
             l.AddRect({14, 10, 20, 20}, Color::White(), t.a.get());
             l.AddRect({100, 100, 30, 30}, Color::White(), t.b.get());
             l.AddRect({150, 20, 10, 10}, Color::White());
         },
         Color::Black(),
         {Join(Marked(10, 10, 20, 20), Marked(14, 10, 20, 20))}},
        {"moved far: two rectangles",
         Scene,
         [](DrawList& l, Textures& t) {
             l.AddRect({10, 10, 20, 20}, Color::White(), t.a.get());
             l.AddRect({100, 100, 30, 30}, Color::White(), t.b.get());
             // Joined, the old and new places would cover 12 by 162 pixels, 1944 in all, against
             // 288 for two separate 12 by 12 rectangles.
             l.AddRect({150, 170, 10, 10}, Color::White());
         },
         Color::Black(),
         {Marked(150, 20, 10, 10), Marked(150, 170, 10, 10)}},
        {"recoloured",
         Scene,
         [](DrawList& l, Textures& t) {
             l.AddRect({10, 10, 20, 20}, Color::White(), t.a.get());
             l.AddRect({100, 100, 30, 30}, Color{1, 0, 0, 1}, t.b.get());
             l.AddRect({150, 20, 10, 10}, Color::White());
         },
         Color::Black(),
         {Marked(100, 100, 30, 30)}},
        {"added between",
         Scene,
         [](DrawList& l, Textures& t) {
             l.AddRect({10, 10, 20, 20}, Color::White(), t.a.get());
             // Pushes the later quads one place down the list. They still have to match their old
             // selves, so comparing by position alone would mark too much.
             l.AddRect({60, 60, 5, 5}, Color::White(), t.a.get());
             l.AddRect({100, 100, 30, 30}, Color::White(), t.b.get());
             l.AddRect({150, 20, 10, 10}, Color::White());
         },
         Color::Black(),
         {Marked(60, 60, 5, 5)}},
        {"removed",
         Scene,
         [](DrawList& l, Textures& t) {
             l.AddRect({10, 10, 20, 20}, Color::White(), t.a.get());
             l.AddRect({150, 20, 10, 10}, Color::White());
         },
         Color::Black(),
         {Marked(100, 100, 30, 30)}},
        {"other texture",
         Scene,
         [](DrawList& l, Textures& t) {
             l.AddRect({10, 10, 20, 20}, Color::White(), t.b.get());
             l.AddRect({100, 100, 30, 30}, Color::White(), t.b.get());
             l.AddRect({150, 20, 10, 10}, Color::White());
         },
         Color::Black(),
         {Marked(10, 10, 20, 20)}},
        {"order of two overlapping swapped",
         [](DrawList& l, Textures& t) {
             l.AddRect({10, 10, 20, 20}, Color::White(), t.a.get());
             l.AddRect({20, 20, 20, 20}, Color::White(), t.b.get());
         },
         [](DrawList& l, Textures& t) {
             // Either quad could be seen as the one that moved. The expected result pins the
             // choice: the quad at 10 is kept and the whole quad at 20 is marked, not just the
             // overlap.
             l.AddRect({20, 20, 20, 20}, Color::White(), t.b.get());
             l.AddRect({10, 10, 20, 20}, Color::White(), t.a.get());
         },
         Color::Black(),
         {Marked(20, 20, 20, 20)}},
        {"clip moved over unchanged content",
         [](DrawList& l, Textures& t) {
             l.PushClip({0, 0, 100, 50});
             l.AddRect({0, 0, 200, 200}, Color::White(), t.a.get());
             l.PopClip();
         },
         [](DrawList& l, Textures& t) {
             // Only rows 50 to 59 are new, but the quad's whole clipped area is expected. The
             // extra pixel on each side is cut off by the clip, so the result ends at exactly 100
             // by 60.
             l.PushClip({0, 0, 100, 60});
             l.AddRect({0, 0, 200, 200}, Color::White(), t.a.get());
             l.PopClip();
         },
         Color::Black(),
         {{0, 0, 100, 60}}},
        {"clear colour", Scene, Scene, Color{0, 0, 1, 1}, {kFull}},
        {"most of the target",
         Scene,
         [](DrawList& l, Textures& t) {
             Scene(l, t);
             // Its marked bounds are 191 by 191, about 91% of the target, and at that share the
             // whole target is drawn instead.
             l.AddRect({0, 0, 190, 190}, Color{0, 0, 0, 0.5f});
         },
         Color::Black(),
         {kFull}},
        // Behind a panel drawn over it in both frames (an opaque fill): nothing shows.
        {"moved behind a later opaque panel", Panel(20, 20), Panel(40, 30), Color::Black(), {}},
        {"moved out from behind a panel", Panel(20, 20), Panel(120, 20), Color::Black(), {Marked(120, 20, 10, 10)}},
        {"moved behind a translucent panel",
         Panel(20, 20, 10, 0.9f),
         Panel(22, 20, 10, 0.9f),
         Color::Black(),
         {Join(Marked(20, 20, 10, 10), Marked(22, 20, 10, 10))}},
        {"moved behind a panel that moved too",
         Panel(20, 20),
         Panel(22, 20, 12),
         Color::Black(),
         {Join(Marked(10, 10, 80, 80), Marked(12, 10, 80, 80))}},
        {"over the panel",
         Panel(20, 20, 10, 1, true),
         Panel(40, 30, 10, 1, true),
         Color::Black(),
         {Marked(20, 20, 10, 10), Marked(40, 30, 10, 10)}},
        {"nothing drawn where it is clipped away",
         Scene,
         [](DrawList& l, Textures& t) {
             Scene(l, t);
             // Neither extra quad has a visible pixel: the first lies outside this 5 by 5 clip,
             // the second ends at -30, off the target.
             l.PushClip({0, 0, 5, 5});
             l.AddRect({50, 50, 20, 20}, Color::White(), t.a.get());
             l.PopClip();
             l.AddRect({-50, -50, 20, 20}, Color::White(), t.a.get());
         },
         Color::Black(),
         {}},
    };
}

TEST(DamageTracker, ListPairsGiveTheirDamage) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // New textures and a new tracker for each case, so no earlier frame takes part. Both lists
        // share the textures, otherwise even unchanged quads would differ.
        Textures t;
        DamageTracker tracker;
        DrawList before, after;
        c.before(before, t);
        c.after(after, t);
        tracker.Update(before, Color::Black(), kW, kH);
        EXPECT_TRUE(tracker.Full()) << "a first frame is drawn whole";
        tracker.Update(after, c.clearAfter, kW, kH);
        // The size is tested first so that an empty list is not indexed.
        EXPECT_EQ(tracker.Full(), c.expected.size() == 1 && c.expected[0] == kFull);
        // With equal counts and distinct expected rectangles, finding each one below proves the
        // sets equal, in whatever order the tracker lists them.
        ASSERT_EQ(tracker.Rects().size(), c.expected.size());
        for (const ClipRect& want : c.expected) {
            bool found = false;
            for (const ClipRect& got : tracker.Rects()) found = found || got == want;
            EXPECT_TRUE(found) << "missing {" << want.x << ", " << want.y << ", " << want.w << ", " << want.h << "}";
        }
    }
}

TEST(DamageTracker, TextureContentSizeAndInvalidateRedraw) {
    Textures t;
    DamageTracker tracker;
    DrawList l;
    Scene(l, t);
    tracker.Update(l, Color::Black(), kW, kH);
    tracker.Update(l, Color::Black(), kW, kH);
    EXPECT_TRUE(tracker.Rects().empty());
    // New pixels in the same texture object (a video frame, a label drawn again).
    t.b->MarkDirty();
    // The list itself is untouched, so the change can only be seen by asking the texture during
    // Update.
    tracker.Update(l, Color::Black(), kW, kH);
    ASSERT_EQ(tracker.Rects().size(), 1u);
    EXPECT_EQ(tracker.Rects()[0], Marked(100, 100, 30, 30));
    tracker.Update(l, Color::Black(), kW, kH + 10);
    EXPECT_TRUE(tracker.Full());
    // Even a full redraw is listed as a rectangle, at the new size.
    EXPECT_EQ(tracker.Rects()[0], (ClipRect{0, 0, kW, kH + 10}));
    tracker.Invalidate();
    tracker.Update(l, Color::Black(), kW, kH + 10);
    EXPECT_TRUE(tracker.Full());
    // Invalidate costs one full frame; after it, comparison works again.
    tracker.Update(l, Color::Black(), kW, kH + 10);
    EXPECT_TRUE(tracker.Rects().empty());
}

TEST(DamageTracker, ANewTextureWhereAFreedOneLivedIsNoMatch) {
    DrawList l;
    DamageTracker tracker;
    auto draw = [&](const Texture* tex) {
        l.Clear();
        l.AddRect({10, 10, 20, 20}, Color::White(), tex);
        tracker.Update(l, Color::Black(), kW, kH);
    };
    auto first = Texture::FromRgba(4, 4, nullptr, "skin");
    draw(first.get());
    const uint64_t version = first->Version();
    // Freed before the next one is made, so the allocator may reuse the address. The list still
    // holds the old pointer until draw clears it.
    first.reset();
    auto second = Texture::FromRgba(4, 4, nullptr, "skin");
    // Size and name are equal and the address may be too, so the version is what tells the two
    // apart, whether or not the memory was reused.
    EXPECT_NE(second->Version(), version);
    draw(second.get());
    ASSERT_EQ(tracker.Rects().size(), 1u);
    EXPECT_EQ(tracker.Rects()[0], Marked(10, 10, 20, 20));
}

TEST(DamageTracker, ScatteredChangesMergeIntoAFewRectanglesCoveringThemAll) {
    DamageSettings s = DefaultDamageSettings();
    // Ten dots move, more than may be reported one by one, so merging is forced.
    s.maxRects = 4;
    DamageTracker tracker(s);
    auto draw = [&](float shift) {
        DrawList l;
        // Two rows of five: i = 7 gives column 2 and row 1, so x 80 and y 150.
        for (int i = 0; i < 10; ++i) l.AddRect({float(i % 5) * 40 + shift, float(i / 5) * 150, 4, 4}, Color::White());
        tracker.Update(l, Color::Black(), kW, kH);
    };
    draw(0);
    draw(1);
    // A full redraw would cover every dot and make the checks below prove nothing.
    ASSERT_FALSE(tracker.Full());
    EXPECT_LE(tracker.Rects().size(), 4u);
    for (int i = 0; i < 10; ++i) {
        const ClipRect moved = Join(Marked(float(i % 5) * 40, float(i / 5) * 150, 4, 4),
                                    Marked(float(i % 5) * 40 + 1, float(i / 5) * 150, 4, 4));
        bool covered = false;
        // A rectangle holds the dot's old and new place when cutting one with the other leaves
        // that area whole. Which dots share a rectangle is left open.
        for (const ClipRect& r : tracker.Rects()) covered = covered || r.Intersect(moved) == moved;
        EXPECT_TRUE(covered) << i;
    }
}

// Under the software renderer a scaled copy is drawn whole: a rectangle touching one
// grows to hold it, and one drawn a texel a pixel is clipped freely.
TEST(DamageTracker, ScaledCopiesWidenTheDamageToThemselves) {
    Textures t;
    DamageSettings s = DefaultDamageSettings();
    s.wholeScaledQuads = true;
    // Keeps the share limit out of this test, so the grown rectangle is compared as it is.
    s.fullShare = 1.0f;
    for (bool scaled : {true, false}) {
        SCOPED_TRACE(scaled ? "scaled" : "one texel a pixel");
        DamageTracker tracker(s);
        auto draw = [&](float x) {
            DrawList l;
            // The texture is 64 by 64, so a width of 100 stretches it along x alone, and that
            // already counts as scaled.
            l.AddRect({20, 20, scaled ? 100.0f : 64.0f, 64}, Color::White(), t.big.get());
            l.AddRect({x, 30, 4, 4}, Color::White());
            tracker.Update(l, Color::Black(), kW, kH);
        };
        draw(30);
        draw(31);
        ASSERT_EQ(tracker.Rects().size(), 1u);
        const ClipRect dot = Join(Marked(30, 30, 4, 4), Marked(31, 30, 4, 4));
        // The dot's damage is {29, 29, 7, 6}. It lies inside the scaled quad's {19, 19, 102, 66},
        // so the join is the quad's whole area.
        EXPECT_EQ(tracker.Rects()[0], scaled ? Join(dot, Marked(20, 20, 100, 64)) : dot);
    }
}

}  // namespace damagetracker
