// The page opens only http and https links: anything else from a server's answer
// (javascript:, data:) would run inside the game's page. Refused before the browser
// is asked, with a reason.
#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "engine/platform/internal/DeviceBrowserOpener.h"

namespace engine {
namespace {

TEST(DeviceBrowser, RefusesEveryLinkButHttpAndHttps) {
    DeviceBrowserOpener opener;
    for (const char* url :
         {"javascript:alert(document.cookie)", "JavaScript:void(0)", "data:text/html,<script>x</script>",
          "file:///data/prefs.db", "market://details?id=com.snoutline.game", "blob:http://127.0.0.1/x",
          "//example.invalid/x", "httpx://example.invalid/"}) {
        SCOPED_TRACE(url);
        std::string why;
        EXPECT_FALSE(opener.Open(url, &why));
        EXPECT_EQ(why, "the browser opens only http and https links");
    }
    // Through Device, which the game calls: the page's opener is the default one.
    Device::UseUrlOpener(nullptr);
    EXPECT_FALSE(Device::OpenUrl("javascript:alert(1)"));
    EXPECT_FALSE(Device::OpenUrl(""));
}

}  // namespace
}  // namespace engine
