/*
 * Reads JSON text into registered record types and writes it back, with each test registering the
 * types before its first read or write. Reading is lenient about which members are there, with
 * absent or null ones taking defaults, but strict about their kinds. A failed read reports the
 * path of the bad value and leaves the target record as it was.
 */
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/assets/JsonRecord.h"

using namespace engine;
using namespace assets_test;

TEST(JsonRecord, LevelMapRules) {
    RegisterTestTypes();
    LevelConfig cfg;
    std::string err;
    // Out of order, an unknown member, a missing "prefab", a null: array order decides.
    ASSERT_TRUE(JsonRecords::FromText(
        R"({"levels":[{"level":2,"prefab":7},{"level":1,"extra":"x"},{"level":3,"prefab":null}],"version":4})", cfg,
        &err))
        << err;
    ASSERT_EQ(cfg.levels.size(), 3u);
    EXPECT_EQ(cfg.levels[0].prefab, 7);
    EXPECT_EQ(cfg.levels[1].level, 1);
    EXPECT_EQ(cfg.levels[1].prefab, 0);
    EXPECT_EQ(cfg.levels[2].prefab, 0);
    // Written text holds the records' own fields, defaults included, so "extra" and "version" are
    // gone and the zero prefabs are spelled out.
    EXPECT_EQ(JsonRecords::ToText(cfg),
              R"({"levels":[{"level":2,"prefab":7},{"level":1,"prefab":0},{"level":3,"prefab":0}]})");

    // A missing list reads as empty, and reading again starts from zero.
    ASSERT_TRUE(JsonRecords::FromText("{}", cfg, &err));
    // cfg still held three levels from the first read, so an empty list proves they were cleared.
    EXPECT_TRUE(cfg.levels.empty());
}

TEST(JsonRecord, NestedRecordsRoundTrip) {
    RegisterTestTypes();
    Response r;
    r.status = 1;
    r.info = {"com.example", "android"};
    r.data.push_back({12, "Snout", {"https://h/a.png", "https://h/b.png"}, 0.5, true});
    // An all-default element checks that empty lists and zero values survive the trip too.
    r.data.push_back({});
    std::string text = JsonRecords::ToText(r);
    // rfind from position 0 is a starts-with test; it pins the field order, with data straight
    // after status.
    EXPECT_EQ(text.rfind(R"({"status":1,"data":[{"id":12,"title":"Snout","creative_image":["https://h/a.png")", 0), 0u)
        << text;
    Response back;
    std::string err;
    ASSERT_TRUE(JsonRecords::FromText(text, back, &err)) << err;
    // Comparing the texts covers all written fields at once.
    EXPECT_EQ(JsonRecords::ToText(back), text);
    EXPECT_EQ(back.info.platform, "android");
    ASSERT_EQ(back.data.size(), 2u);
    EXPECT_EQ(back.data[0].creative_image.size(), 2u);
    EXPECT_TRUE(back.data[0].live);
}

TEST(JsonRecord, WrongKindsFailWithThePath) {
    RegisterTestTypes();
    struct Case {
        const char* text;
        const char* error;
    };
    // Paths count array elements from 0, so the first image of the second record is
    // /data/1/creative_image/0. The last case, 3000000000, is an integer but exceeds the 32-bit
    // maximum of 2147483647.
    const Case cases[] = {
        {R"({"status":"ok"})", "/status: expected an integer"},
        {R"({"data":{"id":1}})", "/data: expected an array"},
        {R"({"data":[{"id":1},{"creative_image":[1]}]})", "/data/1/creative_image/0: expected a string"},
        {R"({"info":[]})", "/info: expected an object"},
        {R"({"data":[{"live":1}]})", "/data/0/live: expected a boolean"},
        {R"([1])", "/: expected an object"},
        {R"({"status":1,)", "malformed JSON at line 1"},
        {R"({"status":3000000000})", "/status: expected an integer in range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Response r;
        r.status = 42;
        std::string err;
        EXPECT_FALSE(JsonRecords::FromText(c.text, r, &err));
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
        EXPECT_EQ(r.status, 42);  // a failed read changes nothing
    }
}
